// Entry records, the entries widget's list operations and selection, and
// the popup menu with its combo-box peer: separators, rows that cannot be
// chosen, the blank row, the user's choices by mouse, arrow keys and typed
// letters, row heights and drawing.

#include "qdnpuiPopupMenu.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcPopupMenu.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::BaseEntryData;
using qdn::pui::ColumnEntryData;
using qdn::pui::EntryData;
using qdn::pui::EntryImageIDs;
using qdn::pui::EntrySVGIDs;
using qdn::pui::EntryVector;
using qdn::pui::PopupMenu;
using qdn::pui::Window;
using qdn::pui::WinMfcPopupMenu;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// A row that counts its deletion.
class TrackedEntry : public EntryData {
 public:
  // Passes false, true for not editable and enabled, so the row can be chosen. The counter belongs
  // to the test and must outlive the row and its clones, because the destructor writes through the
  // pointer.
  TrackedEntry(const std::string& id, const std::string& value, int* deletions)
      : EntryData(id, value, false, true), deletions_(deletions) {}
  ~TrackedEntry() override { ++*deletions_; }
  // The clone shares the counter, so deleting a copy counts just like deleting the row it came
  // from.
  TrackedEntry* clone() const override { return new TrackedEntry(id(), value(), deletions_); }

 private:
  int* deletions_;
};

// A popup menu that counts the rebuilds of its native rows.
class CountingMenu : public PopupMenu {
 public:
  // Widget is a virtual base, so the most derived class has to construct it. The Widget arguments
  // PopupMenu would pass are ignored here, and the type and frame must be given again.
  explicit CountingMenu(const Rect& frame) : Widget(kPopupMenu, frame, std::string()), PopupMenu(frame) {}
  // Counts before forwarding, so a call is recorded whether or not the menu has a native control
  // to rebuild.
  void refreshNativeList() override {
    ++rebuilds;
    PopupMenu::refreshNativeList();
  }
  // Building and attaching a menu may raise this too, so tests take a baseline first and compare
  // against that rather than against zero.
  int rebuilds = 0;
};

// Lists the ids in row order, with a marker for a null record, so one comparison checks content,
// order and missing rows together.
std::vector<std::string> ids(PopupMenu& menu) {
  std::vector<std::string> out;
  for (BaseEntryData* e : *menu.entries()) out.push_back(e ? e->id() : "<null>");
  return out;
}

// Needs a menu that already has a peer. The tests that also run detached guard their native checks
// with GetParam() for this reason.
HWND peerOf(PopupMenu& menu) { return menu.platformWidget()->GetSafeHwnd(); }

