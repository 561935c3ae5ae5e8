// The host's quit takes the plug-in down whole, through the simulated host
// and the real test plug-in library: a phase callback of the client that
// raises, a host that refuses a call as the plug-in shuts down (the
// artboard watcher's timer, or any call of the shutdown's), or a start-up
// pair sent twice leaves nothing of the plug-in in the host after the
// shutdown message (no window either: one left would outlive the code of
// its object once the library goes), runs the product's tear-down hook
// once, tells a failure once and never ends the process.

#include <gtest/gtest.h>
#include <AIMenu.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <SPAccess.h>
#include <SPMessageData.h>
#include <winauto.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhLifeCycle.h"
#include "vhMenus.h"
#include "vhNotifiers.h"
#include "vhPresence.h"

namespace {
namespace qdncoreTakenDownWholeTest {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

const SPErr kRefused = SPFourCC("Fail");
// The artboard types' notifier of the product: the dispatcher's watcher
// runs a host timer for it.
constexpr int32_t kArtboardAdded = 184;
constexpr int32_t kDocumentOpened = 220;

// The failures the plug-in told on the debugger output.
size_t failuresTold() {
  const std::vector<std::string> output = winauto::debugOutput();
  return static_cast<size_t>(std::count_if(output.begin(), output.end(), [](const std::string& line) {
    return line.rfind("General plugin error: ", 0) == 0;
  }));
}

class TakenDownWhole : public qdntest::LoadedPlugin {
 protected:
  // The product's menu items (a command, a submenu, a form's and, unless
  // left out, a timer's), its tool, its notifiers (one of a host
  // notification, one of the artboard watcher's) and every phase callback,
  // those in `throwing` raising after their work.
  static constexpr uint32_t kMenus = kVTPMenuCommand | kVTPMenuGroup | kVTPMenuTimer | kVTPMenuFields | kVTPMenuTool;
  void configure(uint32_t throwing = 0, uint32_t menus = kMenus) {
    menus_ = menus;
    TestProduct::setMenus(menus);
    TestProduct::setNotifiers({kDocumentOpened, kArtboardAdded});
    TestProduct::setCallbacks(kVTPPhases | kVTPMessages, throwing);
  }
  // The start-up pair and the application-started notification, as the host
  // sends them (to each of its notifiers of that type); then the product's
  // own timer and its form of fields in a panel, made from its menu and
  // left for the quit. False when they could not be made (a launch that
  // failed left no menu).
  bool launch() {
    send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
    vhost::Notifiers::instance().notify(kAIApplicationStartedNotifier);
    bool made = true;
    for (const char* item : {"Test Timer", "Test Fields Panel"}) {
      if (!(menus_ & kVTPMenuTimer) && std::string(item) == "Test Timer") continue;
      AIMenuItemHandle chosen = nullptr;
      std::string problem;
      made = vhost::Menus::instance().choose("Object Utilities", item, chosen, problem) && made;
    }
    return made;
  }
  // Sends what reaches the product while it stands: the message its
  // subscription takes, its probe notifier's notification and its menu
  // command. Whether any of them reached it (it recorded something).
  bool reachesTheProduct() {
    const size_t before = TestProduct::events().size();
    send("Vorlane Test", "Probe");
    vhost::Notifiers::instance().notify("AI Application Activated Notifier");
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    vhost::Menus::instance().choose("Object Utilities", "Test Command", chosen, problem);
    return TestProduct::events().size() != before;
  }
  void quitNotification() { vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier); }
  void shutdownMessage() { send(kSPInterfaceCaller, kSPInterfaceShutdownSelector); }

  // What the host holds of the plug-in after a clean run's shutdown
  // message: the notifiers made without a callback stay active, as the
  // host keeps every notifier once added; nothing else.
  vhost::Presence cleanlyShutDown() {
    EXPECT_TRUE(reloadPlugin(0, 1.0, false));
    configure();
    EXPECT_TRUE(launch());
    quitNotification();
    shutdownMessage();
    const vhost::Presence clean = vhost::pluginPresence();
    EXPECT_EQ(clean.locks, 0);
    EXPECT_TRUE(clean.suites.empty()) << clean.text();
    EXPECT_TRUE(clean.menuItems.empty()) << clean.text();
    EXPECT_TRUE(clean.timers.empty()) << clean.text();
    return clean;
  }

