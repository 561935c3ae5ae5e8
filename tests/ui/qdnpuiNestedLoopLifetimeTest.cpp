// What a message lets go of while a loop runs inside its handler: a
// draggable custom widget whose drag callback takes it out of its window
// (adds it again, moves it into another window, or removes it and lets go
// of its handle), after which its control starts the text drag, whose loop
// dispatches the thread's timers before the user lets the button go. The
// control's handler goes on after the drag: what was let go must still be
// there then (the AddressSanitizer build reports any read of freed memory),
// and go once the message has returned. The widget answers its next event.
//
// And a callback replaced at every tick of a timer inside a command that
// keeps a modal dialog up goes when its own run has returned: a few alive,
// not hundreds.

#include <gtest/gtest.h>
#include <winauto.h>

#include <AITimer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreModalDialog.h"
#include "qdncoreButton.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMessages.h"
#include "qdncoreTimer.h"
#include "vhMessages.h"
#include "vhLoop.h"

namespace {
namespace qdnpuiNestedLoopLifetimeTest {

using namespace qdntest::uinames;
using qdn::core::__IntDispatcherData;
using qdn::core::FloatingDialog;

// The loops' idle time runs the timers due within this many milliseconds
// (the deletions the toolkit asks for come at once); past them the loop
// waits for the user.
constexpr uint64_t kTimersWindowMs = 200;

// While it lives, a loop with nothing to do moves the clock on to the next
// timer due within the window; once none is due, `whenIdle` runs (once).
class IdleTime {
 public:
  explicit IdleTime(std::function<void()> whenIdle) : whenIdle_(std::move(whenIdle)) {
    const uint64_t end = winauto::clockMs() + kTimersWindowMs;
    winauto::setIdleHandler([this, end] {
      const auto next = winauto::nextTimerDue(::GetCurrentThreadId());
      if (next && *next <= end) {
        if (*next > winauto::clockMs()) winauto::advanceClock(*next - winauto::clockMs());
        return true;
      }
      if (!whenIdle_) return false;
      const std::function<void()> run = std::move(whenIdle_);
      whenIdle_ = nullptr;
      run();
      return true;
    });
  }
  ~IdleTime() { winauto::setIdleHandler(nullptr); }
  IdleTime(const IdleTime&) = delete;
  IdleTime& operator=(const IdleTime&) = delete;

