// Column entry and column view handles, in the test's own process beside the
// simulated host: cells and their per-column lists, entry identity and
// sharing, the view's own entry list beside the toolkit's rows, duplicates,
// and the user's clicks, edits and drags through the Windows layer's
// automation inside a running modal dialog.

#include "qdncoreColumnView.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestShownDialog.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreModalDialog.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiColumnView.h"
#include "vhApplication.h"

namespace {
namespace qdncoreColumnViewTest {

using namespace qdntest::uinames;
using qdn::core::ColumnEntry;
using qdn::core::ColumnView;
using qdn::core::ImageIDs;
using qdn::core::ModalDialog;
using qdn::core::SVGIDs;
using Cell = ColumnEntry::Cell;
using CellType = ColumnEntry::CellType;

// A cell of a type code no row knows.
class StrangeCell : public Cell {
 public:
  StrangeCell() : Cell(static_cast<CellType>(40), "?", ImageIDs(), SVGIDs()) {}
};

std::string describe(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    if (!out.empty()) out += " ";
    switch (c.type()) {
      case ColumnEntry::CellTypeText: out += "text(" + c.text() + ")"; break;
      case ColumnEntry::CellTypeImageIDs: out += "png(" + std::to_string(c.imageIDs().light1x) + ")"; break;
      case ColumnEntry::CellTypeSVGIDs:
        out += "svg(" + std::to_string(c.svgIDs().light) + "," + std::to_string(c.svgIDs().dark) + ")";
        break;
    }
  }
  return out;
}

ColumnEntry row(const std::string& id, const std::string& text, const std::string& note = "note") {
  return ColumnEntry(id, {Cell(text), Cell(note)}, {}, true, {false, true});
}

std::vector<std::string> ids(const ColumnView& view) {
  std::vector<std::string> out;
  for (const auto& e : *view.entries()) out.push_back(e ? e->id() : "<null>");
  return out;
}

std::vector<std::string> toolkitIds(const ColumnView& view) {
  std::vector<std::string> out;
  auto* toolkit = dynamic_cast<qdn::pui::ColumnView*>(qdn::core::__toolkitObject(view));
  for (auto* e : *toolkit->entries()) out.push_back(e->id());
  return out;
}

class ColumnViews : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    CorePlugin::TearDown();
  }
  static ColumnView makeView() {
    ColumnView view(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
    view.setEntries({row("a", "Apple"), row("b", "Berry"), row("c", "Cherry")});
    return view;
  }
  // Shows a dialog holding the view and runs `act` once it is up.
  static void whileShown(const ColumnView& view, std::function<void(HWND list)> act) {
    qdntest::whileShownInDialog(view, "Columns", Size(280, 160), act);
  }
  static POINT cell(HWND list, int rowIndex, int column) { return qdntest::listCellCentre(list, rowIndex, column); }
  // Opens the editor of row b's note as the user does (a double click) and
  // types "typed" into it.
  static void typeIntoTheNoteOfB(HWND list) {
    const POINT p = cell(list, 1, 1);
    winauto::doubleClick(list, p.x, p.y);
    pumpInput();
    const auto editor = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(editor, nullptr) << "the editor opened";
    ::SetWindowTextW(editor, u"typed");
  }
};

// --- Entries -----------------------------------------------------------------------------------

TEST_F(ColumnViews, CellsComeBackFromTheirColumnsByKind) {
  const ImageIDs png(100, 0, 0, 200, 0, 0);
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    std::string fromConstructor;
  };
  const Case cases[] = {
      {"all kinds", {Cell("a"), Cell(png), Cell(SVGIDs(3, 4))}, "text(a) png(100) svg(3,4)"},
      {"unknown kind dropped", {Cell("A"), StrangeCell(), Cell("B")}, "text(A) text(B)"},
      {"no ids", {Cell(ImageIDs())}, "text()"},
      {"dark SVG only", {Cell(SVGIDs(0, 7))}, "svg(0,7)"},
      {"2x PNG only", {Cell(ImageIDs(0, 0, 50, 0, 0, 60))}, "text()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the fault where a row built with SVG cells lost its PNG cells.
    ColumnEntry built("x", c.cells, {}, true, {});
    EXPECT_EQ(c.fromConstructor, describe(built.cells()));
    ColumnEntry set("y", {}, {}, true, {});
    set.setCells(c.cells);
    EXPECT_EQ(c.fromConstructor, describe(set.cells()));
  }
}