std::u16string nativeRow(PopupMenu& menu, int row) {
  const HWND h = peerOf(menu);
  const auto length = ::SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
  // CB_GETLBTEXTLEN answers CB_ERR, which is -1, for a row that does not exist. Without this test
  // the cast to size_t below would ask for a wrong buffer size.
  if (length < 0) return u"<none>";
  // The reported length leaves out the terminating null that CB_GETLBTEXT writes, so the buffer
  // has one unit more, and the resize after the call cuts it off again.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  ::SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int nativeCount(PopupMenu& menu) { return static_cast<int>(::SendMessageW(peerOf(menu), CB_GETCOUNT, 0, 0)); }

// Shared fixture: makeMenu() fills a menu while it is detached and then attaches it if asked,
// watch() logs the choices its callback reports, and press() sends a key and handles the resulting
// messages. Menus and window live until TearDown() unless a test drops them earlier.
class PopupMenuTest : public qdntest::UIToolkitTest {
 protected:
  // The menus go before the window that holds them. The theme is set back because the application
  // object is shared, and a test that switched it would otherwise change the colours of later
  // tests.
  void TearDown() override {
    menus.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }

  // A menu in a content window of `kind` (none: detached) with rows of the
  // values (ids "r0", "r1", ...).
  CountingMenu& makeMenu(const std::vector<std::string>& values, bool attached = true,
                         int32_t kind = Window::kModalDialog) {
    // The vector holds pointers, so the reference returned here stays valid when a later
    // makeMenu() call makes the vector grow.
    menus.push_back(std::make_unique<CountingMenu>(Rect(10, 10, 120, 20)));
    CountingMenu& menu = *menus.back();
    for (size_t i = 0; i < values.size(); ++i)
      menu.pushEntry(new EntryData("r" + std::to_string(i), values[i], false, true));
    // Attaching comes after the rows are in, so the native control has to pick up a list that
    // already exists.
    if (attached) attach(menu, kind);
    return menu;
  }
  // The window is made once and then reused, so `kind` has no effect while `content` is set. A
  // test that wants another kind has to reset `content` first.
  void attach(PopupMenu& menu, int32_t kind = Window::kModalDialog) {
    if (!content) content = std::make_unique<ContentWindow>(300, 200, kind);
    content->window()->addWidget(&menu);
    pump();
  }
  // Logs the index as it stands while the callback runs, so a choice that is made and then taken
  // back leaves two entries. The menu is captured by reference and must outlive its callback.
  void watch(PopupMenu& menu) {
    menu.setValueChangedCallback(new FunctionCallback([this, &menu] {
      changes.push_back(menu.currentIndex());
    }));
  }
  void press(int key) {
    winauto::pressKey(key);
    pump();
  }

  std::unique_ptr<ContentWindow> content;
  // Declared after `content`, so that by default too the menus are destroyed before the window.
  std::vector<std::unique_ptr<CountingMenu>> menus;
  std::vector<int> changes;
};

// --- Records ----------------------------------------------------------------------------------

TEST(EntryDataTest, ARecordStartsWithoutImagesAndCopiesShareNothing) {
  // The flags are editable, then enabled. The 0x10 is an opaque client pointer that is compared
  // and not dereferenced.
  EntryData row("id", "Text", true, false, reinterpret_cast<void*>(0x10));
  EXPECT_EQ(EntryImageIDs{}, row.imageIDs());
  EXPECT_EQ(EntrySVGIDs{}, row.svgIDs());
  EntryImageIDs images{};
  // Slots 0 to 9 get the different values 100 to 109, so a copy that dropped or swapped one of
  // them would compare unequal.
  for (int i = 0; i < 10; ++i) images[static_cast<size_t>(i)] = static_cast<int16_t>(100 + i);
  row.setImageIDs(images);
  EXPECT_EQ(images, row.imageIDs());

  std::unique_ptr<EntryData> copy(row.clone());
  EXPECT_EQ("id", copy->id());
  EXPECT_TRUE(copy->isEditable());
  EXPECT_FALSE(copy->isEnabled());
  EXPECT_EQ(images, copy->imageIDs());
  EXPECT_EQ(reinterpret_cast<void*>(0x10), copy->data());
  copy->setValue("Other");
  EXPECT_EQ("Text", row.value());

  // The lists need not be equally long: two cell texts come with a single set of SVG ids, and the
  // clone below keeps that count of one instead of padding it.
  ColumnEntryData cells("c", {"a", "b"}, std::vector<EntrySVGIDs>{{1, 2}}, {true}, true, {nullptr, &row});
  std::unique_ptr<ColumnEntryData> cellsCopy(cells.clone());
  cellsCopy->setValues({"x"});
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), cells.values());
  EXPECT_EQ(std::vector<std::string>{"x"}, cellsCopy->values());
  EXPECT_TRUE(cellsCopy->imageIDs().empty());
  EXPECT_EQ(1u, cellsCopy->svgIDs().size());
  EXPECT_EQ((std::vector<void*>{nullptr, &row}), cellsCopy->data());
}

// --- List operations, detached and attached --------------------------------------------------

class PopupMenuListTest : public PopupMenuTest, public ::testing::WithParamInterface<bool> {};

