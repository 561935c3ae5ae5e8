// The hierarchical column view and its peer: the header above the tree and
// the geometry they share, column widths and the header's rules, the tree
// logic for rows, cell clicks, double clicks and in-place edits, the
// toggle strip, drag reordering and the drawing of the cells.

#include "qdnpuiHierColumnView.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcHierColumnView.h"
#include "WinMfcListRows.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"
#include "qdnTestWidgets.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiTreeDragRoads.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

namespace {
namespace qdnpuiHierColumnViewTest {

using qdn::aip::Rect;
using qdn::pui::BaseTreeColumnEntryData;
using qdn::pui::EntryImageIDs;
using qdn::pui::EntrySVGIDs;
using qdn::pui::HierColumnView;
using qdn::pui::IdPath;
using qdn::pui::IndexPath;
using qdn::pui::TreeColumnEntryData;
using qdn::pui::TreeColumnEntryVector;
using qdn::pui::Window;
using qdn::pui::WinMfcHierColumnView;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;
using qdntest::toolkitShape;

// Turns a scaled measure into pixels with the toolkit's own rounding, so that expected positions
// round as the code's own do.
int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

// Fills all ten image slots with different ids, 3000 to 3009, so whichever slot a scale and theme
// select holds an id.
EntryImageIDs glyph() {
  EntryImageIDs ids{};
  for (int i = 0; i < 10; ++i) ids[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
  return ids;
}

// A text row: every cell editable when asked.
TreeColumnEntryData* row(const std::string& id, std::vector<std::string> values, bool editable = false,
                         std::vector<BaseTreeColumnEntryData*> children = {}) {
  // The row is allocated here and handed on by plain pointer: whoever takes it must delete it. The
  // editable flag is repeated once per value, so three values give three equal flags.
  auto* r = new TreeColumnEntryData(id, values, std::vector<EntryImageIDs>{},
                                    std::vector<bool>(values.size(), editable), true, false);
  for (BaseTreeColumnEntryData* c : children) r->children()->push_back(c);
  return r;
}

// A row counting its deletion.
class Tracked : public TreeColumnEntryData {
 public:
  // The counter is kept by address and written in the destructor, so it must outlive the row.
  Tracked(const std::string& id, int* deletions)
      : TreeColumnEntryData(id, {id}, std::vector<EntryImageIDs>{}, {}, true, false), deletions_(deletions) {}
  ~Tracked() override { ++*deletions_; }

 private:
  int* deletions_;
};

// Three levels: a[a1[a1x] a2] b c, with an image cell in column 1 of b and
// an SVG cell in column 1 of c (both flagged editable).
void fillThreeLevels(HierColumnView& view) {
  TreeColumnEntryVector roots;
  roots.push_back(row("a", {"Alpha", "one", "first"}, false,
                      {row("a1", {"Alpha 1", "a1 one", "x"}, true, {row("a1x", {"Deep", "deep one", "y"}, true)}),
                       row("a2", {"Alpha 2", "a2 one", "z"}, true)}));
  // The image list has two entries for three columns: an empty one for column 0 and the glyph for
  // column 1. Column 2 has none and stays a text cell.
  roots.push_back(new TreeColumnEntryData("b", {"Beta", "", "second"}, std::vector<EntryImageIDs>{{}, glyph()},
                                          {true, true, true}, true, false));
  roots.push_back(new TreeColumnEntryData("c", {"Gamma", "", "third"}, std::vector<EntrySVGIDs>{{}, {7, 8}},
                                          {true, true, true}, true, false));
  view.setEntriesAndUpdate(roots, true);
}

class HierColumnViewTest : public qdntest::UIToolkitTest {
 protected:
  // Input state and theme are shared between tests, so a drag or theme change left by one test
  // must not reach the next. The views go before the window that shows them, and both before the
  // toolkit is taken down.
  void TearDown() override {
    winauto::releaseAllKeys();
    if (::GetCapture()) ::ReleaseCapture();
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }

  // Three columns of widths 80, 60, 70 with titles, the three levels,
  // reorderable; attached to a window of `kind`.
  HierColumnView& makeView(int32_t kind = Window::kPanel, bool header = true, bool attached = true) {
    views.push_back(std::make_unique<HierColumnView>(Rect(10, 10, 240, 160), 3, header));
    HierColumnView& view = *views.back();
    // Without a header columnTitles() is null, so the titles are set only when there is one.
    if (header) {
      const char* titles[] = {"Name", "Kind", "Note"};
      for (size_t c = 0; c < 3; ++c) view.columnTitles()->at(c) = titles[c];
    }
    view.setColumnWidths({80, 60, 70});
    fillThreeLevels(view);
    view.setReorderable(true);
    if (attached) attach(view, kind);
    return view;
  }
  void attach(HierColumnView& view, int32_t kind = Window::kPanel) {
    // The window is made once and shared: a second view attached in the same test joins it, and
    // the kind passed then has no effect. Tests that need another kind reset the window first.
    if (!content) content = std::make_unique<ContentWindow>(300, 220, kind);
    content->window()->addWidget(&view);
    pump();
  }
  static HWND tree(HierColumnView& view) { return view.platformWidget()->GetSafeHwnd(); }
  static WinMfcHierColumnView& peer(HierColumnView& view) {
    // The cast is valid only once the view is attached, as a detached view has no peer to refer
    // to.
    return *static_cast<WinMfcHierColumnView*>(view.platformWidget());
  }
  static HWND header(HierColumnView& view) { return peer(view).header()->GetSafeHwnd(); }
  static HTREEITEM itemOf(HierColumnView& view, const IdPath& path) {
    // The native tree is searched for this entry because a path has no meaning to the control;
    // each item carries the address of its row as its parameter.
    BaseTreeColumnEntryData* entry = view.entryWithIDPath(path);
    std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM first) -> HTREEITEM {
      // Goes through the siblings and, for each one, its children before the next sibling. A null
      // first item ends the loop at once, so a row without children needs no special case.
      for (HTREEITEM i = first; i; i = reinterpret_cast<HTREEITEM>(::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_NEXT,
                                                                                 reinterpret_cast<LPARAM>(i)))) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_PARAM;
        item.hItem = i;
        ::SendMessageW(tree(view), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (reinterpret_cast<BaseTreeColumnEntryData*>(item.lParam) == entry) return i;
        const auto child = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(i)));
        if (HTREEITEM found = walk(child)) return found;
      }
      return nullptr;
    };
    return walk(reinterpret_cast<HTREEITEM>(::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  }
  static RECT labelOf(HierColumnView& view, const IdPath& path) {
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it will fill,
    // and TRUE asks for the label only. A row in a collapsed branch yields no rectangle, so tests
    // expand its parents before calling this.
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = itemOf(view, path);
    ::SendMessageW(tree(view), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The middle of a cell of column 1 or 2, or a point inside column 0.
  static POINT cellPoint(HierColumnView& view, const IdPath& path, int column) {
    const RECT r = labelOf(view, path);
    const double s = view.scaleFactor(view.window());
    const std::vector<double> w = view.columnWidths();
    // Column 0 is indented by depth, so the point is taken 4 units right of the row's own label
    // and not from the column's edge.
    int x = r.left + whole(4 * s);
    if (column > 0) {
      double left = 0;
      for (int c = 0; c < column; ++c) left += w[static_cast<size_t>(c)];
      // The widths before the column are added and half its own: for column 2 of 80, 60 and 70
      // that is 140 + 35 = 175 at scale 1 and 350 at scale 2.
      x = whole(s * (left + w[static_cast<size_t>(column)] / 2));
    }
    return POINT{x, (r.top + r.bottom) / 2};
  }
  // Gives the rectangle in the parent's client coordinates, so the header, the tree and an editor
  // can be compared with frames and with each other's edges.
  static RECT windowRect(HWND h) {
    RECT r{};
    ::GetWindowRect(h, &r);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
  }
  void clickAt(HierColumnView& view, POINT p) {
    winauto::click(tree(view), p.x, p.y);
    pump();
    // Moves the test clock on so that a following click at the same place counts as a new click
    // and not as the second half of a double click.
    winauto::advanceClock(1000);
  }
  void doubleClickAt(HierColumnView& view, POINT p) {
    winauto::doubleClick(tree(view), p.x, p.y);
    pump();
    winauto::advanceClock(1000);
  }
  static std::string joined(const IdPath& path) {
    std::string out;
    // An empty last step stays visible as a trailing slash: {"a", ""} is written as "a/".
    for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
    return out;
  }
  static std::string cell(BaseTreeColumnEntryData* entry, int32_t column) {
    // Gives, for example, "a2:1" for column 1 of row a2, and "null:-1" once the view has forgotten
    // the cell.
    return (entry ? entry->id() : std::string("null")) + ":" + std::to_string(column);
  }
  void watch(HierColumnView& view) {
    // Each callback asks the view for its details while it runs and stores them as text, because
    // the clicked and edited cells are reset once the callback has returned. The view must outlive
    // its callbacks, as they hold a reference to it.
    view.setValueChangedCallback(new FunctionCallback([this, &view] {
      std::string path;
      // The indices are joined without a separator, so {0, 0, 1} reads "001"; this stays clear
      // while every index has one digit.
      for (int32_t i : view.currentIndexPath()) path += std::to_string(i);
      events.push_back("changed " + path);
    }));
    view.setClickCallback(new FunctionCallback(
        [this, &view] { events.push_back("click " + cell(view.clickedEntry(), view.clickedColumn())); }));
    view.setDoubleClickCallback(new FunctionCallback(
        [this, &view] { events.push_back("double " + cell(view.clickedEntry(), view.clickedColumn())); }));
    view.setEditCallback(new FunctionCallback(
        [this, &view] { events.push_back("edit " + cell(view.editedEntry(), view.editedColumn())); }));
    view.setExpandCallback(new FunctionCallback([this, &view] {
      // The flag at the end is the state after the toggle: 1 for a row just opened, 0 for one just
      // closed.
      events.push_back("expand " + view.expandedEntry()->id() + " " +
                       std::to_string(view.expandedEntry()->isExpanded()));
    }));
    view.setPotentialReorderCallback(new FunctionCallback([this, &view] {
      events.push_back("potential " + joined(view.potentialSource()) + ">" + joined(view.potentialTarget()));
    }));
    view.setReorderCallback(new FunctionCallback([this, &view] {
      events.push_back("reorder " + joined(view.reorderSource()) + ">" + joined(view.reorderTarget()));
    }));
  }
  std::vector<std::string> taken() {
    std::vector<std::string> out;
    // Hands over the events so far and leaves the list empty, so each check sees only what
    // happened since the last call.
    out.swap(events);
    return out;
  }

  std::unique_ptr<ContentWindow> content;
  // Views are held by pointer so that the references makeView returns stay valid when the vector
  // grows for a second view.
  std::vector<std::unique_ptr<HierColumnView>> views;
  std::vector<std::string> events;
};

// --- The tree logic for rows ----------------------------------------------------------------------

TEST_F(HierColumnViewTest, ARefusedRowStaysWithTheCallerAndAClashingMoveChangesNothing) {
  // The view is never attached to a window, so this covers the row logic alone, without a native
  // tree.
  HierColumnView view(Rect(0, 0, 100, 100), 2, false);
  fillThreeLevels(view);
  int deletions = 0;
  auto* clash = new Tracked("a1", &deletions);
  // The path names the row after which the new one would go. That places a second "a1" among the
  // children of a, and ids must differ within one level, so the call refuses it.
  EXPECT_FALSE(view.insertEntry(clash, {"a", "a2"})) << "a1 is held at that level";
  EXPECT_FALSE(view.insertEntry(clash, {"nowhere"}));
  EXPECT_EQ(0, deletions);
  // A refused row still belongs to the caller, so the test deletes it; the count of 0 above shows
  // that the view has not done so already.
  delete clash;
  // An empty last step means the front of that level, so n lands before a1 and not at the end.
  EXPECT_TRUE(view.insertEntry(row("n", {"N"}), {"a", ""}));
  EXPECT_EQ("a[n a1[a1x] a2] b c", toolkitShape(*view.entries()));
  // b moved next to a top-level row named like it... a clash: unchanged.
  view.entryWithIDPath({"a", "a2"})->setID("b");
  EXPECT_FALSE(view.reorderEntry({"b"}, {"a", "n"}));
  EXPECT_EQ("a[n a1[a1x] b] b c", toolkitShape(*view.entries()));
  // A path of one empty step is the front of the top level: c moves from last to first.
  EXPECT_TRUE(view.reorderEntry({"c"}, {""}));
  EXPECT_EQ("c a[n a1[a1x] b] b", toolkitShape(*view.entries()));
  EXPECT_TRUE(view.reorderEntry({"c"}, {"c"})) << "equal paths";
  // The path is derived from the links between rows, so the moves around this branch must have
  // left its parents intact.
  EXPECT_EQ((IdPath{"a", "a1", "a1x"}), view.entryWithIDPath({"a", "a1", "a1x"})->idPath());
}

// A view that counts its redraws.
class CountingHierColumnView : public HierColumnView {
 public:
  CountingHierColumnView()
      : Widget(kHierColumnView, Rect(0, 0, 100, 100), std::string()), HierColumnView(Rect(0, 0, 100, 100), 2, false) {}
  void update() override {
    // Counts the call and passes it on, so the view still behaves as usual.
    ++updates;
    HierColumnView::update();
  }
  int updates = 0;
};

// Every move that was tried redraws the tree, a refused one included (the
// row goes back to its place), as the other views do; a move refused for a
// missing path, or between equal paths, redraws nothing.
TEST_F(HierColumnViewTest, AMoveThatWasTriedRedrawsEvenWhenRefused) {
  struct Case {
    const char* name;
    IdPath source, target;
    bool moved;
    int redraws;
    std::string shape;
  };
  // Because a2 has been renamed to b, moving the top-level b into a's children clashes. Moving a1
  // behind its own child a1x would put the row inside itself and is refused as well, yet both
  // count as tried and redraw once.
  const Case cases[] = {
      {"moved", {"c"}, {""}, true, 1, "c a[a1[a1x] b] b"},
      {"refused by a clash", {"b"}, {"a", "a1"}, false, 1, "a[a1[a1x] b] b c"},
      {"into itself", {"a", "a1"}, {"a", "a1", "a1x"}, false, 1, "a[a1[a1x] b] b c"},
      {"missing source", {"missing"}, {""}, false, 0, "a[a1[a1x] b] b c"},
      {"missing target", {"b"}, {"missing"}, false, 0, "a[a1[a1x] b] b c"},
      {"equal paths", {"c"}, {"c"}, true, 0, "a[a1[a1x] b] b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingHierColumnView view;
    fillThreeLevels(view);
    view.entryWithIDPath({"a", "a2"})->setID("b");
    // Filling the view may redraw it too, so only the difference from here on is compared.
    const int before = view.updates;
    EXPECT_EQ(c.moved, view.reorderEntry(c.source, c.target));
    EXPECT_EQ(c.redraws, view.updates - before);
    EXPECT_EQ(c.shape, toolkitShape(*view.entries()));
  }
}

TEST_F(HierColumnViewTest, RowsInsertedDetachedAreLinkedAndTheSelectionFollowsThem) {
  HierColumnView& view = makeView(Window::kPanel, true, false);
  // Inserted after a1x, the new row becomes the second child of a1, which gives the index path 0,
  // 0, 1.
  ASSERT_TRUE(view.insertEntry(row("a1y", {"Deeper"}), {"a", "a1", "a1x"}));
  ASSERT_TRUE(view.setCurrentIDPath({"a", "a1", "a1y"}));
  EXPECT_EQ((IndexPath{0, 0, 1}), view.currentIndexPath());
  attach(view);
  EXPECT_EQ((IdPath{"a", "a1", "a1y"}), view.entryWithIDPath({"a", "a1", "a1y"})->idPath());
  watch(view);
  // Both parents are opened, as the new row has no place on screen to click while either is
  // collapsed.
  view.entryWithIDPath({"a"})->setExpanded(true);
  view.entryWithIDPath({"a", "a1"})->setExpanded(true);
  view.update();
  clickAt(view, cellPoint(view, {"a", "a1", "a1y"}, 1));
  EXPECT_EQ((IndexPath{0, 0, 1}), view.currentIndexPath());
  // clearSelection leaves the stored path as it is.
  view.clearSelection();
  EXPECT_EQ((IndexPath{0, 0, 1}), view.currentIndexPath());
}

// --- Header and geometry --------------------------------------------------------------------------

TEST_F(HierColumnViewTest, TheHeaderHeightFollowsTheWindowKindAndScale) {
  struct Case {
    int32_t kind;
    double scale;
    int pixels;
  };
  // Dialog kinds use 19 units and panel kinds 17: a floating dialog at 1.5 gives 28.5, rounded to
  // 29, and a borderless panel at 2 gives 34.
  for (const Case& c : {Case{Window::kFloatingDialog, 1.5, 29}, Case{Window::kPanel, 1, 17},
                        Case{Window::kBorderlessPanel, 2, 34}, Case{Window::kModalDialog, 2, 38}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.scale));
    // The old view and window are dropped first, so the next case builds both at its own scale and
    // kind.
    views.clear();
    content.reset();
    setUIScale(c.scale);
    HierColumnView& view = makeView(c.kind);
    const RECT h = windowRect(header(view));
    EXPECT_EQ(c.pixels, h.bottom - h.top);
    EXPECT_EQ(c.pixels, view.headerHeight(view.window()));
    EXPECT_EQ(windowRect(tree(view)).top, h.bottom - 1) << "the header overlaps the tree's top row of pixels";
  }
}

TEST_F(HierColumnViewTest, TheHeaderSitsAboveTheTreeInsideItsEdges) {
  HierColumnView& view = makeView(Window::kModalDialog);
  view.setFrame(Rect(10, 20, 200, 100));
  const RECT t = windowRect(tree(view)), h = windowRect(header(view));
  // The header takes 19 pixels from 20 to 39 and the tree starts one pixel higher, at 38, so that
  // the two share a border line. The tree's height is the frame's 100 less the header's 19.
  EXPECT_EQ(38, t.top);
  EXPECT_EQ(81, t.bottom - t.top);
  EXPECT_EQ(10, t.left);
  EXPECT_EQ(200, t.right - t.left);
  // The header is one pixel narrower than the tree on each side: it starts at 11 and is 198 wide,
  // inside the tree's 10 and 200.
  EXPECT_EQ((std::vector<long>{11, 20, 198, 19}),
            (std::vector<long>{h.left, h.top, h.right - h.left, h.bottom - h.top}));
  // Both functions must add the header back to the tree's own rectangle, or a frame read and set
  // again would shrink the view each time.
  for (const Rect& frame : {view.frame(), view.nativeFrame()})
    EXPECT_EQ((std::vector<double>{10, 20, 200, 100}),
              (std::vector<double>{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height}));
}

TEST_F(HierColumnViewTest, AViewWithoutAHeaderKeepsItHiddenAndDisablingReachesTheHeader) {
  HierColumnView& bare = makeView(Window::kPanel, false);
  EXPECT_EQ(nullptr, bare.columnTitles());
  // Hiding and showing the view changes the visibility of both windows, so showing it again must
  // not bring up a header that was never wanted.
  bare.setVisible(false);
  bare.setVisible(true);
  EXPECT_FALSE(::IsWindowVisible(header(bare)));
  EXPECT_TRUE(::IsWindowVisible(tree(bare)));
  EXPECT_DOUBLE_EQ(160, bare.frame().size.height) << "the tree alone fills the frame";

  HierColumnView& disabled = makeView(Window::kPanel, true, false);
  // Disabled before it has any native window: the state must be kept and applied to both windows
  // when they are created.
  disabled.setEnabled(false);
  attach(disabled);
  EXPECT_FALSE(::IsWindowEnabled(tree(disabled)));
  EXPECT_FALSE(::IsWindowEnabled(header(disabled)));
  disabled.setVisible(false);
  EXPECT_FALSE(::IsWindowVisible(header(disabled)));
  disabled.setVisible(true);
  EXPECT_TRUE(::IsWindowVisible(header(disabled)));
}

// --- Column widths ------------------------------------------------------------------------------------

TEST_F(HierColumnViewTest, WidthsGoThroughTheHeaderItemsByMagnitude) {
  setUIScale(1.5);
  views.push_back(std::make_unique<HierColumnView>(Rect(10, 10, 240, 160), 2, true));
  HierColumnView& view = *views.back();
  view.setColumnWidths({50, 60});
  attach(view);
  // A negative width counts by its size, so -40 becomes 40, and the third width is dropped as
  // there are two columns. At scale 1.5 these are 60 and 45 whole pixels, so reading them back
  // loses nothing to rounding.
  view.setColumnWidths({-40, 30, 99});
  EXPECT_EQ(2, ::SendMessageW(header(view), HDM_GETITEMCOUNT, 0, 0)) << "a third width has no item";
  EXPECT_EQ((std::vector<double>{40, 30}), view.columnWidths());
}

TEST_F(HierColumnViewTest, AutomaticWidthsMeasureTheTitleAndTopLevelValuesOnly) {
  views.push_back(std::make_unique<HierColumnView>(Rect(10, 10, 240, 160), 2, true));
  HierColumnView& view = *views.back();
  view.columnTitles()->at(0) = "N";
  view.columnTitles()->at(1) = "K";
  const std::string longTop = "A rather long top-level value";
  TreeColumnEntryVector roots;
  roots.push_back(row("a", {longTop, "k"}, false,
                      {row("child", {longTop + " and an even longer child value", "kkkkkkkkkkkkkkkkkkkkkk"})}));
  view.setEntries(roots, true);
  attach(view);
  const double size = view.fontSize();
  // No widths were set, so the view computes them: 1.25 times the text's width, measured at one
  // and a half times the font size.
  const double expected = 1.25 * qdn::pui::TextWidget::measureTextWidth(longTop, 1.5 * size, static_cast<int32_t>(size));
  const std::vector<double> widths = view.columnWidths();
  ASSERT_EQ(2u, widths.size());
  EXPECT_EQ(whole(expected), whole(widths[0]));
  EXPECT_EQ(whole(1.25 * qdn::pui::TextWidget::measureTextWidth("K", 1.5 * size, static_cast<int32_t>(size))),
            whole(widths[1]))
      << "the title is wider than the top-level value; the child's is not measured";
}

TEST_F(HierColumnViewTest, DividerDragsResizeUnlessTheWidthsAreFixed) {
  HierColumnView& view = makeView();
  const HWND h = header(view);
  // With fixed widths a drag, the resize cursor and a double click on a divider are all tried and
  // must leave the columns alone; the same drag then works once the widths are free.
  view.setFixedColumnWidths(true);
  winauto::dragHeaderDivider(h, 0, 25);
  pump();
  EXPECT_EQ((std::vector<double>{80, 60, 70}), view.columnWidths());
  RECT item{};
  ::SendMessageW(h, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  ::SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor()) << "no resize cursor over a divider";
  // The right edge of item 0 is its divider, where a header would otherwise take a double click as
  // a wish to fit the column.
  winauto::doubleClick(h, item.right, (item.top + item.bottom) / 2);
  pump();
  EXPECT_EQ((std::vector<double>{80, 60, 70}), view.columnWidths()) << "a divider double click does nothing";

  view.setFixedColumnWidths(false);
  // Time passes after the double click so that the coming press is not joined to it.
  winauto::advanceClock(1000);
  winauto::paintWindows(tree(view));
  EXPECT_TRUE(winauto::dragHeaderDivider(h, 0, 25));
  pump();
  // At scale 1 a drag of 25 pixels adds 25 units to column 0 only; the columns after it keep their
  // widths and move.
  EXPECT_EQ((std::vector<double>{105, 60, 70}), view.columnWidths());
  // The rows are drawn at the new widths: column 1 now starts at 105.
  winauto::paintWindows(tree(view));
  const RECT a = labelOf(view, {"a"});
  const qdntest::WindowPicture picture(tree(view));
  // Pixels are compared with the row colour the toolkit gives for this window, so the check does
  // not depend on the theme.
  const uint32_t background = qdntest::paintedRGB(qdn::pui::__listRowBackground(view.window()));
  // The text of column 1 used to start just after 80. Around the new edge at 105 there must be
  // nothing, and the text must appear to the right of it.
  EXPECT_FALSE(picture.inked(RECT{95, a.top + 1, 110, a.bottom - 1}, background));
  EXPECT_TRUE(picture.inked(RECT{111, a.top + 1, 160, a.bottom - 1}, background));
}

// --- Clicks, toggles and edits ---------------------------------------------------------------------------

// The expansion callback deletes the view, as a client may whose last use
// of the view the expansion was: the callback runs once and nothing
// touches the view after it. Under the address sanitizer a write to the
// view after the callback is a use of freed memory.
TEST_F(HierColumnViewTest, AViewDeletedByItsExpansionCallbackIsTouchedNoMore) {
  HierColumnView& view = makeView();
  int expansions = 0;
  view.setExpandCallback(new FunctionCallback([this, &expansions] {
    ++expansions;
    // Destroys the view in the middle of its own mouse handling. From here on its reference is
    // dangling, so the test looks only at the list and the counter.
    views.clear();
  }));
  const RECT a = labelOf(view, {"a"});
  clickAt(view, POINT{whole(13), (a.top + a.bottom) / 2});
  EXPECT_TRUE(views.empty());
  EXPECT_EQ(1, expansions);
}

TEST_F(HierColumnViewTest, AClickReportsItsCellThenSelectsOnRelease) {
  HierColumnView& view = makeView();
  watch(view);
  clickAt(view, cellPoint(view, {"b"}, 2));
  // The click is reported with its cell on the press, and the selection changes on the release, so
  // the order of the two entries is part of the check.
  EXPECT_EQ((std::vector<std::string>{"click b:2", "changed 1"}), taken());
  // The clicked cell is known only while the callback runs; afterwards the view gives null and -1.
  EXPECT_EQ(nullptr, view.clickedEntry());
  EXPECT_EQ(-1, view.clickedColumn());
  // The left strip toggles any row, and selects it.
  const double s = 1;
  const RECT a = labelOf(view, {"a"});
  clickAt(view, POINT{whole(13 * s), (a.top + a.bottom) / 2});
  // A click at 13 units from the left edge both selects and toggles, but it is not reported as a
  // click on a cell.
  EXPECT_EQ((std::vector<std::string>{"changed 0", "expand a 1"}), taken());
  // Read only now, because a1 has no rectangle until the click above has opened its parent.
  const RECT a1 = labelOf(view, {"a", "a1"});
  clickAt(view, POINT{whole(13 * s), (a1.top + a1.bottom) / 2});
  EXPECT_EQ((std::vector<std::string>{"changed 00", "expand a1 1"}), taken());
  clickAt(view, POINT{whole(13 * s), (a1.top + a1.bottom) / 2});
  // The row is already selected, so closing it gives no second "changed".
  EXPECT_EQ((std::vector<std::string>{"expand a1 0"}), taken());
  // Right of the strip: selected only.
  clickAt(view, POINT{whole(15 * s), (a.top + a.bottom) / 2});
  // The strip ends between 13 and 15 units: two units further right the same row is selected and
  // not toggled.
  EXPECT_EQ((std::vector<std::string>{"changed 0"}), taken());
}

TEST_F(HierColumnViewTest, DoubleClicksEditEditableTextCellsOnly) {
  for (double s : {1.0, 2.0}) {
    SCOPED_TRACE(s);
    views.clear();
    content.reset();
    setUIScale(s);
    HierColumnView& view = makeView(Window::kModalDialog);
    watch(view);
    view.entryWithIDPath({"a"})->setExpanded(true);
    view.entryWithIDPath({"a", "a1"})->setExpanded(true);
    view.update();
    // A cell that is not editable: the double-click callback with its cell.
    doubleClickAt(view, cellPoint(view, {"a"}, 1));
    std::vector<std::string> seen = taken();
    // The first half of a double click may leave events of its own, so the entry is looked for
    // among them and not compared with the whole list.
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "double a:1"));
    EXPECT_EQ(-1, view.clickedColumn());
    // Editable image and SVG cells: no editor.
    for (const char* id : {"b", "c"}) {
      doubleClickAt(view, cellPoint(view, {id}, 1));
      // Both the native control and the peer are asked, as the peer could keep an editor of its
      // own after the control has dropped it.
      EXPECT_EQ(0, ::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0)) << id;
      EXPECT_EQ(nullptr, peer(view).editor());
    }
    // The editor's x: depth 2 in column 0, and column 1.
    struct Case {
      IdPath path;
      int column;
      int x;
      const char* text;
    };
    // In column 0 the editor is indented by 20 units per level, so depth 2 gives 40 pixels at
    // scale 1 and 80 at scale 2. In column 1 it starts one unit after the edge: 81 and 162.
    for (const Case& c : {Case{{"a", "a1", "a1x"}, 0, whole(2 * 20 * s), "Deep"},
                          Case{{"a", "a2"}, 1, whole(s * 80 + s), "a2 one"}}) {
      SCOPED_TRACE(c.column);
      doubleClickAt(view, cellPoint(view, c.path, c.column));
      const auto edit = reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
      ASSERT_NE(nullptr, edit);
      ::SetWindowPos(edit, nullptr, 3, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      // The call before this one tries to move the editor to 3, 3. The position read back must
      // still be the cell's, because the view holds the editor in place against such moves.
      RECT r{};
      ::GetWindowRect(edit, &r);
      POINT origin{r.left, r.top};
      ::ScreenToClient(tree(view), &origin);
      EXPECT_EQ(c.x, origin.x);
      winauto::WindowInfo info;
      ASSERT_TRUE(winauto::windowInfo(edit, info));
      EXPECT_EQ(c.text, info.text);
      // Ends the edit so that the next case starts without an open editor.
      winauto::pressKey(VK_ESCAPE);
      pump();
    }
    taken();
    // Unchanged or cancelled: nothing; changed: the value and the callback.
    struct Edit {
      const char* typed;
      int key;
      std::vector<std::string> events;
    };
    // Only a changed text confirmed with Return reaches the row. The case that changes the value
    // comes last, so the two before it start from the original "a2 one"; an empty entry here means
    // that nothing is typed.
    for (const Edit& e : {Edit{"", VK_RETURN, {}}, Edit{"new", VK_ESCAPE, {}}, Edit{"new", VK_RETURN, {"edit a2:1"}}}) {
      SCOPED_TRACE(e.typed);
      doubleClickAt(view, cellPoint(view, {"a", "a2"}, 1));
      // Drops what the double click itself reported, so the comparison below sees only the result
      // of the edit.
      taken();
      const auto edit = reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
      ASSERT_NE(nullptr, edit);
      if (*e.typed) ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16(e.typed).c_str()));
      winauto::pressKey(e.key);
      pump();
      EXPECT_EQ(e.events, taken());
      EXPECT_EQ(nullptr, view.editedEntry());
      EXPECT_EQ(-1, view.editedColumn());
    }
    // The new value replaces column 1 alone, and the cancelled edit has left no trace.
    EXPECT_EQ((std::vector<std::string>{"Alpha 2", "new", "z"}), view.entryWithIDPath({"a", "a2"})->values());
  }
}

