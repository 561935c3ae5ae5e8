// The entry point and the plug-in's lifetime, through the simulated host and
// the real test plug-in library.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhMessages.h"
#include "vhNotifiers.h"
#include "vhPlugin.h"

namespace {
namespace qdncorePluginMainTest {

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

TEST_F(PluginMainTest, ThePluginIsNamedAsTheHostKnowsIt) {
  startup();
  // The plug-ins suite was held just for the name, before the plug-in's own
  // suites, and given back.
  ASSERT_FALSE(host().basicCalls().empty());
  const vhost::Host::BasicCall& first = host().basicCalls().front();
  EXPECT_EQ(first.function, 0);
  EXPECT_EQ(first.suite, "SP Plug-ins Suite");
  EXPECT_EQ(host().basicCalls()[1].function, 1);
  EXPECT_EQ(host().basicCalls()[1].suite, "SP Plug-ins Suite");
  EXPECT_TRUE(host().wasCalled("SP Plug-ins Suite", 6, 22));
  // The base layer gives the name back to the host at start-up.
  EXPECT_EQ(host().pluginRef()->assignedName, host().pluginName());
  EXPECT_FALSE(host().pluginName().empty());
  shutdown();
}

TEST_F(PluginMainTest, APluginWhoseNameTheHostCannotTellStillStartsWithoutOne) {
  TestProduct::setCallbacks(kAllPhases);
  host().failFunction("SP Plug-ins Suite", 6, 22, SPFourCC("NoNo"));
  startup();
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000"}));
  EXPECT_FALSE(host().pluginRef()->nameAssigned);
  EXPECT_EQ(host().acquireCount("SP Plug-ins Suite", 6), 1);  // the base layer's own
  shutdown();
}

TEST_F(PluginMainTest, MessagesReachTheirSubscribersAndAClientExceptionThereNeverReachesTheHost) {
  struct Row {
    const char* name;
    uint32_t throwing;
  };
  for (const Row& row : {Row{"plain", 0}, Row{"throwing", kVTPMessages}}) {
    SCOPED_TRACE(row.name);
    TestProduct::reset();
    TestProduct::setCallbacks(kVTPMessages | kVTPPostStartup, row.throwing);
    startup();
    // A pair of the message-type table and one outside it, each twice: a
    // callback that threw does not stop the next message.
    for (int round = 0; round < 2; ++round) {
      // The filter's record is longer than the common header; the host
      // bridge copies all of it.
      AIFilterMessage filter = vhost::opaqueRecord<AIFilterMessage>();
      EXPECT_EQ(host().send("AI Filter", "AI Go", &filter.d), kSPNoError);
      EXPECT_EQ(send("Vorlane Test", "Probe"), kSPNoError);
    }
    // A notification other than the two of the application goes to the
    // dispatcher too.
    EXPECT_EQ(vhost::Notifiers::instance().notify("AI Application Activated Notifier"), 1);
    EXPECT_EQ(vhost::Notifiers::instance().deliveries().back().result, kSPNoError);
    postStartup();
    shutdown();
    const std::vector<std::string>& events = TestProduct::events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(Events(events.begin() + 1, events.end()),
              (Events{"dispatched AI Filter / AI Go", "dispatched Vorlane Test / Probe", "dispatched AI Filter / AI Go",
                      "dispatched Vorlane Test / Probe", "dispatched AI Notifier / AI Application Activated Notifier",
                      "postStartup 01100000", "destroy same"}));
  }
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
  // The pre-shutdown callback throws; the host is answered 0 and the
  // plug-in goes on to its shutdown. (A start-up or a post-start-up that
  // throws takes the plug-in down: the next test and FailedStartup.)
  TestProduct::setCallbacks(kAllPhases, kVTPPreShutdown);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationStartedNotifier), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationShutdownNotifier), kSPNoError);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceShutdownSelector), kSPNoError);
  // A phase whose callback threw goes on with its other steps to its end:
  // the later callbacks find it done. The failure is told once.
  EXPECT_EQ(TestProduct::events(), (Events{"setup 1", "startup 10000000", "postStartup 01100000",
                                           "preShutdown 01011000", "shutdown 01010110", "destroy same"}));
  EXPECT_EQ(winauto::debugOutput().size(), 1u);
}

TEST_F(PluginMainTest, APostStartupThatThrowsTakesThePluginDownWithoutItsPreShutdown) {
  // The launch did not complete: the plug-in is shut down at once, without
  // the pre-shutdown phase, and the host's later messages find no plug-in.
  TestProduct::setCallbacks(kAllPhases, kVTPPostStartup);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
  EXPECT_EQ(notify(kAIApplicationStartedNotifier), kSPNoError);
  EXPECT_EQ(winauto::debugOutput(), Events{"General plugin error: 1163412304\n"});
  EXPECT_EQ(notify(kAIApplicationShutdownNotifier), kSPNoError);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceShutdownSelector), kSPNoError);
  EXPECT_EQ(TestProduct::events(),
            (Events{"setup 1", "startup 10000000", "postStartup 01100000", "shutdown 01100010", "destroy same"}));
  EXPECT_EQ(winauto::debugOutput().size(), 1u);
}

