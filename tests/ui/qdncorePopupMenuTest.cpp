// List entries, popup menu, panel flyout and combo box handles in the
// test's own process beside the simulated host: shared entries, the row
// operations and their refusals, the blank row, update after a change
// through another handle, duplicates, empty handles, the user's choices,
// check marks waiting for a panel, typing, and byte-offset selections.

#include "qdncorePopupMenu.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreComboBox.h"
#include "qdncoreFlyout.h"
#include "qdncoreListEntryData.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiPanel.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {
namespace qdncorePopupMenuTest {

using namespace qdntest::uinames;
using qdn::core::ComboBox;
using qdn::core::Flyout;
using qdn::core::ListEntry;
using qdn::core::ModalDialog;
using qdn::core::PopupEntry;
using qdn::core::PopupMenu;
using qdn::core::PopupEntryVector;
using Strings = std::vector<std::string>;

// Fixture whose static helpers build and read the sample rows, make panels, run code inside a
// modal dialog and record what the user picks. It holds no state of its own, so a test passes in
// the widgets and vectors it wants used and keeps them alive itself.
class EntryHandles : public qdntest::CorePlugin {
 protected:
  // The modal handler is set outside the fixture and its lambda holds references to whileShown's
  // locals. whileShown clears it on its normal way out; clearing it here as well covers an exit by
  // exception, which would otherwise leave the next test a handler pointing at a dead dialog.
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }
  // Tests depend on these positions: 0 is Apple, 1 the separator made from "-", 2 the disabled
  // Berry and 3 Cherry. The entries are built anew at each call, so menus made from two calls
  // share no rows.
  static std::vector<PopupEntry> fruit() {
    return {PopupEntry("a", "Apple"), PopupEntry("s", "-"), PopupEntry("b", "Berry", nullptr, false),
            PopupEntry("c", "Cherry")};
  }
  // A null list and a list with no rows both give an empty result. Where the difference matters,
  // as for an empty handle, a test compares entries() with nullptr instead.
  static Strings ids(const PopupEntryVector* entries) {
    Strings out;
    if (entries)
      for (const auto& entry : *entries) out.push_back(entry->id());
    return out;
  }
  static Panel makePanel() { return Panel("Rows", Size(300, 200), false, false, qdn::core::ImageIDs()); }
  // Shows a modal dialog holding `widget` and runs `act` once it is up;
  // the dialog ends when `act` answers true.
  static void whileShown(const Widget& widget, std::function<bool(int call)> act) {
    // Declared before the handler is installed, because the handler refers to it; the handler has
    // to be cleared again before the dialog leaves scope.
    ModalDialog dialog("Rows", Size(300, 200));
    // A failing ASSERT returns from this helper alone, and the calling test carries on without
    // `act` having run. Callers should therefore check something that `act` itself sets, as the
    // selection test does with its two flags.
    ASSERT_TRUE(dialog.addWidget(widget));
    // The reference captures are good for as long as show() runs, since `act` and the dialog both
    // live in this call. Beyond eight calls the dialog is dismissed whatever `act` answers, so
    // with an `act` that keeps answering false the ninth call ends the dialog and the test does
    // not hang.
    winauto::setModalHandler([&](HWND, int call) {
      if (act(call) || call > 8) dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
  // Shows the menu in the panel; each change of its value adds "id value"
  // of its current row to `seen`, as long as the callback answered lives.
  static std::unique_ptr<FunctionCallback> showRecordingChoices(Panel& panel, PopupMenu& menu, Strings& seen) {
    // The lambda refers to the caller's `menu` and `seen`, so both must outlive the callback. The
    // caller has to keep the returned pointer in a variable: dropping it would end the recording
    // at once.
    auto changed =
        std::make_unique<FunctionCallback>([&] { seen.push_back(menu.currentID() + " " + menu.currentValue()); });
    menu.setValueChangedCallback(changed.get());
    // EXPECT rather than ASSERT, because a gtest ASSERT needs a function returning void and this
    // one returns the callback.
    EXPECT_TRUE(panel.addWidget(menu));
    panel.show();
    return changed;
  }
};

// Reads the id of the container behind a handle. Entries made with an empty id have a container as
// well, so the helper works on them too.
uint32_t containerID(const ListEntry& entry) { return entry.__container->id; }

// --- Entries -----------------------------------------------------------------------------

TEST_F(EntryHandles, EntriesShareOneRowAndEmptyOnesAreRefused) {
  // Its address is given to the entry with the empty id, to show that such an entry drops the user
  // data along with the value.
  int data = 0;
  const ListEntry empty("", "Nothing", &data);
  const ListEntry first("x", "Same");
  const ListEntry second("x", "Same");
  // Copying a handle shares the row behind it, so the setValue through `copy` below must show in
  // `first`. `second` has the same id and value but a row of its own.
  ListEntry copy(first);
  const PopupEntry popup("p", "Popup");
  PopupEntry popupCopy = popup;
  // Asks for editability on a copy; the table then checks both this handle and the original, as
  // they share one row.
  popupCopy.setEditable(true);
  copy.setValue("Changed");
  struct Row {
    const char* name;
    bool value;
    bool expected;
  };
  // The conditions are worked out while the table is built, after the two setters above have run.
  // "A copy is equal" is thus tested on a pair whose value has already changed: equality follows
  // the shared row and not the text. The loop merely compares the stored results.
  const Row rows[] = {
      {"an empty id gives an empty entry", empty.isEmpty(), true},
      {"which has no value", empty.value().empty() && empty.id().empty(), true},
      {"nor user data", empty.userData() == nullptr, true},
      {"two entries from the same arguments are unequal", first == second, false},
      {"a copy is equal", copy == first, true},
      {"and its change is seen through the first", first.value() == "Changed", true},
      {"two empty entries are equal", empty == ListEntry("", ""), true},
      {"an empty entry is unequal to a live one", empty == first, false},
      {"a popup entry is never editable", popupCopy.isEditable() || popup.isEditable(), false},
      {"a list entry may be", ListEntry("e", "E", nullptr, true, true).isEditable(), true},
  };
  for (const Row& row : rows) EXPECT_EQ(row.value, row.expected) << row.name;

  PopupMenu menu(Rect(10, 10, 120, 22));
  EXPECT_FALSE(menu.pushEntry(PopupEntry("", "Nothing"))) << "a list refuses an empty entry";
  EXPECT_TRUE(ids(menu.entries()).empty());
}

// A copy keeps the id of its container while a newly built entry gets a higher one. The empty
// entry uses up an id too, which is why `none` falls strictly between `second` and `third`, yet it
// is not entered in the global list.
TEST_F(EntryHandles, ContainerIdsKeepRisingAcrossCopies) {
  const ListEntry first("1", "One");
  const ListEntry copy(first);
  EXPECT_EQ(containerID(copy), containerID(first));
  const ListEntry second("2", "Two");
  const ListEntry none("", "");
  const ListEntry third("3", "Three");
  EXPECT_LT(containerID(first), containerID(second));
  EXPECT_LT(containerID(second), containerID(none));
  EXPECT_LT(containerID(none), containerID(third));
  // The lookup answers whether the id is known and puts the container in its second argument. The
  // pointer must be the very one that `first` holds, which shows that the list refers to the live
  // container and not to a copy of it.
  qdn::core::__IntListEntryContainer* registered = nullptr;
  EXPECT_TRUE(qdn::core::coreGlobals()->listEntries.get(containerID(first), registered));
  EXPECT_EQ(registered, first.__container.get());
  EXPECT_FALSE(qdn::core::coreGlobals()->listEntries.get(containerID(none), registered));
}

// --- Popup menu -------------------------------------------------------------------------

TEST_F(EntryHandles, RowOperationsRefusePresentIdsEmptyEntriesAndAbsentPlaces) {
  PopupMenu menu(Rect(10, 10, 120, 22), fruit());
  EXPECT_EQ(menu.type(), qdn::core::WidgetTypePopupMenu);
  EXPECT_EQ(ids(menu.entries()), (Strings{"a", "s", "b", "c"}));
  // The id alone decides a clash: "a" is refused although the text differs, and the old row keeps
  // its value "Apple", as checked below.
  EXPECT_FALSE(menu.pushEntry(PopupEntry("a", "Another apple")));
  EXPECT_FALSE(menu.pushEntry(PopupEntry("", "Empty")));
  // Two different refusals of insertEntry: here the place "zz" does not exist, and in the next
  // line the place is there but the id "c" is already taken.
  EXPECT_FALSE(menu.insertEntry("zz", PopupEntry("d", "Date")));
  EXPECT_FALSE(menu.insertEntry("a", PopupEntry("c", "Cherry again")));
  EXPECT_EQ(ids(menu.entries()), (Strings{"a", "s", "b", "c"})) << "nothing changed";
  EXPECT_EQ(menu.entryWithID("a").value(), "Apple");

  // The new row goes behind the named one, so inserting at "a" turns a, s, b, c into a, d, s, b,
  // c; the push then adds "e" at the end.
  EXPECT_TRUE(menu.insertEntry("a", PopupEntry("d", "Date")));
  EXPECT_TRUE(menu.pushEntry(PopupEntry("e", "Elder")));
  EXPECT_EQ(ids(menu.entries()), (Strings{"a", "d", "s", "b", "c", "e"}));
  // Receives the row that a removal takes out. The handle stays usable after the menu has let the
  // row go, so its value and id can still be read.
  PopupEntry taken("", "");
  EXPECT_TRUE(menu.removeEntry("s", taken));
  EXPECT_EQ(taken.value(), "-");
  EXPECT_FALSE(menu.removeEntry("s", taken));
  EXPECT_TRUE(menu.popEntry(taken));
  EXPECT_EQ(taken.id(), "e");
  EXPECT_TRUE(taken == menu.entryWithID("e") || !menu.hasEntry("e"));
  EXPECT_EQ(ids(menu.entries()), (Strings{"a", "d", "b", "c"}));
  EXPECT_TRUE(menu.entryWithID("e").isEmpty());

  // setEntries replaces the whole list, and an entry with an empty id is left out without spoiling
  // the rest: three go in, "x" and "y" remain.
  menu.setEntries({PopupEntry("x", "X"), PopupEntry("", "None"), PopupEntry("y", "Y")});
  EXPECT_EQ(ids(menu.entries()), (Strings{"x", "y"}));
  EXPECT_FALSE(menu.hasEntry("a"));
  menu.clearEntries();
  EXPECT_TRUE(ids(menu.entries()).empty());
  EXPECT_FALSE(menu.popEntry(taken));
}

TEST_F(EntryHandles, TheBlankRowHasNoEntry) {
  PopupMenu menu(Rect(10, 10, 120, 22), fruit());
  Panel panel = makePanel();
  // The first pass works on a menu with no panel and the second after it has joined one, so both
  // states must give the same answers. The menu is not rebuilt in between.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    if (shown) {
      ASSERT_TRUE(panel.addWidget(menu));
    }
    // Selecting "c" first makes the later index 0 meaningful: removing the blank row goes to the
    // first row, not back to the row that was current before it.
    menu.setCurrentID("c");
    menu.selectBlankEntry();
    EXPECT_EQ(menu.currentID(), "QDNBlankEntry");
    EXPECT_EQ(menu.currentEntry(), nullptr);
    void* data = &panel;
    EXPECT_FALSE(menu.currentUserData(data));
    // While the blank row is current it answers an id of its own, but it is not counted among the
    // entries.
    EXPECT_EQ(ids(menu.entries()), (Strings{"a", "s", "b", "c"}));
    menu.update();
    EXPECT_EQ(menu.currentID(), "QDNBlankEntry") << "update keeps the blank row";
    menu.removeBlankEntry();
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_FALSE(menu.hasEntry(PopupMenu::kBlankEntryID));
    // currentEntry() hands over a new handle that the caller must delete, hence the unique_ptr.
    // For the blank row it answered null, so a caller has to test the pointer before using it.
    std::unique_ptr<PopupEntry> current(menu.currentEntry());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->id(), "a");
  }
}