// A form laid out again while the user edits a cell (a panel resized, the
// program setting the columns' widths): the open editor stays over its
// cell, at the cell's x for the columns now, and ends at the tree's right
// edge; the edit goes on and ends in its cell.
TEST_F(HierColumnViewTest, AnOpenEditorFollowsItsViewsFrameAndColumns) {
  struct Change {
    const char* name;
    std::function<void(HierColumnView&)> make;
  };
  // The changes cover the frame's size, its position, both at once, and the column widths, since
  // each moves the cell or the edge that limits the editor.
  const Change changes[] = {
      {"made narrower", [](HierColumnView& v) { v.setFrame(Rect(10, 10, 150, 160)); }},
      {"made wider", [](HierColumnView& v) { v.setFrame(Rect(10, 10, 280, 160)); }},
      {"moved", [](HierColumnView& v) { v.setFrame(Rect(40, 30, 240, 160)); }},
      {"moved and made narrower", [](HierColumnView& v) { v.setFrame(Rect(60, 40, 160, 140)); }},
      {"columns made narrower", [](HierColumnView& v) { v.setColumnWidths({40, 30, 70}); }},
      {"columns made wider", [](HierColumnView& v) { v.setColumnWidths({100, 90, 70}); }},
  };
  for (double s : {1.0, 2.0}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.name) + " at scale " + std::to_string(s));
      views.clear();
      content.reset();
      setUIScale(s);
      HierColumnView& view = makeView();
      watch(view);
      view.entryWithIDPath({"a"})->setExpanded(true);
      view.update();
      // Column 2 is the last one, so its editor is affected both by the widths before it and by
      // the right edge of the tree.
      doubleClickAt(view, cellPoint(view, {"a", "a2"}, 2));
      const auto edit = reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
      ASSERT_NE(nullptr, edit);
      change.make(view);
      pump();
      // The same handle must come back: an editor closed and opened again would have lost what the
      // user had typed.
      ASSERT_EQ(edit, reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0)))
          << "the edit goes on";
      const std::vector<double> w = view.columnWidths();
      RECT client{}, at = windowRect(edit);
      ::GetClientRect(tree(view), &client);
      // The widths are read after the change. At scale 1 the editor starts at 141 for the original
      // columns, at 71 after 40 and 30, and at 191 after 100 and 90.
      EXPECT_EQ(whole(s * (w[0] + w[1]) + s), at.left) << "at the cell's x";
      // With the frame 150 units wide only a few units of column 2 remain, so the editor has to be
      // cut at the edge and still keep some width.
      EXPECT_LE(at.right, client.right) << "inside the view";
      EXPECT_LT(at.left, at.right);
      const RECT row = labelOf(view, {"a", "a2"});
      EXPECT_EQ(row.top, at.top);
      taken();
      ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16("typed").c_str()));
      winauto::pressKey(VK_RETURN);
      pump();
      EXPECT_EQ((std::vector<std::string>{"edit a2:2"}), taken());
      EXPECT_EQ((std::vector<std::string>{"Alpha 2", "a2 one", "typed"}), view.entryWithIDPath({"a", "a2"})->values());
    }
  }
}

