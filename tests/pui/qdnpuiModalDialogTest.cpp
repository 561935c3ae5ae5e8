// The toolkit's modal dialog: its native dialog over the host's window,
// centred on the screen, its standard buttons, its modal run and the way it
// ends (result codes), its size and title, and re-theming.

#include "qdnpuiModalDialog.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "WinMfcModalDialog.h"
#include "qdnTestGeometry.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnplatTimer.h"
#include "vhApplication.h"
#include "vhLoop.h"

// Runs real modal dialogs and answers them from inside their own loop. A handler given to winauto
// is called with the running window and a round number, while show() blocks; it presses keys or
// buttons, and the result code, callbacks and windows are checked once show() has returned. The
// handler, the toolkit state in the plug-in globals and the host's theme are shared by the whole
// process, so tests that change them put them back. Dialogs without a native window are made by
// taking the toolkit state away for the length of a block.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {
namespace qdnpuiModalDialogTest {

using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::ModalDialog;
using qdntest::ContentWindow;
using qdntest::CountingCallback;
using qdntest::TestWidget;
using Options = ModalDialog::ButtonOptions;

::testing::AssertionResult isSize(const Size& s, double width, double height) {
  // Exact comparison of doubles is enough here because the tests use whole-number sizes.
  if (s.width == width && s.height == height) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "size (" << s.width << ", " << s.height << "), expected (" << width << ", "
                                       << height << ")";
}

// Helpers for driving one dialog at a time. They are static and keep no state of their own; the
// only thing they change is the process-wide modal handler.
class ModalDialogTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    // A failed ASSERT leaves a test before its own reset. The handler may hold references to that
    // test's locals, so it must go before the next dialog runs.
    winauto::setModalHandler(nullptr);
    UIToolkitTest::TearDown();
  }

  // Runs `dialog` with `answer` called once the dialog is up.
  static void run(ModalDialog& dialog, std::function<void(HWND)> answer) {
    // Only round 0 is answered, so the answer must end the run itself. The function is copied into
    // the handler, but whatever it captured by reference must live until show() returns.
    winauto::setModalHandler([answer](HWND window, int call) {
      if (call == 0) answer(window);
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }

  static void pressEscape(HWND window) {
    // The key is not addressed to a window, so the dialog has to be the active one first. It is
    // left alone if it already is.
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(VK_ESCAPE);
  }

  // Gives null for a dialog without a native window, so callers can compare handles without
  // checking the peer.
  static HWND handle(const ModalDialog& dialog) { return dialog.peer() ? dialog.peer()->GetSafeHwnd() : nullptr; }

  static Options shown(const std::string& text = "", bool dismisses = true, qdn::core::Callback* callback = nullptr) {
    return Options(true, dismisses, text, callback);
  }
};

TEST_F(ModalDialogTest, TheDialogIsATitledWindowOverTheHostWindowWithAContentViewOfKind2) {
  ModalDialog dialog("Options", Size(300, 108));
  HWND window = handle(dialog);
  ASSERT_NE(window, nullptr);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(window, info));
  EXPECT_EQ(info.owner, vhost::Application::instance().mainWindow());
  EXPECT_TRUE(info.style & WS_CAPTION);
  // Construction makes the native window but does not show it; that is left to show().
  EXPECT_FALSE(info.visible);
  EXPECT_EQ(info.text, "Options");
  EXPECT_EQ(dialog.title(), "Options");

  ASSERT_NE(dialog.contentWindow(), nullptr);
  EXPECT_EQ(dialog.contentWindow()->kind(), qdn::pui::Window::kModalDialog);
  HWND view = dialog.contentWindow()->nativeView()->GetSafeHwnd();
  EXPECT_EQ(::GetParent(view), window);
  // The property on the content view holds the address of the dialog, not that of its content
  // window.
  EXPECT_EQ(::GetPropA(view, qdn::pui::kWindowIdProperty), static_cast<HANDLE>(&dialog));
  RECT client{};
  ::GetClientRect(view, &client);
  // The requested size is that of the content. Caption and borders come on top of it.
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 108);
  ASSERT_TRUE(winauto::windowInfo(view, info));
  // Masking with the flag checks that one bit and ignores the other extended styles.
  EXPECT_EQ(info.exStyle & WS_EX_COMPOSITED, static_cast<DWORD>(WS_EX_COMPOSITED));
}