// An exception that ends a message's handling is still answered with 0,
// and told on the debugger output as a failed setup is: "EXCP" for one of
// the client's own, read as a big-endian number. (A plug-in that could not
// start so says it too: FailedStartup.)
TEST_F(PluginMainTest, AnExceptionThatEndsAMessageIsToldOnTheDebuggerOutput) {
  const std::string told = "General plugin error: 1163412304\n";
  TestProduct::setCallbacks(kAllPhases | kVTPMessages, kVTPMessages);
  EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
  postStartup();
  EXPECT_TRUE(winauto::debugOutput().empty());
  EXPECT_EQ(send("Vorlane Test", "Probe"), kSPNoError);
  EXPECT_EQ(winauto::debugOutput(), Events{told});
  EXPECT_EQ(send("Vorlane Test", "Probe"), kSPNoError);
  EXPECT_EQ(winauto::debugOutput(), (Events{told, told}));
  // A message handled without one tells nothing.
  preShutdown();
  shutdown();
  EXPECT_EQ(winauto::debugOutput().size(), 2u);
  EXPECT_EQ(TestProduct::events().back(), "destroy same");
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

}  // namespace qdncorePluginMainTest
}  // namespace

namespace {
namespace qdncorePluginMainTest {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr uint32_t kEveryPhase = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown;

// Fails unless `expected` occurs in `actual` in its order (other events may
// come between).
void expectInOrder(const Events& actual, const Events& expected) {
  size_t next = 0;
  for (const std::string& event : actual)
    if (next < expected.size() && event == expected[next]) ++next;
  if (next < expected.size()) {
    std::string all;
    for (const std::string& event : actual) all += "  " + event + "\n";
    ADD_FAILURE() << "missing or out of order: \"" << expected[next] << "\"; the events were:\n" << all;
  }
}

class StartupLogTest : public qdntest::LoadedPlugin {};

TEST_F(StartupLogTest, EveryLayerPassesEachPhaseDownAndTheClientRunsInItsPlace) {
  TestProduct::setCallbacks(kEveryPhase);
  TestProduct::setStartupLog(true);
  startup();
  // The stream is registered by the setup hook, so start-up is the first
  // phase it sees.
  expectInOrder(TestProduct::events(),
                {"log: Beginning qdn_core plugin startup", "log: Passing startup event to intermediate plugin",
                 "log: Beginning intermediate plugin startup", "log: Passing startup event to UI plugin",
                 "log: Beginning UI plugin startup", "log: Passing startup event to base plugin",
                 "log: Beginning base plugin startup", "log: Ending base plugin startup",
                 "log: Ending intermediate plugin startup", "log: Passing startup event to client of qdn_core plugin",
                 "startup 10000000", "log: Ending qdn_core plugin startup"});
  EXPECT_EQ(TestProduct::events().back(), "log: Ending qdn_core plugin startup");

  const size_t started = TestProduct::events().size();
  postStartup();
  EXPECT_EQ(Events(TestProduct::events().begin() + started, TestProduct::events().end()),
            (Events{"log: Beginning qdn_core plugin post-startup",
                    "log: Passing post-startup event to intermediate plugin",
                    "log: Beginning intermediate plugin post-startup", "log: Passing post-startup event to UI plugin",
                    "log: Beginning UI plugin post-startup", "log: Passing post-startup event to base plugin",
                    "log: Beginning base plugin post-startup", "log: Ending base plugin post-startup",
                    "log: Ending UI plugin post-startup", "log: Ending intermediate plugin post-startup",
                    "log: Passing post-startup event to client of qdn_core plugin", "postStartup 01100000",
                    "log: Ending qdn_core plugin post-startup"}));

  const size_t postStarted = TestProduct::events().size();
  preShutdown();
  const Events preShutdownEvents(TestProduct::events().begin() + postStarted, TestProduct::events().end());
  expectInOrder(preShutdownEvents,
                {"log: Beginning qdn_core plugin pre-shutdown",
                 "log: Passing pre-shutdown event to client of qdn_core plugin", "preShutdown 01011000",
                 "log: Passing pre-shutdown event to intermediate plugin",
                 "log: Beginning intermediate plugin pre-shutdown", "log: Passing pre-shutdown event to UI plugin",
                 "log: Beginning UI plugin pre-shutdown", "log: Passing pre-shutdown event to base plugin",
                 "log: Beginning base plugin pre-shutdown", "log: Ending base plugin pre-shutdown",
                 "log: Ending UI plugin pre-shutdown", "log: Ending intermediate plugin pre-shutdown",
                 "log: Ending qdn_core plugin pre-shutdown"});
  EXPECT_EQ(preShutdownEvents.front(), "log: Beginning qdn_core plugin pre-shutdown");
  EXPECT_EQ(preShutdownEvents.back(), "log: Ending qdn_core plugin pre-shutdown");

  const size_t preShutDown = TestProduct::events().size();
  shutdown();
  const Events shutdownEvents(TestProduct::events().begin() + preShutDown, TestProduct::events().end());
  expectInOrder(shutdownEvents,
                {"log: Beginning qdn_core plugin shutdown", "log: Passing shutdown event to client of qdn_core plugin",
                 "shutdown 01010110", "log: Cleaning up event dispatcher",
                 "log: Passing shutdown event to intermediate plugin", "log: Beginning intermediate plugin shutdown",
                 "log: Passing shutdown event to UI plugin", "log: Beginning UI plugin shutdown",
                 "log: Passing shutdown event to base plugin", "log: Beginning base plugin shutdown",
                 "log: Ending base plugin shutdown", "log: Cleaning up Windows tooltip",
                 "log: Ending intermediate plugin shutdown",
                 "log: Ending qdn_core plugin shutdown", "destroy same"});
  EXPECT_EQ(shutdownEvents.front(), "log: Beginning qdn_core plugin shutdown");
  // The tear-down hook is the client's last: the plug-in's deletion writes
  // nothing to the client's stream.
  EXPECT_EQ(shutdownEvents.back(), "destroy same");
}

// A client's own stream, let go (deleted) at one of its hooks: taken back
// first with a null registration, at each phase's callback and at the
// tear-down hook, or let go at the tear-down hook without, the last of its
// code the plug-in runs, also when a failed launch takes the plug-in down.
// Nothing is written to it after, and the phases after the hook run as
// before.
TEST_F(StartupLogTest, AStreamLetGoAtAClientsHookIsNeverWrittenAfterIt) {
  struct Row {
    uint32_t hook;
    bool takenBack;
    uint32_t throwing;  // the callbacks that throw
  };
  std::vector<Row> rows;
  for (uint32_t hook = 1; hook <= kVTPTearDown; hook <<= 1)
    if ((hook & kVTPPhases) || hook == kVTPTearDown) rows.push_back({hook, true, 0});
  rows.push_back({kVTPTearDown, false, 0});
  rows.push_back({kVTPTearDown, false, kVTPPostStartup});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.hook) + (row.takenBack ? " taken back" : " only let go") +
                 (row.throwing ? ", the launch failing" : ""));
    TestProduct::reset();
    TestProduct::setCallbacks(kEveryPhase, row.throwing);
    TestProduct::setOwnStartupLog(row.hook, row.takenBack);
    winauto::clearDebugOutput();
    startup();
    postStartup();
    preShutdown();
    shutdown();
    const Events& events = TestProduct::events();
    const auto letGo = std::find(events.begin(), events.end(), "log let go");
    ASSERT_NE(letGo, events.end());
    EXPECT_NE(std::find_if(events.begin(), letGo, [](const std::string& e) { return e.rfind("log: ", 0) == 0; }),
              letGo)
        << "the stream was written before";
    for (auto after = letGo + 1; after != events.end(); ++after) EXPECT_NE(after->rfind("log: ", 0), 0u) << *after;
    EXPECT_EQ(std::count(events.begin(), events.end(), "log let go"), 1);
    EXPECT_EQ(events.back(), row.hook == kVTPTearDown ? "log let go" : "destroy same");
  }
}

