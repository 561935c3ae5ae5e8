// "AI Panel Suite" and "AI Panel Flyout Menu Suite": panels that the host
// docks, tabs and floats like its own, with a title tab, icons and a flyout
// menu, whose content window a plug-in fills with its own windows.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIPanelSuite "AI Panel Suite"
#define kAIPanelSuiteVersion 4

#define kAIPanelFlyoutMenuSuite "AI Panel Flyout Menu Suite"
#define kAIPanelFlyoutMenuSuiteVersion 2

typedef struct _t_AIPanelOpaque* AIPanelRef;
typedef struct _t_AIPanelFlyoutMenuOpaque* AIPanelFlyoutMenuRef;
// The platform's window handle of a panel's content window (HWND on Windows).
typedef void* AIPanelPlatformWindow;
// What the plug-in gave at creation, handed back by GetUserData.
typedef void* AIPanelUserData;

// A panel's size in points: width, then height.
struct AIPanelSize {
  AIReal width;
  AIReal height;
};
static_assert(sizeof(AIPanelSize) == 16, "panel size layout");

// A list of icon resource ids (PNG resources of the plug-in), best first:
// `count` 32-bit ids at `ids`, a block the plug-in takes from "SP Blocks
// Suite" and frees after the call. The host copies what it keeps.
struct AIPanelIconIDList {
  size_t count;
  ASUInt32* ids;
};
static_assert(offsetof(AIPanelIconIDList, count) == 0 && offsetof(AIPanelIconIDList, ids) == 8 &&
                  sizeof(AIPanelIconIDList) == 16,
              "icon list layout");

// The host's notifications of a panel, each with the panel.
// The flyout menu is about to open.
typedef void (*AIPanelFlyoutMenuPreVisibilityProc)(AIPanelRef panel);
// The user chose flyout item `item` (1-based; 0 is no item).
typedef void (*AIPanelFlyoutMenuProc)(AIPanelRef panel, ASUInt32 item);
// The panel was shown (`shown` non-zero) or hidden.
typedef void (*AIPanelVisibilityChangedProc)(AIPanelRef panel, AIBoolean shown);
// The panel's size changed.
typedef void (*AIPanelSizeChangedProc)(AIPanelRef panel);

struct AIPanelSuite {
  // Function 0: a new hidden panel of `plugin`, named `id`, with `title` on
  // its tab, `stateCount` layout states, the minimum size, whether the user
  // may resize it, a flyout menu (may be null) and the plug-in's user data.
  AIErr (*Create)(SPPluginRef plugin, const ai::UnicodeString& id, const ai::UnicodeString& title,
                  ai_int32 stateCount, const AIPanelSize& minimumSize, AIBoolean resizable,
                  AIPanelFlyoutMenuRef flyout, AIPanelUserData userData, AIPanelRef* panel);
  // Function 1: destroys the panel and its windows.
  AIErr (*Destroy)(AIPanelRef panel);
  // Function 2: the panel's content window, inside the host's frame window
  // of the panel (its parent).
  AIErr (*GetPlatformWindow)(AIPanelRef panel, AIPanelPlatformWindow* window);
  // Function 3: shows (non-zero) or hides the panel.
  AIErr (*Show)(AIPanelRef panel, AIBoolean show);
  // Function 4: non-zero in *shown while the panel is shown.
  AIErr (*IsShown)(AIPanelRef panel, AIBoolean* shown);
  // Function 5: the user data given at creation.
  AIErr (*GetUserData)(AIPanelRef panel, AIPanelUserData* userData);
  void* reserved6[4];
  // Function 10: the panel's icons for the light and the dark theme.
  AIErr (*SetIconResourceIDs)(AIPanelRef panel, const AIPanelIconIDList& light, const AIPanelIconIDList& dark);
  void* reserved11;
  // Function 12: the panel's content size.
  AIErr (*GetSize)(AIPanelRef panel, AIPanelSize* size);
  // Functions 13 to 16: the smallest and the largest content size the user
  // may give the panel.
  AIErr (*SetMinimumSize)(AIPanelRef panel, const AIPanelSize& size);
  AIErr (*GetMinimumSize)(AIPanelRef panel, AIPanelSize* size);
  AIErr (*SetMaximumSize)(AIPanelRef panel, const AIPanelSize& size);
  AIErr (*GetMaximumSize)(AIPanelRef panel, AIPanelSize* size);
  void* reserved17[2];
  // Function 19: asks for a new content size; the host applies it later.
  AIErr (*SetSize)(AIPanelRef panel, const AIPanelSize& size);
  void* reserved20[8];
  // Function 28: the panel's flyout menu (null: none).
  AIErr (*SetFlyoutMenu)(AIPanelRef panel, AIPanelFlyoutMenuRef flyout);
  void* reserved29[3];
  // Function 32: moves the panel's frame to `position` (screen pixels).
  AIErr (*Move)(AIPanelRef panel, const AIPoint& position);
  // Functions 33 to 36: the handlers of the panel's notifications (null:
  // none).
  AIErr (*SetFlyoutMenuPreVisibilityProc)(AIPanelRef panel, AIPanelFlyoutMenuPreVisibilityProc proc);
  AIErr (*SetFlyoutMenuProc)(AIPanelRef panel, AIPanelFlyoutMenuProc proc);
  AIErr (*SetVisibilityChangedProc)(AIPanelRef panel, AIPanelVisibilityChangedProc proc);
  AIErr (*SetSizeChangedProc)(AIPanelRef panel, AIPanelSizeChangedProc proc);
  void* reserved37[4];
};
SP_SUITE_FUNCTION(AIPanelSuite, Create, 0);
SP_SUITE_FUNCTION(AIPanelSuite, Destroy, 1);
SP_SUITE_FUNCTION(AIPanelSuite, GetPlatformWindow, 2);
SP_SUITE_FUNCTION(AIPanelSuite, Show, 3);
SP_SUITE_FUNCTION(AIPanelSuite, IsShown, 4);
SP_SUITE_FUNCTION(AIPanelSuite, GetUserData, 5);
SP_SUITE_FUNCTION(AIPanelSuite, SetIconResourceIDs, 10);
SP_SUITE_FUNCTION(AIPanelSuite, GetSize, 12);
SP_SUITE_FUNCTION(AIPanelSuite, SetMinimumSize, 13);
SP_SUITE_FUNCTION(AIPanelSuite, GetMinimumSize, 14);
SP_SUITE_FUNCTION(AIPanelSuite, SetMaximumSize, 15);
SP_SUITE_FUNCTION(AIPanelSuite, GetMaximumSize, 16);
SP_SUITE_FUNCTION(AIPanelSuite, SetSize, 19);
SP_SUITE_FUNCTION(AIPanelSuite, SetFlyoutMenu, 28);
SP_SUITE_FUNCTION(AIPanelSuite, Move, 32);
SP_SUITE_FUNCTION(AIPanelSuite, SetFlyoutMenuPreVisibilityProc, 33);
SP_SUITE_FUNCTION(AIPanelSuite, SetFlyoutMenuProc, 34);
SP_SUITE_FUNCTION(AIPanelSuite, SetVisibilityChangedProc, 35);
SP_SUITE_FUNCTION(AIPanelSuite, SetSizeChangedProc, 36);

