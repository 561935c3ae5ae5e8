// Callbacks scheduled to run once, later, inside a host application context.

#include "qdnaipScheduledCallback.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipIllustrator.h"
#include "qdnplatTimer.h"
#include "vhApplication.h"
#include "vhLoop.h"

namespace {

using qdn::aip::scheduleCallback;
using qdntest::CountingCallback;

class ScheduledCallbackTest : public qdntest::TestPlugin {
 protected:
  vhost::Application& hostApp() { return vhost::Application::instance(); }
  vhost::Loop& loop = vhost::Loop::instance();
};

TEST_F(ScheduledCallbackTest, ACallbackRunsOnceAfterItsDelayInsideOneContext) {
  CountingCallback::Counts counts;
  int openDuringCall = -1;
  const uint64_t id =
      scheduleCallback(new CountingCallback(counts, [&] { openDuringCall = hostApp().openContexts(); }), 0.5);
  EXPECT_NE(id, 0u);
  loop.advance(499);
  EXPECT_EQ(counts.calls, 0);
  loop.advance(1);
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(openDuringCall, 1);
  EXPECT_EQ(hostApp().openContexts(), 0);
  EXPECT_EQ(hostApp().contextsPushed(), 1);
  EXPECT_TRUE(hostApp().contextFaults().empty());
  loop.advance(5000);
  EXPECT_EQ(counts.calls, 1);
}

TEST_F(ScheduledCallbackTest, NullSchedulesNothing) {
  EXPECT_EQ(scheduleCallback(nullptr, 1.0), 0u);
  EXPECT_EQ(loop.advance(2000), 0u);
}

TEST_F(ScheduledCallbackTest, WithoutTheApplicationObjectTheCallbackIsDeletedUnrun) {
  CountingCallback::Counts counts;
  scheduleCallback(new CountingCallback(counts), 0.1);
  delete qdn::aip::Illustrator::instance();
  loop.advance(200);
  EXPECT_EQ(counts.calls, 0);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(hostApp().contextsPushed(), 0);
}

TEST_F(ScheduledCallbackTest, CallbacksThatNeverRunAreDeletedAtShutdown) {
  CountingCallback::Counts pending;
  scheduleCallback(new CountingCallback(pending), 90.0);
  loop.advance(40000);
  plugin->shutdown();
  EXPECT_EQ(pending.deletions, 1);
  loop.advance(60000);
  EXPECT_EQ(pending.calls, 0);
}

// A cancelled call goes when it is cancelled, not with the plug-in: the
// toolkit schedules and cancels one at every step of a pop-up's focus.
TEST_F(ScheduledCallbackTest, ACancelledCallbackIsDeletedWhenCancelled) {
  CountingCallback::Counts cancelled;
  const uint64_t id = scheduleCallback(new CountingCallback(cancelled), 30.0);
  EXPECT_TRUE(qdn::plat::cancelScheduledCallback(id));
  EXPECT_EQ(cancelled.deletions, 1);
  loop.advance(40000);
  EXPECT_EQ(cancelled.calls, 0);
  plugin->shutdown();
  EXPECT_EQ(cancelled.deletions, 1);
}

// One call cancels another from its run, and itself: the other never runs
// and goes; the running one is not cancelled, runs to its end and goes
// after it.
TEST_F(ScheduledCallbackTest, ACallCancelledFromARunningCallNeverRunsAndTheRunningOneEnds) {
  CountingCallback::Counts first, second;
  uint64_t firstId = 0;
  uint64_t secondId = 0;
  bool cancelledItself = true;
  int firstDeletionsDuringRun = -1;
  firstId = scheduleCallback(new CountingCallback(first,
                                                  [&] {
                                                    EXPECT_TRUE(qdn::plat::cancelScheduledCallback(secondId));
                                                    cancelledItself = qdn::plat::cancelScheduledCallback(firstId);
                                                    firstDeletionsDuringRun = first.deletions;
                                                  }),
                             0.1);
  secondId = scheduleCallback(new CountingCallback(second), 0.2);
  loop.advance(300);
  EXPECT_EQ(first.calls, 1);
  EXPECT_FALSE(cancelledItself);
  EXPECT_EQ(firstDeletionsDuringRun, 0);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(first.deletions, 1);
  EXPECT_EQ(second.deletions, 1);
}

TEST_F(ScheduledCallbackTest, WithoutTheTimerWindowNothingIsScheduled) {
  qdn::plat::destroyTimerWindow();
  CountingCallback::Counts counts;
  EXPECT_EQ(scheduleCallback(new CountingCallback(counts), 0.1), 0u);
  EXPECT_EQ(counts.deletions, 1);
}

// A callback that throws still ends its context and is deleted, and its
// failure goes on out of the scheduled call: it ends at the timer procedure
// that Windows entered from its loop (no exception may go on into Windows'
// frames), told there as the entry point tells a failed message, each kind
// with its own code.
TEST_F(ScheduledCallbackTest, AThrowingCallbackStillEndsItsContextAndItsFailureIsTold) {
  struct Row {
    std::function<void()> fail;
    const char* told;
  };
  const Row rows[] = {
      {[] { throw std::runtime_error("client failure"); }, "General plugin error: 1163412304\n"},
      {[] { throw std::bad_alloc(); }, "General plugin error: 558712141\n"},
      {[] { throw ai::Error(0x21535421); }, "General plugin error: 559109153\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.told);
    winauto::clearDebugOutput();
    CountingCallback::Counts counts;
    scheduleCallback(new CountingCallback(counts, row.fail), 0.1);
    EXPECT_NO_THROW(loop.advance(200));
    EXPECT_EQ(counts.calls, 1);
    EXPECT_EQ(counts.deletions, 1);
    EXPECT_EQ(hostApp().openContexts(), 0);
    EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{row.told});
  }
  // The timers go on: the next call runs.
  CountingCallback::Counts next;
  scheduleCallback(new CountingCallback(next), 0.1);
  loop.advance(200);
  EXPECT_EQ(next.calls, 1);
}

}  // namespace
