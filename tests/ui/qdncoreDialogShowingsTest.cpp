// Dialogs at their showing, in the test's own process: one whose windows
// or controls are missing (Windows would not make them, or they went) is
// made whole again by its showing, or not shown at all; and the keys of a
// modal dialog's text field reach the dialog without the view's property.

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "WinMfcModalDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdncoreButton.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"

namespace {

using qdn::core::ModalDialog;
using qdn::core::Point;
using qdn::core::Size;
using Options = ModalDialog::ButtonOptions;

class DialogShowings : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }

  static HWND peerOf(const qdn::core::Widget& widget) {
    return widget.platformWidget() ? widget.platformWidget()->GetSafeHwnd() : nullptr;
  }
  static HWND handle(const ModalDialog& dialog) {
    return dialog.platformWindow() ? dialog.platformWindow()->GetSafeHwnd() : nullptr;
  }
  static void destroyWindowOf(qdn::core::Window& window) {
    if (auto* modal = dynamic_cast<ModalDialog*>(&window))
      modal->destroy();
    else if (auto* floating = dynamic_cast<qdn::core::FloatingDialog*>(&window))
      floating->destroy();
    else if (auto* panel = dynamic_cast<qdn::core::Panel*>(&window))
      panel->destroy();
  }
  // Whether the window has a visible control showing `text` among its
  // descendants.
  static bool shows(HWND window, const std::string& text) {
    HWND control = winauto::findControl(window, "", text);
    return control && ::IsWindowVisible(control);
  }
};

// --- Enter and Escape --------------------------------------------------------------------