// The menu owns a record from the moment it is passed in, even if it refuses it. The counter goes
// 1, 2, 3 over the three refusals, so a caller must not touch or delete the record afterwards.
TEST_P(PopupMenuListTest, AddingARowWhoseIdIsHeldDeletesItAndChangesNothing) {
  CountingMenu& menu = makeMenu({"A", "B"}, GetParam());
  const int rebuilds = menu.rebuilds;
  int deleted = 0;
  menu.pushEntry(new TrackedEntry("r0", "Again", &deleted));
  EXPECT_EQ(1, deleted);
  EXPECT_FALSE(menu.insertEntry(new TrackedEntry("r1", "Again", &deleted), ""));
  EXPECT_EQ(2, deleted);
  // The opposite case to the one above: the id is new, but the row it should follow does not
  // exist. The record is deleted here as well.
  EXPECT_FALSE(menu.insertEntry(new TrackedEntry("new", "New", &deleted), "unknown"));
  EXPECT_EQ(3, deleted);
  EXPECT_EQ((std::vector<std::string>{"r0", "r1"}), ids(menu));
  EXPECT_EQ(rebuilds, menu.rebuilds);
  if (GetParam()) {
    EXPECT_EQ(2, nativeCount(menu));
  }
}

TEST_P(PopupMenuListTest, InsertReorderPopRemoveAndClear) {
  CountingMenu& menu = makeMenu({"A", "B", "C"}, GetParam());
  EXPECT_TRUE(menu.insertEntry(new EntryData("first", "F", false, true), ""));
  // The new row lands directly behind the one named: with r0 at position 1, "mid" takes position 2
  // and r1 moves on to 3.
  EXPECT_TRUE(menu.insertEntry(new EntryData("mid", "M", false, true), "r0"));
  EXPECT_EQ((std::vector<std::string>{"first", "r0", "mid", "r1", "r2"}), ids(menu));

  int rebuilds = menu.rebuilds;
  // Moving a row behind itself counts as success but changes nothing, so the native rows are not
  // rebuilt.
  EXPECT_TRUE(menu.reorderEntry("r1", "r1"));
  EXPECT_EQ(rebuilds, menu.rebuilds);
  EXPECT_TRUE(menu.reorderEntry("r2", ""));
  EXPECT_EQ((std::vector<std::string>{"r2", "first", "r0", "mid", "r1"}), ids(menu));
  EXPECT_FALSE(menu.reorderEntry("r2", "unknown"));
  EXPECT_FALSE(menu.reorderEntry("unknown", ""));

  int deleted = 0;
  menu.pushEntry(new TrackedEntry("t", "T", &deleted));
  // removeEntry() hands the record to the caller without deleting it, as popEntry() does below.
  // The unique_ptr takes over the deletion, and the counter is still 0 at this point.
  std::unique_ptr<BaseEntryData> removed(menu.removeEntry("t"));
  ASSERT_NE(nullptr, removed);
  EXPECT_EQ(0, deleted);
  EXPECT_EQ(nullptr, menu.removeEntry("t"));
  std::unique_ptr<BaseEntryData> popped(menu.popEntry());
  EXPECT_EQ("r1", popped->id());
  if (GetParam()) {
    EXPECT_EQ(4, nativeCount(menu));
  }

  // Records another owner keeps stay alive through clearEntries(false).
  std::vector<std::unique_ptr<TrackedEntry>> kept;
  // `rows` has plain pointers to records that `kept` owns. `deleted` is declared before `kept`, so
  // it still exists when the remaining record is destroyed at the end of the test.
  EntryVector rows;
  for (const char* id : {"k1", "k2"}) {
    kept.push_back(std::make_unique<TrackedEntry>(id, id, &deleted));
    rows.push_back(kept.back().get());
  }
  menu.setEntriesAndUpdate(rows, true);
  // With false the menu forgets the records and leaves them alive. Deleting them here would make
  // `kept` delete them a second time.
  menu.clearEntries(false);
  EXPECT_EQ(0, deleted);
  EXPECT_TRUE(menu.entries()->empty());
  rebuilds = menu.rebuilds;
  EXPECT_EQ(nullptr, menu.popEntry());
  EXPECT_EQ(rebuilds, menu.rebuilds);
  // release() gives the first record to the menu, so clearEntries(true) may delete it and the
  // counter becomes 1. The second record stays with `kept`.
  menu.pushEntry(kept[0].release());
  menu.clearEntries(true);
  EXPECT_EQ(1, deleted);
  if (GetParam()) {
    EXPECT_EQ(0, nativeCount(menu));
  }
}