TEST_F(ColumnViews, EntriesAreIdentitiesThatCopiesShare) {
  ColumnEntry none("", {Cell("x")}, {}, true, {});
  ColumnEntry other("", {}, {}, false, {});
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ("", none.id());
  EXPECT_TRUE(none.cells().empty());
  EXPECT_TRUE(none == other);
  ColumnEntry a = row("same", "A"), b = row("same", "A");
  EXPECT_TRUE(a != b);
  ColumnEntry copy(a);
  EXPECT_TRUE(copy == a);
  a = a;
  EXPECT_TRUE(copy == a);
  auto& registry = qdn::core::coreGlobals()->columnEntries;
  const size_t before = registry.size();
  {
    ColumnEntry lone = row("lone", "L");
    EXPECT_EQ(before + 1, registry.size());
    lone = b;  // lone's former row has no handle left
    EXPECT_EQ(before, registry.size());
    EXPECT_TRUE(lone == b);
  }
  a.setID("renamed");
  EXPECT_EQ("renamed", copy.id());
  EXPECT_TRUE(copy == a);
}

// --- The view's entries ------------------------------------------------------------------------

TEST_F(ColumnViews, TheOwnListAndTheToolkitRowsChangeTogether) {
  ColumnView view = makeView();
  EXPECT_EQ(2, view.columnCount());
  EXPECT_EQ((std::vector<std::string>{"Name", "Note"}), view.columnNames());
  EXPECT_FALSE(view.pushEntry(row("b", "Again")));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), ids(view));
  EXPECT_EQ(ids(view), toolkitIds(view));
  EXPECT_TRUE(view.insertEntryAfterID("a", row("e", "Elder")));
  EXPECT_EQ((std::vector<std::string>{"a", "e", "b", "c"}), ids(view));
  EXPECT_FALSE(view.insertEntryAfterID("missing", row("f", "Fig")));
  EXPECT_FALSE(view.insertEntryAfterID("a", row("c", "Clash")));
  ColumnEntry out = row("placeholder", "P");
  std::shared_ptr<ColumnEntry> b = view.entryWithID("b");
  ASSERT_TRUE(view.removeEntry("b", out));
  EXPECT_TRUE(out == *b);
  b.reset();
  EXPECT_FALSE(out.isEmpty()) << "the out handle keeps the row alive";
  EXPECT_EQ("Berry", out.cells()[0].text());
  EXPECT_EQ(ids(view), toolkitIds(view));
  // An empty entry stays in the own list but gives no row.
  view.setEntries({row("x", "X"), ColumnEntry("", {}, {}, true, {}), row("y", "Y")});
  EXPECT_EQ(3u, view.entries()->size());
  EXPECT_EQ((std::vector<std::string>{"x", "y"}), toolkitIds(view));
  EXPECT_EQ(-1, view.clickedColumn());
  EXPECT_EQ(nullptr, view.clickedEntry());
}

TEST_F(ColumnViews, ADuplicateHasNewEntriesOfTheSameIdsAndCells) {
  ColumnView view = makeView();
  int marker = 0;
  view.entryWithID("a")->setUserData({&marker, nullptr});
  std::unique_ptr<ColumnView> copy(static_cast<ColumnView*>(view.duplicate()));
  ASSERT_NE(nullptr, copy);
  EXPECT_TRUE(*copy != view);
  ASSERT_EQ(ids(view), ids(*copy));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(*view.entries()->at(i) != *copy->entries()->at(i));
    EXPECT_EQ(describe(view.entries()->at(i)->cells()), describe(copy->entries()->at(i)->cells()));
    EXPECT_TRUE(copy->entries()->at(i)->userData().empty());
  }
  EXPECT_EQ(ids(*copy), toolkitIds(*copy));
}

