// "AI Notifier Suite" of the simulated host.

#include <AINotifier.h>

#include "vhNotifiers.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// The fixture does not load the plug-in itself, because one test has to call AddNotifier before
// any plug-in is loaded.
class AINotifierTest : public vhtest::SuiteTest {
 protected:
  const AINotifierSuite* suite = acquire<AINotifierSuite>(kAINotifierSuite, kAINotifierSuiteVersion);
};

TEST_F(AINotifierTest, ANotifierKeepsItsNameAndTypeAndStartsActive) {
  SPPluginRef plugin = loadTestPlugin();
  AINotifierHandle notifier = nullptr;
  ASSERT_EQ(suite->AddNotifier(plugin, "QDNDocChangedNotifierVorlane_Test.aip", kAIDocumentChangedNotifier, &notifier),
            kNoErr);
  const char* text = nullptr;
  ASSERT_EQ(suite->GetNotifierName(notifier, &text), kNoErr);
  EXPECT_STREQ(text, "QDNDocChangedNotifierVorlane_Test.aip");
  ASSERT_EQ(suite->GetNotifierType(notifier, &text), kNoErr);
  EXPECT_STREQ(text, kAIDocumentChangedNotifier);
  // The flag starts at -1, so the 1 must come from the host: a new notifier is active without a
  // call to SetNotifierActive.
  ai_int32 active = -1;
  ASSERT_EQ(suite->IsNotifierActive(notifier, &active), kNoErr);
  EXPECT_EQ(active, 1);
  ASSERT_EQ(suite->SetNotifierActive(notifier, false), kNoErr);
  ASSERT_EQ(suite->IsNotifierActive(notifier, &active), kNoErr);
  EXPECT_EQ(active, 0);
}

TEST_F(AINotifierTest, ARefusedRegistrationLeavesNoNotifierAndANullHandleIsRefused) {
  SPPluginRef plugin = loadTestPlugin();
  AINotifierHandle notifier = nullptr;
  // Position 0 in the suite's table is AddNotifier. The injected error has to reach the caller
  // unchanged, with the handle still null and nothing registered in the host.
  host.failFunction(kAINotifierSuite, kAINotifierSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(suite->AddNotifier(plugin, "N", kAIDocumentChangedNotifier, &notifier), kInjected);
  EXPECT_EQ(notifier, nullptr);
  EXPECT_TRUE(vhost::Notifiers::instance().notifiers().empty());
  // Both outputs start with recognisable values. They must still hold them after the refused
  // calls, so a caller's defaults survive an error.
  const char* text = "preset";
  ai_int32 active = 7;
  EXPECT_NE(suite->GetNotifierName(nullptr, &text), kNoErr);
  EXPECT_NE(suite->GetNotifierType(nullptr, &text), kNoErr);
  EXPECT_NE(suite->IsNotifierActive(nullptr, &active), kNoErr);
  EXPECT_NE(suite->SetNotifierActive(nullptr, true), kNoErr);
  EXPECT_STREQ(text, "preset");
  EXPECT_EQ(active, 7);
}

TEST_F(AINotifierTest, RefusesAnUnknownPluginAndMissingTexts) {
  AINotifierHandle notifier = nullptr;
  // No plug-in is loaded yet and the reference is null. The calls after it use a valid plug-in, so
  // only the text can be the reason for their refusal.
  EXPECT_NE(suite->AddNotifier(nullptr, "N", kAIDocumentChangedNotifier, &notifier), kNoErr);
  SPPluginRef plugin = loadTestPlugin();
  EXPECT_NE(suite->AddNotifier(plugin, nullptr, kAIDocumentChangedNotifier, &notifier), kNoErr);
  EXPECT_NE(suite->AddNotifier(plugin, "N", nullptr, &notifier), kNoErr);
  // An empty type is refused just like a missing one.
  EXPECT_NE(suite->AddNotifier(plugin, "N", "", &notifier), kNoErr);
  EXPECT_EQ(notifier, nullptr);
}

}  // namespace
