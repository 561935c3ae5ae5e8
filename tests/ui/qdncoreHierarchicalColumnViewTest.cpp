// Tree column entry and hierarchical column view handles, in the test's
// own process beside the simulated host: cells, children and identity of
// the entries; the view's root entries beside the toolkit's tree, paths,
// duplicates; the user's clicks, expansions, edits, header drags and row
// drags through the Windows layer's automation inside a modal dialog.

#include "qdncoreHierarchicalColumnView.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcHierColumnView.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestEditedTreeRows.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreModalDialog.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierColumnView.h"
#include "vhApplication.h"

namespace {
namespace qdncoreHierarchicalColumnViewTest {

using namespace qdntest::uinames;
using qdn::core::HierarchicalColumnView;
using qdn::core::ImageIDs;
using qdn::core::ModalDialog;
using qdn::core::SVGIDs;
using qdn::core::TreeColumnEntry;
using qdntest::toolkitShape;
using Cell = TreeColumnEntry::Cell;
using Path = std::vector<std::string>;

std::string describe(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    if (!out.empty()) out += " ";
    switch (c.type()) {
      case qdn::core::ColumnEntry::CellTypeText: out += "text(" + c.text() + ")"; break;
      case qdn::core::ColumnEntry::CellTypeImageIDs: out += "png(" + std::to_string(c.imageIDs().light1x) + ")"; break;
      case qdn::core::ColumnEntry::CellTypeSVGIDs: out += "svg(" + std::to_string(c.svgIDs().light) + ")"; break;
    }
  }
  return out;
}

TreeColumnEntry node(const std::string& id, const std::string& text, bool editable = false) {
  return TreeColumnEntry(id, {Cell(text), Cell(text + " note")}, {}, true, false, {editable, editable});
}

std::string shape(const qdn::core::TreeColumnEntryVector& list) {
  std::string out;
  for (const auto& e : list) {
    if (!out.empty()) out += " ";
    out += e ? e->id() : "<null>";
    auto* children = e ? qdn::core::__treeColumnEntryChildren(*e) : nullptr;
    if (children && !children->empty()) out += "[" + shape(*children) + "]";
  }
  return out;
}

class HierarchicalColumnViews : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    toolkit = std::make_unique<qdn::pui::HierColumnView>(qdn::aip::Rect(10, 10, 260, 140), 2, true);
    toolkit->columnTitles()->at(0) = "Name";
    toolkit->columnTitles()->at(1) = "Note";
    toolkit->setColumnWidths({100, 120});
    view.reset(qdn::core::__wrapAs<HierarchicalColumnView>(toolkit.get()));
    ASSERT_NE(nullptr, view);
    view->setEntries(roots());
  }
  // a[a1 a2] b c, a collapsed.
  static std::vector<TreeColumnEntry> roots() {
    TreeColumnEntry a = node("a", "Alpha");
    a.pushChild(node("a1", "Alpha one", true));
    a.pushChild(node("a2", "Alpha two"));
    return {a, node("b", "Beta"), node("c", "Gamma")};
  }
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    view.reset();
    toolkit.reset();
    CorePlugin::TearDown();
  }
  // Shows a dialog holding the view and runs `act` once it is up.
  void whileShown(std::function<void(HWND tree)> act) {
    whileShownIn([&](ModalDialog&, HWND tree) { act(tree); });
  }
  void whileShownIn(std::function<void(ModalDialog& dialog, HWND tree)> act) {
    ModalDialog dialog("Tree Columns", Size(280, 170));
    ASSERT_TRUE(dialog.addWidget(*view));
    winauto::setModalHandler([&](HWND, int call) {
      if (call == 0) act(dialog, view->platformWidget()->GetSafeHwnd());
      dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
  // The label rectangle of the shown row at `index`.
  static RECT rowAt(HWND tree, int index) {
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    for (int i = 0; item && i < index; ++i)
      item = reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }

  // This view for the tables of qdnTestEditedTreeRows.h: each row's note
  // is its edited text.
  qdntest::editedtree::Kind<HierarchicalColumnView, TreeColumnEntry> editedKind() {
    qdntest::editedtree::Kind<HierarchicalColumnView, TreeColumnEntry> kind;
    kind.row = [](const std::string& id, bool editable) { return node(id, id, editable); };
    kind.text = [](const TreeColumnEntry& e) { return e.cells()[1].text(); };
    kind.setEditCallback = [](HierarchicalColumnView& v, qdn::core::Callback* c) { v.setCellEditCallback(c); };
    kind.setExpansionCallback = [](HierarchicalColumnView& v, qdn::core::Callback* c) { v.setExpansionCallback(c); };
    kind.shown = [this](HierarchicalColumnView&, const std::function<void(HWND)>& act) { whileShown(act); };
    kind.editE = [this](HierarchicalColumnView&, const std::function<void(ModalDialog&)>& then) {
      whileShownIn([&](ModalDialog& dialog, HWND tree) {
        const RECT e = rowAt(tree, 2);  // P, S, E
        winauto::doubleClick(tree, 160, (e.top + e.bottom) / 2);
        pumpInput();
        ASSERT_NE(0, ::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)) << "the editor opened";
        winauto::typeText("typed");
        pumpInput();
        then(dialog);
        pumpInput();
      });
    };
    kind.toolkitShape = [this](HierarchicalColumnView&) { return qdntest::toolkitShape(*toolkit->entries()); };
    kind.fresh = [this]() -> HierarchicalColumnView& {
      if (!view) view.reset(qdn::core::__wrapAs<HierarchicalColumnView>(toolkit.get()));
      return *view;
    };
    kind.letGo = [this] { view.reset(); };
    return kind;
  }

  std::unique_ptr<qdn::pui::HierColumnView> toolkit;
  std::unique_ptr<HierarchicalColumnView> view;
};

// --- Entries ---------------------------------------------------------------------------------------

TEST_F(HierarchicalColumnViews, EntriesKeepEveryCellAndTheirChildren) {
  ImageIDs png(100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const std::vector<Cell> mixed = {Cell("a"), Cell(png), Cell(SVGIDs(7, 8))};
  struct Case {
    const char* name;
    std::function<TreeColumnEntry()> make;
    const char* cells;
  };
  for (const Case& c : {
           Case{"constructor", [&] { return TreeColumnEntry("x", mixed, {}, true, false, {}); },
                "text(a) png(100) svg(7)"},
           Case{"setCells",
                [&] {
                  TreeColumnEntry e("x", {Cell("old")}, {}, true, false, {});
                  e.setCells(mixed);
                  return e;
                },
                "text(a) png(100) svg(7)"},
           Case{"2x ids only",
                [] { return TreeColumnEntry("x", {Cell(ImageIDs(0, 0, 5, 0, 0, 0, 0, 5, 0, 0))}, {}, true, false, {}); },
                "text()"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cells, describe(c.make().cells()));
  }
  TreeColumnEntry empty("", mixed, {}, true, false, {});
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ("", empty.id());
  EXPECT_FALSE(empty.pushChild(node("k", "K")));
  EXPECT_FALSE(TreeColumnEntry().pushChild(node("k", "K")));

  TreeColumnEntry parent = node("p", "P");
  EXPECT_TRUE(parent.insertChild("", node("first", "F")));
  EXPECT_FALSE(parent.insertChild("absent", node("x", "X")));
  EXPECT_FALSE(parent.insertChild("", node("first", "again"))) << "the id is held";
  EXPECT_TRUE(parent.insertChild("first", node("second", "S")));
  EXPECT_EQ(2u, parent.childCount());
  std::unique_ptr<TreeColumnEntry> second(parent.childAt(1));
  EXPECT_EQ("second", second->id());
  TreeColumnEntry out = node("out", "O");
  TreeColumnEntry leaf = node("leaf", "L");
  EXPECT_FALSE(leaf.popChild(out));
  EXPECT_EQ("out", out.id()) << "left unchanged";
  EXPECT_TRUE(parent.popChild(out));
  EXPECT_TRUE(out == *second);
  // Copies share; equal arguments make another entry.
  TreeColumnEntry copy(leaf);
  EXPECT_TRUE(copy == leaf);
  EXPECT_TRUE(node("leaf", "L") != leaf);
}

// --- The view ---------------------------------------------------------------------------------------

TEST_F(HierarchicalColumnViews, TheRootsAndTheToolkitTreeChangeTogether) {
  EXPECT_EQ("a[a1 a2] b c", shape(*view->entries()));
  EXPECT_EQ("a[a1 a2] b c", toolkitShape(*toolkit->entries()));
  EXPECT_TRUE(view->reorderEntry({"b"}, {"b"}));
  EXPECT_EQ("a[a1 a2] b c", shape(*view->entries()));
  ASSERT_TRUE(view->insertEntry(node("first", "First"), {""}));
  EXPECT_EQ("first a[a1 a2] b c", shape(*view->entries()));
  ASSERT_TRUE(view->insertEntry(node("a0", "Zero"), {"a", ""}));
  EXPECT_EQ("first a[a0 a1 a2] b c", toolkitShape(*toolkit->entries()));
  // A root taken out is the same entry as a handle taken before.
  std::shared_ptr<TreeColumnEntry> before = view->entryWithIDPath({"b"});
  std::shared_ptr<TreeColumnEntry> removed = view->removeEntry({"b"});
  ASSERT_NE(nullptr, removed);
  EXPECT_TRUE(*removed == *before);
  EXPECT_EQ("first a[a0 a1 a2] c", shape(*view->entries()));
  // A child taken out.
  std::shared_ptr<TreeColumnEntry> child = view->removeEntry({"a", "a1"});
  ASSERT_NE(nullptr, child);
  EXPECT_EQ("first a[a0 a2] c", toolkitShape(*toolkit->entries()));
  EXPECT_TRUE(view->reorderEntry({"c"}, {"a", "a0"}));
  EXPECT_EQ("first a[a0 c a2]", shape(*view->entries()));
  EXPECT_EQ("first a[a0 c a2]", toolkitShape(*toolkit->entries()));
  EXPECT_FALSE(view->reorderEntry({"nowhere"}, {"a"}));
  // Two roots of one id: both listed, the first found.
  TreeColumnEntry twin = node("twin", "One"), other = node("twin", "Two");
  view->setEntries({twin, other});
  EXPECT_EQ("twin twin", shape(*view->entries()));
  EXPECT_TRUE(*view->entryWithIDPath({"twin"}) == twin);
  EXPECT_EQ(-1, view->clickedColumn());
  EXPECT_EQ(nullptr, view->clickedEntry());
  EXPECT_EQ(nullptr, view->reservedGetter1());
  EXPECT_EQ(0, view->reservedGetter2());
}

// Roots a(a1 a2), b, c with b selected: a root removed, inserted or moved
// before it, or b moved itself, leaves the selection on b, on its own and
// shown in a dialog (where the control shows b selected); b moved into a
// collapsed row gives the selection to that row. The selected row itself
// removed leaves none.
TEST_F(HierarchicalColumnViews, TheSelectionStaysOnTheEntryThroughEdits) {
  struct Case {
    const char* name;
    std::function<void(HierarchicalColumnView&)> edit;
    Path selected;
  };
  const Case cases[] = {
      {"a removed", [](HierarchicalColumnView& v) { EXPECT_TRUE(v.removeEntry({"a"})); }, {"b"}},
      {"s inserted first", [](HierarchicalColumnView& v) { EXPECT_TRUE(v.insertEntry(node("s", "S"), {""})); },
       {"b"}},
      {"c reordered first", [](HierarchicalColumnView& v) { EXPECT_TRUE(v.reorderEntry({"c"}, {""})); }, {"b"}},
      {"b moved into a, collapsed: a, which hides it, takes the selection",
       [](HierarchicalColumnView& v) { EXPECT_TRUE(v.reorderEntry({"b"}, {"a", "a1"})); }, {"a"}},
      {"b moved into a, expanded",
       [](HierarchicalColumnView& v) {
         v.entryWithIDPath({"a"})->setExpanded(true);
         EXPECT_TRUE(v.reorderEntry({"b"}, {"a", "a1"}));
       },
       {"a", "b"}},
      {"b removed", [](HierarchicalColumnView& v) { EXPECT_TRUE(v.removeEntry({"b"})); }, {}},
  };
  for (const bool shown : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ""));
      TreeColumnEntry a = node("a", "Alpha");
      a.pushChild(node("a1", "Alpha one"));
      a.pushChild(node("a2", "Alpha two"));
      view->setEntries({a, node("b", "Beta"), node("c", "Gamma")});
      auto check = [&](HWND tree) {
        ASSERT_TRUE(view->setSelectedIDPath({"b"}));
        c.edit(*view);
        EXPECT_EQ(c.selected, view->selectedIDPath());
        std::unique_ptr<TreeColumnEntry> entry(view->selectedEntry());
        EXPECT_EQ(c.selected.empty() ? "" : c.selected.back(), entry ? entry->id() : std::string());
        if (tree) {
          const auto caret = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
          TVITEMW item{};
          item.mask = TVIF_PARAM;
          item.hItem = caret;
          if (caret) ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
          auto* record = caret ? reinterpret_cast<qdn::pui::BaseTreeColumnEntryData*>(item.lParam) : nullptr;
          EXPECT_EQ(c.selected.empty() ? "" : c.selected.back(), record ? record->id() : std::string());
        }
      };
      if (shown) {
        whileShown(check);
      } else {
        check(nullptr);
      }
    }
  }
}