TEST_F(ModalDialogTest, TheDialogIsCentredOnTheScreenAtEachUIScale) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    setUIScale(scale);
    winauto::setScreenSize(1600, 900);
    ModalDialog dialog("Centred", Size(300, 108));
    RECT outer{}, client{};
    ::GetWindowRect(handle(dialog), &outer);
    ::GetClientRect(handle(dialog), &client);
    // Native sizes are scaled and the dialog's own are not: at scale 2 the client area is 600 by
    // 216, while size() still gives 300 by 108.
    EXPECT_EQ(client.right, static_cast<int>(300 * scale));
    EXPECT_EQ(client.bottom, static_cast<int>(108 * scale));
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // The middle of a 1600 by 900 screen is (800, 450). The tolerance of 1 allows for rounding
    // when an odd outer size is halved.
    EXPECT_NEAR(outer.left, 800 - width / 2.0, 1.0);
    EXPECT_NEAR(outer.top, 450 - height / 2.0, 1.0);
    EXPECT_TRUE(isSize(dialog.size(), 300, 108));
  }
}

TEST_F(ModalDialogTest, DialogsAreRegisteredWhileTheyExist) {
  qdn::pui::__UIGlobals* ui = qdn::pui::uiGlobals();
  ASSERT_NE(ui, nullptr);
  // Held by pointer so that the older dialog can be destroyed first, which shows that the
  // destructor takes out its own entry and not simply the last one.
  auto first = std::make_unique<ModalDialog>("One", Size(100, 100));
  auto second = std::make_unique<ModalDialog>("Two", Size(100, 100));
  ASSERT_EQ(ui->modalDialogs.size(), 2u);
  EXPECT_EQ(ui->modalDialogs.front(), first.get());
  first.reset();
  ASSERT_EQ(ui->modalDialogs.size(), 1u);
  EXPECT_EQ(ui->modalDialogs.front(), second.get());
  second.reset();
  EXPECT_TRUE(ui->modalDialogs.empty());
}

// A dialog made before anything else of the toolkit asked for the host's
// context suite must get it itself rather than call through a null suite.
TEST_F(ModalDialogTest, EitherConstructorAcquiresTheSuitesItsParentingNeeds) {
  for (bool withButtons : {false, true}) {
    SCOPED_TRACE(withButtons);
    // Released again in each pass, because the constructor tried first has already acquired the
    // suites. The two checks below confirm the starting point.
    qdn::aip::releaseAllSuites();
    ASSERT_EQ(qdn::aip::sAIContext, nullptr);
    ASSERT_EQ(qdn::aip::sAIUITheme, nullptr);
    std::unique_ptr<ModalDialog> dialog =
        withButtons ? std::make_unique<ModalDialog>("Early", Size(200, 80), shown(), shown())
                    : std::make_unique<ModalDialog>("Early", Size(200, 80));
    EXPECT_NE(qdn::aip::sAIContext, nullptr);
    EXPECT_NE(qdn::aip::sAIUITheme, nullptr);
    winauto::WindowInfo info;
    ASSERT_TRUE(winauto::windowInfo(handle(*dialog), info));
    // The owner is the host's main window only if the constructor could ask the host for it.
    EXPECT_EQ(info.owner, vhost::Application::instance().mainWindow());
  }
}

TEST_F(ModalDialogTest, EnterAndEscapeEndADialogWithoutButtons) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
    int32_t result;
  };
  // Enter gives 1, both ways of cancelling give 2, and dismiss() gives 0. The null answer stands
  // for dismiss(), which needs the dialog and so cannot be written in the table.
  const std::vector<Row> rows = {
      {"Enter", [](HWND w) { winauto::pressDefault(w); }, 1},
      {"Escape", [](HWND w) { pressEscape(w); }, 2},
      {"close box", [](HWND w) { ::SendMessageW(w, WM_COMMAND, IDCANCEL, 0); }, 2},
      {"dismiss", nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModalDialog dialog("Keys", Size(200, 80));
    bool shownDuringRun = false;
    run(dialog, [&](HWND window) {
      // Read inside the run, because isShown() is false again by the time show() returns.
      shownDuringRun = dialog.isShown();
      if (row.answer)
        row.answer(window);
      else
        dialog.dismiss();
    });
    EXPECT_TRUE(shownDuringRun);
    EXPECT_EQ(dialog.result(), row.result);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_NE(handle(dialog), nullptr) << "the window is kept for the next run";
  }
}