  uint32_t menus_ = kMenus;
};

// Every phase callback the product sets (kVTPPhases), raising after its
// work: the plug-in is down after the host's shutdown message, whole.
TEST_F(TakenDownWhole, APhaseCallbackThatRaisesLeavesNothingOfThePluginAfterTheShutdownMessage) {
  const vhost::Presence clean = cleanlyShutDown();
  for (uint32_t phase = 1; phase <= kVTPPhases; phase <<= 1) {
    if (!(phase & kVTPPhases)) continue;
    SCOPED_TRACE("phase callback bit " + std::to_string(phase));
    ASSERT_TRUE(reloadPlugin(0, 1.0, false));
    configure(phase);
    winauto::clearDebugOutput();
    const vhost::Presence before = vhost::pluginPresence();

    const bool launched = launch();
    EXPECT_EQ(launched, !(phase & (kVTPStartup | kVTPPostStartup)));
    // What the check below sends reaches a plug-in that stands.
    if (launched) EXPECT_TRUE(reachesTheProduct());
    quitNotification();
    shutdownMessage();
    // A launch that failed is withdrawn whole, its notifiers stopped too.
    const bool launchFailed = (phase & (kVTPStartup | kVTPPostStartup)) != 0;
    const vhost::Presence& expected = launchFailed ? before : clean;
    const vhost::Presence after = vhost::pluginPresence();
    EXPECT_TRUE(after == expected) << "expected:\n" << expected.text() << "after:\n" << after.text();
    EXPECT_EQ(TestProduct::eventsStartingWith("destroy"), Events{"destroy same"});
    EXPECT_EQ(failuresTold(), 1u) << ::testing::PrintToString(winauto::debugOutput());
    EXPECT_TRUE(TestProduct::eventsStartingWith("phases unlike").empty());

    // Nothing of it is reached any more.
    EXPECT_FALSE(reachesTheProduct());
  }
}

// The host refuses to stop the artboard watcher's timer as the plug-in
// shuts down, with the product's own timer and without it: the product's
// removal of its artboard notifier, in its shutdown callback, is done and
// raises nothing (the timer ticks for nothing until it stops), so the
// callback runs to its end and lets go of all it holds; the dispatcher
// gives the timer back as its going does, the shutdown ends, nothing is
// told, and the host holds no lock, suite, notifier, menu item or window of
// the plug-in.
TEST_F(TakenDownWhole, TheArtboardWatchersTimerRefusedAtTheShutdownEndsNothing) {
  const vhost::Presence clean = cleanlyShutDown();
  for (const uint32_t menus : {kMenus, kMenus & ~kVTPMenuTimer}) {
    SCOPED_TRACE((menus & kVTPMenuTimer) ? "with the product's timer" : "the watcher's timer alone");
    ASSERT_TRUE(reloadPlugin(0, 1.0, false));
    configure(0, menus);
    ASSERT_TRUE(launch());
    ASSERT_FALSE(vhost::pluginPresence().timers.empty());
    quitNotification();
    winauto::clearDebugOutput();
    host().failFunction(kAITimerSuite, kAITimerSuiteVersion, 3, kRefused);  // SetTimerActive
    shutdownMessage();
    host().clearFailures();
    vhost::Presence after = vhost::pluginPresence();
    EXPECT_EQ(TestProduct::eventsStartingWith("shutdown ").size(), 1u);
    EXPECT_EQ(TestProduct::eventsStartingWith("destroy"), Events{"destroy same"});
    EXPECT_EQ(failuresTold(), 0u) << ::testing::PrintToString(winauto::debugOutput());
    // The timers the host would not stop stay active in it, with the host's
    // own window timer that runs them; nothing else.
    EXPECT_FALSE(after.timers.empty());
    after.timers = clean.timers;
    after.windowTimers = clean.windowTimers;
    EXPECT_TRUE(after == clean) << "clean:\n" << clean.text() << "after:\n" << after.text();
    const vhost::QuitReport quit = vhost::quitPlugin();
    EXPECT_EQ(quit.locksHeld, 0);
    EXPECT_TRUE(quit.suitesHeld.empty());
  }
}

// A start-up pair sent again while the plug-in lives keeps the first one's
// lock and notifiers: each application notification runs its phase once,
// and no lock is left after the shutdown. A lock that the host refused the
// first time is asked for again.
TEST_F(TakenDownWhole, ASecondStartupKeepsTheFirstOnesLockAndNotifiers) {
  const vhost::Presence clean = cleanlyShutDown();
  for (const bool firstLockRefused : {false, true}) {
    SCOPED_TRACE(firstLockRefused ? "the first lock refused" : "the first lock taken");
    ASSERT_TRUE(reloadPlugin(0, 1.0, false));
    TestProduct::setCallbacks(kVTPPhases);
    if (firstLockRefused) host().failFunction(kSPAccessSuite, kSPAccessSuiteVersion, 0, kRefused, 1);
    send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
    host().clearFailures();
    EXPECT_EQ(vhost::pluginPresence().locks, firstLockRefused ? 0 : 1);
    send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
    EXPECT_EQ(vhost::pluginPresence().locks, 1);
    vhost::Notifiers::instance().notify(kAIApplicationStartedNotifier);
    EXPECT_EQ(TestProduct::eventsStartingWith("postStartup").size(), 1u);
    quitNotification();
    EXPECT_EQ(TestProduct::eventsStartingWith("preShutdown").size(), 1u);
    shutdownMessage();
    const vhost::Presence after = vhost::pluginPresence();
    EXPECT_EQ(after.locks, 0);
    EXPECT_TRUE(after.suites.empty()) << after.text();
    EXPECT_EQ(after.notifiers, clean.notifiers) << "clean:\n" << clean.text() << "after:\n" << after.text();
  }
}

// Each call of the shutdown message's handling that the host can refuse,
// refused alone (the calls taken from a clean run's log): whatever the
// host refuses, no raise reaches a destructor or another step that cannot
// meet it (the process would end), the product's shutdown callback runs to
// its end as in the clean run, its tear-down hook runs once, a failure is
// told at most once, the host holds no window of the plug-in's after it
// (one whose object's code goes with the library), and no menu item and no
// notifier but one whose stopping it refused.
TEST_F(TakenDownWhole, EachCallOfTheShutdownRefusedAloneEndsNothing) {
  using Key = std::tuple<std::string, int, int>;
  const vhost::Presence clean = cleanlyShutDown();
  // The clean run's calls of the shutdown message, in order.
  ASSERT_TRUE(reloadPlugin(0, 1.0, false));
  configure();
  ASSERT_TRUE(launch());
  quitNotification();
  host().setCallLogging(true);
  host().clearLog();
  shutdownMessage();
  // The product's shutdown callback, which ran to its end.
  const Events cleanShutdown = TestProduct::eventsStartingWith("shutdown ");
  ASSERT_EQ(cleanShutdown.size(), 1u);
  std::map<Key, int> calls;
  for (const vhost::SuiteCall& call : host().calls())
    if (vhost::Host::answersAnError(call.suite, call.version, call.function))
      ++calls[Key{call.suite, call.version, call.function}];
  // The acquisitions of the test's own suite, through which the product
  // tells what it did, are the test's, not the plug-in's.
  std::vector<bool> ownAcquisition;
  for (const vhost::Host::BasicCall& call : host().basicCalls())
    if (call.function == 0) ownAcquisition.push_back(call.suite == kVTPControlSuite);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(vhost::pluginPresence().locks, 0);

  for (const auto& [key, count] : calls) {
    const auto& [suite, version, function] = key;
    for (int nth = 0; nth < count; ++nth) {
      if (key == Key{"SP Basic Suite", 4, 0} && static_cast<size_t>(nth) < ownAcquisition.size() &&
          ownAcquisition[nth])
        continue;
      SCOPED_TRACE(suite + " " + std::to_string(version) + " function " + std::to_string(function) + ", call " +
                   std::to_string(nth + 1));
      ASSERT_TRUE(reloadPlugin(0, 1.0, false));
      configure();
      ASSERT_TRUE(launch());
      quitNotification();
      winauto::clearDebugOutput();
      host().failFunction(suite, version, function, kRefused, 1, nth);
      shutdownMessage();
      host().clearFailures();
      EXPECT_EQ(TestProduct::eventsStartingWith("shutdown "), cleanShutdown);
      EXPECT_EQ(TestProduct::eventsStartingWith("destroy"), Events{"destroy same"});
      EXPECT_LE(failuresTold(), 1u) << ::testing::PrintToString(winauto::debugOutput());
      const vhost::Presence after = vhost::pluginPresence();
      EXPECT_EQ(after.windows, clean.windows) << after.text();
      // The lock and the suites go whatever else the host refused: a
      // refused unlock keeps them all, a refused release the one suite the
      // host would not take back.
      const bool unlockRefused = suite == kSPAccessSuite && function == 1;
      const bool releaseRefused = key == Key{"SP Basic Suite", 4, 1};
      if (!unlockRefused) {
        EXPECT_EQ(after.locks, 0) << after.text();
        EXPECT_EQ(after.suites.size(), releaseRefused ? 1u : 0u) << after.text();
      }
      const bool stopRefused = suite == kAINotifierSuite || suite == kAIMenuSuite;
      if (!stopRefused) {
        EXPECT_EQ(after.notifiers, clean.notifiers) << after.text();
        EXPECT_TRUE(after.menuItems.empty()) << after.text();
      }
    }
  }
  // A refused unlock keeps the suites: the last row's plug-in goes with a
  // fresh one.
  ASSERT_TRUE(reloadPlugin(0, 1.0, false));
}

}  // namespace qdncoreTakenDownWholeTest
}  // namespace