TEST_F(HierarchicalColumnViews, ADuplicateHasNewEntriesOfTheSameIdsCellsAndFlags) {
  int data = 0;
  view->entryWithIDPath({"a", "a1"})->setUserData({&data});
  view->entryWithIDPath({"a"})->setExpanded(true);
  std::unique_ptr<qdn::core::Widget> made(view->duplicate());
  auto* copy = dynamic_cast<HierarchicalColumnView*>(made.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("a[a1 a2] b c", shape(*copy->entries()));
  std::shared_ptr<TreeColumnEntry> mine = view->entryWithIDPath({"a", "a1"}), theirs = copy->entryWithIDPath({"a", "a1"});
  EXPECT_TRUE(*mine != *theirs);
  EXPECT_EQ(describe(mine->cells()), describe(theirs->cells()));
  EXPECT_EQ(mine->editable(), theirs->editable());
  EXPECT_TRUE(theirs->userData().empty());
  EXPECT_TRUE(copy->entryWithIDPath({"a"})->isExpanded());
  EXPECT_EQ((std::vector<std::string>{"Name", "Note"}), copy->columnNames());
  EXPECT_EQ(qdn::core::WidgetTypeHierarchicalColumnView, copy->type());
}

TEST_F(HierarchicalColumnViews, AChildTakenOffAnEntryIsShownAndAliveUntilUpdate) {
  std::shared_ptr<TreeColumnEntry> a = view->entryWithIDPath({"a"});
  TreeColumnEntry out;
  ASSERT_TRUE(a->removeChild("a1", out));
  EXPECT_EQ("a[a2] b c", shape(*view->entries()));
  EXPECT_EQ("a[a1 a2] b c", toolkitShape(*toolkit->entries())) << "shown until update";
  qdn::pui::TreeColumnEntryData* row = qdn::core::__treeColumnEntryData(out);
  out = TreeColumnEntry(node("other", "O"));
  // The only handle left is the view's: the row still lives.
  EXPECT_EQ("a1", row->id());
  view->update();
  EXPECT_EQ("a[a2] b c", toolkitShape(*toolkit->entries()));
}

TEST_F(HierarchicalColumnViews, EmptyHandlesAnswerTheirNeutralValues) {
  HierarchicalColumnView empty;
  EXPECT_EQ(nullptr, empty.entries());
  EXPECT_TRUE(empty.selectedIndexPath().empty());
  EXPECT_FALSE(empty.insertEntry(node("a", "A"), {""}));
  EXPECT_EQ(0, empty.columnCount());
  EXPECT_EQ(nullptr, empty.duplicate());
  EXPECT_EQ(-1, empty.clickedColumn());
  EXPECT_EQ("", empty.text());
}

// --- The user ------------------------------------------------------------------------------------------

TEST_F(HierarchicalColumnViews, TheUsersClicksExpansionsEditsAndDragsReachTheCallbacks) {
  view->setReorderable(true);
  std::vector<std::string> events;
  auto entryPath = [](TreeColumnEntry* e) {
    std::unique_ptr<TreeColumnEntry> owned(e);
    std::string out;
    if (!owned) return std::string("null");
    for (const std::string& id : owned->idPath()) out += (out.empty() ? "" : "/") + id;
    return out;
  };
  auto joined = [](const Path& p) {
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) out += (i ? "/" : "") + p[i];
    return out;
  };
  FunctionCallback click([&] {
    events.push_back("click " + entryPath(view->clickedEntry()) + " " + std::to_string(view->clickedColumn()));
  });
  FunctionCallback expand([&] { events.push_back("expand " + entryPath(view->expandedEntry())); });
  FunctionCallback edited([&] {
    events.push_back("edit " + entryPath(view->editedEntry()) + " " + std::to_string(view->editedColumn()));
  });
  FunctionCallback reorder([&] {
    events.push_back("reorder " + joined(view->reorderSource()) + ">" + joined(view->reorderTarget()));
    view->reorderEntry(view->reorderSource(), view->reorderTarget());
  });
  view->setClickCallback(&click);
  view->setExpansionCallback(&expand);
  view->setCellEditCallback(&edited);
  view->setReorderCallback(&reorder);
  std::vector<double> widths;
  whileShown([&](HWND tree) {
    RECT a = rowAt(tree, 0);
    winauto::click(tree, 5, (a.top + a.bottom) / 2);  // the toggle strip
    pumpInput();
    winauto::advanceClock(2000);
    // Rows: a, a1, a2, b, c. Column 1 of a1 is editable.
    RECT a1 = rowAt(tree, 1);
    winauto::doubleClick(tree, 160, (a1.top + a1.bottom) / 2);
    pumpInput();
    ::SetWindowTextW(reinterpret_cast<HWND>(::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)), u"changed");
    winauto::pressKey(VK_RETURN);
    pumpInput();
    winauto::advanceClock(2000);
    // A header divider dragged, then refused once the widths are fixed.
    const HWND header = static_cast<qdn::pui::WinMfcHierColumnView*>(view->platformWidget())->header()->GetSafeHwnd();
    winauto::dragHeaderDivider(header, 0, 20);
    pumpInput();
    widths = view->columnWidths();
    view->setFixedColumnWidths(true);
    winauto::advanceClock(2000);
    winauto::dragHeaderDivider(header, 0, 20);
    pumpInput();
    EXPECT_EQ(widths, view->columnWidths());
    winauto::advanceClock(2000);
    // Row c dragged into the top 7 pixels of a1: first child of a.
    RECT c = rowAt(tree, 4);
    a1 = rowAt(tree, 1);
    winauto::mouseDown(tree, c.left + 5, c.top + 3);
    winauto::mouseMove(tree, c.left + 5, c.top - 10);
    winauto::mouseMove(tree, a1.left + 5, a1.top + 2);
    winauto::mouseUp(tree, a1.left + 5, a1.top + 2);
    pumpInput();
  });
  // The strip lies left of every cell: the toggle reports no click.
  const std::vector<std::string> expected = {"expand a", "click a/a1 1", "edit a/a1 1", "click c 0", "reorder c>a/"};
  EXPECT_EQ(expected, events);
  EXPECT_EQ((std::vector<double>{120, 120}), widths);
  EXPECT_EQ("changed", view->entryWithIDPath({"a", "a1"})->cells()[1].text());
  EXPECT_EQ("a[c a1 a2] b", shape(*view->entries()));
  EXPECT_TRUE(view->entryWithIDPath({"a"})->isExpanded()) << "the user's expansion is in the entry";
  EXPECT_EQ(-1, view->clickedColumn());
}