// The run gives the first field the focus with its whole text selected;
// one the client hid is passed over, so that the user's keys reach a field
// that shows.
TEST_F(ModalDialogTest, TheRunSelectsTheFirstFieldThatShows) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "the first field hidden" : "both shown");
    ModalDialog dialog("Fields", Size(200, 120));
    auto* first = new qdn::pui::TextField(qdn::aip::Point(10, 10), 100, "first");
    auto* second = new qdn::pui::TextField(qdn::aip::Point(10, 40), 100, "second");
    // Declared after the dialog, so the fields are deleted before it. The removeWidget calls at
    // the end of the pass take them out while they still exist.
    std::unique_ptr<qdn::pui::Widget> owned[] = {std::unique_ptr<qdn::pui::Widget>(first),
                                                 std::unique_ptr<qdn::pui::Widget>(second)};
    dialog.addWidget(first);
    dialog.addWidget(second);
    first->setVisible(!hidden);
    bool firstFocused = false, secondFocused = false;
    run(dialog, [&](HWND) {
      firstFocused = first->hasFocus();
      secondFocused = second->hasFocus();
      // The key goes to whichever field has the focus and replaces its selected text, so one field
      // becomes "Z" and the other keeps its text.
      winauto::typeText("Z");
      pump();
      dialog.dismiss();
    });
    EXPECT_EQ(!hidden, firstFocused);
    EXPECT_EQ(hidden, secondFocused);
    EXPECT_EQ(hidden ? "first" : "Z", first->text());
    EXPECT_EQ(hidden ? "Z" : "second", second->text());
    dialog.removeWidget(first);
    dialog.removeWidget(second);
  }
}

TEST_F(ModalDialogTest, TheHostWindowIsDisabledForTheRunAndTheRunningFlagRaised) {
  ModalDialog dialog("Run", Size(200, 80));
  HWND host = vhost::Application::instance().mainWindow();
  // Both start at the opposite of what is expected, so the checks also fail if the handler never
  // ran.
  bool hostEnabled = true, running = false;
  run(dialog, [&](HWND window) {
    hostEnabled = ::IsWindowEnabled(host);
    running = qdn::pui::uiGlobals()->modalRunning;
    winauto::pressDefault(window);
  });
  EXPECT_FALSE(hostEnabled);
  EXPECT_TRUE(running);
  EXPECT_TRUE(::IsWindowEnabled(host));
  EXPECT_FALSE(qdn::pui::uiGlobals()->modalRunning);
}

TEST_F(ModalDialogTest, TheSameDialogRunsAgainAndItsResultIsResetAtEachShow) {
  ModalDialog dialog("Twice", Size(200, 80));
  run(dialog, [](HWND w) { pressEscape(w); });
  EXPECT_EQ(dialog.result(), 2);
  // The 2 from the first run must not survive into this one, which ends through dismiss() with 0.
  run(dialog, [&](HWND) { dialog.dismiss(); });
  EXPECT_EQ(dialog.result(), 0);
  run(dialog, [](HWND w) { winauto::pressDefault(w); });
  EXPECT_EQ(dialog.result(), 1);
}

TEST_F(ModalDialogTest, ADialogOpenedWhileAnotherRunsBelongsToTheRunningOne) {
  ModalDialog outer("Outer", Size(300, 200));
  HWND innerOwner = nullptr;
  // No way of ending a dialog gives -1, so it would reveal that the inner run never took place.
  int32_t innerResult = -1;
  // One handler serves both dialogs and is entered again while the inner one runs. It tells them
  // apart by window: the inner gets Escape, and the outer gets Enter only after the inner has
  // returned.
  winauto::setModalHandler([&](HWND window, int call) {
    if (window == handle(outer) && call == 0) {
      // Built while the outer dialog is running, since the owner is already fixed when the native
      // window is made.
      ModalDialog inner("Inner", Size(100, 60));
      winauto::WindowInfo info;
      if (winauto::windowInfo(handle(inner), info)) innerOwner = info.owner;
      inner.show();
      innerResult = inner.result();
      winauto::pressDefault(window);
    } else if (window != handle(outer)) {
      pressEscape(window);
    }
  });
  outer.show();
  EXPECT_EQ(innerOwner, handle(outer));
  EXPECT_EQ(innerResult, 2);
  EXPECT_EQ(outer.result(), 1);
}

