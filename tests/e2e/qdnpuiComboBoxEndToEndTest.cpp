// Combo boxes end to end: the test product's combo boxes in a panel-kind
// window and a modal dialog of the simulated host; keys typed and rows
// chosen by automation reach the real test plug-in, whose callbacks record
// the last key and modifiers they read. Pictures of the panel with free
// text, a chosen row and an open list, at UI scales 1 and 2 in both themes.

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

class ComboBoxEndToEndTest : public qdntest::PluginWindows {
 protected:
  ComboBoxEndToEndTest() : PluginWindows(kVTPMenuCombos) {}

  // The combo box of `parent` whose edit shows `text`, and that edit.
  static HWND comboShowing(HWND parent, const std::string& text) {
    for (HWND combo : winauto::findControls(parent, "ComboBox"))
      if (textOf(editOf(combo)) == text) return combo;
    return nullptr;
  }
  static HWND editOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
  }
  static std::string textOf(HWND window) {
    winauto::WindowInfo info;
    return winauto::windowInfo(window, info) ? info.text : "<none>";
  }
  static void keys(int key, int modifier = 0) {
    if (modifier) winauto::keyDown(modifier);
    winauto::pressKey(key);
    if (modifier) winauto::keyUp(modifier);
    pump();
  }
  // The form's events since the last call.
  Events taken() {
    return PluginWindows::taken([](const std::string& e) {
      return e.rfind("city ", 0) == 0 || e.rfind("size ", 0) == 0 || e.rfind("combos ", 0) == 0;
    });
  }
  // Opens the panel-kind form: "city" shows the free text given before it
  // had a control, "size" its chosen row.
  void openPanel() {
    choose("Test Combo Boxes Panel");
    HWND form = vhost::Application::instance().mainWindow();
    city = comboShowing(form, "Trondheim");
    size = comboShowing(form, "Medium");
  }

  HWND city = nullptr;
  HWND size = nullptr;
};

TEST_F(ComboBoxEndToEndTest, KeysInThePanelReachTheComboBoxWithTheirLastKey) {
  start();
  openPanel();
  ASSERT_TRUE(city && size);
  HWND cityEdit = editOf(city), sizeEdit = editOf(size);

  // Typing: one value changing per key.
  winauto::click(cityEdit);
  pump();
  EXPECT_EQ(::GetFocus(), cityEdit);
  ::SendMessageW(cityEdit, EM_SETSEL, 0, -1);
  taken();
  winauto::typeText("ab");
  pump();
  EXPECT_EQ(taken(), (Events{"city changing a 0", "city changing b 0"}));
  // Enter commits without typing a line feed; the focus stays.
  keys(VK_RETURN);
  EXPECT_EQ(taken(), (Events{"city changing \n 0", "city changed \n 0 ab"}));
  EXPECT_EQ(textOf(cityEdit), "ab");
  EXPECT_EQ(::GetFocus(), cityEdit);

  // The focus leaves: value changed, then blurred, the keys cleared.
  winauto::click(sizeEdit);
  pump();
  EXPECT_EQ(taken(), (Events{"city changed  0 ab", "city blurred  0"}));
  // Shift+Tab goes back through the tab order, Shift read in the callback.
  keys(VK_TAB, VK_SHIFT);
  EXPECT_EQ(taken(), (Events{"size changing \t 1", "size changed  0 Medium", "size blurred  0"}));
  EXPECT_EQ(::GetFocus(), cityEdit);

  // Rows: the text goes into the edit, then value changed; a disabled row
  // may be chosen, and "-" is a row like any other.
  for (const auto& row : {std::make_pair(3, "Tromso"), std::make_pair(2, "Bergen"), std::make_pair(1, "-")}) {
    ASSERT_TRUE(winauto::chooseComboRowAt(city, row.first));
    pump();
    EXPECT_EQ(taken(), (Events{std::string("city changed  0 ") + row.second}));
    EXPECT_EQ(textOf(cityEdit), row.second);
  }
  stop();
}

TEST_F(ComboBoxEndToEndTest, TheModalDialogPreselectsTheComboBoxAndTakesEnterAndEscape) {
  struct Row {
    const char* name;
    int key;
    int result;
  };
  for (const Row& row : {Row{"Enter", VK_RETURN, 1}, Row{"Escape", VK_ESCAPE, 2}}) {
    SCOPED_TRACE(row.name);
    resetProduct();
    start();
    HWND focused = nullptr, cityEdit = nullptr;
    DWORD selected = 0;
    winauto::setModalHandler([&](HWND window, int call) {
      if (::GetActiveWindow() != window) ::SetActiveWindow(window);
      if (call == 0) {
        // The locked field is disabled: the city combo box has the focus
        // and its whole text is selected.
        HWND combo = comboShowing(window, "Trondheim");
        cityEdit = editOf(combo);
        focused = ::GetFocus();
        selected = static_cast<DWORD>(::SendMessageW(combo, CB_GETEDITSEL, 0, 0));
        winauto::pressKey(row.key);
      } else {
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      }
    });
    choose("Test Combo Boxes Dialog");
    winauto::setModalHandler(nullptr);
    EXPECT_NE(cityEdit, nullptr);
    EXPECT_EQ(focused, cityEdit);
    EXPECT_EQ(selected, static_cast<DWORD>(MAKELONG(0, 9)));
    const Events events = taken();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "combos result " + std::to_string(row.result));
    for (const std::string& e : events) EXPECT_EQ(e.find("\n"), std::string::npos) << e;
    stop();
  }
}

TEST_F(ComboBoxEndToEndTest, PicturesOfFreeTextAChosenRowAndAnOpenListAtUIScales1And2InBothThemes) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      reload(scale, dark);
      start();
      openPanel();
      ASSERT_TRUE(city && size);
      HWND view = ::GetParent(city);
      // Free text typed into "city"; "size" shows its chosen row.
      winauto::click(editOf(city));
      pump();
      ::SendMessageW(editOf(city), EM_SETSEL, 0, -1);
      winauto::typeText("Narvik");
      pump();
      EXPECT_EQ(textOf(editOf(city)), "Narvik");
      const std::string closedFile = (folder / ("combos-panel-" + look + ".png")).string();
      winauto::paintWindows(view);
      EXPECT_TRUE(winauto::saveWindowPng(view, closedFile));

      // The list open on the chosen row, with the disabled row in grey.
      ASSERT_TRUE(winauto::chooseComboRowAt(city, 3));
      pump();
      ASSERT_TRUE(winauto::dropDownCombo(city));
      pump();
      HWND list = winauto::comboList(city);
      const std::string listFile = (folder / ("combos-list-" + look + ".png")).string();
      winauto::paintWindows(list);
      EXPECT_TRUE(winauto::saveWindowPng(list, listFile));
      RECT r{};
      ::GetClientRect(list, &r);
      EXPECT_EQ(r.bottom - r.top, static_cast<LONG>(4 * 15 * scale)) << "four rows of 15 points";
      winauto::dropDownCombo(city, false);
      stop();
    }
  }
}

}  // namespace
