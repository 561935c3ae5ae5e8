// Window, modal dialog and tab order handles in the test's own process,
// run modally and answered through the Windows layer's automation; the
// clipboard text and the held modifier keys through the Windows layer.

#include "qdncoreWindow.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "WinMfcModalDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreClipboard.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreFlyout.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreImageClickWidget.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncorePoint.h"
#include "qdncorePopupMenu.h"
#include "qdncoreTabOrder.h"
#include "qdncoreTextField.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiPanel.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTreeEntryData.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnplatTimer.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {

using qdn::core::ModalDialog;
using qdn::core::Size;
using qdn::core::TabOrder;
using qdn::core::Window;
using qdntest::FunctionCallback;
using qdntest::TestHandle;
using Options = ModalDialog::ButtonOptions;

// A modal dialog's show does not return until its run has ended, so a test cannot act on the
// dialog from the next statement. The fixture installs a handler that the modal loop calls, acts
// from there, and leaves the checks for after show. Floating dialogs do not block: their tests
// raise an event and then pump the loop or advance its clock. Native window handles tell what is
// really on the screen, and the size of the window registry tells which windows are still alive.
class WindowHandles : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    // The handler and the scale belong to the process, not to the test, so they are put back even
    // when a failed assertion has cut a test short.
    winauto::setModalHandler(nullptr);
    vhost::Application::instance().setUIScale(1.0);
    CorePlugin::TearDown();
  }

  // Runs `dialog` with `answer` called once it is up.
  static void run(ModalDialog& dialog, std::function<void(HWND)> answer) {
    // The loop may call the handler repeatedly with a rising number. Answering at call 0 alone
    // keeps a button from being pressed a second time while the dialog is closing.
    winauto::setModalHandler([answer](HWND window, int call) {
      if (call == 0) answer(window);
    });
    // For an empty or destroyed dialog show returns without a run, and answer is then not called;
    // one test relies on that.
    dialog.show();
    // The answers capture locals of their callers by reference, so the handler must not outlast
    // this call.
    winauto::setModalHandler(nullptr);
  }

  // Null for an empty or destroyed dialog, which has no platform window.
  static HWND handle(const ModalDialog& dialog) {
    return dialog.platformWindow() ? dialog.platformWindow()->GetSafeHwnd() : nullptr;
  }
  // Null while the widget is in no window, so tests use it to see whether a peer exists at all.
  static HWND peerOf(const qdn::core::Widget& widget) {
    return widget.platformWidget() ? widget.platformWidget()->GetSafeHwnd() : nullptr;
  }
  // Key presses go to whatever window is active, so the target is made active first if it isn't
  // already.
  static void press(HWND window, int key) {
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(key);
  }
  // Tests compare this with a count taken earlier, not with a fixed number, so windows registered
  // by the fixture do not matter.
  static size_t registeredWindows() { return qdn::core::coreGlobals()->windows.size(); }
};

// --- Windows ---------------------------------------------------------------------------

TEST_F(WindowHandles, AWidgetIsAddedOnceAndRemovedOnce) {
  ModalDialog dialog("Widgets", Size(200, 100));
  TestHandle button("OK", qdn::pui::Widget::kButton);
  TestHandle never("Never", qdn::pui::Widget::kButton);
  EXPECT_TRUE(dialog.addWidget(button));
  // Adding is refused for a widget already in the dialog, and the list keeps one entry for it.
  EXPECT_FALSE(dialog.addWidget(button));
  EXPECT_FALSE(dialog.addWidget(TestHandle())) << "an empty widget";
  ASSERT_EQ(dialog.widgets().size(), 1u);
  EXPECT_TRUE(*dialog.widgets()[0] == button);
  EXPECT_NE(peerOf(button), nullptr) << "the widget is in the dialog's content";
  // Removal answers true just for a widget that is in the list; afterwards the button reports no
  // window either.
  EXPECT_FALSE(dialog.removeWidget(never));
  EXPECT_TRUE(dialog.removeWidget(button));
  EXPECT_FALSE(dialog.removeWidget(button));
  EXPECT_TRUE(dialog.widgets().empty());
  EXPECT_EQ(button.window(), nullptr);
}

TEST_F(WindowHandles, AddingTheWidgetsOfAnotherWindowStopsAtTheFirstRefusal) {
  ModalDialog source("Source", Size(200, 100));
  ModalDialog target("Target", Size(200, 100));
  TestHandle first("First", qdn::pui::Widget::kButton);
  TestHandle second("Second", qdn::pui::Widget::kButton);
  TestHandle third("Third", qdn::pui::Widget::kButton);
  for (const TestHandle* widget : {&first, &second, &third}) ASSERT_TRUE(source.addWidget(*widget));
  // Second is in the target beforehand. addWidgets then goes through the source in order: First is
  // added, Second is refused, and the call ends before Third. The target lists Second, then First.
  ASSERT_TRUE(target.addWidget(second));
  EXPECT_FALSE(target.addWidgets(source));
  const qdn::core::WidgetVector added = target.widgets();
  ASSERT_EQ(added.size(), 2u) << "the first was added before the refusal, the third never";
  EXPECT_TRUE(*added[0] == second);
  EXPECT_TRUE(*added[1] == first);
  // First and Second are taken out and Third is not found, so the answer is false although the
  // target ends up empty.
  EXPECT_FALSE(target.removeWidgets(source)) << "third was never added";
  EXPECT_TRUE(target.widgets().empty());
  EXPECT_TRUE(target.addWidgets(ModalDialog("Empty", Size(10, 10)))) << "no widgets: true";
  EXPECT_FALSE(ModalDialog().addWidgets(source));
}

TEST_F(WindowHandles, WindowsAreEqualWhenTheyShareTheirRecordOrBothAreEmpty) {
  ModalDialog live("Live", Size(100, 100));
  // Title and size match those of live, so a comparison by value would wrongly call the two equal.
  ModalDialog other("Live", Size(100, 100));
  ModalDialog copy(live);
  EXPECT_TRUE(ModalDialog() == ModalDialog());
  EXPECT_TRUE(copy == live);
  EXPECT_TRUE(live != other);
  EXPECT_TRUE(live != ModalDialog());
  EXPECT_EQ(live.windowType(), qdn::core::WindowTypeModalDialog);
  EXPECT_EQ(ModalDialog().windowType(), 0);
  // Assignment through the base class shares as the class's own does.
  ModalDialog assigned;
  // The reference makes the compiler pick the assignment of Window, not that of ModalDialog, so
  // this checks the base class's path on its own.
  Window& base = assigned;
  base = live;
  EXPECT_TRUE(assigned == live);
  std::unique_ptr<Window> clone(live.clone());
  EXPECT_TRUE(*clone == live);
}

TEST_F(WindowHandles, AWindowKeepsItsWidgetsAliveAfterTheirHandlesWent) {
  ModalDialog dialog("Keeper", Size(200, 100));
  // Deleting this handle leaves the dialog's own as the last one. The widget and its native peer
  // have to stay usable through dialog.widgets().
  auto* button = new TestHandle("Kept", qdn::pui::Widget::kButton);
  ASSERT_TRUE(dialog.addWidget(*button));
  delete button;
  ASSERT_EQ(dialog.widgets().size(), 1u);
  EXPECT_EQ(dialog.widgets()[0]->text(), "Kept");
  EXPECT_NE(peerOf(*dialog.widgets()[0]), nullptr);
}

TEST_F(WindowHandles, AWidgetsWindowOutlivesTheHandleThatAddedIt) {
  TestHandle button("OK", qdn::pui::Widget::kButton);
  auto* adding = new ModalDialog("Adding", Size(200, 100));
  // The second handle shares the window's record, so the window lives on after the first one is
  // deleted, and it serves as the reference for the comparisons below.
  ModalDialog kept(*adding);
  ASSERT_TRUE(adding->addWidget(button));
  delete adding;
  // This pointer belongs to the window; the test reads through it and does not delete it.
  Window* window = button.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(*window == kept);
  EXPECT_EQ(window->windowType(), qdn::core::WindowTypeModalDialog);
  EXPECT_EQ(window->widgets().size(), 1u);
  // That handle is the window's: assigning to it changes nothing.
  *window = ModalDialog("Other", Size(10, 10));
  EXPECT_TRUE(*button.window() == kept);
  EXPECT_EQ(kept.widgets().size(), 1u);
}

