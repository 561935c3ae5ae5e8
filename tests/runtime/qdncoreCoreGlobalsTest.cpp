// The core registry and the way to it.

#include "qdncoreCoreGlobals.h"

#include <gtest/gtest.h>

#include "qdnTestCoreRegistry.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace {

using qdn::core::CoreGlobals;

// Cleans up the bridge registry a test made by hand.
class CoreGlobalsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The lookup is existingPluginGlobals() because pluginGlobals() would make a bridge registry
    // just to have it deleted.
    if (qdn::aip::PluginGlobals* bridge = qdn::aip::existingPluginGlobals()) {
      // The toolkit state is unhooked first, so the bridge registry no longer points to it while
      // being destroyed; the fixture deletes that state itself through ui_.
      bridge->uiGlobals = nullptr;
      delete bridge;
    }
    // Tests that never made a toolkit state leave ui_ null, and deleting null does nothing.
    delete ui_;
  }
  qdn::pui::__UIGlobals* ui_ = nullptr;
};

TEST_F(CoreGlobalsTest, EveryMissingLinkMeansNoRegistryAndNothingIsMade) {
  // No bridge registry: nothing is found and nothing is made, the bridge
  // registry included.
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);
  // Asking for creation is not enough without a bridge registry, and the next check shows that the
  // attempt did not make one as a side effect.
  EXPECT_EQ(qdn::core::createCoreGlobals(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);

  // A bridge registry without a toolkit state.
  qdn::aip::PluginGlobals* bridge = qdn::aip::pluginGlobals();
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);
  EXPECT_EQ(qdn::core::createCoreGlobals(), nullptr);

  // A toolkit state without a core registry.
  ui_ = new qdn::pui::__UIGlobals;
  // From here both ui_ and the bridge registry point to the toolkit state, which is why TearDown
  // clears one link before deleting.
  bridge->uiGlobals = ui_;
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);

  CoreGlobals* globals = qdn::core::createCoreGlobals();
  ASSERT_NE(globals, nullptr);
  // The new registry hangs on the toolkit state, so the way to it runs from the bridge registry
  // through uiGlobals to coreGlobals.
  EXPECT_EQ(ui_->coreGlobals, globals);
  EXPECT_EQ(qdn::core::coreGlobals(), globals);

  // The toolkit state gone: the registry is unreachable again.
  bridge->uiGlobals = nullptr;
  // The links are followed again at each call: cutting one hides the registry at once, and
  // restoring it gives back the same object.
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);
  bridge->uiGlobals = ui_;
  EXPECT_EQ(qdn::core::coreGlobals(), globals);
}

TEST_F(CoreGlobalsTest, ANewRegistryIsEmpty) {
  qdntest::CoreRegistry registry;
  CoreGlobals* g = registry.globals();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->preferenceFiles.isEmpty() && g->preferences.isEmpty() && g->widgetGroups.isEmpty() &&
              g->radioGroups.isEmpty() && g->tabOrders.isEmpty() && g->cursors.isEmpty() &&
              g->widgets.isEmpty() && g->windows.isEmpty() && g->listEntries.isEmpty() &&
              g->columnEntries.isEmpty() && g->treeEntries.isEmpty() && g->treeColumnEntries.isEmpty() &&
              g->menuItems.isEmpty() && g->timers.isEmpty() && g->plugins.isEmpty() && g->documents.isEmpty() &&
              g->layers.isEmpty() && g->notifiers.isEmpty() && g->annotators.isEmpty() && g->art.empty() &&
              g->artboards.isEmpty() && g->artStyles.isEmpty() && g->documentViews.isEmpty() &&
              g->gradients.isEmpty() && g->patterns.isEmpty() && g->tools.isEmpty() && g->menuGroups.isEmpty());
  EXPECT_FALSE(g->asyncGetRequest);
  EXPECT_FALSE(g->asyncPostRequest);
  EXPECT_TRUE(g->panelWindows.empty());
  EXPECT_FALSE(g->dispatching);
  EXPECT_EQ(g->artboardTicks, 0);
  EXPECT_EQ(g->dispatcher, nullptr);
  // Each of these flags is checked together with its table, so that "not filled" and "empty" agree
  // at the start.
  EXPECT_FALSE(g->builtinMenuGroupNamesFilled);
  EXPECT_TRUE(g->builtinMenuGroupNames.isEmpty());
  EXPECT_FALSE(g->messageTypesFilled);
  EXPECT_TRUE(g->messageTypes.isEmpty());
  EXPECT_TRUE(g->fontList.empty());
  EXPECT_EQ(g->customArtGroup, nullptr);
  EXPECT_TRUE(g->dispatchStack.empty());
  EXPECT_FALSE(g->notifierTypesFilled);
  EXPECT_TRUE(g->notifierTypes.isEmpty());
  EXPECT_TRUE(g->documentWindows.empty());
}

TEST_F(CoreGlobalsTest, EachPluginObjectGetsAFreshRegistry) {
  CoreGlobals* first = nullptr;
  {
    qdntest::CoreRegistry registry;
    first = registry.globals();
    // Both flags start out false, so setting them marks this registry; a second one that reused
    // its state would show them as true.
    first->messageTypesFilled = true;
    first->dispatching = true;
  }
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);
  qdntest::CoreRegistry registry;
  ASSERT_NE(registry.globals(), nullptr);
  // Comparing addresses proves something only because the first registry still exists; freed
  // memory could be handed out again at the same address.
  EXPECT_NE(registry.globals(), first);
  EXPECT_FALSE(registry.globals()->messageTypesFilled);
  EXPECT_FALSE(registry.globals()->dispatching);
  // The earlier registry was not deleted.
  EXPECT_TRUE(first->messageTypesFilled);
}

TEST_F(CoreGlobalsTest, ARegisteredRecordIsFoundAgainUntilErased) {
  qdntest::CoreRegistry registry;
  CoreGlobals* g = registry.globals();
  // Both addresses are made up and point to no object, so they may be stored and compared but
  // never dereferenced.
  AIArtHandle art = reinterpret_cast<AIArtHandle>(uintptr_t(0x1000));
  qdn::core::__IntArtData* record = reinterpret_cast<qdn::core::__IntArtData*>(uintptr_t(0x2000));
  EXPECT_EQ(g->art.find(art), nullptr);
  g->art.set(art, record);
  EXPECT_EQ(g->art.find(art), record);
  EXPECT_EQ(g->art.size(), 1u);
  // Erasing reports that an entry was there, and takes the made-up record out before the
  // registry's holder goes.
  EXPECT_TRUE(g->art.erase(art));
  EXPECT_TRUE(g->art.empty());
}

}  // namespace