TEST_F(EntryHandles, UpdateShowsAChangeMadeThroughAnotherHandleAndKeepsTheSelection) {
  int data = 7;
  std::vector<PopupEntry> rows = fruit();
  // Set before the menu is built. The menu shares its rows with this vector, which is also why
  // `rows[3]` can serve later as another handle to Cherry.
  rows[3].setUserData(&data);
  PopupMenu menu(Rect(10, 10, 120, 22), rows);
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(menu));
  ASSERT_TRUE(menu.setCurrentID("c"));
  void* read = nullptr;
  EXPECT_TRUE(menu.currentUserData(read));
  EXPECT_EQ(read, &data);
  // Changes the text of the selected row behind the menu's back. After update() the selection must
  // still be "c" at index 3, so it cannot have been found again by its old text "Cherry". The
  // index counts the separator: a is 0, s is 1, b is 2 and c is 3.
  PopupEntry other = rows[3];
  other.setValue("Cranberry");
  menu.update();
  EXPECT_EQ(menu.currentID(), "c");
  EXPECT_EQ(menu.currentValue(), "Cranberry");
  EXPECT_EQ(menu.currentIndex(), 3);

  // duplicate() answers a base-class pointer owned by the caller. The copy takes over ids, current
  // values and the disabled state, but its rows are separate ones, so a later change to a row of
  // the source does not reach it.
  std::unique_ptr<PopupMenu> copy(static_cast<PopupMenu*>(menu.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == menu);
  EXPECT_EQ(ids(copy->entries()), (Strings{"a", "s", "b", "c"}));
  EXPECT_EQ(copy->entryWithID("c").value(), "Cranberry");
  EXPECT_EQ(copy->entryWithID("c").userData(), nullptr) << "a duplicate drops user data";
  EXPECT_FALSE(copy->entryWithID("b").isEnabled());
  EXPECT_FALSE(copy->entryWithID("c") == menu.entryWithID("c")) << "new entries";
}