// Guards the fault where a reorder moved the row only in the toolkit's list,
// so the selection and the next update worked on the old order.
TEST_F(ColumnViews, AReorderMovesTheOwnListTooAndUpdateKeepsTheSelectedId) {
  ColumnView view = makeView();
  ASSERT_TRUE(view.selectID("c"));
  EXPECT_TRUE(view.reorderEntry("c", ""));
  EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), ids(view));
  EXPECT_EQ(ids(view), toolkitIds(view));
  ASSERT_TRUE(view.selectIndex(0));
  std::unique_ptr<ColumnEntry> selected(view.selectedEntry());
  ASSERT_NE(nullptr, selected);
  EXPECT_EQ("c", selected->id());
  view.update();
  EXPECT_EQ(ids(view), toolkitIds(view));
  EXPECT_EQ("c", view.selectedID());
  EXPECT_FALSE(view.reorderEntry("missing", ""));
}

// Rows a, b, c with b selected: a row inserted, removed or moved before it
// leaves the selection on b, in a view on its own and in a shown dialog
// (where the control shows b's row selected), and no selection callback
// runs. The selected row itself removed leaves none.
TEST_F(ColumnViews, TheSelectionStaysOnTheRowThroughRowEdits) {
  struct Case {
    const char* name;
    std::function<void(ColumnView&)> edit;
    const char* selected;
  };
  const Case cases[] = {
      {"a removed", [](ColumnView& v) { ColumnEntry out = row("", ""); EXPECT_TRUE(v.removeEntry("a", out)); }, "b"},
      {"d inserted after a", [](ColumnView& v) { EXPECT_TRUE(v.insertEntryAfterID("a", row("d", "Date"))); }, "b"},
      {"d pushed", [](ColumnView& v) { EXPECT_TRUE(v.pushEntry(row("d", "Date"))); }, "b"},
      {"c reordered first", [](ColumnView& v) { EXPECT_TRUE(v.reorderEntry("c", "")); }, "b"},
      {"rows set anew", [](ColumnView& v) { v.setEntries({row("x", "X"), row("y", "Y"), row("b", "Berry")}); }, "b"},
      {"b removed", [](ColumnView& v) { ColumnEntry out = row("", ""); EXPECT_TRUE(v.removeEntry("b", out)); }, ""},
  };
  for (const bool shown : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ""));
      ColumnView view = makeView();
      int changes = 0;
      qdntest::FunctionCallback counted([&changes] { ++changes; });
      view.setValueChangedCallback(&counted);
      auto check = [&](HWND list) {
        ASSERT_TRUE(view.selectID("b"));
        c.edit(view);
        EXPECT_EQ(c.selected, view.selectedID());
        std::unique_ptr<ColumnEntry> entry(view.selectedEntry());
        EXPECT_EQ(c.selected, entry ? entry->id() : std::string());
        if (list) {
          const int native =
              static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
          const std::vector<std::string> shownRows = toolkitIds(view);
          EXPECT_EQ(c.selected, native >= 0 && static_cast<size_t>(native) < shownRows.size()
                                    ? shownRows[static_cast<size_t>(native)]
                                    : std::string());
        }
        EXPECT_EQ(0, changes);
      };
      if (shown) {
        whileShown(view, check);
      } else {
        check(nullptr);
      }
    }
  }
}

