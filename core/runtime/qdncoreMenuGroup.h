// The public handle of a host menu group. So far the groups the host
// already has, wrapped from their host handles (as a menu item's group, or
// as the parent of new items); making groups of the plug-in's own comes
// with the rest of the group operations. Copies share one record,
// registered by host group handle.
#pragma once

#include <AIHandleTypes.h>

namespace qdn {
namespace core {

class __IntMenuGroupContainer;

class MenuGroup {
 public:
  // An empty group.
  MenuGroup();
  // Shares the other group's record.
  MenuGroup(const MenuGroup& other);
  // Internal: wraps the host group `group`, sharing the record registered
  // for it. A group wrapped for the first time takes `headerItem` as its
  // header item or, when that is null, the host item named like the group
  // (none for the host's own groups). Empty without the core registry or
  // for a null handle.
  MenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem);
  // Releases the record; the last handle unregisters and deletes it. The
  // host's group stays.
  virtual ~MenuGroup();

  // Shares the other group's record; nothing on itself, without the core
  // registry or when either handle has no record.
  virtual MenuGroup& operator=(const MenuGroup& other);
  // The host group; null when empty.
  virtual AIMenuGroup handle() const;
  // The host item that shows the group as a submenu; null for the host's
  // own groups and when empty.
  virtual AIMenuItemHandle headerItem() const;
  // True when the handle refers to no group.
  virtual bool isEmpty() const;
  // True for a group without header item (the host's own groups).
  virtual bool isBuiltin() const;

 private:
  __IntMenuGroupContainer* __container;
};

// A new group handle on the host group `group` (the internal constructor);
// the caller owns it.
MenuGroup* wrapMenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem);

}  // namespace core
}  // namespace qdn
