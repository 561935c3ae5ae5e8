// The column view end to end: the test product's view in a panel-kind
// window and in a modal dialog of the simulated host; the user's clicks,
// double clicks, edits and drags reach the real test plug-in, whose
// callbacks record what they read. Pictures of both forms.

#include <gtest/gtest.h>
#include <commctrl.h>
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

// Turns rows and columns into client points for simulated input and reads texts back from the list
// control itself, so that the tests can compare what the list shows with the events the product's
// callbacks recorded.
class ColumnViewEndToEndTest : public qdntest::FormEndToEndTest {
 protected:
  ColumnViewEndToEndTest() : FormEndToEndTest(kVTPMenuColumns, "Test Column View", {"columns"}) {}

  static HWND listIn(HWND form) { return winauto::findControl(form, "SysListView32"); }
  // The middle of a cell, in the list's client pixels.
  static POINT cell(HWND list, int row, int column) { return qdntest::listCellCentre(list, row, column); }
  // Reads column 0 of the row. The zeroed buffer gives an empty string if the list writes nothing,
  // and a text longer than 63 characters is cut to leave room for the terminator.
  static std::string rowText(HWND list, int row) {
    char16_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    // char16_t and wchar_t have the same size on Windows but are distinct types, hence the cast.
    item.pszText = reinterpret_cast<LPWSTR>(text);
    item.cchTextMax = 64;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return winauto::utf8(text);
  }
};

