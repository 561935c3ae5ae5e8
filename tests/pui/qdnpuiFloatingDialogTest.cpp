// The toolkit's floating dialog: its modeless window over the host, size
// and placement, widgets, the close box and activation callbacks, the
// widgets' font, and life without the toolkit state.

#include "qdnpuiFloatingDialog.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"
#include "vhLoop.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::FloatingDialog;
using qdntest::FunctionCallback;

// Nothing in the toolkit sets the activation callbacks; a client's
// subclass does.
class WatchedDialog : public FloatingDialog {
 public:
  // The callbacks hold a reference to the caller's vector, so it has to outlive the dialog; the
  // tests declare the vector first for that reason.
  explicit WatchedDialog(std::vector<std::string>& events) : FloatingDialog("Watched", Size(200, 100)) {
    activateCallback_.replace(new FunctionCallback([&events] { events.push_back("activate"); }));
    deactivateCallback_.replace(new FunctionCallback([&events] { events.push_back("deactivate"); }));
  }
  // What the subclass's own setters would do.
  void setActivation(qdn::core::Callback* activate, qdn::core::Callback* deactivate) {
    // Null is accepted for either one and leaves that notice without a callback, which is how a
    // running callback clears itself below.
    activateCallback_.replace(activate);
    deactivateCallback_.replace(deactivate);
  }
};

class FloatingDialogTest : public qdntest::UIToolkitTest {
 protected:
  qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }
  static HWND handleOf(FloatingDialog& dialog) { return dialog.platformWindow()->GetSafeHwnd(); }
};

TEST_F(FloatingDialogTest, TheContentIsScaledAndTheDialogCentredWithItsFrame) {
  // The scale is set before the dialog is made, as its window is sized on construction: 300 by 200
  // becomes 450 by 300 pixels.
  setUIScale(1.5);
  FloatingDialog dialog("Vorlane", Size(300, 200));
  ASSERT_NE(dialog.platformWindow(), nullptr);
  ASSERT_NE(dialog.window(), nullptr);
  EXPECT_EQ(dialog.window()->kind(), qdn::pui::Window::kFloatingDialog);
  HWND window = handleOf(dialog);
  HWND view = dialog.window()->nativeView()->GetSafeHwnd();
  RECT r{};
  ::GetClientRect(view, &r);
  EXPECT_EQ(r.right, 450);
  EXPECT_EQ(r.bottom, 300);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
  // WS_CAPTION consists of two style bits, so the whole mask is compared; a test for non-zero
  // would pass for a window with a plain border.
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_NE(style & WS_SYSMENU, 0u);
  EXPECT_FALSE(dialog.isShown()) << "made hidden";
  EXPECT_EQ(static_cast<HANDLE>(&dialog), ::GetPropA(view, qdn::pui::kWindowIdProperty));
  // Centred with its caption and borders.
  RECT outer{}, client{};
  ::GetWindowRect(window, &outer);
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right, 450);
  // One pixel of tolerance covers the halves lost when an odd remainder is split between the two
  // sides.
  EXPECT_NEAR((outer.left + outer.right) / 2.0, ::GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
  EXPECT_NEAR((outer.top + outer.bottom) / 2.0, ::GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);
  EXPECT_GT(outer.bottom - outer.top, 300 + 20) << "the caption is outside the content";
  // size() answers in unscaled units, not in the 450 by 300 pixels of the view.
  EXPECT_EQ(dialog.size().width, 300);
  EXPECT_EQ(dialog.size().height, 200);
  EXPECT_EQ(dialog.title(), "Vorlane");

  dialog.setSize(Size(200, 100));
  RECT after{};
  ::GetWindowRect(window, &after);
  // A new size keeps the top left corner where it was; the dialog is centred when made, not again
  // on each resize.
  EXPECT_EQ(after.left, outer.left);
  EXPECT_EQ(after.top, outer.top);
  EXPECT_EQ(dialog.size().width, 200);
  EXPECT_EQ(dialog.size().height, 100);
  ::GetClientRect(view, &r);
  // The new width of 200 units at scale 1.5 gives 300 pixels.
  EXPECT_EQ(r.right, 300);
  dialog.setTitle("Messages");
  EXPECT_EQ(dialog.title(), "Messages");
}

