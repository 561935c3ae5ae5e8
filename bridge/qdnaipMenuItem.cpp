/*
 * Keeps a menu item object registered under its host handle from construction to destruction, with
 * an action that derived classes override.
 */
#include "qdnaipMenuItem.h"

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

MenuItem::MenuItem(AIMenuItemHandle item) : item_(item) { registerObject(&PluginGlobals::menuItems, item, this); }

MenuItem::~MenuItem() { unregisterObject(&PluginGlobals::menuItems, item_, this); }

AIMenuItemHandle MenuItem::menuItemHandle() const { return item_; }

void MenuItem::action() {}

}  // namespace aip
}  // namespace qdn
