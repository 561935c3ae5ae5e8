// The public handle of an item of the host's menus, with the callback that
// runs when the user chooses it. An item is added to one of the host's own
// menu groups or to a group of the plug-in's; the text "-" makes a
// separator. Every handle on one host item shares one record, registered by
// host item handle, so that the dispatcher, wrapping the chosen item's
// handle, finds the callback.
#pragma once

#include <AIHandleTypes.h>

#include <string>

#include "qdncoreBuiltinMenuGroups.h"
#include "qdncoreCallback.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class MenuGroup;
class __IntMenuItemContainer;

class MenuItem {
 public:
  // An empty item; nothing is registered.
  MenuItem();
  // Shares the other item's record.
  MenuItem(const MenuItem& other);
  // Adds an item showing `text` (UTF-8) to the host group `group`, under the
  // key "GROUP TEXT", with a clone of `callback`. Empty (and no callback is
  // kept) when the group has no name, the core registry does not exist or
  // the host refuses the item.
  MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback);
  // The same in a group of the plug-in's; empty also when `parent` is
  // empty or the host cannot name it. A separator ("-") takes a key of its
  // own that no plain item's can equal; empty also when the host's list of
  // items, which that key is chosen from, is refused.
  MenuItem(const MenuGroup& parent, const std::string& text, const Callback& callback);
  // Internal: wraps the host item `item`, sharing the record registered for
  // it (or registering a new one, without callback). Empty without the core
  // registry or for a null handle.
  explicit MenuItem(AIMenuItemHandle item);
  // Releases the record; the last handle unregisters and deletes it (with
  // the callback). The host's item stays in its menu.
  virtual ~MenuItem();

  // Takes the item out of the host's menu and unregisters it: every handle
  // sharing it is empty from then on. Nothing for an empty item.
  virtual void remove();
  // Shares the other item's record; nothing on itself, without the core
  // registry or when either handle has no record.
  virtual MenuItem& operator=(const MenuItem& other);
  // The same host item, or both empty.
  virtual bool operator==(const MenuItem& other) const;
  virtual bool operator!=(const MenuItem& other) const;

  // The host item; null when empty.
  virtual AIMenuItemHandle handle() const;
  // True when the handle refers to no host item.
  virtual bool isEmpty() const;
  // Whether the item is a separator; false when empty. This read and the
  // following ones raise a host's refusal (ai::Error).
  virtual bool isSeparator() const;
  // A new handle (the caller's) on the host group that holds the item; null
  // when empty.
  virtual MenuGroup* group() const;
  // Whether the item can be chosen; false when empty.
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  // Whether the item shows a check mark; false when empty.
  virtual bool isChecked() const;
  virtual void setChecked(bool checked);
  // The text the item shows (UTF-8); empty when empty.
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  // The stored callback, still the record's; null when empty or wrapped
  // without one.
  virtual Callback* callback() const;
  // Replaces the stored callback by a clone of `callback`; nothing when
  // empty.
  virtual void setCallback(const Callback& callback);

 private:
  // Adds the item to the host group named `groupName`.
  void add(const std::string& groupName, const std::string& text, const Callback& callback);

  __SharedRecordRef<__IntMenuItemContainer> __container;
};

}  // namespace core
}  // namespace qdn
