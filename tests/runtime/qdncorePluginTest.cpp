// The plug-in handle and the intermediate plug-in, built in the test's
// process beside the simulated host.

#include "qdncorePlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipPluginGlobals.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreTool.h"
#include "qdnpuiBasePlugin.h"

namespace {

using qdn::core::Callback;
using qdn::core::Plugin;

// A callback that counts its live copies and appends its mark to a log when
// called.
class MarkCallback : public Callback {
 public:
  MarkCallback(std::string mark, std::vector<std::string>* log) : mark_(std::move(mark)), log_(log) { ++live; }
  MarkCallback(const MarkCallback& other) : Callback(), mark_(other.mark_), log_(other.log_) { ++live; }
  ~MarkCallback() override { --live; }
  void call() override { log_->push_back(mark_); }
  Callback* clone() const override { return new MarkCallback(*this); }

  static int live;

 private:
  std::string mark_;
  std::vector<std::string>* log_;
};
int MarkCallback::live = 0;

// Every callback pair of the handle, by name.
struct CallbackPair {
  const char* name;
  Callback* (Plugin::*get)() const;
  void (Plugin::*set)(const Callback&);
};

const std::vector<CallbackPair>& callbackPairs() {
  static const std::vector<CallbackPair> pairs = {
      {"startup", &Plugin::startupCallback, &Plugin::setStartupCallback},
      {"postStartup", &Plugin::postStartupCallback, &Plugin::setPostStartupCallback},
      {"preShutdown", &Plugin::preShutdownCallback, &Plugin::setPreShutdownCallback},
      {"shutdown", &Plugin::shutdownCallback, &Plugin::setShutdownCallback},
      {"menuGo", &Plugin::menuGoCallback, &Plugin::setMenuGoCallback},
      {"menuUpdate", &Plugin::menuUpdateCallback, &Plugin::setMenuUpdateCallback},
      {"brightnessChanged", &Plugin::brightnessChangedCallback, &Plugin::setBrightnessChangedCallback},
      {"preToolSelect", &Plugin::preToolSelectCallback, &Plugin::setPreToolSelectCallback},
      {"postToolSelect", &Plugin::postToolSelectCallback, &Plugin::setPostToolSelectCallback},
      {"preToolDeselect", &Plugin::preToolDeselectCallback, &Plugin::setPreToolDeselectCallback},
      {"postToolDeselect", &Plugin::postToolDeselectCallback, &Plugin::setPostToolDeselectCallback},
      {"preToolReselect", &Plugin::preToolReselectCallback, &Plugin::setPreToolReselectCallback},
      {"postToolReselect", &Plugin::postToolReselectCallback, &Plugin::setPostToolReselectCallback},
      {"preToolTrackCursor", &Plugin::preToolTrackCursorCallback, &Plugin::setPreToolTrackCursorCallback},
      {"postToolTrackCursor", &Plugin::postToolTrackCursorCallback, &Plugin::setPostToolTrackCursorCallback},
      {"preToolMouseDown", &Plugin::preToolMouseDownCallback, &Plugin::setPreToolMouseDownCallback},
      {"postToolMouseDown", &Plugin::postToolMouseDownCallback, &Plugin::setPostToolMouseDownCallback},
      {"preToolMouseDrag", &Plugin::preToolMouseDragCallback, &Plugin::setPreToolMouseDragCallback},
      {"postToolMouseDrag", &Plugin::postToolMouseDragCallback, &Plugin::setPostToolMouseDragCallback},
      {"preToolMouseUp", &Plugin::preToolMouseUpCallback, &Plugin::setPreToolMouseUpCallback},
      {"postToolMouseUp", &Plugin::postToolMouseUpCallback, &Plugin::setPostToolMouseUpCallback},
      {"preToolDecreaseDiameter", &Plugin::preToolDecreaseDiameterCallback,
       &Plugin::setPreToolDecreaseDiameterCallback},
      {"postToolDecreaseDiameter", &Plugin::postToolDecreaseDiameterCallback,
       &Plugin::setPostToolDecreaseDiameterCallback},
      {"preToolIncreaseDiameter", &Plugin::preToolIncreaseDiameterCallback,
       &Plugin::setPreToolIncreaseDiameterCallback},
      {"postToolIncreaseDiameter", &Plugin::postToolIncreaseDiameterCallback,
       &Plugin::setPostToolIncreaseDiameterCallback},
      {"preToolEditOptions", &Plugin::preToolEditOptionsCallback, &Plugin::setPreToolEditOptionsCallback},
      {"postToolEditOptions", &Plugin::postToolEditOptionsCallback, &Plugin::setPostToolEditOptionsCallback},
  };
  return pairs;
}

// A plug-in handle for the loaded test plug-in's reference, shut down and
// deleted at the end of each test.
class PluginTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    plugin_.reset(new Plugin(host().pluginRef(), "Vorlane Test"));
  }
  void TearDown() override {
    if (plugin_) {
      plugin_->shutdown();
      plugin_.reset();
    }
    host().unloadPlugin();
    EXPECT_EQ(MarkCallback::live, 0);
    TestHost::TearDown();
  }

  Plugin& plugin() { return *plugin_; }

  // What the callbacks stored in the plug-in record; it outlives the plug-in.
  std::vector<std::string> log;
  std::unique_ptr<Plugin> plugin_;
};

