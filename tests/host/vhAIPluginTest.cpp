// "AI Plugin Suite" of the simulated host: the plug-in's option flags.

#include <AIPlugin.h>

#include "vhSuiteTest.h"

namespace {

class AIPluginTest : public vhtest::SuiteTest {
 protected:
  const AIPluginSuite* suite = acquire<AIPluginSuite>(kAIPluginSuite, kAIPluginSuiteVersion);
};

TEST_F(AIPluginTest, OptionsStartAtZeroAndKeepWhatWasSet) {
  SPPluginRef plugin = loadTestPlugin();
  // The -1 makes sure that the 0 is the host's answer. Options belong to a loaded plug-in, so each
  // test loads one first.
  ai_int32 options = -1;
  ASSERT_EQ(suite->GetPluginOptions(plugin, &options), kNoErr);
  EXPECT_EQ(options, 0);
  ASSERT_EQ(suite->SetPluginOptions(plugin, 0x12), kNoErr);
  ASSERT_EQ(suite->GetPluginOptions(plugin, &options), kNoErr);
  EXPECT_EQ(options, 0x12);
  // A null plug-in and a null output pointer must both come back as errors, not crash the host.
  EXPECT_NE(suite->SetPluginOptions(nullptr, 1), kNoErr);
  EXPECT_NE(suite->GetPluginOptions(plugin, nullptr), kNoErr);
}

}  // namespace
