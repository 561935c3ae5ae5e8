#include "qdncoreMenuGroup.h"

#include <cstdint>
#include <cstring>

#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuSuites.h"

namespace qdn {
namespace core {

class __IntMenuGroupData {
 public:
  explicit __IntMenuGroupData(AIMenuGroup group) : group(group) {}
  virtual ~__IntMenuGroupData() {}

  AIMenuGroup group;
  AIMenuItemHandle headerItem = nullptr;
};

// The record that the handles of one host group share.
class __IntMenuGroupContainer {
 public:
  virtual ~__IntMenuGroupContainer() { delete data; }

  int32_t count = 1;
  AIMenuGroup group = nullptr;  // the key in the registry's map
  __IntMenuGroupData* data = nullptr;  // owned; null for an empty group
};

namespace {

// The first host item whose name is the group's name: the item that shows
// the group as a submenu. Null when there is none or the host cannot say.
AIMenuItemHandle itemNamedLike(AIMenuGroup group) {
  const AIMenuSuite* menus = __menuSuite();
  const char* name = nullptr;
  ai_int32 count = 0;
  if (!menus || menus->GetMenuGroupName(group, &name) || !name || menus->CountMenuItems(&count)) return nullptr;
  for (ai_int32 index = 0; index < count; ++index) {
    AIMenuItemHandle item = nullptr;
    const char* itemName = nullptr;
    if (menus->GetNthMenuItem(index, &item) || !item) continue;
    if (menus->GetMenuItemName(item, &itemName) || !itemName) continue;
    if (std::strcmp(itemName, name) == 0) return item;
  }
  return nullptr;
}

// Drops one share of `container`; the last one unregisters and deletes it.
void release(__IntMenuGroupContainer* container) {
  if (!container || --container->count > 0) return;
  if (CoreGlobals* globals = coreGlobals()) globals->menuGroups.erase(container->group);
  delete container;
}

}  // namespace

MenuGroup::MenuGroup() : __container(new __IntMenuGroupContainer) {}

MenuGroup::MenuGroup(const MenuGroup& other) : __container(other.__container) {
  if (__container) ++__container->count;
}

MenuGroup::MenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem) : __container(new __IntMenuGroupContainer) {
  CoreGlobals* globals = coreGlobals();
  if (!globals) return;
  __acquireMenuSuites();
  if (!group) return;
  __IntMenuGroupContainer* registered = nullptr;
  if (globals->menuGroups.get(group, registered) && registered) {
    delete __container;
    __container = registered;
    ++__container->count;
    return;
  }
  __container->group = group;
  __container->data = new __IntMenuGroupData(group);
  globals->menuGroups.add(group, __container);
  __container->data->headerItem = headerItem ? headerItem : itemNamedLike(group);
}

MenuGroup::~MenuGroup() {
  release(__container);
  __container = nullptr;
}

MenuGroup& MenuGroup::operator=(const MenuGroup& other) {
  if (&other == this || !coreGlobals() || !__container || !other.__container) return *this;
  if (other.__container == __container) return *this;
  ++other.__container->count;
  release(__container);
  __container = other.__container;
  return *this;
}

AIMenuGroup MenuGroup::handle() const {
  return __container && __container->data ? __container->data->group : nullptr;
}

AIMenuItemHandle MenuGroup::headerItem() const {
  return __container && __container->data ? __container->data->headerItem : nullptr;
}

bool MenuGroup::isEmpty() const {
  return !__container || !__container->data || (!__container->data->group && !__container->data->headerItem);
}

bool MenuGroup::isBuiltin() const { return !headerItem(); }

MenuGroup* wrapMenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem) { return new MenuGroup(group, headerItem); }

}  // namespace core
}  // namespace qdn
