#include "qdnaipMenuItem.h"

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

MenuItem::MenuItem(AIMenuItemHandle item) : item_(item) {
  PluginGlobals* globals = item ? pluginGlobals() : nullptr;
  if (!globals) return;
  MenuItem* registered = nullptr;
  if (globals->menuItems.get(item, registered) && registered) return;
  globals->menuItems.erase(item);
  globals->menuItems.add(item, this);
}

MenuItem::~MenuItem() {
  PluginGlobals* globals = existingPluginGlobals();
  MenuItem* registered = nullptr;
  if (globals && globals->menuItems.get(item_, registered) && registered == this) globals->menuItems.erase(item_);
}

AIMenuItemHandle MenuItem::menuItemHandle() const { return item_; }

void MenuItem::action() {}

}  // namespace aip
}  // namespace qdn