TEST_F(ModalDialogTest, WithoutTheToolkitStateNoWindowIsMadeAndShowReturnsAtOnce) {
  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  ASSERT_NE(globals, nullptr);
  qdn::pui::__UIGlobals* ui = globals->uiGlobals;
  // The state is only unhooked, not destroyed, and `ui` keeps it for the check on the dialog list.
  // The block below ends before it is put back, so the destructor runs without it too.
  globals->uiGlobals = nullptr;
  {
    ModalDialog dialog("Nowhere", Size(300, 108), shown("Go"), shown("Stop"));
    EXPECT_EQ(dialog.peer(), nullptr);
    EXPECT_EQ(dialog.contentWindow(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(dialog.title(), "Nowhere");
    EXPECT_TRUE(isSize(dialog.size(), 300, 108));
    // The button objects are made even though there is no native dialog to put them in.
    EXPECT_NE(dialog.defaultButton(), nullptr);
    EXPECT_NE(dialog.cancelButton(), nullptr);
    EXPECT_TRUE(ui->modalDialogs.empty());
  }
  globals->uiGlobals = ui;
}

TEST_F(ModalDialogTest, TitleAndSizeFollowTheNativeWindow) {
  ModalDialog dialog("Before", Size(300, 108));
  // The non-ASCII letters check that the title survives the conversion to the native window's text
  // and back.
  dialog.setTitle("After ünïcode");
  EXPECT_EQ(dialog.title(), "After ünïcode");
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(handle(dialog), info));
  EXPECT_EQ(info.text, "After ünïcode");

  RECT before{};
  ::GetWindowRect(handle(dialog), &before);
  dialog.setSize(Size(400, 150));
  EXPECT_TRUE(isSize(dialog.size(), 400, 150));
  RECT after{};
  ::GetWindowRect(handle(dialog), &after);
  // Only the right and bottom edges move. The dialog is not centred again when it is resized.
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  RECT view{};
  ::GetClientRect(dialog.contentWindow()->nativeView()->GetSafeHwnd(), &view);
  EXPECT_EQ(view.right, 400);
  EXPECT_EQ(view.bottom, 150);
}

TEST_F(ModalDialogTest, AddedWidgetsAreListedOnceAndGetTheirPeersInTheContentView) {
  ModalDialog dialog("Widgets", Size(300, 108));
  TestWidget widget(Rect(10, 10, 80, 21), "Widget");
  dialog.addWidget(&widget);
  // The repeat and the null are both ignored, which leaves one entry in the list.
  dialog.addWidget(&widget);
  dialog.addWidget(nullptr);
  ASSERT_EQ(dialog.widgets().size(), 1u);
  ASSERT_NE(widget.platformWidget(), nullptr);
  EXPECT_EQ(::GetParent(widget.platformWidget()->GetSafeHwnd()), dialog.contentWindow()->nativeView()->GetSafeHwnd());
  EXPECT_EQ(widget.fontSize(), 9);
  dialog.removeWidget(&widget);
  EXPECT_TRUE(dialog.widgets().empty());
  // Removal also clears the widget's own pointer to the window, so it does not go on referring to
  // a dialog it has left.
  EXPECT_EQ(widget.window(), nullptr);
}

// A widget that counts the re-theming it is told of.
class ThemedWidget : public TestWidget {
 public:
  using TestWidget::TestWidget;
  // Counts the call and then hands it on, so the widget is still re-themed as usual.
  void brightnessChanged() override {
    ++changes;
    TestWidget::brightnessChanged();
  }
  int changes = 0;
};

TEST_F(ModalDialogTest, ReThemingReachesEveryRegisteredDialogShownOrNot) {
  ModalDialog first("One", Size(200, 80)), second("Two", Size(200, 80));
  ThemedWidget a(Rect(10, 10, 80, 21), "A"), b(Rect(10, 10, 80, 21), "B");
  first.addWidget(&a);
  second.addWidget(&b);
  // Neither dialog is showing here; the second call comes while only the first one is. Each widget
  // must gain exactly one per call, ending at 2.
  ModalDialog::adjustBrightnessAll();
  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(b.changes, 1);
  run(first, [&](HWND w) {
    ModalDialog::adjustBrightnessAll();
    winauto::pressDefault(w);
  });
  EXPECT_EQ(a.changes, 2);
  EXPECT_EQ(b.changes, 2);
}

TEST_F(ModalDialogTest, StandardButtonsSitAlongTheBottomRightWithLocalisedTexts) {
  // The buttons are placed above the bottom edge by 40 plus this frame width, which varies with
  // the system. If it were 3, their top would be at 168 - 40 - 3 = 125.
  const double f = ::GetSystemMetrics(SM_CXDLGFRAME);
  struct Row {
    const char* name;
    bool defaultShown, cancelShown;
    double defaultX, cancelX;
  };
  // With a width of 300, the rightmost button starts at 200, is 80 wide and leaves a margin of 20.
  // The next one starts 90 further left, at 110. The zeros belong to buttons that are not made and
  // are not checked.
  const std::vector<Row> rows = {
      {"both", true, true, 200, 110},
      {"default only", true, false, 200, 0},
      {"cancel only, in the default's place", false, true, 0, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModalDialog dialog("Buttons", Size(300, 108), Options(row.defaultShown, true, "", nullptr),
                       Options(row.cancelShown, true, "", nullptr));
    // size() leaves out the button row: the client area is 168 high, but the dialog still reports
    // the 108 it was given.
    EXPECT_TRUE(isSize(dialog.size(), 300, 108));
    RECT client{};
    ::GetClientRect(handle(dialog), &client);
    EXPECT_EQ(client.bottom, 168) << "the button row adds 60";
    EXPECT_EQ(dialog.defaultButton() != nullptr, row.defaultShown);
    EXPECT_EQ(dialog.cancelButton() != nullptr, row.cancelShown);
    if (qdn::pui::Button* button = dialog.defaultButton()) {
      EXPECT_TRUE(isRect(button->frame(), row.defaultX, 168 - 40 - f, 80, 21));
      EXPECT_EQ(button->text(), "OK");
      EXPECT_EQ(button->style(), 2);
    }
    if (qdn::pui::Button* button = dialog.cancelButton()) {
      EXPECT_TRUE(isRect(button->frame(), row.cancelX, 168 - 40 - f, 80, 21));
      EXPECT_EQ(button->text(), "Cancel");
      EXPECT_EQ(button->style(), 1);
    }
    // The two flags add up as 0 or 1, so the widget list must hold the standard buttons that were
    // made and nothing else.
    EXPECT_EQ(dialog.widgets().size(), static_cast<size_t>(row.defaultShown + row.cancelShown));
  }
}

// A dialog with both standard buttons made with each of its allocations
// refused in turn: it is made whole or throws std::bad_alloc, and nothing
// it made (a button's callback among them) is left without its owner (the
// leak checker's check, in the sanitizer build).
TEST_F(ModalDialogTest, ADialogWhoseMakingRunsOutOfMemoryLeavesNothingBehind) {
  long points = 0;
  // Each pass refuses the next allocation, until one finishes without reaching the refusal. That
  // last pass is counted too: with five allocations, `points` ends at 6.
  for (bool reached = true; reached; ++points) {
    const qdntest::RefusedAllocation refusing(points + 1, qdntest::RefusedAllocation::Threads::kThisOne);
    // The button options are built inside the try as well, so their allocations are among those
    // refused. An exception other than bad_alloc would fail the test.
    try {
      ModalDialog dialog("Buttons", Size(300, 108), shown("Go"), shown("Stop"));
    } catch (const std::bad_alloc&) {
    }
    reached = refusing.reached();
  }
  // More than 2 means that at least two allocations were really refused, so the loop did not end
  // without trying anything.
  EXPECT_GT(points, 2);
  // The function is declared weak, so its address is null when no leak checker is linked in and
  // the check is skipped. The recoverable form reports leaks without ending the process.
  if (__lsan_do_recoverable_leak_check) EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaked (the report above)";
}

TEST_F(ModalDialogTest, ResizingMovesTheStandardButtonsOnlyWithANativeWindow) {
  ModalDialog dialog("Resize", Size(300, 108), shown("Go"), shown("Stop"));
  const Rect before = dialog.defaultButton()->frame();
  const Rect cancelBefore = dialog.cancelButton()->frame();
  dialog.setSize(Size(400, 150));
  EXPECT_TRUE(isSize(dialog.size(), 400, 150));
  // The buttons keep their distance from the bottom right corner: 400 - 300 moves them 100 to the
  // right, and 150 - 108 moves them 42 down.
  EXPECT_TRUE(isRect(dialog.defaultButton()->frame(), before.origin.x + 100, before.origin.y + 42, 80, 21));
  EXPECT_TRUE(isRect(dialog.cancelButton()->frame(), cancelBefore.origin.x + 100, cancelBefore.origin.y + 42, 80, 21));

  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  qdn::pui::__UIGlobals* ui = globals->uiGlobals;
  globals->uiGlobals = nullptr;
  {
    ModalDialog bare("Bare", Size(300, 108), shown("Go"), Options());
    const Rect frame = bare.defaultButton()->frame();
    // Without a native window the new size is only stored, button row included, and the button
    // stays where it was.
    bare.setSize(Size(400, 150));
    EXPECT_TRUE(isSize(bare.size(), 400, 150)) << "stored 400 x 210, less the button row";
    EXPECT_TRUE(isRect(bare.defaultButton()->frame(), frame.origin.x, frame.origin.y, 80, 21));
  }
  globals->uiGlobals = ui;
}

TEST_F(ModalDialogTest, EachWayOutSetsTheResultAndRunsTheMatchingCallback) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
    int32_t result;
    int defaultCalls, cancelCalls;
  };
  // Enter and Escape must act like the matching button: the same result code and one call of that
  // button's callback, with none for the other.
  const std::vector<Row> rows = {
      {"the default button", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Go")); }, 1, 1, 0},
      {"the cancel button", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Stop")); }, 2, 0, 1},
      {"Enter", [](HWND w) { winauto::pressDefault(w); }, 1, 1, 0},
      {"Escape", [](HWND w) { pressEscape(w); }, 2, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared outside the dialog's block because the callbacks refer to them. They are read after
    // the dialog is destroyed, so an extra call during destruction would be counted too.
    CountingCallback::Counts go, stop;
    {
      ModalDialog dialog("Ways out", Size(300, 108), shown("Go", true, new qdntest::FunctionCallback([&] { ++go.calls; })),
                         shown("Stop", true, new qdntest::FunctionCallback([&] { ++stop.calls; })));
      run(dialog, row.answer);
      EXPECT_EQ(dialog.result(), row.result);
      EXPECT_FALSE(dialog.isShown());
    }
    EXPECT_EQ(go.calls, row.defaultCalls);
    EXPECT_EQ(stop.calls, row.cancelCalls);
  }
}

TEST_F(ModalDialogTest, AButtonThatDoesNotDismissLeavesTheDialogOpenButEnterStillEndsIt) {
  int calls = 0;
  ModalDialog dialog("Stay", Size(300, 108), shown("Apply", false, new qdntest::FunctionCallback([&] { ++calls; })),
                     Options());
  bool openAfterPress = false;
  int32_t resultAfterPress = 0;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call == 0) {
      // This press must leave the loop running, since round 1, where the state is read, is only
      // reached if it does.
      EXPECT_TRUE(winauto::pressButton(window, "Apply"));
    } else if (call == 1) {
      openAfterPress = dialog.isShown();
      resultAfterPress = dialog.result();
      winauto::pressDefault(window);
    }
  });
  dialog.show();
  EXPECT_TRUE(openAfterPress);
  // The press has already stored its result code, although the dialog stays open.
  EXPECT_EQ(resultAfterPress, 1);
  // Enter ends the run even though the button does not dismiss, and it runs the button's callback
  // once more.
  EXPECT_EQ(calls, 2) << "the press and then Enter";
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_FALSE(dialog.isShown());
}

