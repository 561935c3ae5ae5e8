// Popup menus, combo boxes and panel flyouts made through the UI API's
// handles, end to end: the test product's "Entry Handles" panel in the
// simulated host, made by the real test plug-in. The user chooses rows,
// types and chooses flyout items; the product's callbacks record the
// current id and value they read. Pictures of the open popup menu and the
// combo box at UI scales 1 and 2.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhPanels.h"

namespace {

using Events = std::vector<std::string>;
using vhost::Panels;

// Each test calls start() first, then open(), and reads what the callbacks recorded through
// taken(). A taken() hands over the events since the previous one, so an empty result means that
// the last action alone recorded nothing.
class EntryHandlesEndToEndTest : public qdntest::ProductFormTest {
 protected:
  EntryHandlesEndToEndTest() : ProductFormTest(kVTPMenuEntryHandles, "entries") {}

  // The panel is looked up by its name after the menu command ran; the result can be null, so the
  // tests assert it before use.
  AIPanelRef open() {
    choose("Test Entry Handles");
    return Panels::instance().named("Entry Handles");
  }
  // The panel's combo-box controls: the popup menu (the one left of the
  // other), then the combo box.
  static std::vector<HWND> combos(AIPanelRef panel) {
    std::vector<HWND> found = winauto::findControls(panel->content, "ComboBox");
    // The order in which the search finds the controls does not matter, but the layout does:
    // indices 0 and 1 hold as long as the popup menu's left edge is left of the combo box's.
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
      RECT ra{}, rb{};
      ::GetWindowRect(a, &ra);
      ::GetWindowRect(b, &rb);
      return ra.left < rb.left;
    });
    return found;
  }
  static std::string textOf(HWND window) {
    winauto::WindowInfo info;
    // The marker keeps a window that could not be read apart from one whose text is empty.
    return winauto::windowInfo(window, info) ? info.text : "<none>";
  }
};

TEST_F(EntryHandlesEndToEndTest, ChoicesReachThePopupMenuAndDisabledRowsAndSeparatorsAreRefused) {
  start();
  AIPanelRef panel = open();
  ASSERT_NE(panel, nullptr);
  const std::vector<HWND> controls = combos(panel);
  ASSERT_GE(controls.size(), 2u);
  const HWND fruit = controls[0];
  EXPECT_EQ(textOf(fruit), "Apple");
  // A separator counts as a row: Apple is 0, the separator 1, the disabled Berry 2 and Cherry 3.
  EXPECT_EQ(4, ::SendMessageW(fruit, CB_GETCOUNT, 0, 0));

  ASSERT_TRUE(winauto::chooseComboRow(fruit, "Cherry"));
  pump();
  EXPECT_EQ((Events{"entries popup changed cherry Cherry"}), taken()) << "once";
  // The helper succeeds even for a row that is refused, so the refusal shows in the missing event
  // and in the selection, which stays at 3.
  ASSERT_TRUE(winauto::chooseComboRow(fruit, "Berry"));
  pump();
  EXPECT_TRUE(taken().empty()) << "a disabled row cannot be chosen";
  ::SendMessageW(fruit, CB_SHOWDROPDOWN, FALSE, 0);
  pump();
  EXPECT_EQ(3, ::SendMessageW(fruit, CB_GETCURSEL, 0, 0)) << "the previous row stays";
  ASSERT_TRUE(winauto::chooseComboRowAt(fruit, 1));
  pump();
  ::SendMessageW(fruit, CB_SHOWDROPDOWN, FALSE, 0);
  pump();
  EXPECT_TRUE(taken().empty()) << "nor a separator";
  EXPECT_EQ(3, ::SendMessageW(fruit, CB_GETCURSEL, 0, 0));
  stop();
}

TEST_F(EntryHandlesEndToEndTest, TypingAndChoosingReachTheComboBox) {
  start();
  AIPanelRef panel = open();
  ASSERT_NE(panel, nullptr);
  const std::vector<HWND> controls = combos(panel);
  ASSERT_GE(controls.size(), 2u);
  const HWND city = controls[1];
  EXPECT_EQ(textOf(city), "Bergen");
  // The text part of an editable combo box is a child window of its own, and it must have the
  // focus to receive the keys.
  const HWND edit = ::GetWindow(city, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(winauto::click(edit));
  pump();
  // The click may put the caret anywhere in "Bergen"; End makes the typed x land last, giving
  // "Bergenx".
  winauto::pressKey(VK_END);
  winauto::typeText("x");
  pump();
  EXPECT_EQ((Events{"entries combo changing x Bergenx"}), taken());
  ASSERT_TRUE(winauto::chooseComboRowAt(city, 2));
  pump();
  EXPECT_EQ((Events{"entries combo changed tromso Troms\xC3\xB8"}), taken());
  stop();
}

TEST_F(EntryHandlesEndToEndTest, TheFlyoutShowsItsRowsWithTheWaitingCheckMarkAndRunsTheCallback) {
  start();
  AIPanelRef panel = open();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->flyout, nullptr);
  ASSERT_EQ(panel->flyout->items.size(), 3u);
  EXPECT_EQ(panel->flyout->items[0].text, "Grid");
  EXPECT_TRUE(panel->flyout->items[1].separator);
  EXPECT_EQ(panel->flyout->items[2].mark, kAIPanelFlyoutMenuItemMarkCheck) << "checked before the panel had it";
  EXPECT_EQ(panel->flyout->items[0].mark, kAIPanelFlyoutMenuItemMarkNone);
  // No pump() follows, so the callback must have run by the time the choice returns.
  ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel, "Snap"));
  EXPECT_EQ((Events{"entries flyout changed snap Snap"}), taken());
  stop();
  // Counted after stop(), since the flyout's menu is in use until the product is taken down.
  EXPECT_EQ(Panels::instance().liveMenus(), 0u);
}

TEST_F(EntryHandlesEndToEndTest, PicturesOfTheOpenPopupMenuAndTheComboBoxAtUIScales1And2) {
  const auto folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    // Scale and theme are set by loading the plug-in afresh, so each round needs its own start(),
    // open() and stop().
    reload(scale, true);
    start();
    AIPanelRef panel = open();
    ASSERT_NE(panel, nullptr);
    const std::vector<HWND> controls = combos(panel);
    ASSERT_GE(controls.size(), 2u);
    const std::string look = "scale" + std::to_string(static_cast<int>(scale));
    const HWND view = ::GetWindow(panel->content, GW_CHILD);
    winauto::paintWindows(view);
    EXPECT_TRUE(winauto::saveWindowPng(view, (folder / ("entry-handles-" + look + ".png")).string()));
    ASSERT_TRUE(winauto::dropDownCombo(controls[0]));
    pump();
    // The open list is a window separate from the panel, so it is painted and saved on its own.
    const HWND list = winauto::comboList(controls[0]);
    ASSERT_NE(list, nullptr);
    winauto::paintWindows(list);
    EXPECT_TRUE(winauto::saveWindowPng(list, (folder / ("entry-handles-popup-" + look + ".png")).string()));
    winauto::dropDownCombo(controls[0], false);
    pump();
    stop();
  }
}

}  // namespace
