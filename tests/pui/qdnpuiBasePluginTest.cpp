// The user-interface plug-in layer's construction and destruction.

#include "qdnpuiBasePlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qdnTestHost.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace {

using qdn::pui::BasePlugin;

class PuiBasePluginTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  }
  void TearDown() override {
    host().unloadPlugin();
    TestHost::TearDown();
  }
};

TEST_F(PuiBasePluginTest, ConstructionMakesTheToolkitStateWithItsStartingValues) {
  auto plugin = std::make_unique<BasePlugin>(host().pluginRef(), "Vorlane Test");
  EXPECT_EQ(BasePlugin::instance(), plugin.get());
  qdn::aip::PluginGlobals* registry = qdn::aip::existingPluginGlobals();
  ASSERT_NE(registry, nullptr);
  const qdn::pui::__UIGlobals* state = registry->uiGlobals;
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->coreGlobals, nullptr);  // the intermediate plug-in's to make
  EXPECT_TRUE(state->floatingDialogs.empty());
  EXPECT_TRUE(state->modalDialogs.empty());
  EXPECT_TRUE(state->borderlessPanels.empty());
  EXPECT_TRUE(state->controlBars.empty());
  EXPECT_TRUE(state->panels.empty());
  for (const qdn::pui::Widget* widget : state->runningCallbackWidgets) EXPECT_EQ(widget, nullptr);
  for (uint8_t flag : state->widgetFlags) EXPECT_EQ(flag, 0);
  EXPECT_TRUE(state->uiAvailable);
  EXPECT_TRUE(state->columnViewsReportChanges);
  EXPECT_TRUE(state->listsReportChanges);
  EXPECT_TRUE(state->hierarchicalViewsReportChanges);
  EXPECT_TRUE(state->hierarchicalColumnViewsReportChanges);
  EXPECT_EQ(state->nextPanelPosition.x, 200.0);
  EXPECT_EQ(state->nextPanelPosition.y, 200.0);
  EXPECT_FALSE(state->modalLoopRunning);
  EXPECT_FALSE(state->fontOverride);
  EXPECT_FALSE(state->largeFont);
  EXPECT_EQ(state->svgRendererParent, nullptr);
  EXPECT_EQ(state->svgRendererView, nullptr);
  EXPECT_EQ(state->svgRendererViewSize.width, 1000.0);
  EXPECT_EQ(state->svgRendererViewSize.height, 1000.0);

  plugin.reset();
  EXPECT_EQ(BasePlugin::instance(), nullptr);
  if (qdn::aip::PluginGlobals* after = qdn::aip::existingPluginGlobals()) {
    EXPECT_EQ(after->uiGlobals, nullptr);
  }
}

TEST_F(PuiBasePluginTest, ASecondLayerLeavesTheInstanceAndDestroyingEitherClearsIt) {
  auto first = std::make_unique<BasePlugin>(host().pluginRef(), "First");
  // Each layer keeps its own toolkit state in the registry while it lives.
  qdn::pui::__UIGlobals* firstState = qdn::aip::existingPluginGlobals()->uiGlobals;
  {
    BasePlugin second(host().pluginRef(), "Second");
    EXPECT_EQ(BasePlugin::instance(), first.get());
  }
  EXPECT_EQ(BasePlugin::instance(), nullptr);
  qdn::aip::existingPluginGlobals()->uiGlobals = firstState;
}

}  // namespace
