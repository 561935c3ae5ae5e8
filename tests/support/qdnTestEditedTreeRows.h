// The program's changes of the rows of a tree view of either kind (the
// tree view, the hierarchical column view) while the user edits or drags a
// row, as one table for both: the rows P(S E T) O, P expanded, E's text
// editable. Each change of an edit is made while the editor of E is open
// with "typed" in it; each change of a drag while the user drags T.
#pragma once

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestTreeRows.h"
#include <winauto.h>
#include "qdnTestWidgets.h"
#include "qdncoreCallback.h"
#include "qdncoreModalDialog.h"

namespace qdntest {
namespace editedtree {

using Path = std::vector<std::string>;

// What differs between the two kinds of view.
template <class View, class Entry>
struct Kind {
  // A row of the id, its edited text the id's (a column row: its note).
  std::function<Entry(const std::string& id, bool editable)> row;
  // The text of a row that the user edits.
  std::function<std::string(const Entry& entry)> text;
  std::function<void(View& view, qdn::core::Callback* callback)> setEditCallback;
  std::function<void(View& view, qdn::core::Callback* callback)> setExpansionCallback;
  // Shows the view in a dialog and runs `act` with its tree control.
  std::function<void(View& view, const std::function<void(HWND tree)>& act)> shown;
  // Shows the view in a dialog, opens the editor of E as the user does
  // (a double click), types "typed" and runs `then` while it is open.
  std::function<void(View& view, const std::function<void(qdn::core::ModalDialog& dialog)>& then)> editE;
  // The toolkit's rows as "P[S E T] O".
  std::function<std::string(View& view)> toolkitShape;
  // The view the next change is made on, without rows.
  std::function<View&()> fresh;
  // Deletes the handle that `fresh` gave, as a client deletes the form
  // that holds it.
  std::function<void()> letGo;

