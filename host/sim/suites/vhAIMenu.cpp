// "AI Menu Suite": the plug-in's menu items in the host's menu groups.

#include <AIMenu.h>

#include "vhHost.h"
#include "vhMenus.h"
#include "vhPlugin.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIMenu {

constexpr const char* kSuite = kAIMenuSuite;
constexpr int kVersion = kAIMenuSuiteVersion;

vhost::Menus& menus() { return vhost::Menus::instance(); }

AIErr addMenuItem(SPPluginRef plugin, const char* name, AIPlatformAddMenuItemDataUS* data,
                  AIMenuItemOption options, AIMenuItemHandle* item) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!vhost::isLoadedPlugin(plugin) || !name || !data || !data->groupName || !item) return kSPBadParameterError;
  AIMenuItemHandle added = menus().addItem(plugin, name, data->groupName, vhost::stringText(data->itemText), options);
  if (!added) return kSPBadParameterError;
  *item = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 0) ? nullptr : added;
  return kNoErr;
}

AIErr getMenuItemName(AIMenuItemHandle item, const char** name) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!menus().isItem(item) || !name) return kSPBadParameterError;
  *name = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 2) ? nullptr : item->key.c_str();
  return kNoErr;
}

AIErr getMenuItemOptions(AIMenuItemHandle item, AIMenuItemOption* options) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!menus().isItem(item) || !options) return kSPBadParameterError;
  *options = item->options;
  return kNoErr;
}

AIErr countMenuItems(ai_int32* count) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!count) return kSPBadParameterError;
  *count = static_cast<ai_int32>(menus().items().size());
  return kNoErr;
}

AIErr getNthMenuItem(ai_int32 index, AIMenuItemHandle* item) {
  VH_ENTER(kSuite, kVersion, 7);
  const std::vector<AIMenuItemHandle> items = menus().items();
  if (!item || index < 0 || static_cast<size_t>(index) >= items.size()) return kSPBadParameterError;
  *item = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 7) ? nullptr : items[static_cast<size_t>(index)];
  return kNoErr;
}

AIErr enableItem(AIMenuItemHandle item) {
  VH_ENTER(kSuite, kVersion, 11);
  if (!menus().isItem(item)) return kSPBadParameterError;
  item->enabled = true;
  return kNoErr;
}

AIErr disableItem(AIMenuItemHandle item) {
  VH_ENTER(kSuite, kVersion, 12);
  if (!menus().isItem(item)) return kSPBadParameterError;
  item->enabled = false;
  return kNoErr;
}

AIErr getItemText(AIMenuItemHandle item, ai::UnicodeString& text) {
  VH_ENTER(kSuite, kVersion, 13);
  if (!menus().isItem(item)) return kSPBadParameterError;
  vhost::assignString(text, item->text);
  return kNoErr;
}

AIErr setItemText(AIMenuItemHandle item, const ai::UnicodeString& text) {
  VH_ENTER(kSuite, kVersion, 14);
  if (!menus().isItem(item)) return kSPBadParameterError;
  item->text = vhost::stringText(text);
  return kNoErr;
}

AIErr checkItem(AIMenuItemHandle item, ASBoolean checked) {
  VH_ENTER(kSuite, kVersion, 16);
  if (!menus().isItem(item)) return kSPBadParameterError;
  item->checked = checked != 0;
  return kNoErr;
}

AIErr getItemMenuGroup(AIMenuItemHandle item, AIMenuGroup* group) {
  VH_ENTER(kSuite, kVersion, 17);
  if (!menus().isItem(item) || !group) return kSPBadParameterError;
  *group = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 17) ? nullptr : item->group;
  return kNoErr;
}

AIErr addMenuGroup(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group) {
  VH_ENTER(kSuite, kVersion, 18);
  if (!name || !nearGroup || !group) return kSPBadParameterError;
  AIMenuGroup added = menus().addNearGroup(name, options, nearGroup);
  if (!added) return kSPBadParameterError;
  *group = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 18) ? nullptr : added;
  return kNoErr;
}

