/*
 * Keeps the records of menu groups and items and plays the user who opens a menu and picks from
 * it. Handles are plain pointers to heap records owned by two lists; removal only sets a flag, so
 * look-ups scan for live records, and reset() is what frees them. Choosing goes from pick, which
 * finds the item and updates its group through showGroup, to go, and both messages leave through
 * send. The plug-in may change items while it handles a message, so an item is checked again after
 * each round of updates.
 */
#include "vhMenus.h"

#include <algorithm>

#include "vhHost.h"

namespace vhost {

namespace {

// The host's own groups, menu by menu, each in the order the menu shows
// them. Plug-ins name a group by its name, which is the host's identifier
// of the group, not a text the user sees.
struct HostMenu {
  const char* title;
  std::vector<const char*> groups;
};

// The table is built on first use and only read afterwards; the order of its rows becomes the
// order of the first records in Menus.
const std::vector<HostMenu>& hostMenus() {
  static const auto* menus = new std::vector<HostMenu>{
      {"File",
       {"Open Document", "Recent Files", "Close Document", "Device Central", "Save Document", "Save For",
        "Import", "Place Document", "Export Document", "Document Utilities", "Document Interchange",
        "AIPlugin Document Info", "AIPlugin Document Support", "Adobe Plugin Asset Mgmt", "ScriptsMenuGroup",
        "Print", "Send Document", "Application Utilities", "Quit"}},
      {"Edit",
       {"Undo", "Clipboard", "Paste Utilities", "Edit", "Edit Utilities", "Edit Text", "AIEdit Colors SubMenu Group",
        "Adobe Color Harmony Editor Menu Group", "Adobe Color Filters Menu Group", "Presets Group", "Sync",
        "Preferences"}},
      {"Object",
       {"Repeat", "Arrange Transform", "Arrange Multiple Transform", "Arrange Move", "Arrange Group",
        "Arrange Attributes", "Object Attributes", "Lock", "Hide", "Objects", "Objects Paths", "Objects Paths Popup",
        "More Menus in the Object Path Popout", "Blocks", "Wrap", "AIPlugin Object Raster", "Masks",
        "Compound Paths", "ArtBoards", "Crop Marks", "Graphs", "Object Utilities"}},
      {"Type",
       {"Type Palettes", "Type Attributes", "Type Size Utilities", "Type Size", "Type Leading Utilities",
        "Type Leading", "Type Alignment", "Text Path Type", "Type Layout", "Type Asian Options", "Type Utilities",
        "Type Plugins1", "Type Plugins2"}},
      {"Select", {"Select", "Same", "SelectObject", "SelectExternal"}},
      {"Effect", {"Filter Utilities", "Effects"}},
      {"View", {"View Mode", "View", "View Adornments", "View Utilities", "Guides", "View Snap", "View Extension"}},
      {"Window",
       {"Application Container", "WorkspacesMenuGroup", "WorkspacesPresetsMenuGroup", "WorkspacesCustomMenuGroup",
        "Window Utilities", "Tool Palettes", "Window Libraries"}},
      {"Help", {"Help Menu", "Services Menu Group", "Adobe Labs Menu Group", "About"}},
      // Commands with no place in a menu, reached by keyboard shortcuts only.
      {"",
       {"Hidden Other Select", "Hidden Other Text", "Hidden Other Object", "Hidden Other Palette",
        "Hidden Other Misc"}},
  };
  return *menus;
}

}  // namespace

// The hooks the constructor registers keep a pointer to this object, so it has to outlive each
// call the host makes to them.
Menus& Menus::instance() {
  static Menus* menus = new Menus;
  return *menus;
}

Menus::Menus() {
  for (const HostMenu& menu : hostMenus()) {
    for (const char* name : menu.groups) {
      auto group = std::make_unique<_t_AIMenuGroup>();
      group->name = name;
      group->menu = menu.title;
      groups_.push_back(std::move(group));
    }
  }
  Host& host = Host::instance();
  host.addResetHook([this] { reset(); });
  // A plug-in's items and groups go with it.
  host.addUnloadHook([this] {
    // Every item is dropped, also those in the host's own groups, while of the groups only added
    // ones go. The records stay allocated, so handles still held can be compared until reset().
    for (auto& item : items_) item->removed = true;
    for (auto& group : groups_)
      if (group->added) group->removed = true;
  });
}

// Handles to items and added groups dangle after this. `watched_` is emptied too because it may
// point at groups erased below. The host's own groups keep their records and addresses.
void Menus::reset() {
  items_.clear();
  sent_.clear();
  watched_.clear();
  nameReadsAt_.clear();
  groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const auto& group) { return group->added; }),
                groups_.end());
  // Only `options` needs restoring: `header` and `near` are set on added groups alone.
  for (auto& group : groups_) group->options = 0;
}