TEST_F(WindowHandles, TheLastHandleOfAWindowDeletesItAndItsWidgetsForgetIt) {
  TestHandle button("OK", qdn::pui::Widget::kButton);
  // The button's handle is declared outside the block and the dialog's inside it, so the end of
  // the block drops the window's last handle while the widget still has one.
  const size_t before = registeredWindows();
  {
    ModalDialog dialog("Gone", Size(200, 100));
    ASSERT_TRUE(dialog.addWidget(button));
    EXPECT_EQ(registeredWindows(), before + 1);
  }
  EXPECT_EQ(registeredWindows(), before);
  EXPECT_EQ(button.window(), nullptr);
  EXPECT_EQ(peerOf(button), nullptr) << "the peer went with the dialog's window";
  // The text is still there because the toolkit widget lives on; what went with the window is the
  // native peer.
  EXPECT_EQ(button.text(), "OK");
}

// A click callback that counts the copies of it alive: the widgets' own
// clones go only with their toolkit widgets.
class CountedCallback : public qdn::core::Callback {
 public:
  CountedCallback() { ++alive; }
  // Delegating to the default constructor makes a copy count as well. The class has no state of
  // its own to carry over.
  CountedCallback(const CountedCallback&) : CountedCallback() {}
  ~CountedCallback() override { --alive; }
  void call() override {}
  Callback* clone() const override { return new CountedCallback(*this); }
  static int alive;
};
int CountedCallback::alive = 0;

// The product's way out: the dialog is destroyed in the plug-in's last
// phase, the plug-in and its registry then go, and a handle of the dialog
// kept beyond that is the last. Its record lets go of the widgets in the
// dialog and of its tab order, which lets go of the widgets in it: each
// widget whose last handle that was goes with its toolkit widget.
TEST_F(WindowHandles, AWindowHandleThatOutlivesThePluginStillLetsGoOfItsWidgetsAndTabOrder) {
  // The two flags choose which lists hold the widgets. The window's list and the tab order keep
  // them independently, so each is tested alone and then both together.
  struct Row {
    const char* name;
    bool inWindow;
    bool inTabOrder;
  };
  for (const Row& row : {Row{"in the dialog", true, false}, Row{"in its tab order", false, true},
                         Row{"in both", true, true}}) {
    SCOPED_TRACE(row.name);
    // The row before ended by deleting the plug-in. Without a new one there would be no registry
    // for the handles made below.
    if (!qdn::core::coreGlobals()) setUIScale(1.0);  // a new plug-in for the row
    ASSERT_NE(qdn::core::coreGlobals(), nullptr);
    const CountedCallback click;
    // This number already includes click itself. Button and label each keep a clone of it, so the
    // checks expect two more while both widgets live.
    const int before = CountedCallback::alive;  // rows before may have left some behind
    {
      auto dialog = std::make_unique<ModalDialog>("Outlives", Size(200, 100));
      {
        qdn::core::Button button(qdn::core::Point(10, 10), "OK", 80);
        qdn::core::Label label(qdn::core::Point(10, 40), "Text", 120);
        // Button and label are driven through their common base, which has the click callback.
        // Both handles end with this inner block, so from then on the dialog's record alone keeps
        // the widgets.
        for (qdn::core::__ClickWidget* widget : std::vector<qdn::core::__ClickWidget*>{&button, &label}) {
          widget->setClickCallback(&click);
          if (row.inWindow) {
            ASSERT_TRUE(dialog->addWidget(*widget));
          }
          if (row.inTabOrder) dialog->tabOrder()->pushBack(*widget);
        }
      }
      EXPECT_EQ(CountedCallback::alive, before + 2) << "the dialog keeps both widgets";
      // Destroying the dialog empties its handles, but the record lives as long as one of them
      // does. This handle carries it past the end of the plug-in and its registry.
      const ModalDialog kept(*dialog);
      dialog->destroy();
      dialog.reset();
      deletePlugin();
      ASSERT_EQ(qdn::core::coreGlobals(), nullptr);
      EXPECT_EQ(CountedCallback::alive, before + 2) << "the kept handle keeps them";
    }  // the kept handle, the last, goes after the registry
    // Had either list failed to let go, a widget and its clone of the callback would be left over
    // and the count would be higher than before.
    EXPECT_EQ(CountedCallback::alive, before) << "the widgets went with their toolkit widgets";
  }
}

// --- Modal dialogs ---------------------------------------------------------------------

TEST_F(WindowHandles, EachWayOutGivesItsDismissButtonAndRunsItsCallbacks) {
  // Besides the dismiss button, a row lists the callbacks in the order they ran, so one that is
  // skipped or runs twice shows up.
  struct Row {
    const char* name;
    bool defaultDismisses;
    // Ends the dialog; `dismiss` clicks the client button, whose callback
    // dismisses it.
    std::function<void(HWND, HWND)> end;
    int32_t dismissButton;
    std::vector<std::string> ran;
  };
  const Row rows[] = {
      {"OK", true, [](HWND dialog, HWND) { winauto::pressButton(dialog, "Go"); }, 1, {"default"}},
      {"Cancel", true, [](HWND dialog, HWND) { winauto::pressButton(dialog, "Stop"); }, 2, {"cancel"}},
      {"Enter", true, [](HWND dialog, HWND) { press(dialog, VK_RETURN); }, 1, {"default"}},
      {"Escape", true, [](HWND dialog, HWND) { press(dialog, VK_ESCAPE); }, 2, {"cancel"}},
      {"dismiss from a button's callback", true, [](HWND, HWND button) { winauto::click(button); }, 0, {"button"}},
      {"a default button that does not dismiss, then Enter", false,
       [](HWND dialog, HWND) {
         // The click runs the default callback and leaves the dialog open, as dismissesDialog is
         // false. Enter afterwards runs the callback again and does end the dialog, so the
         // callback has run twice and the dismiss button is 1.
         winauto::pressButton(dialog, "Go");
         EXPECT_TRUE(::IsWindowVisible(dialog)) << "still open";
         press(dialog, VK_RETURN);
       },
       1, {"default", "default"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> ran;
    const FunctionCallback onDefault([&] { ran.push_back("default"); });
    const FunctionCallback onCancel([&] { ran.push_back("cancel"); });
    ModalDialog dialog("Ways out", Size(240, 80), Options(true, &onDefault, row.defaultDismisses, "Go"),
                       Options(true, &onCancel, true, "Stop"));
    TestHandle button("Dismiss", qdn::pui::Widget::kButton);
    auto* clickable = dynamic_cast<qdn::pui::ClickWidget*>(qdn::core::__toolkitObject(button));
    ASSERT_NE(clickable, nullptr);
    // The callback is set on the toolkit widget itself and reaches the dialog by reference, so
    // dismiss is called from inside the dialog's own run.
    clickable->setClickCallback(new FunctionCallback([&] {
      ran.push_back("button");
      dialog.dismiss();
    }));
    ASSERT_TRUE(dialog.addWidget(button));
    // The peer is looked up inside the answer, once the dialog is up, not when the lambda is made.
    run(dialog, [&](HWND window) { row.end(window, peerOf(button)); });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.dismissButton(), row.dismissButton);
    EXPECT_EQ(ran, row.ran);
  }
}

TEST_F(WindowHandles, SizeIsTheContentWhileTheWindowHasTheButtonRowBelow) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    // The scale is set before the dialogs are made, so both are laid out at it.
    setUIScale(scale);
    ModalDialog plain("Plain", Size(300, 100));
    // One shown button is enough to get the button row; the cancel button is left out here.
    ModalDialog buttons("Buttons", Size(300, 100), Options(true), Options());
    RECT client{};
    ::GetClientRect(handle(plain), &client);
    // Without buttons the client area is just the content: 100 points are 100 pixels at scale 1
    // and 200 at scale 2.
    EXPECT_EQ(client.bottom, static_cast<int>(100 * scale));
    ::GetClientRect(handle(buttons), &client);
    // The row's 60 points are added before scaling: (100 + 60) * 2 gives 320 pixels at scale 2.
    EXPECT_EQ(client.bottom, static_cast<int>(160 * scale)) << "60 points more for the buttons";
    EXPECT_EQ(client.right, static_cast<int>(300 * scale));
    EXPECT_EQ(plain.size(), Size(300, 100));
    EXPECT_EQ(buttons.size(), Size(300, 100));
    // setSize takes the content size too, so the window becomes 120 + 60 = 180 points high, or 360
    // pixels at scale 2, while size() still reads 120.
    buttons.setSize(Size(320, 120));
    EXPECT_EQ(buttons.size(), Size(320, 120));
    ::GetClientRect(handle(buttons), &client);
    EXPECT_EQ(client.bottom, static_cast<int>(180 * scale));
    EXPECT_EQ(ModalDialog().size(), Size());
  }
}