TEST_F(ColumnViews, AToolkitColumnViewIsWrappedAsAColumnViewHandle) {
  ColumnView view = makeView();
  std::unique_ptr<ColumnView> wrapped(qdn::core::__wrapAs<ColumnView>(qdn::core::__toolkitObject(view)));
  ASSERT_NE(nullptr, wrapped);
  EXPECT_TRUE(*wrapped == view);
  EXPECT_EQ(qdn::core::WidgetTypeColumnView, wrapped->type());
  EXPECT_EQ(3u, wrapped->entries()->size()) << "the same container, with its entry list";
}

TEST_F(ColumnViews, EmptyHandlesAnswerTheirNeutralValues) {
  ColumnView empty;
  EXPECT_EQ(nullptr, empty.entries());
  EXPECT_EQ(-1, empty.selectedIndex());
  EXPECT_FALSE(empty.pushEntry(row("a", "A")));
  EXPECT_EQ(0, empty.columnCount());
  EXPECT_EQ(nullptr, empty.duplicate());
  EXPECT_EQ("", empty.text());
}

// --- The user --------------------------------------------------------------------------------------

TEST_F(ColumnViews, TheUsersClicksEditsAndDragsReachTheCallbacksWithTheirEntries) {
  ColumnView view = makeView();
  view.setReorderable(true);
  std::vector<std::string> events;
  auto entryId = [](ColumnEntry* e) {
    std::unique_ptr<ColumnEntry> owned(e);
    return owned ? owned->id() : std::string("null");
  };
  FunctionCallback click([&] { events.push_back("click " + entryId(view.clickedEntry()) + " " +
                                                std::to_string(view.clickedColumn())); });
  FunctionCallback doubled([&] { events.push_back("double " + entryId(view.clickedEntry()) + " " +
                                                  std::to_string(view.clickedColumn())); });
  FunctionCallback edited([&] {
    events.push_back("edit " + entryId(view.editedEntry()) + " " + std::to_string(view.editedColumn()));
  });
  FunctionCallback potential([&] {
    const std::string target = view.potentialReorderTarget().empty() ? "?" : view.potentialReorderTarget()[0];
    events.push_back("potential " + view.potentialReorderSource()[0] + ">" + target);
    if (target == "b") view.setPotentialReorderGood(false);
  });
  FunctionCallback reorder([&] {
    events.push_back("reorder " + view.reorderSource()[0] + ">" + view.reorderTarget()[0]);
    view.reorderEntry(view.reorderSource()[0], view.reorderTarget()[0]);
  });
  view.setClickCallback(&click);
  view.setDoubleClickCallback(&doubled);
  view.setCellEditCallback(&edited);
  view.setPotentialReorderCallback(&potential);
  view.setReorderCallback(&reorder);
  whileShown(view, [&](HWND list) {
    POINT p = cell(list, 1, 0);
    winauto::doubleClick(list, p.x, p.y);  // column 0 is not editable
    pumpInput();
    winauto::advanceClock(2000);
    p = cell(list, 2, 1);
    winauto::doubleClick(list, p.x, p.y);
    pumpInput();
    ::SetWindowTextW(reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)), u"changed");
    winauto::pressKey(VK_RETURN);
    pumpInput();
    winauto::advanceClock(2000);
    // Row c dragged to the front: offered, accepted, moved by the client.
    RECT first{};
    first.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    p = cell(list, 2, 0);
    winauto::mouseDown(list, p.x, p.y);
    winauto::mouseMove(list, p.x, p.y - 10);
    winauto::mouseMove(list, p.x, first.top + 2);
    winauto::mouseUp(list, p.x, first.top + 2);
    pumpInput();
  });
  const std::vector<std::string> expected = {"click b 0",   "double b 0",        "click c 1", "edit c 1",
                                             "click c 0",   "potential c>b",     "potential c>",
                                             "reorder c>"};
  EXPECT_EQ(expected, events);
  EXPECT_EQ("changed", view.entryWithID("c")->cells()[1].text());
  EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), ids(view));
  EXPECT_EQ(ids(view), toolkitIds(view));
  std::unique_ptr<ColumnEntry> selected(view.selectedEntry());
  EXPECT_EQ(-1, view.clickedColumn());
}

