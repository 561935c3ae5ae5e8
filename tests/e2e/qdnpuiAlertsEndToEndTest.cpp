// Alerts end to end: the test product in the real test plug-in shows an
// alert or a question from a menu command in the simulated host; the test
// reads it through the Windows layer's automation, ends it the way a user
// would, and saves pictures of it at UI scales 1 and 2 (and in the light
// theme).

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

// What the alert showed, read from its windows.
struct Shown {
  std::string title;
  std::vector<std::string> texts;  // of the visible controls with a text, left to right
  bool modal = false;
};

class AlertsEndToEndTest : public qdntest::PluginWindows {
 protected:
  AlertsEndToEndTest() : PluginWindows(kVTPMenuAlert) {}

  // Chooses "Test Alert"; `answer` runs once the alert is up, after what
  // it shows was read.
  void chooseAlert(std::function<void(HWND)> answer) {
    shown = Shown();
    winauto::setModalHandler([this, answer](HWND window, int call) {
      if (call != 0) return;
      read(window);
      answer(window);
    });
    choose("Test Alert");
    winauto::setModalHandler(nullptr);
  }

  void read(HWND window) {
    winauto::WindowInfo info;
    if (winauto::windowInfo(window, info)) shown.title = info.text;
    const std::vector<HWND> modal = winauto::modalWindows();
    shown.modal = std::find(modal.begin(), modal.end(), window) != modal.end();
    std::vector<std::pair<int, std::string>> texts;
    for (HWND control : winauto::findControls(window, "", "")) {
      if (!winauto::windowInfo(control, info) || !::IsWindowVisible(control) || info.text.empty()) continue;
      RECT rect{};
      ::GetWindowRect(control, &rect);
      texts.emplace_back(rect.left, info.text);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [x, text] : texts) shown.texts.push_back(text);
  }

  static void press(HWND window, int key) {
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(key);
  }

  Shown shown;
};

TEST_F(AlertsEndToEndTest, AnAlertRunsModallyShowsItsMessageAndOKAndEndsEachWay) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
  };
  const std::vector<Row> rows = {
      {"its button", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "OK")); }},
      {"Enter", [](HWND w) { press(w, VK_RETURN); }},
      {"Escape", [](HWND w) { press(w, VK_ESCAPE); }},
  };
  TestProduct::setAlert(kVTPAlert, "This document contains text frames with overflow text!");
  start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    chooseAlert(row.answer);
    EXPECT_TRUE(shown.modal);
    EXPECT_EQ(shown.title, "Adobe Illustrator");
    EXPECT_EQ(shown.texts, (Events{"This document contains text frames with overflow text!", "OK"}));
    EXPECT_EQ(TestProduct::eventsStartingWith("alert").back(), "alert result 0") << "the call returned";
  }
  EXPECT_EQ(TestProduct::eventsStartingWith("alert").size(), rows.size());
  stop();
}

TEST_F(AlertsEndToEndTest, AQuestionAnswersEachOfItsThreeResults) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
    Events events;
  };
  const std::vector<Row> rows = {
      {"Yes", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Yes")); }, {"alert default pressed", "alert result 3"}},
      {"No", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "No")); }, {"alert cancel pressed", "alert result 2"}},
      {"Later", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Later")); }, {"alert other pressed", "alert result 1"}},
      {"Enter", [](HWND w) { press(w, VK_RETURN); }, {"alert default pressed", "alert result 3"}},
      {"Escape", [](HWND w) { press(w, VK_ESCAPE); }, {"alert cancel pressed", "alert result 2"}},
  };
  TestProduct::setAlert(kVTPShowAlert, "Select the overflowing frames?", "Yes", "No", "Later");
  start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestProduct::reset();
    TestProduct::setMenus(kVTPMenuAlert);
    TestProduct::setAlert(kVTPShowAlert, "Select the overflowing frames?", "Yes", "No", "Later");
    chooseAlert(row.answer);
    EXPECT_EQ(shown.texts, (Events{"Select the overflowing frames?", "Later", "No", "Yes"}));
    EXPECT_EQ(TestProduct::eventsStartingWith("alert"), row.events);
  }
  stop();
}