TEST_F(WindowHandles, ADialogsUIScaleIsTheDPIBucketOfItsContent) {
  // The scale is the DPI divided by 96, with 2.0 as the ceiling in this table: 120 gives 1.25,
  // while 288 would be 3.0 and answers 2.0.
  for (const auto& [dpi, scale] : {std::pair<int, double>{96, 1.0}, {120, 1.25}, {144, 1.5}, {192, 2.0}, {288, 2.0}}) {
    SCOPED_TRACE(dpi);
    winauto::setScreenLogPixels(dpi);
    EXPECT_EQ(ModalDialog("Scaled", Size(100, 100)).uiScale(), scale);
  }
  // The screen's DPI outlives the dialogs made under it, so it is put back before the test ends.
  winauto::setScreenLogPixels(96);
  EXPECT_EQ(ModalDialog().uiScale(), 1.0);
}

TEST_F(WindowHandles, HiddenDestroyedAndEmptyDialogsIgnoreWhatCannotApply) {
  ModalDialog dialog("Quiet", Size(200, 100), Options(true), Options(true));
  EXPECT_EQ(dialog.title(), "Quiet");
  dialog.setTitle("Renamed");
  EXPECT_EQ(dialog.title(), "Renamed");
  dialog.dismiss();  // hidden: nothing
  EXPECT_EQ(dialog.dismissButton(), 0);
  EXPECT_FALSE(dialog.isVisible());

  ModalDialog empty;
  // Neither destroy nor show has a window to work on, and show must not create one.
  empty.destroy();
  empty.show();
  EXPECT_TRUE(empty.isEmpty());

  const size_t before = registeredWindows();
  // Both handles share one record. Destroying through the first unregisters the window at once,
  // without waiting for the second to go, and the second then reads as empty.
  ModalDialog copy(dialog);
  dialog.destroy();
  EXPECT_EQ(registeredWindows(), before - 1);
  EXPECT_TRUE(copy.isEmpty()) << "every handle of it";
  EXPECT_EQ(copy.platformWindow(), nullptr);
  bool shown = false;
  // The answer would set shown if a run began, so the flag staying false proves that show returned
  // without one.
  run(copy, [&](HWND) { shown = true; });
  EXPECT_FALSE(shown) << "show after destroy does nothing";
  EXPECT_EQ(copy.title(), "");
  EXPECT_FALSE(copy.addWidget(TestHandle("Late", qdn::pui::Widget::kButton)));
  EXPECT_TRUE(copy == dialog);
  EXPECT_TRUE(copy != empty) << "a destroyed window keeps its record";
}

// A running dialog whose last handle goes, or which is destroyed, from the
// callback of its default or cancel button (clicked, or by Enter or
// Escape), of a button of its own, or from a timer while it runs: the run
// ends, `show` returns, and the dialog goes after it.
TEST_F(WindowHandles, ARunningDialogLetGoOrDestroyedInsideItsRunEndsItAndGoesAfterIt) {
  enum class Way { LetGo, Destroy };
  // The place the ending comes from. Three of them are callbacks that run inside the dialog's
  // event handling; the timer fires from the loop, outside such an event.
  enum class From { Default, Cancel, Button, Timer };
  struct Row {
    const char* name;
    Way way;
    From from;
    // Starts the way out from inside the run. It is null for the timer rows, where the handler
    // schedules end itself.
    std::function<void(HWND dialog, HWND button)> start;
  };
  // Both helpers capture their argument by value, because the lambdas they return are called long
  // after the helper has returned.
  const auto click = [](const char* text) { return [text](HWND dialog, HWND) { winauto::pressButton(dialog, text); }; };
  const auto key = [](int k) { return [k](HWND dialog, HWND) { press(dialog, k); }; };
  const Row rows[] = {
      {"the default button's callback lets it go", Way::LetGo, From::Default, click("Go")},
      {"Enter: the default callback lets it go", Way::LetGo, From::Default, key(VK_RETURN)},
      {"the cancel button's callback lets it go", Way::LetGo, From::Cancel, click("Stop")},
      {"Escape: the cancel callback lets it go", Way::LetGo, From::Cancel, key(VK_ESCAPE)},
      {"Enter: the default callback destroys it", Way::Destroy, From::Default, key(VK_RETURN)},
      {"a button's callback destroys it", Way::Destroy, From::Button,
       [](HWND, HWND button) { winauto::click(button); }},
      {"a button's callback lets it go", Way::LetGo, From::Button, [](HWND, HWND button) { winauto::click(button); }},
      {"a timer lets it go", Way::LetGo, From::Timer, nullptr},
      {"a timer destroys it", Way::Destroy, From::Timer, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Taken before the dialog exists, so the final comparison shows that the window is
    // unregistered and not merely hidden.
    const size_t before = registeredWindows();
    // Declared ahead of the lambdas because end has to reach it, and empty at first because the
    // dialog's options need the callbacks that are built on end.
    std::unique_ptr<ModalDialog> dialog;
    int ends = 0;
    // LetGo drops the last handle and leaves dialog null. Destroy keeps the handle, which then
    // reads as empty. The count goes up first, so that it is recorded whatever happens to the
    // dialog afterwards.
    auto end = [&, way = row.way] {
      ++ends;
      if (way == Way::LetGo)
        dialog.reset();
      else
        dialog->destroy();
    };
    // Callbacks are set for the default button, the cancel button and the client button in each
    // row, but a callback calls end just when its own source is the wanted one. Another callback
    // running by accident therefore leaves ends unchanged.
    auto from = [&, wanted = row.from](From source) {
      return FunctionCallback([&end, source, wanted] {
        if (source == wanted) end();
      });
    };
    const FunctionCallback onDefault = from(From::Default);
    const FunctionCallback onCancel = from(From::Cancel);
    dialog = std::make_unique<ModalDialog>("Going", Size(240, 80), Options(true, &onDefault, true, "Go"),
                                           Options(true, &onCancel, true, "Stop"));
    TestHandle button("Dismiss", qdn::pui::Widget::kButton);
    dynamic_cast<qdn::pui::ClickWidget*>(qdn::core::__toolkitObject(button))
        ->setClickCallback(new FunctionCallback(from(From::Button)));
    ASSERT_TRUE(dialog->addWidget(button));
    // Both native handles are read now, because after the run the dialog may be gone or empty and
    // could not be asked.
    const HWND window = handle(*dialog);
    const HWND buttonWindow = peerOf(button);
    int calls = 0;
    winauto::setModalHandler([&](HWND shown, int call) {
      // Holds how many times the handler has been called, one more than the highest call number
      // seen.
      calls = call + 1;
      // Call 0 starts the way out. The empty message posted afterwards wakes the loop, so that it
      // comes round to its end condition or to the next call instead of waiting for input.
      if (call == 0) {
        if (row.start)
          row.start(shown, buttonWindow);
        else
          qdn::plat::scheduleCallback(new qdntest::PlatformFunction(end), 0.0);
        ::PostMessageW(shown, WM_NULL, 0, 0);  // the loop looks again
      } else if (call == 1) {
        // Moves the test clock on, so that the callback scheduled with no delay at call 0 can fire
        // inside the run.
        vhost::Loop::instance().advance(100);
        ::PostMessageW(shown, WM_NULL, 0, 0);  // the loop looks again
      } else if (call == 2) {
        // Getting here means the run is still going. Escape ends it, so that the test fails on the
        // number of calls instead of hanging.
        press(shown, VK_ESCAPE);  // a run the way out did not end
      }
    });
    // The unique_ptr may be emptied while show is running, so the call goes through a plain
    // pointer. It is not used again once show has returned.
    ModalDialog* shown = dialog.get();
    shown->show();
    winauto::setModalHandler(nullptr);
    EXPECT_EQ(ends, 1);
    // A run that ended properly had calls 0 and 1 at most, so calls is 2 or less; the Escape of
    // call 2 would make it 3.
    EXPECT_LE(calls, 2) << "the run ended as the dialog went";
    EXPECT_FALSE(::IsWindowVisible(window));
    // The window is merely hidden when show returns. Its deletion is put off, and moving the clock
    // on lets it happen before the next check.
    vhost::Loop::instance().advance(1000);
    EXPECT_FALSE(::IsWindow(window)) << "the dialog went after its run";
    EXPECT_EQ(registeredWindows(), before);
    // After LetGo there is no handle to look at. After Destroy there is one, and it has to read as
    // empty.
    if (dialog) {
      EXPECT_TRUE(dialog->isEmpty());
      dialog.reset();
    }
  }
}

TEST_F(WindowHandles, ButtonOptionsKeepTheirOwnCloneOfTheCallback) {
  int calls = 0;
  const FunctionCallback callback([&] { ++calls; });
  Options options(true, &callback, false, "Go");
  // Options given by copy or assignment get a further clone, so that several of them can be
  // deleted independently. Calling a clone still reaches the same counter, because the closure
  // captured it by reference.
  Options copy(options);
  ASSERT_NE(options.callback, nullptr);
  EXPECT_NE(options.callback, &callback);
  EXPECT_NE(copy.callback, options.callback);
  copy.callback->call();
  EXPECT_EQ(calls, 1);
  // Starts out with a null callback, so the assignment also covers taking on a callback where
  // there was none.
  Options assigned;
  assigned = copy;
  EXPECT_TRUE(assigned.shown);
  EXPECT_FALSE(assigned.dismissesDialog);
  EXPECT_EQ(assigned.title, "Go");
  EXPECT_NE(assigned.callback, copy.callback);
  EXPECT_EQ(Options().callback, nullptr);
}

// --- Floating dialogs ---------------------------------------------------------------

TEST_F(WindowHandles, AFloatingDialogShowsOnceHidesAndKeepsItsSizeAndCallbacks) {
  qdn::core::FloatingDialog dialog("Notes", Size(330, 192));
  EXPECT_EQ(dialog.windowType(), qdn::core::WindowTypeFloatingDialog);
  EXPECT_EQ(dialog.title(), "Notes");
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_NE(dialog.platformWindow(), nullptr);
  // Kept to show that a second show reuses the native window instead of making another one.
  HWND window = dialog.platformWindow()->GetSafeHwnd();
  dialog.show();
  EXPECT_TRUE(dialog.isVisible());
  dialog.show();  // shown already: nothing
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.platformWindow()->GetSafeHwnd(), window);
  dialog.hide();
  EXPECT_FALSE(dialog.isVisible());

  dialog.setSize(Size(300, 120));
  EXPECT_EQ(dialog.size().width, 300);
  EXPECT_EQ(dialog.size().height, 120) << "set and read as the content size";
  dialog.setTitle("Renamed");
  EXPECT_EQ(dialog.title(), "Renamed");

  int closed = 0;
  const FunctionCallback onClose([&] { ++closed; });
  dialog.setCloseCallback(&onClose);
  ASSERT_NE(dialog.closeCallback(), nullptr);
  EXPECT_NE(dialog.closeCallback(), &onClose) << "the dialog keeps a clone";
  dialog.show();
  // The press and the pump go together: the result of the close box is checked once the loop has
  // worked through what was pending.
  ASSERT_TRUE(winauto::pressCloseBox(window));
  vhost::Loop::instance().pump();
  EXPECT_EQ(closed, 1);
  // The close box hides the dialog and does not destroy it, so the same handle can still take a
  // widget below.
  EXPECT_FALSE(dialog.isVisible());

  TestHandle widget("In it", qdn::pui::Widget::kButton);
  EXPECT_TRUE(dialog.addWidget(widget));
  EXPECT_TRUE(dialog.removeWidget(widget));
  EXPECT_FALSE(dialog.removeWidget(widget));
}

