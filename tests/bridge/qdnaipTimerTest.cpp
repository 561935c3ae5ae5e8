// Host timers of the plug-in, through the simulated host and its loop.

#include "qdnaipTimer.h"

#include <AIUnicodeString.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <cmath>
#include <functional>

#include "qdnTestPlugin.h"
#include "vhLoop.h"
#include "vhNotifiers.h"

namespace {
namespace qdnaipTimerTest {

using qdn::aip::Timer;
using qdntest::CountingCallback;

using qdntest::kRefused;
const char kSuite[] = "AI Timer Suite";

class TimerTest : public qdntest::TestPlugin {
 protected:
  vhost::Notifiers& hostNotifiers() { return vhost::Notifiers::instance(); }
};

TEST_F(TimerTest, PeriodsAreKeptInWholeTicksOfASixtiethOfASecond) {
  const struct {
    double seconds;
    int32_t ticks;
  } rows[] = {
      {0.02, 1},         // 1.2 ticks
      {1.0 / 120, 1},    // half a tick rounds up
      {0.5, 30},
      {-0.5, -30},
      {0.01, 1},         // 0.6
      {0.008, 0},        // 0.48
      {-1.0 / 120, -1},  // halves away from zero
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    Timer made("made", row.seconds, nullptr);
    EXPECT_EQ(made.handle()->period, row.ticks);
    EXPECT_DOUBLE_EQ(made.period(), row.ticks / 60.0);
    Timer changed("changed", 1.0, nullptr);
    changed.setPeriod(row.seconds);
    EXPECT_EQ(changed.handle()->period, row.ticks);
  }
}

TEST_F(TimerTest, ATimerIsRegisteredActiveUnderItsName) {
  Timer timer("Artboard watcher \xC3\xA9", 0.02, nullptr);
  ASSERT_NE(timer.handle(), nullptr);
  EXPECT_EQ(timer.handle()->plugin, host().pluginRef());
  EXPECT_EQ(timer.handle()->name, "Artboard watcher \xE9");
  EXPECT_EQ(timer.name(), "Artboard watcher \xE9");
  EXPECT_TRUE(timer.isActive());
  EXPECT_NEAR(timer.period(), 0.016667, 1e-6);
  timer.setActive(false);
  EXPECT_FALSE(timer.isActive());
  timer.activate();
  EXPECT_TRUE(timer.handle()->active);
}

TEST_F(TimerTest, TheHostLoopSendsATimerMessageEveryPeriod) {
  Timer timer("watcher", 0.02, nullptr);
  Timer slower("slower", 0.1, nullptr);
  vhost::Loop::instance().advance(1000);
  size_t fast = 0, slow = 0;
  for (const auto& d : hostNotifiers().deliveries()) {
    EXPECT_EQ(d.caller, kCallerAITimer);
    EXPECT_EQ(d.selector, kSelectorAIGoTimer);
    AITimerMessage record{};
    std::memcpy(&record, d.record.data(), sizeof record);
    if (record.timer == timer.handle()) ++fast;
    if (record.timer == slower.handle()) ++slow;
  }
  // One second is 60 ticks, give or take the one the second began in.
  EXPECT_NEAR(static_cast<double>(fast), 60.0, 1.0);
  EXPECT_NEAR(static_cast<double>(slow), 10.0, 1.0);

  timer.deactivate();
  slower.deactivate();
  hostNotifiers().clearDeliveries();
  vhost::Loop::instance().advance(1000);
  EXPECT_TRUE(hostNotifiers().deliveries().empty());
}

TEST_F(TimerTest, ARefusedRegistrationLeavesANullHandleAndNeutralAnswers) {
  host().failFunction(kSuite, 5, 0, kRefused, 1);
  Timer timer("T", 0.5, nullptr);
  EXPECT_EQ(timer.handle(), nullptr);
  EXPECT_EQ(timer.name(), "");
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.period(), 0.0);
  EXPECT_TRUE(hostNotifiers().timers().empty());
}

TEST_F(TimerTest, DeletingATimerAlwaysDeactivatesIt) {
  for (bool withCallback : {false, true}) {
    SCOPED_TRACE(withCallback);
    CountingCallback::Counts counts;
    auto* timer = new Timer("T", 0.5, withCallback ? new CountingCallback(counts) : nullptr);
    const AITimerHandle handle = timer->handle();
    host().clearLog();
    delete timer;
    EXPECT_EQ(host().callCount(kSuite, 5, 3), 1u);
    EXPECT_FALSE(handle->active);
    EXPECT_EQ(counts.deletions, withCallback ? 1 : 0);
  }
}

TEST_F(TimerTest, SetCallbackDeletesOnlyACallbackItReplaces) {
  CountingCallback::Counts first, second;
  auto* held = new CountingCallback(first);
  Timer timer("T", 0.5, held);
  timer.fire();
  timer.setCallback(held);
  EXPECT_EQ(first.deletions, 0);
  timer.setCallback(new CountingCallback(second));
  EXPECT_EQ(first.deletions, 1);
  timer.fire();
  timer.setCallback(nullptr);
  EXPECT_EQ(second.deletions, 1);
  timer.fire();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
}

// The name goes to the host through a host string; when the host cannot make
// it, the construction ends with the host's error and the callback, already
// the timer's, is deleted with it (LeakSanitizer reports it otherwise).
TEST_F(TimerTest, ANameTheHostCannotConvertEndsTheConstructionWithoutKeepingTheCallback) {
  CountingCallback::Counts counts;
  host().failFunction("AI Unicode String Suite", kAIUnicodeStringSuiteVersion, 0, kRefused, 1);
  host().clearLog();
  EXPECT_THROW(Timer("T", 0.5, new CountingCallback(counts)), ai::Error);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(counts.calls, 0);
  EXPECT_FALSE(host().wasCalled(kSuite, 5, 0));
}

// A live timer's host questions and changes, each refused alone, raise the
// host's refusal; a refused change leaves the host's timer as it was (a
// period the host did not take is never answered as done).
TEST_F(TimerTest, ALiveTimersRefusedCallsRaiseAndLeaveTheHostsTimerAsItWas) {
  const struct {
    const char* what;
    int function;
    std::function<void(Timer&)> call;
  } rows[] = {
      {"isActive", 2, [](Timer& timer) { timer.isActive(); }},
      {"deactivate", 3, [](Timer& timer) { timer.setActive(false); }},
      {"period", 4, [](Timer& timer) { timer.period(); }},
      {"setPeriod", 5, [](Timer& timer) { timer.setPeriod(2.0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Timer timer("T", 0.5, nullptr);
    ASSERT_NE(timer.handle(), nullptr);
    host().failFunction(kSuite, 5, row.function, kRefused, 1);
    try {
      row.call(timer);
      ADD_FAILURE() << "the refusal was not raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kRefused);
    }
    host().clearFailures();
    EXPECT_EQ(timer.handle()->period, 30);
    EXPECT_TRUE(timer.handle()->active);
    EXPECT_EQ(timer.name(), "T");
  }
}

}  // namespace qdnaipTimerTest
}  // namespace
