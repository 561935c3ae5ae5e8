// Tree entry, tree view and list view handles, in the test's own process
// beside the simulated host: entries and their children, the view's roots
// beside the toolkit's tree, the records the view keeps alive, duplicates,
// and the user's collapses, edits and drags through the Windows layer's
// automation inside a running modal dialog.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestEditedTreeRows.h"
#include "qdnTestShownDialog.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreListView.h"
#include "qdncoreModalDialog.h"
#include "qdncoreTreeEntryData.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierarchicalView.h"

namespace {
namespace qdncoreTreeViewTest {

using namespace qdntest::uinames;
using qdn::core::HierarchicalView;
using qdn::core::ImageIDs;
using qdn::core::ListEntry;
using qdn::core::ListView;
using qdn::core::ModalDialog;
using qdn::core::SVGIDs;
using qdn::core::TreeEntry;
using Cell = TreeEntry::Cell;
using Path = std::vector<std::string>;

TreeEntry node(const std::string& id, bool editable = false, void* data = nullptr) {
  return TreeEntry(id, Cell(id), data, true, false, editable);
}

// "a(b c)" for a node a with children b and c.
std::string shape(const TreeEntry& e) { return qdntest::entryShape(e); }

std::string recordShape(qdn::pui::BaseTreeEntryData* r) {
  std::string out = r->id();
  if (r->children()->empty()) return out;
  out += "(";
  bool first = true;
  for (auto* c : *r->children()) {
    out += (first ? "" : " ") + recordShape(c);
    first = false;
  }
  return out + ")";
}

std::string roots(const HierarchicalView& view) {
  std::string out;
  for (const auto& e : *view.entries()) out += (out.empty() ? "" : " ") + shape(*e);
  return out;
}

qdn::pui::HierarchicalView* toolkitOf(const qdn::core::Widget& w) {
  return dynamic_cast<qdn::pui::HierarchicalView*>(qdn::core::__toolkitObject(w));
}

std::string toolkitRoots(const qdn::core::Widget& view) {
  std::string out;
  for (auto* r : *toolkitOf(view)->entries()) out += (out.empty() ? "" : " ") + recordShape(r);
  return out;
}

std::string rows(const ListView& view) {
  std::string out;
  for (const auto& e : *view.entries()) out += (out.empty() ? "" : " ") + e->id();
  return out;
}

class TreeViews : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    edited.reset();
    CorePlugin::TearDown();
  }
  // Fruit(Apple(Gala Fuji) Pear) Notes, Fruit expanded.
  static std::vector<TreeEntry> fruit() {
    TreeEntry fruit("Fruit", Cell("Fruit"), nullptr, true, true, false);
    TreeEntry apple = node("Apple");
    apple.pushChild(node("Gala"));
    apple.pushChild(node("Fuji"));
    fruit.pushChild(apple);
    fruit.pushChild(node("Pear", true));
    return {fruit, node("Notes", true)};
  }
  // Opens the editor on the row of `label` as the user does (a double
  // click), types `text` into it and runs `then` while it is open.
  static void editRow(HWND tree, const std::string& label, const std::string& text,
                      const std::function<void()>& then) {
    const RECT row = qdntest::treeLabelOf(tree, label);
    winauto::doubleClick(tree, row.left + 5, (row.top + row.bottom) / 2);
    pumpInput();
    ASSERT_NE(0, ::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)) << "the editor opened";
    winauto::typeText(text);
    pumpInput();
    then();
    pumpInput();
  }
  // A tree view for the tables of qdnTestEditedTreeRows.h, new for each
  // change.
  qdntest::editedtree::Kind<HierarchicalView, TreeEntry> editedKind() {
    qdntest::editedtree::Kind<HierarchicalView, TreeEntry> kind;
    kind.row = [](const std::string& id, bool editable) { return node(id, editable); };
    kind.text = [](const TreeEntry& e) { return e.value().text(); };
    kind.setEditCallback = [](HierarchicalView& v, qdn::core::Callback* c) { v.setEntryEditedCallback(c); };
    kind.setExpansionCallback = [](HierarchicalView& v, qdn::core::Callback* c) { v.setExpansionCallback(c); };
    kind.shown = [](HierarchicalView& v, const std::function<void(HWND)>& act) { whileShown(v, act); };
    kind.editE = [](HierarchicalView& v, const std::function<void(ModalDialog&)>& then) {
      ModalDialog dialog("Trees", Size(260, 180));
      ASSERT_TRUE(dialog.addWidget(v));
      winauto::setModalHandler([&](HWND, int call) {
        if (call == 0) editRow(v.platformWidget()->GetSafeHwnd(), "E", "typed", [&] { then(dialog); });
        dialog.dismiss();
      });
      dialog.show();
      winauto::setModalHandler(nullptr);
    };
    kind.toolkitShape = [](HierarchicalView& v) { return qdntest::toolkitShape(*toolkitOf(v)->entries()); };
    kind.fresh = [this]() -> HierarchicalView& {
      edited = std::make_unique<HierarchicalView>(Rect(10, 10, 200, 150));
      return *edited;
    };
    kind.letGo = [this] { edited.reset(); };
    return kind;
  }
  // Records a list's edits as "edit ID VALUE", the value its toolkit row
  // holds.
  static FunctionCallback listEdits(ListView& view, std::vector<std::string>& events) {
    return FunctionCallback([&view, &events] {
      std::unique_ptr<ListEntry> e(view.editedEntry());
      events.push_back("edit " + (e ? e->id() : "null") + " " + toolkitOf(view)->editedEntry()->value());
    });
  }
  // Shows a dialog holding the widget and runs `act` once it is up.
  static void whileShown(const qdn::core::Widget& view, std::function<void(HWND tree)> act) {
    qdntest::whileShownInDialog(view, "Trees", Size(260, 180), act);
  }
  // Runs `check` on a view that `make` makes, once on its own (the control
  // null) and once on another shown in a dialog. The user's selection is
  // never reported meanwhile.
  template <class View>
  static void onItsOwnAndShown(const std::function<View()>& make, const std::function<void(View&, HWND)>& check) {
    int reported = 0;
    FunctionCallback counted([&reported] { ++reported; });
    View alone = make();
    alone.setValueChangedCallback(&counted);
    check(alone, nullptr);
    View shown = make();
    shown.setValueChangedCallback(&counted);
    whileShown(shown, [&](HWND control) { check(shown, control); });
    EXPECT_EQ(0, reported);
  }

  std::unique_ptr<HierarchicalView> edited;
};

