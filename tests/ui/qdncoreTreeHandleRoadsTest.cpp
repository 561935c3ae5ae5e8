// The roads both tree handles share, taken for each of them (the tree view
// and the hierarchical column view), in the test's own process beside the
// simulated host, on a view on its own and on one shown in a modal dialog:
// a move that cannot land, the entries' own edits made visible by update,
// and entries edited before the view is first shown. What the client's
// entries hold, the toolkit's tree, the native rows and the selection are
// compared after each road.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestShownDialog.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"
#include "qdnTestWidgets.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreModalDialog.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"

namespace {

using qdn::core::ModalDialog;
using qdn::core::Size;
using qdntest::FunctionCallback;
using Path = std::vector<std::string>;

// --- The two kinds ---------------------------------------------------------------------------------------

struct TreeViewKind {
  using View = qdn::core::HierarchicalView;
  using Entry = qdn::core::TreeEntry;
  using Record = qdn::pui::BaseTreeEntryData;
  using Toolkit = qdn::pui::HierarchicalView;
  struct Made {
    std::unique_ptr<View> view = std::make_unique<View>(qdn::core::Rect(10, 10, 220, 150));
  };
  static Entry node(const std::string& id, bool expanded = false) {
    return Entry(id, Entry::Cell(id), nullptr, true, expanded, false);
  }
};

struct ColumnViewKind {
  using View = qdn::core::HierarchicalColumnView;
  using Entry = qdn::core::TreeColumnEntry;
  using Record = qdn::pui::BaseTreeColumnEntryData;
  using Toolkit = qdn::pui::HierColumnView;
  // The handle wraps a toolkit view the test owns; it goes first.
  struct Made {
    std::unique_ptr<Toolkit> toolkit = std::make_unique<Toolkit>(qdn::aip::Rect(10, 10, 220, 150), 2, true);
    std::unique_ptr<View> view{qdn::core::__wrapAs<View>(toolkit.get())};
  };
  static Entry node(const std::string& id, bool expanded = false) {
    return Entry(id, {Entry::Cell(id), Entry::Cell(id + " note")}, {}, true, expanded, {false, false});
  }
};

// "a(b c)" for an entry a with children b and c; roots apart by spaces.
template <class Entry>
std::string shape(const std::vector<std::shared_ptr<Entry>>& roots) {
  std::string out;
  for (const auto& e : roots) out += (out.empty() ? "" : " ") + qdntest::entryShape(*e);
  return out;
}

template <class Record>
std::string recordShape(qdn::utils::Vector<Record*>& list) {
  std::string out;
  for (Record* r : list) {
    out += (out.empty() ? "" : " ") + r->id();
    if (!r->children()->empty()) out += "(" + recordShape(*r->children()) + ")";
  }
  return out;
}

HTREEITEM nextItem(HWND tree, UINT how, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

TVITEMW itemOf(HWND tree, HTREEITEM handle) {
  TVITEMW item{};
  item.mask = TVIF_PARAM | TVIF_STATE;
  item.stateMask = TVIS_SELECTED;
  item.hItem = handle;
  ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item;
}

// The native rows under `first` and its siblings, by the ids of the
// records they carry; the ids of the rows shown selected go to `selected`.
template <class Record>
std::string nativeShape(HWND tree, HTREEITEM first, std::vector<std::string>& selected) {
  std::string out;
  for (HTREEITEM h = first; h; h = nextItem(tree, TVGN_NEXT, h)) {
    const TVITEMW item = itemOf(tree, h);
    const std::string id = reinterpret_cast<Record*>(item.lParam)->id();
    if (item.state & TVIS_SELECTED) selected.push_back(id);
    out += (out.empty() ? "" : " ") + id;
    if (HTREEITEM child = nextItem(tree, TVGN_CHILD, h)) out += "(" + nativeShape<Record>(tree, child, selected) + ")";
  }
  return out;
}

template <class Kind>
class TreeHandleRoads : public qdntest::CorePlugin {
 protected:
  using View = typename Kind::View;
  using Entry = typename Kind::Entry;
  using Record = typename Kind::Record;

  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    CorePlugin::TearDown();
  }

  // a(a1 a2 a3) b c(b), a and c expanded.
  static void fill(View& view) {
    Entry a = Kind::node("a", true), c = Kind::node("c", true);
    for (const char* id : {"a1", "a2", "a3"}) a.pushChild(Kind::node(id));
    c.pushChild(Kind::node("b"));
    view.setEntries({a, Kind::node("b"), c});
  }

  static typename Kind::Toolkit* toolkitOf(const View& view) {
    return dynamic_cast<typename Kind::Toolkit*>(qdn::core::__toolkitObject(view));
  }

  // Runs `act` on a view made and filled anew, once on its own (the control
  // null) and once shown in a dialog. The selection callback never runs.
  static void onItsOwnAndShown(const std::function<void(View&, HWND)>& act) {
    int reported = 0;
    FunctionCallback counted([&reported] { ++reported; });
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(shown ? "shown" : "on its own");
      typename Kind::Made made;
      fill(*made.view);
      made.view->setValueChangedCallback(&counted);
      if (shown) {
        whileShown(*made.view, [&](HWND tree) { act(*made.view, tree); });
      } else {
        act(*made.view, nullptr);
      }
    }
    EXPECT_EQ(0, reported);
  }

