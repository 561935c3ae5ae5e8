// Tree entries, the tree logic of the hierarchical view (paths, insertion,
// removal, moves, selection) and its tree-control peer: selection on
// release, the toggle strip, expansion reports, in-place editing from a
// double click, drag reordering handed to the client, and the row drawing.

#include "qdnpuiHierarchicalView.h"
#include "qdnpuiTreeDragRoads.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcHierarchicalView.h"
#include "qdnTestSlots.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

namespace {
namespace qdnpuiHierarchicalViewTest {

using qdn::aip::Rect;
using qdn::pui::BaseTreeColumnEntryData;
using qdn::pui::BaseTreeEntryData;
using qdn::pui::EntryImageIDs;
using qdn::pui::EntrySVGIDs;
using qdn::pui::HierarchicalView;
using qdn::pui::IdPath;
using qdn::pui::IndexPath;
using qdn::pui::TreeColumnEntryData;
using qdn::pui::TreeEntryVector;
using qdn::pui::Window;
using qdn::pui::WinMfcHierarchicalView;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;
using qdntest::toolkitShape;

using Entry = qdn::pui::TreeEntryData<void*>;

// Goes through the library's round because a bare cast cuts the fraction off: 11 points at a UI
// scale of 1.5 are 16.5, which a cast alone would turn into 16.
int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

// An entry that counts its deletion.
class Tracked : public Entry {
 public:
  // The id serves as the value too. The counter is borrowed, so it must outlive the entry; the
  // tests keep it in a local declared before the entries.
  Tracked(const std::string& id, int* deletions) : Entry(id, id, false, true, false), deletions_(deletions) {}
  ~Tracked() override { ++*deletions_; }

 private:
  int* deletions_;
};

// Returns a raw pointer that the caller must hand to a tree or delete. Because id and value are
// the same string, a path of values reads like a path of ids until an edit changes a value.
Entry* text(const std::string& id, bool editable = false) { return new Entry(id, id, editable, true, false); }

// Fills the child list and nothing else: the parent pointers stay unset, so idPath() of a child is
// not complete until a view takes the tree or a test sets the parent itself.
Entry* withChildren(Entry* parent, std::vector<BaseTreeEntryData*> children) {
  for (BaseTreeEntryData* c : children) parent->children()->push_back(c);
  return parent;
}

// A detached view counting its updates.
class CountingView : public HierarchicalView {
 public:
  // Widget is a virtual base, so this most derived class must construct it; the initializer that
  // HierarchicalView has for it is skipped. That is why the frame is given twice, and the two must
  // agree.
  CountingView() : Widget(kHierarchicalView, Rect(10, 10, 200, 150), std::string()), HierarchicalView(Rect(10, 10, 200, 150)) {}
  void update() override {
    ++updates;
    HierarchicalView::update();
  }
  // Compared before and after a call rather than with a fixed number, since filling the view may
  // already have counted.
  int updates = 0;
};

// a[a1[a1x] a2 a3] b c
void fill(HierarchicalView& view) {
  // The edit tests rely on a2 and c being the editable rows, and the toggle tests on a and a1
  // starting collapsed with children below them.
  TreeEntryVector roots;
  roots.push_back(withChildren(text("a"), {withChildren(text("a1"), {text("a1x")}), text("a2", true), text("a3")}));
  roots.push_back(text("b"));
  roots.push_back(text("c", true));
  view.setEntriesAndUpdate(roots, true);
}

// --- Entries -----------------------------------------------------------------------------------

TEST(TreeEntryDataTest, ImageAndSVGEntriesHaveNoTextAndCopiesNoFamily) {
  // Neither constructor takes a value or an editable flag, so both kinds of entry must report an
  // empty value and refuse editing.
  Entry image("i", EntryImageIDs{1, 0, 0, 0, 0, 2, 0, 0, 0, 0}, true, false);
  Entry svg("s", EntrySVGIDs{7, 8}, true, true);
  EXPECT_EQ("", image.value());
  EXPECT_FALSE(image.isEditable());
  EXPECT_EQ("", svg.value());
  EXPECT_FALSE(svg.isEditable());
  // The last constructor argument is the expanded flag, which is false for the image entry above
  // and true here.
  EXPECT_TRUE(svg.isExpanded());
  std::unique_ptr<Entry> parent(withChildren(text("p"), {text("q")}));
  // Linked by hand because push_back on the child list sets no parent, and idPath() needs the link
  // to get from q up to p.
  parent->children()->at(0)->setParent(parent.get());
  EXPECT_EQ((IdPath{"p", "q"}), parent->children()->at(0)->idPath());
  // A clone is a lone entry. Copying a whole tree therefore takes a walk over the levels that also
  // builds the child lists and links the parents.
  std::unique_ptr<BaseTreeEntryData> copy(parent->clone());
  EXPECT_TRUE(copy->children()->empty());
  EXPECT_EQ(nullptr, copy->parent());
  // With no parent the path starts at the copy itself, so it is q and not p, q.
  std::unique_ptr<BaseTreeEntryData> childCopy(parent->children()->at(0)->clone());
  EXPECT_EQ(IdPath{"q"}, childCopy->idPath());
}

TEST(TreeEntryDataTest, DeletingAnEntryDeletesItsSubtreeUnlessEmptiedFirst) {
  int deletions = 0;
  auto* top = new Tracked("top", &deletions);
  top->children()->push_back(new Tracked("kid", &deletions));
  delete top;
  // One deletion for top and one for the kid it still held.
  EXPECT_EQ(2, deletions);
  deletions = 0;
  auto* kid = new Tracked("kid", &deletions);
  top = new Tracked("top", &deletions);
  top->children()->push_back(kid);
  // Clearing the list forgets the pointers without deleting them. This is how a child is kept
  // alive past its parent, and the one who cleared the list then has to delete it.
  top->children()->clear();
  delete top;
  EXPECT_EQ(1, deletions);
  delete kid;
}

TEST(TreeEntryDataTest, AColumnRowKeepsOneKindOfCellsAndItsEditableFlags) {
  // Two columns but one editable flag: the flags may be shorter than the values and are kept at
  // the length given. The data pointer is a mere marker that is compared and not dereferenced.
  TreeColumnEntryData svg("r", {"a", "b"}, std::vector<EntrySVGIDs>{EntrySVGIDs{1, 2}, EntrySVGIDs{}}, {true}, true,
                          false, {reinterpret_cast<void*>(1)});
  EXPECT_TRUE(svg.imageIDs().empty());
  EXPECT_EQ(2u, svg.svgIDs().size());
  EXPECT_EQ(1u, svg.editable().size()) << "column 1 lies beyond the flags: not editable";
  std::unique_ptr<BaseTreeColumnEntryData> copy(svg.clone());
  EXPECT_EQ(svg.values(), copy->values());
  // clone() returns the base type, which has to be cast back before the typed data can be read;
  // the pointer itself is carried over unchanged.
  EXPECT_EQ(std::vector<void*>{reinterpret_cast<void*>(1)}, static_cast<TreeColumnEntryData*>(copy.get())->data());
}

// --- Paths -------------------------------------------------------------------------------------

// The views own their entries only where the toolkit state exists.
class HierarchicalPathsTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    // The application object is shared by the tests of the process, so a theme left light here
    // would change the colours and image ids that later tests see.
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }
};

