// "AI Menu Suite" and the messages the host sends for a plug-in's menu items:
// ("AI Menu", "AI Go") when the user chooses an item and ("AI Menu",
// "AI Update") before the host shows it, with the menu record below. The
// suite's functions are declared as the system comes to call them.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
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

struct AIMenuSuite {
  void* reserved[64];
};