 private:
  std::function<void()> whenIdle_;
};

// What the drag callback does with its widget.
struct Step {
  const char* name;
  std::function<void(FloatingDialog& form, FloatingDialog& other, std::unique_ptr<qdn::core::CustomWidget>& widget)>
      take;
  // Where the widget is afterwards; null when it went.
  FloatingDialog* (*home)(FloatingDialog& form, FloatingDialog& other);
};

const std::vector<Step>& steps() {
  static const std::vector<Step> list = {
      {"adds the widget again",
       [](FloatingDialog& form, FloatingDialog&, std::unique_ptr<qdn::core::CustomWidget>& widget) {
         form.removeWidget(*widget);
         form.addWidget(*widget);
       },
       [](FloatingDialog& form, FloatingDialog&) { return &form; }},
      {"moves the widget into another window",
       [](FloatingDialog& form, FloatingDialog& other, std::unique_ptr<qdn::core::CustomWidget>& widget) {
         form.removeWidget(*widget);
         other.addWidget(*widget);
       },
       [](FloatingDialog&, FloatingDialog& other) { return &other; }},
      {"removes the widget and lets go of its handle",
       [](FloatingDialog& form, FloatingDialog&, std::unique_ptr<qdn::core::CustomWidget>& widget) {
         form.removeWidget(*widget);
         widget.reset();
       },
       [](FloatingDialog&, FloatingDialog&) -> FloatingDialog* { return nullptr; }},
  };
  return list;
}

using NestedLoopLifetime = qdntest::CorePlugin;

TEST_F(NestedLoopLifetime, WhatADragCallbackLetsGoStaysUntilTheDragsMessageHasReturned) {
  for (const Step& step : steps()) {
    SCOPED_TRACE(std::string("the drag callback ") + step.name);
    FloatingDialog form("Form", Size(300, 200));
    FloatingDialog other("Other", Size(300, 200));
    qdn::core::Button elsewhere(Point(200, 150), "Elsewhere", 80);
    ASSERT_TRUE(form.addWidget(elsewhere));
    auto widget = std::make_unique<qdn::core::CustomWidget>(Rect(10, 10, 100, 60));
    widget->setText("Swatch");
    widget->setDraggable(true);
    ASSERT_TRUE(form.addWidget(*widget));
    int drags = 0;
    int downs = 0;
    int hostTimers = 0;
    const FunctionCallback drag([&] {
      ++drags;
      if (drags != 1) return;
      step.take(form, other, widget);
      // The host's own timer, due while the drag's loop runs.
      vhost::Loop::instance().setTimer(1, [&] { ++hostTimers; }, false);
    });
    const FunctionCallback down([&] { ++downs; });
    widget->setMouseDragCallback(&drag);
    widget->setMouseDownCallback(&down);
    other.show();
    ::SetWindowPos(other.platformWindow()->GetSafeHwnd(), nullptr, 700, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form.show();
    vhost::Loop::instance().pump();

    const HWND control = widget->platformWidget()->GetSafeHwnd();
    const HWND release = elsewhere.platformWidget()->GetSafeHwnd();
    {
      // The press and a move start the drag; the user lets go only once the
      // drag's loop has run the timers due.
      IdleTime idle([release] {
        winauto::mouseMove(release, 10, 10);
        winauto::mouseUp(release, 10, 10);
      });
      ASSERT_TRUE(winauto::mouseDown(control, 5, 5));
      ASSERT_TRUE(winauto::mouseMove(control, 12, 5));
      pumpInput();
      EXPECT_EQ(hostTimers, 1) << "the drag's loop ran the timers due before the release";
    }
    EXPECT_EQ(drags, 1);
    vhost::Loop::instance().advance(1000);
    EXPECT_FALSE(::IsWindow(control)) << "the old control went once the message had returned";

    FloatingDialog* home = step.home(form, other);
    if (!home) {
      EXPECT_EQ(widget, nullptr);
      continue;
    }
    // The widget answers its next event through its new control.
    const HWND now = widget->platformWidget()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(now));
    EXPECT_NE(now, control);
    EXPECT_EQ(::GetAncestor(now, GA_ROOT), home->platformWindow()->GetSafeHwnd());
    downs = 0;
    ASSERT_TRUE(winauto::mouseDown(now, 5, 5));
    ASSERT_TRUE(winauto::mouseUp(now, 5, 5));
    pumpInput();
    EXPECT_EQ(downs, 1);
    vhost::Loop::instance().advance(1000);
  }
}

// A client callback that counts the copies of it alive.
class Counted : public qdn::core::Callback {
 public:
  Counted(int& alive, std::function<void()> action) : alive_(alive), action_(std::move(action)) { ++alive_; }
  ~Counted() override { --alive_; }
  void call() override { action_(); }
  Callback* clone() const override { return new Counted(alive_, action_); }

 private:
  int& alive_;
  std::function<void()> action_;
};

TEST_F(NestedLoopLifetime, ACallbackReplacedAtEveryTickInsideAModalShowingGoesAfterItsOwnRun) {
  constexpr int kTicks = 600;
  // The timer's record may outlive the test (the dispatcher holds it).
  static int alive;
  alive = 0;
  int ticks = 0;
  int mostAlive = 0;
  qdn::core::Timer timer;
  std::function<void()> tick = [&] {
    ++ticks;
    mostAlive = std::max(mostAlive, alive);
    // The tick's own callback is replaced while it runs.
    timer.setCallback(Counted(alive, tick));
  };
  timer = qdn::core::Timer("Replacing", 1.0 / 60, Counted(alive, tick));
  __IntDispatcherData::addTimer(dispatcher(), timer);

  qdn::core::ModalDialog dialog("Modal", Size(200, 100));
  // A command of the client (run counted, as the host's messages run it)
  // keeps the dialog up while the host's timer ticks.
  FunctionCallback command([&] {
    winauto::setModalHandler([&](HWND window, int) {
      if (ticks >= kTicks) {
        winauto::pressKey(VK_ESCAPE);
        return;
      }
      AITimerMessage record = vhost::timerRecord(timer.handle());
      __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeTimerGo, &record);
      // Back to the loop, which comes to its idle time again.
      ::PostMessageW(window, WM_NULL, 0, 0);
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  });
  qdn::core::__runCounted(&command);
  EXPECT_GE(ticks, kTicks);
  EXPECT_LE(mostAlive, 4) << "the replaced callbacks went after their own runs";
  timer.destroy();
  vhost::Loop::instance().advance(1000);
}

}  // namespace qdnpuiNestedLoopLifetimeTest
}  // namespace
