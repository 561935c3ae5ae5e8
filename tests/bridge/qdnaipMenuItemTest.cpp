// Menu-item objects of the host bridge register themselves in the registry
// under their host handles.

#include "qdnaipMenuItem.h"

#include <gtest/gtest.h>

#include "qdnTestHost.h"
#include "qdnaipPluginGlobals.h"

namespace {

using qdn::aip::MenuItem;

using MenuItemTest = qdntest::TestHost;

TEST_F(MenuItemTest, AMenuItemIsRegisteredUnderItsHandleWhileItLives) {
  const auto handle = reinterpret_cast<AIMenuItemHandle>(0x20);
  MenuItem* found = nullptr;
  {
    MenuItem item(handle);
    EXPECT_EQ(item.menuItemHandle(), handle);
    ASSERT_TRUE(qdn::aip::pluginGlobals()->menuItems.get(handle, found));
    EXPECT_EQ(found, &item);
    { MenuItem second(handle); }
    ASSERT_TRUE(qdn::aip::pluginGlobals()->menuItems.get(handle, found));
    EXPECT_EQ(found, &item);
  }
  EXPECT_FALSE(qdn::aip::pluginGlobals()->menuItems.contains(handle));
}

}  // namespace
