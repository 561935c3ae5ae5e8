// The core's part of the phases as the host runs the real test plug-in
// library: the order of its subscriptions and registrations at start-up,
// fast exit on host 25.1, document windows tracked through the host's
// document notifications, and nothing left at shutdown.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <AIPluginGroup.h>
#include <AIPreference.h>
#include <winauto.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestFonts.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhDocumentEvents.h"
#include "vhDocuments.h"
#include "vhLifeCycle.h"
#include "vhNotifiers.h"
#include "vhPluginGroups.h"

namespace {
namespace qdncorePhasesTest {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr uint32_t kEveryPhase = kVTPStartup | kVTPPostStartup | kVTPPreShutdown | kVTPShutdown;

// The events from `first` to `last`, both included; empty when either is
// missing.
Events between(const std::string& first, const std::string& last) {
  const Events& events = TestProduct::events();
  auto begin = std::find(events.begin(), events.end(), first);
  auto end = std::find(begin, events.end(), last);
  if (begin == events.end() || end == events.end()) return Events{};
  return Events(begin, end + 1);
}

// What the host noted of the plug-in's registrations, in order: each
// notifier's type and each plug-in group's name.
Events registrations() {
  Events out;
  for (AINotifierHandle n : vhost::Notifiers::instance().notifiers()) out.push_back("notifier: " + n->type);
  for (AIPluginGroupHandle g : vhost::PluginGroups::instance().groups()) out.push_back("group: " + g->name);
  return out;
}

class CorePhasesTest : public qdntest::LoadedPlugin {
 protected:
  void SetUp() override {
    LoadedPlugin::SetUp();
    TestProduct::setCallbacks(kEveryPhase);
    TestProduct::setStartupLog(true);
  }
};

// Verifies the start-up order: the layers below first, then the core's
// subscriptions to the document and font notifications, the font list, the
// custom-art group, and only then the client's callback.
TEST_F(CorePhasesTest, StartupSubscribesAndRegistersInOrderBeforeTheClient) {
  startup();
  EXPECT_EQ(between("log: Ending intermediate plugin startup", "log: Ending qdn_core plugin startup"),
            (Events{"log: Ending intermediate plugin startup",
                    "log: Subscribing to document open/close notifiers",
                    "log: Subscribing to font list changed notifier",
                    "log: Building cached platform font list",
                    "log: Starting intermediate plugin font list change handler",
                    "log: Ending intermediate plugin font list change handler",
                    "log: Registering generic plugin custom art group",
                    "log: Passing startup event to client of qdn_core plugin",
                    "startup 10000000",
                    "log: Ending qdn_core plugin startup"}));
  EXPECT_EQ(TestProduct::events().front(), "setup 1");
  EXPECT_EQ(TestProduct::events()[1], "log: Beginning qdn_core plugin startup");

  const Events registered = registrations();
  ASSERT_GE(registered.size(), 4u);
  EXPECT_EQ(Events(registered.end() - 4, registered.end()),
            (Events{"notifier: AI Document Opened Notifier", "notifier: AI Document About To Close Notifier",
                    "notifier: AI Font List Changed Notifier", "group: " + host().pluginName() + " Custom Art"}));
  // The lower layers' subscriptions come first: the base layer's, then the
  // user-interface layer's brightness notifier.
  EXPECT_EQ(registered.front(), "notifier: AI Application Started Notifier");
  EXPECT_EQ(registered[registered.size() - 5], "notifier: AI UI Brightness Changed Notifier");
  EXPECT_EQ(registered[registered.size() - 6], "notifier: AI Current Layer Notifier");
  // One host notifier per notifier type, under the plug-in's name.
  for (AINotifierHandle n : vhost::Notifiers::instance().notifiers()) {
    if (n->type == kAIDocumentOpenedNotifier) {
      EXPECT_EQ(n->name, host().pluginName() + " Notifier 220");
    }
    if (n->type == kAIDocumentAboutToCloseNotifier) {
      EXPECT_EQ(n->name, host().pluginName() + " Notifier 200");
    }
    if (n->type == kAIFontListChangedNotifier) {
      EXPECT_EQ(n->name, host().pluginName() + " Notifier 450");
    }
  }
  const AIPluginGroupHandle group = vhost::PluginGroups::instance().groups().back();
  EXPECT_EQ(group->plugin, host().pluginRef());
  EXPECT_EQ(group->major, 1);
  EXPECT_EQ(group->minor, 0);
  EXPECT_EQ(group->description, host().pluginName() + " Custom Art");
  EXPECT_EQ(group->options, 4096);
  // The plug-in group and preference suites are held from start-up on.
  EXPECT_EQ(host().acquireCount(kAIPluginGroupSuite, kAIPluginGroupSuiteVersion), 1);
  EXPECT_EQ(host().acquireCount(kAIPreferenceSuite, kAIPreferenceSuiteVersion), 1);
  shutdown();
}

TEST_F(CorePhasesTest, FastExitIsTurnedOffOnHost25Point1Only) {
  struct Row {
    int major, minor;
    bool turnedOff;
  };
  for (const Row& row : {Row{25, 1, true}, Row{25, 0, false}, Row{25, 2, false}, Row{26, 1, false}}) {
    SCOPED_TRACE(std::to_string(row.major) + "." + std::to_string(row.minor));
    vhost::Application& app = vhost::Application::instance();
    app.setHostVersion(row.major, row.minor);
    app.setPreference("", "AiFastExit", 1);
    startup();
    double value = -1;
    ASSERT_TRUE(app.preference("", "AiFastExit", value));
    EXPECT_EQ(value, row.turnedOff ? 0 : 1);
    shutdown();
    std::string error;
    host().unloadPlugin();
    host().reset();
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  }
}

// Verifies a document's life through the host: its window is found when it
// opens and forgotten when it is about to close, by the core's own
// notifiers.
TEST_F(CorePhasesTest, ADocumentOpenedAndClosedHasItsWindowTracked) {
  vhost::launchPlugin();
  const size_t before = TestProduct::events().size();
  vhost::Document* document = vhost::openDocument(std::make_unique<vhost::Document>("Brochure"));
  ASSERT_NE(document, nullptr);
  ASSERT_NE(vhost::Documents::instance().window(document), nullptr);
  Events opening(TestProduct::events().begin() + static_cast<long>(before), TestProduct::events().end());
  EXPECT_EQ(opening, (Events{"log: Starting intermediate plugin doc opened handler", "log: Getting current document",
                             "log: Checking for current document HWND", "log: Getting main Illustrator HWND",
                             "log: Enumerating all open windows", "log: Finished enumerating",
                             "log: Looking for descendants of main AI window", "log: New document window found",
                             "log: Ending intermediate plugin doc opened handler"}));
  const size_t opened = TestProduct::events().size();
  EXPECT_TRUE(vhost::closeDocument(document));
  Events closing(TestProduct::events().begin() + static_cast<long>(opened), TestProduct::events().end());
  EXPECT_EQ(closing, (Events{"log: Starting intermediate plugin doc closed handler", "log: Getting current document",
                             "log: Forgetting document HWND, if applicable",
                             "log: Ending intermediate plugin doc closed handler"}));
  EXPECT_EQ(vhost::Documents::instance().count(), 0u);
  EXPECT_TRUE(vhost::quitPlugin().clean());
}

// Regression: a second start-up used to register the core's three notifiers
// and its custom-art group again, so each core handler ran twice per
// notification. The rest of the phase runs again.
TEST_F(CorePhasesTest, ASecondStartupKeepsTheFirstOnesNotifiersAndGroup) {
  startup();
  startup();
  const auto count = [](const std::string& event) {
    return std::count(TestProduct::events().begin(), TestProduct::events().end(), event);
  };
  EXPECT_EQ(count("log: Building cached platform font list"), 2);
  EXPECT_EQ(std::count_if(TestProduct::events().begin(), TestProduct::events().end(),
                          [](const std::string& e) { return e.rfind("startup ", 0) == 0; }),
            2);
  vhost::Document* document = vhost::openDocument(std::make_unique<vhost::Document>("Brochure"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(count("log: Starting intermediate plugin doc opened handler"), 1);
  int groups = 0;
  for (AIPluginGroupHandle g : vhost::PluginGroups::instance().groups())
    if (g->name == host().pluginName() + " Custom Art") ++groups;
  EXPECT_EQ(groups, 1);
  EXPECT_TRUE(vhost::closeDocument(document));
  preShutdown();
  shutdown();
}

// Regression: an installed font whose "name" table claims more than it holds
// is left out of the font list; the host goes on and the plug-in starts and
// stops as always.
TEST_F(CorePhasesTest, AMalformedInstalledFontDoesNotStopTheStartup) {
  qdntest::TempDir fonts;
  std::string table = qdntest::nameTable({{3, 1, 0x409, 1, qdntest::utf16BE(u"Quill")}});
  table[3] = '\xFF';  // 255 records claimed, 1 there
  table[6 + 8] = '\xFF';  // and a string far longer than the table
  ASSERT_TRUE(winauto::addFontFile(fonts.write("broken.ttf", qdntest::fontFile({{"name", table}})), "Quill Broken"));
  vhost::launchPlugin();
  const Events building = between("log: Building cached platform font list", "log: Registering generic plugin custom art group");
  EXPECT_EQ(building.size(), 4u);
  EXPECT_FALSE(between("log: Passing startup event to client of qdn_core plugin", "log: Ending qdn_core plugin startup").empty());
  EXPECT_TRUE(vhost::quitPlugin().clean());
  winauto::removeAddedFonts();
}

// Verifies the end: the client first, then the core's dispatcher, which
// ends the core's subscriptions, then the layers; no suite is left held.
TEST_F(CorePhasesTest, ShutdownLeavesNoNotifierActiveAndNoSuiteHeld) {
  vhost::launchPlugin();
  preShutdown();
  shutdown();
  int coreNotifiers = 0;
  for (AINotifierHandle n : vhost::Notifiers::instance().notifiers()) {
    if (n->name.rfind(host().pluginName() + " Notifier ", 0) != 0) continue;
    ++coreNotifiers;
    EXPECT_FALSE(n->active) << n->name;
  }
  EXPECT_EQ(coreNotifiers, 3);
  EXPECT_TRUE(host().suitesStillAcquired().empty());
  EXPECT_EQ(vhost::Application::instance().pluginLocks(), 0);
  const Events lines = between("log: Beginning qdn_core plugin shutdown", "log: Ending qdn_core plugin shutdown");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Events(lines.begin(), lines.begin() + 5),
            (Events{"log: Beginning qdn_core plugin shutdown", "log: Passing shutdown event to client of qdn_core plugin",
                    "shutdown 01010110", "log: Cleaning up event dispatcher",
                    "log: Passing shutdown event to intermediate plugin"}));
}

}  // namespace qdncorePhasesTest
}  // namespace