// --- Dragging ------------------------------------------------------------------------------------------------

TEST_F(HierColumnViewTest, ADraggedRowOffersDropPathsAndTheDropGoesToTheClient) {
  setUIScale(2);
  HierColumnView& view = makeView();
  watch(view);
  view.entryWithIDPath({"a"})->setExpanded(true);
  view.update();
  const HWND h = tree(view);
  // The rectangles are read before the press, while nothing is being dragged, and reused for all
  // the moves.
  const RECT c = labelOf(view, {"c"}), a1 = labelOf(view, {"a", "a1"}), b = labelOf(view, {"b"});
  winauto::mouseDown(h, c.left + 5, c.top + 3);
  // The first move only has to go far enough from the press for the drag to start: from 3 pixels
  // inside the row to 10 above it.
  winauto::mouseMove(h, c.left + 5, c.top - 10);
  winauto::mouseMove(h, a1.left + 5, a1.top + 2);  // the top 7 pixels of a first child
  pump();
  ASSERT_TRUE(peer(view).isDragging());
  // Near the top of a first child the drop goes before it, written as the parent's path with an
  // empty last step.
  EXPECT_EQ((IdPath{"a", ""}), peer(view).dropPath());
  // The drag image is as wide as the whole view, not as the label: 240 units at scale 2 make 480
  // pixels.
  EXPECT_EQ(whole(view.frame().size.width * 2), peer(view).dragImageWidth());
  // Near the bottom edge of b the drop goes after b, so the target is b's own path.
  winauto::mouseMove(h, b.left + 5, b.bottom - 2);
  winauto::mouseUp(h, b.left + 5, b.bottom - 2);
  pump();
  const std::vector<std::string> seen = taken();
  EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "potential c>a/"));
  // Guards the index below, which would run past the front of a shorter list.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ("reorder c>b", seen[seen.size() - 2]);
  // The callback here moves nothing, so c is still the third top-level row and is selected with
  // index 2.
  EXPECT_EQ("changed 2", seen.back()) << "then the row dragged is selected";
  EXPECT_EQ("a[a1[a1x] a2] b c", toolkitShape(*view.entries())) << "the client moves rows, not the peer";
}