TEST_P(PopupMenuListTest, IdsAreComparedByteForByte) {
  CountingMenu& menu = makeMenu({}, GetParam());
  menu.pushEntry(new EntryData("a", "lower", false, true));
  menu.pushEntry(new EntryData("A", "upper", false, true));
  menu.pushEntry(new EntryData("", "empty", false, true));
  // Repeats the id of the row before it, so this record is dropped and three rows remain. "a" and
  // "A" differ in a byte and count as two ids.
  menu.pushEntry(new EntryData("", "empty again", false, true));
  EXPECT_EQ((std::vector<std::string>{"a", "A", ""}), ids(menu));
  EXPECT_EQ("upper", menu.entryWithID("A")->value());
  EXPECT_EQ(nullptr, menu.entryWithID("b"));
}

TEST_P(PopupMenuListTest, TheBlankRowIsAddedOnceAndRemovedWithItsSelection) {
  CountingMenu& menu = makeMenu({}, GetParam());
  EXPECT_TRUE(menu.selectBlankEntry());
  // The second call finds the blank row already there and selects it again, so the list still has
  // one row.
  EXPECT_TRUE(menu.selectBlankEntry());
  EXPECT_EQ(std::vector<std::string>{"QDNBlankEntry"}, ids(menu));
  EXPECT_EQ(0, menu.currentIndex());
  EXPECT_EQ("QDNBlankEntry", menu.currentID());
  // False does not mean that nothing was removed: the row is gone afterwards, as the next check
  // shows.
  EXPECT_FALSE(menu.removeBlankEntry());
  EXPECT_TRUE(menu.entries()->empty());
}

INSTANTIATE_TEST_SUITE_P(DetachedAndAttached, PopupMenuListTest, ::testing::Bool());

// --- Selection ----------------------------------------------------------------------------------