// The click callback runs on the press, before the pointer moves far
// enough to start a drag: when it moves or removes the pressed row, the
// drag takes the pressed row where it is now, or nothing.
TEST_F(ColumnViews, ADragMovesTheRowThatWasPressedWhateverTheClickCallbackDidToIt) {
  struct Row {
    const char* click;
    std::function<void(ColumnView&, const std::string& clicked)> act;
    int pressed;  // the row pressed
    int dropAt;   // the row (as it was before the press) whose middle the drop is at; -1: the front
    std::vector<std::string> reorders;
    std::vector<std::string> ids;
  };
  const Row rows[] = {
      {"moves it first", [](ColumnView& v, const std::string& id) { EXPECT_TRUE(v.reorderEntry(id, "")); }, 2, -1,
       {"c>"}, {"c", "a", "b"}},
      {"removes it",
       [](ColumnView& v, const std::string& id) {
         ColumnEntry out = row("", "");
         EXPECT_TRUE(v.removeEntry(id, out));
       },
       0, 1, {}, {"b", "c"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.click);
    ColumnView view = makeView();
    view.setReorderable(true);
    std::vector<std::string> reorders;
    FunctionCallback click([&] {
      std::unique_ptr<ColumnEntry> clicked(view.clickedEntry());
      if (clicked) r.act(view, clicked->id());
    });
    FunctionCallback reorder([&] {
      reorders.push_back(view.reorderSource()[0] + ">" + view.reorderTarget()[0]);
      view.reorderEntry(view.reorderSource()[0], view.reorderTarget()[0]);
    });
    view.setClickCallback(&click);
    view.setReorderCallback(&reorder);
    whileShown(view, [&](HWND list) {
      const POINT p = cell(list, r.pressed, 0);
      RECT first{};
      first.left = LVIR_BOUNDS;
      ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
      const int y = r.dropAt < 0 ? first.top + 2 : cell(list, r.dropAt, 0).y;
      winauto::mouseDown(list, p.x, p.y);
      winauto::mouseMove(list, p.x, p.y + 10);
      winauto::mouseMove(list, p.x, y);
      winauto::mouseUp(list, p.x, y);
      pumpInput();
    });
    EXPECT_EQ(r.reorders, reorders);
    EXPECT_EQ(r.ids, ids(view));
    EXPECT_EQ(ids(view), toolkitIds(view));
  }
}

// The click callback runs on the first press of a double click: when it
// moves the pressed row to the front (as a client does), the double click
// acts on that row where it is now: it opens the editor on it, stores the
// user's text into it and names it to the double-click callback.
TEST_F(ColumnViews, ADoubleClickActsOnTheRowThatWasPressedWhereverTheClickMovedIt) {
  ColumnView view = makeView();
  std::vector<std::string> events;
  auto entryId = [](ColumnEntry* e) {
    std::unique_ptr<ColumnEntry> owned(e);
    return owned ? owned->id() : std::string("null");
  };
  FunctionCallback click([&] {
    std::unique_ptr<ColumnEntry> clicked(view.clickedEntry());
    if (clicked) view.reorderEntry(clicked->id(), "");
  });
  FunctionCallback doubled([&] { events.push_back("double " + entryId(view.clickedEntry())); });
  FunctionCallback edited([&] { events.push_back("edit " + entryId(view.editedEntry())); });
  view.setClickCallback(&click);
  view.setDoubleClickCallback(&doubled);
  view.setCellEditCallback(&edited);
  whileShown(view, [&](HWND list) {
    POINT p = cell(list, 2, 0);  // c, whose name is not editable
    winauto::doubleClick(list, p.x, p.y);
    pumpInput();
    winauto::advanceClock(2000);
    p = cell(list, 2, 1);  // b (the rows are c a b), whose note is editable
    winauto::doubleClick(list, p.x, p.y);
    pumpInput();
    const auto editor = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(editor, nullptr) << "the editor opened";
    ::SetWindowTextW(editor, u"typed");
    winauto::pressKey(VK_RETURN);
    pumpInput();
  });
  EXPECT_EQ((std::vector<std::string>{"double c", "edit b"}), events);
  EXPECT_EQ("typed", view.entryWithID("b")->cells()[1].text());
  EXPECT_EQ("note", view.entryWithID("a")->cells()[1].text());
  EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), ids(view));
  const std::unique_ptr<ColumnEntry> selected(view.selectedEntry());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ("b", selected->id()) << "the release selected the row double-clicked";
}