// The update dialog's days field: Enter and Escape in a text field end the
// dialog through its default and cancel handling, with the property that
// names the dialog on its view gone (Windows may refuse to set it).
TEST_F(DialogShowings, EnterAndEscapeInATextFieldEndTheDialogWithoutTheViewsProperty) {
  struct Row {
    const char* name;
    int key;
    int32_t dismissButton;
  };
  for (const Row& row : {Row{"Enter", VK_RETURN, 1}, Row{"Escape", VK_ESCAPE, 2}}) {
    SCOPED_TRACE(row.name);
    ModalDialog dialog("Days", Size(240, 80), Options(true, nullptr, true, "Go"), Options(true, nullptr, true, "Stop"));
    qdn::core::TextField days(Point(10, 10), "30", 80);
    ASSERT_TRUE(dialog.addWidget(days));
    HWND field = peerOf(days);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(::RemovePropA(::GetParent(field), "QDN_PUI_WINDOW_ID"), nullptr);
    bool stillRunning = false;
    winauto::setModalHandler([&](HWND window, int call) {
      if (call == 0) {
        ::SetActiveWindow(window);
        ::SetFocus(field);
        winauto::pressKey(row.key);
        return;
      }
      // The key did not end it.
      stillRunning = true;
      dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
    EXPECT_FALSE(stillRunning) << "the key ended the dialog";
    EXPECT_EQ(dialog.dismissButton(), row.dismissButton);
  }
}

// --- Windows made again ------------------------------------------------------------------

// A dialog's windows gone before its showing (the dialog's own window, its
// content view, one of its controls), as when Windows would not make them:
// the showing makes them again, and the dialog shows whole, its text and
// buttons in it, and answers its buttons; so does its next showing.
TEST_F(DialogShowings, AModalDialogWithoutItsWindowsIsMadeWholeByItsShowing) {
  struct Row {
    const char* name;
    std::function<void(ModalDialog&, qdn::core::Label&)> breakIt;
  };
  const std::vector<Row> rows{
      {"its own window", [](ModalDialog& dialog, qdn::core::Label&) { ::DestroyWindow(handle(dialog)); }},
      {"its content view",
       [](ModalDialog&, qdn::core::Label& label) { ::DestroyWindow(::GetParent(peerOf(label))); }},
      {"its label's control", [](ModalDialog&, qdn::core::Label& label) { ::DestroyWindow(peerOf(label)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModalDialog dialog("Whole", Size(240, 80), Options(true, nullptr, true, "Go"), Options(true, nullptr, true, "Stop"));
    qdn::core::Label label(Point(10, 10), "Reporting method:", 150);
    ASSERT_TRUE(dialog.addWidget(label));
    row.breakIt(dialog, label);
    for (int showing = 1; showing <= 2; ++showing) {
      SCOPED_TRACE("showing " + std::to_string(showing));
      bool whole = false;
      winauto::setModalHandler([&](HWND window, int call) {
        // A dialog shown without its buttons is ended from outside.
        if (call != 0) return dialog.dismiss();
        whole = window == handle(dialog) && ::IsWindowVisible(window) && shows(window, "Reporting method:") &&
                shows(window, "Go") && shows(window, "Stop");
        // One without it is ended from outside (an answer must end the
        // run, or the loop waits for input for ever).
        if (!whole || !winauto::pressButton(window, "Stop")) dialog.dismiss();
      });
      dialog.show();
      winauto::setModalHandler(nullptr);
      EXPECT_TRUE(whole) << "the dialog showed with its label and buttons";
      EXPECT_EQ(dialog.dismissButton(), 2) << "its cancel button ended it";
      EXPECT_FALSE(dialog.isVisible());
    }
  }
}

// Windows refusing to make a window (CreateWindowExW fails, as when the
// process has no window handles or desktop heap left): a dialog whose own
// window or one of whose controls Windows would not make as it was built is
// made whole by its showing; a showing for which Windows makes nothing
// shows nothing and fails; the next showing makes the dialog whole.
TEST_F(DialogShowings, AWindowThatWindowsWouldNotMakeIsMadeByTheShowingOrItFails) {
  struct Row {
    const char* name;
    // The windows refused as the dialog is made, as its label is added, and
    // at its first showing.
    int whenMade, whenAdded, atShowing;
  };
  const Row rows[] = {
      {"its own window, as it is made", 1, 0, 0},
      {"its label's control, as it is added", 0, 1, 0},
      {"its own window, and every window at its first showing", 1, 0, 1000},
      {"every window at its first showing, it being whole", 0, 0, 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winauto::failNextCalls("CreateWindowExW", row.whenMade);
    ModalDialog dialog("Whole", Size(240, 80), Options(true, nullptr, true, "Go"), Options(true, nullptr, true, "Stop"));
    winauto::failNextCalls("CreateWindowExW", row.whenAdded);
    qdn::core::Label label(Point(10, 10), "Reporting method:", 150);
    ASSERT_TRUE(dialog.addWidget(label));
    winauto::failNextCalls("CreateWindowExW", 0);
    const bool wasWhole = row.whenMade == 0 && row.whenAdded == 0;
    for (int showing = 1; showing <= 2; ++showing) {
      SCOPED_TRACE("showing " + std::to_string(showing));
      if (showing == 1) winauto::failNextCalls("CreateWindowExW", row.atShowing);
      const bool fails = showing == 1 && row.atShowing > 0 && !wasWhole;
      int calls = 0;
      bool whole = false;
      winauto::setModalHandler([&](HWND window, int call) {
        ++calls;
        // A dialog shown without its buttons is ended from outside.
        if (call != 0) return dialog.dismiss();
        whole = ::IsWindowVisible(window) && shows(window, "Reporting method:") && shows(window, "Go") &&
                shows(window, "Stop");
        // One without it is ended from outside (an answer must end the
        // run, or the loop waits for input for ever).
        if (!whole || !winauto::pressButton(window, "Stop")) dialog.dismiss();
      });
      if (fails) {
        EXPECT_THROW(dialog.show(), std::runtime_error);
        EXPECT_EQ(calls, 0) << "nothing showed";
        EXPECT_EQ(dialog.dismissButton(), 0);
      } else {
        dialog.show();
        EXPECT_TRUE(whole) << "the dialog showed with its label and buttons";
        EXPECT_EQ(dialog.dismissButton(), 2);
      }
      winauto::setModalHandler(nullptr);
      winauto::failNextCalls("CreateWindowExW", 0);
      EXPECT_FALSE(dialog.isVisible());
    }
  }
}

// A Windows call of a dialog's making refused (through the Windows layer's
// refusals, as Windows refuses them when the process has no window handles
// or desktop heap left) on its first call, or on every call until the
// first showing is over: the showing makes what was not made, or, when
// Windows makes nothing still, fails as a whole, showing nothing; the next
// showing shows the dialog whole. Enter in its text field ends it, the
// view's property set or not.
TEST_F(DialogShowings, AWindowsCallRefusedFailsTheShowingAsAWholeOrItsShowingMakesTheDialog) {
  struct Row {
    const char* function;
    winauto::RefusalMode mode;
    bool firstShowingFails;
  };
  using Mode = winauto::RefusalMode;
  const Row rows[] = {
      {"CDialog::CreateFromTemplate", Mode::FirstCall, false},
      {"CWnd::CreateEx", Mode::FirstCall, false},
      {"CButton::Create", Mode::FirstCall, false},
      {"CEdit::Create", Mode::FirstCall, false},
      {"SetPropA", Mode::EveryCall, false},
      {"CDialog::CreateFromTemplate", Mode::EveryCall, true},
      {"CWnd::CreateEx", Mode::EveryCall, true},
      {"CButton::Create", Mode::EveryCall, true},
      {"CEdit::Create", Mode::EveryCall, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.function) + (row.mode == Mode::FirstCall ? " on its first call" : " on every call"));
    ASSERT_TRUE(winauto::refuseCall(row.function, row.mode));
    ModalDialog dialog("Days", Size(240, 80), Options(true, nullptr, true, "Go"), Options(true, nullptr, true, "Stop"));
    qdn::core::TextField days(Point(10, 10), "30", 80);
    ASSERT_TRUE(dialog.addWidget(days));
    for (int showing = 1; showing <= 2; ++showing) {
      SCOPED_TRACE("showing " + std::to_string(showing));
      bool whole = false;
      winauto::setModalHandler([&](HWND window, int call) {
        if (call != 0) return dialog.dismiss();
        whole = ::IsWindowVisible(window) && shows(window, "30") && shows(window, "Go") && shows(window, "Stop");
        if (!whole) return dialog.dismiss();
        ::SetActiveWindow(window);
        ::SetFocus(peerOf(days));
        winauto::pressKey(VK_RETURN);
      });
      if (showing == 1 && row.firstShowingFails) {
        EXPECT_THROW(dialog.show(), std::runtime_error);
        EXPECT_FALSE(whole) << "nothing showed";
      } else {
        dialog.show();
        EXPECT_TRUE(whole) << "the dialog showed with its field and buttons";
        EXPECT_EQ(dialog.dismissButton(), 1) << "Enter ended it";
      }
      winauto::setModalHandler(nullptr);
      winauto::clearRefusals();
      EXPECT_FALSE(dialog.isVisible());
    }
  }
}

// The welcome's dialog (a floating dialog with a text view), its text
// view's control refused by Windows as it was added, or gone before the
// showing: its showing makes it again.
TEST_F(DialogShowings, AFloatingDialogWithoutItsControlIsMadeWholeByItsShowing) {
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused by Windows" : "gone");
    qdn::core::FloatingDialog dialog("Welcome", Size(330, 192));
    qdn::core::TextView text(qdn::core::Rect(20, 20, 290, 120), "Welcome to Vorlane!", true);
    winauto::failNextCalls("CreateWindowExW", refused ? 1 : 0);
    ASSERT_TRUE(dialog.addWidget(text));
    winauto::failNextCalls("CreateWindowExW", 0);
    if (!refused) ::DestroyWindow(peerOf(text));
    EXPECT_EQ(peerOf(text), nullptr) << "no control";
    dialog.show();
    HWND window = dialog.platformWindow() ? dialog.platformWindow()->GetSafeHwnd() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(shows(window, "Welcome to Vorlane!"));
    dialog.hide();
  }
}

// A window of each kind the toolkit makes (modal dialog, floating dialog,
// host panel) with a text view, made while Windows refused one of the
// calls of its making: the view's window, the text view's control, or the
// control's text (a control without its text stands in part as a missing
// one does). Its showing makes it whole, the text in its control; with
// Windows refusing still at the showing, a window made in part shows
// nothing and its showing fails, and the next showing shows it whole.
TEST_F(DialogShowings, AWindowOfEachKindMadeWithoutAControlOrItsTextShowsWholeOrFails) {
  enum class Kind { Modal, Floating, Panel };
  struct Row {
    const char* function;
    // Refused from the window's making on (else from the adding of the
    // text view on, the window's title given).
    bool asMade;
  };
  const std::string text = "Welcome to Vorlane!";
  for (const auto& [kind, kindName] : {std::pair{Kind::Modal, "modal dialog"}, std::pair{Kind::Floating, "floating dialog"},
                                        std::pair{Kind::Panel, "panel"}}) {
    for (const Row& row : {Row{"SetWindowTextW", false}, Row{"CWnd::CreateEx", true}, Row{"CEdit::Create", false}}) {
      for (const bool refusedAtShowing : {false, true}) {
        SCOPED_TRACE(std::string(kindName) + ", " + row.function + (refusedAtShowing ? ", at the showing too" : ""));
        if (row.asMade) ASSERT_TRUE(winauto::refuseCall(row.function, winauto::RefusalMode::EveryCall));
        std::unique_ptr<qdn::core::Window> window;
        switch (kind) {
          case Kind::Modal: window = std::make_unique<ModalDialog>("Welcome", Size(330, 192)); break;
          case Kind::Floating: window = std::make_unique<qdn::core::FloatingDialog>("Welcome", Size(330, 192)); break;
          case Kind::Panel:
            window = std::make_unique<qdn::core::Panel>("Welcome", Size(330, 192), true, true, qdn::core::ImageIDs());
            break;
        }
        qdn::core::TextView view(qdn::core::Rect(20, 20, 290, 120), text, true);
        if (!row.asMade) ASSERT_TRUE(winauto::refuseCall(row.function, winauto::RefusalMode::EveryCall));
        ASSERT_TRUE(window->addWidget(view));
        if (!refusedAtShowing) winauto::clearRefusals();
        for (int showing = 1; showing <= 2; ++showing) {
          SCOPED_TRACE("showing " + std::to_string(showing));
          const bool fails = showing == 1 && refusedAtShowing;
          // What showed: the window's frame, and whether the text was in it.
          HWND shown = nullptr;
          bool whole = false;
          const auto look = [&](HWND frame) {
            shown = frame;
            whole = frame && ::IsWindowVisible(frame) && shows(frame, text);
          };
          winauto::setModalHandler([&](HWND frame, int) {
            look(frame);
            static_cast<ModalDialog&>(*window).dismiss();
          });
          if (fails) {
            EXPECT_THROW(window->show(), std::runtime_error);
          } else {
            window->show();
          }
          winauto::setModalHandler(nullptr);
          if (kind == Kind::Floating) {
            auto& floating = static_cast<qdn::core::FloatingDialog&>(*window);
            if (floating.isVisible()) look(floating.platformWindow()->GetSafeHwnd());
          } else if (kind == Kind::Panel) {
            const std::vector<HWND> frames = winauto::findWindows("VorlaneHostPanel", "Welcome");
            if (frames.size() == 1 && ::IsWindowVisible(frames.front())) look(frames.front());
          }
          if (fails) {
            EXPECT_EQ(shown, nullptr) << "nothing showed";
          } else {
            EXPECT_TRUE(whole) << "the window showed with its text";
          }
          winauto::clearRefusals();
          if (auto* floating = dynamic_cast<qdn::core::FloatingDialog*>(window.get())) floating->hide();
          if (auto* panel = dynamic_cast<qdn::core::Panel*>(window.get())) panel->hide();
        }
        destroyWindowOf(*window);
      }
    }
  }
}

}  // namespace