TEST_F(EntryHandles, AssignmentSharesTheOtherMenuAndLetsTheLastHandleOfTheFirstGo) {
  PopupMenu first(Rect(10, 10, 120, 22), {PopupEntry("a", "Apple")});
  PopupMenu second(Rect(10, 40, 120, 22), {PopupEntry("b", "Berry")});
  // Keeps a handle to the row so that it can be read after the assignment has dropped the last
  // handle to the menu it came from.
  PopupEntry kept = first.entryWithID("a");
  Widget& base = first;
  base = second;  // through the base class, as the class's own assignment
  EXPECT_TRUE(first == second);
  EXPECT_EQ(ids(first.entries()), (Strings{"b"}));
  EXPECT_EQ(kept.value(), "Apple") << "the entry outlives the menu that showed it";
  ComboBox combo(Rect(10, 70, 120, 22), {PopupEntry("c", "Cherry")});
  Widget& comboBase = combo;
  comboBase = second;
  EXPECT_FALSE(combo == second) << "a popup menu is not assigned to a combo box";
  // The temporary handle is gone after this statement, but the combo box it made lives on through
  // `combo`. It was built without rows, so the former "Cherry" list is no longer reached from
  // here.
  combo = ComboBox(Rect(10, 100, 120, 22));
  EXPECT_TRUE(ids(combo.entries()).empty());
}

TEST_F(EntryHandles, EmptyHandlesAnswerTheirEmptyResults) {
  PopupMenu menu;
  ComboBox combo;
  // A flyout is a handle over a menu, so one built over an empty menu is empty as well and must
  // answer in the same way.
  Flyout flyout(menu);
  PopupEntry entry("a", "Apple");
  PopupEntry out("", "");
  void* data = nullptr;
  int32_t start = 0, length = 0;
  const FunctionCallback nothing([] {});
  // These setters answer nothing, so the point is that they return quietly on an empty handle. The
  // checks after them show that nothing stuck: entries() is still null after setEntries, and the
  // justification reads 0 although 20 was given.
  menu.selectBlankEntry();
  menu.removeBlankEntry();
  menu.setEntries({entry});
  menu.clearEntries();
  menu.setValueChangedCallback(&nothing);
  menu.valueChanged();
  combo.setValueChangingCallback(&nothing);
  combo.setJustification(20);
  combo.showDropdown(true);
  combo.setSelection(0, 1);
  EXPECT_EQ(menu.currentIndex(), -1);
  // The chain stops at the first call that answers true, so all three run just when each refuses.
  // On a failure the message does not say which one accepted; split the line to find out. The
  // longer chains below work alike.
  EXPECT_FALSE(menu.setCurrentIndex(0) || menu.setCurrentID("a") || menu.setCurrentValue("Apple"));
  EXPECT_EQ(menu.currentID() + menu.currentValue(), "");
  EXPECT_EQ(menu.currentEntry(), nullptr);
  EXPECT_FALSE(menu.currentUserData(data));
  EXPECT_EQ(menu.entries(), nullptr);
  EXPECT_FALSE(menu.hasEntry("a") || menu.pushEntry(entry) || menu.popEntry(out) ||
               menu.insertEntry("a", entry) || menu.removeEntry("a", out));
  EXPECT_TRUE(menu.entryWithID("a").isEmpty());
  EXPECT_EQ(menu.valueChangedCallback(), nullptr);
  EXPECT_EQ(menu.duplicate(), nullptr);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.justification(), 0);
  EXPECT_EQ(combo.entries(), nullptr);
  EXPECT_FALSE(combo.pushEntry(entry) || combo.selection(start, length) || combo.charSelection(start, length) ||
               combo.isDropdownShown() || combo.isBold());
  EXPECT_EQ(combo.lastKey(), "");
  EXPECT_EQ(combo.lastKeyModifiers(), 0);
  EXPECT_EQ(combo.valueChangingCallback(), nullptr);
  EXPECT_EQ(combo.duplicate(), nullptr);
  EXPECT_EQ(flyout.currentIndex(), -1);
  EXPECT_FALSE(flyout.pushEntry(entry) || flyout.setEntryChecked("a", true) || flyout.isEntryChecked("a"));
  EXPECT_EQ(flyout.panel(), nullptr);
  EXPECT_EQ(flyout.entries(), nullptr);
}