// The program disables or hides the view during a drag.
TEST_F(HierColumnViewTest, ADragWhoseTreeLosesThePointerEndsWithoutADrop) {
  // The steps live in a template shared with other views; what differs is passed in: how to make a
  // view, find a row, ask for a drag, pump messages and clean up between cases.
  qdntest::expectADragWhoseTreeLosesThePointerEndsWithoutADrop<HierColumnView>(
      [this]() -> HierColumnView& { return makeView(); }, &labelOf, [](HierColumnView& v) { return peer(v).isDragging(); },
      [this] { pump(); },
      [this] {
        views.clear();
        content.reset();
      });
}

// A drop or a drag's move whose callback deletes the view.
TEST_F(HierColumnViewTest, AViewDeletedByItsReorderCallbacksIsTouchedNoMore) {
  // The callbacks run by this shared check clear the list of views, which destroys the view during
  // its own drag or drop.
  qdntest::expectAViewDeletedByItsReorderCallbacksIsTouchedNoMore<HierColumnView>(
      [this]() -> HierColumnView& { return makeView(); }, [this] { views.clear(); }, &labelOf, [this] { pump(); },
      [this] {
        // Confirms that the callback did delete the view; without that the check would prove
        // nothing. The window is then dropped so that the next case gets a new one.
        EXPECT_TRUE(views.empty());
        content.reset();
      });
}