// The program changes the rows while the user edits a cell of row b: the
// edit ends first, as a press elsewhere ends it, the user's text stored
// into row b, and the edit callback names b; then the change is made (rows
// the program sets anew hold what it gave them).
TEST_F(ColumnViews, AnOpenEditIsStoredIntoItsRowThroughTheProgramsRowChanges) {
  struct Row {
    const char* name;
    std::function<void(ColumnView&)> change;
    std::vector<std::string> ids;
    std::string bNote;
  };
  const Row rows[] = {
      {"reorderEntry", [](ColumnView& v) { EXPECT_TRUE(v.reorderEntry("b", "")); }, {"b", "a", "c"}, "typed"},
      {"removeEntry of another row",
       [](ColumnView& v) {
         ColumnEntry out = row("", "");
         EXPECT_TRUE(v.removeEntry("a", out));
       },
       {"b", "c"}, "typed"},
      {"pushEntry", [](ColumnView& v) { EXPECT_TRUE(v.pushEntry(row("d", "Date"))); }, {"a", "b", "c", "d"}, "typed"},
      {"setEntries of the same entries",
       [](ColumnView& v) {
         std::vector<ColumnEntry> same;
         for (const auto& entry : *v.entries()) same.push_back(*entry);
         std::swap(same.front(), same.back());
         v.setEntries(same);
       },
       {"c", "b", "a"}, "typed"},
      {"setEntries of new entries", [](ColumnView& v) { v.setEntries({row("c", "Cherry"), row("b", "Berry")}); },
       {"c", "b"}, "note"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ColumnView view = makeView();
    std::vector<std::string> edits;
    FunctionCallback edited([&] {
      std::unique_ptr<ColumnEntry> entry(view.editedEntry());
      edits.push_back(entry ? entry->id() : "null");
    });
    view.setCellEditCallback(&edited);
    whileShown(view, [&](HWND list) {
      typeIntoTheNoteOfB(list);
      r.change(view);
      pumpInput();
    });
    EXPECT_EQ(r.ids, ids(view));
    EXPECT_EQ(ids(view), toolkitIds(view));
    EXPECT_EQ((std::vector<std::string>{"b"}), edits);
    EXPECT_EQ(r.bNote, view.entryWithID("b")->cells()[1].text());
  }
}

// The edit callback that the program's change runs lets the view go, as a
// client closes its form once the edit is in: the form's handle is deleted
// and, unless another handle keeps the view, the window's as well. The
// change stops there, answering what it answers for no view, and reads
// nothing that went; where a handle still names the view, the change goes
// on in it.
TEST_F(ColumnViews, AnEditCallbackRunByTheProgramsChangeMayLetTheViewGo) {
  struct Change {
    const char* name;
    std::function<bool(ColumnView&)> change;  // what the change answers for no view
    std::vector<std::string> ids;             // the rows afterwards, while another handle keeps the view
  };
  const Change changes[] = {
      {"setEntries", [](ColumnView& v) { v.setEntries({row("x", "X")}); return true; }, {"x"}},
      {"pushEntry", [](ColumnView& v) { return !v.pushEntry(row("d", "Date")); }, {"a", "b", "c", "d"}},
      {"popEntry",
       [](ColumnView& v) {
         ColumnEntry out = row("", "");
         return !v.popEntry(out);
       },
       {"a", "b"}},
      {"insertEntryAfterID", [](ColumnView& v) { return !v.insertEntryAfterID("a", row("n", "New")); },
       {"a", "n", "b", "c"}},
      {"removeEntry",
       [](ColumnView& v) {
         ColumnEntry out = row("", "");
         return !v.removeEntry("a", out);
       },
       {"b", "c"}},
      {"reorderEntry", [](ColumnView& v) { return !v.reorderEntry("c", ""); }, {"c", "a", "b"}},
      {"update", [](ColumnView& v) { v.update(); return true; }, {"a", "b", "c"}},
      {"clearEntries", [](ColumnView& v) { v.clearEntries(); return true; }, {}},
      {"selectIndex", [](ColumnView& v) { return !v.selectIndex(2); }, {"a", "b", "c"}},
      {"selectID", [](ColumnView& v) { return !v.selectID("c"); }, {"a", "b", "c"}},
      {"clearSelection", [](ColumnView& v) { v.clearSelection(); return true; }, {"a", "b", "c"}},
  };
  for (bool anotherKeepsIt : {false, true}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (anotherKeepsIt ? ", another handle keeps the view" : ""));
      // The form holds the view's only handle.
      auto form = std::make_unique<ColumnView>(makeView());
      qdntest::letGoInTheEditCallback<ColumnView>(
          std::move(form), anotherKeepsIt,
          [](ColumnView& v, qdn::core::Callback* edited) { v.setCellEditCallback(edited); },
          [](HWND list, const std::function<void()>& then) {
            typeIntoTheNoteOfB(list);
            then();
            pumpInput();
          },
          [&c](ColumnView& view, ColumnView* kept) {
            const bool answer = c.change(view);
            if (kept) {
              EXPECT_EQ(c.ids, ids(*kept));
              EXPECT_EQ(ids(*kept), toolkitIds(*kept));
            } else {
              EXPECT_TRUE(answer) << "the change stopped";
            }
          });
    }
  }
}