// The click callback runs on the press and may move the pressed row, which
// makes the rows again: the drag that follows takes the pressed row where
// it is now, or nothing once it is gone.
TEST_F(HierarchicalColumnViews, ADragMovesTheRowThatWasPressedWhateverTheClickCallbackDidToIt) {
  struct Row {
    const char* click;
    std::function<void(HierarchicalColumnView&, const Path& clicked)> act;
    std::vector<std::string> reorders;
    std::string shape;
  };
  const Row rows[] = {
      {"moves it first", [](HierarchicalColumnView& v, const Path& p) { EXPECT_TRUE(v.reorderEntry(p, {""})); },
       {"c>a"}, "a[a1 a2] c b"},
      {"removes it", [](HierarchicalColumnView& v, const Path& p) { EXPECT_TRUE(v.removeEntry(p)); }, {},
       "a[a1 a2] b"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.click);
    view->setEntries(roots());
    view->setReorderable(true);
    std::vector<std::string> reorders;
    FunctionCallback click([&] {
      std::unique_ptr<TreeColumnEntry> clicked(view->clickedEntry());
      if (clicked) r.act(*view, clicked->idPath());
    });
    FunctionCallback reorder([&] {
      reorders.push_back(view->reorderSource().back() + ">" + view->reorderTarget().back());
      view->reorderEntry(view->reorderSource(), view->reorderTarget());
    });
    view->setClickCallback(&click);
    view->setReorderCallback(&reorder);
    whileShown([&](HWND tree) {
      // Rows a, b, c; c pressed, then dragged to the middle of the second row.
      const RECT c = rowAt(tree, 2), second = rowAt(tree, 1);
      winauto::mouseDown(tree, c.left + 5, (c.top + c.bottom) / 2);
      winauto::mouseMove(tree, c.left + 5, (c.top + c.bottom) / 2 - 10);
      winauto::mouseMove(tree, c.left + 5, (second.top + second.bottom) / 2);
      winauto::mouseUp(tree, c.left + 5, (second.top + second.bottom) / 2);
      pumpInput();
    });
    EXPECT_EQ(r.reorders, reorders);
    EXPECT_EQ(r.shape, shape(*view->entries()));
    EXPECT_EQ(r.shape, toolkitShape(*toolkit->entries()));
  }
}