// --- Drawing ----------------------------------------------------------------------------------------------------

TEST_F(HierColumnViewTest, CellsAreDrawnPerColumnAtEachScaleAndTheme) {
  struct Case {
    double scale;
    bool dark;
  };
  for (const Case& c : {Case{1.0, false}, Case{2.0, true}, Case{2.6, false}, Case{2.6, true}}) {
    const double s = c.scale;
    SCOPED_TRACE(std::to_string(s) + (c.dark ? " dark" : " light"));
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(c.dark);
    setUIScale(s);
    views.push_back(std::make_unique<HierColumnView>(Rect(10, 10, 250, 180), 2, true));
    HierColumnView& view = *views.back();
    // Column 0 is only 20 units wide, so that the deepest row's label starts beyond its edge and
    // the case checked further down arises.
    view.setColumnWidths({20, 60});
    TreeColumnEntryVector roots;
    // A PNG cell in column 0: no text drawn there.
    roots.push_back(new TreeColumnEntryData("png", {"hidden hidden hidden", "shown"},
                                            std::vector<EntryImageIDs>{glyph(), {}}, {}, true, true));
    roots.at(0)->children()->push_back(
        row("deep", {"d", "deep value"}, false, {row("deeper", {"dd", "deeper value"})}));
    roots.at(0)->children()->at(0)->setExpanded(true);
    roots.push_back(new TreeColumnEntryData("svg", {"", ""}, std::vector<EntrySVGIDs>{{7, 8}, {9, 10}}, {}, true, false));
    view.setEntries(roots, true);
    attach(view);
    const HWND h = tree(view);
    // The svg row is selected and the focus then given to the surrounding view and not to the
    // tree, which gives the grey of a selection without focus.
    view.setCurrentIDPath({"svg"});
    ::SetFocus(content->view());
    winauto::paintWindows(h);
    const qdntest::WindowPicture picture(h);
    const uint32_t background = qdntest::paintedRGB(qdn::pui::__listRowBackground(view.window()));
    const uint32_t grey = qdntest::paintedRGB(qdn::aip::Color(0.85, 0.85, 0.85, 1));
    const RECT png = labelOf(view, {"png"}), deeper = labelOf(view, {"png", "deep", "deeper"}),
               svg = labelOf(view, {"svg"});
    // The image's pixels at the tier the scale picks, nothing after it in
    // column 0.
    const int tier = s > 2.51 ? 60 : s > 1.51 ? 40 : 20;
    const int left = png.left + whole(2 * s);
    EXPECT_TRUE(picture.inked(RECT{left, png.top + whole(s), left + tier, png.bottom}, background));
    // The row's first value is a long text. If it were drawn beside the image it would show here,
    // between the image and the end of column 0.
    EXPECT_FALSE(picture.inked(RECT{left + tier + 1, png.top + 1, whole((20 - 2) * s), png.bottom - 1}, background));
    // A deep row starting right of column 0's edge: filled from round(20s - 1).
    ASSERT_GT(deeper.left, 20 * s - 1);
    EXPECT_EQ(background, picture.at(whole(20 * s - 1), deeper.top + 1));
    // Column 1's text sits in column 1.
    EXPECT_TRUE(picture.inked(RECT{whole(26 * s), deeper.top + 1, whole(78 * s), deeper.bottom - 1}, background));
    // The selected SVG row without the focus: grey, and no image anywhere.
    EXPECT_EQ(grey, picture.at(whole(100 * s), svg.top + 2));
    EXPECT_FALSE(picture.inked(RECT{svg.left, svg.top + 1, whole(100 * s), svg.bottom - 1}, grey));
  }
}