TEST_F(FloatingDialogTest, TheCloseBoxRunsTheCallbackOnceInAHostContextAndKeepsTheDialog) {
  FloatingDialog dialog("Vorlane", Size(300, 200));
  qdn::pui::TextField field(Point(10, 10), 100, "kept");
  dialog.addWidget(&field);
  // The contexts start at -1 so that a callback that never ran differs from one that ran with no
  // context open.
  int closes = 0, contexts = -1;
  dialog.setCloseCallback(new FunctionCallback([&] {
    ++closes;
    contexts = vhost::Application::instance().openContexts();
  }));
  dialog.show();
  ASSERT_TRUE(dialog.isShown());
  ASSERT_TRUE(winauto::pressCloseBox(handleOf(dialog)));
  pump();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(contexts, 1);
  // The close box only hides the dialog. Its window, the field's control and the typed text all
  // stay, so it can be shown again below.
  EXPECT_FALSE(dialog.isShown());
  EXPECT_TRUE(::IsWindow(handleOf(dialog)));
  EXPECT_TRUE(::IsWindow(field.platformWidget()->GetSafeHwnd()));
  EXPECT_EQ(field.text(), "kept");
  dialog.show();
  EXPECT_TRUE(dialog.isShown());
  // The field was declared after the dialog and is destroyed before it, so it is taken off the
  // dialog while both still exist.
  dialog.removeWidget(&field);
}

TEST_F(FloatingDialogTest, ActivationRunsItsCallbacksOnlyWhileShown) {
  std::vector<std::string> events;
  WatchedDialog dialog(events);
  HWND main = vhost::Application::instance().mainWindow();
  ::SetActiveWindow(main);
  ::SetActiveWindow(handleOf(dialog));
  ::SetActiveWindow(main);
  EXPECT_EQ(events, std::vector<std::string>{}) << "hidden";
  dialog.show();
  ::SetActiveWindow(handleOf(dialog));
  ::SetActiveWindow(main);
  // Showing the dialog and then activating it must give a single "activate" between them, and
  // nothing may be left over from the switches made while it was hidden.
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate"}));
}

// Each of the dialog's three callbacks clears itself while it runs and goes
// on with what it captured: the dialog keeps it until it has returned, and
// the next close or activation runs nothing.
TEST_F(FloatingDialogTest, ACallbackOfTheDialogThatClearsItselfWhileItRuns) {
  std::vector<std::string> events;
  WatchedDialog dialog(events);
  HWND main = vhost::Application::instance().mainWindow();
  enum class Which { Close, Activate, Deactivate };
  for (Which which : {Which::Close, Which::Activate, Which::Deactivate}) {
    SCOPED_TRACE(static_cast<int>(which));
    int calls = 0;
    // The lambda uses its captures after the setter has dropped it from the dialog. If the dialog
    // deleted the callback at once, the increment would read freed memory.
    auto* once = new FunctionCallback([&] {
      if (which == Which::Close)
        dialog.setCloseCallback(nullptr);
      else
        dialog.setActivation(nullptr, nullptr);
      ++calls;
    });
    if (which == Which::Close)
      dialog.setCloseCallback(once);
    else if (which == Which::Activate)
      dialog.setActivation(once, nullptr);
    else
      dialog.setActivation(nullptr, once);
    // The first round runs the callback, which clears itself; the second repeats the same steps
    // and must run nothing, so the count stays at 1. Each round shows the dialog again because the
    // close box hides it.
    for (int round = 0; round < 2; ++round) {
      dialog.show();
      ::SetActiveWindow(handleOf(dialog));
      if (which == Which::Close) {
        ASSERT_TRUE(winauto::pressCloseBox(handleOf(dialog)));
      }
      ::SetActiveWindow(main);
      pump();
    }
    EXPECT_EQ(calls, 1);
    vhost::Loop::instance().advance(1000);
  }
}