// A dialog its owner deletes while it runs: from its own button's callback
// (the button dismissing or not), from Enter's or Escape's, and from a
// timer's callback. The run ends, show returns, the dialog's windows go
// once it has (the sanitizer build and valgrind see no read or write of
// what was freed), and the host's window is enabled again.
TEST_F(ModalDialogTest, ADialogDeletedWhileItRunsEndsItsRunAndGoesAfterIt) {
  enum class By { DefaultButton, CancelButton, Enter, Escape, Timer };
  struct Row {
    const char* name;
    By by;
    bool dismisses;
  };
  const Row rows[] = {
      {"its default button", By::DefaultButton, true},   {"its default button, not dismissing", By::DefaultButton, false},
      {"its cancel button", By::CancelButton, true},     {"its cancel button, not dismissing", By::CancelButton, false},
      {"Enter", By::Enter, true},                        {"Escape", By::Escape, true},
      {"Enter, not dismissing", By::Enter, false},       {"a timer", By::Timer, true},
  };
  const HWND main = vhost::Application::instance().mainWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModalDialog* dialog = nullptr;
    int deletions = 0;
    // Clearing the pointer tells the handler and the checks below that the dialog is gone. The
    // counter shows that the deletion happened once.
    const auto deleteIt = [&] {
      ++deletions;
      delete dialog;
      dialog = nullptr;
    };
    const bool byTimer = row.by == By::Timer;
    dialog = new ModalDialog("Deleted", Size(300, 108),
                             shown("Go", row.dismisses, byTimer ? nullptr : new qdntest::FunctionCallback(deleteIt)),
                             shown("Stop", row.dismisses, byTimer ? nullptr : new qdntest::FunctionCallback(deleteIt)));
    // Taken now because the dialog cannot be asked for its window once it has been deleted.
    HWND window = handle(*dialog);
    int calls = 0;
    winauto::setModalHandler([&](HWND running, int call) {
      // Turns the round number into a count. At most 2 is allowed: the round that deletes the
      // dialog and one more in which the loop notices.
      calls = call + 1;
      if (call == 0) {
        switch (row.by) {
          case By::DefaultButton:
            EXPECT_TRUE(winauto::pressButton(running, "Go"));
            break;
          case By::CancelButton:
            EXPECT_TRUE(winauto::pressButton(running, "Stop"));
            break;
          case By::Enter:
            winauto::pressDefault(running);
            break;
          case By::Escape:
            pressEscape(running);
            break;
          case By::Timer:
            // Due at once, but it runs only when the host's loop is advanced. The deletion
            // therefore comes from a timer inside the modal run, with no button involved.
            qdn::plat::scheduleCallback(new qdntest::PlatformFunction(deleteIt), 0.0);
            vhost::Loop::instance().advance(100);
            break;
        }
        ::PostMessageW(running, WM_NULL, 0, 0);  // the loop looks again
      } else if (dialog) {
        dialog->dismiss();  // not deleted: the run is ended all the same
      }
    });
    if (dialog) dialog->show();
    winauto::setModalHandler(nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_LE(calls, 2) << "the run ended with the deletion";
    // Handles whatever messages are still queued before the window is expected to be gone.
    qdntest::pump();
    EXPECT_FALSE(::IsWindow(window)) << "its window went";
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_FALSE(qdn::pui::uiGlobals()->modalRunning);
  }
}