// --- Tree entries ----------------------------------------------------------------------------------

TEST_F(TreeViews, EntriesAndTheirChildren) {
  TreeEntry none("", Cell("x"), nullptr, true, true, true);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ("", none.id());
  EXPECT_EQ(qdn::core::ColumnEntry::CellTypeText, none.value().type());
  EXPECT_EQ("", none.value().text());
  TreeEntry parent = node("p");
  EXPECT_FALSE(parent.pushChild(none));
  EXPECT_FALSE(none.pushChild(parent));

  TreeEntry image("i", Cell(ImageIDs(5, 0, 0, 6, 0, 0)), nullptr, true, false, true);
  EXPECT_FALSE(image.isEditable());
  EXPECT_EQ(qdn::core::ColumnEntry::CellTypeImageIDs, image.value().type());
  image.setValue(Cell(SVGIDs(0, 7)));  // the PNG ids stay
  EXPECT_EQ(qdn::core::ColumnEntry::CellTypeSVGIDs, image.value().type());
  EXPECT_EQ(0, image.value().svgIDs().light);
  EXPECT_EQ(7, image.value().svgIDs().dark);
  image.setValue(Cell("text"));  // the image still shows
  EXPECT_EQ(qdn::core::ColumnEntry::CellTypeSVGIDs, image.value().type());

  struct Insert {
    const char* after;
    const char* id;
    bool result;
    const char* shape;
  };
  const Insert inserts[] = {
      {"", "e", true, "p(e a b)"},
      {"b", "e", true, "p(a b e)"},
      {"z", "e", false, "p(a b)"},
      {"a", "b", false, "p(a b)"},  // an id held already
  };
  for (const Insert& c : inserts) {
    SCOPED_TRACE(std::string(c.after) + "/" + c.id);
    TreeEntry p = node("p");
    p.pushChild(node("a"));
    p.pushChild(node("b"));
    EXPECT_EQ(c.result, p.insertChild(c.after, node(c.id)));
    EXPECT_EQ(c.shape, shape(p));
  }
  TreeEntry p = node("p");
  p.pushChild(node("a"));
  EXPECT_TRUE(p.pushChild(node("a")));  // pushChild does not check ids
  EXPECT_EQ("p(a a)", shape(p));

  TreeEntry leaf = node("leaf"), out = node("kept");
  EXPECT_FALSE(leaf.popChild(out));
  EXPECT_EQ("kept", out.id());
  EXPECT_TRUE(p.removeChild("a", out));
  EXPECT_EQ("a", out.id());
  EXPECT_EQ("p(a)", shape(p));
  EXPECT_EQ(Path{"leaf"}, leaf.idPath());

  TreeEntry copy(leaf);
  EXPECT_TRUE(copy == leaf);
  EXPECT_TRUE(node("leaf") != leaf);
  EXPECT_TRUE(TreeEntry() == none);
}

// --- Tree view ------------------------------------------------------------------------------------