TEST_F(EntryHandles, ToolkitMenusAndComboBoxesAreWrappedInTheirOwnClasses) {
  PopupMenu menu(Rect(10, 10, 120, 22), fruit());
  ComboBox combo(Rect(10, 40, 120, 22), fruit(), "Apple");
  // Goes down to the toolkit object and wraps it again in a new handle, which the caller owns. It
  // compares equal to the first handle because both stand for one object, and the rows come along
  // with it.
  std::unique_ptr<PopupMenu> wrappedMenu(qdn::core::__wrapAs<PopupMenu>(qdn::core::__toolkitObject(menu)));
  std::unique_ptr<ComboBox> wrappedCombo(qdn::core::__wrapAs<ComboBox>(qdn::core::__toolkitObject(combo)));
  ASSERT_TRUE(wrappedMenu && wrappedCombo);
  EXPECT_TRUE(*wrappedMenu == menu);
  EXPECT_EQ(ids(wrappedMenu->entries()), (Strings{"a", "s", "b", "c"})) << "the same container";
  EXPECT_TRUE(*wrappedCombo == combo);
  // Asking for the wrong class gives null instead of a handle of another kind, so a caller must
  // check the result.
  EXPECT_EQ(qdn::core::__wrapAs<PopupMenu>(qdn::core::__toolkitObject(combo)), nullptr);
  EXPECT_EQ(combo.text(), "Apple");
}

TEST_F(EntryHandles, TheUsersChoiceRunsTheCallbackOnceAndSeparatorsAndDisabledRowsAreRefused) {
  PopupMenu menu(Rect(10, 10, 120, 22), fruit());
  Strings seen;
  Panel panel = makePanel();
  const auto changed = showRecordingChoices(panel, menu, seen);
  // A selection made by the program does not run the callback: after the user's pick below, `seen`
  // holds "c Cherry" and no record for "a".
  menu.setCurrentID("a");
  ASSERT_TRUE(winauto::chooseComboRow(peerOf(menu), "Cherry"));
  // Lets the window messages raised by the pick run before the outcome is read; without it the
  // checks could come too early.
  pump();
  EXPECT_EQ(seen, (Strings{"c Cherry"}));
  seen.clear();
  // The "-" row is displayed as 56 en dashes, and the simulated user finds rows by their displayed
  // text. In UTF-8 each dash takes three bytes, giving a string of 168 bytes.
  const std::string dashes = winauto::utf8(std::u16string(56, u'\u2013'));
  ASSERT_TRUE(winauto::chooseComboRow(peerOf(menu), dashes));
  pump();
  EXPECT_TRUE(seen.empty()) << "a separator cannot be chosen";
  ::SendMessageW(peerOf(menu), CB_SHOWDROPDOWN, FALSE, 0);
  // Cherry is still the current row at this point, as the separator changed nothing, so going back
  // from the disabled Berry must end at "c" and not at the first row.
  ASSERT_TRUE(winauto::chooseComboRow(peerOf(menu), "Berry"));
  pump();
  ::SendMessageW(peerOf(menu), CB_SHOWDROPDOWN, FALSE, 0);
  pump();
  EXPECT_EQ(menu.currentID(), "c") << "the previous row is back";
  EXPECT_TRUE(seen.empty()) << "nor a disabled row";
}

