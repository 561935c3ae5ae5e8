// "AI Menu Suite" and the messages the host sends for a plug-in's menu items:
// ("AI Menu", "AI Go") when the user chooses an item and ("AI Menu",
// "AI Update") before the host shows it, with the menu record below. The
// suite's functions are declared as the system comes to call them.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"
#include "SPMessageData.h"

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 11

#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"

// The record of ("AI Menu", selector).
struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;  // 32: the item chosen or about to be shown
};
static_assert(offsetof(AIMenuMessage, menuItem) == 32, "menu item at 32");
static_assert(sizeof(AIMenuMessage) == 40, "the menu record is 40 bytes");

// Option bits of a menu item.
typedef ai_int32 AIMenuItemOption;
constexpr AIMenuItemOption kMenuItemNoOptions = 0;
constexpr AIMenuItemOption kMenuItemWantsUpdateOption = 1;  // the host sends "AI Update" before showing it
constexpr AIMenuItemOption kMenuItemIsSeparator = 4;        // a separator line, never chosen

// Option bits of a menu group.
typedef ai_int32 AIMenuGroupOption;
// The simulated host keeps a group's bits as they are given and reads none
// of them itself.

// What an added item shows: the group it goes into (by the group's name) and
// its text.
struct AIPlatformAddMenuItemDataUS {
  const char* groupName;
  ai::UnicodeString itemText;
};

// The suite. Menu items are known to the host by a unique key (their name,
// given when they are added) and shown with their text in a menu group; menu
// groups are known by a unique name. The host's own groups exist from the
// start. Every function answers 0 on success; a null, removed or unknown item
// or group is an error.
struct AIMenuSuite {
  // 0: adds an item for `plugin` under the unique key `name` to the group
  // named in `data`, showing `data->itemText`; `options` are
  // AIMenuItemOption bits. A key already used or an unknown group is an
  // error.
  AIErr (*AddMenuItem)(SPPluginRef plugin, const char* name, AIPlatformAddMenuItemDataUS* data,
                       AIMenuItemOption options, AIMenuItemHandle* item);
  void* reserved1;
  // 2: the item's key; the text stays the host's while the item exists.
  AIErr (*GetMenuItemName)(AIMenuItemHandle item, const char** name);
  // 3: the item's option bits.
  AIErr (*GetMenuItemOptions)(AIMenuItemHandle item, AIMenuItemOption* options);
  void* reserved4;
  void* reserved5;
  // 6: the number of items of every menu.
  AIErr (*CountMenuItems)(ai_int32* count);
  // 7: the item at `index` (0 .. count - 1), in the order they were added.
  AIErr (*GetNthMenuItem)(ai_int32 index, AIMenuItemHandle* item);
  void* reserved8;
  void* reserved9;
  void* reserved10;
  // 11: enables the item.
  AIErr (*EnableItem)(AIMenuItemHandle item);
  // 12: disables the item: it is shown greyed and cannot be chosen.
  AIErr (*DisableItem)(AIMenuItemHandle item);
  // 13: the text the item shows.
  AIErr (*GetItemText)(AIMenuItemHandle item, ai::UnicodeString& text);
  // 14: sets the text the item shows.
  AIErr (*SetItemText)(AIMenuItemHandle item, const ai::UnicodeString& text);
  void* reserved15;
  // 16: sets (non-zero) or clears the item's check mark.
  AIErr (*CheckItem)(AIMenuItemHandle item, ASBoolean checked);
  // 17: the group that holds the item.
  AIErr (*GetItemMenuGroup)(AIMenuItemHandle item, AIMenuGroup* group);
  // 18: adds a group under the unique name `name`, shown next to the group
  // named `nearGroup` (in its menu); `options` are AIMenuGroupOption bits.
  // A name already used or an unknown neighbour is an error.
  AIErr (*AddMenuGroup)(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group);
  // 19: adds a group under the unique name `name` shown as the submenu of
  // `menuItem`, its header item. A name already used, or an item that is
  // gone or already heads a group, is an error.
  AIErr (*AddMenuGroupAsSubMenu)(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                                 AIMenuGroup* group);
  // 20: the group's unique name; the text stays the host's while the group
  // exists.
  AIErr (*GetMenuGroupName)(AIMenuGroup group, const char** name);
  // 21: the group's option bits.
  AIErr (*GetMenuGroupOptions)(AIMenuGroup group, AIMenuGroupOption* options);
  // 22: sets the group's option bits.
  AIErr (*SetMenuGroupOptions)(AIMenuGroup group, AIMenuGroupOption options);
  void* reserved23;
  // 24: the number of menu groups.
  AIErr (*CountMenuGroups)(ai_int32* count);
  // 25: the group at `index` (0 .. count - 1).
  AIErr (*GetNthMenuGroup)(ai_int32 index, AIMenuGroup* group);
  void* reserved26;
  void* reserved27;
  void* reserved28;
  void* reserved29;
  // 30: whether the item is enabled (non-zero).
  AIErr (*IsItemEnabled)(AIMenuItemHandle item, ai_int32* enabled);
  // 31: whether the item is checked (non-zero).
  AIErr (*IsItemChecked)(AIMenuItemHandle item, ai_int32* checked);
  // 32: takes the item out of its menu; its handle is no longer valid.
  AIErr (*RemoveMenuItem)(AIMenuItemHandle item);
  void* reserved[31];
};
SP_SUITE_FUNCTION(AIMenuSuite, AddMenuItem, 0);
SP_SUITE_FUNCTION(AIMenuSuite, GetMenuItemName, 2);
SP_SUITE_FUNCTION(AIMenuSuite, GetMenuItemOptions, 3);
SP_SUITE_FUNCTION(AIMenuSuite, CountMenuItems, 6);
SP_SUITE_FUNCTION(AIMenuSuite, GetNthMenuItem, 7);
SP_SUITE_FUNCTION(AIMenuSuite, EnableItem, 11);
SP_SUITE_FUNCTION(AIMenuSuite, DisableItem, 12);
SP_SUITE_FUNCTION(AIMenuSuite, GetItemText, 13);
SP_SUITE_FUNCTION(AIMenuSuite, SetItemText, 14);
SP_SUITE_FUNCTION(AIMenuSuite, CheckItem, 16);
SP_SUITE_FUNCTION(AIMenuSuite, GetItemMenuGroup, 17);
SP_SUITE_FUNCTION(AIMenuSuite, AddMenuGroup, 18);
SP_SUITE_FUNCTION(AIMenuSuite, AddMenuGroupAsSubMenu, 19);
SP_SUITE_FUNCTION(AIMenuSuite, GetMenuGroupName, 20);
SP_SUITE_FUNCTION(AIMenuSuite, GetMenuGroupOptions, 21);
SP_SUITE_FUNCTION(AIMenuSuite, SetMenuGroupOptions, 22);
SP_SUITE_FUNCTION(AIMenuSuite, CountMenuGroups, 24);
SP_SUITE_FUNCTION(AIMenuSuite, GetNthMenuGroup, 25);
SP_SUITE_FUNCTION(AIMenuSuite, IsItemEnabled, 30);
SP_SUITE_FUNCTION(AIMenuSuite, IsItemChecked, 31);
SP_SUITE_FUNCTION(AIMenuSuite, RemoveMenuItem, 32);
