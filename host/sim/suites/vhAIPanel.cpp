// "AI Panel Suite" 4 and "AI Panel Flyout Menu Suite" 2: the host's panels
// and their flyout menus (vhPanels.h).

#include <AIPanel.h>

#include <algorithm>

#include "vhPanels.h"
#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIPanel {

using vhost::Panels;

// Gives plug-ins two function tables, one for panels and one for the flyout menus that can be
// attached to them. The shared Panels object creates, finds and destroys both kinds, and a
// reference coming from a plug-in is looked up there before its fields are touched. Plain
// properties such as icons, size limits, handlers and menu items are then written straight into
// the object, while showing, moving and resizing go through Panels. A bad reference or argument
// gives kSPBadParameterError.
constexpr const char* kSuite = kAIPanelSuite;
constexpr int kVersion = kAIPanelSuiteVersion;
constexpr const char* kMenuSuite = kAIPanelFlyoutMenuSuite;
constexpr int kMenuVersion = kAIPanelFlyoutMenuSuiteVersion;

// Serves as the liveness test: callers use the result as a condition and go on with the reference
// they were given. It has to come before any read through that reference.
AIPanelRef live(AIPanelRef panel) { return Panels::instance().find(panel); }
AIPanelFlyoutMenuRef liveMenu(AIPanelFlyoutMenuRef menu) { return Panels::instance().findMenu(menu); }

// --- Panels ---------------------------------------------------------------------------------------

AIErr create(SPPluginRef plugin, const ai::UnicodeString& id, const ai::UnicodeString& title, ai_int32 stateCount,
             const AIPanelSize& minimumSize, AIBoolean resizable, AIPanelFlyoutMenuRef flyout,
             AIPanelUserData userData, AIPanelRef* panel) {
  VH_ENTER(kSuite, kVersion, 0);
  // The output is cleared before the sizes are checked, so a call refused for its size leaves null
  // there and not an old reference.
  if (!panel) return kSPBadParameterError;
  *panel = nullptr;
  // Zero is allowed: 0 by 0 passes, while a width of -1 is refused.
  if (minimumSize.width < 0 || minimumSize.height < 0) return kSPBadParameterError;
  *panel = Panels::instance().create(plugin, vhost::stringText(id), vhost::stringText(title), stateCount, minimumSize,
                                     resizable != 0, flyout, userData);
  return kNoErr;
}

AIErr destroy(AIPanelRef panel) {
  VH_ENTER(kSuite, kVersion, 1);
  // No lookup is needed first, because Panels reports through its result whether it destroyed the
  // panel.
  return Panels::instance().destroy(panel) ? kNoErr : kSPBadParameterError;
}

AIErr getPlatformWindow(AIPanelRef panel, AIPanelPlatformWindow* window) {
  VH_ENTER(kSuite, kVersion, 2);
  // The panel has to be found live before its content is read below.
  if (!window || !live(panel)) return kSPBadParameterError;
  return vhost::answerHandle(window, static_cast<AIPanelPlatformWindow>(panel->content), kSuite, kVersion, 2);
}

AIErr show(AIPanelRef panel, AIBoolean shown) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!live(panel)) return kSPBadParameterError;
  Panels::instance().show(panel, shown != 0);
  return kNoErr;
}

AIErr isShown(AIPanelRef panel, AIBoolean* shown) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!shown || !live(panel)) return kSPBadParameterError;
  *shown = Panels::instance().isShown(panel) ? 1 : 0;
  return kNoErr;
}

AIErr getUserData(AIPanelRef panel, AIPanelUserData* userData) {
  VH_ENTER(kSuite, kVersion, 5);
  if (!userData || !live(panel)) return kSPBadParameterError;
  return vhost::answerHandle(userData, panel->userData, kSuite, kVersion, 5);
}

std::vector<ASUInt32> idsOf(const AIPanelIconIDList& list) {
  // A null array gives an empty list whatever the count says. Otherwise the numbers are copied, so
  // the panel does not depend on the caller's array after the call.
  if (!list.ids) return {};
  return std::vector<ASUInt32>(list.ids, list.ids + list.count);
}