  static void whileShown(const View& view, const std::function<void(HWND)>& act) {
    qdntest::whileShownInDialog(view, "Trees", Size(260, 180), act);
  }

  // The client's entries, the toolkit's tree and, shown, the native rows
  // all have `expected`; the ids of the rows shown selected.
  static std::vector<std::string> expectShapes(View& view, HWND tree, const std::string& expected) {
    EXPECT_EQ(expected, shape(*view.entries()));
    EXPECT_EQ(expected, recordShape(*toolkitOf(view)->entries()));
    std::vector<std::string> shownSelected;
    if (tree) EXPECT_EQ(expected, nativeShape<Record>(tree, nextItem(tree, TVGN_ROOT, nullptr), shownSelected));
    return shownSelected;
  }

  // The shapes as above, and the selection is `selected` (empty: none); a
  // shown view shows that row alone selected.
  static void expectRows(View& view, HWND tree, const std::string& expected, const Path& selected) {
    const std::vector<std::string> shownSelected = expectShapes(view, tree, expected);
    EXPECT_EQ(selected, view.selectedIDPath());
    std::unique_ptr<Entry> entry(view.selectedEntry());
    EXPECT_EQ(selected.empty() ? std::string() : selected.back(), entry ? entry->id() : std::string());
    if (tree)
      EXPECT_EQ(selected.empty() ? std::vector<std::string>() : std::vector<std::string>{selected.back()},
                shownSelected);
  }

  static RECT rowRect(HWND tree, const Entry& entry) {
    RECT r{};
    std::vector<HTREEITEM> items{nextItem(tree, TVGN_ROOT, nullptr)};
    while (!items.empty()) {
      HTREEITEM h = items.back();
      items.pop_back();
      if (!h) continue;
      if (reinterpret_cast<Record*>(itemOf(tree, h).lParam)->idPath() == entry.idPath()) {
        *reinterpret_cast<HTREEITEM*>(&r) = h;
        ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
      }
      items.push_back(nextItem(tree, TVGN_NEXT, h));
      items.push_back(nextItem(tree, TVGN_CHILD, h));
    }
    ADD_FAILURE() << "no row for " << entry.id();
    return r;
  }

  static constexpr const char* kRows = "a(a1 a2 a3) b c(b)";
};

using Kinds = ::testing::Types<TreeViewKind, ColumnViewKind>;
TYPED_TEST_SUITE(TreeHandleRoads, Kinds);

