// The user-interface plug-in layer: construction, destruction and the
// passing of the phases to the base layer.

#include "qdnpuiBasePlugin.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "qdnTestPlugin.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnpuiUIGlobals.h"

namespace {

using qdn::pui::BasePlugin;

class PuiBasePluginTest : public qdntest::TestPlugin {
 protected:
  qdn::aip::BasePlugin* makePlugin(SPPluginRef pluginRef) override { return new BasePlugin(pluginRef, "Vorlane Test"); }

  BasePlugin* ui() { return static_cast<BasePlugin*>(plugin); }

  // The "StartupLog" lines written from now on.
  void recordLog() { plugin->addLogStream("StartupLog", &log_); }
  std::string logText() const { return log_.str(); }

 private:
  std::ostringstream log_;
};

TEST_F(PuiBasePluginTest, ConstructionMakesTheToolkitStateWithItsStartingValues) {
  EXPECT_EQ(BasePlugin::instance(), ui());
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
  for (const qdn::pui::Widget* widget :
       {state->clickWidget, state->doubleClickWidget, state->valueChangedWidget, state->valueChangingWidget,
        state->focusedWidget, state->blurredWidget, state->currentCellClickWidget, state->currentCellEditWidget,
        state->currentExpandWidget, state->currentMouseEnterWidget, state->currentMouseMoveWidget,
        state->currentMouseLeaveWidget, state->currentMouseDownWidget, state->currentMouseDragWidget,
        state->currentMouseUpWidget, state->currentDrawWidget})
    EXPECT_EQ(widget, nullptr);
  for (uint8_t flag : {state->suppressValueChanging, state->suppressValueChanged, state->suppressTreeExpand,
                       state->suppressTreeColumnExpand, state->suppressSelectionChange})
    EXPECT_EQ(flag, 0);
  EXPECT_TRUE(state->uiAvailable);
  for (uint8_t flag :
       {state->entriesOwned, state->columnEntriesOwned, state->treeEntriesOwned, state->treeColumnEntriesOwned})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(state->nextPanelPosition.x, 200.0);
  EXPECT_EQ(state->nextPanelPosition.y, 200.0);
  EXPECT_FALSE(state->modalRunning);
  EXPECT_FALSE(state->fontSizeOverride);
  EXPECT_FALSE(state->largeFont);
  EXPECT_EQ(state->svgHostWindow, nullptr);
  EXPECT_EQ(state->svgHelper, nullptr);
  EXPECT_EQ(state->svgViewSize.width, 1000.0);
  EXPECT_EQ(state->svgViewSize.height, 1000.0);
}

TEST_F(PuiBasePluginTest, DestructionDeletesTheToolkitStateAndClearsTheInstance) {
  recordLog();
  deletePlugin();
  EXPECT_EQ(BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);  // the base layer's destruction ends the registry
  const std::string text = logText();
  const size_t start = text.find("Beginning UI plugin destruction\n");
  ASSERT_NE(start, std::string::npos);
  // The base layer's destruction follows.
  EXPECT_EQ(text.substr(start),
            "Beginning UI plugin destruction\n"
            "Cleaning up globals\n"
            "Setting UI plugin instance to NULL\n"
            "Ending UI plugin destruction\n"
            "Cleaning up globals\n"
            "Setting base plugin instance to NULL\n");
}

TEST_F(PuiBasePluginTest, EachPhaseRunsTheBaseLayersFirstAndLogsAroundIt) {
  recordLog();
  EXPECT_EQ(ui()->startup(), 0);
  EXPECT_EQ(ui()->postStartup(), 0);
  EXPECT_EQ(ui()->preShutdown(), 0);
  EXPECT_EQ(ui()->shutdown(), 0);
  const std::string text = logText();
  struct Row {
    const char* before;
    const char* base;
    const char* after;
  };
  for (const Row& row :
       {Row{"Beginning UI plugin startup\nPassing startup event to base plugin\n", "Beginning base plugin startup\n",
            "Ending base plugin startup\n"},
        Row{"Beginning UI plugin post-startup\nPassing post-startup event to base plugin\n",
            "Beginning base plugin post-startup\n", "Ending base plugin post-startup\nEnding UI plugin post-startup\n"},
        Row{"Beginning UI plugin pre-shutdown\nPassing pre-shutdown event to base plugin\n",
            "Beginning base plugin pre-shutdown\n", "Ending base plugin pre-shutdown\nEnding UI plugin pre-shutdown\n"},
        Row{"Beginning UI plugin shutdown\nPassing shutdown event to base plugin\n", "Beginning base plugin shutdown\n",
            "Ending base plugin shutdown\n"}}) {
    SCOPED_TRACE(row.base);
    const size_t before = text.find(row.before);
    ASSERT_NE(before, std::string::npos);
    EXPECT_EQ(text.compare(before + std::string(row.before).size(), std::string(row.base).size(), row.base), 0);
    EXPECT_NE(text.find(row.after, before), std::string::npos);
  }
  EXPECT_TRUE(ui()->isShutDown());
}

TEST_F(PuiBasePluginTest, AFailingBaseStartupIsLoggedAndItsCodeAnswered) {
  recordLog();
  host().failFunction("SP Access Suite", 3, 0, qdntest::kRefused);
  EXPECT_EQ(ui()->startup(), 1000);
  EXPECT_NE(logText().find("Locking plugin failed\nBase plugin startup failed\n"), std::string::npos);
}

TEST_F(PuiBasePluginTest, AFailingBaseShutdownIsLoggedAndItsCodeAnswered) {
  recordLog();
  ASSERT_EQ(ui()->startup(), 0);
  host().failFunction("SP Access Suite", 3, 1, qdntest::kRefused);
  EXPECT_EQ(ui()->shutdown(), 4000);
  EXPECT_NE(logText().find("Unlocking plugin failed\nBase plugin shutdown failed\n"), std::string::npos);
}

}  // namespace
