// The public handle of a host menu item. So far only what the plug-in needs
// to hold the items it keeps for its client: handles are copied and removed;
// making items in the host's menus comes with the menu suites.
#pragma once

namespace qdn {
namespace core {

class __IntMenuItemContainer;

class MenuItem {
 public:
  // An empty handle.
  MenuItem();
  // Shares the other handle's item.
  MenuItem(const MenuItem& other);
  MenuItem& operator=(const MenuItem& other);
  virtual ~MenuItem();

  // True when the handle refers to no item.
  virtual bool isEmpty() const;
  // Takes the item out of the host's menu; nothing for an empty handle.
  virtual void remove();

 protected:
  __IntMenuItemContainer* __data;
};

}  // namespace core
}  // namespace qdn