// A move that cannot land (onto the moved row itself or inside it, or to a
// level that holds its id) changes nothing and answers false; the
// selection stays where the user left it.
TYPED_TEST(TreeHandleRoads, ARefusedMoveChangesNothing) {
  using View = typename TestFixture::View;
  struct Case {
    const char* name;
    Path from, to;
  };
  const Case cases[] = {
      {"onto its own child", {"a"}, {"a", "a1"}},
      {"first among its own children", {"a"}, {"a", ""}},
      {"into a level holding its id", {"b"}, {"c", ""}},
      {"a child to the roots holding its id", {"c", "b"}, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFixture::onItsOwnAndShown([&c](View& view, HWND tree) {
      ASSERT_TRUE(view.setSelectedIDPath({"a", "a2"}));
      EXPECT_FALSE(view.reorderEntry(c.from, c.to));
      TestFixture::expectRows(view, tree, TestFixture::kRows, {"a", "a2"});
    });
  }
}

// The user drags row a onto the top of its first child: the reorder
// callback, as a client writes it, asks for the move, which is refused and
// leaves every row where it was (the release selects the row under the
// pointer, as any release does).
TYPED_TEST(TreeHandleRoads, TheUsersDragOfARowOntoItsOwnChildChangesNothing) {
  typename TypeParam::Made made;
  auto& view = *made.view;
  TestFixture::fill(view);
  view.setReorderable(true);
  std::vector<std::string> events;
  FunctionCallback reorder([&] {
    std::string paths;
    for (const auto& p : {view.reorderSource(), view.reorderTarget()}) {
      paths += paths.empty() ? "" : ">";
      for (const std::string& id : p) paths += "/" + id;
    }
    events.push_back(paths + (view.reorderEntry(view.reorderSource(), view.reorderTarget()) ? " moved" : " refused"));
  });
  view.setReorderCallback(&reorder);
  TestFixture::whileShown(view, [&](HWND tree) {
    const RECT from = TestFixture::rowRect(tree, *view.entryWithIDPath({"a"}));
    const RECT onto = TestFixture::rowRect(tree, *view.entryWithIDPath({"a", "a1"}));
    winauto::mouseDown(tree, from.left + 5, from.top + 3);
    winauto::mouseMove(tree, from.left + 5, from.top - 12);
    winauto::mouseMove(tree, onto.left + 5, onto.top + 2);
    winauto::mouseUp(tree, onto.left + 5, onto.top + 2);
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    winauto::advanceClock(1000);
    TestFixture::expectShapes(view, tree, TestFixture::kRows);
  });
  EXPECT_EQ(std::vector<std::string>{"/a>/a/ refused"}, events);
}

// With a2 selected, the entries' own operations (then update, as a client
// shows them) keep the selection on a2 wherever it went, and on none when
// it left the tree; every tree shows what the entries hold.
TYPED_TEST(TreeHandleRoads, AnEntrysOwnEditsKeepTheSelectionOnTheUsersRow) {
  using View = typename TestFixture::View;
  using Entry = typename TestFixture::Entry;
  using Kind = TypeParam;
  struct Case {
    const char* name;
    std::function<void(View&)> edit;
    const char* rows;
    Path selected;
  };
  auto entry = [](View& v, const Path& path) { return v.entryWithIDPath(path); };
  const Case cases[] = {
      {"a1 removed by a",
       [&](View& v) {
         Entry out;
         EXPECT_TRUE(entry(v, {"a"})->removeChild("a1", out));
       },
       "a(a2 a3) b c(b)", {"a", "a2"}},
      {"a3 popped by a",
       [&](View& v) {
         Entry out;
         EXPECT_TRUE(entry(v, {"a"})->popChild(out));
       },
       "a(a1 a2) b c(b)", {"a", "a2"}},
      {"x inserted first in a", [&](View& v) { EXPECT_TRUE(entry(v, {"a"})->insertChild("", Kind::node("x"))); },
       "a(x a1 a2 a3) b c(b)", {"a", "a2"}},
      {"x pushed onto a", [&](View& v) { EXPECT_TRUE(entry(v, {"a"})->pushChild(Kind::node("x"))); },
       "a(a1 a2 a3 x) b c(b)", {"a", "a2"}},
      {"a2 renamed", [&](View& v) { entry(v, {"a", "a2"})->setID("z"); }, "a(a1 z a3) b c(b)", {"a", "z"}},
      {"a2 moved under c",
       [&](View& v) {
         Entry out;
         EXPECT_TRUE(entry(v, {"a"})->removeChild("a2", out));
         EXPECT_TRUE(entry(v, {"c"})->insertChild("", out));
       },
       "a(a1 a3) b c(a2 b)", {"c", "a2"}},
      {"a2 removed by a",
       [&](View& v) {
         Entry out;
         EXPECT_TRUE(entry(v, {"a"})->removeChild("a2", out));
       },
       "a(a1 a3) b c(b)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFixture::onItsOwnAndShown([&c](View& view, HWND tree) {
      ASSERT_TRUE(view.setSelectedIDPath({"a", "a2"}));
      c.edit(view);
      view.update();
      TestFixture::expectRows(view, tree, c.rows, c.selected);
    });
  }
}

