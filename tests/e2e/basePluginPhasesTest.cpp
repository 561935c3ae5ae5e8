// The base plug-in layer's four phases as the host runs them: the real test
// plug-in library started, notified, shut down and unloaded by the simulated
// host, with the phases' "StartupLog" lines, subscriptions, suites and
// failures seen from outside.

#include <gtest/gtest.h>
#include <AIMenu.h>
#include <AINotifier.h>
#include <AITool.h>
#include <winauto.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestPlugin.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhLifeCycle.h"
#include "vhLoop.h"
#include "vhNotifiers.h"
#include "vhPlugin.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr uint32_t kEveryPhase = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown;

const Events kStartupLines = {
    "log: Beginning base plugin startup",
    "log: Locking plugin (to prevent unloading)",
    "log: Plugin locked",
    "log: Setting plugin name",
    "log: Subscribing to post-startup and pre-shutdown notifiers",
    "log: Subscribing to required messages",
    "log: Subscribing to tool messages",
    "log: Subscribing to document and layer changed notifiers",
    "log: Ending base plugin startup",
};
const Events kPostStartupLines = {
    "log: Beginning base plugin post-startup",
    "log: Ending base plugin post-startup",
};
const Events kPreShutdownLines = {
    "log: Beginning base plugin pre-shutdown",
    "log: Stopping all pending HTTP GET callbacks",
    "log: Stopping all pending HTTP POST callbacks",
    "log: Ending base plugin pre-shutdown",
};
const Events kShutdownLines = {
    "log: Beginning base plugin shutdown",
    "log: Cleaning up menu items",
    "log: Cleaning up tools",
    "log: Cleaning up localizer and Illustrator singletons",
    "log: Cleaning up event dispatcher",
    "log: Unlocking the plugin (to allow unloading)",
    "log: Plugin unlocked",
    "log: Cleaning up all suites",
    "log: Ending base plugin shutdown",
};

// The base layer's lines of one phase: from "Beginning base plugin PHASE"
// up to the line before the layer above writes again ("Passing", "Ending
// UI", "Base plugin ... failed", "Subscribing to UI brightness ..." come
// from the layers above), or to the end.
Events baseLines(const Events& events, const std::string& phase) {
  const std::string first = "log: Beginning base plugin " + phase;
  auto begin = std::find(events.begin(), events.end(), first);
  Events lines;
  for (auto it = begin; it != events.end(); ++it) {
    if (it->compare(0, 5, "log: ") != 0) break;
    if (it != begin && (it->find("UI plugin") != std::string::npos || it->find("Base plugin") != std::string::npos ||
                        it->find("intermediate plugin") != std::string::npos ||
                        it->find("UI brightness") != std::string::npos))
      break;
    lines.push_back(*it);
    // The base layer's own lines end here; the layers above it go on.
    if (it->compare(0, 24, "log: Ending base plugin ") == 0) break;
  }
  return lines;
}