TEST_F(TreeViews, TheRootsAndTheToolkitTreeChangeTogether) {
  HierarchicalView view(Rect(10, 10, 200, 150));
  view.setEntries(fruit());
  EXPECT_EQ("Fruit(Apple(Gala Fuji) Pear) Notes", roots(view));
  EXPECT_EQ(roots(view), toolkitRoots(view));
  EXPECT_EQ((Path{"Fruit", "Apple", "Gala"}), view.entryWithIDPath({"Fruit", "Apple", "Gala"})->idPath());

  EXPECT_FALSE(view.insertEntry(node("x"), Path{}));
  EXPECT_TRUE(view.insertEntry(node("first"), Path{""}));
  EXPECT_TRUE(view.insertEntry(node("kiwi"), Path{"Fruit", "Apple"}));
  EXPECT_FALSE(view.insertEntry(node("Pear"), Path{"Fruit", ""}));
  EXPECT_EQ("first Fruit(Apple(Gala Fuji) kiwi Pear) Notes", roots(view));
  EXPECT_EQ(roots(view), toolkitRoots(view));

  EXPECT_TRUE(view.reorderEntry({"Notes"}, {"Notes"}));
  EXPECT_EQ("first Fruit(Apple(Gala Fuji) kiwi Pear) Notes", roots(view));
  EXPECT_TRUE(view.reorderEntry({"Fruit", "Apple"}, {""}));
  EXPECT_EQ("Apple(Gala Fuji) first Fruit(kiwi Pear) Notes", roots(view));
  EXPECT_EQ(roots(view), toolkitRoots(view));
  // A move that cannot land (the target level holds the id) stays home.
  view.insertEntry(node("Gala"), Path{"Notes"});
  EXPECT_FALSE(view.reorderEntry({"Gala"}, {"Apple", "Fuji"}));
  EXPECT_EQ("Apple(Gala Fuji) first Fruit(kiwi Pear) Notes Gala", roots(view));
  EXPECT_EQ(roots(view), toolkitRoots(view));

  std::shared_ptr<TreeEntry> removed = view.removeEntry({"Fruit", "kiwi"});
  ASSERT_TRUE(removed);
  EXPECT_EQ("kiwi", removed->id());
  EXPECT_FALSE(view.removeEntry({"Fruit", "kiwi"}));
  EXPECT_FALSE(view.hasEntry({"Fruit", "kiwi"}));
}