AIErr setIconResourceIDs(AIPanelRef panel, const AIPanelIconIDList& light, const AIPanelIconIDList& dark) {
  VH_ENTER(kSuite, kVersion, 10);
  // A null array is accepted only with a count of zero, which clears that set of icons. Both lists
  // are checked before either is stored, so a refused call changes neither.
  if (!live(panel) || (light.count && !light.ids) || (dark.count && !dark.ids)) return kSPBadParameterError;
  panel->lightIcons = idsOf(light);
  panel->darkIcons = idsOf(dark);
  return kNoErr;
}

// The size functions read or write one size of the panel.
AIErr readSize(int function, AIPanelRef panel, AIPanelSize* out, AIPanelSize _t_AIPanelOpaque::*field) {
  // The number comes from the wrapper, so the call is entered under the function the plug-in
  // called and not under one number for all sizes.
  VH_ENTER(kSuite, kVersion, function);
  if (!out || !live(panel)) return kSPBadParameterError;
  *out = panel->*field;
  return kNoErr;
}

AIErr writeSize(int function, AIPanelRef panel, const AIPanelSize& size, AIPanelSize _t_AIPanelOpaque::*field) {
  VH_ENTER(kSuite, kVersion, function);
  if (!live(panel)) return kSPBadParameterError;
  // Only the chosen field changes here. Panels is not told, unlike in setSize.
  panel->*field = size;
  return kNoErr;
}

// The pointer to member picks the size to read and 12 is the function number to enter under. The
// wrappers below differ only in these two values, which must be changed as a pair.
AIErr getSize(AIPanelRef panel, AIPanelSize* size) { return readSize(12, panel, size, &_t_AIPanelOpaque::size); }
AIErr setMinimumSize(AIPanelRef panel, const AIPanelSize& size) {
  return writeSize(13, panel, size, &_t_AIPanelOpaque::minimum);
}
AIErr getMinimumSize(AIPanelRef panel, AIPanelSize* size) {
  return readSize(14, panel, size, &_t_AIPanelOpaque::minimum);
}
AIErr setMaximumSize(AIPanelRef panel, const AIPanelSize& size) {
  return writeSize(15, panel, size, &_t_AIPanelOpaque::maximum);
}
AIErr getMaximumSize(AIPanelRef panel, AIPanelSize* size) {
  return readSize(16, panel, size, &_t_AIPanelOpaque::maximum);
}

AIErr setSize(AIPanelRef panel, const AIPanelSize& size) {
  VH_ENTER(kSuite, kVersion, 19);
  if (!live(panel) || size.width < 0 || size.height < 0) return kSPBadParameterError;
  // The size is a request to Panels and is not written to the panel's size field here, so getSize
  // answers what that field holds at the time. Zero passes the check above; a negative width or
  // height does not.
  Panels::instance().requestSize(panel, size);
  return kNoErr;
}

AIErr setFlyoutMenu(AIPanelRef panel, AIPanelFlyoutMenuRef flyout) {
  VH_ENTER(kSuite, kVersion, 28);
  // A null menu is valid and leaves the panel without a flyout. Any other menu must be live, and
  // the panel must be live in both cases.
  if (!live(panel) || (flyout && !liveMenu(flyout))) return kSPBadParameterError;
  panel->flyout = flyout;
  return kNoErr;
}

AIErr move(AIPanelRef panel, const AIPoint& position) {
  VH_ENTER(kSuite, kVersion, 32);
  if (!live(panel)) return kSPBadParameterError;
  // The position goes through Panels, and this function puts no limit on it.
  Panels::instance().move(panel, position);
  return kNoErr;
}

// Functions 33 to 36 keep one handler each.
template <class Proc>
AIErr setHandler(int function, AIPanelRef panel, Proc proc, Proc _t_AIPanelOpaque::*field) {
  VH_ENTER(kSuite, kVersion, function);
  if (!live(panel)) return kSPBadParameterError;
  // A new handler replaces the earlier one. Null is stored like any other value, which leaves the
  // panel with no handler of this kind.
  panel->*field = proc;
  return kNoErr;
}

