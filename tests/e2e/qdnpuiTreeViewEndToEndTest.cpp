// The tree and list views end to end: the test product's views in a
// panel-kind window and in a modal dialog of the simulated host; the user's
// clicks, toggles, keys, edits and drags reach the real test plug-in, whose
// callbacks record what they read. Pictures of both forms.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnFormEndToEnd.h"
#include "qdnTestSupport.h"
#include "qdnTestTreeRows.h"

namespace {

using Events = std::vector<std::string>;

// Finds rows by their text, turns their label rectangles into mouse positions and compares the
// events that the product records. Panel tests call showPanel() and work on the main window's
// controls; dialog tests pass their steps to runDialog(), and the result event follows once the
// dialog has ended. Positions hold only until rows move, so they are read again after a change,
// and taken() empties the record so that each step is checked alone.
class TreeViewEndToEndTest : public qdntest::FormEndToEndTest {
 protected:
  TreeViewEndToEndTest() : FormEndToEndTest(kVTPMenuTrees, "Test Tree View", {"tree", "list"}) {}

  // The form's tree (index 0) and list (index 1).
  static HWND viewIn(HWND form, size_t index) { return qdntest::treeControlIn(form, index); }
  static HTREEITEM itemNamed(HWND tree, const std::string& text) { return qdntest::treeRowNamed(tree, text); }
  static RECT labelOf(HWND tree, HTREEITEM item) {
    // TVM_GETITEMRECT reads the item's handle from the start of the same RECT that it then fills;
    // TRUE asks for the text's rectangle alone. The row must not be under a collapsed parent, or
    // the message fails and `r` holds no rectangle.
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static void clickAt(HWND window, int x, int y) {
    winauto::click(window, x, y);
    pump();
    // Moves the clock on by a second so that the next click is not paired with this one as a
    // double click.
    winauto::advanceClock(1000);
  }
};

TEST_F(TreeViewEndToEndTest, ClicksTogglesKeysAndEditsInThePanelReachTheProduct) {
  start();
  showPanel();
  const HWND tree = viewIn(vhost::Application::instance().mainWindow(), 0);
  ASSERT_NE(nullptr, tree);
  // The toggle strip on "Apple", two levels in.
  RECT apple = labelOf(tree, itemNamed(tree, "Apple"));
  clickAt(tree, 5, (apple.top + apple.bottom) / 2);
  // One click on the strip both selects the row and expands it; the final 1 means expanded, 0
  // collapsed.
  EXPECT_EQ((Events{"tree changed Fruit/Apple", "tree expand Fruit/Apple 1"}), taken());
  ASSERT_NE(nullptr, itemNamed(tree, "Gala"));
  // The Left key collapses it again, reported once.
  winauto::pressKey(VK_LEFT);
  pump();
  // The key acts on Apple because the click selected it; the selection stays, so no "changed"
  // event comes.
  EXPECT_EQ(Events{"tree expand Fruit/Apple 0"}, taken());
  // A double click on a row that is not editable.
  const RECT notes = labelOf(tree, itemNamed(tree, "Notes"));
  // This row's text is 64 spaces, while its events call it "Glyph". Both rectangles are read after
  // the collapse, which can shift rows.
  const RECT glyph = labelOf(tree, itemNamed(tree, std::string(64, ' ')));
  winauto::doubleClick(tree, glyph.left + 5, (glyph.top + glyph.bottom) / 2);
  pump();
  winauto::advanceClock(1000);
  EXPECT_EQ((Events{"tree changed Glyph", "tree double Glyph"}), taken());
  // An edit of an editable row.
  winauto::doubleClick(tree, notes.left + 5, (notes.top + notes.bottom) / 2);
  pump();
  // The message gives a window only while a label is being edited, so this proves that the double
  // click opened the editor.
  ASSERT_NE(0, ::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
  // Drops the events of the double click, leaving only the edit's own for the check below.
  taken();
  winauto::typeText("Memo");
  winauto::pressKey(VK_RETURN);
  pump();
  // The event gives the old text, then the new; "Memo" alone shows that typing replaced the whole
  // label.
  EXPECT_EQ(Events{"tree edit Notes Memo"}, taken());
  ASSERT_NE(nullptr, itemNamed(tree, "Memo"));
  stop();
}

TEST_F(TreeViewEndToEndTest, ARowDraggedInTheListIsMovedByTheProduct) {
  start();
  showPanel();
  const HWND list = viewIn(vhost::Application::instance().mainWindow(), 1);
  ASSERT_NE(nullptr, list);
  const RECT one = labelOf(list, itemNamed(list, "One")), three = labelOf(list, itemNamed(list, "Three"));
  winauto::mouseDown(list, three.left + 5, three.top + 3);
  // From 3 below the row's top to 10 above it: 13 pixels with the button held, enough to begin a
  // drag rather than a click.
  winauto::mouseMove(list, three.left + 5, three.top - 10);
  // Aims at the upper part of "One", so that the row lands before it.
  winauto::mouseMove(list, one.left + 5, one.top + 2);
  winauto::mouseUp(list, one.left + 5, one.top + 2);
  pump();
  const Events events = taken();
  ASSERT_GE(events.size(), 2u);
  // Only the last two events are compared, as the press may report a selection first.
  EXPECT_EQ("list reorder Three>", events[events.size() - 2]);
  EXPECT_EQ("list changed Three", events.back()) << "the row dragged is selected where it landed";
  // TVGN_ROOT gives the first top-level row, so "Three" now leads the list.
  EXPECT_EQ(itemNamed(list, "Three"), reinterpret_cast<HTREEITEM>(::SendMessageW(list, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  // Released outside the list: nothing moves.
  winauto::advanceClock(1000);
  // Measured anew, since the move above shifted the rows.
  const RECT two = labelOf(list, itemNamed(list, "Two"));
  winauto::mouseDown(list, two.left + 5, two.top + 3);
  winauto::mouseMove(list, two.left + 5, two.top - 12);
  winauto::mouseUp(list, 2000, 2000);
  pump();
  // Selection events are allowed here; only a reorder would be wrong.
  for (const std::string& e : taken()) EXPECT_EQ(std::string::npos, e.find("reorder")) << e;
  stop();
}

TEST_F(TreeViewEndToEndTest, TheModalDialogReportsTheUsersSelection) {
  start();
  runDialog([](HWND dialog) {
    const HWND tree = viewIn(dialog, 0);
    ASSERT_NE(nullptr, tree);
    const RECT pear = labelOf(tree, itemNamed(tree, "Pear"));
    // The lambda only selects; ending the dialog is left to runDialog().
    winauto::click(tree, pear.left + 5, (pear.top + pear.bottom) / 2);
  });
  const Events events = taken();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("tree changed Fruit/Pear", events[0]);
  EXPECT_EQ(0u, events[1].rfind("trees result ", 0));
  stop();
}

TEST_F(TreeViewEndToEndTest, PicturesOfBothForms) {
  const std::filesystem::path folder = qdntest::screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      // Takes the place of start() here, while stop() still closes each pass.
      restartAt(scale, dark);
      const std::string dialogFile = (folder / ("trees-dialog-" + look + ".png")).string();
      runDialog([&](HWND dialog) {
        const HWND tree = viewIn(dialog, 0);
        ASSERT_NE(nullptr, tree);
        const RECT pear = labelOf(tree, itemNamed(tree, "Pear"));
        winauto::doubleClick(tree, pear.left + 5, (pear.top + pear.bottom) / 2);
        pump();
        winauto::paintWindows(dialog);
        EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
        winauto::pressKey(VK_ESCAPE);
      });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));

      showPanel();
      const HWND tree = viewIn(vhost::Application::instance().mainWindow(), 0);
      ASSERT_NE(nullptr, tree);
      const RECT notes = labelOf(tree, itemNamed(tree, "Notes")), pear = labelOf(tree, itemNamed(tree, "Pear"));
      clickAt(tree, pear.left + 5, (pear.top + pear.bottom) / 2);
      winauto::mouseDown(tree, notes.left + 5, notes.top + 3);
      winauto::mouseMove(tree, notes.left + 5, notes.top - 12);
      // The button stays down until the picture is saved, so the panel is caught in mid-drag, over
      // the lower edge of "Pear".
      winauto::mouseMove(tree, pear.left + 5, pear.bottom - 2);
      pump();
      const HWND view = ::GetParent(tree);
      winauto::paintWindows(view);
      EXPECT_TRUE(winauto::saveWindowPng(view, (folder / ("trees-panel-drag-" + look + ".png")).string()));
      // Ends the drag outside the tree before the product is stopped.
      winauto::mouseUp(tree, 2000, 2000);
      pump();
      stop();
    }
  }
}

}  // namespace