  // P(S E T) O, P expanded, E editable.
  std::vector<Entry> roots() const {
    Entry p = row("P", false);
    p.setExpanded(true);
    p.pushChild(row("S", false));
    p.pushChild(row("E", true));
    p.pushChild(row("T", false));
    return {p, row("O", false)};
  }
};

inline std::string joined(const Path& p) {
  std::string out;
  for (size_t i = 0; i < p.size(); ++i) out += (i ? "/" : "") + p[i];
  return out;
}

// The client's roots as "P(S E T) O".
template <class View>
std::string rootsShape(const View& view) {
  std::string out;
  for (const auto& e : *view.entries()) out += (out.empty() ? "" : " ") + entryShape(*e);
  return out;
}

// "P(S E T) O" as the toolkit's rows show it: "P[S E T] O".
inline std::string bracketed(std::string shape) {
  for (char& c : shape) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return shape;
}

// The program changes the rows while the user edits P/E: the edit ends
// first, as a press elsewhere ends it, while the rows are as they were:
// the user's text goes into E and the edit callback runs once, naming P/E
// with that text; then the change is made. A row set anew holds what the
// program gave it; E removed, by itself or with its parent, hands the
// typed text over.
template <class View, class Entry>
void checkAnEditIsStoredThroughTheProgramsChanges(const Kind<View, Entry>& kind) {
  struct Row {
    const char* name;
    std::function<void(View&)> change;
    std::string shape;
    Path e;            // where E is afterwards; empty once it is gone
    std::string text;  // E's text there
  };
  auto removedText = [&kind](const Path& path) {
    return [&kind, path](View& v) {
      const std::shared_ptr<Entry> removed = v.removeEntry(path);
      ASSERT_NE(nullptr, removed);
      std::unique_ptr<Entry> e(path.size() == 2 ? new Entry(*removed) : removed->childWithID("E"));
      ASSERT_NE(nullptr, e);
      EXPECT_EQ("typed", kind.text(*e)) << "the removed row holds the text";
    };
  };
  const Row rows[] = {
      {"update", [](View& v) { v.update(); }, "P(S E T) O", {"P", "E"}, "typed"},
      {"E moved to the top", [](View& v) { EXPECT_TRUE(v.reorderEntry({"P", "E"}, {""})); }, "E P(S T) O", {"E"},
       "typed"},
      {"E moved after T", [](View& v) { EXPECT_TRUE(v.reorderEntry({"P", "E"}, {"P", "T"})); }, "P(S T E) O",
       {"P", "E"}, "typed"},
      {"E removed", removedText({"P", "E"}), "P(S T) O", {}, ""},
      {"P removed", removedText({"P"}), "O", {}, ""},
      {"S removed", [](View& v) { EXPECT_NE(nullptr, v.removeEntry({"P", "S"})); }, "P(E T) O", {"P", "E"}, "typed"},
      {"N inserted first in P", [&kind](View& v) { EXPECT_TRUE(v.insertEntry(kind.row("N", false), {"P", ""})); },
       "P(N S E T) O", {"P", "E"}, "typed"},
      {"the same rows set in another order",
       [](View& v) {
         std::vector<Entry> same;
         for (const auto& root : *v.entries()) same.insert(same.begin(), *root);
         v.setEntries(same);
       },
       "O P(S E T)", {"P", "E"}, "typed"},
      {"new rows set", [&kind](View& v) { v.setEntries(kind.roots()); }, "P(S E T) O", {"P", "E"},
       kind.text(kind.row("E", true))},
      {"the rows cleared", [](View& v) { v.clearEntries(); }, "", {}, ""},
      {"P collapsed, then update",
       [](View& v) {
         v.entryWithIDPath({"P"})->setExpanded(false);
         v.update();
       },
       "P(S E T) O", {"P", "E"}, "typed"},
      {"E taken off P, then update",
       [](View& v) {
         Entry out;
         EXPECT_TRUE(v.entryWithIDPath({"P"})->removeChild("E", out));
         v.update();
       },
       "P(S T) O", {}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View& view = kind.fresh();
    view.setEntries(kind.roots());
    std::vector<std::string> edits;
    FunctionCallback edited([&] {
      std::unique_ptr<Entry> e(view.editedEntry());
      edits.push_back(e ? joined(e->idPath()) + " " + kind.text(*e) : "null");
    });
    kind.setEditCallback(view, &edited);
    kind.editE(view, [&](qdn::core::ModalDialog&) { r.change(view); });
    EXPECT_EQ((std::vector<std::string>{"P/E typed"}), edits);
    EXPECT_EQ(r.shape, rootsShape(view));
    EXPECT_EQ(bracketed(r.shape), kind.toolkitShape(view));
    const std::shared_ptr<Entry> e = r.e.empty() ? nullptr : view.entryWithIDPath(r.e);
    EXPECT_EQ(r.text, e ? kind.text(*e) : std::string());
  }
}

// The edit callback that the program's change runs may change the rows
// itself, or take the view out of its window: the program's change then
// goes on from the rows the callback left, and the edit ended once.
template <class View, class Entry>
void checkAnEditCallbackRunByTheProgramsChangeMayChangeTheRows(const Kind<View, Entry>& kind) {
  struct Row {
    const char* name;
    std::function<void(View&)> change;
    std::function<void(View&, qdn::core::ModalDialog&)> inCallback;
    std::string shape;
  };
  const Row rows[] = {
      {"both remove E", [](View& v) { EXPECT_EQ(nullptr, v.removeEntry({"P", "E"})); },
       [](View& v, qdn::core::ModalDialog&) { EXPECT_NE(nullptr, v.removeEntry({"P", "E"})); }, "P(S T) O"},
      {"the program removes P, the callback E", [](View& v) { EXPECT_NE(nullptr, v.removeEntry({"P"})); },
       [](View& v, qdn::core::ModalDialog&) { EXPECT_NE(nullptr, v.removeEntry({"P", "E"})); }, "O"},
      {"the callback sets new rows, the program moves E",
       [](View& v) { EXPECT_TRUE(v.reorderEntry({"P", "E"}, {""})); },
       [&kind](View& v, qdn::core::ModalDialog&) { v.setEntries(kind.roots()); }, "E P(S T) O"},
      {"the callback clears the rows, the program inserts into P",
       [&kind](View& v) { EXPECT_FALSE(v.insertEntry(kind.row("N", false), {"P", ""})); },
       [](View& v, qdn::core::ModalDialog&) { v.clearEntries(); }, ""},
      {"the callback takes the view out of its window, the program sets rows",
       [&kind](View& v) { v.setEntries({kind.row("X", false)}); },
       [](View& v, qdn::core::ModalDialog& d) { d.removeWidget(v); }, "X"},
      {"the callback takes the view out, the program updates", [](View& v) { v.update(); },
       [](View& v, qdn::core::ModalDialog& d) { d.removeWidget(v); }, "P(S E T) O"},
      {"the callback destroys the view's window, the program removes E",
       [](View& v) { EXPECT_NE(nullptr, v.removeEntry({"P", "E"})); },
       [](View&, qdn::core::ModalDialog& d) { d.destroy(); }, "P(S T) O"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View& view = kind.fresh();
    view.setEntries(kind.roots());
    int edits = 0;
    qdn::core::ModalDialog* shownIn = nullptr;
    FunctionCallback edited([&] {
      if (++edits == 1) r.inCallback(view, *shownIn);
    });
    kind.setEditCallback(view, &edited);
    kind.editE(view, [&](qdn::core::ModalDialog& dialog) {
      shownIn = &dialog;
      r.change(view);
    });
    EXPECT_EQ(1, edits);
    EXPECT_EQ(r.shape, rootsShape(view));
    EXPECT_EQ(bracketed(r.shape), kind.toolkitShape(view));
  }
}

// The edit callback that the program's change (or selection) runs lets the
// view go, as a client closes its form once the edit is in: the handle the
// change was called on is deleted, and with the form's window (or its
// handle of the view) the last handle of the view. The change stops there,
// answering what it answers for no view, and reads nothing that went; where
// the window still holds the view, the change goes on in it.
template <class View, class Entry>
void checkAnEditCallbackMayLetTheViewGo(const Kind<View, Entry>& kind) {
  struct Change {
    const char* name;
    std::function<bool(View&)> change;  // what the change answers for no view
    std::string shape;                  // the rows afterwards, while the window holds the view
  };
  const Change changes[] = {
      {"setEntries", [&kind](View& v) { v.setEntries({kind.row("X", false)}); return true; }, "X"},
      {"insertEntry", [&kind](View& v) { return !v.insertEntry(kind.row("N", false), {"P", ""}); }, "P(N S E T) O"},
      {"removeEntry", [](View& v) { return v.removeEntry({"P", "S"}) == nullptr; }, "P(E T) O"},
      {"reorderEntry", [](View& v) { return !v.reorderEntry({"P", "E"}, {""}); }, "E P(S T) O"},
      {"update", [](View& v) { v.update(); return true; }, "P(S E T) O"},
      {"clearEntries", [](View& v) { v.clearEntries(); return true; }, ""},
      {"setSelectedIndexPath", [](View& v) { return !v.setSelectedIndexPath({1}); }, "P(S E T) O"},
      {"setSelectedIDPath", [](View& v) { return !v.setSelectedIDPath({"O"}); }, "P(S E T) O"},
      {"clearSelection", [](View& v) { v.clearSelection(); return true; }, "P(S E T) O"},
  };
  for (bool windowKeepsIt : {false, true}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (windowKeepsIt ? ", the window keeps the view" : ""));
      View& view = kind.fresh();
      view.setEntries(kind.roots());
      int edits = 0;
      qdn::core::ModalDialog* shownIn = nullptr;
      std::unique_ptr<View> windows;
      FunctionCallback edited([&] {
        if (++edits > 1) return;
        if (windowKeepsIt) {
          kind.letGo();
        } else {
          shownIn->removeWidget(view);
          kind.letGo();
        }
      });
      kind.setEditCallback(view, &edited);
      bool answer = false;
      kind.editE(view, [&](qdn::core::ModalDialog& dialog) {
        shownIn = &dialog;
        if (windowKeepsIt) windows = std::make_unique<View>(view);
        answer = c.change(view);
        if (windowKeepsIt) {
          EXPECT_EQ(c.shape, rootsShape(*windows));
          EXPECT_EQ(bracketed(c.shape), kind.toolkitShape(*windows));
        } else {
          EXPECT_TRUE(answer) << "the change stopped";
        }
      });
      EXPECT_EQ(1, edits);
      windows.reset();
    }
  }
}

// Whether the tree control shows its first root item expanded.
inline bool firstRootOpen(HWND tree) {
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_STATE;
  item.stateMask = TVIS_EXPANDED;
  item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  return item.hItem && ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) &&
         (item.state & TVIS_EXPANDED) != 0;
}

// The program collapses P while its child T is selected, and then changes
// the rows: the collapse holds, in the entry and in the control, the
// selection goes to P as a user's collapse sends it, and no expansion is
// told that nobody made.
template <class View, class Entry>
void checkAProgramsCollapseHolds(const Kind<View, Entry>& kind) {
  struct Row {
    const char* name;
    std::function<void(View&)> change;
  };
  auto collapsed = [](View& v) { v.entryWithIDPath({"P"})->setExpanded(false); };
  const Row rows[] = {
      {"update", [&](View& v) { collapsed(v); v.update(); }},
      {"the rows set anew with P collapsed",
       [&kind](View& v) {
         std::vector<Entry> roots = kind.roots();
         roots.front().setExpanded(false);
         v.setEntries(roots);
       }},
      {"the same rows set again", [&](View& v) {
         collapsed(v);
         std::vector<Entry> same;
         for (const auto& root : *v.entries()) same.push_back(*root);
         v.setEntries(same);
       }},
      {"N inserted", [&](View& v) { collapsed(v); EXPECT_TRUE(v.insertEntry(kind.row("N", false), {"O"})); }},
      {"O moved first", [&](View& v) { collapsed(v); EXPECT_TRUE(v.reorderEntry({"O"}, {""})); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View& view = kind.fresh();
    view.setEntries(kind.roots());
    int expansions = 0;
    FunctionCallback expanded([&] { ++expansions; });
    kind.setExpansionCallback(view, &expanded);
    kind.shown(view, [&](HWND tree) {
      ASSERT_TRUE(view.setSelectedIDPath({"P", "T"}));
      ASSERT_TRUE(firstRootOpen(tree));
      r.change(view);
      EXPECT_FALSE(firstRootOpen(tree)) << "the control shows P collapsed";
      EXPECT_EQ((Path{"P"}), view.selectedIDPath());
      std::unique_ptr<Entry> selected(view.selectedEntry());
      ASSERT_NE(nullptr, selected);
      EXPECT_EQ("P", selected->id());
    });
    EXPECT_EQ(0, expansions);
    const std::shared_ptr<Entry> p = view.entryWithIDPath({"P"});
    ASSERT_NE(nullptr, p);
    EXPECT_FALSE(p->isExpanded());
  }
}

// The program's selection of a row inside a collapsed row opens that row so
// that the selection shows, and the row's flag follows the control; but the
// user expanded nothing, so the expansion callback is not told.
template <class View, class Entry>
void checkAProgramsSelectionInsideACollapsedRowTellsNoExpansion(const Kind<View, Entry>& kind) {
  struct Row {
    const char* name;
    std::function<bool(View&)> select;
  };
  const Row rows[] = {
      {"by id path", [](View& v) { return v.setSelectedIDPath({"P", "T"}); }},
      {"by index path", [](View& v) { return v.setSelectedIndexPath({0, 2}); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View& view = kind.fresh();
    std::vector<Entry> roots = kind.roots();
    roots.front().setExpanded(false);
    view.setEntries(roots);
    int expansions = 0;
    FunctionCallback expanded([&] { ++expansions; });
    kind.setExpansionCallback(view, &expanded);
    kind.shown(view, [&](HWND tree) {
      ASSERT_FALSE(firstRootOpen(tree));
      EXPECT_TRUE(r.select(view));
      EXPECT_TRUE(firstRootOpen(tree)) << "the selected row shows";
      EXPECT_EQ((Path{"P", "T"}), view.selectedIDPath());
    });
    EXPECT_EQ(0, expansions);
    const std::shared_ptr<Entry> p = view.entryWithIDPath({"P"});
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->isExpanded());
  }
}

// The label rectangle of the row shown at `index` from the top; of the
// last row shown with a negative `index`.
inline RECT shownTreeRow(HWND tree, int index) {
  RECT r{};
  auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
  for (int i = 0; item && (index < 0 || i <= index); ++i) {
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    if (!::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) r = RECT{};
    item = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
  }
  return r;
}

// The id path of the row that shows for the root or child `id` of the
// client's rows: the row itself, or its root while that is collapsed;
// empty for none.
template <class Entry, class View>
Path shownPathOf(const View& view, const std::string& id) {
  for (const auto& root : *view.entries()) {
    if (root->id() == id) return {id};
    for (uint32_t i = 0; i < root->childCount(); ++i) {
      const std::unique_ptr<const Entry> child(root->childAt(i));
      if (child && child->id() == id) return root->isExpanded() ? Path{root->id(), id} : Path{root->id()};
    }
  }
  return {};
}

// The program changes the rows while the user drags T, P's last child (a
// client mirroring a model, from a timer or a notifier): it collapses P,
// sets the rows anew with P collapsed, or removes P. The drop, over O,
// below the rows or outside the view, with a reorder callback that moves
// the row or leaves the rows as they are, or a potential-reorder callback
// that refuses the drop, opens nothing the program collapsed: no expansion
// is told and P stays collapsed. The release selects the row that shows
// for T (T itself where the drop put it in sight, else P); a release
// outside, or a T that went, leaves the selection as it was (O). A click
// on T around the change selects the same row.
template <class View, class Entry>
void checkADropNeverOpensWhatTheProgramCollapsed(const Kind<View, Entry>& kind) {
  struct Change {
    const char* name;
    std::function<void(View&)> make;
  };
  const Change changes[] = {
      {"P collapsed",
       [](View& v) {
         v.entryWithIDPath({"P"})->setExpanded(false);
         v.update();
       }},
      {"the rows set anew with P collapsed",
       [&kind](View& v) {
         std::vector<Entry> roots = kind.roots();
         roots.front().setExpanded(false);
         v.setEntries(roots);
       }},
      {"P removed", [](View& v) { EXPECT_NE(nullptr, v.removeEntry({"P"})); }},
  };
  // A click (T pressed and released where it was, no drag) takes the same
  // road without a drop.
  enum class Release { kOverARow, kBelowTheRows, kOutside, kWherePressed };
  const std::pair<const char*, Release> releases[] = {{"over O", Release::kOverARow},
                                                      {"below the rows", Release::kBelowTheRows},
                                                      {"outside", Release::kOutside},
                                                      {"where pressed, no drag", Release::kWherePressed}};
  enum class Reorder { kMoves, kLeaves, kRefuses };
  const std::pair<const char*, Reorder> reorders[] = {
      {"a reorder that moves", Reorder::kMoves},
      {"a reorder that leaves the rows", Reorder::kLeaves},
      {"a refused drop", Reorder::kRefuses}};
  for (const Change& change : changes) {
    for (const auto& releaseCase : releases) {
      const Release release = releaseCase.second;
      for (const auto& reorderCase : reorders) {
        const Reorder reorder = reorderCase.second;
        if (release == Release::kWherePressed && reorder != Reorder::kLeaves) continue;
        SCOPED_TRACE(std::string(change.name) + ", released " + releaseCase.first + ", " + reorderCase.first);
        View& view = kind.fresh();
        view.setEntries(kind.roots());
        view.setReorderable(true);
        int expansions = 0, reorderRuns = 0;
        FunctionCallback expanded([&] { ++expansions; });
        FunctionCallback reordered([&] {
          ++reorderRuns;
          if (reorder == Reorder::kMoves) view.reorderEntry(view.reorderSource(), view.reorderTarget());
        });
        FunctionCallback refused([&] { view.setPotentialReorderGood(false); });
        kind.setExpansionCallback(view, &expanded);
        view.setReorderCallback(&reordered);
        view.setPotentialReorderCallback(reorder == Reorder::kRefuses ? &refused : nullptr);
        kind.shown(view, [&](HWND tree) {
          ASSERT_TRUE(view.setSelectedIDPath({"O"}));
          const RECT t = shownTreeRow(tree, 3);  // P, S, E, T
          winauto::mouseDown(tree, t.left + 5, t.top + 3);
          if (release != Release::kWherePressed) winauto::mouseMove(tree, t.left + 5, t.top - 12);
          pumpInput();
          change.make(view);
          pumpInput();
          const RECT o = shownTreeRow(tree, -1);
          const POINT at = release == Release::kOverARow      ? POINT{o.left + 5, o.top + 2}
                           : release == Release::kBelowTheRows ? POINT{o.left + 5, o.bottom + 12}
                           : release == Release::kOutside      ? POINT{900, 900}
                                                               : POINT{t.left + 5, t.top + 3};
          if (release != Release::kWherePressed) winauto::mouseMove(tree, at.x, at.y);
          winauto::mouseUp(tree, at.x, at.y);
          pumpInput();
          if (view.entryWithIDPath({"P"})) EXPECT_FALSE(firstRootOpen(tree)) << "the control shows P collapsed";
        });
        EXPECT_EQ(0, expansions);
        if (reorder == Reorder::kRefuses) EXPECT_EQ(0, reorderRuns);
        if (const std::shared_ptr<Entry> p = view.entryWithIDPath({"P"})) EXPECT_FALSE(p->isExpanded());
        const Path t = shownPathOf<Entry>(view, "T");
        EXPECT_EQ(release == Release::kOutside || t.empty() ? Path{"O"} : t, view.selectedIDPath());
        // The view may serve the next case: it keeps no callback of this one.
        kind.setExpansionCallback(view, nullptr);
        view.setReorderCallback(nullptr);
        view.setPotentialReorderCallback(nullptr);
      }
    }
  }
}

}  // namespace editedtree
}  // namespace qdntest