TEST_F(HierColumnViewTest, EachColumnDrawsTheImageOfItsOwnIdsAtTheScalesTier) {
  struct Case {
    double scale;
    EntryImageIDs column1;
    int width;  // the pixels of the glyph drawn
  };
  // Only the first id is given. At scale 2 there is no larger image to choose, so the small one is
  // used at its own 20 pixels and not enlarged to 40.
  const EntryImageIDs only1x{3000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const Case& c : {Case{2.0, only1x, 20}, Case{2.6, glyph(), 60}}) {
    SCOPED_TRACE(c.scale);
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(false);
    setUIScale(c.scale);
    views.push_back(std::make_unique<HierColumnView>(Rect(10, 10, 250, 180), 2, true));
    HierColumnView& view = *views.back();
    view.setColumnWidths({40, 80});
    TreeColumnEntryVector roots;
    // Column 0 holds no image: column 1's comes from its own ids.
    roots.push_back(new TreeColumnEntryData("r", {"t", ""}, std::vector<EntryImageIDs>{{}, c.column1}, {}, true, false));
    view.setEntries(roots, true);
    attach(view);
    const HWND h = tree(view);
    winauto::paintWindows(h);
    const qdntest::WindowPicture picture(h);
    const uint32_t background = qdntest::paintedRGB(qdn::pui::__listRowBackground(view.window()));
    const RECT r = labelOf(view, {"r"});
    const double s = c.scale;
    // Column 1 starts at 40 units and its image 6 units further in: 92 pixels at scale 2 and 120
    // at scale 2.6, where 119.6 is rounded.
    const int left = whole(6 * s + 40 * s);
    EXPECT_TRUE(picture.inked(RECT{left, r.top + whole(s), left + c.width, r.bottom}, background));
    // From just after the image to near the column's end at 120 units nothing may be drawn, which
    // an enlarged image would break.
    EXPECT_FALSE(picture.inked(RECT{left + c.width + 1, r.top + 1, whole(118 * s), r.bottom - 1}, background))
        << "the image at its own pixel size";
  }
}