// The entries A, B, G and D start in rows 0 to 3. Click events name the entry and column, while
// "changed" carries the row index, so a click on row 2 gives "click G 0" and then "changed 2".
TEST_F(ColumnViewEndToEndTest, ClicksDoubleClicksAndEditsInThePanelReachTheProduct) {
  start();
  showPanel();
  const HWND list = listIn(vhost::Application::instance().mainWindow());
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(4, ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  // Starting at -1 makes the search include row 0; the answer would be -1 if no row were selected.
  EXPECT_EQ(1, ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
      << "chosen by code before the form opened";

  POINT p = cell(list, 2, 0);
  winauto::click(list, p.x, p.y);
  pump();
  EXPECT_EQ((Events{"columns click G 0 mods 0", "columns changed 2 clicked -1"}), taken());
  // Later than a double click would be.
  winauto::advanceClock(2000);
  // Alt stays down until pump() has returned, so the callback still finds it held whether it runs
  // during the click or during the pump.
  winauto::setKeyDown(VK_MENU, true);
  winauto::click(list, p.x, p.y);
  pump();
  winauto::setKeyDown(VK_MENU, false);
  EXPECT_EQ(Events{"columns click G 0 mods 2"}, taken()) << "the selected row again: no change";

  p = cell(list, 0, 0);
  // The first press reports the click and the new selection; the second adds only the double
  // click, with no further "click".
  winauto::doubleClick(list, p.x, p.y);
  pump();
  EXPECT_EQ((Events{"columns click A 0 mods 0", "columns changed 0 clicked -1", "columns doubleclick A 0"}), taken());

  // In column 2 a double click opens an edit control in the cell, unlike column 0.
  p = cell(list, 1, 2);
  winauto::doubleClick(list, p.x, p.y);
  pump();
  const HWND edit = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(nullptr, edit);
  // Drops the events of the double click that opened the edit, so that the next check sees the
  // commit alone.
  taken();
  winauto::typeText("changed");
  winauto::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ(Events{"columns edit B 2 changed"}, taken());
  stop();
}

TEST_F(ColumnViewEndToEndTest, ARowDraggedToTheTopIsMovedByTheProductsReorderCallback) {
  start();
  showPanel();
  const HWND list = listIn(vhost::Application::instance().mainWindow());
  ASSERT_NE(nullptr, list);
  // Row 3 is Delta. In the "potential" and "reorder" events the dragged entry stands before ">"
  // and the target after it; at the very top the target is empty.
  const POINT from = cell(list, 3, 0);
  RECT first{};
  // LVM_GETITEMRECT reads the wanted part of the item from left on entry, then overwrites the
  // whole rectangle with the answer.
  first.left = LVIR_BOUNDS;
  ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  winauto::mouseDown(list, from.x, from.y);
  // A short first move gets the drag going while the pointer is still near its own row, which
  // yields "D>G"; the next move, to just inside the top edge of row 0, yields "D>".
  winauto::mouseMove(list, from.x, from.y - 10);
  winauto::mouseMove(list, from.x, first.top + 2);
  winauto::mouseUp(list, from.x, first.top + 2);
  pump();
  const Events events = taken();
  ASSERT_FALSE(events.empty());
  // The release hands the drop over, then selects the row dragged where
  // it landed.
  EXPECT_EQ((Events{"columns click D 0 mods 0", "columns potential D>G", "columns potential D>",
                    "columns reorder D>", "columns changed 0 clicked -1"}),
            events);
  EXPECT_EQ("Delta", rowText(list, 0));
  EXPECT_EQ("Alpha", rowText(list, 1));

  // Onto Delta (now row 0), which the product's potential-reorder callback
  // refuses: no reorder.
  winauto::advanceClock(2000);  // no double click with the press before
  // The order is now Delta, Alpha, Beta, Gamma, so row 3 is Gamma and both points have to be taken
  // afresh.
  const POINT last = cell(list, 3, 0);
  const POINT onto = cell(list, 0, 0);
  winauto::mouseDown(list, last.x, last.y);
  winauto::mouseMove(list, last.x, last.y - 10);
  // Just below the middle of row 0 the target is Delta itself; near the row's top edge it would be
  // the empty one.
  winauto::mouseMove(list, onto.x, onto.y + 3);
  winauto::mouseUp(list, onto.x, onto.y + 3);
  pump();
  const Events refused = taken();
  // Looks for one event among them, as the way up may report other targets too.
  EXPECT_NE(refused.end(), std::find(refused.begin(), refused.end(), "columns potential G>D"));
  // rfind with position 0 tests for a prefix: 0 means that the event begins with "columns
  // reorder".
  for (const std::string& e : refused) EXPECT_NE(0u, e.rfind("columns reorder", 0)) << e;
  EXPECT_EQ("Delta", rowText(list, 0));
  EXPECT_EQ("Gamma", rowText(list, 3));
  stop();
}

TEST_F(ColumnViewEndToEndTest, TheModalDialogShowsTheSelectionMadeBeforeItOpened) {
  start();
  // LVM_GETNEXTITEM answers -1 for no selection, so a remaining -2 means that the handler never
  // got as far as asking.
  int selected = -2;
  runDialog([&selected](HWND dialog) {
    const HWND list = listIn(dialog);
    // A failed ASSERT leaves only this lambda; the test body goes on after runDialog.
    ASSERT_NE(nullptr, list);
    selected = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    const POINT p = cell(list, 3, 2);
    winauto::click(list, p.x, p.y);
  });
  EXPECT_EQ(1, selected);
  const Events events = taken();
  ASSERT_EQ(3u, events.size());
  EXPECT_EQ("columns click D 2 mods 0", events[0]);
  EXPECT_EQ("columns changed 3 clicked -1", events[1]);
  // Only the prefix is compared, so the result value is left open.
  EXPECT_EQ(0u, events[2].rfind("columns result ", 0));
  stop();
}

TEST_F(ColumnViewEndToEndTest, TheHandlesCallbacksReadTheirEntriesAndItsReorderMovesTheRows) {
  start();
  std::vector<std::string> rows;
  runDialog(
      [&rows](HWND dialog) {
        const HWND list = listIn(dialog);
        ASSERT_NE(nullptr, list);
        POINT p = cell(list, 1, 0);
        winauto::doubleClick(list, p.x, p.y);
        pump();
        winauto::advanceClock(2000);
        // Row 0 is Alpha; column 2 opens the edit, so "edit A 2 edited" follows and no "double"
        // event.
        p = cell(list, 0, 2);
        winauto::doubleClick(list, p.x, p.y);
        pump();
        winauto::typeText("edited");
        winauto::pressKey(VK_RETURN);
        pump();
        winauto::advanceClock(2000);
        // Gamma to the front.
        RECT first{};
        first.left = LVIR_BOUNDS;
        ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        p = cell(list, 2, 0);
        winauto::mouseDown(list, p.x, p.y);
        winauto::mouseMove(list, p.x, p.y - 10);
        winauto::mouseMove(list, p.x, first.top + 2);
        winauto::mouseUp(list, p.x, first.top + 2);
        pump();
        // Read while the dialog is still open, since the list goes away with it.
        for (int i = 0; i < 4; ++i) rows.push_back(rowText(list, i));
        winauto::pressKey(VK_ESCAPE);
      },
      "Test Column View Handle");
  EXPECT_EQ((std::vector<std::string>{"Gamma", "Alpha", "Beta", "Delta"}), rows);
  const Events events = taken("handle");
  // Compared as a whole, so an extra, missing or misplaced event fails. The reorder comes before
  // the new order GABD, and the selection change comes last.
  const Events expected = {"handle click B 0",       "handle changed B",      "handle double B 0",
                           "handle click A 2",       "handle changed A",      "handle edit A 2 edited",
                           "handle click G 0",       "handle potential G>B",  "handle potential G>",
                           "handle reorder G>",      "handle order GABD",     "handle changed G"};
  EXPECT_EQ(expected, events);
  stop();
}

// Two scales and two themes give four looks with two pictures apiece; the light dialog at scale 2
// becomes "columns-dialog-scale2-light.png".
TEST_F(ColumnViewEndToEndTest, PicturesOfBothForms) {
  const std::filesystem::path folder = qdntest::screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      restartAt(scale, dark);

      const std::string dialogFile = (folder / ("columns-dialog-" + look + ".png")).string();
      runDialog([&](HWND dialog) {
        const HWND list = listIn(dialog);
        ASSERT_NE(nullptr, list);
        const POINT p = cell(list, 2, 2);
        // Opens the edit in Gamma's column 2, so the dialog's picture is taken during an edit.
        winauto::doubleClick(list, p.x, p.y);
        pump();
        winauto::paintWindows(dialog);
        EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
        winauto::pressKey(VK_ESCAPE);
      });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));

      showPanel();
      const HWND list = listIn(vhost::Application::instance().mainWindow());
      ASSERT_NE(nullptr, list);
      const POINT from = cell(list, 3, 0), over = cell(list, 1, 0);
      RECT second{};
      second.left = LVIR_BOUNDS;
      ::SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
      winauto::mouseDown(list, from.x, from.y);
      winauto::mouseMove(list, from.x, from.y - 10);
      // The button is still down here, so the panel is painted in the middle of the drag, with the
      // pointer just inside the top of row 1.
      winauto::mouseMove(list, over.x, second.top + 2);
      pump();
      const HWND view = ::GetParent(list);
      winauto::paintWindows(view);
      EXPECT_TRUE(winauto::saveWindowPng(view, (folder / ("columns-panel-drag-" + look + ".png")).string()));
      // Ends the drag far from the rows before the host is stopped.
      winauto::mouseUp(list, 2000, 2000);
      pump();
      stop();
    }
  }
}

}  // namespace