TEST_F(PluginTest, ConstructionBuildsEveryLayerAndTheRegistries) {
  EXPECT_EQ(plugin().pluginRef(), host().pluginRef());
  EXPECT_EQ(plugin().name(), "Vorlane Test");
  ASSERT_NE(qdn::pui::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::BasePlugin::instance(), qdn::pui::BasePlugin::instance());
  EXPECT_NE(qdn::core::coreGlobals(), nullptr);
  ASSERT_NE(plugin().dispatcher(), nullptr);
  EXPECT_NE(plugin().dispatcher()->data, nullptr);
  ASSERT_NE(plugin().tool(), nullptr);
  EXPECT_TRUE(plugin().tool()->isEmpty());
  EXPECT_EQ(plugin().aboutMenuItem(), nullptr);
  EXPECT_EQ(plugin().preferencesMenuItem(), nullptr);
  for (const CallbackPair& pair : callbackPairs()) EXPECT_EQ((plugin().*pair.get)(), nullptr) << pair.name;

  plugin_.reset();
  EXPECT_EQ(qdn::pui::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);  // the toolkit state that led to it is gone
}

TEST_F(PluginTest, EachCallbackSetterFillsItsOwnFieldWithAClone) {
  for (const CallbackPair& pair : callbackPairs()) {
    SCOPED_TRACE(pair.name);
    const MarkCallback mine(pair.name, &log);
    (plugin().*pair.set)(mine);
    Callback* stored = (plugin().*pair.get)();
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &mine);
    log.clear();
    stored->call();
    EXPECT_EQ(log, std::vector<std::string>{pair.name});
  }
  // One clone per field, none lost or shared.
  EXPECT_EQ(MarkCallback::live, static_cast<int>(callbackPairs().size()));
}

TEST_F(PluginTest, SettingACallbackAgainKeepsOnlyTheNewClone) {
  plugin().setStartupCallback(MarkCallback("first", &log));
  plugin().setStartupCallback(MarkCallback("second", &log));
  EXPECT_EQ(MarkCallback::live, 1);
  plugin().startupCallback()->call();
  EXPECT_EQ(log, std::vector<std::string>{"second"});

  // The stored callback handed back to its own setter.
  plugin().setStartupCallback(*plugin().startupCallback());
  EXPECT_EQ(MarkCallback::live, 1);
  plugin().startupCallback()->call();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
}

TEST_F(PluginTest, HeldMenuItemsAreCopiesOwnedByThePlugin) {
  const qdn::core::MenuItem item;
  plugin().setAboutMenuItem(item);
  plugin().setPreferencesMenuItem(item);
  ASSERT_NE(plugin().aboutMenuItem(), nullptr);
  ASSERT_NE(plugin().preferencesMenuItem(), nullptr);
  EXPECT_NE(plugin().aboutMenuItem(), &item);
  EXPECT_NE(plugin().aboutMenuItem(), plugin().preferencesMenuItem());
  plugin().setAboutMenuItem(*plugin().aboutMenuItem());
  EXPECT_NE(plugin().aboutMenuItem(), nullptr);
}

TEST_F(PluginTest, PhasesRunTheClientCallbacksAroundTheLayersAndSetTheFlags) {
  plugin().setStartupCallback(MarkCallback("startup", &log));
  plugin().setPostStartupCallback(MarkCallback("postStartup", &log));
  plugin().setPreShutdownCallback(MarkCallback("preShutdown", &log));
  plugin().setShutdownCallback(MarkCallback("shutdown", &log));

  EXPECT_FALSE(plugin().isStartedUp());
  EXPECT_EQ(plugin().startup(), 0);
  EXPECT_TRUE(plugin().isStartedUp());
  EXPECT_FALSE(plugin().isStartingUp());
  EXPECT_EQ(plugin().postStartup(), 0);
  EXPECT_TRUE(plugin().isPostStartedUp());
  EXPECT_EQ(plugin().preShutdown(), 0);
  EXPECT_TRUE(plugin().isPreShutDown());
  EXPECT_EQ(plugin().shutdown(), 0);
  EXPECT_TRUE(plugin().isShutDown());
  EXPECT_FALSE(plugin().isShuttingDown());
  // The shutdown phase deletes the dispatcher.
  EXPECT_EQ(plugin().dispatcher(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"startup", "postStartup", "preShutdown", "shutdown"}));
}

TEST(PluginWithoutReference, AnswersEverythingNeutrallyAndSetsNothing) {
  Plugin plugin(nullptr, "Nothing");
  std::vector<std::string> log;
  for (const CallbackPair& pair : callbackPairs()) {
    (plugin.*pair.set)(MarkCallback(pair.name, &log));
    EXPECT_EQ((plugin.*pair.get)(), nullptr) << pair.name;
  }
  EXPECT_EQ(MarkCallback::live, 0);
  plugin.setAboutMenuItem(qdn::core::MenuItem());
  plugin.setPreferencesMenuItem(qdn::core::MenuItem());
  EXPECT_EQ(plugin.aboutMenuItem(), nullptr);
  EXPECT_EQ(plugin.preferencesMenuItem(), nullptr);
  EXPECT_EQ(plugin.pluginRef(), nullptr);
  EXPECT_EQ(plugin.name(), "");
  EXPECT_EQ(plugin.dispatcher(), nullptr);
  EXPECT_EQ(plugin.tool(), nullptr);
  for (bool flag : {plugin.isStartingUp(), plugin.isStartedUp(), plugin.isPostStartingUp(), plugin.isPostStartedUp(),
                    plugin.isPreShuttingDown(), plugin.isPreShutDown(), plugin.isShuttingDown(), plugin.isShutDown()})
    EXPECT_FALSE(flag);
  EXPECT_EQ(plugin.startup(), 0);
  EXPECT_EQ(plugin.postStartup(), 0);
  EXPECT_EQ(plugin.preShutdown(), 0);
  EXPECT_EQ(plugin.shutdown(), 0);
  EXPECT_FALSE(plugin.isStartedUp());
  EXPECT_EQ(qdn::pui::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
}

}  // namespace
