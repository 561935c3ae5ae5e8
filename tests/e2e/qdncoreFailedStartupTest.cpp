// A start-up that fails leaves no half-started plug-in, through the simulated
// host and the real test plug-in library: whatever point an exception ends
// the start-up at, the plug-in takes down what it had put in the host and
// the window system, tells the failure once on the debugger output, and
// ignores every later message until the next start-up pair.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhLifeCycle.h"
#include "vhMenus.h"
#include "vhNotifiers.h"
#include "vhPresence.h"

namespace {
namespace qdncoreFailedStartupTest {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr uint32_t kEveryPhase = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown;
// "SP Plug-ins Suite" function 8 gives the plug-in's file; the base layer
// asks for it first as it starts, the user-interface layer next.
constexpr int kPluginFileFunction = 8;
const SPErr kRefused = SPFourCC("Fail");
const std::string kRefusalTold = "General plugin error: " + std::to_string(kRefused) + "\n";

class FailedStartup : public qdntest::LoadedPlugin {
 protected:
  // The test product adds its menu items (a command and a submenu with an
  // item) and notifiers of two types at start-up.
  void addProductObjects() {
    TestProduct::setMenus(kVTPMenuCommand | kVTPMenuGroup);
    TestProduct::setNotifiers({220, 230});
  }
};

TEST_F(FailedStartup, AStartupEndedAtAnyPointLeavesTheHostAsItFoundIt) {
  struct Row {
    const char* point;
    int failedFileRequest;  // the request for the plug-in's file that the host refuses (0: none)
    bool startupThrows;     // the client's start-up callback throws after adding its objects
    std::string told;       // the debugger output
  };
  const Row rows[] = {
      {"in the base layer", 1, false, kRefusalTold},
      {"in the user-interface layer", 2, false, kRefusalTold},
      {"in the client's start-up", 0, true, "General plugin error: 1163412304\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.point);
    ASSERT_TRUE(reloadPlugin(0, 1.0, false));
    addProductObjects();
    TestProduct::setCallbacks(kEveryPhase, row.startupThrows ? uint32_t{kVTPStartup} : 0u);
    if (row.failedFileRequest)
      host().failFunction("SP Plug-ins Suite", 6, kPluginFileFunction, kRefused, 1, row.failedFileRequest - 1);
    winauto::clearDebugOutput();
    const vhost::Presence before = vhost::pluginPresence();

    EXPECT_EQ(send(kSPInterfaceCaller, kSPInterfaceStartupSelector), kSPNoError);
    host().clearFailures();
    EXPECT_EQ(winauto::debugOutput(), Events{row.told});
    const vhost::Presence after = vhost::pluginPresence();
    EXPECT_TRUE(after == before) << "before:\n" << before.text() << "after:\n" << after.text();

    // The plug-in is gone: the rest of the host's messages reach nothing.
    const size_t eventsThen = TestProduct::events().size();
    EXPECT_EQ(vhost::Notifiers::instance().notify(kAIApplicationStartedNotifier), 0);
    postStartup();
    preShutdown();
    EXPECT_EQ(TestProduct::events().size(), eventsThen);
    EXPECT_EQ(TestProduct::events().back(), "destroy same");
    const vhost::QuitReport quit = vhost::quitPlugin();
    EXPECT_TRUE(quit.clean()) << ::testing::PrintToString(quit.lines());
    EXPECT_EQ(winauto::debugOutput(), Events{row.told}) << "told once";
  }
}

// The same start-up without a failure stands whole: the product's items,
// notifiers and lock are there.
TEST_F(FailedStartup, AStartupWithoutAFailureStandsWhole) {
  addProductObjects();
  TestProduct::setCallbacks(kEveryPhase);
  startup();
  const vhost::Presence started = vhost::pluginPresence();
  EXPECT_EQ(started.menuItems, (Events{"Object Utilities Test Command", "About Test Plugins",
                                       "About Test Plugins Test Grouped"}));
  EXPECT_FALSE(started.notifiers.empty());
  EXPECT_EQ(started.locks, 1);
  postStartup();
  EXPECT_EQ(TestProduct::events().back(), "postStartup 01100000");
  preShutdown();
  const vhost::QuitReport quit = vhost::quitPlugin();
  EXPECT_TRUE(quit.clean()) << ::testing::PrintToString(quit.lines());
}

// A start-up pair after a failed one builds a plug-in afresh. (The host
// keeps the name of a group once made while the library stays loaded, so
// the product adds its command only.)
TEST_F(FailedStartup, AStartupAfterAFailedOneBuildsThePluginAfresh) {
  TestProduct::setMenus(kVTPMenuCommand);
  TestProduct::setCallbacks(kEveryPhase, kVTPStartup);
  send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
  EXPECT_TRUE(vhost::pluginPresence().menuItems.empty());

  TestProduct::setCallbacks(kEveryPhase);
  startup();
  EXPECT_EQ(vhost::pluginPresence().menuItems, Events{"Object Utilities Test Command"});
  EXPECT_EQ(vhost::pluginPresence().locks, 1);
  EXPECT_EQ(TestProduct::eventsStartingWith("setup"), (Events{"setup 1", "setup 2"}));
  postStartup();
  EXPECT_EQ(TestProduct::events().back(), "postStartup 01100000");
  preShutdown();
  const vhost::QuitReport quit = vhost::quitPlugin();
  EXPECT_TRUE(quit.clean()) << ::testing::PrintToString(quit.lines());
}

}  // namespace qdncoreFailedStartupTest
}  // namespace