TEST_F(HierarchicalPathsTest, InsertionPlacesTheEntryAfterThePathItNames) {
  struct Case {
    IdPath path;
    bool inserted;
    std::string shape;
  };
  // The last id names the sibling to stand behind, and an empty id means the front of the level
  // reached, whatever follows it. So a, a1 puts x between a1 and a2, while a, a1, "" goes one
  // level deeper and puts x before a1x. An id that is not found refuses the insertion.
  const Case cases[] = {
      {{}, true, "x a[a1[a1x] a2 a3] b c"},
      {{""}, true, "x a[a1[a1x] a2 a3] b c"},
      {{"", "ignored"}, true, "x a[a1[a1x] a2 a3] b c"},
      {{"a", ""}, true, "a[x a1[a1x] a2 a3] b c"},
      {{"a", "a1"}, true, "a[a1[a1x] x a2 a3] b c"},
      {{"b"}, true, "a[a1[a1x] a2 a3] b x c"},
      {{"a", "a1", ""}, true, "a[a1[x a1x] a2 a3] b c"},
      {{"a", "missing"}, false, "a[a1[a1x] a2 a3] b c"},
      {{"missing", ""}, false, "a[a1[a1x] a2 a3] b c"},
      {{"missing"}, false, "a[a1[a1x] a2 a3] b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CountingView view;
    fill(view);
    // Held here until the outcome is known: a refused entry still belongs to the caller and is
    // freed at the end of the round.
    std::unique_ptr<Entry> entry(text("x"));
    const bool inserted = view.insertEntry(entry.get(), c.path);
    EXPECT_EQ(c.inserted, inserted);
    // From here the view owns the entry; without the release it would be deleted twice.
    if (inserted) entry.release();
    // Compared for the refused cases as well, where the tree must be exactly as it was filled.
    EXPECT_EQ(c.shape, toolkitShape(*view.entries()));
  }
}

// Guards the fault where an entry refused for a clash of ids was deleted
// although the caller (the UI API's record) still owned it.
TEST_F(HierarchicalPathsTest, ARefusedEntryAlwaysStaysWithTheCaller) {
  CountingView view;
  fill(view);
  int deletions = 0;
  auto* clash = new Tracked("a2", &deletions);
  // The path itself is valid, since a1 exists below a. What refuses the entry is the a2 already on
  // that level.
  EXPECT_FALSE(view.insertEntry(clash, {"a", "a1"}));
  EXPECT_EQ(0, deletions);
  // Refused for the other reason, a path that leads nowhere; the entry must survive this one too.
  EXPECT_FALSE(view.insertEntry(clash, {"a", "nothing"}));
  EXPECT_EQ(0, deletions);
  delete clash;
  EXPECT_FALSE(view.insertEntry(nullptr, {}));
}

TEST_F(HierarchicalPathsTest, LookupsFollowTheFirstMatchAtEachLevel) {
  CountingView view;
  TreeEntryVector roots;
  // Two roots share the id a, and the child b hangs below the second. A lookup enters the first a,
  // finds no b there and does not go back to try the second.
  roots.push_back(text("a"));
  roots.push_back(withChildren(text("a"), {text("b")}));
  view.setEntriesAndUpdate(roots, true);
  EXPECT_EQ(nullptr, view.entryWithIDPath({"a", "b"}));
  // An empty path names no entry, not the root level.
  EXPECT_FALSE(view.hasEntry({}));
  EXPECT_EQ(view.entries()->at(0), view.entryWithIDPath({"a"}));
}

// A mirror's entry names its source entry by its id path: each id but the
// last descends into the first entry with it, the descent stops at a level
// without it, and the last id is looked up on the level reached.
TEST_F(HierarchicalPathsTest, AnIdPathFromAnotherTreeFindsItsEntryOnTheLevelTheDescentReaches) {
  CountingView view;
  TreeEntryVector roots;
  roots.push_back(withChildren(text("a"), {withChildren(text("a1"), {text("a1x")}), text("a2")}));
  roots.push_back(withChildren(text("a"), {text("a3")}));
  roots.push_back(text("b"));
  view.setEntriesAndUpdate(roots, true);
  struct Case {
    IdPath path;
    std::string found;
  };
  // In a, missing, a2 the descent enters a, stops at the unknown id and looks for a2 among the
  // children of a. In missing, b it never leaves the roots. The path a, a3 finds nothing because
  // the first a is entered and a3 is below the second.
  const Case cases[] = {
      {{"a", "a1", "a1x"}, "a/a1/a1x"},
      {{"a", "missing", "a2"}, "a/a2"},
      {{"missing", "b"}, "b"},
      {{"a", "a3"}, "none"},
      {{"a", "a1", "missing"}, "none"},
      {{"a", "a2", "a1x"}, "none"},
      {{}, "none"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& id : c.path) trace += "/" + id;
    SCOPED_TRACE(trace);
    BaseTreeEntryData* entry = qdn::pui::treepaths::findAlongIDPath(*view.entries(), c.path);
    std::string found = entry ? std::string() : "none";
    // Rebuilds the path from the entry found, so the test checks where the entry stands and not
    // just its id. For a null result the loop runs over an empty path and leaves "none".
    for (const std::string& id : entry ? entry->idPath() : IdPath()) found += (found.empty() ? "" : "/") + id;
    EXPECT_EQ(c.found, found);
  }
  EXPECT_EQ(view.entries()->at(0), qdn::pui::treepaths::findAlongIDPath(*view.entries(), IdPath{"a"}))
      << "the first of two entries with one id";
}

TEST_F(HierarchicalPathsTest, MovesLandWhereInsertionWouldOrLeaveTheTreeAsItWas) {
  struct Case {
    IdPath source, target;
    bool moved;
    std::string shape;
  };
  // Targets read as insertion paths do: b moved to a, a1 leaves the roots and lands behind a1.
  // Moving a1 below its own child must be refused, because the branch would then hang from itself
  // and no longer from the tree.
  const Case cases[] = {
      {{"c"}, {""}, true, "c a[a1[a1x] a2 a3] b"},
      {{"a", "a3"}, {"a", ""}, true, "a[a3 a1[a1x] a2] b c"},
      {{"b"}, {"a", "a1"}, true, "a[a1[a1x] b a2 a3] c"},
      {{"a", "a1"}, {"a", "a1", "a1x"}, false, "a[a1[a1x] a2 a3] b c"},  // into itself
      {{"missing"}, {""}, false, "a[a1[a1x] a2 a3] b c"},
      {{"b"}, {"missing"}, false, "a[a1[a1x] a2 a3] b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    CountingView view;
    fill(view);
    EXPECT_EQ(c.moved, view.reorderEntry(c.source, c.target));
    EXPECT_EQ(c.shape, toolkitShape(*view.entries()));
  }
}

// Guards the fault where a move onto a level that holds the moved entry's
// id lost the entry.
TEST_F(HierarchicalPathsTest, AMoveOntoALevelHoldingItsIdChangesNothing) {
  CountingView view;
  fill(view);
  // Sets up the clash: the tree now has a b below a and another b among the roots.
  view.entryWithIDPath({"a", "a2"})->setID("b");
  // Landing behind c would put a second b among the roots, so the move is refused although both
  // paths exist.
  EXPECT_FALSE(view.reorderEntry({"a", "b"}, {"c"}));
  EXPECT_EQ("a[a1[a1x] b a3] b c", toolkitShape(*view.entries()));
  // The full path shows that the entry kept its parent link as well as its place in the list.
  EXPECT_EQ((IdPath{"a", "b"}), view.entryWithIDPath({"a", "b"})->idPath());
  const int before = view.updates;
  // A move onto itself counts as success, unlike the refusals above, but must cost no update.
  EXPECT_TRUE(view.reorderEntry({"c"}, {"c"}));
  EXPECT_EQ(before, view.updates) << "equal paths redraw nothing";
}

TEST_F(HierarchicalPathsTest, SelectionIsAValidatedIndexPath) {
  CountingView view;
  fill(view);
  EXPECT_TRUE(view.setCurrentIndexPath({0, 1}));
  // The entry a has three children, so index 5 is out of range; a negative index and an empty path
  // are refused below in the same way.
  EXPECT_FALSE(view.setCurrentIndexPath({0, 5}));
  EXPECT_FALSE(view.setCurrentIndexPath({-1}));
  EXPECT_FALSE(view.setCurrentIndexPath({}));
  EXPECT_EQ((IndexPath{0, 1}), view.currentIndexPath()) << "a view without a peer keeps its selection";
  EXPECT_EQ((IdPath{"a", "a2"}), view.currentIDPath());
  EXPECT_TRUE(view.setCurrentIDPath({"a", "a1", "a1x"}));
  // The id path was translated to positions: a is root 0, a1 its child 0 and a1x the child 0 of
  // that.
  EXPECT_EQ((IndexPath{0, 0, 0}), view.currentIndexPath());
  EXPECT_TRUE(view.setCurrentValuePath({"c"}));
  EXPECT_EQ("c", view.text());
  // c exists but has no children, so the path breaks off at its second step.
  EXPECT_FALSE(view.setCurrentIDPath({"c", "nothing"}));
  // The stored indexes now name what stands there.
  view.setCurrentIndexPath({0, 1});
  // removeEntry hands the entry back to the caller, who has to delete it. Afterwards b is root 0
  // and has no child 1, so the stored path 0, 1 names nothing and the id path is empty.
  delete view.removeEntry({"a"});
  EXPECT_EQ(IdPath{}, view.currentIDPath());
  view.setCurrentIndexPath({0});
  // The selected b goes and c moves up to index 0, so the unchanged selection now names c.
  delete view.removeEntry({"b"});
  EXPECT_EQ(IdPath{"c"}, view.currentIDPath());
}

TEST_F(HierarchicalPathsTest, ImageEntriesShowTheirImageIdAsText) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    vhost::Application::instance().setDarkTheme(dark);
    CountingView view;
    TreeEntryVector roots;
    // The id at index 0 is the one shown in the light theme and the id at index 5 the one in the
    // dark theme, which gives 201 and 301 as texts.
    roots.push_back(new Entry("img", EntryImageIDs{201, 0, 0, 0, 0, 301, 0, 0, 0, 0}, true, false));
    roots.push_back(new Entry("svg", EntrySVGIDs{5, 6}, true, false));
    view.setEntriesAndUpdate(roots, true);
    view.setCurrentIndexPath({0});
    EXPECT_EQ(dark ? "301" : "201", view.text());
    view.setCurrentIndexPath({1});
    // An SVG entry has no such text: its path has one element, and that element is empty.
    EXPECT_EQ(IdPath{""}, view.currentValuePath());
  }
}