// A toolkit floating dialog whose close-box callback deletes it leaves the
// screen at once; the callback goes on, and the dialog's windows are gone
// once it has returned, as a handle's dialog goes.
TEST_F(WindowHandles, AToolkitFloatingDialogDeletedByItsCloseBoxCallbackGoesWhenItReturns) {
  auto* dialog = new qdn::pui::FloatingDialog("Closing", qdn::aip::Size(200, 100));
  const HWND window = dialog->platformWindow()->GetSafeHwnd();
  int closed = 0;
  bool hiddenInCallback = false;
  dialog->setCloseCallback(new FunctionCallback([&] {
    // The object deleted here is the owner of the running callback. The lines after it still use
    // captured variables, so the closure has to stay alive until it returns.
    delete dialog;
    // Makes the delete at the end of the test do nothing after a good run, while it still frees
    // the dialog if the callback did not run.
    dialog = nullptr;
    ++closed;
    // Read inside the callback, because the dialog must leave the screen right here, whereas its
    // window may last until the event is over.
    hiddenInCallback = !::IsWindowVisible(window);
  }));
  dialog->show();
  ASSERT_TRUE(winauto::pressCloseBox(window));
  vhost::Loop::instance().pump();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(hiddenInCallback);
  EXPECT_FALSE(::IsWindow(window));
  delete dialog;
}

TEST_F(WindowHandles, EmptyAndDestroyedFloatingDialogsAnswerNeutrally) {
  qdn::core::FloatingDialog empty;
  empty.show();
  empty.hide();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isVisible());
  EXPECT_EQ(empty.title(), "");
  EXPECT_EQ(empty.size().width, 0);
  EXPECT_EQ(empty.closeCallback(), nullptr);
  EXPECT_EQ(empty.platformWindow(), nullptr);

  qdn::core::FloatingDialog dialog("Gone", Size(100, 100));
  qdn::core::FloatingDialog copy(dialog);
  // Two handles exist by now but they share one window, so destroying it lowers the count by
  // exactly one.
  const size_t before = registeredWindows();
  dialog.destroy();
  EXPECT_EQ(registeredWindows(), before - 1);
  EXPECT_TRUE(copy.isEmpty()) << "every handle of it";
  copy.show();
  EXPECT_FALSE(copy.isVisible());
  EXPECT_FALSE(copy.addWidget(TestHandle("Late", qdn::pui::Widget::kButton)));
  // A floating dialog is no modal dialog: assignment across kinds does nothing.
  ModalDialog modal("Modal", Size(100, 100));
  // The static type Window lets the assignment compile for a different kind of window; the kind is
  // then told apart at run time.
  Window& asWindow = modal;
  asWindow = qdn::core::FloatingDialog("Other", Size(100, 100));
  EXPECT_EQ(modal.title(), "Modal");
}