// --- Groups ------------------------------------------------------------------

void Menus::watchNameReads(const std::vector<AIMenuGroup>& watched) {
  watched_ = watched;
  nameReadsAt_.clear();
}

void Menus::nameRead(AIMenuGroup group, size_t at) {
  // Compares pointers without following them, so a handle whose group is gone does no harm here.
  if (std::find(watched_.begin(), watched_.end(), group) != watched_.end()) nameReadsAt_.push_back(at);
}

std::vector<AIMenuGroup> Menus::groups() const {
  std::vector<AIMenuGroup> out;
  for (const auto& group : groups_)
    if (!group->removed) out.push_back(group.get());
  return out;
}

bool Menus::isGroup(AIMenuGroup group) const {
  // Looks the pointer up among the records instead of reading through it, so null or a foreign
  // pointer gives false.
  return group && std::any_of(groups_.begin(), groups_.end(),
                              [group](const auto& g) { return g.get() == group && !g->removed; });
}

AIMenuGroup Menus::groupNamed(const std::string& name) const {
  for (const auto& group : groups_)
    if (!group->removed && group->name == name) return group.get();
  return nullptr;
}

AIMenuGroup Menus::addGroup(const std::string& name, const std::string& menu, int32_t options) {
  auto group = std::make_unique<_t_AIMenuGroup>();
  group->name = name;
  group->menu = menu;
  group->options = options;
  group->added = true;
  groups_.push_back(std::move(group));
  // `group` was moved from and is null by now, so the handle comes from the list.
  return groups_.back().get();
}

AIMenuGroup Menus::addSubmenuGroup(const std::string& name, int32_t options, AIMenuItemHandle header) {
  // The header must be known to be live before its group is read for the menu title. A submenu
  // takes over that title, so one nested in another submenu still names the same top menu.
  if (name.empty() || groupNamed(name) || !isItem(header) || groupHeadedBy(header)) return nullptr;
  AIMenuGroup group = addGroup(name, header->group->menu, options);
  group->header = header;
  return group;
}

AIMenuGroup Menus::addNearGroup(const std::string& name, int32_t options, const std::string& near) {
  AIMenuGroup neighbour = groupNamed(near);
  if (name.empty() || groupNamed(name) || !neighbour) return nullptr;
  const std::string menu = neighbour->menu;
  AIMenuGroup group = addGroup(name, menu, options);
  // Only the neighbour's name is recorded: the new group stands at the end of `groups_`, and
  // groups() lists it there, not beside its neighbour.
  group->near = near;
  return group;
}

AIMenuGroup Menus::groupHeadedBy(AIMenuItemHandle item) const {
  if (!item) return nullptr;
  for (const auto& group : groups_)
    if (!group->removed && group->header == item) return group.get();
  return nullptr;
}

AIMenuGroup Menus::groupAsShown(const std::string& name) const {
  // A group's own name wins over header texts, so a submenu whose header shows the name of another
  // live group is not reached by that text.
  if (AIMenuGroup named = groupNamed(name)) return named;
  AIMenuGroup shown = nullptr;
  for (const auto& group : groups_) {
    // Removing a header item leaves its group live, so the header is checked before its text is
    // read; such a group can then be found by name only.
    if (group->removed || !isItem(group->header) || group->header->text != name) continue;
    // With two live submenus both headed by an item showing "Tools", the second match ends the
    // search with null instead of favouring the first.
    if (shown) return nullptr;
    shown = group.get();
  }
  return shown;
}

// --- Items -------------------------------------------------------------------

AIMenuItemHandle Menus::addItem(SPPluginRef plugin, const std::string& key, const std::string& groupName,
                                const std::string& text, int32_t options) {
  AIMenuGroup group = groupNamed(groupName);
  if (key.empty() || !group) return nullptr;
  // Only live items block a key: once an item is removed, its key can be added again and gets a
  // new record with another handle.
  for (const auto& item : items_)
    if (!item->removed && item->key == key) return nullptr;
  auto item = std::make_unique<_t_AIMenuItem>();
  item->plugin = plugin;
  item->key = key;
  item->group = group;
  item->text = text;
  item->options = options;
  items_.push_back(std::move(item));
  return items_.back().get();
}