// Entries edited through their own operations, and update called, before
// the view is first shown: the first showing shows what the entries hold.
TYPED_TEST(TreeHandleRoads, EntriesEditedBeforeTheFirstShowingAreWhatItShows) {
  using Entry = typename TestFixture::Entry;
  typename TypeParam::Made made;
  auto& view = *made.view;
  TestFixture::fill(view);
  Entry moved;
  ASSERT_TRUE(view.entryWithIDPath({"a"})->removeChild("a1", moved));
  ASSERT_TRUE(view.entryWithIDPath({"b"})->pushChild(moved));
  ASSERT_TRUE(view.entryWithIDPath({"c"})->pushChild(TypeParam::node("d")));
  view.update();
  const std::string rows = "a(a2 a3) b(a1) c(b d)";
  TestFixture::expectRows(view, nullptr, rows, {});
  TestFixture::whileShown(view, [&](HWND tree) { TestFixture::expectRows(view, tree, rows, {}); });
}

// The view's own edits right after the entries' own, with no update
// between: each lands on what the entries hold, and the selection stays on
// a2.
TYPED_TEST(TreeHandleRoads, TheViewsEditsRightAfterTheEntriesOwnLandOnWhatTheEntriesHold) {
  using View = typename TestFixture::View;
  using Entry = typename TestFixture::Entry;
  using Kind = TypeParam;
  struct Case {
    const char* name;
    std::function<bool(View&)> edit;
    const char* rows;
  };
  auto takeA1 = [](View& v) {
    Entry out;
    EXPECT_TRUE(v.entryWithIDPath({"a"})->removeChild("a1", out));
    return out;
  };
  const Case cases[] = {
      {"a1 taken off a, then inserted under b", [&](View& v) { return v.insertEntry(takeA1(v), {"b", ""}); },
       "a(a2 a3) b(a1) c(b)"},
      {"a1 taken off a, then another a1 inserted there",
       [&](View& v) {
         takeA1(v);
         return v.insertEntry(Kind::node("a1"), {"a", "a3"});
       },
       "a(a2 a3 a1) b c(b)"},
      {"x pushed onto a, then removed by the view",
       [&](View& v) {
         EXPECT_TRUE(v.entryWithIDPath({"a"})->pushChild(Kind::node("x")));
         std::shared_ptr<Entry> removed = v.removeEntry({"a", "x"});
         return removed && removed->id() == "x" && removed->idPath() == Path{"x"};
       },
       "a(a1 a2 a3) b c(b)"},
      {"a shown entry inserted again elsewhere is refused",
       [&](View& v) { return !v.insertEntry(*v.entryWithIDPath({"a", "a1"}), {"b", ""}); }, "a(a1 a2 a3) b c(b)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFixture::onItsOwnAndShown([&c](View& view, HWND tree) {
      ASSERT_TRUE(view.setSelectedIDPath({"a", "a2"}));
      EXPECT_TRUE(c.edit(view));
      TestFixture::expectRows(view, tree, c.rows, {"a", "a2"});
    });
  }
}

// An entry pushed inside itself (a client's slip) is shown once, where it
// stands first; the view's edits, update and duplicate still answer.
TYPED_TEST(TreeHandleRoads, AnEntryInsideItselfIsShownOnce) {
  using View = typename TestFixture::View;
  using Entry = typename TestFixture::Entry;
  typename TypeParam::Made made;
  auto& view = *made.view;
  TestFixture::fill(view);
  std::shared_ptr<Entry> a = view.entryWithIDPath({"a"}), a1 = view.entryWithIDPath({"a", "a1"});
  ASSERT_TRUE(a1->pushChild(*a));
  view.update();
  EXPECT_EQ("a(a1 a2 a3) b c(b)", recordShape(*TestFixture::toolkitOf(view)->entries()));
  EXPECT_FALSE(view.insertEntry(*a, {"b"})) << "held already";
  EXPECT_TRUE(view.insertEntry(TypeParam::node("d"), {"c", "b"}));
  std::unique_ptr<qdn::core::Widget> made2(view.duplicate());
  auto* copy = dynamic_cast<View*>(made2.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("a(a1 a2 a3) b c(b d)", shape(*copy->entries()));
  TestFixture::whileShown(view, [&](HWND tree) {
    std::vector<std::string> selected;
    EXPECT_EQ("a(a1 a2 a3) b c(b d)",
              nativeShape<typename TestFixture::Record>(tree, nextItem(tree, TVGN_ROOT, nullptr), selected));
  });
  Entry out;
  EXPECT_TRUE(a1->removeChild("a", out));
}

}  // namespace
