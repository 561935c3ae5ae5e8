// "AI Context Suite" of the simulated host: contexts and their pairing.

#include <AIContext.h>
#include <windows.h>

#include "vhApplication.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Fixture for application contexts, which plugins open and end like a stack: the last one pushed
// must be the first one popped. The Application object counts the open ones and keeps a text for
// each fault in pairing.
class AIContextTest : public vhtest::SuiteTest {
 protected:
  AIAppContextHandle push() {
    AIAppContextHandle context = nullptr;
    // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
    EXPECT_EQ(contexts->PushAppContext(plugin, &context), kNoErr);
    return context;
  }

  const AIContextSuite* contexts = acquire<AIContextSuite>(kAIContextSuite, kAIContextSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
  SPPluginRef plugin = loadTestPlugin();
};

TEST_F(AIContextTest, ContextsEndedInReverseOrderArePaired) {
  AIAppContextHandle outer = push();
  AIAppContextHandle inner = push();
  EXPECT_NE(outer, inner);
  EXPECT_EQ(app.openContexts(), 2);
  EXPECT_EQ(contexts->PopAppContext(inner), kNoErr);
  EXPECT_EQ(contexts->PopAppContext(outer), kNoErr);
  EXPECT_EQ(app.openContexts(), 0);
  EXPECT_EQ(app.contextsPushed(), 2);
  EXPECT_TRUE(app.contextFaults().empty());
}

TEST_F(AIContextTest, EndingAContextOutOfOrderOrTwiceIsAPairingFault) {
  AIAppContextHandle outer = push();
  AIAppContextHandle inner = push();
  EXPECT_NE(contexts->PopAppContext(outer), kNoErr);
  // Popping the outer context is a fault but still removes it, so one is left. Popping it again
  // and popping null are two more faults, while the inner one then ends normally: three in all.
  EXPECT_EQ(app.openContexts(), 1);  // ended all the same
  EXPECT_NE(contexts->PopAppContext(outer), kNoErr);
  EXPECT_NE(contexts->PopAppContext(nullptr), kNoErr);
  EXPECT_EQ(contexts->PopAppContext(inner), kNoErr);
  ASSERT_EQ(app.contextFaults().size(), 3u);
  // Contexts are numbered from 1 in the order of pushing.
  EXPECT_EQ(app.contextFaults()[0], "ended context 1 while context 2 is open");
  EXPECT_EQ(app.contextFaults()[1], "ended a context that is not open");
}

TEST_F(AIContextTest, ARefusedPushOpensNothing) {
  host.failFunction(kAIContextSuite, kAIContextSuiteVersion, 1, kInjected, 1);
  AIAppContextHandle context = nullptr;
  EXPECT_EQ(contexts->PushAppContext(plugin, &context), kInjected);
  EXPECT_EQ(context, nullptr);
  EXPECT_EQ(app.openContexts(), 0);
  // The injected failure was for one call and is used up, so the null plugin causes this refusal.
  EXPECT_NE(contexts->PushAppContext(nullptr, &context), kNoErr);
}

TEST_F(AIContextTest, TheMainWindowIsOneVisibleTopLevelWindow) {
  AIWindowRef window = nullptr;
  ASSERT_EQ(contexts->GetPlatformAppWindow(&window), kNoErr);
  ASSERT_NE(window, nullptr);
  HWND main = static_cast<HWND>(window);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowVisible(main));
  // A window without parent or owner is a top-level one.
  EXPECT_EQ(GetParent(main), nullptr);
  AIWindowRef again = nullptr;
  ASSERT_EQ(contexts->GetPlatformAppWindow(&again), kNoErr);
  // Asking again gives the same window and does not create another.
  EXPECT_EQ(again, window);
  EXPECT_EQ(contexts->GetPlatformAppWindow(nullptr), kSPBadParameterError);
  host.failFunction(kAIContextSuite, kAIContextSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(contexts->GetPlatformAppWindow(&again), kInjected);
}

}  // namespace