bool Menus::isItem(AIMenuItemHandle item) const {
  return item && std::any_of(items_.begin(), items_.end(),
                             [item](const auto& i) { return i.get() == item && !i->removed; });
}

std::vector<AIMenuItemHandle> Menus::items() const {
  std::vector<AIMenuItemHandle> out;
  for (const auto& item : items_)
    if (!item->removed) out.push_back(item.get());
  return out;
}

void Menus::removeItem(AIMenuItemHandle item) {
  // Removing an item twice, or passing null, changes nothing.
  if (isItem(item)) item->removed = true;
}

// --- The user ---------------------------------------------------------------

void Menus::send(const char* selector, AIMenuItemHandle item) {
  // Logged before the plug-in is called, so messages sent while it handles this one come later in
  // the log.
  sent_.push_back(std::string(selector) + " " + item->key);
  AIMenuMessage record = {};
  record.menuItem = item;
  Host::instance().send(kCallerAIMenu, selector, &record.d);
}

int Menus::showGroup(AIMenuGroup group) {
  // The plug-in may add or remove items while it updates them: only the
  // items there when the menu opens are updated, each while it still is.
  std::vector<AIMenuItemHandle> shown;
  for (AIMenuItemHandle item : items())
    if (item->group == group && (item->options & kMenuItemWantsUpdateOption)) shown.push_back(item);
  // Counts messages, not candidates: if three items want updates and handling the first removes
  // the third, the answer is 2.
  int sent = 0;
  for (AIMenuItemHandle item : shown) {
    if (!isItem(item)) continue;
    send(kSelectorAIUpdateMenuItem, item);
    ++sent;
  }
  return sent;
}

bool Menus::choose(const std::string& group, const std::string& text, AIMenuItemHandle& chosen,
                   std::string& problem) {
  if (!pick(group, text, chosen, problem)) return false;
  // The plug-in may remove the item while handling this message, so `chosen` can already be a
  // removed item when true is returned.
  go(chosen);
  return true;
}

void Menus::go(AIMenuItemHandle item) {
  if (isItem(item)) send(kSelectorAIGoMenuItem, item);
}

bool Menus::pick(const std::string& group, const std::string& text, AIMenuItemHandle& picked,
                 std::string& problem) {
  // The label used in the problem texts: group "Edit" and text "Info" give "Edit>Info" in quotes,
  // an empty group just "Info".
  const std::string named = group.empty() ? "\"" + text + "\"" : "\"" + group + ">" + text + "\"";
  if (!group.empty() && !groupNamed(group)) {
    problem = "no menu group \"" + group + "\"";
    return false;
  }
  std::vector<AIMenuItemHandle> found;
  // `group` must be the group's own name here; the text of a submenu's header is not accepted,
  // unlike in groupAsShown.
  for (AIMenuItemHandle item : items())
    if (item->text == text && (group.empty() || item->group->name == group) &&
        !(item->options & kMenuItemIsSeparator))
      found.push_back(item);
  if (found.empty()) {
    problem = "no menu item " + named;
    return false;
  }
  // No message has been sent yet, so an ambiguous text leaves the plug-in undisturbed. The problem
  // lists each candidate with its group.
  if (found.size() > 1) {
    std::string candidates;
    for (AIMenuItemHandle item : found)
      candidates += (candidates.empty() ? "" : ", ") + ("\"" + item->group->name + ">" + item->text + "\"");
    problem = "more than one menu item " + named + " (" + candidates + "); name its group as GROUP>TEXT";
    return false;
  }
  AIMenuItemHandle item = found.front();
  showGroup(item->group);
  // The updates just sent may have removed or disabled the item, so both are tested only now, and
  // liveness first. The text is not compared again: an item renamed by its update is still the one
  // picked.
  if (!isItem(item)) {
    problem = "menu item " + named + " went away when its menu was shown";
    return false;
  }
  if (!item->enabled) {
    problem = "menu item " + named + " is disabled";
    return false;
  }
  // Set on success only; after a failure `picked` keeps what the caller had in it.
  picked = item;
  return true;
}

}  // namespace vhost
