// The column view and its list-control peer: columns, titles and widths,
// the selection by code and by the user, cell clicks, double clicks and
// in-place edits, drag reordering handed to the client, the header's
// refusal of resizing, the background and the row drawing.

#include "qdnpuiColumnView.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcColumnView.h"
#include "WinMfcListRows.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::BaseColumnEntryData;
using qdn::pui::ColumnEntryData;
using qdn::pui::ColumnView;
using qdn::pui::EntryImageIDs;
using qdn::pui::EntrySVGIDs;
using qdn::pui::IdPath;
using qdn::pui::Window;
using qdn::pui::WinMfcColumnView;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// Uses the toolkit's own rounding, so that expected pixels and drawn pixels agree on values that
// fall between two pixels.
int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

// Fills all ten slots, with 3000 to 3009, so that an image is found at every scale and in both
// themes. The first five slots serve the light theme and the last five the dark one, as the image
// test below shows.
EntryImageIDs glyph() {
  EntryImageIDs ids{};
  for (int i = 0; i < 10; ++i) ids[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
  return ids;
}

// Rows "a", "b", "c": column 0 not editable in "a"; column 1 an image cell
// flagged editable; column 2 editable text.
std::vector<BaseColumnEntryData*> threeRows() {
  // The rows are made with new, and the view that receives them becomes their owner. Each image
  // list stops after column 1, and its first entry is empty, so columns 0 and 2 show their texts.
  return {
      new ColumnEntryData("a", {"Apple", "", "one"}, std::vector<EntryImageIDs>{EntryImageIDs{}, glyph()}, {false, true, true}, true),
      new ColumnEntryData("b", {"Berry", "", "two"}, std::vector<EntryImageIDs>{EntryImageIDs{}, glyph()}, {true, true, true}, true),
      new ColumnEntryData("c", {"Cherry", "", "three"}, std::vector<EntryImageIDs>{EntryImageIDs{}, glyph()}, {true, true, true}, true),
  };
}

// A row of texts only.
ColumnEntryData* textRow(const std::string& id, const std::vector<std::string>& values) {
  // Without images every cell shows its text. A row may have fewer values than the view has
  // columns.
  return new ColumnEntryData(id, values, std::vector<EntryImageIDs>{}, {}, true);
}

// Keeps the window and the views a test makes, so that helpers and tests can rebuild both in the
// middle of a test. The order throughout is views first and then the window.
class ColumnViewTest : public qdntest::UIToolkitTest {
 protected:
  // Keys and capture are released first, since a test that stopped halfway may have left them
  // held. The theme belongs to the one application object and would otherwise carry over into
  // later tests. The base fixture is torn down last.
  void TearDown() override {
    winauto::releaseAllKeys();
    if (::GetCapture()) ::ReleaseCapture();
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }

  // A view of three columns (widths 60, 40, 80) with a header and the three
  // rows, attached to a window of `kind` unless `attached` is false.
  ColumnView& makeView(bool attached = true, int32_t kind = Window::kPanel) {
    // The vector holds pointers, so the reference returned stays good when a later call adds
    // another view and the vector moves its elements. It ends when views is cleared.
    views.push_back(std::make_unique<ColumnView>(3, true, Rect(10, 10, 200, 120)));
    ColumnView& view = *views.back();
    const char* titles[] = {"Name", "Icon", "Note"};
    for (size_t c = 0; c < 3; ++c) view.columnTitles()->at(c) = titles[c];
    view.setColumnWidths({60, 40, 80});
    for (BaseColumnEntryData* row : threeRows()) view.pushEntry(row);
    view.setReorderable(true);
    // Titles, widths and rows are in place before the view is attached, so the native list is made
    // from them in one go.
    if (attached) attach(view, kind);
    return view;
  }
  // The window is made by the first attach after a reset. While it exists, a further attach reuses
  // it and ignores the kind passed in.
  void attach(ColumnView& view, int32_t kind = Window::kPanel) {
    if (!content) content = std::make_unique<ContentWindow>(300, 200, kind);
    content->window()->addWidget(&view);
    pump();
  }
  // This and the helpers below that send messages need an attached view, because the list exists
  // only as the view's peer.
  static HWND list(ColumnView& view) { return view.platformWidget()->GetSafeHwnd(); }
  static WinMfcColumnView& peer(ColumnView& view) { return *static_cast<WinMfcColumnView*>(view.platformWidget()); }
  // The middle of a cell, in the list's client pixels.
  static POINT cellPoint(ColumnView& view, int row, int column) {
    RECT r{};
    // The message reads r.left as the code of the part wanted before it overwrites the rectangle,
    // so it must be set before the call.
    r.left = LVIR_BOUNDS;
    ::SendMessageW(list(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    // Widths are kept in unscaled units and have to be multiplied to get pixels. At scale 1.5 with
    // widths 60, 40 and 80, column 2 starts at 150 and its middle is at 150 + 60 = 210.
    const double s = view.scaleFactor(view.window());
    const std::vector<double> w = view.columnWidths();
    double left = 0;
    for (int c = 0; c < column; ++c) left += w[static_cast<size_t>(c)] * s;
    return POINT{whole(left + w[static_cast<size_t>(column)] * s / 2), (r.top + r.bottom) / 2};
  }
  static RECT rowRect(ColumnView& view, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    ::SendMessageW(list(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void click(ColumnView& view, POINT p) {
    winauto::click(list(view), p.x, p.y);
    pump();
  }
  void doubleClick(ColumnView& view, POINT p) {
    winauto::doubleClick(list(view), p.x, p.y);
    pump();
  }
  // Writes down the index the view shows at the moment of each report, so the list gives both the
  // number of reports and what a client would read in them. It refers to the view, which must
  // outlive the callback.
  void watchChanges(ColumnView& view) {
    view.setValueChangedCallback(new FunctionCallback([this, &view] { changes.push_back(view.currentIndex()); }));
  }
  // Starting from -1 the search begins at the first row. The answer is -1 when no row is selected.
  static int selectedRow(ColumnView& view) {
    return static_cast<int>(::SendMessageW(list(view), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }

  // Declared before the views, so that the views are destroyed first even without the explicit
  // clearing in TearDown.
  std::unique_ptr<ContentWindow> content;
  std::vector<std::unique_ptr<ColumnView>> views;
  std::vector<int> changes;
};

// --- Columns and widths ---------------------------------------------------------------------

TEST_F(ColumnViewTest, AViewReportsItsColumnsAndTitlesOnlyWithAHeader) {
  ColumnView bare(3, false, Rect(0, 0, 100, 50));
  EXPECT_EQ(3, bare.columnCount());
  // Without a header there is no title list at all, so callers have to check for null. With one,
  // the list starts with an empty title for each column.
  EXPECT_EQ(nullptr, bare.columnTitles());
  ColumnView titled(2, true, Rect(0, 0, 100, 50));
  ASSERT_NE(nullptr, titled.columnTitles());
  EXPECT_EQ((std::vector<std::string>{"", ""}), std::vector<std::string>(titled.columnTitles()->begin(),
                                                                         titled.columnTitles()->end()));
  EXPECT_EQ("", bare.text());
  // The view has no text of its own: setting one is accepted without effect.
  bare.setText("x");
  EXPECT_EQ("", bare.text());
}

TEST_F(ColumnViewTest, StoredWidthsCountByMagnitudeAndTheRestAreMeasured) {
  // A scale of 1.5 makes pixels and units differ, so a width that was scaled twice or not at all
  // would show.
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    views.clear();
    content.reset();
    setUIScale(scale);
    views.push_back(std::make_unique<ColumnView>(4, true, Rect(0, 0, 300, 100)));
    ColumnView& view = *views.back();
    const char* titles[] = {"A", "B", "A title longer than every cell", "D"};
    for (size_t c = 0; c < 4; ++c) view.columnTitles()->at(c) = titles[c];
    // Two widths for four columns: -50 counts as 50, and the last two columns have none and are
    // measured. In column 2 the title is the widest text, and in column 3 it is a cell, so both
    // sources are tried.
    view.setColumnWidths({100, -50});
    view.pushEntry(textRow("r", {"x", "y", "short", "a cell wider than D"}));
    // A row without the last columns counts only for the ones it has.
    view.pushEntry(textRow("s", {"x"}));
    attach(view);
    const int32_t size = view.fontSize();
    // Measures with the view's own font size, since the result is compared to the pixel.
    auto measured = [size](const std::string& text) {
      return qdn::pui::TextWidget::measureTextWidth(text, 1.5 * size, size);
    };
    const HWND h = list(view);
    EXPECT_EQ(whole(100 * scale), ::SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(whole(50 * scale), ::SendMessageW(h, LVM_GETCOLUMNWIDTH, 1, 0));
    // A measured column is a quarter wider than its widest text, and the scale is applied before
    // rounding.
    EXPECT_EQ(whole(1.25 * measured(titles[2]) * scale), ::SendMessageW(h, LVM_GETCOLUMNWIDTH, 2, 0));
    EXPECT_EQ(whole(1.25 * measured("a cell wider than D") * scale), ::SendMessageW(h, LVM_GETCOLUMNWIDTH, 3, 0));
    const std::vector<double> widths = view.columnWidths();
    ASSERT_EQ(4u, widths.size());
    // Reading goes back from whole pixels to units: at 1.5 the width 50 becomes 75 pixels and
    // comes back as 75 / 1.5 = 50.
    EXPECT_DOUBLE_EQ(whole(50 * scale) / scale, widths[1]);
  }
}

TEST_F(ColumnViewTest, UpdateKeepsTheUsersWidthsAndFixedWidthsCannotBeDragged) {
  setUIScale(1.5);
  ColumnView& view = makeView();
  // The header is a window of its own inside the list, and the dragging has to be done on that
  // window.
  const HWND header = reinterpret_cast<HWND>(::SendMessageW(list(view), LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(winauto::dragHeaderDivider(header, 1, 30));
  pump();
  // The drag is counted in pixels and the width in units: 40 at 1.5 is 60 pixels, and 30 more make
  // 90, which the view reports as 60 units.
  const int widened = whole(40 * 1.5) + 30;
  EXPECT_EQ(widened, ::SendMessageW(list(view), LVM_GETCOLUMNWIDTH, 1, 0));
  view.pushEntry(textRow("d", {"Date", "", "four"}));  // rebuilds the rows
  EXPECT_EQ(4, ::SendMessageW(list(view), LVM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(widened, ::SendMessageW(list(view), LVM_GETCOLUMNWIDTH, 1, 0));
  EXPECT_DOUBLE_EQ(widened / 1.5, view.columnWidths()[1]);
  EXPECT_EQ(-1, selectedRow(view)) << "a rebuild leaves no row selected";

  // Set while the list exists, so it must take effect at once. The drag below still reports that
  // it was carried out, and the refusal shows in the unchanged width.
  view.setFixedColumnWidths(true);
  ASSERT_TRUE(winauto::dragHeaderDivider(header, 1, 30));
  pump();
  EXPECT_EQ(widened, ::SendMessageW(list(view), LVM_GETCOLUMNWIDTH, 1, 0));
  // The right edge of this item is the divider after column 1, the place where a header normally
  // offers to resize. The arrow is set as the cursor beforehand, so that any other cursor
  // afterwards comes from the header.
  RECT item{};
  ::SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  winauto::mouseMove(header, item.right, (item.top + item.bottom) / 2);
  pump();
  ::SendMessageW(header, WM_SETCURSOR, reinterpret_cast<WPARAM>(header), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor()) << "no resize cursor over a divider";
}

TEST_F(ColumnViewTest, UpdateOfAListWithoutColumnsDoesNothing) {
  views.push_back(std::make_unique<ColumnView>(0, false, Rect(0, 0, 100, 60)));
  ColumnView& view = *views.back();
  view.pushEntry(textRow("a", {"A"}));
  attach(view);
  // The row pushed before attaching is there because the list was filled when it was made.
  EXPECT_EQ(1, ::SendMessageW(list(view), LVM_GETITEMCOUNT, 0, 0));
  view.pushEntry(textRow("b", {"B"}));
  EXPECT_EQ(2u, view.entries()->size());
  // The entry is kept by the view but not shown: with no columns the update stops before it
  // rebuilds the rows.
  EXPECT_EQ(1, ::SendMessageW(list(view), LVM_GETITEMCOUNT, 0, 0));
}

// --- Selection ------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, ASelectionOutsideTheRowsAnswersFalseAndLeavesNoneSelected) {
  ColumnView& view = makeView();
  watchChanges(view);
  EXPECT_TRUE(view.setCurrentIndex(1));
  EXPECT_EQ(1, selectedRow(view));
  // Row 1 was selected and the view has three rows, so 5 is out of range. The failed call also
  // clears the old selection, so a caller cannot count on it after a false answer.
  EXPECT_FALSE(view.setCurrentIndex(5));
  EXPECT_EQ(-1, view.currentIndex());
  EXPECT_TRUE(view.setCurrentEntry("c"));
  EXPECT_EQ("c", view.currentID());
  EXPECT_TRUE(changes.empty()) << "selections made by code are not reported";
}

// Guards the fault where a selection made before the native list existed
// was dropped when the list was made.
TEST_F(ColumnViewTest, ASelectionMadeDetachedShowsOnceTheListExists) {
  // Two views, because the selection can be given by id or by index and both have to survive until
  // the list is made.
  ColumnView& byId = makeView(false);
  EXPECT_TRUE(byId.setCurrentEntry("c"));
  ColumnView& byIndex = makeView(false);
  EXPECT_TRUE(byIndex.setCurrentIndex(1));
  // Watched from after the selection but before attaching, so a report sent while the new list
  // takes over the selection would be caught.
  watchChanges(byId);
  attach(byId);
  attach(byIndex);
  EXPECT_EQ(2, selectedRow(byId));
  EXPECT_EQ(1, selectedRow(byIndex));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ColumnViewTest, TheUsersClickSelectsOnReleaseAndIsReportedOnce) {
  ColumnView& view = makeView();
  watchChanges(view);
  // Clicks and changes are counted apart because they come at different moments: the click at the
  // press, the change at the release.
  int clicks = 0;
  view.setClickCallback(new FunctionCallback([&clicks] { ++clicks; }));
  // Below the last row: nothing.
  const RECT last = rowRect(view, 2);
  click(view, POINT{20, last.bottom + 10});
  EXPECT_EQ(-1, selectedRow(view));
  EXPECT_EQ(0, clicks);
  EXPECT_TRUE(changes.empty());
  // The press alone selects nothing; the release does.
  const POINT p = cellPoint(view, 1, 2);
  // Press and release are sent separately, so that the state between them can be checked.
  winauto::mouseDown(list(view), p.x, p.y);
  pump();
  EXPECT_EQ(-1, selectedRow(view));
  EXPECT_EQ(1, clicks);
  winauto::mouseUp(list(view), p.x, p.y);
  pump();
  EXPECT_EQ(1, selectedRow(view));
  // One entry with the index 1 means one report, made when the view already gave the new row as
  // its current one.
  EXPECT_EQ(std::vector<int>{1}, changes);
  EXPECT_EQ(list(view), ::GetFocus());
  click(view, p);
  EXPECT_EQ(std::vector<int>{1}, changes) << "the selected row again";
}

// --- Cells ------------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, TheClickedCellIsReadableOnlyInsideTheCallbacks) {
  ColumnView& view = makeView();
  std::vector<std::string> seen;
  // Makes a callback that writes down what the view says while the callback runs. The label is
  // captured by value because the callback outlives this call, and a missing entry is written as
  // null so that it shows as a failure and not as a crash.
  auto reader = [&view, &seen](const std::string& what) {
    return new FunctionCallback([&view, &seen, what] {
      seen.push_back(what + " " + (view.clickedEntry() ? view.clickedEntry()->id() : "null") + " " +
                     std::to_string(view.clickedColumn()));
    });
  };
  view.setClickCallback(reader("click"));
  view.setDoubleClickCallback(reader("double"));
  // Alt has to be up again before the double click below, or that one would carry the modifier
  // too.
  winauto::setKeyDown(VK_MENU, true);
  click(view, cellPoint(view, 2, 2));
  winauto::setKeyDown(VK_MENU, false);
  EXPECT_EQ(2, view.lastModifiers() & 2) << "Alt held during the press";
  EXPECT_EQ(nullptr, view.clickedEntry());
  EXPECT_EQ(-1, view.clickedColumn());
  // Column 0 of row a is flagged not editable, so the double click is reported and opens no
  // editor.
  doubleClick(view, cellPoint(view, 0, 0));  // not editable
    // The double click's second press comes as the double click itself.
  EXPECT_EQ((std::vector<std::string>{"click c 2", "click a 0", "double a 0"}), seen);
  EXPECT_EQ(-1, view.clickedColumn());
  // The clicked entry and column are cleared after the callbacks, but the global pointer to the
  // view clicked last stays.
  EXPECT_EQ(&view, dynamic_cast<ColumnView*>(qdn::pui::uiGlobals()->currentCellClickWidget));
}

TEST_F(ColumnViewTest, ADoubleClickOnAnEditableTextCellOpensTheEditorOverIt) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    views.clear();
    content.reset();
    setUIScale(scale);
    ColumnView& view = makeView();
    int doubles = 0;
    view.setDoubleClickCallback(new FunctionCallback([&doubles] { ++doubles; }));
    // The column to edit and the x expected for its editor. At scale 1 column 2 gives 60 + 40 + 5
    // = 105, and column 0 gives 1, so the first column has a smaller inset than the others.
    struct Case {
      int column;
      int x;
    };
    for (const Case& c : {Case{2, whole(scale * (60 + 40) + 5 * scale)}, Case{0, whole(scale)}}) {
      SCOPED_TRACE(c.column);
      // Row 1 is b, whose flags are all true, so its text cells can be edited.
      doubleClick(view, cellPoint(view, 1, c.column));
      const HWND edit = reinterpret_cast<HWND>(::SendMessageW(list(view), LVM_GETEDITCONTROL, 0, 0));
      ASSERT_NE(nullptr, edit);
      RECT r{};
      ::GetWindowRect(edit, &r);
      // The window rectangle is in screen coordinates and has to be turned into the list's own
      // before it is compared.
      POINT origin{r.left, r.top};
      ::ScreenToClient(list(view), &origin);
      EXPECT_EQ(c.x, origin.x);
      winauto::WindowInfo info;
      ASSERT_TRUE(winauto::windowInfo(edit, info));
      EXPECT_EQ(c.column == 2 ? "two" : "Berry", info.text);
      // Escape closes this editor, so that the next case starts with none open.
      winauto::pressKey(VK_ESCAPE);
      pump();
      EXPECT_EQ(nullptr, peer(view).editor());
    }
    // On an editable cell the double click is used up by the editor and the callback does not hear
    // of it.
    EXPECT_EQ(0, doubles);
    // An image cell opens no editor even when flagged editable (and, being
    // flagged, reports no double click either).
    doubleClick(view, cellPoint(view, 1, 1));
    EXPECT_EQ(0, ::SendMessageW(list(view), LVM_GETEDITCONTROL, 0, 0));
    EXPECT_EQ(0, doubles);
  }
}

TEST_F(ColumnViewTest, EndingAnEditReportsOnlyAChangedText) {
  ColumnView& view = makeView();
  std::vector<std::string> edits;
  // The edited entry and column can be read while this callback runs and are cleared after it. The
  // row already holds the new text by then, which is why the last case reads "c 2 new".
  view.setEditCallback(new FunctionCallback([&view, &edits] {
    edits.push_back(view.editedEntry()->id() + " " + std::to_string(view.editedColumn()) + " " +
                    view.editedEntry()->values()[2]);
  }));
  struct Case {
    const char* typed;
    int key;
    std::vector<std::string> expected;
  };
  // The case that changes the text comes last, so the first two both start from the original
  // "three".
  const Case cases[] = {
      {"", VK_RETURN, {}},               // unchanged
      {"new", VK_ESCAPE, {}},            // cancelled
      {"new", VK_RETURN, {"c 2 new"}},  // changed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    edits.clear();
    doubleClick(view, cellPoint(view, 2, 2));
    const HWND edit = reinterpret_cast<HWND>(::SendMessageW(list(view), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(nullptr, edit);
    // An empty typed string leaves the editor's text alone, which makes the unchanged case. The
    // cast works because a wide character on Windows is a 16-bit unit.
    if (*c.typed) ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16(c.typed).c_str()));
    winauto::pressKey(c.key);
    pump();
    EXPECT_EQ(c.expected, edits);
    EXPECT_EQ(nullptr, view.editedEntry());
    EXPECT_EQ(-1, view.editedColumn());
  }
  EXPECT_EQ("new", view.entryWithID("c")->values()[2]);
}

// A form laid out again while the user edits a cell (a panel resized, the
// program setting the columns' widths or selecting another row): the open
// editor stays at the cell's x for the columns now, and the edit goes on and
// ends in its cell.
TEST_F(ColumnViewTest, AnOpenEditorFollowsItsViewsFrameColumnsAndSelection) {
  // One way to disturb the view while the editor is open. Each runs on a fresh view, so the
  // changes do not add up.
  struct Change {
    const char* name;
    std::function<void(ColumnView&)> make;
  };
  const Change changes[] = {
      {"made narrower", [](ColumnView& v) { v.setFrame(Rect(10, 10, 150, 120)); }},
      {"made wider", [](ColumnView& v) { v.setFrame(Rect(10, 10, 280, 120)); }},
      {"moved", [](ColumnView& v) { v.setFrame(Rect(40, 30, 240, 140)); }},
      {"columns made narrower", [](ColumnView& v) { v.setColumnWidths({40, 30, 70}); }},
      {"columns made wider", [](ColumnView& v) { v.setColumnWidths({100, 50, 70}); }},
      {"another row selected", [](ColumnView& v) { v.setCurrentEntry("c"); }},
  };
  for (double s : {1.0, 2.0}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + " at scale " + std::to_string(s));
      views.clear();
      content.reset();
      setUIScale(s);
      ColumnView& view = makeView();
      std::vector<std::string> edits;
      view.setEditCallback(new FunctionCallback([&view, &edits] {
        edits.push_back(view.editedEntry()->id() + " " + std::to_string(view.editedColumn()));
      }));
      doubleClick(view, cellPoint(view, 1, 2));
      const auto edit = reinterpret_cast<HWND>(::SendMessageW(list(view), LVM_GETEDITCONTROL, 0, 0));
      ASSERT_NE(nullptr, edit);
      change.make(view);
      pump();
      // The same handle shows that the editor was moved. One closed and opened again would have
      // lost what the user had typed.
      ASSERT_EQ(edit, reinterpret_cast<HWND>(::SendMessageW(list(view), LVM_GETEDITCONTROL, 0, 0)))
          << "the edit goes on";
      // Read after the change, so that the expected place follows the new columns. With widths 40
      // and 30 at scale 2, the editor belongs at 2 * 70 + 10 = 150.
      const std::vector<double> w = view.columnWidths();
      RECT r{};
      ::GetWindowRect(edit, &r);
      POINT origin{r.left, r.top};
      ::ScreenToClient(list(view), &origin);
      EXPECT_EQ(whole(s * (w[0] + w[1]) + 5 * s), origin.x) << "at the cell's x";
      EXPECT_EQ(rowRect(view, 1).top, origin.y);
      ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16("typed").c_str()));
      winauto::pressKey(VK_RETURN);
      pump();
      // The edit still belongs to row b and column 2, even in the case where row c was selected
      // meanwhile.
      EXPECT_EQ((std::vector<std::string>{"b 2"}), edits);
      EXPECT_EQ("typed", view.entryWithID("b")->values()[2]);
    }
  }
}

// --- Dragging ---------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, ADraggedRowOffersItsDropPlaceAndTheDropGoesToTheClient) {
  ColumnView& view = makeView();
  std::vector<std::string> offers, drops;
  // An empty path and a path holding an empty id are different targets. The empty path is written
  // as "?", while the empty id stands for the place before the first row, so "c>" means row c goes
  // to the top.
  auto joined = [](const IdPath& a, const IdPath& b) {
    return (a.empty() ? "" : a[0]) + ">" + (b.empty() ? std::string("?") : b[0]);
  };
  view.setPotentialReorderCallback(new FunctionCallback(
      [&] { offers.push_back(joined(view.potentialSource(), view.potentialTarget())); }));
  view.setReorderCallback(new FunctionCallback([&] { drops.push_back(joined(view.reorderSource(), view.reorderTarget())); }));
  const HWND h = list(view);
  const POINT from = cellPoint(view, 2, 2);
  const RECT first = rowRect(view, 0), last = rowRect(view, 2);

  // The first move, 10 pixels, is far enough to turn the press into a drag. The second carries the
  // row to the place to be tested.
  winauto::mouseDown(h, from.x, from.y);
  winauto::mouseMove(h, from.x, from.y - 10);
  winauto::mouseMove(h, from.x, first.top + 2);  // the top 7 pixels of row 0
  pump();
  EXPECT_TRUE(peer(view).isDragging());
  // The drop row is the one after which the dragged row would land, so -1 is the place before row
  // 0.
  EXPECT_EQ(-1, peer(view).dropRow());
  ASSERT_FALSE(offers.empty());
  EXPECT_EQ("c>", offers.back());
  // Painted before the pixel is read, since the drop line is on the screen only after a paint.
  winauto::paintWindows(h);
  const qdn::aip::Color accent = qdn::aip::Illustrator::instance()->uiThemeColor(qdn::aip::Illustrator::kPanelColors, 70);
  EXPECT_EQ(qdntest::paintedRGB(accent), qdntest::pixelAt(h, 100, first.top)) << "the line above row 0";
  winauto::mouseMove(h, from.x, last.bottom + 3);  // below the last row
  winauto::mouseUp(h, from.x, last.bottom + 3);
  pump();
  EXPECT_FALSE(peer(view).isDragging());
  // Below the last row the target is that last row, here c itself, so a client must be ready for a
  // target equal to the source.
  EXPECT_EQ(std::vector<std::string>{"c>c"}, drops);
  // The rows keep their order after the drop. Moving them is up to the client's reorder callback.
  EXPECT_EQ("a", view.entries()->at(0)->id()) << "the peer moves nothing";

  // Released outside the control: no reorder.
  drops.clear();
  winauto::mouseDown(h, from.x, from.y);
  winauto::mouseMove(h, from.x, from.y - 12);
  winauto::mouseMove(h, from.x, first.top + 2);
  // The point is far outside the list, so the drag ends without a report even though a drop place
  // was shown just before.
  winauto::mouseUp(h, 900, 900);
  pump();
  EXPECT_FALSE(peer(view).isDragging());
  EXPECT_TRUE(drops.empty());
}

// The program changes the view while the user drags a row (a timer or a
// notifier between two moves): the rows set anew, the dragged row or
// another taken out, another row selected, the view disabled, hidden or
// made narrower. The drag goes on or ends, the release ends it, and a drop
// names a row the view holds.
TEST_F(ColumnViewTest, TheProgramsChangeDuringADragLeavesNoDragAndNoDropOfAGoneRow) {
  // removeEntry hands the row back to its caller, so the two changes that take a row out delete it
  // themselves. The rows set anew carry the same ids as the old ones but are different objects, so
  // a pointer kept from before the change would be dead.
  const std::pair<const char*, std::function<void(ColumnView&)>> changes[] = {
      {"rows set anew",
       [](ColumnView& v) {
         qdn::pui::ColumnEntryVector fresh;
         for (BaseColumnEntryData* row : threeRows()) fresh.push_back(row);
         v.setEntriesAndUpdate(fresh, true);
       }},
      {"the dragged row taken out", [](ColumnView& v) { delete v.removeEntry("c"); }},
      {"another row taken out", [](ColumnView& v) { delete v.removeEntry("a"); }},
      {"a row inserted first",
       [](ColumnView& v) { v.insertEntry(textRow("d", {"D\xc3\xa9lta \xf0\x9f\x98\x80", "", "four"}), ""); }},
      {"another row selected", [](ColumnView& v) { v.setCurrentEntry("b"); }},
      {"disabled", [](ColumnView& v) { v.setEnabled(false); }},
      {"hidden", [](ColumnView& v) { v.setVisible(false); }},
      {"made narrower", [](ColumnView& v) { v.setFrame(Rect(10, 10, 90, 60)); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    views.clear();
    content.reset();
    ColumnView& view = makeView();
    std::vector<std::string> drops;
    view.setReorderCallback(new FunctionCallback([&] {
      drops.push_back((view.reorderSource().empty() ? "" : view.reorderSource()[0]) + ">" +
                      (view.reorderTarget().empty() ? "?" : view.reorderTarget()[0]));
    }));
    // The handle and the points are taken before the change. The later moves use the old places on
    // purpose, as a user's hand would.
    const HWND h = list(view);
    const POINT from = cellPoint(view, 2, 2);
    const RECT first = rowRect(view, 0);
    winauto::mouseDown(h, from.x, from.y);
    winauto::mouseMove(h, from.x, from.y - 10);
    pump();
    // The change has to fall inside a running drag, or the case would test nothing.
    ASSERT_TRUE(peer(view).isDragging());
    change(view);
    pump();
    winauto::mouseMove(h, from.x, first.top + 2);
    winauto::mouseUp(h, from.x, first.top + 2);
    pump();
    EXPECT_FALSE(peer(view).isDragging());
    EXPECT_EQ(nullptr, ::GetCapture());
    // A drop is neither required nor forbidden, since some changes end the drag and others let it
    // go on. What must hold is that a reported source is still a row of the view.
    for (const std::string& drop : drops) {
      const std::string source = drop.substr(0, drop.find('>'));
      EXPECT_NE(nullptr, view.entryWithID(source)) << drop;
    }
  }
}

// The reorder callback, or the potential-reorder callback of the drag's
// move, deletes the view, as a client may whose last use of the view the
// drag was: the callback runs once and nothing touches the view or its
// list after it. Under the address sanitizer a use of the view after the
// callback is a use of freed memory.
TEST_F(ColumnViewTest, AViewDeletedByItsReorderCallbacksIsTouchedNoMore) {
  using Setter = void (ColumnView::*)(qdn::core::Callback*);
  // Both callbacks have the same signature, so one body runs with either setter through a pointer
  // to member.
  const std::pair<const char*, Setter> setters[] = {
      {"reorder", &ColumnView::setReorderCallback},
      {"potential reorder", &ColumnView::setPotentialReorderCallback},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    ColumnView& view = makeView();
    int runs = 0;
    (view.*set)(new FunctionCallback([this, &runs] {
      ++runs;
      // Destroys the view and this callback with it while the callback is still running, so
      // nothing captured may be used after this statement.
      views.clear();
    }));
    // Once the callback has run, the reference to the view is dead. The handle and points are
    // therefore taken now, and the steps after the drag use nothing else of the view.
    const HWND h = list(view);
    const POINT from = cellPoint(view, 2, 2);
    const RECT first = rowRect(view, 0);
    winauto::mouseDown(h, from.x, from.y);
    winauto::mouseMove(h, from.x, from.y - 10);
    winauto::mouseMove(h, from.x, first.bottom - 2);
    pump();
    // In the potential-reorder round the view is already gone by this point, so the release goes
    // to a window that no longer exists and must do no harm.
    winauto::mouseUp(h, from.x, first.bottom - 2);
    pump();
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(1, runs);
    EXPECT_EQ(nullptr, ::GetCapture());
    // The window is dropped too, so that the next round attaches its view to a new one.
    content.reset();
  }
}

TEST_F(ColumnViewTest, APressWithoutAMoveStartsNoDrag) {
  ColumnView& view = makeView();
  const POINT p = cellPoint(view, 1, 0);
  winauto::mouseDown(list(view), p.x, p.y);
  // One pixel each way is within the small movement Windows allows before a press counts as a
  // drag.
  winauto::mouseMove(list(view), p.x + 1, p.y + 1);
  pump();
  EXPECT_FALSE(peer(view).isDragging());
  winauto::mouseUp(list(view), p.x + 1, p.y + 1);
  pump();
}

// --- Appearance --------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, TheBackgroundFollowsTheThemeAndTheWindowKind) {
  struct Case {
    bool dark;
    int32_t kind;
  };
  // The dark theme is tried with two window kinds because each takes its base colour from a
  // different group. In the light theme the background is plain white.
  for (const Case& c : {Case{true, Window::kModalDialog}, Case{true, Window::kPanel}, Case{false, Window::kPanel}}) {
    SCOPED_TRACE(std::to_string(c.dark) + " " + std::to_string(c.kind));
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(c.dark);
    ColumnView& view = makeView(true, c.kind);
    qdn::aip::Color expected(1, 1, 1, 1);
    if (c.dark) {
      const double r = qdn::aip::Illustrator::instance()
                           ->uiThemeColor(c.kind == Window::kPanel ? qdn::aip::Illustrator::kPanelColors
                                                                   : qdn::aip::Illustrator::kDialogColors,
                                          10)
                           .r;
      // t runs from 0 to 1 as r goes from 0.2 to about 0.325, and the lift added to r falls from
      // 128/255 to 71/255 on the way. At r = 0.2 the grey is 0.2 + 0.502 = 0.702, and at the other
      // end it is about 0.604.
      const double t = (r - 0.2) / 0.12549019607843137;
      const double g = ((71 - 128) * t + 128) / 255 + r;
      expected = qdn::aip::Color(g, g, g, 1);
    }
    winauto::paintWindows(list(view));
    RECT client{};
    ::GetClientRect(list(view), &client);
    // Read near the bottom edge, below the three rows, where the view's background shows.
    EXPECT_EQ(qdntest::paintedRGB(expected), qdntest::pixelAt(list(view), client.right / 2, client.bottom - 4));
  }
}

// Needs no fixture, because scale and theme are passed in as arguments and no window takes part.
TEST(ColumnViewImageTest, TheImageOfACellFollowsTheScaleAndTheTheme) {
  EntryImageIDs ids{};
  // Slots 0 to 4 are for the light theme and 5 to 9 for the dark one, each from the smallest scale
  // to the largest. The light half has gaps on purpose, so that the cases below have to fall back.
  ids = {101, 0, 102, 0, 0, 201, 202, 203, 204, 205};
  struct Case {
    double scale;
    bool dark;
    int16_t id;
  };
  // Light at 1.5 gives 101 and light at 3.5 gives 102, because an empty slot is replaced by the
  // nearest filled one below it. The dark half is full, so 1.25 already takes the second slot,
  // 202.
  const Case cases[] = {
      {1.0, false, 101}, {1.5, false, 101}, {2.0, false, 102}, {3.5, false, 102},
      {1.0, true, 201},  {1.25, true, 202}, {2.6, true, 204},  {4.0, true, 205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + (c.dark ? " dark" : " light"));
    EXPECT_EQ(c.id, qdn::pui::__rowImageID(ids, c.scale, c.dark));
  }
  // The fallback can go all the way down to the first slot, and a filled last slot is used at 3.6.
  // With every slot empty the answer is 0, which means no image.
  EXPECT_EQ(100, qdn::pui::__rowImageID(EntryImageIDs{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2.0, false));
  EXPECT_EQ(104, qdn::pui::__rowImageID(EntryImageIDs{100, 0, 0, 0, 104, 0, 0, 0, 0, 0}, 3.6, false));
  EXPECT_EQ(0, qdn::pui::__rowImageID(EntryImageIDs{}, 2.0, false));
}

TEST_F(ColumnViewTest, RowsAreFilledBySelectionAndFocusAndTextsStayInTheirColumns) {
  struct Case {
    double scale;
    bool dark;
    int imageWidth;  // the glyph's pixels at the tier the scale chooses
  };
  for (const Case& c : {Case{1.0, false, 20}, Case{2.0, true, 40}, Case{3.5, false, 60}}) {
    const double s = c.scale;
    SCOPED_TRACE(std::to_string(s) + (c.dark ? " dark" : " light"));
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(c.dark);
    setUIScale(s);
    views.push_back(std::make_unique<ColumnView>(2, true, Rect(10, 10, 200, 120)));
    ColumnView& view = *views.back();
    view.setColumnWidths({50, 60});
    view.pushEntry(textRow("long", {"A name far too long for its column", ""}));
    // The cell has both an image and a label, to show that the image takes the label's place.
    view.pushEntry(new ColumnEntryData("image", {"hidden label", ""}, std::vector<EntryImageIDs>{glyph()}, {}, true));
    attach(view);
    const HWND h = list(view);
    // The image row is selected while the focus goes to the window's view, so that the fill of a
    // selected row without focus is seen first.
    view.setCurrentIndex(1);
    ::SetFocus(content->view());
    winauto::paintWindows(h);
    // One picture serves all the area checks below, so they judge the same paint.
    const qdntest::WindowPicture picture(h);
    // Keeps the form of a call with a window, although the window is ignored and the picture is
    // used.
    auto inked = [&picture](HWND, const RECT& r, uint32_t background) { return picture.inked(r, background); };
    const RECT row0 = rowRect(view, 0), row1 = rowRect(view, 1);
    const uint32_t background = qdntest::paintedRGB(ColumnView::rowBackground(view.window()));
    // Column 0's text ends before round((w0 - 4)s) - round(2s).
    const int limit = whole((50 - 4) * s) - whole(2 * s);
    // At scale 1 the limit is 46 - 2 = 44 pixels of a 50 pixel column. There must be ink before
    // it, or the empty strip after it would prove nothing, and the strip shows that the long name
    // is cut and does not run on.
    EXPECT_TRUE(inked(h, RECT{0, row0.top, limit, row0.bottom}, background));
    EXPECT_FALSE(inked(h, RECT{limit, row0.top, whole(50 * s), row0.bottom}, background));
    // The selected row without the focus: grey 0.85 beyond the image.
    const uint32_t grey = qdntest::paintedRGB(qdn::aip::Color(0.85, 0.85, 0.85, 1));
    // x 80 lies in column 1, which covers 50 to 110 and is empty in this row, so the fill shows
    // there without text or image.
    EXPECT_EQ(grey, picture.at(whole(80 * s), row1.top + 2));
    // The image at round(2s) from the row's left, at its own size, and no
    // label after it.
    const int left = whole(2 * s), top = row1.top + whole(s);
    EXPECT_FALSE(inked(h, RECT{0, top, left, row1.bottom - 1}, grey));
    // The image is drawn at its own size and may be taller than the row, so the area looked at
    // ends at the row's bottom.
    EXPECT_TRUE(inked(h, RECT{left, top, left + c.imageWidth, std::min(top + c.imageWidth, int(row1.bottom))}, grey));
    EXPECT_FALSE(inked(h, RECT{left + c.imageWidth + 1, row1.top + 1, whole(50 * s) - 2, row1.bottom - 1}, grey));
    // With the focus: the highlight colour.
    ::SetFocus(h);
    winauto::paintWindows(h);
    const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF holds red in its lowest byte, while the pixels here are 0xRRGGBB, so the bytes
    // are put in the opposite order before comparing.
    EXPECT_EQ((static_cast<uint32_t>(GetRValue(hl)) << 16) | (GetGValue(hl) << 8) | GetBValue(hl),
              qdntest::pixelAt(h, whole(80 * s), row1.top + 2));
  }
}

// --- Copies ------------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, ACopyHasItsOwnRowsTheSameLayoutAndNoCallbacks) {
  ColumnView& view = makeView();
  view.setCurrentIndex(2);
  view.setFixedColumnWidths(true);
  view.setClickCallback(new FunctionCallback([] {}));
  view.setValueChangedCallback(new FunctionCallback([] {}));
  std::unique_ptr<ColumnView> copy(view.cloneView());
  ASSERT_EQ(3u, copy->entries()->size());
  for (size_t i = 0; i < 3; ++i) {
    // Equal contents in different objects: each view deletes its own rows, so a shared row would
    // be deleted twice.
    EXPECT_NE(view.entries()->at(i), copy->entries()->at(i));
    EXPECT_EQ(view.entries()->at(i)->id(), copy->entries()->at(i)->id());
    EXPECT_EQ(view.entries()->at(i)->values(), copy->entries()->at(i)->values());
  }
  ASSERT_NE(nullptr, copy->columnTitles());
  EXPECT_EQ("Icon", copy->columnTitles()->at(1));
  // The copy has no window, so these widths come from what was stored with it and not from a
  // native list.
  EXPECT_EQ((std::vector<double>{60, 40, 80}), copy->columnWidths());
  EXPECT_EQ(2, copy->currentIndex());
  EXPECT_TRUE(copy->hasFixedColumnWidths());
  // Unlike the copies of a colour well or a slider, a copied column view starts without the
  // callbacks of the original.
  EXPECT_EQ(nullptr, copy->clickCallback());
  EXPECT_EQ(nullptr, copy->valueChangedCallback());
}

TEST_F(ColumnViewTest, ListOperationsKeepIdsUniqueAndRowsWithTheCallerWhenAsked) {
  ColumnView& view = makeView(false);
  view.pushEntry(textRow("a", {"again"}));  // held id: deleted
  EXPECT_EQ(3u, view.entries()->size());
  // The second argument names the row to insert after, and an empty id means the front. An id the
  // view does not hold makes the call answer false.
  EXPECT_TRUE(view.insertEntry(textRow("z", {"Z"}), ""));
  EXPECT_EQ("z", view.entries()->at(0)->id());
  EXPECT_FALSE(view.insertEntry(textRow("y", {"Y"}), "missing"));
  // The order was z, a, b, c. Moving z behind c puts it last, at index 3.
  EXPECT_TRUE(view.reorderEntry("z", "c"));
  EXPECT_EQ("z", view.entries()->at(3)->id());
  // The caller owns a row that was removed or popped, so both go into smart pointers here.
  std::unique_ptr<BaseColumnEntryData> removed(view.removeEntry("b"));
  ASSERT_NE(nullptr, removed);
  EXPECT_FALSE(view.hasEntry("b"));
  std::unique_ptr<BaseColumnEntryData> last(view.popEntry());
  EXPECT_EQ("z", last->id());
}

// --- Pictures ----------------------------------------------------------------------------------------

TEST_F(ColumnViewTest, PicturesOfAViewWithAnEditorAndADropLine) {
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string name = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "-dark" : "-light");
      SCOPED_TRACE(name);
      views.clear();
      content.reset();
      vhost::Application::instance().setDarkTheme(dark);
      setUIScale(scale);
      ColumnView& view = makeView(true, Window::kModalDialog);
      const HWND h = list(view);
      view.setCurrentIndex(0);
      doubleClick(view, cellPoint(view, 1, 2));
      ASSERT_NE(0, ::SendMessageW(h, LVM_GETEDITCONTROL, 0, 0));
      winauto::paintWindows(content->view());
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("columns-edit-" + name + ".png")));
      winauto::pressKey(VK_ESCAPE);
      pump();
      // Selects the row that is dragged next, so the picture shows a selection together with the
      // drop line.
      click(view, cellPoint(view, 2, 2));
      const POINT from = cellPoint(view, 2, 0);
      const RECT second = rowRect(view, 1);
      winauto::mouseDown(h, from.x, from.y);
      winauto::mouseMove(h, from.x, from.y - 12);
      winauto::mouseMove(h, from.x, second.top + 2);
      pump();
      ASSERT_TRUE(peer(view).isDragging());
      // Two pixels into row 1 is still its upper part, so the place is after row 0, and the line
      // is drawn along the top of row 1.
      EXPECT_EQ(0, peer(view).dropRow());
      winauto::paintWindows(content->view());
      const qdn::aip::Color accent =
          qdn::aip::Illustrator::instance()->uiThemeColor(qdn::aip::Illustrator::kPanelColors, 70);
      EXPECT_EQ(qdntest::paintedRGB(accent), qdntest::pixelAt(h, 100, second.top)) << "the line above row 1";
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("columns-drag-" + name + ".png")));
      // Released far outside the list, which ends the drag without a drop before the next round
      // clears the view.
      winauto::mouseUp(h, 900, 900);
      pump();
    }
  }
}

}  // namespace
