// The host bridge's object for one menu item the plug-in added to the
// host's menus. The base plug-in layer runs the action of the chosen item's
// object (qdnaipBasePlugin.h); a menu item class derives from this one.
#pragma once

#include <AIHandleTypes.h>

namespace qdn {
namespace aip {

class MenuItem {
 public:
  // Registers the object under `item` in the registry's menu-item map,
  // unless the handle is null or the map already holds an item for it.
  explicit MenuItem(AIMenuItemHandle item);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  // Takes the object out of the menu-item map when it is registered there.
  virtual ~MenuItem();

  // The host menu item the object stands for.
  AIMenuItemHandle menuItemHandle() const;

  // What choosing the item does; nothing here.
  virtual void action();

 private:
  AIMenuItemHandle item_;
};

}  // namespace aip
}  // namespace qdn
