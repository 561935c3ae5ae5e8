// The public handle of a host menu group: one of the host's own groups,
// wrapped from its host handle, or a group the plug-in makes under one of
// the host's groups. A group the plug-in makes is normally a submenu, shown
// behind a header item of the parent group whose text is the group's name;
// it can instead be placed next to the parent group. Copies share one
// record, registered by host group handle.
#pragma once

#include <AIHandleTypes.h>

#include <memory>
#include <string>
#include <vector>

#include "qdncoreBuiltinMenuGroups.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class MenuItem;
class __IntMenuGroupContainer;

class MenuGroup {
 public:
  // One entry of a group's children: a submenu (`group`) or a plain item
  // (`item`); the other is null. The entry owns both.
  struct Child {
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    MenuGroup* group = nullptr;
    MenuItem* item = nullptr;
  };
  typedef std::vector<std::shared_ptr<Child>> ChildVector;

  // An empty group.
  MenuGroup();
  // Shares the other group's record.
  MenuGroup(const MenuGroup& other);
  // Internal: wraps the host group `group`, sharing the record registered
  // for it. A group wrapped for the first time takes `headerItem` as its
  // header item or, when that is null, the host item named like the group
  // (none for the host's own groups). Empty without the core registry or
  // for a null handle. A read of that look-up the host refuses is raised
  // (ai::Error): a group of another plug-in's never passes for the host's.
  MenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem);
  // Makes a group named `name` (UTF-8) under the host group `parent`: a
  // submenu behind a new header item of `parent`, or, with `placeNear`, a
  // group next to `parent`. `option1` sets the group's first option;
  // `option2` and `option4` pass on to a group placed near. Empty when the
  // parent has no name, without the core registry or when the host refuses
  // (a refused submenu also takes its header item back out of the menu).
  MenuGroup(BuiltinMenuGroup parent, const std::string& name, bool option1, bool placeNear, bool option4,
            bool option2);
  // Releases the record; the last handle unregisters and deletes it. The
  // host's group and its header item stay.
  virtual ~MenuGroup();

  // Takes the header item out of the host menu and unregisters the group:
  // every handle sharing it is empty from then on. The host group itself
  // stays. Nothing for an empty group.
  virtual void remove();
  // Shares the other group's record; nothing on itself, without the core
  // registry or when either handle has no record.
  virtual MenuGroup& operator=(const MenuGroup& other);
  // The same header item, or, for groups without one, the same host group;
  // two empty groups are equal.
  virtual bool operator==(const MenuGroup& other) const;
  virtual bool operator!=(const MenuGroup& other) const;
  // The host group; null when empty.
  virtual AIMenuGroup handle() const;
  // The host item that shows the group as a submenu; null for the host's
  // own groups and when empty.
  virtual AIMenuItemHandle headerItem() const;
  // True when the handle refers to no group.
  virtual bool isEmpty() const;
  // True for a group without header item (the host's own groups).
  virtual bool isBuiltin() const;
  // A new handle (the caller's) on the group that holds the header item;
  // null without a header item. The reads of this and the following ones
  // raise a host's refusal (ai::Error) but where said otherwise.
  virtual MenuGroup* parent() const;
  // The group's items and submenus in the host's order; empty when the
  // group is empty.
  virtual ChildVector children() const;
  // Whether the header item can be chosen; false without one.
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  // The header item's text (UTF-8); empty without one.
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  // The group's first option; false when empty.
  virtual bool option1() const;
  // Sets or clears the first option, keeping the group's other options;
  // nothing when the host cannot read them.
  virtual void setOption1(bool option1);

 private:
  __SharedRecordRef<__IntMenuGroupContainer> __container;
};

}  // namespace core
}  // namespace qdn