TEST_F(PopupMenuTest, ASelectionMadeDetachedWaitsForTheNativeControl) {
  CountingMenu& menu = makeMenu({"A", "B", "C"}, false);
  EXPECT_TRUE(menu.setCurrentEntry("r2"));
  EXPECT_EQ(2, menu.currentIndex());
  // An unknown id is refused and leaves the earlier choice in place instead of clearing it.
  EXPECT_FALSE(menu.setCurrentEntry("none"));
  EXPECT_EQ(2, menu.currentIndex());
  attach(menu);
  EXPECT_EQ(2, ::SendMessageW(peerOf(menu), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("C", menu.currentValue());
  // A row added after it leaves the choice where it is.
  menu.pushEntry(new EntryData("r3", "D", false, true));
  EXPECT_EQ(2, menu.currentIndex());
  EXPECT_EQ(2, ::SendMessageW(peerOf(menu), CB_GETCURSEL, 0, 0));
}

// Every row edit keeps the chosen row chosen, detached and attached: the
// position follows the row; when the row itself goes, nothing is chosen;
// a whole new list keeps the choice on the row of the chosen id.
TEST_F(PopupMenuTest, EveryRowEditKeepsTheChoiceOnItsRow) {
  struct Edit {
    const char* name;
    std::function<void(PopupMenu&)> edit;
    std::string chosen;  // the id chosen afterwards ("" none)
  };
  // Rows r0 to r3 start with r2 chosen at position 2. A row put in first moves the choice to 3,
  // taking r0 out moves it to 1, moving r2 first makes it 0, and moving r0 behind r3 makes it 1.
  // Callbacks that take a row out delete it, since the menu has given it up.
  const Edit edits[] = {
      {"a row put in first", [](PopupMenu& m) { m.insertEntry(new EntryData("n", "N", false, true), ""); }, "r2"},
      {"a row put in after the first",
       [](PopupMenu& m) { m.insertEntry(new EntryData("n", "N", false, true), "r0"); }, "r2"},
      {"a row put in after it", [](PopupMenu& m) { m.insertEntry(new EntryData("n", "N", false, true), "r2"); },
       "r2"},
      {"a row before it taken out", [](PopupMenu& m) { delete m.removeEntry("r0"); }, "r2"},
      {"the chosen row taken out", [](PopupMenu& m) { delete m.removeEntry("r2"); }, ""},
      {"the last row popped", [](PopupMenu& m) { delete m.popEntry(); }, "r2"},
      {"the chosen row moved first", [](PopupMenu& m) { m.reorderEntry("r2", ""); }, "r2"},
      {"a row moved behind it", [](PopupMenu& m) { m.reorderEntry("r0", "r3"); }, "r2"},
      {"new rows with its id elsewhere",
       [](PopupMenu& m) {
         // These are new records, so the choice can be found again only by its id. It moves from
         // position 2 to 0.
         EntryVector rows;
         rows.push_back(new EntryData("r2", "C2", false, true));
         rows.push_back(new EntryData("r0", "A2", false, true));
         m.setEntriesAndUpdate(rows, true);
       },
       "r2"},
      {"the rows made again for the host's new brightness", [](PopupMenu& m) { m.brightnessChanged(); }, "r2"},
      {"new rows without its id",
       [](PopupMenu& m) {
         EntryVector rows;
         rows.push_back(new EntryData("z", "Z", false, true));
         m.setEntriesAndUpdate(rows, true);
       },
       ""},
  };
  for (const bool attached : {false, true}) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.name) + (attached ? ", attached" : ", detached"));
      CountingMenu& menu = makeMenu({"A", "B", "C", "D"}, attached);
      ASSERT_TRUE(menu.setCurrentEntry("r2"));
      e.edit(menu);
      EXPECT_EQ(e.chosen, menu.currentID());
      // The detached round attaches only now, after the edit, so the control has to take over a
      // choice that the edit may already have moved or cleared.
      if (!attached) attach(menu);
      EXPECT_EQ(e.chosen, menu.currentID()) << "the control shows it";
      // This holds for no choice too: the menu's index is then -1, the same value as the CB_ERR
      // that CB_GETCURSEL answers.
      EXPECT_EQ(menu.currentIndex(), ::SendMessageW(peerOf(menu), CB_GETCURSEL, 0, 0));
      // The window is shared by all rounds, so this menu leaves it before the next one comes in.
      // The object itself stays in `menus`.
      content->window()->removeWidget(&menu);
    }
  }
}

TEST_F(PopupMenuTest, SetCurrentValueSelectsTheRowWhoseValueIsTheText) {
  struct Case {
    std::vector<std::string> rows;
    std::string text;
    bool answer;
    int index;
  };
  // The native combo-box searches by prefix and without regard to case would choose "Banana" in
  // the first case and "ban" in the third. Here the whole text must match exactly, so the answers
  // are row 1 in both, and a mere prefix such as "Ban" for "Banana" finds nothing.
  const Case cases[] = {
      {{"Banana", "Ban"}, "Ban", true, 1},
      {{"Ban", "Banana"}, "Ban", true, 0},
      {{"ban", "Ban"}, "Ban", true, 1},
      {{"Apple", "Banana"}, "Ban", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + "," + c.rows[1]);
    CountingMenu& menu = makeMenu(c.rows);
    EXPECT_EQ(c.answer, menu.setCurrentValue(c.text));
    EXPECT_EQ(c.index, menu.currentIndex());
    if (c.answer) {
      EXPECT_EQ(c.text, menu.currentValue());
    }
    content->window()->removeWidget(&menu);
  }
}