// Item marks of a flyout menu.
constexpr ai_int32 kAIPanelFlyoutMenuItemMarkNone = 0;
constexpr ai_int32 kAIPanelFlyoutMenuItemMarkCheck = 1;

struct AIPanelFlyoutMenuSuite {
  // Function 0: a new empty flyout menu.
  AIErr (*Create)(AIPanelFlyoutMenuRef* menu);
  // Function 1: destroys a flyout menu (a panel showing it then has none).
  AIErr (*Destroy)(AIPanelFlyoutMenuRef menu);
  // Function 2: the number of items, separators included.
  AIErr (*GetItemCount)(AIPanelFlyoutMenuRef menu, ai_int32* count);
  // Function 3: appends an item numbered `item` with `text`.
  AIErr (*AppendItem)(AIPanelFlyoutMenuRef menu, ASUInt32 item, const ai::UnicodeString& text);
  // Function 4: appends a separator numbered `item`.
  AIErr (*AppendSeparator)(AIPanelFlyoutMenuRef menu, ASUInt32 item);
  void* reserved5[2];
  // Function 7: removes the item numbered `item`.
  AIErr (*RemoveItem)(AIPanelFlyoutMenuRef menu, ASUInt32 item);
  // Function 8: enables (non-zero) or disables item `item`.
  AIErr (*SetItemEnabled)(AIPanelFlyoutMenuRef menu, ASUInt32 item, AIBoolean enabled);
  void* reserved9;
  // Functions 10 and 11: the mark of item `item` (kAIPanelFlyoutMenuItemMark...).
  AIErr (*SetItemMark)(AIPanelFlyoutMenuRef menu, ASUInt32 item, ai_int32 mark);
  AIErr (*GetItemMark)(AIPanelFlyoutMenuRef menu, ASUInt32 item, ai_int32* mark);
  void* reserved12[2];
  // Function 14: whether the item at 0-based `index` is kept by the host
  // itself: non-zero in *hostOwned for an item whose mark only the host
  // sets; 0 for a plug-in's item.
  AIErr (*GetItemHostOwned)(AIPanelFlyoutMenuRef menu, ai_int32 index, ai_int32* hostOwned);
  void* reserved15[3];
};
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, Create, 0);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, Destroy, 1);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, GetItemCount, 2);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, AppendItem, 3);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, AppendSeparator, 4);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, RemoveItem, 7);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, SetItemEnabled, 8);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, SetItemMark, 10);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, GetItemMark, 11);
SP_SUITE_FUNCTION(AIPanelFlyoutMenuSuite, GetItemHostOwned, 14);
