// Check boxes, radio buttons and boxes end to end: the test product in the
// real test plug-in lays out the product's preferences dialog and a sheet of
// every state in a modal dialog and a panel-kind window; the test clicks
// them through the Windows layer's automation, reads the states the click
// callbacks saw, checks where the peers sit, and saves pictures at UI
// scales 1 and 2 in both themes.

#include <gtest/gtest.h>
#include <winauto.h>

#include <AIUserInterfaceTheme.h>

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

const char* const kSkip = "Skip locked or hidden items";

class CheckWidgetsEndToEndTest : public qdntest::PluginWindows {
 protected:
  CheckWidgetsEndToEndTest() : PluginWindows(kVTPMenuPreferences | kVTPMenuCheckWidgets) {}

  // Loads the plug-in afresh at the scale and theme and starts it.
  void start(double scale, bool dark) {
    reload(scale, dark);
    PluginWindows::start();
  }

  // Chooses the menu item; `inside` runs once its dialog is up.
  static void choose(const char* item, std::function<void(HWND)> inside) { chooseModal(item, inside); }

  static HWND control(HWND window, const std::string& text) { return winauto::findControl(window, "", text); }

  // The control's rectangle in its parent's client pixels.
  static RECT inParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  static void press(HWND window, int key) {
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(key);
  }

  static std::filesystem::path folder() {
    const std::filesystem::path path = screenshots();
    return path;
  }
};

TEST_F(CheckWidgetsEndToEndTest, ThePreferencesLayoutsPeersSitAtTheirScaledNativeFrames) {
  struct Row {
    const char* text;
    double x, y, width, height;  // native frame, points
  };
  const std::vector<Row> rows = {
      {"Reporting method:", 16, 16, 269, 64},
      {"One at a time", 23, 34, 120, 22},
      {"All at once", 23, 52, 120, 22},
      {kSkip, 16, 88, 268, 20},
  };
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    start(scale, true);
    std::vector<RECT> seen;
    HWND above = nullptr, box = nullptr;
    choose("Test Preferences Layout", [&](HWND window) {
      for (const Row& row : rows) {
        HWND c = control(window, row.text);
        seen.push_back(c ? inParent(c) : RECT{});
      }
      box = control(window, "Reporting method:");
      above = ::GetWindow(box, GW_HWNDPREV);
      press(window, VK_ESCAPE);
    });
    ASSERT_EQ(seen.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k].text);
      auto px = [scale](double v) { return static_cast<LONG>(v * scale + 0.5); };
      EXPECT_EQ(seen[k].left, px(rows[k].x));
      EXPECT_EQ(seen[k].top, px(rows[k].y));
      EXPECT_EQ(seen[k].right, px(rows[k].x + rows[k].width));
      EXPECT_EQ(seen[k].bottom, px(rows[k].y + rows[k].height));
    }
    EXPECT_NE(above, nullptr) << "the widgets added after the box lie above it";
    EXPECT_EQ(TestProduct::eventsStartingWith("preferences"), Events{"preferences result 2: 1 0 0"});
    stop();
  }
}

TEST_F(CheckWidgetsEndToEndTest, ClicksTurnIntoTheStatesTheClickCallbacksRead) {
  start(1.0, true);
  choose("Test Preferences Layout", [&](HWND window) {
    HWND all = control(window, "All at once"), one = control(window, "One at a time"), skip = control(window, kSkip);
    HWND view = ::GetParent(skip);
    // Each action a second after the last: two presses in a row would
    // otherwise make a double click.
    auto act = [](std::function<void()> action) {
      winauto::advanceClock(1000);
      action();
      pump();
    };
    act([&] { winauto::click(all); });                // off: on, the other off first
    act([&] { winauto::click(all); });                // on: stays on, runs again
    act([&] { winauto::click(skip); });               // 0 -> 1
    act([&] { winauto::click(skip); });               // 1 -> 0
    act([&] { winauto::click(skip, 5, 5, true); });   // right click: nothing
    act([&] {                                         // press inside, release outside: 0 -> 1
      winauto::mouseDown(skip, 5, 5);
      winauto::mouseUp(view, 290, 2);
    });
    act([&] { winauto::doubleClick(skip, 5, 5); });   // 1 -> 0, the double click, 0 -> 1
    act([&] { winauto::click(one); });
    winauto::advanceClock(1000);
    winauto::pressButton(window, "OK");
  });
  EXPECT_EQ(TestProduct::eventsStartingWith("click"), (Events{
                                                          "click All at once: 0 1 0",
                                                          "click All at once: 0 1 0",
                                                          std::string("click ") + kSkip + ": 0 1 1",
                                                          std::string("click ") + kSkip + ": 0 1 0",
                                                          std::string("click ") + kSkip + ": 0 1 1",
                                                          std::string("click ") + kSkip + ": 0 1 0",
                                                          std::string("click ") + kSkip + ": 0 1 0",
                                                          std::string("click ") + kSkip + ": 0 1 1",
                                                          "click One at a time: 1 0 1",
                                                      }));
  EXPECT_EQ(TestProduct::eventsStartingWith("preferences"), Events{"preferences result 1: 1 0 1"});
  stop();
}

TEST_F(CheckWidgetsEndToEndTest, PicturesOfThePreferencesLayoutAndOfEveryStateAtUIScales1And2InBothThemes) {
  struct Look {
    double scale;
    bool dark;
  };
  for (const Look& look : {Look{1.0, true}, Look{2.0, true}, Look{1.0, false}, Look{2.0, false}}) {
    const std::string suffix =
        "-scale" + std::to_string(static_cast<int>(look.scale)) + (look.dark ? "" : "-light") + ".png";
    SCOPED_TRACE(suffix);
    start(look.scale, look.dark);
    const std::string preferences = (folder() / ("preferences-layout" + suffix)).string();
    choose("Test Preferences Layout", [&](HWND window) {
      EXPECT_TRUE(winauto::saveWindowPng(window, preferences));
      press(window, VK_ESCAPE);
    });
    const std::string dialogFile = (folder() / ("check-widgets-dialog" + suffix)).string();
    const std::string panelFile = (folder() / ("check-widgets-panel" + suffix)).string();
    choose("Test Check Widgets", [&](HWND window) {
      ::SetFocus(control(window, "Focused"));
      EXPECT_TRUE(winauto::saveWindowPng(window, dialogFile));
      HWND panel = winauto::findControl(vhost::Application::instance().mainWindow(), "", "Check Widgets Panel");
      ASSERT_NE(panel, nullptr);
      EXPECT_TRUE(winauto::saveWindowPng(panel, panelFile));
      press(window, VK_ESCAPE);
    });
    for (const std::string& file : {preferences, dialogFile, panelFile}) EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TestProduct::eventsStartingWith("check widgets"), Events{"check widgets shown"});
    stop();
  }
}

}  // namespace