// The single-line width of a button text as the toolkit measures it:
// Tahoma at 12 points for 96 pixels per inch.
int singleLineWidth(const std::string& text) {
  HDC dc = ::GetDC(nullptr);
  HFONT font = ::CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                             reinterpret_cast<LPCWSTR>(u"Tahoma"));
  HGDIOBJ old = ::SelectObject(dc, font);
  const std::u16string wide = winauto::utf16(text);
  RECT r{0, 0, 7, 0};
  ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::ReleaseDC(nullptr, dc);
  return r.right - r.left;
}

// Pictures of alerts and questions with long button texts under messages
// of one, three and six lines, at UI scales 1 and 2 in both themes. No
// button text is cut, the buttons stay clear of each other, and the
// message sits on the dialog's own background.
TEST_F(AlertsEndToEndTest, PicturesOfAlertsAndQuestionsAtUIScales1And2InBothThemes) {
  const std::filesystem::path folder = screenshots();
  struct Row {
    VTPAlertKind kind;
    const char* name;
    const char* message;
    const char* defaultText;
    const char* cancelText;
  };
  const std::vector<Row> rows = {
      {kVTPAlert, "alert", "This document contains text frames with overflow text!\nThey are selected now.", "", ""},
      {kVTPQuestion, "question", "Select the overflowing text frames in every open document?", "Select every frame",
       "Don't Show Again"},
      {kVTPQuestion, "question-3-lines",
       "This document contains text frames with overflow text!\nThey are in two layers.\nSelect them now?",
       "Select every frame", "Don't Show Again"},
      {kVTPQuestion, "question-6-lines",
       "Overflowing text frames:\nHeadline\nPrice tag\nCaption\nFooter\nSelect them now?", "Select every frame",
       "Don't Show Again"},
  };
  struct Look {
    double scale;
    bool dark;
  };
  for (const Look& look : {Look{1.0, true}, Look{2.0, true}, Look{1.0, false}, Look{2.0, false}}) {
    const double scale = look.scale;
    for (const Row& row : rows) {
      const std::string name = std::string(row.name) + "-scale" + std::to_string(static_cast<int>(scale)) +
                               (look.dark ? "" : "-light");
      SCOPED_TRACE(name);
      reload(scale, look.dark);
      TestProduct::setAlert(row.kind, row.message, row.defaultText, row.cancelText);
      start();
      const std::string file = (folder / (name + ".png")).string();
      RECT client{};
      std::vector<std::pair<RECT, std::string>> buttons;
      uint32_t outside = 0, inside = 0, view = 0;
      chooseAlert([&](HWND window) {
        ::GetClientRect(window, &client);
        EXPECT_TRUE(winauto::saveWindowPng(window, file));
        for (HWND control : winauto::findControls(window, "Button", "")) {
          winauto::WindowInfo info;
          if (!winauto::windowInfo(control, info)) continue;
          RECT r{};
          ::GetClientRect(control, &r);
          if (info.text == std::string(row.message)) {
            // Right of the message's lines, on either side of its edge.
            outside = winauto::windowPixel(control, r.right + 1, 1) & 0xFFFFFF;
            inside = winauto::windowPixel(control, r.right - 2, 1) & 0xFFFFFF;
            view = winauto::windowPixel(window, 2, 2) & 0xFFFFFF;
          } else if (!info.text.empty()) {
            ::MapWindowPoints(control, window, reinterpret_cast<POINT*>(&r), 2);
            buttons.emplace_back(r, info.text);
          }
        }
        press(window, VK_ESCAPE);
      });
      EXPECT_TRUE(std::filesystem::exists(file));
      // 496 points wide at either scale.
      EXPECT_EQ(client.right, static_cast<int>(496 * scale));
      EXPECT_EQ(outside, view);
      EXPECT_EQ(inside, view);
      std::sort(buttons.begin(), buttons.end(),
                [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
      for (size_t k = 0; k < buttons.size(); ++k) {
        const auto& [rect, text] = buttons[k];
        SCOPED_TRACE(text);
        // The control is two points wider than the button's frame.
        EXPECT_GE((rect.right - rect.left) / scale - 2, singleLineWidth(text) + 20);
        if (k + 1 < buttons.size()) {
          EXPECT_LE(rect.right, buttons[k + 1].first.left);
        }
      }
      EXPECT_EQ(buttons.size(), row.cancelText[0] ? 2u : 1u);
      stop();
    }
  }
}

}  // namespace