AIErr setPreVisibilityProc(AIPanelRef panel, AIPanelFlyoutMenuPreVisibilityProc proc) {
  // The handler type is deduced from both the argument and the field, so pairing a setter with a
  // field of another type does not compile. The function number has no such check and must be kept
  // right by hand.
  return setHandler(33, panel, proc, &_t_AIPanelOpaque::preVisibilityProc);
}
AIErr setFlyoutProc(AIPanelRef panel, AIPanelFlyoutMenuProc proc) {
  return setHandler(34, panel, proc, &_t_AIPanelOpaque::flyoutProc);
}
AIErr setVisibilityProc(AIPanelRef panel, AIPanelVisibilityChangedProc proc) {
  return setHandler(35, panel, proc, &_t_AIPanelOpaque::visibilityProc);
}
AIErr setSizeProc(AIPanelRef panel, AIPanelSizeChangedProc proc) {
  return setHandler(36, panel, proc, &_t_AIPanelOpaque::sizeProc);
}

AIPanelSuite panelTable() {
  // The table starts with empty slots and is filled by name, so the order of the assignments does
  // not matter. The call to withUnbuiltSlots has to stay last, since it deals with the slots that
  // are still unbuilt.
  AIPanelSuite table{};
  table.Create = &create;
  table.Destroy = &destroy;
  table.GetPlatformWindow = &getPlatformWindow;
  table.Show = &show;
  table.IsShown = &isShown;
  table.GetUserData = &getUserData;
  table.SetIconResourceIDs = &setIconResourceIDs;
  table.GetSize = &getSize;
  table.SetMinimumSize = &setMinimumSize;
  table.GetMinimumSize = &getMinimumSize;
  table.SetMaximumSize = &setMaximumSize;
  table.GetMaximumSize = &getMaximumSize;
  table.SetSize = &setSize;
  table.SetFlyoutMenu = &setFlyoutMenu;
  table.Move = &move;
  table.SetFlyoutMenuPreVisibilityProc = &setPreVisibilityProc;
  table.SetFlyoutMenuProc = &setFlyoutProc;
  table.SetVisibilityChangedProc = &setVisibilityProc;
  table.SetSizeChangedProc = &setSizeProc;
  return vhost::withUnbuiltSlots(table, &vhost::unbuiltFunction);
}

// Objects in one file are initialised in the order they are defined, so the table is complete
// before the registration below takes its address.
const AIPanelSuite kPanelTable = panelTable();
vhost::SuiteRegistration panelRegistration(kSuite, kVersion, &kPanelTable);

// --- Flyout menus ---------------------------------------------------------------------------------

VHFlyoutItem* itemNumbered(AIPanelFlyoutMenuRef menu, ASUInt32 number) {
  // Reads the menu without checking it, so callers test liveMenu first. The result points at the
  // item inside the menu, so changes through it take effect there; do not keep it across an append
  // or a removal.
  for (VHFlyoutItem& item : menu->items)
    if (item.number == number) return &item;
  return nullptr;
}

AIErr createMenu(AIPanelFlyoutMenuRef* menu) {
  VH_ENTER(kMenuSuite, kMenuVersion, 0);
  if (!menu) return kSPBadParameterError;
  *menu = Panels::instance().createMenu();
  return kNoErr;
}

AIErr destroyMenu(AIPanelFlyoutMenuRef menu) {
  VH_ENTER(kMenuSuite, kMenuVersion, 1);
  // As with panels, the result of Panels decides between success and the parameter error.
  return Panels::instance().destroyMenu(menu) ? kNoErr : kSPBadParameterError;
}

AIErr getItemCount(AIPanelFlyoutMenuRef menu, ai_int32* count) {
  VH_ENTER(kMenuSuite, kMenuVersion, 2);
  // Separators sit in the same list as the other items, so they are counted: two commands with a
  // separator between them give 3.
  if (!count || !liveMenu(menu)) return kSPBadParameterError;
  *count = static_cast<ai_int32>(menu->items.size());
  return kNoErr;
}

AIErr appendItem(AIPanelFlyoutMenuRef menu, ASUInt32 number, const ai::UnicodeString& text) {
  VH_ENTER(kMenuSuite, kMenuVersion, 3);
  // Numbers are unique within a menu, and separators share the same range. Once 5 is taken, a
  // further item or separator numbered 5 is refused. The liveness test must come first because
  // itemNumbered reads the menu.
  if (!liveMenu(menu) || itemNumbered(menu, number)) return kSPBadParameterError;
  VHFlyoutItem item;
  item.number = number;
  item.text = vhost::stringText(text);
  menu->items.push_back(item);
  return kNoErr;
}