TEST_F(PopupMenuTest, ACopyClonesRowsIndexAndOnlyTheValueChangedCallback) {
  CountingMenu& menu = makeMenu({"A", "B"});
  menu.setCurrentIndex(1);
  int runs = 0;
  menu.setValueChangedCallback(new FunctionCallback([&runs] { ++runs; }));
  menu.setFocusCallback(new FunctionCallback([] {}));
  std::unique_ptr<PopupMenu> copy(menu.clone());
  EXPECT_EQ(PopupMenu::kPopupMenu, copy->type());
  EXPECT_EQ(1, copy->currentIndex());
  ASSERT_EQ(2u, copy->entries()->size());
  // Different record addresses show that the rows were cloned, so renaming one in the copy cannot
  // reach the original.
  EXPECT_NE(menu.entries()->at(0), copy->entries()->at(0));
  copy->entries()->at(0)->setValue("changed");
  EXPECT_EQ("A", menu.entries()->at(0)->value());
  ASSERT_NE(nullptr, copy->valueChangedCallback());
  EXPECT_NE(menu.valueChangedCallback(), copy->valueChangedCallback());
  EXPECT_EQ(nullptr, copy->focusCallback());
  EXPECT_EQ(menu.frame().size.width, copy->frame().size.width);
}

// --- The peer ------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, ASeparatorShowsDashesAndCannotBeChosen) {
  CountingMenu& menu = makeMenu({"Apple", "-", "Cherry"});
  watch(menu);
  const std::u16string dashes = nativeRow(menu, 1);
  EXPECT_EQ(56u, dashes.size());
  EXPECT_TRUE(std::all_of(dashes.begin(), dashes.end(), [](char16_t c) { return c == u'\u2013'; }));
  // The constant is UTF-8, where the dash U+2013 takes three bytes: 56 dashes make 168 bytes, but
  // 56 UTF-16 units in the control.
  EXPECT_EQ(168u, qdn::pui::kSeparatorText.size());
  // The record keeps what the client gave it.
  EXPECT_TRUE(menu.entries()->at(1)->isEnabled());
  auto* peer = static_cast<WinMfcPopupMenu*>(menu.platformWidget());
  EXPECT_FALSE(peer->isRowEnabled(1));
  // The peer judges a row by the record's present value, so changing the value to and from "-" is
  // enough to switch the row between ordinary and separator.
  menu.entries()->at(1)->setValue("Banana");
  EXPECT_TRUE(peer->isRowEnabled(1));
  menu.entries()->at(1)->setValue("-");

  menu.setCurrentIndex(0);
  EXPECT_TRUE(changes.empty());
  // Clicking the separator leaves the list open and the choice at 0, and no callback runs. The row
  // has to be found by its dashes, since "-" is not what the control holds.
  ASSERT_TRUE(winauto::chooseComboRow(peerOf(menu), winauto::utf8(dashes)));
  pump();
  EXPECT_TRUE(::SendMessageW(peerOf(menu), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(0, menu.currentIndex());
  EXPECT_TRUE(changes.empty());

  ASSERT_TRUE(winauto::chooseComboRow(peerOf(menu), "Cherry"));
  pump();
  EXPECT_FALSE(::SendMessageW(peerOf(menu), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(std::vector<int>{2}, changes);
  EXPECT_EQ(2, menu.currentIndex());
  EXPECT_EQ("Cherry", menu.currentValue());
}

TEST_F(PopupMenuTest, ArrowKeysOntoARowThatCannotBeChosenGoBack) {
  CountingMenu& menu = makeMenu({"Apple", "-", "Cherry"});
  // With the separator at row 1 and this row disabled, row 0 is the only one on which the choice
  // can end.
  menu.entries()->at(2)->setEnabled(false);
  menu.setCurrentIndex(0);
  watch(menu);
  menu.focus();
  pump();
  press(VK_DOWN);
  // The separator was shown, then the choice before came back and was
  // reported again.
  EXPECT_EQ((std::vector<int>{1, 0}), changes);
  EXPECT_EQ(0, menu.currentIndex());
  EXPECT_EQ("Apple", menu.currentValue());
  EXPECT_EQ("Apple", static_cast<WinMfcPopupMenu*>(menu.platformWidget())->pendingSelectionText());
}

TEST_F(PopupMenuTest, TypingALetterSelectsOnlyARowThatCanBeChosen) {
  CountingMenu& menu = makeMenu({"Apple", "Berry", "Cherry"});
  // "b" matches only this disabled row, so typing it is ignored without a report, unlike the arrow
  // key, which shows the row first and then goes back.
  menu.entries()->at(1)->setEnabled(false);
  menu.setCurrentIndex(0);
  watch(menu);
  menu.focus();
  pump();
  winauto::typeText("b");
  pump();
  EXPECT_EQ(0, menu.currentIndex());
  EXPECT_TRUE(changes.empty());
  winauto::typeText("c");
  pump();
  EXPECT_EQ(2, menu.currentIndex());
  EXPECT_EQ(std::vector<int>{2}, changes);
}

TEST_F(PopupMenuTest, RowHeightsFollowTheWindowKindAndScale) {
  struct Case {
    int32_t kind;
    double scale;
    int height;
  };
  // The heights fit a base of 16 in the two dialog kinds and 15 in a panel: 16 * 1.5 = 24, 16 *
  // 1.0 = 16, and 15 * 1.25 = 18.75, which becomes 19.
  const Case cases[] = {
      {Window::kModalDialog, 1.5, 24},
      {Window::kFloatingDialog, 1.0, 16},
      {Window::kPanel, 1.25, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    menus.clear();
    content.reset();
    // Set after the old window is gone and before the new menu is made, so the control is created
    // and measured under this scale.
    setUIScale(c.scale);
    CountingMenu& menu = makeMenu({"A"}, true, c.kind);
    EXPECT_EQ(c.height, ::SendMessageW(peerOf(menu), CB_GETITEMHEIGHT, 0, 0));
  }
  // A menu in no window gets a plain 15, although the scale is still 1.25 from the last case. A
  // peer without a menu, tried below, gives the same.
  PopupMenu detached(Rect(0, 0, 50, 20));
  WinMfcPopupMenu peer(&detached);
  MEASUREITEMSTRUCT measure{};
  peer.MeasureItem(&measure);
  EXPECT_EQ(15u, measure.itemHeight);
  WinMfcPopupMenu alone(nullptr);
  // Cleared so that the 15 checked next must come from the second call.
  measure.itemHeight = 0;
  alone.MeasureItem(&measure);
  EXPECT_EQ(15u, measure.itemHeight);
}

// The darkest channel over a row of the list's picture, and whether the
// highlight colour shows in it.
struct RowInk {
  int darkest = 255;
  bool highlighted = false;
};

RowInk inkOfRow(HWND list, int row, int rowHeight) {
  winauto::paintWindows(list);
  HBITMAP picture = winauto::captureWindow(list);
  RowInk ink;
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  // A COLORREF holds blue in its high byte and red in its low one, while the captured pixels are
  // read as red, green, blue. The bytes are reordered so that the two can be compared.
  const uint32_t highlightRGB =
      (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  BITMAP info{};
  ::GetObjectW(picture, sizeof info, &info);
  for (int y = row * rowHeight + 2; y < (row + 1) * rowHeight; ++y) {
    for (int x = 2; x < info.bmWidth - 2; ++x) {
      const uint32_t p = winauto::pixel(picture, x, y) & 0xFFFFFF;
      if (p == highlightRGB) ink.highlighted = true;
      // Takes the lowest of the three channels, so a strong colour counts as dark even if it looks
      // bright. Grey text keeps this value high, black text brings it down.
      ink.darkest = std::min({ink.darkest, static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)});
    }
  }
  ::DeleteObject(picture);
  return ink;
}

TEST_F(PopupMenuTest, RowsThatCannotBeChosenAndADisabledControlDrawGrey) {
  CountingMenu& menu = makeMenu({"Apple", "Berry", "Cherry"});
  menu.entries()->at(1)->setEnabled(false);
  menu.setCurrentIndex(0);
  const HWND combo = peerOf(menu);
  ASSERT_TRUE(winauto::dropDownCombo(combo));
  const HWND list = winauto::comboList(combo);
  const int h = static_cast<int>(::SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  const RowInk selected = inkOfRow(list, 0, h);
  EXPECT_TRUE(selected.highlighted);
  const RowInk disabled = inkOfRow(list, 1, h);
  EXPECT_FALSE(disabled.highlighted);
  EXPECT_GE(disabled.darkest, 100);
  // An ordinary row must reach below 60 and a grey one stay at 100 or above. The gap between the
  // limits leaves room for smoothed glyph edges.
  EXPECT_LT(inkOfRow(list, 2, h).darkest, 60);
  // A disabled row highlighted in the list stays grey on the window colour.
  ::SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_FALSE(inkOfRow(list, 1, h).highlighted);
  winauto::dropDownCombo(combo, false);

  // Opened by message below, since a disabled window gets no mouse or key input. `combo` and
  // `list` are the handles from before, so this part relies on setEnabled() keeping the same
  // native control.
  menu.setEnabled(false);
  ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const RowInk ink = inkOfRow(list, row, h);
    EXPECT_FALSE(ink.highlighted);
    EXPECT_GE(ink.darkest, 100);
  }
  ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(PopupMenuTest, PicturesOfClosedAndOpenMenus) {
  for (bool dark : {true, false}) {
    for (double scale : {1.0, 2.0}) {
      menus.clear();
      content.reset();
      // Theme and scale are set while no menu exists, so the new window and its control are built
      // with both.
      vhost::Application::instance().setDarkTheme(dark);
      setUIScale(scale);
      std::vector<std::string> values{"Apple", "-", "Berry", "Cherry", "Damson", "Elder", "Fig", "Grape", "Hazel",
                                      "Kiwi"};
      CountingMenu& menu = makeMenu(values);
      menu.entries()->at(2)->setEnabled(false);
      // Used here to add the blank row as the eleventh. The next line moves the choice on to
      // Cherry at index 3, and the blank row stays in the list.
      menu.selectBlankEntry();
      menu.setCurrentIndex(3);
      const std::string name = std::string(dark ? "dark" : "light") + (scale > 1 ? "-2x" : "-1x");
      winauto::paintWindows(content->view());
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("popup-closed-" + name + ".png")));
      const HWND combo = peerOf(menu);
      ASSERT_TRUE(winauto::dropDownCombo(combo));
      const HWND list = winauto::comboList(combo);
      EXPECT_TRUE(winauto::saveWindowPng(list, qdntest::screenshotFile("popup-open-" + name + ".png")));
      // Scrolled to the end: the blank row shows last.
      ::SendMessageW(combo, WM_KEYDOWN, VK_END, 0);
      // A top index above 0 proves that the list really scrolled. If all eleven rows fitted, the
      // picture would show the same view as the one before.
      EXPECT_GT(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
      EXPECT_TRUE(winauto::saveWindowPng(list, qdntest::screenshotFile("popup-scrolled-" + name + ".png")));
      winauto::dropDownCombo(combo, false);
    }
  }
}

}  // namespace
