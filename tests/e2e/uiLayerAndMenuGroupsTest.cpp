// The user-interface layer and menu groups end to end: the test product in
// the real test plug-in makes a submenu of the host's "About" group and
// listens for theme changes; the simulated host shows and chooses the
// submenu's item and switches its theme.

#include <gtest/gtest.h>

#include <AINotifier.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhMenus.h"
#include "vhNotifiers.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class UILayerAndMenuGroupsTest : public qdntest::LoadedPlugin {
 protected:
  vhost::Menus& menus = vhost::Menus::instance();
  vhost::Application& app = vhost::Application::instance();

  // The plug-in's live notifiers of the UI-brightness type.
  std::vector<AINotifierHandle> brightnessNotifiers() {
    std::vector<AINotifierHandle> found;
    for (AINotifierHandle notifier : vhost::Notifiers::instance().notifiers())
      if (notifier->type == kAIUIBrightnessChangedNotifier && notifier->active) found.push_back(notifier);
    return found;
  }
};

TEST_F(UILayerAndMenuGroupsTest, TheProductsSubmenuIsMadeChosenAndRemoved) {
  TestProduct::setMenus(kVTPMenuGroup);
  startup();
  AIMenuGroup group = menus.groupNamed("About Test Plugins");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->header, nullptr);
  EXPECT_EQ(group->header->text, "Test Plugins");
  EXPECT_EQ(group->header->group, menus.groupNamed("About"));
  EXPECT_EQ(group->options, 1);

  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(menus.choose("About Test Plugins", "Test Grouped", chosen, problem)) << problem;
  EXPECT_EQ(chosen->group, group);
  EXPECT_EQ(TestProduct::eventsStartingWith("menu"), Events{"menu Test Grouped"});

  preShutdown();
  shutdown();
  // The item and the header are gone; the host keeps the group itself until
  // the plug-in is unloaded.
  EXPECT_TRUE(menus.items().empty());
  EXPECT_FALSE(menus.isItem(group->header));
}

TEST_F(UILayerAndMenuGroupsTest, AThemeChangeReachesTheClientAfterTheLayersReTheme) {
  TestProduct::setCallbacks(kVTPBrightness);
  TestProduct::setStartupLog(true);
  startup();
  const std::vector<AINotifierHandle> notifiers = brightnessNotifiers();
  ASSERT_EQ(notifiers.size(), 1u);
  EXPECT_EQ(notifiers[0]->name, "QDNUIThemeChangedNotifierVorlane_Test.aip");

  EXPECT_EQ(app.changeTheme(false), 1);
  const Events events = TestProduct::events();
  const auto first = std::find(events.begin(), events.end(), "log: Adjusting brightness of all control bars");
  ASSERT_NE(first, events.end());
  EXPECT_EQ(Events(first, events.end()), (Events{"log: Adjusting brightness of all control bars",
                                                 "log: Adjusting brightness of all modal dialogs",
                                                 "log: Adjusting brightness of all floating dialogs",
                                                 "log: Adjusting brightness of all panels",
                                                 "log: Adjusting brightness of all borderless panels",
                                                 "brightness changed"}));
  // The same theme again is no change: nothing is sent.
  EXPECT_EQ(app.changeTheme(false), 0);
  EXPECT_EQ(app.changeTheme(true), 1);
  EXPECT_EQ(TestProduct::eventsStartingWith("brightness"), (Events{"brightness changed", "brightness changed"}));
  shutdown();
}

TEST_F(UILayerAndMenuGroupsTest, AStartupThatCannotLockRegistersNoBrightnessNotifierAndShutsDownCleanly) {
  TestProduct::setCallbacks(kVTPBrightness);
  host().failFunction("SP Access Suite", 3, 0, SPFourCC("NoNo"), 1);
  startup();
  EXPECT_TRUE(brightnessNotifiers().empty());
  EXPECT_EQ(app.changeTheme(false), 0);
  EXPECT_TRUE(TestProduct::eventsStartingWith("brightness").empty());
  shutdown();
  EXPECT_FALSE(host().wasCalled("SP Access Suite", 3, 1));
}

}  // namespace