AIErr addMenuGroupAsSubMenu(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                            AIMenuGroup* group) {
  VH_ENTER(kSuite, kVersion, 19);
  if (!name || !group) return kSPBadParameterError;
  AIMenuGroup added = menus().addSubmenuGroup(name, options, menuItem);
  if (!added) return kSPBadParameterError;
  *group = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 19) ? nullptr : added;
  return kNoErr;
}

AIErr getMenuGroupName(AIMenuGroup group, const char** name) {
  VH_ENTER(kSuite, kVersion, 20);
  if (!menus().isGroup(group) || !name) return kSPBadParameterError;
  if (!vhost::Host::instance().calls().empty()) menus().nameRead(group, vhost::Host::instance().calls().size() - 1);
  *name = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 20) ? nullptr : group->name.c_str();
  return kNoErr;
}

AIErr getMenuGroupOptions(AIMenuGroup group, AIMenuGroupOption* options) {
  VH_ENTER(kSuite, kVersion, 21);
  if (!menus().isGroup(group) || !options) return kSPBadParameterError;
  *options = group->options;
  return kNoErr;
}

AIErr setMenuGroupOptions(AIMenuGroup group, AIMenuGroupOption options) {
  VH_ENTER(kSuite, kVersion, 22);
  if (!menus().isGroup(group)) return kSPBadParameterError;
  group->options = options;
  return kNoErr;
}

AIErr countMenuGroups(ai_int32* count) {
  VH_ENTER(kSuite, kVersion, 24);
  if (!count) return kSPBadParameterError;
  *count = static_cast<ai_int32>(menus().groups().size());
  return kNoErr;
}

AIErr getNthMenuGroup(ai_int32 index, AIMenuGroup* group) {
  VH_ENTER(kSuite, kVersion, 25);
  const std::vector<AIMenuGroup> groups = menus().groups();
  if (!group || index < 0 || static_cast<size_t>(index) >= groups.size()) return kSPBadParameterError;
  *group = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 25) ? nullptr : groups[static_cast<size_t>(index)];
  return kNoErr;
}

AIErr isItemEnabled(AIMenuItemHandle item, ai_int32* enabled) {
  VH_ENTER(kSuite, kVersion, 30);
  if (!menus().isItem(item) || !enabled) return kSPBadParameterError;
  *enabled = item->enabled ? 1 : 0;
  return kNoErr;
}

AIErr isItemChecked(AIMenuItemHandle item, ai_int32* checked) {
  VH_ENTER(kSuite, kVersion, 31);
  if (!menus().isItem(item) || !checked) return kSPBadParameterError;
  *checked = item->checked ? 1 : 0;
  return kNoErr;
}

AIErr removeMenuItem(AIMenuItemHandle item) {
  VH_ENTER(kSuite, kVersion, 32);
  if (!menus().isItem(item)) return kSPBadParameterError;
  menus().removeItem(item);
  return kNoErr;
}

AIMenuSuite makeTable() {
  AIMenuSuite table{};
  table.AddMenuItem = &addMenuItem;
  table.GetMenuItemName = &getMenuItemName;
  table.GetMenuItemOptions = &getMenuItemOptions;
  table.CountMenuItems = &countMenuItems;
  table.GetNthMenuItem = &getNthMenuItem;
  table.EnableItem = &enableItem;
  table.DisableItem = &disableItem;
  table.GetItemText = &getItemText;
  table.SetItemText = &setItemText;
  table.CheckItem = &checkItem;
  table.GetItemMenuGroup = &getItemMenuGroup;
  table.AddMenuGroup = &addMenuGroup;
  table.AddMenuGroupAsSubMenu = &addMenuGroupAsSubMenu;
  table.GetMenuGroupName = &getMenuGroupName;
  table.GetMenuGroupOptions = &getMenuGroupOptions;
  table.SetMenuGroupOptions = &setMenuGroupOptions;
  table.CountMenuGroups = &countMenuGroups;
  table.GetNthMenuGroup = &getNthMenuGroup;
  table.IsItemEnabled = &isItemEnabled;
  table.IsItemChecked = &isItemChecked;
  table.RemoveMenuItem = &removeMenuItem;
  return table;
}

const AIMenuSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIMenu
}  // namespace
