// Popup menus end to end: the test product's menus in a panel-kind window
// and in a modal dialog of the simulated host; the user's choices by mouse
// and keys reach the real test plug-in, whose callbacks record the index
// and value they read. Pictures of both forms with a list dropped down.

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestProduct.h"
#include "qdnTestProductForms.h"
#include "vhApplication.h"

namespace {

using Events = std::vector<std::string>;

// Drives the combo boxes of the two popup forms and compares the exact event strings recorded
// afterwards. The panel form stays open after choose(), so a test works on it directly through the
// main window; the modal form lives only while choose() runs, so its work is handed in beforehand
// as a function. A combo box is found by the text it shows at that moment, and taken() hands over
// only the events since its previous call.
class PopupMenuEndToEndTest : public qdntest::ProductFormTest {
 protected:
  PopupMenuEndToEndTest() : ProductFormTest(kVTPMenuPopups, "popup") {}

  // The combo box of the form that shows `text`.
  static HWND menuShowing(HWND form, const std::string& text) {
    for (HWND combo : winauto::findControls(form, "ComboBox")) {
      winauto::WindowInfo info;
      // The match is exact and the first one wins, so `text` has to be unique in the form; ""
      // finds a menu on its blank row.
      if (winauto::windowInfo(combo, info) && info.text == text) return combo;
    }
    return nullptr;
  }
  // Runs the modal form: `work` once it is up, `after` when that was
  // taken; then Escape.
  void runDialog(std::function<void(HWND)> work, std::function<void(HWND)> after = nullptr) {
    // `call` counts the handler's turns: 0 runs `work`, 1 runs `after` and presses Escape, and
    // later turns cancel outright, so a dialog that ignored Escape still ends.
    winauto::setModalHandler([work, after](HWND window, int call) {
      // pressKey names no window, so the dialog has to be active to get the keys.
      if (::GetActiveWindow() != window) ::SetActiveWindow(window);
      if (call == 0) {
        work(window);
      } else if (call == 1) {
        // Calling an empty std::function would throw.
        if (after) after(window);
        winauto::pressKey(VK_ESCAPE);
      } else {
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      }
    });
    // Returns only when the dialog has ended; the handler is therefore set before and cleared
    // after, as its functions may refer to the caller's locals.
    choose("Test Popup Menus Dialog");
    winauto::setModalHandler(nullptr);
  }
};

TEST_F(PopupMenuEndToEndTest, ChoicesInThePanelReachTheMenusAndDisabledRowsAreRefused) {
  start();
  choose("Test Popup Menus Panel");
  const HWND form = vhost::Application::instance().mainWindow();
  const HWND fruit = menuShowing(form, "");
  ASSERT_NE(nullptr, fruit);
  EXPECT_EQ(5, ::SendMessageW(fruit, CB_GETCOUNT, 0, 0)) << "four rows and the blank one";
  // Rows count from 0: the four real ones are 0 to 3, the blank one is 4 and selected at first.
  EXPECT_EQ(4, ::SendMessageW(fruit, CB_GETCURSEL, 0, 0));

  // True here does not mean that the row was accepted; the open list and the missing event show
  // the refusal.
  ASSERT_TRUE(winauto::chooseComboRow(fruit, "Berry"));
  pump();
  EXPECT_TRUE(::SendMessageW(fruit, CB_GETDROPPEDSTATE, 0, 0)) << "a disabled row leaves the list open";
  EXPECT_TRUE(taken().empty());
  ASSERT_TRUE(winauto::chooseComboRow(fruit, "Cherry"));
  pump();
  EXPECT_EQ(Events{"popup fruit changed 3 Cherry"}, taken());

  // The arrow key onto the disabled row comes back to Cherry.
  ::SetFocus(fruit);
  winauto::pressKey(VK_UP);
  pump();
  // Up goes from row 3 to 2, which is reported before the selection returns to 3, hence two events
  // for one key.
  EXPECT_EQ((Events{"popup fruit changed 2 Berry", "popup fruit changed 3 Cherry"}), taken());
  EXPECT_EQ(3, ::SendMessageW(fruit, CB_GETCURSEL, 0, 0));
  stop();
}

TEST_F(PopupMenuEndToEndTest, AChoiceInTheModalDialogIsReportedBeforeItEnds) {
  start();
  runDialog([](HWND dialog) {
    const HWND longer = menuShowing(dialog, "Six");
    // A failed ASSERT leaves only this lambda; the handler's next turn still ends the dialog.
    ASSERT_NE(nullptr, longer);
    ASSERT_TRUE(winauto::chooseComboRow(longer, "Twelve"));
  });
  const Events events = taken();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("popup long changed 11 Twelve", events[0]);
  // rfind from position 0 is a prefix test, so the result's value is left open.
  EXPECT_EQ(0u, events[1].rfind("popups result ", 0));
  stop();
}

TEST_F(PopupMenuEndToEndTest, PicturesOfBothFormsWithAListDroppedDown) {
  const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      reload(scale, dark);
      start();

      const std::string dialogFile = (folder / ("popups-dialog-" + look + ".png")).string();
      const std::string listFile = (folder / ("popups-dialog-list-" + look + ".png")).string();
      runDialog([&](HWND dialog) {
                  const HWND longer = menuShowing(dialog, "Six");
                  ASSERT_NE(nullptr, longer);
                  winauto::paintWindows(dialog);
                  EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
                  winauto::dropDownCombo(longer);
                  EXPECT_TRUE(winauto::saveWindowPng(winauto::comboList(longer), listFile));
                  // With the list down, Escape would close the list and not the dialog.
                  winauto::dropDownCombo(longer, false);
                  winauto::pressKey(VK_ESCAPE);
                });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));
      EXPECT_TRUE(std::filesystem::exists(listFile));

      choose("Test Popup Menus Panel");
      const HWND fruit = menuShowing(vhost::Application::instance().mainWindow(), "");
      ASSERT_NE(nullptr, fruit);
      const HWND view = ::GetParent(fruit);
      winauto::paintWindows(view);
      EXPECT_TRUE(winauto::saveWindowPng(view, (folder / ("popups-panel-" + look + ".png")).string()));
      winauto::dropDownCombo(fruit);
      EXPECT_TRUE(
          winauto::saveWindowPng(winauto::comboList(fruit), (folder / ("popups-panel-list-" + look + ".png")).string()));
      winauto::dropDownCombo(fruit, false);
      stop();
    }
  }
}

}  // namespace