// The user drags row c onto the top of row a: the release selects the row
// dragged, where the client's reorder put it, and tells the selection
// callback that row, not the row under the pointer.
TEST_F(ColumnViews, ADropSelectsTheRowDragged) {
  ColumnView view = makeView();
  view.setReorderable(true);
  std::vector<std::string> told;
  FunctionCallback selected([&] { told.push_back(view.selectedID()); });
  FunctionCallback reorder([&] { view.reorderEntry(view.reorderSource()[0], view.reorderTarget()[0]); });
  view.setValueChangedCallback(&selected);
  view.setReorderCallback(&reorder);
  whileShown(view, [&](HWND list) {
    const POINT from = cell(list, 2, 0), onto = cell(list, 0, 0);
    winauto::mouseDown(list, from.x, from.y);
    winauto::mouseMove(list, from.x, from.y + 10);
    winauto::mouseMove(list, onto.x, onto.y);
    winauto::mouseUp(list, onto.x, onto.y);
    pumpInput();
  });
  EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), ids(view));
  EXPECT_EQ("c", view.selectedID());
  EXPECT_EQ((std::vector<std::string>{"c"}), told);
}

// A view scrolled by the user keeps the row it shows first through the
// program's changes of its rows, as the list and tree views do; a row the
// program selects is scrolled into view.
TEST_F(ColumnViews, AScrolledViewKeepsItsFirstRowAndShowsTheRowSelected) {
  ColumnView view(Rect(10, 10, 240, 100), {"Name", "Note"}, true, {80, 120});
  std::vector<ColumnEntry> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(row("r" + std::to_string(i), "Row " + std::to_string(i)));
  view.setEntries(rows);
  whileShown(view, [&](HWND list) {
    auto top = [list] { return static_cast<int>(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); };
    auto shown = [&](int index) {
      const int page = static_cast<int>(::SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
      return index >= top() && index < top() + page;
    };
    ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6), 0);
    pumpInput();
    ASSERT_EQ(6, top());
    EXPECT_TRUE(view.pushEntry(row("r20", "Row 20")));
    EXPECT_EQ(6, top()) << "a push";
    view.update();
    EXPECT_EQ(6, top()) << "an update";
    EXPECT_TRUE(view.reorderEntry("r0", "r1"));
    EXPECT_EQ(6, top()) << "a move";
    EXPECT_TRUE(view.selectIndex(0));
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(view.selectID("r20"));
    EXPECT_TRUE(shown(20));
    EXPECT_TRUE(view.pushEntry(row("r21", "Row 21")));
    EXPECT_TRUE(shown(20)) << "the row selected stays in view";
  });
}

