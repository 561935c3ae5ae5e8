// Text fields and views end to end: the test product's form in a modal
// dialog and in a panel-kind window of the simulated host; keys typed by
// automation reach the fields and views of the real test plug-in, whose
// callbacks record the last key and modifiers they read. Pictures of both
// forms at UI scales 1 and 2 in both themes.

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

class TextFieldsEndToEndTest : public qdntest::PluginWindows {
 protected:
  TextFieldsEndToEndTest() : PluginWindows(kVTPMenuFields) {}

  // Opens the panel-kind form; its fields are found by their texts.
  void openPanel() {
    choose("Test Fields Panel");
    form = vhost::Application::instance().mainWindow();
  }
  // The edit control showing exactly `text` (an empty text too).
  HWND control(const std::string& text) {
    for (HWND edit : winauto::findControls(form, "Edit")) {
      winauto::WindowInfo info;
      if (winauto::windowInfo(edit, info) && info.text == text) return edit;
    }
    return nullptr;
  }
  static void keys(int key, int modifier = 0) {
    if (modifier) winauto::keyDown(modifier);
    winauto::pressKey(key);
    if (modifier) winauto::keyUp(modifier);
  }
  static std::pair<DWORD, DWORD> selectionOf(HWND edit) {
    DWORD a = 0, b = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  // The form's events since the last call.
  Events taken() {
    return PluginWindows::taken([](const std::string& e) {
      return e.find(" chang") != std::string::npos || e.find(" blurred") != std::string::npos ||
             e.rfind("fields ", 0) == 0;
    });
  }
  // Runs the modal form; `typing` runs once it is up, `after` when that
  // was taken; then, if the dialog is still up, Escape ends it.
  static void runDialog(std::function<void(HWND)> typing, std::function<void(HWND)> after = nullptr) {
    runModal("Test Fields Dialog", std::move(typing), std::move(after));
  }

  HWND form = nullptr;
};

TEST_F(TextFieldsEndToEndTest, KeysInThePanelReachTheFieldsWithTheirLastKey) {
  start();
  openPanel();
  HWND f1 = control("first"), f3 = control("third"), empty = control("");
  ASSERT_TRUE(f1 && f3 && empty);

  // Typing: one value changing per key, the key read inside the callback.
  winauto::click(empty);
  pump();
  EXPECT_EQ(::GetFocus(), empty);
  taken();
  winauto::typeText("a");
  pump();
  EXPECT_EQ(taken(), (Events{"empty changing a 0"}));
  // Enter commits; the focus stays.
  keys(VK_RETURN);
  pump();
  EXPECT_EQ(taken(), (Events{"empty changing \n 0", "empty changed \n 0"}));
  EXPECT_EQ(::GetFocus(), empty);

  // Tab on the last of the tab order goes round to the first, all selected.
  winauto::click(f3);
  pump();
  EXPECT_EQ(::GetFocus(), f3);
  taken();
  keys(VK_TAB);
  pump();
  EXPECT_EQ(taken(), (Events{"f3 changing \t 0", "f3 blurred", "f3 changed  0"}));
  EXPECT_EQ(::GetFocus(), f1);
  EXPECT_EQ(selectionOf(f1), std::make_pair(DWORD{0}, DWORD{5}));
  // Shift+Tab goes back, with Shift read inside the callback.
  keys(VK_TAB, VK_SHIFT);
  pump();
  const Events back = taken();
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.front(), "f1 changing \t 1");
  EXPECT_EQ(::GetFocus(), f3);

  // A field without a tab order goes to the view's next dialog tab stop.
  winauto::click(empty);
  pump();
  EXPECT_EQ(::GetFocus(), empty);
  HWND next = ::GetNextDlgTabItem(::GetParent(empty), empty, FALSE);
  keys(VK_TAB);
  pump();
  EXPECT_EQ(::GetFocus(), next);
  stop();
}

TEST_F(TextFieldsEndToEndTest, AViewTakesLinesSelectsAllAndAReadOnlyOneTakesNothing) {
  start();
  openPanel();
  HWND view = control("one\r\ntwo\r\nthree"), readonly = control("read only");
  ASSERT_TRUE(view && readonly);
  winauto::click(view);
  pump();
  EXPECT_EQ(::GetFocus(), view);
  taken();
  keys(VK_TAB);
  keys('A', VK_CONTROL);
  pump();
  EXPECT_EQ(::GetFocus(), view);
  EXPECT_EQ(selectionOf(view), std::make_pair(DWORD{0}, DWORD{15}));
  EXPECT_EQ(taken(), Events{}) << "nothing typed";
  winauto::click(readonly);
  pump();
  EXPECT_EQ(::GetFocus(), readonly);
  winauto::typeText("xy\n");
  pump();
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(readonly, info));
  EXPECT_EQ(info.text, "read only");
  stop();
}

TEST_F(TextFieldsEndToEndTest, EnterAndEscapeEndTheModalFormAndAViewTakesEnter) {
  struct Row {
    const char* name;
    int key;
    int result;
  };
  for (const Row& row : {Row{"Enter", VK_RETURN, 1}, Row{"Escape", VK_ESCAPE, 2}}) {
    SCOPED_TRACE(row.name);
    resetProduct();
    start();
    runDialog([&row](HWND) { winauto::pressKey(row.key); });
    const Events events = taken();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "fields result " + std::to_string(row.result));
    for (const std::string& e : events) EXPECT_EQ(e.find("changed \n"), std::string::npos) << e;
    stop();
  }

  TestProduct::reset();
  TestProduct::setMenus(kVTPMenuFields);
  seen = 0;
  start();
  bool stillUp = false;
  runDialog(
      [this](HWND dialog) {
        HWND view = winauto::findControl(dialog, "Edit", "one\r\ntwo\r\nthree");
        ::SetFocus(view);
        winauto::pressKey(VK_RETURN);
      },
      [&stillUp](HWND dialog) { stillUp = ::IsWindowVisible(dialog) != FALSE; });
  EXPECT_TRUE(stillUp);
  const Events events = taken();
  // The first field lost the focus to the view, which took the line break.
  EXPECT_NE(std::find(events.begin(), events.end(), "view changing \n"), events.end());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "fields result 2");
  stop();
}

TEST_F(TextFieldsEndToEndTest, PicturesOfBothFormsAtUIScales1And2InBothThemes) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      reload(scale, dark);
      start();

      // The dialog, with the second field focused and part of it selected.
      const std::string dialogFile = (folder / ("fields-dialog-" + look + ".png")).string();
      runDialog(
          [](HWND dialog) {
            HWND second = winauto::findControl(dialog, "Edit", "second");
            ::SetFocus(second);
            ::SendMessageW(second, EM_SETSEL, 1, 4);
          },
          [&dialogFile](HWND dialog) {
            winauto::paintWindows(dialog);
            EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
          });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));

      openPanel();
      HWND f2 = control("second");
      ::SetFocus(f2);
      ::SendMessageW(f2, EM_SETSEL, 0, 6);
      pump();
      HWND view = ::GetParent(f2);
      const std::string panelFile = (folder / ("fields-panel-" + look + ".png")).string();
      winauto::paintWindows(view);
      EXPECT_TRUE(winauto::saveWindowPng(view, panelFile));
      RECT r{};
      ::GetClientRect(view, &r);
      EXPECT_EQ(r.right, static_cast<LONG>(400 * scale));
      stop();
    }
  }
}

}  // namespace