TEST_F(ModalDialogTest, TheOptionsKeepTheirCallbackAndTheDialogItsOwnClone) {
  CountingCallback::Counts counts;
  {
    Options options(true, true, "Go", new qdntest::CountingUICallback(counts));
    {
      ModalDialog dialog("Clones", Size(300, 108), options, Options());
      // Runs the dialog's clone and not the original, yet the call is counted because both report
      // to the same `counts`.
      dialog.defaultPressed();
      EXPECT_EQ(counts.calls, 1);
    }
    EXPECT_EQ(counts.deletions, 1) << "the dialog's clone";
    Options copy(options);
    // The copy already has a clone of its own. Assignment must delete that one before keeping a
    // new one, which makes the second deletion.
    copy = options;
    EXPECT_EQ(counts.deletions, 2) << "the copy's first clone, replaced";
  }
  // The two before, plus one each for the callbacks held by `options` and `copy` as they go out of
  // scope.
  EXPECT_EQ(counts.deletions, 4);
}

}  // namespace qdnpuiModalDialogTest
}  // namespace

namespace {
namespace qdnpuiModalDialogTest {

// The host's dialog background: its own, the panel's, or far from both.
enum class DialogColor { kHosts, kSameAsPanel, kApart };

void setDialogBackground(DialogColor choice, bool dark) {
  vhost::Application& app = vhost::Application::instance();
  // The theme is switched first, because the panel colour read next depends on it.
  app.setDarkTheme(dark);
  AIThemeColor panel{};
  ASSERT_TRUE(app.themeColor(true, kAIThemeBackgroundColor, panel));
  // The first argument selects the surface: true is the panel, false the dialog. Copying the
  // panel's colour over makes the two equal, and kHosts changes neither.
  if (choice == DialogColor::kSameAsPanel) app.setThemeColor(false, kAIThemeBackgroundColor, panel);
  if (choice == DialogColor::kApart) app.setThemeColor(false, kAIThemeBackgroundColor, AIThemeColor{1.0, 0.5, 0.3, 0.1});
}

uint32_t themeBackground(int32_t surface) {
  // Converted to the form in which pixels are read back, so that the two can be compared directly.
  return qdntest::paintedRGB(qdn::aip::Illustrator::instance()->uiThemeColor(surface, 10));
}

// Labels, icons and buttons fill their rectangles in the dialog colour; the
// content view of a dialog erases in that colour too, so nothing sits on a
// band of another grey, whatever the host's two colours are. Other
// containers erase in the panel colour.
TEST_F(ModalDialogTest, LabelsAndButtonsShowTheDialogsOwnBackgroundWhateverTheHostsColours) {
  struct Row {
    const char* name;
    DialogColor color;
    bool dark;
  };
  const std::vector<Row> rows = {
      {"dark, host's colours", DialogColor::kHosts, true},
      {"dark, equal colours", DialogColor::kSameAsPanel, true},
      {"dark, colours apart", DialogColor::kApart, true},
      {"light, host's colours", DialogColor::kHosts, false},
      {"light, equal colours", DialogColor::kSameAsPanel, false},
      {"light, colours apart", DialogColor::kApart, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setDialogBackground(row.color, row.dark);
    // Both expected colours are read after the row's theme is set, so they follow it instead of
    // being fixed in the table.
    const uint32_t dialogColor = themeBackground(qdn::aip::Illustrator::kDialogColors);
    const uint32_t panelColor = themeBackground(qdn::aip::Illustrator::kPanelColors);
    ModalDialog dialog("Band", Size(300, 80), shown("OK"), shown("Cancel"));
    qdn::pui::Label label(qdn::aip::Point(20, 20), 200, "Plain label");
    dialog.addWidget(&label);
    run(dialog, [&](HWND w) {
      HWND view = dialog.contentWindow()->nativeView()->GetSafeHwnd();
      EXPECT_EQ(qdntest::pixelAt(view, 2, 2), dialogColor) << "the view erases in the dialog colour";
      HWND peer = label.platformWidget()->GetSafeHwnd();
      RECT r{};
      ::GetClientRect(peer, &r);
      // Right of the short text, on either side of the label's right edge.
      EXPECT_EQ(qdntest::pixelAt(peer, r.right - 2, 1), dialogColor);
      // One past the client area's right edge, so this pixel belongs to the view behind the label.
      // The pixel two inside the edge is the label's own fill.
      EXPECT_EQ(qdntest::pixelAt(peer, r.right + 1, 1), dialogColor);
      HWND button = dialog.defaultButton()->platformWidget()->GetSafeHwnd();
      ::GetClientRect(button, &r);
      // At -1 the pixel lies outside the button, on the view, where a band of another colour would
      // show.
      EXPECT_EQ(qdntest::pixelAt(button, -1, r.bottom / 2), dialogColor) << "just left of the button";
      pressEscape(w);
    });
    // The counterpart: the same kind of label in a panel must take the panel's colour, so the
    // dialog colour cannot simply be used everywhere.
    ContentWindow panel(200, 60, qdn::pui::Window::kPanel);
    qdn::pui::Label panelLabel(qdn::aip::Point(20, 20), 100, "In a panel");
    panel.window()->addWidget(&panelLabel);
    EXPECT_EQ(qdntest::pixelAt(panel.view(), 2, 2), panelColor) << "a panel's view erases in the panel colour";
    HWND peer = panelLabel.platformWidget()->GetSafeHwnd();
    RECT r{};
    ::GetClientRect(peer, &r);
    EXPECT_EQ(qdntest::pixelAt(peer, r.right + 1, 1), panelColor);
    EXPECT_EQ(qdntest::pixelAt(peer, r.right - 2, 1), panelColor);
  }
  // The last row leaves the light theme on, and the application object is shared, so dark is set
  // again for whatever runs next.
  vhost::Application::instance().setDarkTheme(true);
}

}  // namespace qdnpuiModalDialogTest
}  // namespace
