// "AI Timer Suite" of the simulated host.

#include <AITimer.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "qdnTestPlugin.h"
#include "qdnaipTimer.h"
#include "vhNotifiers.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks the timer suite's records through its own getters, including what its failing calls leave
// untouched. The fixture below it goes through the plug-in's timer wrapper instead and reads the
// host's record directly, to see how seconds become ticks.
class AITimerTest : public vhtest::SuiteTest {
 protected:
  const AITimerSuite* suite = acquire<AITimerSuite>(kAITimerSuite, kAITimerSuiteVersion);
};

TEST_F(AITimerTest, ATimerKeepsItsNameAndPeriodAndStartsActive) {
  SPPluginRef plugin = loadTestPlugin();
  AITimerHandle timer = nullptr;
  ASSERT_EQ(suite->AddTimer(plugin, "Artboard watcher", 1, &timer), kNoErr);
  const char* name = nullptr;
  ASSERT_EQ(suite->GetTimerName(timer, &name), kNoErr);
  EXPECT_STREQ(name, "Artboard watcher");
  ai_int32 value = -1;
  ASSERT_EQ(suite->IsTimerActive(timer, &value), kNoErr);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(suite->GetTimerPeriod(timer, &value), kNoErr);
  EXPECT_EQ(value, 1);
  // Zero and negative periods are stored as given; the suite neither refuses nor clamps them.
  for (ai_int32 period : {30, 0, -30}) {
    SCOPED_TRACE(period);
    ASSERT_EQ(suite->SetTimerPeriod(timer, period), kNoErr);
    ASSERT_EQ(suite->GetTimerPeriod(timer, &value), kNoErr);
    EXPECT_EQ(value, period);
  }
  ASSERT_EQ(suite->SetTimerActive(timer, false), kNoErr);
  ASSERT_EQ(suite->IsTimerActive(timer, &value), kNoErr);
  EXPECT_EQ(value, 0);
}

TEST_F(AITimerTest, FailuresLeaveTheOutputsAsTheyWere) {
  SPPluginRef plugin = loadTestPlugin();
  AITimerHandle timer = nullptr;
  host.failFunction(kAITimerSuite, kAITimerSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(suite->AddTimer(plugin, "T", 1, &timer), kInjected);
  EXPECT_EQ(timer, nullptr);
  // A failed add must leave no half-made timer in the host's list, besides leaving the handle
  // null.
  EXPECT_TRUE(vhost::Notifiers::instance().timers().empty());
  ASSERT_EQ(suite->AddTimer(plugin, "T", 6, &timer), kNoErr);
  // Place 4 is the period getter. The timer was made with 6, so a period still at 0 shows that the
  // failing call wrote nothing.
  host.failFunction(kAITimerSuite, kAITimerSuiteVersion, 4, kInjected, 1);
  ai_int32 period = 0;
  EXPECT_EQ(suite->GetTimerPeriod(timer, &period), kInjected);
  EXPECT_EQ(period, 0);
  ai_int32 active = 0;
  EXPECT_NE(suite->IsTimerActive(nullptr, &active), kNoErr);
  EXPECT_NE(suite->SetTimerPeriod(nullptr, 1), kNoErr);
  EXPECT_NE(suite->AddTimer(nullptr, "T", 1, &timer), kNoErr);
}

// The plug-in's timers as the host holds them: a period beyond the host's
// 32-bit count of ticks keeps the longest the host can hold, never a
// shorter or negative one; a period that is no number gets no timer, and
// leaves a timer's period as it was.
class PluginTimerPeriods : public qdntest::TestPlugin {};

TEST_F(PluginTimerPeriods, APeriodBeyondTheHostsCountKeepsTheLongestItHolds) {
  constexpr int32_t kLongest = std::numeric_limits<int32_t>::max();
  const double kInfinity = std::numeric_limits<double>::infinity();
  // A second is 60 ticks. 3e7 seconds give 1,800,000,000 ticks, which fits in 32 bits. 4e7 give
  // 2,400,000,000, which would wrap to a negative count, and 1e8 give 6,000,000,000, which would
  // wrap to a shorter positive one, so both must stop at 2,147,483,647. The limit divided by 60
  // must convert back to exactly the limit.
  const struct {
    double seconds;
    int32_t ticks;
  } rows[] = {
      {1e8, kLongest},  {4e7, kLongest},  {1e9, kLongest}, {kInfinity, kLongest}, {-kInfinity, -kLongest - 1},
      {-4e7, -kLongest - 1}, {kLongest / 60.0, kLongest}, {3e7, 1800000000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    qdn::aip::Timer made("made", row.seconds, nullptr);
    ASSERT_NE(made.handle(), nullptr);
    EXPECT_EQ(made.handle()->period, row.ticks);
    // The wrapper reports the period the host really holds: 1e8 seconds read back as 2,147,483,647
    // / 60, about 35.8 million seconds.
    EXPECT_DOUBLE_EQ(made.period(), row.ticks / 60.0);
    // Starts from a valid second, so that setPeriod is shown to apply the same limits as the
    // constructor.
    qdn::aip::Timer changed("changed", 1.0, nullptr);
    changed.setPeriod(row.seconds);
    EXPECT_EQ(changed.handle()->period, row.ticks);
  }
  const size_t before = vhost::Notifiers::instance().timers().size();
  // NaN compares false with every limit, so a plain range check would let it through to the
  // integer conversion. The wrapper must end up with no handle, an unchanged host list and a
  // period of 0.
  qdn::aip::Timer none("none", std::nan(""), nullptr);
  EXPECT_EQ(none.handle(), nullptr);
  EXPECT_EQ(vhost::Notifiers::instance().timers().size(), before);
  EXPECT_EQ(none.period(), 0.0);
  qdn::aip::Timer kept("kept", 0.5, nullptr);
  kept.setPeriod(std::nan(""));
  // Half a second is 30 ticks, and the NaN must not replace it.
  EXPECT_EQ(kept.handle()->period, 30);
}

}  // namespace
