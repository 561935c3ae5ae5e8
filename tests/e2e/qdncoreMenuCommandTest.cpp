// Menu commands end to end: the test product in the real test plug-in adds
// its items to the host's "Object Utilities" group, and the simulated host
// shows the menu and chooses them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhMenus.h"
#include <winauto.h>

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class MenuCommandTest : public qdntest::LoadedPlugin {
 protected:
  vhost::Menus& menus = vhost::Menus::instance();

  std::vector<std::string> itemKeys() {
    std::vector<std::string> keys;
    for (AIMenuItemHandle item : menus.items()) keys.push_back(item->key);
    return keys;
  }
};

TEST_F(MenuCommandTest, ChoosingTheProductsItemRunsItsCallbackOnceWithTheMenuMessageCurrent) {
  TestProduct::setMenus(kVTPMenuCommand | kVTPMenuDisabled);
  startup();
  postStartup();
  EXPECT_EQ(itemKeys(), (Events{"Object Utilities Test Command", "Object Utilities Test Disabled"}));

  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(menus.choose("Object Utilities", "Test Command", chosen, problem)) << problem;
  // The host showed the group (an update for each item), then sent the go
  // for the chosen one, which reached the item's own callback.
  EXPECT_EQ(menus.sent(), (Events{"AI Update Object Utilities Test Command", "AI Update Object Utilities Test Disabled",
                                  "AI Go Object Utilities Test Command"}));
  EXPECT_EQ(TestProduct::eventsStartingWith("menu"), Events{"menu Test Command: 270 same"});

  preShutdown();
  shutdown();
  // The product took its items out of the menus.
  EXPECT_TRUE(menus.items().empty());
}

TEST_F(MenuCommandTest, ADisabledItemIsShownButNotChosen) {
  TestProduct::setMenus(kVTPMenuCommand | kVTPMenuDisabled);
  startup();
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_FALSE(menus.choose("", "Test Disabled", chosen, problem));
  EXPECT_EQ(problem, "menu item \"Test Disabled\" is disabled");
  EXPECT_EQ(TestProduct::eventsStartingWith("menu"), Events{});
  // The bare text finds the command in its group.
  EXPECT_TRUE(menus.choose("", "Test Command", chosen, problem)) << problem;
  EXPECT_EQ(TestProduct::eventsStartingWith("menu"), Events{"menu Test Command: 270 same"});
  shutdown();
}

TEST_F(MenuCommandTest, AProductWithoutItemsAddsNone) {
  TestProduct::setCallbacks(kVTPStartup | kVTPShutdown);
  startup();
  EXPECT_TRUE(menus.items().empty());
  shutdown();
}

TEST_F(MenuCommandTest, TheProductReadsTodayFromTheClockTheHostSet) {
  const int64_t saved = winauto::systemTime();
  TestProduct::setMenus(kVTPMenuToday);
  startup();
  // 2024-03-05 13:07:09 UTC, in 100 ns ticks since 1601.
  winauto::setSystemTime(116444736000000000LL + 1709644029LL * 10000000);
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(menus.choose("Object Utilities", "Test Today", chosen, problem)) << problem;
  winauto::advanceClock(11 * 3600 * 1000);
  ASSERT_TRUE(menus.choose("Object Utilities", "Test Today", chosen, problem)) << problem;
  EXPECT_EQ(TestProduct::eventsStartingWith("today"), (Events{"today 2024-03-05", "today 2024-03-06"}));
  shutdown();
  winauto::setSystemTime(saved);
}

}  // namespace