TEST_F(HierColumnViewTest, TheCellUnderTheEditorIsNotDrawn) {
  HierColumnView& view = makeView();
  // No editor opens for this cell, and the attempt must not leave a mark that keeps a later cell
  // from being drawn.
  doubleClickAt(view, cellPoint(view, {"a"}, 0));  // not editable
  view.entryWithIDPath({"a"})->setExpanded(true);
  view.update();
  doubleClickAt(view, cellPoint(view, {"a", "a2"}, 2));
  const auto edit = reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(nullptr, edit);
  ::ShowWindow(edit, SW_HIDE);
  // The editor has been hidden by now, so the picture shows what the tree draws beneath it.
  winauto::paintWindows(tree(view));
  const RECT a2 = labelOf(view, {"a", "a2"});
  const qdntest::WindowPicture picture(tree(view));
  // The colour is taken from inside the edited cell, which spans 140 to 210, because the row may
  // be selected and then differs from the plain background.
  const uint32_t fill = picture.at(whole(145), a2.top + 1);
  EXPECT_FALSE(picture.inked(RECT{146, a2.top + 1, 205, a2.bottom - 1}, fill)) << "column 2 of a2 is left empty";
  // Shows that just the one cell is skipped: column 1 of the same row, from 80 to 140, still has
  // its text.
  EXPECT_TRUE(picture.inked(RECT{86, a2.top + 1, 135, a2.bottom - 1}, fill)) << "column 1 is drawn";
  winauto::pressKey(VK_ESCAPE);
  pump();
}