// --- The peer ------------------------------------------------------------------------------------

class HierarchicalViewTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    // Keys and mouse capture are global to the process. They are let go before the views, so that
    // a test that stopped in the middle of a drag does not leak its input state into the next one.
    winauto::releaseAllKeys();
    if (::GetCapture()) ::ReleaseCapture();
    // The views go while the window that shows them still exists.
    views.clear();
    content.reset();
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }

  HierarchicalView& makeView(int32_t kind = Window::kPanel) {
    // The views are held by pointer, so the references handed out stay valid when a later
    // push_back moves the vector's storage.
    views.push_back(std::make_unique<HierarchicalView>(Rect(10, 10, 200, 150)));
    HierarchicalView& view = *views.back();
    fill(view);
    view.setReorderable(true);
    // The window is created once and shared by later views of the same test, so kind has an effect
    // on the first call only, or after content was reset.
    if (!content) content = std::make_unique<ContentWindow>(300, 220, kind);
    content->window()->addWidget(&view);
    pump();
    return view;
  }
  // Needs a view that has been added to a window: a detached view has no peer to ask.
  static HWND tree(HierarchicalView& view) { return view.platformWidget()->GetSafeHwnd(); }
  static WinMfcHierarchicalView& peer(HierarchicalView& view) {
    return *static_cast<WinMfcHierarchicalView*>(view.platformWidget());
  }
  // The native item of an entry.
  static HTREEITEM itemOf(HierarchicalView& view, const IdPath& path) {
    BaseTreeEntryData* entry = view.entryWithIDPath(path);
    // Walks the native items depth first and compares the entry pointer that the peer keeps in
    // each item's lParam. It is a std::function because a lambda cannot call itself by name.
    // Handles should be looked up again after an update, since the rows may have been rebuilt.
    std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM first) -> HTREEITEM {
      for (HTREEITEM i = first; i; i = reinterpret_cast<HTREEITEM>(::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_NEXT,
                                                                                 reinterpret_cast<LPARAM>(i)))) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_PARAM;
        item.hItem = i;
        ::SendMessageW(tree(view), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (reinterpret_cast<BaseTreeEntryData*>(item.lParam) == entry) return i;
        // A row without children gives a null handle, for which the walk's loop does not run, and
        // that ends the recursion.
        const auto child = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(i)));
        if (HTREEITEM found = walk(child)) return found;
      }
      return nullptr;
    };
    return walk(reinterpret_cast<HTREEITEM>(::SendMessageW(tree(view), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  }
  static RECT labelOf(HierarchicalView& view, const IdPath& path) {
    // The message expects the item handle in the first bytes of the rectangle it is about to fill,
    // and TRUE asks for the label instead of the whole row. For a row under a collapsed parent no
    // rectangle is written, so its parents must be expanded first.
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = itemOf(view, path);
    ::SendMessageW(tree(view), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Double-clicks the row's label, which opens its editor on an editable
  // row; the editor, or null. The events so far are dropped.
  HWND doubleClickToEdit(HierarchicalView& view, const IdPath& path) {
    const RECT label = labelOf(view, path);
    winauto::doubleClick(tree(view), label.left + 5, (label.top + label.bottom) / 2);
    pump();
    // Moves past the double-click time, so that the next press in the test starts a new click.
    winauto::advanceClock(1000);
    taken();
    // The control answers null when no label is being edited, as after a double click on a row
    // that is not editable.
    return reinterpret_cast<HWND>(::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
  }
  void clickAt(HierarchicalView& view, int x, int y) {
    winauto::click(tree(view), x, y);
    pump();
    winauto::advanceClock(1000);  // the next click is no double click
  }
  void watch(HierarchicalView& view) {
    // The callbacks write into one shared list, so a test can check their order against each other
    // and not just whether they ran. They hold the view by reference and must not outlive it.
    view.setValueChangedCallback(new FunctionCallback([this] { events.push_back("changed"); }));
    view.setExpandCallback(new FunctionCallback([this, &view] {
      events.push_back("expand " + view.expandedEntry()->id() + " " +
                       std::to_string(view.expandedEntry()->isExpanded()));
    }));
    view.setDoubleClickCallback(new FunctionCallback([this] { events.push_back("double"); }));
    // The edited entry is read inside the callback, because it is null again once the edit is
    // over.
    view.setEditCallback(new FunctionCallback(
        [this, &view] { events.push_back("edit " + view.editedEntry()->id() + " " + view.editedEntry()->value()); }));
    view.setPotentialReorderCallback(new FunctionCallback([this, &view] {
      events.push_back("potential " + joined(view.potentialSource()) + ">" + joined(view.potentialTarget()));
    }));
    view.setReorderCallback(new FunctionCallback([this, &view] {
      events.push_back("reorder " + joined(view.reorderSource()) + ">" + joined(view.reorderTarget()));
    }));
  }
  static std::string joined(const IdPath& path) {
    std::string out;
    // A trailing empty id stays visible as a trailing slash: a, "" becomes "a/", which differs
    // from the plain "a".
    for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
    return out;
  }
  std::vector<std::string> taken() {
    std::vector<std::string> out;
    // Swapping empties the shared list, so each check sees just the events since the last call.
    // Calling it for this effect alone drops what a setup step caused.
    out.swap(events);
    return out;
  }

  std::unique_ptr<ContentWindow> content;
  std::vector<std::unique_ptr<HierarchicalView>> views;
  std::vector<std::string> events;
};

// The expansion callback deletes the view, as a client may whose last use
// of the view the expansion was: the callback runs once and nothing
// touches the view after it. Under the address sanitizer a write to the
// view after the callback is a use of freed memory.
TEST_F(HierarchicalViewTest, AViewDeletedByItsExpansionCallbackIsTouchedNoMore) {
  HierarchicalView& view = makeView();
  int expansions = 0;
  // The counter is a local of the test, so it can still be read after the view and its callbacks
  // are gone.
  view.setExpandCallback(new FunctionCallback([this, &expansions] {
    ++expansions;
    views.clear();
  }));
  const RECT a = labelOf(view, {"a"});
  // At a UI scale of 1 an x of 8 lies in the toggle strip, so this click first selects the row and
  // then expands it.
  clickAt(view, 8, (a.top + a.bottom) / 2);
  EXPECT_TRUE(views.empty());
  EXPECT_EQ(1, expansions);
}

TEST_F(HierarchicalViewTest, AReleaseSelectsAndTheLeftStripTogglesAtAnyDepth) {
  // Set before the view is made, so that the control is built at this scale.
  setUIScale(1.5);
  HierarchicalView& view = makeView();
  watch(view);
  const double s = 1.5;
  RECT a = labelOf(view, {"a"});
  // The strip is given in points, so the click has to be scaled like the control.
  clickAt(view, whole(11 * s), (a.top + a.bottom) / 2);
  EXPECT_EQ((std::vector<std::string>{"changed", "expand a 1"}), taken());
  EXPECT_EQ(IndexPath{0}, view.currentIndexPath());
  EXPECT_TRUE(view.entryWithIDPath({"a"})->isExpanded());
  // A child two levels deep toggles from the same strip.
  const RECT a1 = labelOf(view, {"a", "a1"});
  clickAt(view, whole(11 * s), (a1.top + a1.bottom) / 2);
  EXPECT_EQ((std::vector<std::string>{"changed", "expand a1 1"}), taken());
  // The row is already selected, so this click reports the toggle and no "changed".
  clickAt(view, whole(11 * s), (a1.top + a1.bottom) / 2);
  EXPECT_EQ((std::vector<std::string>{"expand a1 0"}), taken()) << "every toggle is reported, not the first only";
  clickAt(view, whole(11 * s), (a1.top + a1.bottom) / 2);
  EXPECT_EQ((std::vector<std::string>{"expand a1 1"}), taken());
  // Further right: selected only.
  const RECT a2 = labelOf(view, {"a", "a2"});
  // The click lands on the label, right of the strip: the selection changes and no expansion
  // follows.
  clickAt(view, a2.left + 5, (a2.top + a2.bottom) / 2);
  EXPECT_EQ(std::vector<std::string>{"changed"}, taken());
  EXPECT_EQ((IndexPath{0, 1}), view.currentIndexPath());
  // From code: stored, not reported.
  EXPECT_TRUE(view.setCurrentIndexPath({2}));
  EXPECT_EQ(IndexPath{2}, view.currentIndexPath());
  EXPECT_TRUE(taken().empty());
  EXPECT_FALSE(view.setCurrentIndexPath({0, 5}));
  EXPECT_TRUE(view.currentIndexPath().empty()) << "with a peer the selection was cleared first";
}

// A client whose selection callback puts fresh copies of its rows in the
// view (as a borderless popup's mirror does): the toggle of the same click
// goes to the new row of the clicked row's id path.
TEST_F(HierarchicalViewTest, TheStripTogglesTheClickedRowEvenWhenTheSelectionCallbackReplacesTheRows) {
  HierarchicalView& view = makeView();
  watch(view);
  // Replaces the recording callback that watch() installed; the other ones stay in place.
  view.setValueChangedCallback(new FunctionCallback([this, &view] {
    events.push_back("changed");
    TreeEntryVector copies;
    qdn::pui::treepaths::cloneAll(*view.entries(), copies);
    // Taken before the rows are replaced and set again afterwards. The index path still fits
    // because the copies have the same shape as the originals.
    const IndexPath selected = view.currentIndexPath();
    view.setEntriesAndUpdate(copies, true);
    view.setCurrentIndexPath(selected);
  }));
  const RECT a = labelOf(view, {"a"});
  clickAt(view, 8, (a.top + a.bottom) / 2);
  EXPECT_EQ((std::vector<std::string>{"changed", "expand a 1"}), taken());
  // Looked up by id path after the click: the entry that was clicked has been replaced, and it is
  // the copy that must carry the expanded flag.
  EXPECT_TRUE(view.entryWithIDPath({"a"})->isExpanded());
  EXPECT_EQ(IndexPath{0}, view.currentIndexPath());
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_STATE;
  item.stateMask = TVIS_EXPANDED;
  // The handle is fetched afresh for the same reason. The entry's flag and the native item's state
  // are separate, so both are checked.
  item.hItem = itemOf(view, {"a"});
  ASSERT_TRUE(::SendMessageW(tree(view), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_TRUE(item.state & TVIS_EXPANDED) << "the row shows open";
}

TEST_F(HierarchicalViewTest, DoubleClicksEditEditableRowsOnlyAndKeysExpand) {
  HierarchicalView& view = makeView();
  watch(view);
  // Changes the entry alone; the update below carries the state over to the native rows.
  view.entryWithIDPath({"a"})->setExpanded(true);
  view.update();
  EXPECT_TRUE(taken().empty()) << "a rebuild's expansions are not reported";
  // Not editable: the double-click callback, no expansion.
  RECT a = labelOf(view, {"a"});
  winauto::doubleClick(tree(view), a.left + 5, (a.top + a.bottom) / 2);
  pump();
  winauto::advanceClock(1000);
  // The first click selects and the double click is reported. That the row stays expanded matters
  // because the plain control would toggle it on a double click.
  EXPECT_EQ((std::vector<std::string>{"changed", "double"}), taken());
  EXPECT_TRUE(view.entryWithIDPath({"a"})->isExpanded());
  // Editable: the editor, then the edit callback for a changed text only.
  struct Case {
    const char* typed;
    int key;
    std::vector<std::string> events;
  };
  // Return with the text untouched and Escape after typing must both report nothing. The case that
  // really changes the value comes last, so the first two start from the original text.
  for (const Case& c : {Case{"", VK_RETURN, {}}, Case{"new", VK_ESCAPE, {}}, Case{"new", VK_RETURN, {"edit a2 new"}}}) {
    SCOPED_TRACE(c.typed);
    const HWND edit = doubleClickToEdit(view, {"a", "a2"});
    ASSERT_NE(nullptr, edit);
    // An empty string means that nothing is typed, not that the label is emptied.
    if (*c.typed) ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16(c.typed).c_str()));
    winauto::pressKey(c.key);
    pump();
    EXPECT_EQ(c.events, taken());
    EXPECT_EQ(nullptr, view.editedEntry());
  }
  EXPECT_EQ("new", view.entryWithIDPath({"a", "a2"})->value());
  // F2: the control's own start of an edit is refused.
  ::SetFocus(tree(view));
  // The focus was put on the tree first so that the key reaches the control, which would otherwise
  // be able to open a label editor without a double click.
  winauto::pressKey(VK_F2);
  pump();
  EXPECT_EQ(0, ::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
  // The Right key on a collapsed row: expanded, reported once.
  view.setCurrentIDPath({"a", "a1"});
  // Drops whatever the selection from code may have recorded, so that the key's own report stands
  // alone.
  taken();
  winauto::pressKey(VK_RIGHT);
  pump();
  EXPECT_EQ((std::vector<std::string>{"expand a1 1"}), taken());
  EXPECT_TRUE(view.entryWithIDPath({"a", "a1"})->isExpanded());
}

// Code that changes the rows under an open label editor ends the edit
// first, with the typed text, which the edit callback gets: a selection
// from code, or a taller view that shows the rows from the top again.
TEST_F(HierarchicalViewTest, ASelectionFromCodeOrAResizeThatScrollsEndsAnOpenEditWithItsText) {
  struct Road {
    const char* name;
    std::function<void(HierarchicalView&)> run;
  };
  const Road roads[] = {
      {"a selection from code", [](HierarchicalView& view) { EXPECT_TRUE(view.setCurrentIDPath({"b"})); }},
      {"a taller view", [](HierarchicalView& view) { view.setFrame(Rect(10, 10, 200, 150)); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    HierarchicalView& view = makeView();
    watch(view);
    view.entryWithIDPath({"a"})->setExpanded(true);
    // With a expanded there are six visible rows, too many for a height of 40, so the tree can
    // scroll down to c.
    view.setFrame(Rect(10, 10, 200, 40));
    view.update();
    ::SendMessageW(tree(view), WM_VSCROLL, SB_BOTTOM, 0);
    pump();
    // Without a scrolled tree the second case would prove nothing: its taller frame has to bring
    // the first rows back into sight.
    ASSERT_GT(::GetScrollPos(tree(view), SB_VERT), 0);
    const HWND edit = doubleClickToEdit(view, {"c"});
    ASSERT_NE(nullptr, edit);
    ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(u"new"));
    // The edit is still open at this point; no key has ended it.
    road.run(view);
    pump();
    EXPECT_EQ(std::vector<std::string>{"edit c new"}, taken());
    EXPECT_EQ(0, ::SendMessageW(tree(view), TVM_GETEDITCONTROL, 0, 0));
    EXPECT_EQ("new", view.entryWithIDPath({"c"})->value());
    // View and window both go, so that the next round starts from a fresh, unscrolled tree with no
    // editor.
    views.clear();
    content.reset();
  }
}

TEST_F(HierarchicalViewTest, ADraggedRowOffersDropPathsAndTheDropGoesToTheClient) {
  HierarchicalView& view = makeView();
  watch(view);
  view.entryWithIDPath({"a"})->setExpanded(true);
  view.update();
  const HWND h = tree(view);
  // The labels are measured before the drag; the rows keep their places during it because the peer
  // moves nothing.
  const RECT c = labelOf(view, {"c"}), a1 = labelOf(view, {"a", "a1"}), b = labelOf(view, {"b"});
  winauto::mouseDown(h, c.left + 5, c.top + 3);
  // Goes 13 pixels up from the press, far enough for the control to take it as a drag and not as a
  // click.
  winauto::mouseMove(h, c.left + 5, c.top - 10);
  winauto::mouseMove(h, a1.left + 5, a1.top + 2);  // the top 7 pixels of a first child
  pump();
  ASSERT_TRUE(peer(view).isDragging());
  // Above the first child there is no sibling to stand behind, so the path ends in the empty id
  // that means the front of that level.
  EXPECT_EQ((IdPath{"a", ""}), peer(view).dropPath());
  EXPECT_EQ(whole(view.frame().size.width), peer(view).dragImageWidth());
  // In the lower part of b the drop path becomes b itself, that is, directly behind it.
  winauto::mouseMove(h, b.left + 5, b.bottom - 2);
  winauto::mouseUp(h, b.left + 5, b.bottom - 2);
  pump();
  const std::vector<std::string> seen = taken();
  ASSERT_FALSE(seen.empty());
  ASSERT_GE(seen.size(), 2u);
  // Counted from the end because the number of potential-reorder reports before it depends on the
  // mouse moves.
  EXPECT_EQ("reorder c>b", seen[seen.size() - 2]);
  EXPECT_EQ("changed", seen.back()) << "then the row dragged is selected";
  EXPECT_EQ("a[a1[a1x] a2 a3] b c", toolkitShape(*view.entries())) << "the peer moves nothing";
  // Released outside: no reorder.
  winauto::advanceClock(1000);
  winauto::mouseDown(h, c.left + 5, c.top + 3);
  winauto::mouseMove(h, c.left + 5, c.top - 10);
  winauto::mouseUp(h, 900, 900);
  pump();
  // rfind from position 0 tests for a prefix. Reports of potential targets are allowed here; a
  // finished reorder is not.
  for (const std::string& e : taken()) EXPECT_NE(0u, e.rfind("reorder", 0)) << e;
}

// The program disables or hides the view during a drag.
TEST_F(HierarchicalViewTest, ADragWhoseTreeLosesThePointerEndsWithoutADrop) {
  // The steps live in a shared template, which gets what it needs from this fixture as functions:
  // making a view, finding a label, asking the peer about the drag, pumping messages and clearing
  // up between its runs.
  qdntest::expectADragWhoseTreeLosesThePointerEndsWithoutADrop<HierarchicalView>(
      [this]() -> HierarchicalView& { return makeView(); }, &labelOf, [](HierarchicalView& v) { return peer(v).isDragging(); },
      [this] { pump(); },
      [this] {
        views.clear();
        content.reset();
      });
}

// A drop or a drag's move whose callback deletes the view.
TEST_F(HierarchicalViewTest, AViewDeletedByItsReorderCallbacksIsTouchedNoMore) {
  // The second function is what the callbacks run to delete the view. The last one confirms that
  // they did so before it drops the window.
  qdntest::expectAViewDeletedByItsReorderCallbacksIsTouchedNoMore<HierarchicalView>(
      [this]() -> HierarchicalView& { return makeView(); }, [this] { views.clear(); }, &labelOf, [this] { pump(); },
      [this] {
        EXPECT_TRUE(views.empty());
        content.reset();
      });
}

// Guards the fault where the drag image took the frame's width in points
// as pixels and so showed part of the row at larger UI scales.
TEST_F(HierarchicalViewTest, TheDragImageIsTheRowsWidthAtTheUIScale) {
  setUIScale(2.0);
  HierarchicalView& view = makeView();
  const RECT c = labelOf(view, {"c"});
  winauto::mouseDown(tree(view), c.left + 5, c.top + 3);
  winauto::mouseMove(tree(view), c.left + 5, c.top - 12);
  pump();
  ASSERT_TRUE(peer(view).isDragging());
  // The frame is 200 points wide, which makes 400 pixels at a scale of 2.
  EXPECT_EQ(400, peer(view).dragImageWidth());
  // Released far outside the tree, which ends the drag without a drop.
  winauto::mouseUp(tree(view), 900, 900);
  pump();
}

TEST_F(HierarchicalViewTest, TheScrollPositionSurvivesAnUpdate) {
  HierarchicalView& view = makeView();
  TreeEntryVector many;
  // Forty rows are far more than a height of 150 can show, so position 12 is within the scroll
  // range.
  for (int i = 0; i < 40; ++i) many.push_back(text("r" + std::to_string(i)));
  view.setEntriesAndUpdate(many, true);
  ::SendMessageW(tree(view), WM_VSCROLL, static_cast<WPARAM>(MAKELONG(SB_THUMBPOSITION, 12)), 0);
  ASSERT_EQ(12, ::GetScrollPos(tree(view), SB_VERT));
  // An update rebuilds the rows, which by itself would put the tree back at the top.
  view.update();
  EXPECT_EQ(12, ::GetScrollPos(tree(view), SB_VERT));
}

// The colour of a pixel of the tree's picture.
uint32_t at(HWND h, int x, int y) { return qdntest::pixelAt(h, x, y); }

TEST_F(HierarchicalViewTest, RowsAreFilledBySelectionAndFocusAndImageRowsShowNoText) {
  vhost::Application::instance().setDarkTheme(false);
  HierarchicalView& view = makeView();
  TreeEntryVector roots;
  // No image is expected for this id, and the row must then stay blank instead of falling back on
  // its id as text.
  roots.push_back(new Entry("missing", EntryImageIDs{9999, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false));
  auto* disabled = text("disabled");
  disabled->setEnabled(false);
  roots.push_back(disabled);
  roots.push_back(text("third"));
  view.setEntriesAndUpdate(roots, true);
  const HWND h = tree(view);
  view.setCurrentIndexPath({1});
  ::SetFocus(content->view());
  // Painted at once, so that the pixels read below show the current selection and focus.
  winauto::paintWindows(h);
  const RECT missing = labelOf(view, {"missing"}), second = labelOf(view, {"disabled"});
  const uint32_t grey = qdntest::paintedRGB(qdn::aip::Color(0.85, 0.85, 0.85, 1));
  // Sampled one pixel inside the label's corner, where the fill is seen and not the letters.
  EXPECT_EQ(grey, at(h, second.left + 1, second.top + 1)) << "a disabled row is selected like any other";
  // No text where the image could not be read.
  EXPECT_FALSE(qdntest::WindowPicture(h).inked(missing, 0xFFFFFF));
  ::SetFocus(h);
  winauto::paintWindows(h);
  const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
  // A COLORREF keeps red in its lowest byte, while the picture's colours have red on top, so the
  // system colour is put together again in that order.
  EXPECT_EQ((static_cast<uint32_t>(GetRValue(hl)) << 16) | (GetGValue(hl) << 8) | GetBValue(hl),
            at(h, second.left + 1, second.top + 1));
}

TEST_F(HierarchicalViewTest, TheDropLineGoesAboveTheRowTheEntryWouldPrecede) {
  vhost::Application::instance().setDarkTheme(false);
  HierarchicalView& view = makeView();
  const HWND h = tree(view);
  // Asked for after the theme was switched, since the colour belongs to the current theme.
  const qdn::aip::Color accent = qdn::aip::Illustrator::instance()->uiThemeColor(qdn::aip::Illustrator::kPanelColors, 70);
  const RECT a = labelOf(view, {"a"}), b = labelOf(view, {"b"}), c = labelOf(view, {"c"});
  // Dragging a over the lower part of b: after b, the line on top of c.
  winauto::mouseDown(h, a.left + 5, a.top + 3);
  winauto::mouseMove(h, a.left + 5, a.top + 12);
  winauto::mouseMove(h, b.left + 5, b.bottom - 2);
  pump();
  ASSERT_EQ(IdPath{"b"}, peer(view).dropPath());
  winauto::paintWindows(h);
  // The line for "behind b" is drawn at the top edge of the next row, c. The check below makes
  // sure that it is not on b as well.
  EXPECT_EQ(qdntest::paintedRGB(accent), at(h, 100, c.top));
  EXPECT_NE(qdntest::paintedRGB(accent), at(h, 100, b.top));
  // After the last root: no line at all.
  winauto::mouseMove(h, c.left + 5, c.bottom - 2);
  pump();
  ASSERT_EQ(IdPath{"c"}, peer(view).dropPath());
  winauto::paintWindows(h);
  // Behind the last root there is no following row to carry the line, so none of the root rows may
  // show it.
  for (const RECT& r : {a, b, c}) EXPECT_NE(qdntest::paintedRGB(accent), at(h, 100, r.top));
  winauto::mouseUp(h, 900, 900);
  pump();
}

// --- Copies and ownership ------------------------------------------------------------------------------

TEST_F(HierarchicalViewTest, ACopyHasItsOwnEntriesTheSelectionAndNoCallbacks) {
  HierarchicalView& view = makeView();
  view.setCurrentIDPath({"a", "a1", "a1x"});
  // Set on the original so that the null checks on the copy mean something.
  view.setDoubleClickCallback(new FunctionCallback([] {}));
  view.setValueChangedCallback(new FunctionCallback([] {}));
  std::unique_ptr<HierarchicalView> copy(view.cloneView());
  EXPECT_EQ(toolkitShape(*view.entries()), toolkitShape(*copy->entries()));
  // Equal shapes with different addresses: the copy has entries of its own, so destroying one view
  // leaves the other's intact.
  EXPECT_NE(view.entryWithIDPath({"a", "a1"}), copy->entryWithIDPath({"a", "a1"}));
  // The full path shows that the copied entries were linked to their parents, which cloning a
  // single entry does not do.
  EXPECT_EQ((IdPath{"a", "a1", "a1x"}), copy->entryWithIDPath({"a", "a1", "a1x"})->idPath());
  EXPECT_EQ((IndexPath{0, 0, 0}), copy->currentIndexPath());
  EXPECT_EQ(nullptr, copy->doubleClickCallback());
  EXPECT_EQ(nullptr, copy->valueChangedCallback());
}

TEST_F(HierarchicalViewTest, WithoutOwnershipADestroyedViewLeavesItsEntries) {
  int deletions = 0;
  auto view = std::make_unique<HierarchicalView>(Rect(0, 0, 100, 100));
  TreeEntryVector roots;
  roots.push_back(new Tracked("kept", &deletions));
  view->setEntries(roots, false);
  // Cleared after the entries were set and before the view goes, because it is the destruction
  // that it has to affect. The flag is global and is put back at once, or later views would leak
  // their entries.
  qdn::pui::uiGlobals()->treeEntriesOwned = 0;
  view.reset();
  qdn::pui::uiGlobals()->treeEntriesOwned = 1;
  EXPECT_EQ(0, deletions);
  // The view left the entry alone, so the test has to free it; the count of 1 shows that it was
  // still alive until now.
  delete roots.at(0);
  EXPECT_EQ(1, deletions);
}

// --- Pictures ----------------------------------------------------------------------------------------------

TEST_F(HierarchicalViewTest, PicturesOfATreeAndAListView) {
  EntryImageIDs glyph{};
  // Fills the ten slots with consecutive ids, so an image id is there for whichever slot the theme
  // and state pick.
  for (int i = 0; i < 10; ++i) glyph[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string name = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "-dark" : "-light");
      SCOPED_TRACE(name);
      // The old view and window go before theme and scale change, so that the new ones are built
      // entirely under the new settings.
      views.clear();
      content.reset();
      vhost::Application::instance().setDarkTheme(dark);
      setUIScale(scale);
      HierarchicalView& view = makeView(Window::kModalDialog);
      view.entryWithIDPath({"a"})->setExpanded(true);
      view.entryWithIDPath({"a", "a1"})->setExpanded(true);
      view.insertEntry(new Entry("glyph", glyph, true, false), {"b"});
      view.setCurrentIDPath({"a", "a1", "a1x"});
      const HWND h = tree(view);
      ::SetFocus(h);
      const RECT a2 = labelOf(view, {"a", "a2"});
      winauto::doubleClick(h, a2.left + 5, (a2.top + a2.bottom) / 2);
      pump();
      winauto::paintWindows(content->view());
      // The picture is written for a person to look at; the test checks that it could be saved and
      // compares no pixels.
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("tree-edit-" + name + ".png")));
      // Escape ends the edit without a change, so a2 keeps its text for the next picture.
      winauto::pressKey(VK_ESCAPE);
      pump();
      winauto::advanceClock(1000);
      const RECT c = labelOf(view, {"c"}), a3 = labelOf(view, {"a", "a3"});
      winauto::mouseDown(h, c.left + 5, c.top + 3);
      winauto::mouseMove(h, c.left + 5, c.top - 12);
      // The top of a3 is the drop position, which puts the drop line and the drag image into the
      // picture.
      winauto::mouseMove(h, a3.left + 5, a3.top + 2);
      pump();
      winauto::paintWindows(content->view());
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("tree-drag-" + name + ".png")));
      // Far outside the window at both scales, so the drag ends without a reorder before the list
      // is added.
      winauto::mouseUp(h, 2000, 2000);
      pump();

      // This push_back may move the vector's storage, but the first view is held by pointer and
      // stays where it is, beside the new one in the same window.
      views.push_back(std::make_unique<HierarchicalView>(Rect(220, 10, 120, 150)));
      HierarchicalView& list = *views.back();
      TreeEntryVector rows;
      for (const char* row : {"Apple", "Berry", "Cherry"}) rows.push_back(text(row));
      list.setEntries(rows, true);
      list.setCurrentIndexPath({1});
      content->window()->addWidget(&list);
      pump();
      // Set once before the view has a peer and again now that it has one, so the picture shows
      // Berry selected.
      list.setCurrentIndexPath({1});
      winauto::paintWindows(content->view());
      EXPECT_TRUE(winauto::saveWindowPng(content->view(), qdntest::screenshotFile("tree-list-" + name + ".png")));
    }
  }
}

// The view's own operations follow the entries widget's, in their order;
// the typed copy, which callers do not use through the table, last.
TEST(HierarchicalViewTable, ItsOwnOperationsComeInTheirOrder) {
  using qdn::pui::HierarchicalEntriesWidget;
  // Compares places in the table of virtual functions: the view's first own operation must come
  // after one declared by the widget it derives from.
  EXPECT_GT(qdntest::slotOf(&HierarchicalView::clearSelection),
            qdntest::slotOf(&HierarchicalEntriesWidget::setEntries));
  // Moving one of these declarations, or putting a new virtual function among them, shifts the
  // places that callers through the table depend on.
  qdntest::expectSlotsInOrder(qdntest::slotOf(&HierarchicalView::clearSelection),
                              {
                                  QDN_SLOT(HierarchicalView, clearSelection),
                                  QDN_SLOT(HierarchicalView, expandCallback),
                                  QDN_SLOT(HierarchicalView, setExpandCallback),
                                  QDN_SLOT(HierarchicalView, expandedEntry),
                                  QDN_SLOT(HierarchicalView, doubleClickCallback),
                                  QDN_SLOT(HierarchicalView, setDoubleClickCallback),
                                  QDN_SLOT(HierarchicalView, editCallback),
                                  QDN_SLOT(HierarchicalView, setEditCallback),
                                  QDN_SLOT(HierarchicalView, editedEntry),
                                  QDN_SLOT(HierarchicalView, cloneView),
                              });
}

}  // namespace qdnpuiHierarchicalViewTest
}  // namespace