TEST_F(FloatingDialogTest, WidgetsAreListedOnceAndUseTheDialogFont) {
  struct Row {
    int language;
    bool override_;
    bool large;
    int32_t points;
  };
  // Without the override the language decides: 4 gives 9 points, 8 and 9 give 10. With it only the
  // large-font flag counts, so language 4 gets 10 and language 9 gets 9.
  for (const Row& row : {Row{4, false, false, 9}, Row{9, false, false, 10}, Row{8, false, false, 10},
                         Row{4, true, true, 10}, Row{9, true, false, 9}}) {
    SCOPED_TRACE(std::to_string(row.language));
    vhost::Application::instance().setUILanguage("xx_XX", row.language);
    ui()->fontSizeOverride = row.override_;
    ui()->largeFont = row.large;
    FloatingDialog dialog("Fonts", Size(300, 200));
    qdn::pui::TextField field(Point(10, 10), 100, "");
    dialog.addWidget(&field);
    // Adding the same widget twice must leave one entry in the dialog's list, one in the window's
    // list and one native edit control.
    dialog.addWidget(&field);
    EXPECT_EQ(dialog.widgets().size(), 1u);
    EXPECT_EQ(dialog.window()->widgets().size(), 1u);
    EXPECT_EQ(winauto::findControls(handleOf(dialog), "Edit").size(), 1u);
    EXPECT_EQ(field.fontSize(), row.points);
    // Null is ignored by both calls and does not disturb the field that is already listed.
    dialog.addWidget(nullptr);
    dialog.removeWidget(nullptr);
    dialog.removeWidget(&field);
    EXPECT_TRUE(dialog.widgets().empty());
  }
  // The override and the language belong to shared state and not to the dialog, so they are put
  // back after the last row.
  ui()->fontSizeOverride = false;
  vhost::Application::instance().setUILanguage("en_US", 4);
}

TEST_F(FloatingDialogTest, ADialogIsListedWhileItLives) {
  {
    FloatingDialog first("A", Size(10, 10));
    FloatingDialog second("B", Size(10, 10));
    // A dialog enters the list when constructed, without being shown, and leaves it when
    // destroyed.
    EXPECT_EQ(ui()->floatingDialogs.size(), 2u);
    EXPECT_TRUE(ui()->floatingDialogs.contains(&first));
  }
  EXPECT_TRUE(ui()->floatingDialogs.empty());
}

TEST_F(FloatingDialogTest, WithoutTheToolkitStateTheDialogOnlyKeepsItsValues) {
  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  qdn::pui::__UIGlobals* state = globals->uiGlobals;
  // Only the pointer is cleared. The state itself lives on in the local variable and is put back
  // after the dialog has been destroyed, so construction, use and destruction all run without it.
  globals->uiGlobals = nullptr;
  {
    FloatingDialog dialog("Nowhere", Size(300, 200));
    qdntest::TestWidget widget(Rect(0, 0, 10, 10), "w");
    EXPECT_EQ(dialog.platformWindow(), nullptr);
    EXPECT_EQ(dialog.window(), nullptr);
    dialog.addWidget(&widget);
    EXPECT_EQ(dialog.widgets().size(), 1u);
    // The widget is listed by the dialog but gets no native control, as there is no window to
    // create it in.
    EXPECT_EQ(widget.platformWidget(), nullptr);
    dialog.show();
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(dialog.title(), "Nowhere");
    EXPECT_EQ(dialog.size().width, 300);
    // Must also cope with the missing state, since the list of dialogs it would go through is kept
    // there.
    FloatingDialog::adjustBrightnessAll();
    EXPECT_TRUE(state->floatingDialogs.empty());
  }
  globals->uiGlobals = state;
}

}  // namespace