// --- Copies and ownership -------------------------------------------------------------------------------------

TEST_F(HierColumnViewTest, ACopyHasItsOwnRowsTheLayoutAndNoCallbacks) {
  HierColumnView& view = makeView();
  view.setCurrentIDPath({"a", "a1", "a1x"});
  view.setClickCallback(new FunctionCallback([] {}));
  // The caller owns the copy. Its rows are separate objects with the same ids, so the two views
  // can be changed and destroyed independently.
  std::unique_ptr<HierColumnView> copy(view.cloneView());
  EXPECT_EQ(toolkitShape(*view.entries()), toolkitShape(*copy->entries()));
  EXPECT_NE(view.entryWithIDPath({"a", "a1"}), copy->entryWithIDPath({"a", "a1"}));
  // The selection is carried over as a path of indices, which fits the copy's own rows because
  // their order is the same.
  EXPECT_EQ((IndexPath{0, 0, 0}), copy->currentIndexPath());
  EXPECT_TRUE(copy->showsHeader());
  EXPECT_EQ("Kind", copy->columnTitles()->at(1));
  EXPECT_EQ((std::vector<double>{80, 60, 70}), copy->columnWidths());
  // Unlike a custom widget, whose copy clones its callbacks, this view's copy starts without any,
  // so a client has to set them again.
  EXPECT_EQ(nullptr, copy->clickCallback());
  EXPECT_EQ(-1, copy->clickedColumn());
  EXPECT_EQ("", copy->text());
}

TEST_F(HierColumnViewTest, WithoutOwnershipADestroyedViewLeavesItsRows) {
  int deletions = 0;
  auto view = std::make_unique<HierColumnView>(Rect(0, 0, 100, 100), 1, false);
  TreeColumnEntryVector roots;
  roots.push_back(new Tracked("kept", &deletions));
  view->setEntries(roots, false);
  // This switch in the toolkit state is read when a view goes. It is cleared only around the
  // destruction and set back at once, as it applies to every view and not just this one.
  qdn::pui::uiGlobals()->treeColumnEntriesOwned = 0;
  view.reset();
  qdn::pui::uiGlobals()->treeColumnEntriesOwned = 1;
  EXPECT_EQ(0, deletions);
  // The local vector still holds the pointer, and the row now belongs to the test, which deletes
  // it and sees exactly one deletion.
  delete roots.at(0);
  EXPECT_EQ(1, deletions);
}

// --- Pictures ----------------------------------------------------------------------------------------------------

TEST_F(HierColumnViewTest, PicturesOfAViewWithAnEditorAndADropLine) {
  // Two window kinds, two scales and two themes give eight views, each saved once with an open
  // editor and once during a drag. The pictures are for looking at: the test checks only that they
  // could be saved.
  for (int32_t kind : {Window::kModalDialog, Window::kPanel}) {
    for (double scale : {1.0, 2.0}) {
      for (bool dark : {true, false}) {
        const std::string name = std::string(kind == Window::kPanel ? "panel" : "dialog") + "-scale" +
                                 std::to_string(static_cast<int>(scale)) + (dark ? "-dark" : "-light");
        SCOPED_TRACE(name);
        views.clear();
        content.reset();
        vhost::Application::instance().setDarkTheme(dark);
        setUIScale(scale);
        HierColumnView& view = makeView(kind);
        view.entryWithIDPath({"a"})->setExpanded(true);
        view.entryWithIDPath({"a", "a1"})->setExpanded(true);
        view.update();
        // One row is selected and the tree then given the focus, so the picture includes a focused
        // selection as well as the editor.
        view.setCurrentIDPath({"b"});
        const HWND h = tree(view);
        ::SetFocus(h);
        doubleClickAt(view, cellPoint(view, {"a", "a2"}, 2));
        winauto::paintWindows(content->view());
        EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("hcv-edit-" + name + ".png")));
        // The edit must end before the drag begins, so that the second picture shows the drop line
        // without an editor.
        winauto::pressKey(VK_ESCAPE);
        pump();
        const RECT c = labelOf(view, {"c"});
        winauto::mouseDown(h, c.left + 5, c.top + 3);
        winauto::mouseMove(h, c.left + 5, c.top - 12);
        const RECT b = labelOf(view, {"b"});
        // Holds the dragged row near the bottom edge of b, with the button still down, while the
        // picture is taken.
        winauto::mouseMove(h, b.left + 5, b.bottom - 2);
        pump();
        winauto::paintWindows(content->view());
        EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("hcv-drag-" + name + ".png")));
        // Releases far outside the view, so the drag is over before the next round destroys the
        // view.
        winauto::mouseUp(h, 2000, 2000);
        pump();
      }
    }
  }
}

}  // namespace qdnpuiHierColumnViewTest
}  // namespace