// The click callback runs on the first press of a double click: when it
// moves the pressed row to the front (as a client does), the double click
// acts on that row where it is now: it opens the editor on it, stores the
// user's text into it and names it to the double-click callback.
TEST_F(HierarchicalColumnViews, ADoubleClickActsOnTheRowThatWasPressedWhereverTheClickMovedIt) {
  view->setEntries({node("a", "Alpha"), node("b", "Beta", true), node("c", "Gamma")});
  std::vector<std::string> events;
  auto entryID = [](TreeColumnEntry* e) {
    std::unique_ptr<TreeColumnEntry> owned(e);
    return owned ? owned->id() : std::string("null");
  };
  FunctionCallback click([&] {
    std::unique_ptr<TreeColumnEntry> clicked(view->clickedEntry());
    if (clicked) view->reorderEntry(clicked->idPath(), {""});
  });
  FunctionCallback doubled([&] { events.push_back("double " + entryID(view->clickedEntry())); });
  FunctionCallback edited([&] { events.push_back("edit " + entryID(view->editedEntry())); });
  view->setClickCallback(&click);
  view->setDoubleClickCallback(&doubled);
  view->setCellEditCallback(&edited);
  whileShown([&](HWND tree) {
    RECT row = rowAt(tree, 2);  // c, not editable
    winauto::doubleClick(tree, 160, (row.top + row.bottom) / 2);
    pumpInput();
    winauto::advanceClock(2000);
    row = rowAt(tree, 2);  // b (the rows are c a b), editable
    winauto::doubleClick(tree, 160, (row.top + row.bottom) / 2);
    pumpInput();
    const auto editor = reinterpret_cast<HWND>(::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(editor, nullptr) << "the editor opened";
    ::SetWindowTextW(editor, u"typed");
    winauto::pressKey(VK_RETURN);
    pumpInput();
  });
  EXPECT_EQ((std::vector<std::string>{"double c", "edit b"}), events);
  EXPECT_EQ("typed", view->entryWithIDPath({"b"})->cells()[1].text());
  EXPECT_EQ("Alpha note", view->entryWithIDPath({"a"})->cells()[1].text());
  EXPECT_EQ("b c a", shape(*view->entries()));
}

// The edit ends, stored into its row, before each of the program's changes
// of the rows; its callback may change the rows itself.
TEST_F(HierarchicalColumnViews, AnOpenEditIsStoredIntoItsRowThroughTheProgramsRowChanges) {
  qdntest::editedtree::checkAnEditIsStoredThroughTheProgramsChanges(editedKind());
}

TEST_F(HierarchicalColumnViews, AnEditCallbackRunByTheProgramsChangeMayChangeTheRowsItself) {
  qdntest::editedtree::checkAnEditCallbackRunByTheProgramsChangeMayChangeTheRows(editedKind());
}

// The user drags row c and drops it near the left edge of the top of row
// a: the release selects the row dragged, where the client's reorder put
// it, and tells the selection callback that row; a neither opens nor
// closes.
TEST_F(HierarchicalColumnViews, ADropSelectsTheRowDraggedAndTogglesNothing) {
  view->setReorderable(true);
  std::vector<std::string> told;
  int expansions = 0;
  FunctionCallback selected([&] { told.push_back(view->selectedIDPath().back()); });
  FunctionCallback expanded([&] { ++expansions; });
  FunctionCallback reorder([&] { view->reorderEntry(view->reorderSource(), view->reorderTarget()); });
  view->setValueChangedCallback(&selected);
  view->setExpansionCallback(&expanded);
  view->setReorderCallback(&reorder);
  whileShown([&](HWND tree) {
    const RECT from = rowAt(tree, 2), onto = rowAt(tree, 0);  // c, a
    winauto::mouseDown(tree, 160, from.top + 3);
    winauto::mouseMove(tree, 160, from.top - 12);
    winauto::mouseMove(tree, 3, onto.top + 2);
    winauto::mouseUp(tree, 3, onto.top + 2);
    pumpInput();
  });
  EXPECT_EQ((std::vector<std::string>{"c"}), view->selectedIDPath());
  EXPECT_EQ((std::vector<std::string>{"c"}), told);
  EXPECT_EQ(0, expansions);
  EXPECT_FALSE(view->entryWithIDPath({"a"})->isExpanded());
}

TEST_F(HierarchicalColumnViews, AProgramsCollapseOfTheSelectedRowsParentHolds) {
  qdntest::editedtree::checkAProgramsCollapseHolds(editedKind());
}

TEST_F(HierarchicalColumnViews, AProgramsSelectionInsideACollapsedRowTellsNoExpansion) {
  qdntest::editedtree::checkAProgramsSelectionInsideACollapsedRowTellsNoExpansion(editedKind());
}

TEST_F(HierarchicalColumnViews, ADropNeverOpensWhatTheProgramCollapsedDuringTheDrag) {
  qdntest::editedtree::checkADropNeverOpensWhatTheProgramCollapsed(editedKind());
}

TEST_F(HierarchicalColumnViews, AnEditCallbackRunByTheProgramsChangeMayLetTheViewGo) {
  qdntest::editedtree::checkAnEditCallbackMayLetTheViewGo(editedKind());
}

}  // namespace qdncoreHierarchicalColumnViewTest
}  // namespace