// A client's form holds a floating dialog and a widget in it; a callback of
// the widget or of the dialog lets the last handles go (the form, or the
// widget alone after it left the dialog) or destroys the dialog while the
// toolkit still runs that callback, and goes on using what it captured. The dialog leaves the
// screen at once; the toolkit objects go once the callback has returned,
// and a list's control reads no row its entries took with them.
TEST_F(WindowHandles, ACallbackThatLetsGoOfTheLastHandleOfItsOwnWidgetOrWindow) {
  // Members are destroyed in reverse order, so the widget's handle goes before the dialog's when
  // the form does.
  struct Form {
    qdn::core::FloatingDialog dialog{"Form", Size(200, 100)};
    std::unique_ptr<qdn::core::Widget> widget;
  };
  // ChooseRow applies to both kinds of list; the code below tells a popup menu from a combo box by
  // a cast.
  enum class Event { Click, ValueChanged, CloseBox, ChooseRow };
  const auto rows3 = [] {
    return std::vector<qdn::core::PopupEntry>{qdn::core::PopupEntry("a", "Alpha"), qdn::core::PopupEntry("b", "Beta"),
                                              qdn::core::PopupEntry("c", "Gamma")};
  };
  const auto menu = [rows3] { return new qdn::core::PopupMenu(qdn::core::Rect(10, 10, 120, 22), rows3()); };
  const auto combo = [rows3] { return new qdn::core::ComboBox(qdn::core::Rect(10, 10, 120, 22), rows3()); };
  // Form drops both handles, WidgetOnly takes the widget out and drops its handle, and
  // DestroyDialog destroys the window while the form and its handles stay.
  enum class Drop { Form, WidgetOnly, DestroyDialog };
  struct Row {
    const char* name;
    // A factory rather than a widget, so that each row gets a new one when its turn comes and
    // nothing is shared between rows.
    std::function<qdn::core::Widget*()> make;
    Event event;
    Drop drop;
  };
  const Row rows[] = {
      {"a button's click lets its form go", [] { return new qdn::core::Button(qdn::core::Point(10, 10), "Go", 80); },
       Event::Click, Drop::Form},
      {"a button's click lets its own handle go", [] { return new qdn::core::Button(qdn::core::Point(10, 10), "Go", 80); },
       Event::Click, Drop::WidgetOnly},
      {"a check box's click lets its form go",
       [] { return new qdn::core::Checkbox(qdn::core::Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); },
       Event::Click, Drop::Form},
      {"a text field's value change lets its form go",
       [] { return new qdn::core::TextField(qdn::core::Point(10, 10), "Go", 80); }, Event::ValueChanged, Drop::Form},
      {"a text field's value change lets its own handle go",
       [] { return new qdn::core::TextField(qdn::core::Point(10, 10), "Go", 80); }, Event::ValueChanged,
       Drop::WidgetOnly},
      {"the dialog's close box lets its form go",
       [] { return new qdn::core::Button(qdn::core::Point(10, 10), "Go", 80); }, Event::CloseBox, Drop::Form},
      {"a popup menu's chosen row lets its form go", menu, Event::ChooseRow, Drop::Form},
      {"a popup menu's chosen row lets its own handle go", menu, Event::ChooseRow, Drop::WidgetOnly},
      {"a combo box's chosen row lets its form go", combo, Event::ChooseRow, Drop::Form},
      {"a combo box's chosen row lets its own handle go", combo, Event::ChooseRow, Drop::WidgetOnly},
      {"the dialog's close box destroys it", [] { return new qdn::core::Button(qdn::core::Point(10, 10), "Go", 80); },
       Event::CloseBox, Drop::DestroyDialog},
      {"a button's click destroys its dialog",
       [] { return new qdn::core::Button(qdn::core::Point(10, 10), "Go", 80); }, Event::Click, Drop::DestroyDialog},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // On the heap so that the callback can delete it while the event it belongs to is still being
    // handled.
    auto form = std::make_unique<Form>();
    form->widget.reset(row.make());
    ASSERT_TRUE(form->dialog.addWidget(*form->widget));
    int calls = 0;
    // Starts as true, so that the rows expecting a hidden dialog pass just when the callback ran
    // and saw it hidden.
    bool shownAfter = true;
    // Filled in after the dialog is shown and before the event is raised; the callback captures it
    // by reference and so sees the final value.
    HWND window = nullptr;
    const FunctionCallback letGo([&] {
      if (row.drop == Drop::WidgetOnly) {
        // The dialog keeps the widgets in it alive, so the widget has to leave it first; otherwise
        // dropping the handle would not release the last one.
        form->dialog.removeWidget(*form->widget);
        form->widget.reset();
      } else if (row.drop == Drop::DestroyDialog) {
        form->dialog.destroy();
      } else {
        form.reset();
      }
      // The callback goes on with what it captured.
      ++calls;
      shownAfter = ::IsWindowVisible(window) != FALSE;
    });
    // The setters are on different classes, so the handle is cast to the class that the row's
    // factory made for this event.
    switch (row.event) {
      case Event::Click: static_cast<qdn::core::__ClickWidget&>(*form->widget).setClickCallback(&letGo); break;
      case Event::ValueChanged:
        static_cast<qdn::core::TextField&>(*form->widget).setValueChangedCallback(&letGo);
        break;
      case Event::CloseBox: form->dialog.setCloseCallback(&letGo); break;
      case Event::ChooseRow:
        if (auto* list = dynamic_cast<qdn::core::PopupMenu*>(form->widget.get()))
          list->setValueChangedCallback(&letGo);
        else
          static_cast<qdn::core::ComboBox&>(*form->widget).setValueChangedCallback(&letGo);
        break;
    }
    form->dialog.show();
    window = form->dialog.platformWindow()->GetSafeHwnd();
    // Read before the event, since afterwards the handle or the whole form may be gone.
    const HWND peer = peerOf(*form->widget);
    ASSERT_NE(peer, nullptr);
    switch (row.event) {
      case Event::Click: winauto::click(peer); break;
      case Event::ValueChanged:
        // The value change is raised on the toolkit object directly, while the other three events
        // come in through the native windows.
        dynamic_cast<qdn::pui::ValueChangedWidget*>(qdn::core::__toolkitObject(*form->widget))->valueChanged();
        break;
      case Event::CloseBox: ASSERT_TRUE(winauto::pressCloseBox(window)); break;
      case Event::ChooseRow: ASSERT_TRUE(winauto::chooseComboRowAt(peer, 1)); break;
    }
    vhost::Loop::instance().pump();
    EXPECT_EQ(calls, 1);
    // In the WidgetOnly rows the dialog was not touched and stays visible; in the others it has to
    // be hidden before the callback's last line.
    EXPECT_EQ(shownAfter, row.drop == Drop::WidgetOnly) << "a dialog let go leaves the screen at once";
    // The objects are not deleted inside their own event. Moving the clock on gives the delayed
    // deletion its turn before the windows are looked at.
    vhost::Loop::instance().advance(1000);
    if (row.drop == Drop::DestroyDialog) {
      EXPECT_TRUE(form->dialog.isEmpty());
      EXPECT_FALSE(::IsWindow(window)) << "the dialog went once its event was over";
      // The form and its widget handle are still alive in this case, so the peer checks below do
      // not apply.
      continue;
    }
    EXPECT_FALSE(::IsWindow(peer)) << "the widget went once its event was over";
    if (row.drop == Drop::Form) {
      EXPECT_FALSE(::IsWindow(window)) << "and its dialog with it";
    }
  }
}