// Rows of one text, one of them disabled: the row the user chose is the one
// checked. A click on the enabled "Same" below a disabled one keeps it;
// Down onto a disabled "Same" below an enabled one goes back to the row
// before, and the menu tells of it.
TEST_F(EntryHandles, TheRowTheUserChoseIsCheckedNotTheFirstRowOfItsText) {
  // One case: the rows, the id selected at the start, the action taken on the menu's window, the
  // id that must be current afterwards and the exact list of reports the callback must have made.
  struct Row {
    const char* name;
    std::vector<PopupEntry> entries;
    const char* start;
    std::function<void(HWND)> choose;
    const char* chosen;
    Strings heard;
  };
  // In the first case the click lands on index 2, "e". A search by the text "Same" would find the
  // disabled "d" at index 1 and wrongly refuse the pick. In the second, Down moves from index 0 to
  // the disabled "g" at index 1, then back to "f"; the callback runs for both moves, hence two
  // reports.
  const Row rows[] = {
      {"a click on the enabled row below the disabled one",
       {PopupEntry("o", "Other"), PopupEntry("d", "Same", nullptr, false), PopupEntry("e", "Same")}, "o",
       [](HWND menu) { ASSERT_TRUE(winauto::chooseComboRowAt(menu, 2)); }, "e", {"e Same"}},
      {"Down onto the disabled row below the enabled one",
       {PopupEntry("f", "Same"), PopupEntry("g", "Same", nullptr, false), PopupEntry("h", "Last")}, "f",
       [](HWND menu) {
         ::SetFocus(menu);
         winauto::pressKey(VK_DOWN);
       },
       "f", {"g Same", "f Same"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PopupMenu menu(Rect(10, 10, 120, 22), row.entries);
    Strings seen;
    Panel panel = makePanel();
    const auto changed = showRecordingChoices(panel, menu, seen);
    menu.setCurrentID(row.start);
    pump();
    row.choose(peerOf(menu));
    pump();
    ::SendMessageW(peerOf(menu), CB_SHOWDROPDOWN, FALSE, 0);
    pump();
    EXPECT_EQ(menu.currentID(), row.chosen);
    // Compares the native control's row with the menu's own index, so a menu that went back to the
    // old row without moving the control would fail here.
    EXPECT_EQ(::SendMessageW(peerOf(menu), CB_GETCURSEL, 0, 0), menu.currentIndex()) << "the control shows it";
    EXPECT_EQ(seen, row.heard);
    panel.hide();
  }
}

// --- Flyout -----------------------------------------------------------------------------

TEST_F(EntryHandles, CheckMarksWaitForThePanelAndHostItemsRunTheCallback) {
  PopupMenu menu(Rect(0, 0, 100, 20), {PopupEntry("grid", "Grid"), PopupEntry("s", "-"), PopupEntry("snap", "Snap")});
  // Built over a menu that no panel has taken. Marks set through it are held with the menu, which
  // is why a different handle, the one from the panel, can read them later.
  Flyout detached(menu);
  EXPECT_TRUE(detached.setEntryChecked("snap", true));
  EXPECT_TRUE(detached.setEntryCheckedAt(0, false));
  EXPECT_TRUE(detached.isEntryChecked("snap"));
  EXPECT_TRUE(detached.isEntryCheckedAt(2));
  // With three entries the valid indices are 0 to 2, so 3 and -1 are answered with false. The
  // bound is checked again below once the panel has the flyout.
  EXPECT_FALSE(detached.isEntryCheckedAt(3)) << "at the entry count";
  EXPECT_FALSE(detached.isEntryCheckedAt(-1));
  EXPECT_EQ(detached.preVisibilityCallback(), nullptr);
  Strings seen;
  // Records the menu's current id, so the test also proves that choosing a host item makes the
  // matching row current before the callback runs.
  const FunctionCallback chosen([&] { seen.push_back(menu.currentID()); });
  menu.setValueChangedCallback(&chosen);

  Panel panel = makePanel();
  EXPECT_EQ(panel.flyout(), nullptr);
  panel.setFlyout(menu);
  Flyout* flyout = panel.flyout();
  ASSERT_NE(flyout, nullptr);
  ASSERT_NE(flyout->panel(), nullptr);
  EXPECT_TRUE(*flyout->panel() == panel);
  EXPECT_TRUE(flyout->isEntryChecked("snap")) << "the waiting mark is set";
  EXPECT_TRUE(flyout->isEntryCheckedAt(2));
  EXPECT_FALSE(flyout->isEntryChecked("grid"));
  EXPECT_FALSE(flyout->isEntryCheckedAt(3));
  AIPanelRef host = qdn::core::__toolkitPanel(panel)->hostPanel();
  // The host knows items by their text while the callback reports ids: choosing "Grid" must arrive
  // as "grid".
  ASSERT_TRUE(vhost::Panels::instance().userChooseFlyoutItem(host, "Grid"));
  EXPECT_EQ(seen, (Strings{"grid"}));

  // A row added later shows after the menu's update, and keeps the marks.
  EXPECT_TRUE(flyout->pushEntry(PopupEntry("rulers", "Rulers")));
  flyout->updateMenu();
  ASSERT_TRUE(vhost::Panels::instance().userChooseFlyoutItem(host, "Rulers"));
  EXPECT_EQ(seen, (Strings{"grid", "rulers"}));
  EXPECT_TRUE(flyout->isEntryChecked("snap"));

  // The panel going first leaves the menu to its handles.
  panel.destroy();
  EXPECT_EQ(panel.flyout(), nullptr);
  // The list includes "rulers", which was pushed through the panel's flyout, as that handle and
  // `menu` work on the same rows.
  EXPECT_EQ(ids(menu.entries()), (Strings{"grid", "s", "snap", "rulers"}));
  EXPECT_TRUE(detached.setEntryChecked("grid", true)) << "detached again";
}

// A mark set before a panel takes the flyout (answered true) stays the
// user's when the host refuses, as the panel takes it, once to say whether
// the item is its own or to set the mark: answered as set, and shown as the
// flyout opens.
TEST_F(EntryHandles, AWaitingMarkOutlivesARefusalAsThePanelTakesTheFlyout) {
  for (int function : {14, 10}) {
    SCOPED_TRACE("flyout function " + std::to_string(function) + " refused");
    PopupMenu menu(Rect(0, 0, 100, 20), {PopupEntry("grid", "Grid"), PopupEntry("snap", "Snap")});
    Flyout detached(menu);
    // Has to come before setFlyout, so that the mark is still waiting when the host is asked to
    // apply it.
    ASSERT_TRUE(detached.setEntryChecked("snap", true));
    Panel panel = makePanel();
    // The failure is armed just before the panel takes the flyout and cleared straight after. The
    // refusal thus falls inside setFlyout, and the later opening and rebuild meet a host that
    // answers normally.
    vhost::Host::instance().failFunction(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, function,
                                         qdntest::kRefused, 1);
    panel.setFlyout(menu);
    vhost::Host::instance().clearFailures();
    Flyout* flyout = panel.flyout();
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(flyout->isEntryChecked("snap")) << "the mark is kept";
    EXPECT_FALSE(flyout->isEntryChecked("grid"));
    AIPanelRef host = qdn::core::__toolkitPanel(panel)->hostPanel();
    ASSERT_TRUE(vhost::Panels::instance().userOpenFlyout(host));
    // Compares in both directions: Snap must carry a mark and any other item must not.
    for (const VHFlyoutItem& item : host->flyout->items)
      EXPECT_EQ(item.mark != 0, item.text == "Snap") << item.text;
    flyout->updateMenu();
    EXPECT_TRUE(flyout->isEntryChecked("snap")) << "and through a rebuild";
    panel.destroy();
  }
}

// The host refuses one append of an item or a separator as the panel takes
// the flyout: the flyout is whole but for that item, a mark set on any entry
// (the missing one too) answers as set, and each of the menu's updates, the
// panel's and the flyout's, rebuilds it whole with the marks, the user's
// picks finding their entries all along.
TEST_F(EntryHandles, ARefusedAppendIsPutBackByTheNextRebuild) {
  // The item texts expected from the host in entry order. The separator has an empty text there,
  // although its entry's value is "-".
  const Strings texts{"Grid", "", "Snap", "Rulers"};
  struct Row {
    int function;
    int nth;
    size_t missing;
  };
  // Appends of items (function 3) are the 1st, 3rd and 4th entries; the
  // separator (function 4) is the 2nd.
  for (const Row& row : {Row{3, 0, 0}, Row{3, 1, 2}, Row{3, 2, 3}, Row{4, 0, 1}}) {
    // The refusal is repeated for both ways of rebuilding, with a fresh menu and panel for each
    // pass so that nothing carries over from the one before.
    for (const bool throughPanel : {false, true}) {
      SCOPED_TRACE("flyout function " + std::to_string(row.function) + " call " + std::to_string(row.nth + 1) +
                   (throughPanel ? ", the panel updated" : ", the flyout updated"));
      PopupMenu menu(Rect(0, 0, 100, 20), {PopupEntry("grid", "Grid"), PopupEntry("s", "-"),
                                           PopupEntry("snap", "Snap"), PopupEntry("rulers", "Rulers")});
      Strings seen;
      const FunctionCallback chosen([&] { seen.push_back(menu.currentID()); });
      menu.setValueChangedCallback(&chosen);
      Panel panel = makePanel();
      vhost::Host::instance().failFunction(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, row.function,
                                           qdntest::kRefused, 1, row.nth);
      panel.setFlyout(menu);
      vhost::Host::instance().clearFailures();
      Flyout* flyout = panel.flyout();
      ASSERT_NE(flyout, nullptr);
      AIPanelRef host = qdn::core::__toolkitPanel(panel)->hostPanel();
      // Reads the host's items anew at each call, so the same lambda gives the list before and
      // after a rebuild.
      const auto shown = [&] {
        Strings all;
        for (const VHFlyoutItem& item : host->flyout->items) all.push_back(item.text);
        return all;
      };
      Strings holed = texts;
      // Removes the refused entry from the expected list. For {3, 1, 2}, the second item append is
      // refused, which is the entry at index 2, and the host shows "Grid", "" and "Rulers".
      holed.erase(holed.begin() + static_cast<std::ptrdiff_t>(row.missing));
      EXPECT_EQ(shown(), holed);
      // Marks on every entry, the missing one's kept for the rebuild.
      for (const char* id : {"grid", "snap", "rulers"}) {
        EXPECT_TRUE(flyout->setEntryChecked(id, true)) << id;
        EXPECT_TRUE(flyout->isEntryChecked(id)) << id;
      }
      // Marked by the loop above and now unmarked, so grid and rulers are what remains. When Snap
      // is the missing item this also shows that a mark still waiting for its item can be taken
      // back.
      EXPECT_TRUE(flyout->setEntryChecked("snap", false));
      EXPECT_FALSE(flyout->isEntryChecked("snap"));
      // Rulers cannot be chosen while it is the missing item. In the other cases it sits one place
      // earlier in the host's list, at 2 instead of 3, and the pick must still reach the entry
      // "rulers"; matching by position alone would fail.
      if (row.missing != 3) {
        ASSERT_TRUE(vhost::Panels::instance().userChooseFlyoutItem(host, "Rulers"));
        EXPECT_EQ(seen, (Strings{"rulers"}));
        seen.clear();
      }
      if (throughPanel)
        EXPECT_NO_THROW(panel.update());
      else
        EXPECT_NO_THROW(flyout->updateMenu());
      EXPECT_EQ(shown(), texts);
      for (const VHFlyoutItem& item : host->flyout->items)
        EXPECT_EQ(item.mark != 0, item.text == "Grid" || item.text == "Rulers") << item.text;
      EXPECT_TRUE(flyout->isEntryChecked("grid"));
      EXPECT_FALSE(flyout->isEntryChecked("snap"));
      EXPECT_TRUE(flyout->isEntryChecked("rulers"));
      // A second rebuild with nothing left to repair must not add items twice or lose any.
      EXPECT_NO_THROW(flyout->updateMenu());
      EXPECT_EQ(shown(), texts);
      for (const char* text : {"Grid", "Snap", "Rulers"}) ASSERT_TRUE(vhost::Panels::instance().userChooseFlyoutItem(host, text));
      EXPECT_EQ(seen, (Strings{"grid", "snap", "rulers"}));
      panel.destroy();
    }
  }
}

TEST_F(EntryHandles, AnotherFlyoutReplacesTheFirstAndADialogTakesNone) {
  PopupMenu first(Rect(0, 0, 100, 20), {PopupEntry("a", "A")});
  PopupMenu second(Rect(0, 0, 100, 20), {PopupEntry("b", "B")});
  {
    // The inner scope ends the panel while `second` is still its flyout, so the check after it
    // sees a menu whose panel has died.
    Panel panel = makePanel();
    panel.setFlyout(first);
    panel.setFlyout(second);
    EXPECT_EQ(Flyout(first).panel(), nullptr);
    // Each Flyout(first) is a passing handle, yet the mark it sets lasts, because it is kept with
    // the menu. The check on `taker` near the end relies on this very mark.
    EXPECT_TRUE(Flyout(first).setEntryChecked("a", true)) << "the first is detached";
    EXPECT_EQ(panel.flyout()->entryWithID("b").value(), "B");
  }
  EXPECT_EQ(Flyout(second).panel(), nullptr) << "the panel is gone";

  // A menu moved to another panel stays that panel's when the first goes.
  Panel taker = makePanel();
  {
    // Destroyed at the end of this scope, after its menu has moved to `taker`. Its end must not
    // detach a menu that it no longer holds.
    Panel giver = makePanel();
    giver.setFlyout(first);
    taker.setFlyout(first);
    EXPECT_EQ(giver.flyout(), nullptr);
    // Looks one layer below the handles: the toolkit panel must have let go of the menu too, not
    // just the answer of flyout().
    EXPECT_EQ(qdn::core::__toolkitPanel(giver)->flyoutMenu(), nullptr);
  }
  ASSERT_NE(taker.flyout(), nullptr);
  ASSERT_NE(taker.flyout()->panel(), nullptr);
  EXPECT_TRUE(*taker.flyout()->panel() == taker);
  EXPECT_TRUE(taker.flyout()->isEntryChecked("a")) << "the mark set while detached";
  EXPECT_EQ(ids(second.entries()), (Strings{"b"}));
  Panel dialog;
  // Assigning the dialog makes this Panel handle stand for a modal dialog, so the setFlyout that
  // follows is ignored and flyout() stays null.
  dialog = ModalDialog("Not a panel", Size(100, 100));
  dialog.setFlyout(first);
  EXPECT_EQ(dialog.flyout(), nullptr);
}

// --- Combo box --------------------------------------------------------------------------

TEST_F(EntryHandles, TypingAndChoosingReachTheComboBoxsCallbacks) {
  ComboBox combo(Rect(10, 10, 150, 22), {PopupEntry("o", "Oslo"), PopupEntry("b", "Bergen")});
  Strings seen;
  // Reports the last key together with the text, which shows that the text already holds the new
  // character when the callback runs: "a" and then "ab".
  const FunctionCallback changing([&] { seen.push_back("changing " + combo.lastKey() + " " + combo.text()); });
  const FunctionCallback changed([&] { seen.push_back("changed " + combo.currentID() + " " + combo.text()); });
  combo.setValueChangingCallback(&changing);
  combo.setValueChangedCallback(&changed);
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(combo));
  panel.show();
  combo.focus();
  pump();
  winauto::typeText("ab");
  pump();
  ASSERT_TRUE(winauto::chooseComboRowAt(peerOf(combo), 1));
  pump();
  // Exactly three reports: one for each key and one for the chosen row. Typing alone has not run
  // the value-changed callback. An ASSERT, because the lines below index the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "changing a a");
  EXPECT_EQ(seen[1], "changing b ab");
  EXPECT_EQ(seen[2], "changed b Bergen");
  seen.clear();
  combo.focus();
  pump();
  winauto::typeText("x");
  pump();
  combo.blur();
  pump();
  // The two spaces are intended: the id is empty, so "changed ", "" and " xBergen" are joined.
  // Typing "x" in front of "Bergen" matches no row.
  EXPECT_EQ(seen.back(), "changed  xBergen")
      << "losing the focus (the caret was at the start); what was typed chose no row";
}

TEST_F(EntryHandles, TheComboBoxsSelectionCountsBytes) {
  // The literal is split before "b" because a hex escape takes in all hex digits that follow, and
  // "\x80b" would be read as one escape. The "\xC3\xA9" "cd" rows are split for the same reason.
  const std::string emoji = "a\xF0\x9F\x98\x80" "b";  // "a😀b"
  struct Row {
    const char* name;
    std::string text;
    int32_t charStart, charLength;  // the control's positions
    int32_t byteStart, byteLength;
  };
  // Positions in the control are UTF-16 units while selection() counts UTF-8 bytes. In the emoji
  // text, "a" is one unit and one byte and the emoji two units and four bytes, so the final "b"
  // starts at position 1 + 2 = 3 but at byte 1 + 4 = 5.
  const Row rows[] = {
      {"the two-byte character", "a\xC3\xA9" "cd", 1, 1, 1, 2},
      {"the whole text", "a\xC3\xA9" "cd", 0, 4, 0, 5},
      {"the emoji, two positions", emoji, 1, 2, 1, 4},
      {"after the emoji", emoji, 3, 1, 5, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ComboBox combo(Rect(10, 10, 150, 22), {}, row.text);
    // Starting at -1, a value that no row expects, these cannot pass by chance if a call leaves
    // them unwritten.
    int32_t start = -1, length = -1, charStart = -1, charLength = -1;
    EXPECT_FALSE(combo.selection(start, length)) << "without the focus";
    bool read = false, readBack = false;
    // A selection can be read once the box is up in a window with the focus, hence the dialog.
    // Characters go in and bytes come out, then bytes go in and characters come out, covering both
    // conversions.
    whileShown(combo, [&](int) {
      combo.setCharSelection(row.charStart, row.charLength);
      read = combo.selection(start, length);
      combo.setSelection(row.byteStart, row.byteLength);
      readBack = combo.charSelection(charStart, charLength);
      return true;
    });
    EXPECT_EQ(combo.text(), row.text);
    // Stops here when either read was refused or the lambda did not run at all, before the numbers
    // are compared.
    ASSERT_TRUE(read && readBack);
    EXPECT_EQ(start, row.byteStart);
    EXPECT_EQ(length, row.byteLength);
    EXPECT_EQ(charStart, row.charStart);
    EXPECT_EQ(charLength, row.charLength);
  }
}

TEST_F(EntryHandles, TheComboBoxsStyleAndUpdateKeepTheTextShown) {
  // Kept as a variable so that a row can be changed later through `rows[1]`, which shares it with
  // the combo box.
  std::vector<PopupEntry> rows = {PopupEntry("o", "Oslo"), PopupEntry("b", "Bergen")};
  ComboBox combo(Rect(10, 10, 150, 22), rows, "Bergen");
  EXPECT_EQ(combo.type(), qdn::core::WidgetTypeComboBox);
  EXPECT_EQ(combo.justification(), 10);
  combo.setJustification(30);
  EXPECT_EQ(combo.justification(), 30);
  // 40 is not accepted, and the box goes back to the default 10 instead of keeping the 30 set
  // before.
  combo.setJustification(40);
  EXPECT_EQ(combo.justification(), 10);
  combo.setBold(true);
  EXPECT_TRUE(combo.isBold());
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(combo));
  // The initial text "Bergen" equals the value of the second row, so that row is current without
  // having been chosen.
  EXPECT_EQ(combo.currentID(), "b");
  EXPECT_EQ(combo.text(), "Bergen");
  // From here the text shown matches no row. update() must refresh the row's value but leave the
  // edit text alone, and the duplicate below has to copy that text and not the new "Bodo".
  rows[1].setValue("Bodo");
  combo.update();
  EXPECT_EQ(combo.text(), "Bergen") << "the text shown stays";
  EXPECT_EQ(combo.entryWithID("b").value(), "Bodo");
  std::unique_ptr<ComboBox> copy(static_cast<ComboBox*>(combo.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Bergen");
  EXPECT_EQ(ids(copy->entries()), (Strings{"o", "b"}));
  combo.showDropdown(true);
  EXPECT_TRUE(combo.isDropdownShown());
  combo.showDropdown(false);
  EXPECT_FALSE(combo.isDropdownShown());
}

// A duplicate of a menu or combo box with "Gamma" chosen, by the program
// or by the user, its panel up or hidden: the copy holds the rows and that
// choice, before it shows and in its own window.
TEST_F(EntryHandles, ADuplicateKeepsTheRowsAndTheChosenRow) {
  enum class Kind { Menu, Combo };
  enum class By { Program, User };
  struct Row {
    Kind kind;
    By by;
    bool shown;
  };
  // Two kinds, two ways of choosing and two panel states give eight cases, each with its own
  // source, panel and copy.
  std::vector<Row> rows;
  for (Kind kind : {Kind::Menu, Kind::Combo})
    for (By by : {By::Program, By::User})
      for (bool shown : {true, false}) rows.push_back({kind, by, shown});
  const std::vector<PopupEntry> greek = {PopupEntry("a", "Alpha"), PopupEntry("b", "Beta"), PopupEntry("g", "Gamma"),
                                         PopupEntry("d", "Delta")};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.kind == Kind::Menu ? "a popup menu" : "a combo box") << " chosen by "
                                    << (row.by == By::Program ? "the program" : "the user")
                                    << (row.shown ? ", shown" : ", its panel hidden"));
    std::unique_ptr<Widget> source;
    if (row.kind == Kind::Menu)
      source = std::make_unique<PopupMenu>(Rect(10, 10, 120, 22), greek);
    else
      source = std::make_unique<ComboBox>(Rect(10, 10, 120, 22), greek, "Alpha");
    // The common Widget base is cast to the class of the current case. The casts are to
    // references, so a widget of the wrong class throws and fails the test instead of giving a
    // false answer.
    const auto currentID = [&](const Widget& widget) {
      if (row.kind == Kind::Menu) return dynamic_cast<const PopupMenu&>(widget).currentID();
      return dynamic_cast<const ComboBox&>(widget).currentID();
    };
    const auto entryIDs = [&](const Widget& widget) {
      if (row.kind == Kind::Menu) return ids(dynamic_cast<const PopupMenu&>(widget).entries());
      return ids(dynamic_cast<const ComboBox&>(widget).entries());
    };
    Panel panel = makePanel();
    ASSERT_TRUE(panel.addWidget(*source));
    // Shown in every case, also where the panel is to be hidden, because the user's pick needs a
    // window to act on. The hiding follows after the choice is made.
    panel.show();
    pump();
    if (row.by == By::Program) {
      if (row.kind == Kind::Menu)
        ASSERT_TRUE(dynamic_cast<PopupMenu&>(*source).setCurrentID("g"));
      else
        ASSERT_TRUE(dynamic_cast<ComboBox&>(*source).setCurrentID("g"));
    } else {
      // Row 2, counted from zero, is "Gamma", the same row that the program picks by the id "g".
      ASSERT_TRUE(winauto::chooseComboRowAt(peerOf(*source), 2));
      pump();
    }
    if (!row.shown) {
      panel.hide();
      pump();
    }
    EXPECT_EQ(currentID(*source), "g") << "the source's choice";
    // Taken after the panel may have been hidden, so the choice has to survive both the hiding and
    // the copying. It is checked before the copy has a window and again after it is shown, when
    // the control has been filled from the copied rows.
    const std::unique_ptr<Widget> copy(source->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(entryIDs(*copy), (Strings{"a", "b", "g", "d"}));
    EXPECT_EQ(currentID(*copy), "g") << "the copy's choice";
    if (row.kind == Kind::Combo) EXPECT_EQ(copy->text(), source->text());
    Panel other = makePanel();
    ASSERT_TRUE(other.addWidget(*copy));
    other.show();
    pump();
    EXPECT_EQ(currentID(*copy), "g") << "the copy's choice in its own window";
    EXPECT_EQ(currentID(*source), "g") << "the source keeps its own";
  }
}

}  // namespace qdncorePopupMenuTest
}  // namespace
