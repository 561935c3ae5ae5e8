// The simulated host's menus: the host's own menu groups, the items a
// plug-in adds to them through "AI Menu Suite", and the user choosing an
// item. Before the host shows a menu it sends ("AI Menu", "AI Update") to
// each item of it that asked for updates; when the user chooses an enabled
// item it sends ("AI Menu", "AI Go") with that item.
#pragma once

#include <AIMenu.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _t_AIMenuItem;

// The host's record of a menu group. Groups a plug-in added keep their
// records until the host is reset, as items do, but are live only while the
// plug-in is loaded.
struct _t_AIMenuGroup {
  std::string name;   // unique among the live groups
  std::string menu;   // the title of the menu the group is shown in
  int32_t options = 0;
  bool added = false;                  // added by a plug-in (not one of the host's own)
  _t_AIMenuItem* header = nullptr;     // the item it is the submenu of; null for other groups
  std::string near;                    // the group it was placed next to; empty for other groups
  bool removed = false;
};

// The host's record of a menu item. Records of removed items stay until the
// host is reset, so that a removed handle is told apart from a live one.
struct _t_AIMenuItem {
  SPPluginRef plugin = nullptr;
  std::string key;  // unique among the live items
  _t_AIMenuGroup* group = nullptr;
  std::string text;  // UTF-8
  int32_t options = 0;
  bool enabled = true;
  bool checked = false;
  bool removed = false;
};

namespace vhost {

class Menus {
 public:
  static Menus& instance();

  // --- Groups ------------------------------------------------------------------
  // Every group, the host's own first, in the order of its menus.
  std::vector<AIMenuGroup> groups() const;
  bool isGroup(AIMenuGroup group) const;
  // The live group of that name; null when there is none.
  AIMenuGroup groupNamed(const std::string& name) const;
  // A new group named `name` shown as the submenu of the live item `header`
  // (which then heads it), or next to the group named `near`; null when the
  // name is empty or taken, the item is gone or already heads a group, or
  // there is no such neighbour.
  AIMenuGroup addSubmenuGroup(const std::string& name, int32_t options, AIMenuItemHandle header);
  AIMenuGroup addNearGroup(const std::string& name, int32_t options, const std::string& near);
  // The live group that `item` heads; null when it heads none.
  AIMenuGroup groupHeadedBy(AIMenuItemHandle item) const;
  // The group a user means by `name`: the live group of that name, else the
  // one live submenu whose header item shows `name` as its text; null when
  // there is neither, or several submenus show it.
  AIMenuGroup groupAsShown(const std::string& name) const;
  // Where in the host's log of calls (Host::calls) the name of a group of
  // those named in `watched` was read, for a test that finds the calls of a
  // look-up that starts there; cleared by reset().
  void watchNameReads(const std::vector<AIMenuGroup>& watched);
  const std::vector<size_t>& nameReadsAt() const { return nameReadsAt_; }
  void nameRead(AIMenuGroup group, size_t at);

  // --- Items -------------------------------------------------------------------
  // A new item, or null when the key is taken, the group does not exist or
  // the key is empty.
  AIMenuItemHandle addItem(SPPluginRef plugin, const std::string& key, const std::string& groupName,
                           const std::string& text, int32_t options);
  // A live (added and not removed) item.
  bool isItem(AIMenuItemHandle item) const;
  // The live items, in the order they were added.
  std::vector<AIMenuItemHandle> items() const;
  void removeItem(AIMenuItemHandle item);

  // --- The user ---------------------------------------------------------------
  // Chooses the item showing `text`, in the group named `group` or, when
  // `group` is empty, in any group (it must then be the only item showing
  // that text). Shows the item's group first: ("AI Menu", "AI Update") goes
  // to each of its items that want updates, in order. A separator or a
  // disabled item (after the updates) is not chosen. True when ("AI Menu",
  // "AI Go") was sent, with `chosen` set to the item; false with `problem`
  // naming what was wrong.
  bool choose(const std::string& group, const std::string& text, AIMenuItemHandle& chosen, std::string& problem);
  // The two steps of choose: finding the item and showing its menu (true
  // when the item can be chosen), and sending ("AI Menu", "AI Go") for it
  // (nothing for an item that is gone).
  bool pick(const std::string& group, const std::string& text, AIMenuItemHandle& picked, std::string& problem);
  void go(AIMenuItemHandle item);
  // Sends ("AI Update") to each item of `group` that wants updates; the
  // number of messages.
  int showGroup(AIMenuGroup group);

  // Messages sent to the plug-in, as "SELECTOR KEY", in order.
  const std::vector<std::string>& sent() const { return sent_; }
  void clearSent() { sent_.clear(); }

  // Forgets every item and message and gives the host's groups their
  // default options (Host::reset).
  void reset();

 private:
  Menus();
  void send(const char* selector, AIMenuItemHandle item);

  AIMenuGroup addGroup(const std::string& name, const std::string& menu, int32_t options);

  std::vector<std::unique_ptr<_t_AIMenuGroup>> groups_;  // added ones included, also once gone
  std::vector<std::unique_ptr<_t_AIMenuItem>> items_;  // removed ones included
  std::vector<std::string> sent_;
  std::vector<AIMenuGroup> watched_;
  std::vector<size_t> nameReadsAt_;
};

}  // namespace vhost