bool contains(const Events& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// The product's phase callbacks that ran, in order.
Events phasesRun() {
  Events phases;
  for (const std::string& event : TestProduct::events()) {
    const std::string name = event.substr(0, event.find(' '));
    if (name == "startup" || name == "postStartup" || name == "preShutdown" || name == "shutdown")
      phases.push_back(name);
  }
  return phases;
}

// The host notifiers the plug-in registered, by name.
Events registeredNotifierNames() {
  Events names;
  for (AINotifierHandle notifier : vhost::Notifiers::instance().notifiers()) names.push_back(notifier->name);
  return names;
}

// The notifier types the host sent notifications for, in order.
Events notifiedTypes() {
  Events types;
  for (const vhost::Notifiers::Delivery& delivery : vhost::Notifiers::instance().deliveries())
    if (delivery.caller == kCallerAINotify) types.push_back(delivery.type);
  return types;
}

class BasePluginPhasesTest : public qdntest::LoadedPlugin {
 protected:
  void SetUp() override {
    LoadedPlugin::SetUp();
    TestProduct::setCallbacks(kEveryPhase);
    TestProduct::setStartupLog(true);
  }

  // A request of the loaded plug-in waiting for its hand-back, then the
  // host's loop runs, after pre-shutdown when `preShutdownFirst`.
  void runRequestInFlight(bool preShutdownFirst);
};

// Verifies the whole life as the host runs it: each phase writes exactly
// its lines, the four notifiers are registered under the file's name, the
// host's two application notifications reach the phases, and at the end the
// plug-in is unlocked and the host counts no suite.
TEST_F(BasePluginPhasesTest, TheHostRunsEveryPhaseAndEachWritesItsLines) {
  vhost::launchPlugin();
  const Events& events = TestProduct::events();
  EXPECT_EQ(baseLines(events, "startup"), kStartupLines);
  EXPECT_EQ(baseLines(events, "post-startup"), kPostStartupLines);
  EXPECT_EQ(vhost::Application::instance().pluginLocks(), 1);
  EXPECT_EQ(host().pluginRef()->assignedName, host().pluginName());
  const Events names = registeredNotifierNames();
  for (const char* name : {"QDNAppStartedNotifierVorlane_Test.aip", "QDNAppShutdownNotifierVorlane_Test.aip",
                           "QDNDocChangedNotifierVorlane_Test.aip", "QDNCurrentLayerNotifierVorlane_Test.aip"})
    EXPECT_TRUE(contains(names, name)) << name;

  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_EQ(baseLines(TestProduct::events(), "pre-shutdown"), kPreShutdownLines);
  EXPECT_EQ(baseLines(TestProduct::events(), "shutdown"), kShutdownLines);
  EXPECT_EQ(phasesRun(), (Events{"startup", "postStartup", "preShutdown", "shutdown"}));
  EXPECT_EQ(notifiedTypes(), (Events{kAIApplicationStartedNotifier, kAIApplicationShutdownNotifier}));
  EXPECT_TRUE(report.clean()) << ::testing::PrintToString(report.lines());
  EXPECT_FALSE(host().pluginLoaded());
  EXPECT_TRUE(winauto::debugOutput().empty());
}

// Verifies that after start-up the host's menu and tool messages, with
// their records, go through the subscribed handlers without effect when the
// plug-in added no menu item and no tool, and that shutdown still gives
// everything back.
TEST_F(BasePluginPhasesTest, MenuAndToolMessagesWithoutItemsOrToolsChangeNothing) {
  vhost::launchPlugin();
  host().clearLog();
  for (const char* selector : {"AI Select", "AI Mouse Down", "AI Mouse Drag", "AI Mouse Drag", "AI Mouse Up",
                               "AI Track Cursor", "AI Deselect"}) {
    AIToolMessage record{};
    EXPECT_EQ(host().send(kCallerAITool, selector, &record.d), kSPNoError) << selector;
  }
  for (const char* selector : {kSelectorAIGoMenuItem, kSelectorAIUpdateMenuItem}) {
    AIMenuMessage record{};
    EXPECT_EQ(host().send(kCallerAIMenu, selector, &record.d), kSPNoError) << selector;
  }
  // No tool was selected: no step was taken back, no cursor snapped.
  EXPECT_FALSE(host().wasCalled("AI Undo Suite", 12, 4));
  EXPECT_FALSE(host().wasCalled("AI Cursor Snap Suite", 16, 4));
  EXPECT_TRUE(vhost::quitPlugin().clean());
}

// Verifies the sweep at the end of shutdown: every suite the plug-in still
// held is released once, the last acquired first, and none is left.
TEST_F(BasePluginPhasesTest, ShutdownReleasesEverySuiteInReverseOrderOfFirstAcquisition) {
  // The host's basic-suite calls before the sweep, and during it.
  size_t sweepStart = 0, sweepEnd = 0;
  TestProduct::setEventListener([&](const std::string& event) {
    if (event == "log: Cleaning up all suites") sweepStart = host().basicCalls().size();
    if (event == "log: Ending base plugin shutdown") sweepEnd = host().basicCalls().size();
  });
  vhost::launchPlugin();
  const vhost::QuitReport report = vhost::quitPlugin();
  ASSERT_GT(sweepStart, 0u);
  ASSERT_GT(sweepEnd, sweepStart);
  const std::vector<vhost::Host::BasicCall>& calls = host().basicCalls();

  // The suites held when the sweep began, in the order their holding began.
  // The test product's control suite is held only around each of its
  // events, outside the plug-in's own suites.
  std::vector<std::string> held;
  std::map<std::string, int> counts;
  for (size_t k = 0; k < sweepStart; ++k) {
    const vhost::Host::BasicCall& call = calls[k];
    if (call.result != kSPNoError || call.suite == kVTPControlSuite) continue;
    int& count = counts[call.suite];
    if (call.function == 0 && count++ == 0) held.push_back(call.suite);
    if (call.function == 1 && --count == 0) held.erase(std::find(held.begin(), held.end(), call.suite));
  }
  for (const char* base : {"SP Access Suite", "SP Plug-ins Suite", "AI Unicode String Suite",
                                  "AI File Path Suite", "AI Notifier Suite"})
    EXPECT_TRUE(contains(held, base)) << base;

  std::vector<std::string> released;
  for (size_t k = sweepStart; k < sweepEnd; ++k) {
    const vhost::Host::BasicCall& call = calls[k];
    if (call.suite == kVTPControlSuite) continue;
    EXPECT_EQ(call.function, 1) << call.suite;
    EXPECT_EQ(call.result, kSPNoError) << call.suite;
    released.push_back(call.suite);
  }
  EXPECT_EQ(released, std::vector<std::string>(held.rbegin(), held.rend()));
  // Nothing but the product's own control suite comes after the sweep.
  for (size_t k = sweepEnd; k < calls.size(); ++k) EXPECT_EQ(calls[k].suite, kVTPControlSuite);
  EXPECT_TRUE(report.suitesHeld.empty());
  EXPECT_TRUE(host().suitesStillAcquired().empty());
}

// Verifies each failure of the host's lock, name and unlock calls: the
// phase's lines end at the failure, what the failure skips does not happen,
// and what the plug-in keeps is what the host finds at the end.
TEST_F(BasePluginPhasesTest, ARefusedLockNameOrUnlockEndsItsPhaseThere) {
  const struct {
    const char* label;
    const char* suite;
    int version;
    int function;
    Events startupLines;   // the base layer's start-up lines
    Events phases;         // the product's phase callbacks that ran
    bool shutdownUnlocks;  // whether shutdown gave the lock back
  } rows[] = {
      // A refused lock: no name, no notifiers, no subscriptions, so the
      // host's application notifications reach nothing. The plug-in was
      // never locked, so shutdown has nothing to give back: it ends
      // cleanly and gives every suite back.
      {"lock", "SP Access Suite", 3, 0,
       {"log: Beginning base plugin startup", "log: Locking plugin (to prevent unloading)",
        "log: Locking plugin failed"},
       {"startup", "shutdown"},
       true},
      // A refused name: locked, but no notifiers and no subscriptions.
      {"name", "SP Plug-ins Suite", 6, 23,
       {"log: Beginning base plugin startup", "log: Locking plugin (to prevent unloading)", "log: Plugin locked",
        "log: Setting plugin name", "log: Setting plugin name failed"},
       {"startup", "shutdown"},
       true},
      // A refused unlock: the whole life runs, but the suites stay held.
      {"unlock", "SP Access Suite", 3, 1, kStartupLines, {"startup", "postStartup", "preShutdown", "shutdown"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TestProduct::reset();
    TestProduct::setCallbacks(kEveryPhase);
    TestProduct::setStartupLog(true);
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    host().failFunction(row.suite, row.version, row.function, qdntest::kRefused, 1);

    vhost::launchPlugin();
    const bool startupFails = row.startupLines != kStartupLines;
    if (startupFails) {
      // Only the core's own subscriptions, which it makes whatever the
      // layers below answered.
      for (const std::string& name : registeredNotifierNames())
        EXPECT_EQ(name.rfind(host().pluginName() + " Notifier ", 0), 0u) << name;
    }
    const vhost::QuitReport report = vhost::quitPlugin();
    const Events& events = TestProduct::events();
    EXPECT_EQ(baseLines(events, "startup"), row.startupLines);
    if (startupFails) {
      EXPECT_TRUE(contains(events, "log: Base plugin startup failed"));
      EXPECT_TRUE(notifiedTypes().empty());
    }
    EXPECT_EQ(phasesRun(), row.phases);

    const Events shutdownLines = baseLines(events, "shutdown");
    ASSERT_FALSE(shutdownLines.empty());
    if (row.shutdownUnlocks) {
      EXPECT_EQ(shutdownLines, kShutdownLines);
      EXPECT_TRUE(report.clean()) << ::testing::PrintToString(report.lines());
    } else {
      // Everything up to the unlock, then the failure, and no sweep.
      Events expected(kShutdownLines.begin(), kShutdownLines.begin() + 6);
      expected.push_back("log: Unlocking plugin failed");
      EXPECT_EQ(shutdownLines, expected);
      EXPECT_TRUE(contains(events, "log: Base plugin shutdown failed"));
      EXPECT_FALSE(report.suitesHeld.empty());
      // The plug-in is taken down all the same, to the product's last hook.
      EXPECT_EQ(events.back(), "destroy same");
    }
    EXPECT_EQ(report.locksHeld, row.function == 1 ? 1 : 0);
    // The next row starts from a host that counts nothing.
    host().reset();
  }
}

// Verifies that an asynchronous request whose reply is waiting to be handed
// to the user-interface thread is delivered when the host's loop runs, but
// never once pre-shutdown has begun, even though the host's loop runs before
// the shutdown; either way its worker ends and the library unloads without
// a crash.
TEST_F(BasePluginPhasesTest, ARequestInFlightIsDroppedAtPreShutdown) {
  // Pre-shutdown's stop flags are never cleared while the library is loaded:
  // each row loads it afresh.
  for (bool preShutdownFirst : {true, false}) {
    SCOPED_TRACE(preShutdownFirst ? "pre-shutdown before the loop runs" : "the loop runs first");
    TestProduct::reset();
    TestProduct::setCallbacks(kEveryPhase);
    TestProduct::setStartupLog(true);
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    runRequestInFlight(preShutdownFirst);
  }
}

void BasePluginPhasesTest::runRequestInFlight(bool preShutdownFirst) {
  qdntest::TestHttpServer server(qdntest::replyWith("news"));
  ASSERT_NE(server.port(), 0);
  TestProduct::setGetURL("http://127.0.0.1:" + std::to_string(server.port()) + "/check");
  vhost::launchPlugin();
  ASSERT_TRUE(contains(TestProduct::events(), "http started"));

  // The worker has the reply and has set its 1 ms hand-back timer on the
  // hidden window; the host's loop has not run since.
  auto handBackSet = [] {
    for (const winauto::TimerInfo& timer : winauto::listTimers())
      if (timer.window && timer.requested <= 1) return true;
    return false;
  };
  ASSERT_TRUE(qdntest::waitUntil(handBackSet, std::chrono::seconds(10)));
  EXPECT_EQ(server.requests().size(), 1u);

  vhost::Loop& loop = vhost::Loop::instance();
  if (preShutdownFirst) {
    vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
    ASSERT_TRUE(contains(TestProduct::events(), "log: Stopping all pending HTTP GET callbacks"));
  }
  // The host's loop runs on before it shuts the plug-in down.
  loop.advance(500);
  EXPECT_EQ(TestProduct::eventsStartingWith("http success"),
            preShutdownFirst ? Events{} : Events{"http success news"});
  if (!preShutdownFirst) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
  loop.advance(500);
  host().shutdown();
  host().unloadPlugin();

  EXPECT_EQ(TestProduct::eventsStartingWith("http success").size(), preShutdownFirst ? 0u : 1u);
  EXPECT_EQ(TestProduct::eventsStartingWith("http failure"), Events{});
  EXPECT_EQ(phasesRun(), (Events{"startup", "postStartup", "preShutdown", "shutdown"}));
  EXPECT_EQ(TestProduct::events().back(), "destroy same");
}

// Verifies that the base layer's shutdown ends every worker of an HTTP
// request before it returns: a transfer still waiting for its server is
// cancelled and its thread joined, so that no internet handle is left open
// when the library may be unloaded.
TEST_F(BasePluginPhasesTest, ShutdownEndsTheWorkerOfARequestStillWaiting) {
  qdntest::TestHttpServer server([](const qdntest::HttpRequest&, qdntest::HttpConnection& c) { c.pause(20000); });
  ASSERT_NE(server.port(), 0);
  TestProduct::setGetURL("http://127.0.0.1:" + std::to_string(server.port()) + "/slow");
  vhost::launchPlugin();
  ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_GT(winauto::openInternetHandles(), 0u);

  vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
  const auto start = std::chrono::steady_clock::now();
  host().shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The worker has ended with the plug-in's shutdown, not at the unload.
  EXPECT_EQ(winauto::openInternetHandles(), 0u);
  EXPECT_EQ(baseLines(TestProduct::events(), "shutdown"), kShutdownLines);
  host().unloadPlugin();
  EXPECT_EQ(TestProduct::eventsStartingWith("http"), Events{"http started"});
}

}  // namespace
