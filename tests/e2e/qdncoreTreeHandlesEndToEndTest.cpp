// The tree and list view handles end to end: the test product's views made
// through the UI API in a panel-kind window of the simulated host; the
// user's toggles, edits and drags reach the real test plug-in, whose
// callbacks record the entries and paths they read. Pictures of the form.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "qdnTestTreeRows.h"
#include "vhApplication.h"

namespace {

using Events = std::vector<std::string>;

class TreeHandlesEndToEndTest : public qdntest::ProductFormTest {
 protected:
  TreeHandlesEndToEndTest() : ProductFormTest(kVTPMenuTreeHandles, "h") {}

  // The form's tree (index 0) and list (index 1).
  static HWND viewIn(HWND form, size_t index) { return qdntest::treeControlIn(form, index); }
  static void drag(HWND tree, const std::string& from, const std::string& over, int dy) {
    qdntest::dragTreeRow(tree, from, over, dy);
    pump();
    winauto::advanceClock(1000);
  }
  void showPanel() { choose("Test Tree Handles Panel"); }
  static HWND form() { return vhost::Application::instance().mainWindow(); }
};

TEST_F(TreeHandlesEndToEndTest, ACollapseIsReadThroughTheEntriesAndAListEditIsShownAndReported) {
  start();
  showPanel();
  const HWND tree = viewIn(form(), 0), list = viewIn(form(), 1);
  ASSERT_NE(nullptr, tree);
  ASSERT_NE(nullptr, list);
  const RECT fruit = qdntest::treeLabelOf(tree, "Fruit");
  winauto::click(tree, 5, (fruit.top + fruit.bottom) / 2);
  pump();
  winauto::advanceClock(1000);
  EXPECT_EQ((Events{"htree changed Fruit", "htree expand Fruit 0"}), taken());
  EXPECT_EQ(nullptr, qdntest::treeRowNamed(tree, "Pear"));
  winauto::pressKey(VK_RIGHT);
  pump();
  EXPECT_EQ(Events{"htree expand Fruit 1"}, taken());

  const RECT three = qdntest::treeLabelOf(list, "Three");
  winauto::click(list, three.left + 5, (three.top + three.bottom) / 2);
  pump();
  winauto::advanceClock(1000);
  winauto::doubleClick(list, three.left + 5, (three.top + three.bottom) / 2);
  pump();
  ASSERT_NE(0, ::SendMessageW(list, TVM_GETEDITCONTROL, 0, 0));
  winauto::typeText("Drei");
  winauto::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ((Events{"hlist changed c", "hlist edit c Drei"}), taken());
  EXPECT_NE(nullptr, qdntest::treeRowNamed(list, "Drei"));
  stop();
}

TEST_F(TreeHandlesEndToEndTest, DragsRunThePotentialAndReorderCallbacksWithTheTargetPaths) {
  start();
  showPanel();
  const HWND tree = viewIn(form(), 0), list = viewIn(form(), 1);
  ASSERT_NE(nullptr, tree);
  // Onto the top half of "Pear": after its sibling before it.
  drag(tree, "Notes", "Pear", 2);
  // The potential-reorder callback runs for each row passed over; the
  // release drops the row, then selects the row dragged where it landed.
  EXPECT_EQ((Events{"htree potential Notes>Fruit/Pear", "htree potential Notes>Fruit/Apple",
                    "htree reorder Notes>Fruit/Apple", "htree order Fruit(Apple(Gala Fuji) Notes Pear) Glyph",
                    "htree changed Fruit/Notes"}),
            taken());
  ASSERT_NE(nullptr, qdntest::treeRowNamed(tree, "Notes"));
  // Onto the top half of the first root: first among the roots.
  drag(tree, std::string(64, ' '), "Fruit", 2);  // the image row's label is blank
  Events events = taken();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ("htree reorder Glyph>", events[events.size() - 3]);
  EXPECT_EQ("htree order Glyph Fruit(Apple(Gala Fuji) Notes Pear)", events[events.size() - 2]);
  EXPECT_EQ("htree changed Glyph", events.back());

  // The list: Three before One, and the next change keeps that order.
  drag(list, "Three", "One", 2);
  events = taken();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ("hlist reorder c>", events[events.size() - 3]);
  EXPECT_EQ("hlist order c a b", events[events.size() - 2]);
  EXPECT_EQ("hlist changed c", events.back());
  EXPECT_EQ(qdntest::treeRowNamed(list, "Three"), reinterpret_cast<HTREEITEM>(::SendMessageW(list, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  stop();
}

TEST_F(TreeHandlesEndToEndTest, PicturesOfTheTreeExpandedAndCollapsedAndTheList) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    reload(scale, true);
    start();
    showPanel();
    const HWND tree = viewIn(form(), 0);
    ASSERT_NE(nullptr, tree);
    const HWND view = ::GetParent(tree);
    const std::string look = "scale" + std::to_string(static_cast<int>(scale));
    winauto::paintWindows(view);
    EXPECT_TRUE(winauto::saveWindowPng(view, (screenshots() / ("tree-handles-expanded-" + look + ".png")).string()));
    const RECT fruit = qdntest::treeLabelOf(tree, "Fruit");
    winauto::click(tree, 5, (fruit.top + fruit.bottom) / 2);
    pump();
    winauto::paintWindows(view);
    EXPECT_TRUE(winauto::saveWindowPng(view, (screenshots() / ("tree-handles-collapsed-" + look + ".png")).string()));
    stop();
  }
}

}  // namespace