AIErr appendSeparator(AIPanelFlyoutMenuRef menu, ASUInt32 number) {
  VH_ENTER(kMenuSuite, kMenuVersion, 4);
  if (!liveMenu(menu) || itemNumbered(menu, number)) return kSPBadParameterError;
  VHFlyoutItem item;
  // A separator carries a number too, which is how removeItem can find it later.
  item.number = number;
  item.separator = true;
  menu->items.push_back(item);
  return kNoErr;
}

AIErr removeItem(AIPanelFlyoutMenuRef menu, ASUInt32 number) {
  VH_ENTER(kMenuSuite, kMenuVersion, 7);
  if (!liveMenu(menu)) return kSPBadParameterError;
  // An iterator is needed for the erase, so the search is written out here. Numbers are unique, so
  // the first match is the only one.
  auto it = std::find_if(menu->items.begin(), menu->items.end(),
                         [number](const VHFlyoutItem& item) { return item.number == number; });
  // Removing a number the menu does not have is an error, and the menu stays as it was.
  if (it == menu->items.end()) return kSPBadParameterError;
  menu->items.erase(it);
  return kNoErr;
}

AIErr setItemEnabled(AIPanelFlyoutMenuRef menu, ASUInt32 number, AIBoolean enabled) {
  VH_ENTER(kMenuSuite, kMenuVersion, 8);
  // A dead menu and an unknown number both end up as null and get the same error. The condition
  // keeps itemNumbered away from a dead menu.
  VHFlyoutItem* item = liveMenu(menu) ? itemNumbered(menu, number) : nullptr;
  if (!item) return kSPBadParameterError;
  item->enabled = enabled != 0;
  return kNoErr;
}

AIErr setItemMark(AIPanelFlyoutMenuRef menu, ASUInt32 number, ai_int32 mark) {
  VH_ENTER(kMenuSuite, kMenuVersion, 10);
  VHFlyoutItem* item = liveMenu(menu) ? itemNumbered(menu, number) : nullptr;
  if (!item) return kSPBadParameterError;
  // The mark is kept as given, with no check of its value, and getItemMark returns the same
  // number.
  item->mark = mark;
  return kNoErr;
}

AIErr getItemMark(AIPanelFlyoutMenuRef menu, ASUInt32 number, ai_int32* mark) {
  VH_ENTER(kMenuSuite, kMenuVersion, 11);
  VHFlyoutItem* item = liveMenu(menu) ? itemNumbered(menu, number) : nullptr;
  if (!item || !mark) return kSPBadParameterError;
  *mark = item->mark;
  return kNoErr;
}

AIErr getItemHostOwned(AIPanelFlyoutMenuRef menu, ai_int32 index, ai_int32* hostOwned) {
  VH_ENTER(kMenuSuite, kMenuVersion, 14);
  // This function takes a position and not an item number: with three items, 0 to 2 are accepted.
  // The sign is tested before the cast to an unsigned type. The answer comes from Panels and does
  // not depend on the menu or the index.
  if (!hostOwned || !liveMenu(menu) || index < 0 || static_cast<size_t>(index) >= menu->items.size())
    return kSPBadParameterError;
  *hostOwned = Panels::instance().hostOwnedAnswer();
  return kNoErr;
}

AIPanelFlyoutMenuSuite menuTable() {
  AIPanelFlyoutMenuSuite table{};
  table.Create = &createMenu;
  table.Destroy = &destroyMenu;
  table.GetItemCount = &getItemCount;
  table.AppendItem = &appendItem;
  table.AppendSeparator = &appendSeparator;
  table.RemoveItem = &removeItem;
  table.SetItemEnabled = &setItemEnabled;
  table.SetItemMark = &setItemMark;
  table.GetItemMark = &getItemMark;
  table.GetItemHostOwned = &getItemHostOwned;
  // Runs after the assignments above for the same reason as in panelTable.
  return vhost::withUnbuiltSlots(table, &vhost::unbuiltFunction);
}

const AIPanelFlyoutMenuSuite kMenuTable = menuTable();
vhost::SuiteRegistration menuRegistration(kMenuSuite, kMenuVersion, &kMenuTable);

}  // namespace vhAIPanel
}  // namespace
