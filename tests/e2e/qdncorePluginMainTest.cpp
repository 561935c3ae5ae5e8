// The entry point and the plug-in's lifetime, through the simulated host and
// the real test plug-in library.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr uint32_t kAllPhases = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown;

class PluginMainTest : public qdntest::LoadedPlugin {};

TEST_F(PluginMainTest, ANullCallerOrSelectorIsAnsweredWithoutAnything) {
  EXPECT_EQ(send(nullptr, kSPInterfaceStartupSelector), kSPNoError);
  EXPECT_EQ(send(kSPInterfaceCaller, nullptr), kSPNoError);
  EXPECT_EQ(send(nullptr, nullptr), kSPNoError);
  EXPECT_EQ(TestProduct::events(), Events{});
  EXPECT_TRUE(host().calls().empty());
  EXPECT_TRUE(host().basicCalls().empty());
}

TEST_F(PluginMainTest, MessagesBeforeTheFirstStartupAreIgnored) {
  TestProduct::setCallbacks(kAllPhases);
  struct Row {
    const char* caller;
    const char* selector;
  };
  for (const Row& row : {Row{"AI Menu", "AI Go"}, Row{"AI Menu", "AI Update"}, Row{"AI Timer", "AI Go"},
                         Row{kSPInterfaceCaller, kSPInterfaceShutdownSelector},
                         Row{kSPInterfaceCaller, kSPInterfaceAboutSelector}, Row{"SP Access", "Reload"},
                         Row{"Some Plug-in", "Some Selector"}}) {
    SCOPED_TRACE(std::string(row.caller) + " / " + row.selector);
    EXPECT_EQ(send(row.caller, row.selector), kSPNoError);
  }
  EXPECT_EQ(notify(kAIApplicationStartedNotifier), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationShutdownNotifier), kSPNoError);
  EXPECT_EQ(TestProduct::events(), Events{});
  EXPECT_TRUE(host().calls().empty());

  startup();
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000"}));
  shutdown();
}

TEST_F(PluginMainTest, AccessMessagesAndOtherInterfaceSelectorsAreIgnoredWhileThePluginLives) {
  TestProduct::setCallbacks(kAllPhases);
  startup();
  host().clearLog();
  for (const char* selector : {"Reload", "Unload", "Acquire", kSPInterfaceStartupSelector})
    EXPECT_EQ(send("SP Access", selector), kSPNoError) << selector;
  for (const char* selector : {kSPInterfaceAboutSelector, "Purge", ""})
    EXPECT_EQ(send(kSPInterfaceCaller, selector), kSPNoError) << selector;
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000"}));
  EXPECT_TRUE(host().calls().empty());
  shutdown();
}

TEST_F(PluginMainTest, TheClientsPhaseCallbacksRunInTheOrderOfThePhases) {
  TestProduct::setCallbacks(kAllPhases);
  startup();
  postStartup();
  preShutdown();
  shutdown();
  // Each callback sees the flags of its own phase running and of the
  // earlier phases done.
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000", "postStartup 01100000",
                                           "preShutdown 01011000", "shutdown 01010110", "destroy same"}));
  EXPECT_TRUE(winauto::debugOutput().empty());
}

TEST_F(PluginMainTest, APhaseWithoutACallbackRunsAndTheOthersStillCallTheirs) {
  TestProduct::setCallbacks(kVTPPostStartup | kVTPShutdown);
  startup();
  postStartup();
  preShutdown();
  shutdown();
  EXPECT_EQ(TestProduct::events(),
            (Events{"setup 1", "postStartup 01100000", "shutdown 01010110", "destroy same"}));
}

TEST_F(PluginMainTest, OtherNotificationsAreNotPhases) {
  TestProduct::setCallbacks(kAllPhases);
  startup();
  for (const char* type : {"AI Document Opened Notifier", "AI Application Started", "", "ai application started notifier"})
    EXPECT_EQ(notify(type), kSPNoError) << type;
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000"}));
  shutdown();
}

TEST_F(PluginMainTest, AFailedSetupIsReportedOnceAndStartupStillRuns) {
  TestProduct::setSetupResult(false);
  TestProduct::setCallbacks(kAllPhases);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
  EXPECT_EQ(winauto::debugOutput(), Events{"General plugin error: 1398097477\n"});
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000"}));
  postStartup();
  shutdown();
  EXPECT_EQ(winauto::debugOutput().size(), 1u);
  EXPECT_EQ(TestProduct::events().back(), "destroy same");
}

TEST_F(PluginMainTest, AClientExceptionNeverReachesTheHost) {
  // The phase callbacks up to pre-shutdown throw; the host is answered 0
  // each time and the plug-in goes on answering.
  TestProduct::setCallbacks(kAllPhases, kVTPStartup | kVTPPostStartup | kVTPPreShutdown);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationStartedNotifier), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationShutdownNotifier), kSPNoError);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceShutdownSelector), kSPNoError);
  // A phase whose callback threw did not end: it is still running when the
  // later callbacks look.
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000", "postStartup 10100000",
                                           "preShutdown 10101000", "shutdown 10101010", "destroy same"}));
}

TEST_F(PluginMainTest, AfterShutdownOnlyAStartupDoesAnythingAndItBuildsAFreshPlugin) {
  TestProduct::setCallbacks(kAllPhases);
  startup();
  shutdown();
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000", "shutdown 01000010", "destroy same"}));

  // No plug-in: the phases and the shutdown pair are ignored.
  postStartup();
  preShutdown();
  shutdown();
  EXPECT_EQ(TestProduct::events().size(), 4u);

  // A second start-up pair makes a new plug-in, set up afresh.
  startup();
  postStartup();
  shutdown();
  EXPECT_EQ(TestProduct::eventsStartingWith("setup"), (Events{"setup 1", "setup 2"}));
  EXPECT_EQ(Events(TestProduct::events().begin() + 4, TestProduct::events().end()),
            (Events{"setup 2", "startup 10000000", "postStartup 01100000", "shutdown 01010010", "destroy same"}));
}

TEST_F(PluginMainTest, ASecondStartupWhileThePluginLivesRunsTheStartupPhaseAgain) {
  TestProduct::setCallbacks(kAllPhases);
  startup();
  startup();
  shutdown();
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000", "startup 11000000",
                                           "shutdown 01000010", "destroy same"}));
}

}  // namespace