TEST_F(TreeViews, ChildrenPushedLaterAppearAtUpdateWhichKeepsTheSelection) {
  HierarchicalView view(Rect(10, 10, 200, 150));
  std::vector<TreeEntry> entries = fruit();
  view.setEntries(entries);
  whileShown(view, [&](HWND) {
    ASSERT_TRUE(view.setSelectedIDPath({"Fruit", "Pear"}));
    entries[1].pushChild(node("Memo"));
    EXPECT_FALSE(view.hasEntry({"Notes", "Memo"}));
    TreeEntry pear = node("Pear2");
    entries[0].insertChild("", pear);  // moves the selection down by one
    view.update();
    EXPECT_TRUE(view.hasEntry({"Notes", "Memo"}));
    EXPECT_EQ((Path{"Fruit", "Pear"}), view.selectedIDPath());
    std::unique_ptr<TreeEntry> selected(view.selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_EQ("Pear", selected->id());
    EXPECT_EQ("Pear", view.text());
  });
}

TEST_F(TreeViews, ARemovedChildStaysAliveWhileTheViewShowsIt) {
  HierarchicalView view(Rect(10, 10, 200, 150));
  std::vector<TreeEntry> entries = fruit();
  view.setEntries(entries);
  whileShown(view, [&](HWND tree) {
    {
      TreeEntry apple = node("unused");
      ASSERT_TRUE(view.entryWithIDPath({"Fruit"})->removeChild("Apple", apple));
    }  // the last client handle of Apple (and Gala, Fuji) goes
    EXPECT_TRUE(view.hasEntry({"Fruit", "Apple", "Gala"}));  // still shown
    winauto::paintWindows(::GetParent(tree));
    view.update();
    EXPECT_FALSE(view.hasEntry({"Fruit", "Apple"}));
    EXPECT_EQ("Fruit(Pear) Notes", toolkitRoots(view));
    winauto::paintWindows(::GetParent(tree));
  });
  // A child popped off, its handle kept by the client, forgets its parent
  // once the view lets it go.
  TreeEntry pear = node("unused");
  ASSERT_TRUE(entries[0].popChild(pear));
  view.setEntries(entries);
  entries.clear();
  view.clearEntries();
  EXPECT_EQ(Path{"Pear"}, pear.idPath());
}

TEST_F(TreeViews, TheUsersCollapseEditsAndDragsReachTheCallbacks) {
  HierarchicalView view(Rect(10, 10, 200, 150));
  std::vector<TreeEntry> entries = fruit();
  view.setEntries(entries);
  view.setReorderable(true);
  std::vector<std::string> events;
  auto idOf = [](TreeEntry* e) {
    std::unique_ptr<TreeEntry> owned(e);
    return owned ? owned->id() + (owned->isExpanded() ? "+" : "-") : std::string("null");
  };
  auto joined = [](const Path& p) {
    std::string out;
    for (const auto& s : p) out += "/" + s;
    return out;
  };
  FunctionCallback expanded([&] { events.push_back("expand " + idOf(view.expandedEntry())); });
  FunctionCallback edited([&] {
    std::unique_ptr<TreeEntry> e(view.editedEntry());
    events.push_back("edit " + e->id() + " " + e->value().text());
  });
  FunctionCallback potential([&] {
    events.push_back("potential " + joined(view.potentialReorderSource()) + ">" +
                     joined(view.potentialReorderTarget()));
  });
  FunctionCallback reorder([&] {
    events.push_back("reorder " + joined(view.reorderSource()) + ">" + joined(view.reorderTarget()));
    view.reorderEntry(view.reorderSource(), view.reorderTarget());
  });
  view.setExpansionCallback(&expanded);
  view.setEntryEditedCallback(&edited);
  view.setPotentialReorderCallback(&potential);
  view.setReorderCallback(&reorder);
  whileShown(view, [&](HWND tree) {
    // The toggle strip of "Fruit" collapses it.
    const RECT fruitRow = qdntest::treeLabelOf(tree, "Fruit");
    winauto::click(tree, 5, (fruitRow.top + fruitRow.bottom) / 2);
    pumpInput();
    winauto::advanceClock(1000);
    EXPECT_FALSE(entries[0].isExpanded());
    EXPECT_FALSE(view.entries()->at(0)->isExpanded());
    std::unique_ptr<TreeEntry> outside(view.expandedEntry());
    EXPECT_FALSE(outside);
    winauto::pressKey(VK_RIGHT);
    pumpInput();
    winauto::advanceClock(1000);
    // An edit of "Notes".
    const RECT notes = qdntest::treeLabelOf(tree, "Notes");
    winauto::doubleClick(tree, notes.left + 5, (notes.top + notes.bottom) / 2);
    pumpInput();
    ASSERT_NE(0, ::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    winauto::typeText("Memo");
    winauto::pressKey(VK_RETURN);
    pumpInput();
    winauto::advanceClock(1000);
    // "Notes" dragged onto the top half of "Pear": after Fruit/Apple.
    qdntest::dragTreeRow(tree, "Memo", "Pear", 2);
  });
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ("expand Fruit-", events[0]);
  EXPECT_EQ("expand Fruit+", events[1]);
  EXPECT_EQ("edit Notes Memo", events[2]);
  EXPECT_EQ("reorder /Notes>/Fruit/Apple", events.back());
  EXPECT_EQ("potential /Notes>/Fruit/Apple", events[events.size() - 2]);
  EXPECT_EQ("Fruit(Apple(Gala Fuji) Notes Pear)", roots(view));
  EXPECT_EQ(roots(view), toolkitRoots(view));
}

TEST_F(TreeViews, ADuplicateHasNewEntriesWithoutUserData) {
  int data = 0;
  HierarchicalView view(Rect(10, 10, 200, 150));
  std::vector<TreeEntry> entries = fruit();
  entries[0].setUserData(&data);
  view.setEntries(entries);
  std::unique_ptr<HierarchicalView> copy(dynamic_cast<HierarchicalView*>(view.duplicate()));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(*copy != view);
  EXPECT_EQ(qdn::core::WidgetTypeHierarchicalView, copy->type());
  EXPECT_EQ(roots(view), roots(*copy));
  EXPECT_EQ(roots(view), toolkitRoots(*copy));
  EXPECT_EQ(nullptr, copy->entries()->at(0)->userData());
  EXPECT_TRUE(copy->entries()->at(0)->isExpanded());
  EXPECT_FALSE(*copy->entries()->at(0) == entries[0]);
}

TEST_F(TreeViews, ToolkitViewsAreWrappedAndEmptyHandlesAnswerNeutrally) {
  HierarchicalView view(Rect(10, 10, 200, 150));
  std::unique_ptr<HierarchicalView> tree(qdn::core::__wrapAs<HierarchicalView>(toolkitOf(view)));
  ASSERT_TRUE(tree);
  EXPECT_TRUE(*tree == view);
  ListView list(Rect(10, 10, 200, 150));
  std::unique_ptr<ListView> wrapped(qdn::core::__wrapAs<ListView>(toolkitOf(list)));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(qdn::core::WidgetTypeListView, wrapped->type());
  EXPECT_EQ(nullptr, qdn::core::__wrapAs<HierarchicalView>(toolkitOf(list)));

  HierarchicalView empty;
  EXPECT_EQ(nullptr, empty.entries());
  EXPECT_FALSE(empty.insertEntry(node("a"), {""}));
  EXPECT_FALSE(empty.reorderEntry({"a"}, {"b"}));
  EXPECT_EQ(nullptr, empty.selectedEntry());
  ListView none;
  EXPECT_EQ(-1, none.selectedIndex());
  EXPECT_EQ(nullptr, none.entries());
  EXPECT_FALSE(none.pushEntry(ListEntry("a", "A")));
}

// --- List view --------------------------------------------------------------------------------------

TEST_F(TreeViews, ListRowsAreSentAfreshOnEveryChange) {
  ListView view(Rect(10, 10, 120, 150));
  view.setEntries({ListEntry("a", "A"), ListEntry("b", "B"), ListEntry("c", "C", nullptr, true, true)});
  EXPECT_EQ(-1, view.selectedIndex());
  EXPECT_FALSE(view.setSelectedIndex(5));
  EXPECT_TRUE(view.setSelectedIndex(1));
  EXPECT_EQ("b", view.selectedID());
  EXPECT_EQ("B", view.selectedValue());

  auto* before = toolkitOf(view)->entries()->at(0);
  EXPECT_FALSE(view.pushEntry(ListEntry("a", "again")));
  EXPECT_EQ(before, toolkitOf(view)->entries()->at(0));  // nothing re-sent
  EXPECT_FALSE(view.insertEntry("z", ListEntry("d", "D")));
  EXPECT_TRUE(view.insertEntry("a", ListEntry("d", "D")));
  EXPECT_EQ("a d b c", rows(view));
  EXPECT_EQ(rows(view), toolkitRoots(view));
  ListEntry out("", "");
  EXPECT_TRUE(view.removeEntry("d", out));
  EXPECT_EQ("d", out.id());
  EXPECT_TRUE(view.popEntry(out));
  EXPECT_EQ("c", out.id());
  EXPECT_EQ("a b", toolkitRoots(view));

  // A reorder moves the kept rows too, so the next change keeps the order.
  EXPECT_TRUE(view.reorderEntry("b", ""));
  EXPECT_EQ("b a", rows(view));
  EXPECT_TRUE(view.pushEntry(ListEntry("e", "E")));
  EXPECT_EQ("b a e", toolkitRoots(view));
  view.entryWithID("a")->setValue("Apple");
  view.update();
  EXPECT_EQ("Apple", toolkitOf(view)->entries()->at(1)->value());
}

// Whether the tree control shows the row of `text` selected; with an empty
// `text`, whether it shows none.
bool showsSelected(HWND tree, const std::string& text) {
  const auto caret = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  return caret == (text.empty() ? nullptr : qdntest::treeRowNamed(tree, text));
}

// Rows a, b, c with b selected: a row inserted, removed or moved before it
// leaves the selection on b, in a view on its own and in a shown dialog
// (where the control shows b selected), and no selection callback runs.
// The selected row itself removed leaves none.
TEST_F(TreeViews, AListViewsSelectionStaysOnTheRowThroughRowEdits) {
  struct Case {
    const char* name;
    std::function<void(ListView&)> edit;
    std::string selected;
  };
  const Case cases[] = {
      {"a removed", [](ListView& v) { ListEntry out("", ""); EXPECT_TRUE(v.removeEntry("a", out)); }, "b"},
      {"d inserted after a", [](ListView& v) { EXPECT_TRUE(v.insertEntry("a", ListEntry("d", "d"))); }, "b"},
      {"d pushed", [](ListView& v) { EXPECT_TRUE(v.pushEntry(ListEntry("d", "d"))); }, "b"},
      {"c reordered first", [](ListView& v) { EXPECT_TRUE(v.reorderEntry("c", "")); }, "b"},
      {"rows set anew", [](ListView& v) { v.setEntries({ListEntry("x", "x"), ListEntry("b", "b")}); }, "b"},
      {"b removed", [](ListView& v) { ListEntry out("", ""); EXPECT_TRUE(v.removeEntry("b", out)); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    onItsOwnAndShown<ListView>(
        [] {
          ListView view(Rect(10, 10, 120, 150));
          view.setEntries({ListEntry("a", "a"), ListEntry("b", "b"), ListEntry("c", "c")});
          return view;
        },
        [&c](ListView& view, HWND tree) {
          ASSERT_TRUE(view.setSelectedID("b"));
          c.edit(view);
          EXPECT_EQ(c.selected, view.selectedID());
          std::unique_ptr<ListEntry> entry(view.selectedEntry());
          EXPECT_EQ(c.selected, entry ? entry->id() : std::string());
          if (tree) EXPECT_TRUE(showsSelected(tree, c.selected));
        });
  }
}

// Roots p, q, r with q selected: a root removed, inserted or moved before
// it, or q moved itself, leaves the selection on q, on its own and shown in
// a dialog (where the control shows q selected). q removed leaves none.
TEST_F(TreeViews, ATreeViewsSelectionStaysOnTheEntryThroughEdits) {
  struct Case {
    const char* name;
    std::function<void(HierarchicalView&)> edit;
    Path selected;
  };
  const Case cases[] = {
      {"p removed", [](HierarchicalView& v) { EXPECT_TRUE(v.removeEntry({"p"})); }, {"q"}},
      {"s inserted first", [](HierarchicalView& v) { EXPECT_TRUE(v.insertEntry(node("s"), {""})); }, {"q"}},
      {"r reordered first", [](HierarchicalView& v) { EXPECT_TRUE(v.reorderEntry({"r"}, {""})); }, {"q"}},
      {"q moved into p", [](HierarchicalView& v) { EXPECT_TRUE(v.reorderEntry({"q"}, {"p", ""})); }, {"p", "q"}},
      {"roots set anew", [](HierarchicalView& v) { v.setEntries({node("x"), node("q")}); }, {"q"}},
      {"q removed", [](HierarchicalView& v) { EXPECT_TRUE(v.removeEntry({"q"})); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = c.selected.empty() ? "" : c.selected.back();
    onItsOwnAndShown<HierarchicalView>(
        [] {
          HierarchicalView view(Rect(10, 10, 200, 150));
          TreeEntry p("p", Cell("p"), nullptr, true, true, false);
          p.pushChild(node("p1"));
          view.setEntries({p, node("q"), node("r")});
          return view;
        },
        [&c, &id](HierarchicalView& view, HWND tree) {
          ASSERT_TRUE(view.setSelectedIDPath({"q"}));
          c.edit(view);
          EXPECT_EQ(c.selected, view.selectedIDPath());
          std::unique_ptr<TreeEntry> entry(view.selectedEntry());
          EXPECT_EQ(id, entry ? entry->id() : std::string());
          if (tree) EXPECT_TRUE(showsSelected(tree, id));
        });
  }
}

// A drag released outside the list drops nothing and leaves no potential
// reorder behind: the next drag over the same place asks the client again.
TEST_F(TreeViews, AListDragEndedWithoutADropLeavesNoPotentialReorderBehind) {
  ListView view(Rect(10, 10, 120, 150));
  view.setEntries({ListEntry("a", "One"), ListEntry("b", "Two"), ListEntry("c", "Three")});
  view.setReorderable(true);
  std::vector<std::string> offers, drops;
  FunctionCallback potential([&] {
    offers.push_back(view.potentialReorderSource().back() + ">" + view.potentialReorderTarget().back());
  });
  FunctionCallback reorder([&] { drops.push_back(view.reorderSource().back()); });
  view.setPotentialReorderCallback(&potential);
  view.setReorderCallback(&reorder);
  std::vector<Path> afterwards;
  whileShown(view, [&](HWND tree) {
    const RECT three = qdntest::treeLabelOf(tree, "Three"), one = qdntest::treeLabelOf(tree, "One");
    for (int drag = 0; drag < 2; ++drag) {
      winauto::advanceClock(1000);
      qdntest::dragAndReleaseOutside(tree, POINT{three.left + 5, (three.top + three.bottom) / 2},
                                     POINT{one.left + 5, (one.top + one.bottom) / 2});
      afterwards.push_back(view.potentialReorderSource());
      afterwards.push_back(view.potentialReorderTarget());
    }
  });
  EXPECT_EQ((std::vector<std::string>{"c>a", "c>a"}), offers);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(std::vector<Path>(4), afterwards);
  EXPECT_EQ("", view.selectedID()) << "a drag released outside selects nothing";
}

TEST_F(TreeViews, AListLabelEditedIsShownReportedAndKeptThroughTheNextSend) {
  int data = 0;
  ListView view(Rect(10, 10, 120, 150));
  view.setEntries({ListEntry("a", "One", &data), ListEntry("b", "Two"), ListEntry("c", "Three", nullptr, true, true)});
  view.setReorderable(true);
  std::vector<std::string> events;
  FunctionCallback edited = listEdits(view, events);
  FunctionCallback reorder([&] {
    events.push_back("reorder " + view.reorderSource()[0] + ">" + view.reorderTarget()[0]);
    view.reorderEntry(view.reorderSource()[0], view.reorderTarget()[0]);
  });
  view.setEntryEditedCallback(&edited);
  view.setReorderCallback(&reorder);
  whileShown(view, [&](HWND tree) {
    editRow(tree, "Three", "Drei", [] { winauto::pressKey(VK_RETURN); });
    winauto::advanceClock(1000);
    EXPECT_NE(nullptr, qdntest::treeRowNamed(tree, "Drei"));
    qdntest::dragTreeRow(tree, "Drei", "One", 2);
    EXPECT_NE(nullptr, qdntest::treeRowNamed(tree, "Drei"));
    view.update();
    EXPECT_NE(nullptr, qdntest::treeRowNamed(tree, "Drei"));
    EXPECT_EQ(nullptr, qdntest::treeRowNamed(tree, "Three"));
  });
  EXPECT_EQ((std::vector<std::string>{"edit c Drei", "reorder c>"}), events);
  EXPECT_EQ("c a b", rows(view));
  EXPECT_EQ("c a b", toolkitRoots(view));
  std::unique_ptr<ListView> copy(dynamic_cast<ListView*>(view.duplicate()));
  EXPECT_EQ("c a b", rows(*copy));
  EXPECT_EQ(nullptr, copy->entryWithID("a")->userData());
}

// The user renames Three to Drei: the edited entry answers the typed text,
// and the rows keep it (the entry given to the list holds it) through the
// program's next push, made once the edit is in or while the editor is
// still open.
TEST_F(TreeViews, AListKeepsTheLabelTheUserTyped) {
  for (bool whileOpen : {false, true}) {
    SCOPED_TRACE(whileOpen ? "pushed while the editor is open" : "pushed after Enter");
    ListView view(Rect(10, 10, 120, 150));
    const ListEntry three("c", "Three", nullptr, true, true);
    view.setEntries({ListEntry("a", "One"), ListEntry("b", "Two"), three});
    std::vector<std::string> edited;
    FunctionCallback callback([&] {
      std::unique_ptr<ListEntry> e(view.editedEntry());
      edited.push_back(e ? e->id() + " " + e->value() : "null");
    });
    view.setEntryEditedCallback(&callback);
    whileShown(view, [&](HWND tree) {
      editRow(tree, "Three", "Drei", [&] {
        if (whileOpen) {
          EXPECT_TRUE(view.pushEntry(ListEntry("d", "Four")));
        } else {
          winauto::pressKey(VK_RETURN);
        }
      });
      if (!whileOpen) EXPECT_TRUE(view.pushEntry(ListEntry("d", "Four")));
      EXPECT_NE(nullptr, qdntest::treeRowNamed(tree, "Drei"));
      EXPECT_EQ(nullptr, qdntest::treeRowNamed(tree, "Three"));
    });
    EXPECT_EQ((std::vector<std::string>{"c Drei"}), edited);
    EXPECT_EQ("a b c d", rows(view));
    EXPECT_EQ("Drei", view.entryWithID("c")->value());
    EXPECT_EQ("Drei", three.value());
  }
}

// The first click of a double click selects the row, and the selection's
// callback moves it to the front (as a client does): the double click
// edits the row that was pressed, where it is now.
TEST_F(TreeViews, ADoubleClickEditsTheRowThatWasPressedWhereverTheSelectionMovedIt) {
  ListView view(Rect(10, 10, 120, 150));
  view.setEntries({ListEntry("a", "One"), ListEntry("b", "Two", nullptr, true, true),
                   ListEntry("c", "Three", nullptr, true, true)});
  std::vector<std::string> events;
  FunctionCallback selected([&] {
    std::unique_ptr<ListEntry> e(view.selectedEntry());
    if (e && view.entries()->front()->id() != e->id()) view.reorderEntry(e->id(), "");
  });
  FunctionCallback edited = listEdits(view, events);
  view.setValueChangedCallback(&selected);
  view.setEntryEditedCallback(&edited);
  whileShown(view, [&](HWND tree) {
    editRow(tree, "Three", "Drei", [] { winauto::pressKey(VK_RETURN); });
  });
  EXPECT_EQ((std::vector<std::string>{"edit c Drei"}), events);
  EXPECT_EQ("c a b", rows(view));
  const std::unique_ptr<ListEntry> chosen(view.selectedEntry());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ("c", chosen->id()) << "the release selected the row double-clicked";
}

// The edit ends, stored into its entry, before each of the program's
// changes of the entries; its callback may change the entries itself.
TEST_F(TreeViews, AnOpenEditIsStoredIntoItsEntryThroughTheProgramsChanges) {
  qdntest::editedtree::checkAnEditIsStoredThroughTheProgramsChanges(editedKind());
}

TEST_F(TreeViews, AnEditCallbackRunByTheProgramsChangeMayChangeTheEntriesItself) {
  qdntest::editedtree::checkAnEditCallbackRunByTheProgramsChangeMayChangeTheRows(editedKind());
}

TEST_F(TreeViews, AProgramsCollapseOfTheSelectedRowsParentHolds) {
  qdntest::editedtree::checkAProgramsCollapseHolds(editedKind());
}

TEST_F(TreeViews, AProgramsSelectionInsideACollapsedRowTellsNoExpansion) {
  qdntest::editedtree::checkAProgramsSelectionInsideACollapsedRowTellsNoExpansion(editedKind());
}

TEST_F(TreeViews, ADropNeverOpensWhatTheProgramCollapsedDuringTheDrag) {
  qdntest::editedtree::checkADropNeverOpensWhatTheProgramCollapsed(editedKind());
}

TEST_F(TreeViews, AnEditCallbackRunByTheProgramsChangeMayLetTheViewGo) {
  qdntest::editedtree::checkAnEditCallbackMayLetTheViewGo(editedKind());
}

// The edit callback that the program's change of a list runs lets the list
// go, as a client closes its form once the edit is in: the form's handle is
// deleted and, unless another handle keeps the list, the window's as well.
// The change stops there, answering what it answers for no list; where a
// handle still names the list, the change goes on in it.
TEST_F(TreeViews, AListEditCallbackRunByTheProgramsChangeMayLetTheListGo) {
  struct Change {
    const char* name;
    std::function<bool(ListView&)> change;  // what the change answers for no list
    std::string rows;                       // afterwards, while another handle keeps the list
  };
  const Change changes[] = {
      {"setEntries", [](ListView& v) { v.setEntries({ListEntry("x", "X")}); return true; }, "x"},
      {"pushEntry", [](ListView& v) { return !v.pushEntry(ListEntry("d", "Four")); }, "a b c d"},
      {"popEntry",
       [](ListView& v) {
         ListEntry out("", "");
         return !v.popEntry(out);
       },
       "a b"},
      {"insertEntry", [](ListView& v) { return !v.insertEntry("a", ListEntry("n", "New")); }, "a n b c"},
      {"removeEntry",
       [](ListView& v) {
         ListEntry out("", "");
         return !v.removeEntry("a", out);
       },
       "b c"},
      {"reorderEntry", [](ListView& v) { return !v.reorderEntry("c", ""); }, "c a b"},
      {"update", [](ListView& v) { v.update(); return true; }, "a b c"},
      {"clearEntries", [](ListView& v) { v.clearEntries(); return true; }, ""},
      {"setSelectedIndex", [](ListView& v) { return !v.setSelectedIndex(2); }, "a b c"},
      {"setSelectedID", [](ListView& v) { return !v.setSelectedID("c"); }, "a b c"},
      {"setSelectedValue", [](ListView& v) { return !v.setSelectedValue("Three"); }, "a b c"},
      {"clearSelection", [](ListView& v) { v.clearSelection(); return true; }, "a b c"},
  };
  for (bool anotherKeepsIt : {false, true}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (anotherKeepsIt ? ", another handle keeps the list" : ""));
      auto form = std::make_unique<ListView>(Rect(10, 10, 120, 150));
      form->setEntries({ListEntry("a", "One"), ListEntry("b", "Two", nullptr, true, true), ListEntry("c", "Three")});
      qdntest::letGoInTheEditCallback<ListView>(
          std::move(form), anotherKeepsIt,
          [](ListView& v, qdn::core::Callback* edited) { v.setEntryEditedCallback(edited); },
          [](HWND tree, const std::function<void()>& then) { editRow(tree, "Two", "typed", then); },
          [&c](ListView& view, ListView* kept) {
            const bool answer = c.change(view);
            if (kept) {
              EXPECT_EQ(c.rows, rows(*kept));
            } else {
              EXPECT_TRUE(answer) << "the change stopped";
            }
          });
    }
  }
}

// Whether the row of the label shows its children.
bool rowOpen(HWND tree, const std::string& label) {
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_STATE;
  item.stateMask = TVIS_EXPANDED;
  item.hItem = qdntest::treeRowNamed(tree, label);
  return item.hItem && ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) &&
         (item.state & TVIS_EXPANDED) != 0;
}

// The user drags a row and drops it near the left edge of another: the
// release selects the row dragged, where the client's reorder put it, and
// tells the selection callback that row; the row under the pointer neither
// opens nor closes.
TEST_F(TreeViews, ADropSelectsTheRowDraggedAndTogglesNothing) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<qdn::core::Widget>()> make;
    std::string dragged, onto, selected;
  };
  const Case cases[] = {
      {"list",
       [] {
         auto list = std::make_unique<ListView>(Rect(10, 10, 120, 150));
         list->setEntries({ListEntry("a", "One"), ListEntry("b", "Two"), ListEntry("c", "Three"), ListEntry("d", "Four")});
         return std::unique_ptr<qdn::core::Widget>(std::move(list));
       },
       "Four", "One", "d"},
      {"tree",
       [] {
         auto tree = std::make_unique<HierarchicalView>(Rect(10, 10, 200, 150));
         tree->setEntries(fruit());
         return std::unique_ptr<qdn::core::Widget>(std::move(tree));
       },
       "Notes", "Fruit", "Notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<qdn::core::Widget> made = c.make();
    auto* list = dynamic_cast<ListView*>(made.get());
    auto* tree = dynamic_cast<HierarchicalView*>(made.get());
    std::vector<std::string> told;
    int expansions = 0;
    auto selectedNow = [&] { return list ? list->selectedID() : tree->selectedIDPath().back(); };
    FunctionCallback selected([&] { told.push_back(selectedNow()); });
    FunctionCallback expanded([&] { ++expansions; });
    FunctionCallback reorder([&] {
      if (list) list->reorderEntry(list->reorderSource()[0], list->reorderTarget()[0]);
      if (tree) tree->reorderEntry(tree->reorderSource(), tree->reorderTarget());
    });
    if (list) {
      list->setReorderable(true);
      list->setReorderCallback(&reorder);
      list->setValueChangedCallback(&selected);
    } else {
      tree->setReorderable(true);
      tree->setReorderCallback(&reorder);
      tree->setValueChangedCallback(&selected);
      tree->setExpansionCallback(&expanded);
    }
    bool openBefore = false, openAfter = false;
    whileShown(*made, [&](HWND control) {
      openBefore = rowOpen(control, c.onto);
      const RECT from = qdntest::treeLabelOf(control, c.dragged), onto = qdntest::treeLabelOf(control, c.onto);
      winauto::mouseDown(control, from.left + 5, from.top + 3);
      winauto::mouseMove(control, from.left + 5, from.top - 12);
      winauto::mouseMove(control, 3, onto.top + 2);
      winauto::mouseUp(control, 3, onto.top + 2);
      pumpInput();
      openAfter = rowOpen(control, c.onto);
    });
    EXPECT_EQ(c.selected, selectedNow());
    EXPECT_EQ((std::vector<std::string>{c.selected}), told);
    EXPECT_EQ(openBefore, openAfter) << "nothing opened or closed";
    EXPECT_EQ(0, expansions);
  }
}

TEST_F(TreeViews, PicturesOfATreeAndAList) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    setUIScale(scale);
    HierarchicalView tree(Rect(10, 10, 150, 150));
    std::vector<TreeEntry> entries = fruit();
    TreeEntry glyph("Glyph", Cell(ImageIDs(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009)), nullptr,
                    true, false, false);
    entries[0].pushChild(glyph);
    entries.push_back(TreeEntry("Closed", Cell("Closed"), nullptr, true, false, false));
    entries.back().pushChild(node("Hidden"));
    tree.setEntries(entries);
    ListView list(Rect(170, 10, 80, 150));
    list.setEntries({ListEntry("a", "One"), ListEntry("b", "Two"), ListEntry("c", "Three")});
    list.setSelectedIndex(1);
    ModalDialog dialog("Trees", Size(260, 170));
    ASSERT_TRUE(dialog.addWidget(tree));
    ASSERT_TRUE(dialog.addWidget(list));
    const std::string file =
        qdntest::screenshotFile("ui-trees-scale" + std::to_string(static_cast<int>(scale)) + ".png");
    winauto::setModalHandler([&](HWND window, int call) {
      if (call == 0) {
        tree.setSelectedIDPath({"Fruit", "Apple"});
        winauto::paintWindows(window);
        EXPECT_TRUE(winauto::saveWindowPng(window, file));
      }
      dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
}

}  // namespace qdncoreTreeViewTest
}  // namespace