// A one-shot callback: it clears itself through its own setter while it
// runs, and goes on with what it captured. Whatever object of the UI API
// holds it (a panel, a floating dialog, the list views, a control's event
// family), the callback that runs is kept until it has returned, and the
// next event runs nothing.
TEST_F(WindowHandles, ACallbackThatClearsItselfWhileItRuns) {
  using qdn::core::Callback;
  using qdn::core::Rect;
  using qdn::core::Point;
  // One set of objects serves the whole table. A row sets its callback, fires twice and leaves the
  // callback cleared, so the rows do not disturb one another.
  qdn::core::Panel panel("Panel", Size(300, 200), true, true, qdn::core::ImageIDs());
  // The two flyout rows set their callbacks on panel.flyout(), so a flyout has to be there first.
  panel.setFlyout(qdn::core::PopupMenu(Rect(0, 0, 100, 20), {qdn::core::PopupEntry("a", "Alpha")}));
  // The host's reference to the panel, through which the rows act as the user showing, hiding and
  // resizing it.
  const AIPanelRef host = qdn::core::__toolkitPanel(panel)->hostPanel();
  qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
  const HWND dialogWindow = dialog.platformWindow()->GetSafeHwnd();
  qdn::core::HierarchicalView tree(Rect(10, 10, 200, 150));
  auto* toolkitTree = dynamic_cast<qdn::pui::HierarchicalView*>(qdn::core::__toolkitObject(tree));
  qdn::pui::TreeEntryData<void*> treeEntry("a", "Alpha", false, true, false);
  qdn::core::ColumnView columns(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
  auto* toolkitColumns = dynamic_cast<qdn::pui::ColumnView*>(qdn::core::__toolkitObject(columns));
  // This view is made as a toolkit object and then wrapped, so the rows set callbacks through the
  // handle and report events on the toolkit view underneath.
  auto toolkitHierColumns = std::make_unique<qdn::pui::HierColumnView>(qdn::aip::Rect(10, 10, 260, 140), 2, true);
  std::unique_ptr<qdn::core::HierarchicalColumnView> hierColumns(
      qdn::core::__wrapAs<qdn::core::HierarchicalColumnView>(toolkitHierColumns.get()));
  // Two texts, two image entries and two flags match the two columns the view was made with.
  qdn::pui::TreeColumnEntryData hierRow("a", {"Alpha", "One"}, std::vector<qdn::pui::EntryImageIDs>(2),
                                        {false, false}, true, false);
  qdn::core::Button button(Point(10, 10), "Go", 80);
  qdn::core::TextField field(Point(10, 40), "Text", 80);
  qdn::core::CustomWidget custom(Rect(10, 70, 100, 50));
  auto* toolkitCustom = dynamic_cast<qdn::pui::CustomWidget*>(qdn::core::__toolkitObject(custom));
  // The rows use these pointers without further checks, so a null one has to stop the test here.
  ASSERT_TRUE(host && toolkitTree && toolkitColumns && hierColumns && toolkitCustom);
  const auto click = [](const qdn::core::Widget& widget) {
    return dynamic_cast<qdn::pui::ClickWidget*>(qdn::core::__toolkitObject(widget));
  };
  const auto events = [](const qdn::core::Widget& widget) {
    return dynamic_cast<qdn::pui::CustomEventsWidget*>(qdn::core::__toolkitObject(widget));
  };
  // Grows by 20 at each resize, to 320 and then 340, so the second event is a real change of size
  // too and the silence after it comes from the cleared callback.
  double width = 300;
  struct Row {
    const char* name;
    // Given the callback it sets one, and given null it clears it; the running callback uses the
    // second form on itself.
    std::function<void(const Callback*)> set;
    std::function<void()> fire;
  };
  const Row rows[] = {
      {"a panel's show callback", [&](const Callback* c) { panel.setShowCallback(c); },
       [&] {
         // Hiding first makes the show that follows a real change, whatever state an earlier row
         // left the panel in.
         vhost::Panels::instance().userShow(host, false);
         vhost::Panels::instance().userShow(host, true);
       }},
      {"a panel's hide callback", [&](const Callback* c) { panel.setHideCallback(c); },
       [&] {
         vhost::Panels::instance().userShow(host, true);
         vhost::Panels::instance().userShow(host, false);
       }},
      {"a panel's resize callback", [&](const Callback* c) { panel.setResizeCallback(c); },
       [&] {
         // The panel is shown before it is resized, since the row before leaves it hidden.
         vhost::Panels::instance().userShow(host, true);
         width += 20;
         vhost::Panels::instance().userResize(host, AIPanelSize{width, 260});
       }},
      {"a panel's flyout callback", [&](const Callback* c) { panel.flyout()->setValueChangedCallback(c); },
       [&] { vhost::Panels::instance().userChooseFlyoutItem(host, "Alpha"); }},
      {"a panel's flyout pre-visibility callback",
       [&](const Callback* c) { panel.flyout()->setPreVisibilityCallback(c); },
       [&] { vhost::Panels::instance().userOpenFlyout(host); }},
      {"a floating dialog's close callback", [&](const Callback* c) { dialog.setCloseCallback(c); },
       [&] {
         // The close box hides the dialog, so it has to be shown again for the second firing.
         dialog.show();
         winauto::pressCloseBox(dialogWindow);
       }},
      {"a tree view's double-click callback", [&](const Callback* c) { tree.setDoubleClickCallback(c); },
       [&] { toolkitTree->reportDoubleClick(); }},
      {"a tree view's expansion callback", [&](const Callback* c) { tree.setExpansionCallback(c); },
       [&] { toolkitTree->reportExpansion(&treeEntry, !treeEntry.isExpanded()); }},
      {"a tree view's edit callback", [&](const Callback* c) { tree.setEntryEditedCallback(c); },
       [&] { toolkitTree->reportEdit(&treeEntry); }},
      {"a column view's click callback", [&](const Callback* c) { columns.setClickCallback(c); },
       [&] { toolkitColumns->reportCellClick(nullptr, 0); }},
      {"a column view's double-click callback", [&](const Callback* c) { columns.setDoubleClickCallback(c); },
       [&] { toolkitColumns->reportCellDoubleClick(nullptr, 0); }},
      {"a column view's cell edit callback", [&](const Callback* c) { columns.setCellEditCallback(c); },
       [&] { toolkitColumns->reportCellEdit(nullptr, 1); }},
      {"a hierarchical column view's click callback", [&](const Callback* c) { hierColumns->setClickCallback(c); },
       [&] { toolkitHierColumns->reportCellClick(&hierRow, 0); }},
      {"a hierarchical column view's double-click callback",
       [&](const Callback* c) { hierColumns->setDoubleClickCallback(c); },
       [&] { toolkitHierColumns->reportCellDoubleClick(&hierRow, 0); }},
      {"a hierarchical column view's cell edit callback",
       [&](const Callback* c) { hierColumns->setCellEditCallback(c); },
       [&] { toolkitHierColumns->reportCellEdit(&hierRow, 1); }},
      {"a hierarchical column view's expansion callback",
       [&](const Callback* c) { hierColumns->setExpansionCallback(c); },
       [&] { toolkitHierColumns->reportExpansion(&hierRow, !hierRow.isExpanded()); }},
      {"a button's click callback", [&](const Callback* c) { button.setClickCallback(c); },
       [&] { click(button)->click(); }},
      {"a button's double-click callback", [&](const Callback* c) { button.setDoubleClickCallback(c); },
       [&] { click(button)->doubleClick(); }},
      {"a text field's value changed callback", [&](const Callback* c) { field.setValueChangedCallback(c); },
       [&] { dynamic_cast<qdn::pui::ValueChangedWidget*>(qdn::core::__toolkitObject(field))->valueChanged(); }},
      {"a text field's drop callback", [&](const Callback* c) { field.setDropCallback(c); },
       [&] {
         dynamic_cast<qdn::pui::DroppableWidget*>(qdn::core::__toolkitObject(field))
             ->drop("dropped", qdn::aip::Point(1, 1));
       }},
      {"a column view's potential reorder callback",
       [&](const Callback* c) { columns.setPotentialReorderCallback(c); },
       [&] { toolkitColumns->potentialReorder({"a"}, {"b"}); }},
      {"a column view's reorder callback", [&](const Callback* c) { columns.setReorderCallback(c); },
       [&] { toolkitColumns->reorder({"a"}, {"b"}); }},
      {"a custom widget's mouse enter callback", [&](const Callback* c) { custom.setMouseEnterCallback(c); },
       [&] { toolkitCustom->mouseEntered(); }},
      {"a custom widget's mouse leave callback", [&](const Callback* c) { custom.setMouseLeaveCallback(c); },
       [&] { toolkitCustom->mouseLeft(); }},
      {"a custom widget's mouse down callback", [&](const Callback* c) { custom.setMouseDownCallback(c); },
       [&] {
         // The matching release follows, so that the button is not still down when the row fires
         // again.
         events(custom)->mouseDown(qdn::aip::Point(5, 5), 0);
         events(custom)->mouseUp(0);
       }},
      {"a custom widget's mouse up callback", [&](const Callback* c) { custom.setMouseUpCallback(c); },
       [&] {
         // A release needs a press before it, so both are sent although the row looks at the
         // release.
         events(custom)->mouseDown(qdn::aip::Point(5, 5), 0);
         events(custom)->mouseUp(0);
       }},
      {"a custom widget's mouse move callback", [&](const Callback* c) { custom.setMouseMoveCallback(c); },
       [&] { events(custom)->mouseMove(qdn::aip::Point(6, 6), 0); }},
      {"a custom widget's draw callback", [&](const Callback* c) { custom.setDrawCallback(c); },
       [&] { events(custom)->onDraw(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int calls = 0;
    const FunctionCallback once([&] {
      // Clearing comes first on purpose: from here on the widget no longer holds the running
      // callback, yet the lines below still need its captures.
      row.set(nullptr);
      // The callback goes on with what it captured.
      ++calls;
    });
    row.set(&once);
    row.fire();
    vhost::Loop::instance().pump();
    EXPECT_EQ(calls, 1);
    // The same event again: it reaches an object without a callback, and the count has to stay at
    // 1.
    row.fire();
    vhost::Loop::instance().pump();
    EXPECT_EQ(calls, 1) << "the callback cleared itself";
    // Lets delayed work finish while this row's counter still exists, because the callback refers
    // to it.
    vhost::Loop::instance().advance(1000);
  }
  dialog.hide();
  // The wrapping handle goes first, while the toolkit view it wraps still exists.
  hierColumns.reset();
}

// A button of a floating dialog lets the dialog's last handle go and then
// asks the user something in a modal dialog: while the user is asked, the
// floating dialog is no longer on the screen, though it is deleted only
// once the click is over.
TEST_F(WindowHandles, AFloatingDialogLetGoInACallbackLeavesTheScreenBeforeTheCallbackGoesOn) {
  auto form = std::make_unique<qdn::core::FloatingDialog>("Form", Size(200, 100));
  // The button has a handle outside the form, so dropping the form lets the dialog go but not the
  // button being clicked.
  qdn::core::Button go(qdn::core::Point(10, 10), "Go", 80);
  ASSERT_TRUE(form->addWidget(go));
  form->show();
  const HWND window = form->platformWindow()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(window));
  int asked = 0;
  bool shownWhileAsked = true;
  const FunctionCallback letGoAndAsk([&] {
    // The window's deletion has to wait for the click to end, and the modal run below keeps the
    // click going. Hiding therefore cannot be left to the deletion.
    form.reset();
    ModalDialog question("Question", Size(200, 60), Options(true, nullptr, true, ""), Options());
    // The question runs a message loop nested in the click. The answer notes whether the floating
    // dialog is visible and then ends the question with its default button.
    run(question, [&](HWND dialog) {
      ++asked;
      shownWhileAsked = ::IsWindowVisible(window) != FALSE;
      ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
  });
  go.setClickCallback(&letGoAndAsk);
  winauto::click(peerOf(go));
  vhost::Loop::instance().pump();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(shownWhileAsked) << "the dialog let go was still on the screen";
  vhost::Loop::instance().advance(1000);
  EXPECT_FALSE(::IsWindow(window));
}

// --- Tab orders --------------------------------------------------------------------

class TabOrders : public WindowHandles {
 protected:
  // Both the dialog and its tab order get A, B, C and D in this sequence, so indexes 0 to 3 in the
  // tests stand for those letters.
  void SetUp() override {
    WindowHandles::SetUp();
    dialog = std::make_unique<ModalDialog>("Tabs", Size(300, 200));
    for (const char* text : {"A", "B", "C", "D"}) {
      widgets.emplace_back(text, qdn::pui::Widget::kButton);
      ASSERT_TRUE(dialog->addWidget(widgets.back()));
    }
    for (const TestHandle& widget : widgets) dialog->tabOrder()->pushBack(widget);
  }
  void TearDown() override {
    // The handles and the dialog are released while the plug-in is still up, before the base
    // fixture's own teardown.
    widgets.clear();
    dialog.reset();
    WindowHandles::TearDown();
  }
  // The text of the widget that has the focus, or "".
  std::string focused() const {
    for (const TestHandle& widget : widgets)
      if (widget.hasFocus()) return widget.text();
    return "";
  }

  std::unique_ptr<ModalDialog> dialog;
  std::vector<TestHandle> widgets;
};

TEST_F(TabOrders, FocusMovesToTheNextEligibleWidgetWrappingRound) {
  TabOrder& order = *dialog->tabOrder();
  struct Row {
    const char* name;
    // Indexes into widgets. Both lists make a widget ineligible, so a row can mix the two reasons.
    std::vector<size_t> disabled, hidden;
    size_t from;
    bool forward;
    const char* expected;
  };
  // In "skips disabled and hidden" the focus leaves A, passes B (disabled) and C (hidden) and
  // lands on D. In "previous skips" it goes backwards from A past D and C to B. In the last row
  // the other three are out, so D keeps it.
  for (const Row& row : {Row{"next", {}, {}, 0, true, "B"}, Row{"wraps to the start", {}, {}, 3, true, "A"},
                         Row{"skips disabled and hidden", {1}, {2}, 0, true, "D"},
                         Row{"previous wraps to the end", {}, {}, 0, false, "D"},
                         Row{"previous skips", {3}, {2}, 0, false, "B"},
                         Row{"no other eligible widget: stays", {0, 1}, {2}, 3, true, "D"}}) {
    SCOPED_TRACE(row.name);
    // The rows share their widgets, so what the row before disabled or hid is undone first.
    for (TestHandle& widget : widgets) {
      widget.setEnabled(true);
      widget.setVisible(true);
    }
    for (size_t index : row.disabled) widgets[index].setEnabled(false);
    for (size_t index : row.hidden) widgets[index].setVisible(false);
    widgets[row.from].focus();
    // Without this check a row could pass just because the focus happened to be on the expected
    // widget already.
    ASSERT_EQ(focused(), widgets[row.from].text());
    if (row.forward)
      order.focusNext(widgets[row.from]);
    else
      order.focusPrevious(widgets[row.from]);
    EXPECT_EQ(focused(), row.expected);
  }
}

// Fields A, B and C in a tab order, B taken out of its window: Tab in A
// goes on to C and Shift-Tab in C back to A, through the toolkit's window
// and through a floating dialog's handle with the dialog's own tab order.
TEST_F(WindowHandles, TabAndShiftTabPassAFieldTakenOutOfItsWindow) {
  // Tab in the first field, then Shift-Tab in the last; true when the focus
  // went to the other end each time.
  const auto tabsPass = [](HWND dialog, const std::function<bool(int)>& focused,
                           const std::function<void(int)>& focus) {
    // The focus is set and the loop pumped before each key, so that the key finds the focus where
    // the step assumes it.
    focus(0);
    vhost::Loop::instance().pump();
    if (!focused(0)) return false;
    press(dialog, VK_TAB);
    vhost::Loop::instance().pump();
    // Field 1 is the one taken out, so Tab from field 0 has to reach field 2.
    const bool forward = focused(2);
    focus(2);
    vhost::Loop::instance().pump();
    // Shift is held around this one press and let go at once, so the checks that follow do not run
    // with it down.
    winauto::keyDown(VK_SHIFT);
    winauto::pressKey(VK_TAB);
    winauto::keyUp(VK_SHIFT);
    vhost::Loop::instance().pump();
    return forward && focused(0);
  };
  {
    SCOPED_TRACE("the toolkit's window");
    qdn::pui::FloatingDialog dialog("Fields", qdn::aip::Size(200, 120));
    // The toolkit's tab order is an object of its own here, whereas a core dialog brings one
    // along, as the second block shows.
    qdn::pui::TabOrder order;
    std::vector<std::unique_ptr<qdn::pui::TextField>> fields;
    // Makes fields A, B and C at heights 10, 40 and 70, and puts them in the window and the order
    // alike.
    for (int i = 0; i < 3; ++i) {
      fields.push_back(
          std::make_unique<qdn::pui::TextField>(qdn::aip::Point(10, 10 + 30 * i), 80, std::string(1, 'A' + i)));
      dialog.addWidget(fields.back().get());
      order.pushBack(fields.back().get());
    }
    dialog.show();
    // B leaves the window but stays in the tab order, so moving the focus has to pass an entry
    // that can't take it.
    dialog.window()->removeWidget(fields[1].get());
    EXPECT_FALSE(fields[1]->isVisible()) << "nothing shows it";
    EXPECT_TRUE(tabsPass(
        dialog.platformWindow()->GetSafeHwnd(), [&](int i) { return fields[i]->hasFocus(); },
        [&](int i) { fields[i]->focus(); }));
    dialog.window()->addWidget(fields[1].get());
    EXPECT_TRUE(fields[1]->isVisible()) << "shown again in its window";
    // The fields go while the window and the order that list them still exist.
    fields.clear();
  }
  {
    SCOPED_TRACE("a floating dialog's handle");
    qdn::core::FloatingDialog dialog("Fields", Size(200, 120));
    // The vector holds handles by value; the dialog and its tab order get their own hold on the
    // widgets behind them.
    std::vector<qdn::core::TextField> fields;
    for (int i = 0; i < 3; ++i) fields.emplace_back(qdn::core::Point(10, 10 + 30 * i), std::string(1, 'A' + i), 80);
    for (const qdn::core::TextField& field : fields) {
      ASSERT_TRUE(dialog.addWidget(field));
      dialog.tabOrder()->pushBack(field);
    }
    dialog.show();
    // As in the first block, nothing here takes B out of the tab order; it just leaves the dialog.
    ASSERT_TRUE(dialog.removeWidget(fields[1]));
    EXPECT_FALSE(fields[1].isVisible());
    EXPECT_TRUE(tabsPass(
        dialog.platformWindow()->GetSafeHwnd(), [&](int i) { return fields[i].hasFocus(); },
        [&](int i) { fields[i].focus(); }));
  }
}

TEST_F(TabOrders, EndsArePoppedIntoTheGivenHandleAndAnEmptyOrderAnswersFalse) {
  TabOrder& order = *dialog->tabOrder();
  EXPECT_TRUE(order.hasWidget(widgets[2]));
  EXPECT_EQ(order.firstWidget()->text(), "A");
  EXPECT_EQ(order.lastWidget()->text(), "D");
  // Starts empty and is assigned to by each pop that succeeds, so it can be compared with the
  // handle of the widget expected.
  TestHandle popped;
  EXPECT_TRUE(order.popBack(popped));
  EXPECT_TRUE(popped == widgets[3]);
  EXPECT_FALSE(order.hasWidget(widgets[3]));
  EXPECT_TRUE(order.popFront(popped));
  EXPECT_TRUE(popped == widgets[0]);
  // D and A are gone and B and C are left, so two more pops succeed and the third answers false.
  ASSERT_EQ(order.widgets().size(), 2u);
  EXPECT_TRUE(order.popBack(popped));
  EXPECT_TRUE(order.popBack(popped));
  EXPECT_FALSE(order.popBack(popped));
  EXPECT_FALSE(order.popFront(popped));
  EXPECT_EQ(order.firstWidget(), nullptr);
  EXPECT_EQ(order.lastWidget(), nullptr);
  // A widget the toolkit order lists already goes into the list only; the
  // two orders then differ at the front, and popping it answers false.
  order.pushBack(widgets[1]);
  order.pushBack(widgets[2]);
  // The handle's list is now C, B, C, but the toolkit order ignored the repeated C and still has
  // B, C. popFront finds C against B, answers false and leaves the three entries alone.
  order.pushFront(widgets[2]);
  EXPECT_EQ(order.widgets().size(), 3u);
  EXPECT_FALSE(order.popFront(popped)) << "the toolkit order's first was B";
  EXPECT_EQ(order.widgets().size(), 3u);
}

TEST_F(TabOrders, HandlesOfOneWindowsOrderAreEqual) {
  // A handle of the order alone, without one of the dialog. The second dialog handle below checks
  // that both reach the same order.
  TabOrder copy(*dialog->tabOrder());
  ModalDialog again(*dialog);
  EXPECT_TRUE(copy == *again.tabOrder());
  EXPECT_TRUE(copy != TabOrder()) << "a tab order of its own";
  EXPECT_EQ(ModalDialog().tabOrder(), nullptr);
  const size_t before = qdn::core::coreGlobals()->tabOrders.size();
  dialog.reset();
  // Together with the reset above this drops both handles of the dialog, so copy is what keeps the
  // order and its four widgets alive.
  again = ModalDialog();
  EXPECT_EQ(qdn::core::coreGlobals()->tabOrders.size(), before) << "the copy keeps the order";
  EXPECT_EQ(copy.widgets().size(), 4u);
}

// --- Clipboard and modifier keys -------------------------------------------------------

class ClipboardAndKeys : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    // Held keys and clipboard text are not tied to a test, so both are cleared for the next one.
    winauto::releaseAllKeys();
    winauto::clearClipboard();
    CorePlugin::TearDown();
  }
  // The clipboard's Unicode text as the code units stored, the terminating
  // zero included.
  static std::u16string storedUnits() {
    // Stays empty if the clipboard can't be opened or has no Unicode text. Even an empty text is
    // stored with its zero, so the two cases can be told apart.
    std::u16string units;
    if (!::OpenClipboard(nullptr)) return units;
    if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
      const auto* text = static_cast<const char16_t*>(::GlobalLock(block));
      // GlobalSize counts bytes, so it is divided by the two bytes of a unit: "Vorlane" gives 7
      // letters and the zero, 8 units. The text is copied out here because the block belongs to
      // the clipboard and may not be used after it is closed.
      units.assign(text, ::GlobalSize(block) / sizeof(char16_t));
      ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return units;
  }
};

TEST_F(ClipboardAndKeys, TextGoesOnTheClipboardAsUnicodeText) {
  struct Row {
    const char* name;
    std::string text;
    std::u16string units;
  };
  // The last row checks the step from UTF-8 to UTF-16: the four bytes after "a" are one character
  // and become the pair D83D DE00, so four units are stored in all, with the zero.
  for (const Row& row : {Row{"empty", "", std::u16string(1, u'\0')},
                         Row{"plain", "Vorlane", std::u16string(u"Vorlane") + u'\0'},
                         Row{"outside the BMP", "a\xF0\x9F\x98\x80", std::u16string(u"a\xD83D\xDE00") + u'\0'}}) {
    SCOPED_TRACE(row.name);
    // Different text is put there first, so that a copy which did nothing cannot pass on what the
    // row before left behind.
    winauto::setClipboardText("old");
    const qdn::core::ClipboardData data(row.text);
    EXPECT_EQ(data.text(), row.text);
    EXPECT_TRUE(data.copyToClipboard());
    EXPECT_EQ(storedUnits(), row.units);
    EXPECT_EQ(winauto::clipboardText(), row.text);
  }
}

TEST_F(ClipboardAndKeys, AClipboardThatCannotBeOpenedAnswersFalse) {
  winauto::setClipboardText("kept");
  // Just the next attempt to open fails, so reading the clipboard back below works again and shows
  // that the old text was not cleared.
  winauto::failNextCalls("OpenClipboard", 1);
  EXPECT_FALSE(qdn::core::ClipboardData("lost").copyToClipboard());
  EXPECT_EQ(winauto::clipboardText(), "kept");
}

TEST_F(ClipboardAndKeys, OnlyKeysHeldNowCount) {
  struct Row {
    const char* name;
    std::vector<int> held;
    std::vector<int> pressedAndReleased;
    int32_t keys;
  };
  // The result adds up one bit per key: Shift is 1, Alt 2 and Ctrl 4, so Shift with Ctrl gives 5.
  // The right Shift key counts as Shift.
  for (const Row& row : {Row{"Shift and Ctrl", {VK_SHIFT, VK_CONTROL}, {}, 5}, Row{"Alt", {VK_MENU}, {}, 2},
                         Row{"none", {}, {}, 0}, Row{"Alt pressed and released before", {}, {VK_MENU}, 0},
                         Row{"right Shift", {VK_RSHIFT}, {}, 1}}) {
    SCOPED_TRACE(row.name);
    winauto::releaseAllKeys();
    // A key pressed and let go before the query must leave no trace; a reading that also reported
    // past presses would give 2 for this Alt instead of 0.
    for (int key : row.pressedAndReleased) {
      winauto::setKeyDown(key, true);
      winauto::setKeyDown(key, false);
    }
    for (int key : row.held) winauto::setKeyDown(key, true);
    EXPECT_EQ(qdn::core::currentModifierKeys(), row.keys);
  }
}

}  // namespace
