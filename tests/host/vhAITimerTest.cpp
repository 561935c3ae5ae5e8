// "AI Timer Suite" of the simulated host.

#include <AITimer.h>

#include "vhNotifiers.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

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
  EXPECT_TRUE(vhost::Notifiers::instance().timers().empty());
  ASSERT_EQ(suite->AddTimer(plugin, "T", 6, &timer), kNoErr);
  host.failFunction(kAITimerSuite, kAITimerSuiteVersion, 4, kInjected, 1);
  ai_int32 period = 0;
  EXPECT_EQ(suite->GetTimerPeriod(timer, &period), kInjected);
  EXPECT_EQ(period, 0);
  ai_int32 active = 0;
  EXPECT_NE(suite->IsTimerActive(nullptr, &active), kNoErr);
  EXPECT_NE(suite->SetTimerPeriod(nullptr, 1), kNoErr);
  EXPECT_NE(suite->AddTimer(nullptr, "T", 1, &timer), kNoErr);
}

}  // namespace