TEST_F(StartupLogTest, WithoutAStreamThePhasesDoTheSameAndWriteNothing) {
  struct Row {
    const char* name;
    bool log;
  };
  Events withoutLog;
  for (const Row& row : {Row{"without", false}, Row{"with", true}}) {
    SCOPED_TRACE(row.name);
    TestProduct::reset();
    TestProduct::setCallbacks(kEveryPhase);
    TestProduct::setStartupLog(row.log);
    host().clearLog();
    startup();
    postStartup();
    preShutdown();
    shutdown();
    Events events;
    for (const std::string& event : TestProduct::events())
      if (event.compare(0, 5, "log: ") != 0) events.push_back(event);
    if (!row.log) {
      withoutLog = events;
      EXPECT_EQ(events.size(), TestProduct::events().size());
    } else {
      // The second plug-in of the library: its setup counts on.
      withoutLog.front() = "setup 2";
      EXPECT_EQ(events, withoutLog);
      EXPECT_GT(TestProduct::events().size(), events.size());
    }
  }
}

TEST_F(StartupLogTest, AFailedBaseStartupEndsTheLowerLayersAndTheClientStillRuns) {
  TestProduct::setCallbacks(kEveryPhase);
  TestProduct::setStartupLog(true);
  // The host refuses the plug-in's name.
  host().failFunction("SP Plug-ins Suite", 6, 23, SPFourCC("NoNo"), 1);
  startup();
  expectInOrder(TestProduct::events(),
                {"log: Beginning base plugin startup", "log: Setting plugin name failed",
                 "log: Base plugin startup failed",
                 "log: UI plugin startup failed", "log: Passing startup event to client of qdn_core plugin",
                 "startup 10000000", "log: Ending qdn_core plugin startup"});
  for (const std::string& event : TestProduct::events())
    EXPECT_NE(event, "log: Ending intermediate plugin startup");
  shutdown();
}

}  // namespace qdncorePluginMainTest
}  // namespace