// A drag released outside the view drops nothing and leaves no potential
// reorder behind: the next drag over the same place asks the client again.
TEST_F(ColumnViews, ADragEndedWithoutADropLeavesNoPotentialReorderBehind) {
  ColumnView view = makeView();
  view.setReorderable(true);
  std::vector<std::string> offers, drops;
  FunctionCallback potential([&] {
    offers.push_back(view.potentialReorderSource()[0] + ">" + view.potentialReorderTarget()[0]);
  });
  FunctionCallback reorder([&] { drops.push_back(view.reorderSource()[0] + ">" + view.reorderTarget()[0]); });
  view.setPotentialReorderCallback(&potential);
  view.setReorderCallback(&reorder);
  std::vector<std::vector<std::string>> afterwards;
  whileShown(view, [&](HWND list) {
    RECT first{};
    first.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const POINT p = cell(list, 2, 0);
    for (int drag = 0; drag < 2; ++drag) {
      winauto::advanceClock(2000);
      qdntest::dragAndReleaseOutside(list, p, POINT{p.x, first.top + 2});
      afterwards.push_back(view.potentialReorderSource());
      afterwards.push_back(view.potentialReorderTarget());
    }
  });
  EXPECT_EQ((std::vector<std::string>{"c>", "c>"}), offers);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(std::vector<std::vector<std::string>>(4), afterwards);
  EXPECT_EQ("", view.selectedID()) << "a drag released outside selects nothing";
}

TEST_F(ColumnViews, PicturesOfAViewWithImagesASelectionAndADropLine) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    setUIScale(scale);
    ColumnView view(Rect(10, 10, 240, 110), {"Name", "Icon", "Note"}, true, {80, 40, 100});
    const ImageIDs glyph(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009);
    std::vector<ColumnEntry> rows;
    for (const char* name : {"Apple", "Berry", "Cherry"})
      rows.emplace_back(std::string(name, 1), std::vector<Cell>{Cell(name), Cell(glyph), Cell("a note")},
                        std::vector<void*>(), true, std::vector<bool>{});
    view.setEntries(rows);
    view.setReorderable(true);
    view.selectIndex(0);
    const std::string file =
        qdntest::screenshotFile("ui-columns-scale" + std::to_string(static_cast<int>(scale)) + ".png");
    whileShown(view, [&](HWND list) {
      const POINT from = cell(list, 2, 0), over = cell(list, 1, 0);
      winauto::mouseDown(list, from.x, from.y);
      winauto::mouseMove(list, from.x, from.y - 12);
      winauto::mouseMove(list, over.x, over.y - 5);
      pumpInput();
      const HWND dialog = ::GetParent(::GetParent(list));
      winauto::paintWindows(dialog);
      EXPECT_TRUE(winauto::saveWindowPng(dialog, file));
      winauto::mouseUp(list, 2000, 2000);
      pumpInput();
    });
  }
}

}  // namespace qdncoreColumnViewTest
}  // namespace
