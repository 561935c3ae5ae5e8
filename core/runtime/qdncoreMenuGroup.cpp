#include "qdncoreMenuGroup.h"

#include <cstdint>
#include <cstring>
#include <map>

#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMenuSuites.h"
#include "qdnpuiBasePlugin.h"

namespace qdn {
namespace core {

class __IntMenuGroupData {
 public:
  explicit __IntMenuGroupData(AIMenuGroup group) : group(group) {}
  virtual ~__IntMenuGroupData() {}

  AIMenuGroup group;
  AIMenuItemHandle headerItem = nullptr;  // null for the host's own groups
  bool made = false;                      // the plug-in made the group (rather than wrapped it)
};

// The record that the handles of one host group share, registered by host
// group handle (cleared by remove).
class __IntMenuGroupContainer : public __SharedRecord<AIMenuGroup> {
 public:
  // After shutdown the map can never be read again.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::Delete;
  static auto* registry() { return __coreMap(&CoreGlobals::menuGroups); }
  ~__IntMenuGroupContainer() override { delete data; }

  __IntMenuGroupData* data = nullptr;  // owned; null for an empty group
};

MenuGroup::Child::~Child() {
  delete group;
  delete item;
}

namespace {

// The group options this handle reads and writes or passes on.
constexpr AIMenuGroupOption kOption1 = 1;
constexpr AIMenuGroupOption kOption2 = 2;
constexpr AIMenuGroupOption kOption4 = 4;
constexpr AIMenuGroupOption kPlacedNear = 16;

// The options of a header item: it asks for updates like any other item.
constexpr AIMenuItemOption kHeaderItemOptions = 1;

// The host's name of a group; null when the host answers none. A refusal
// is raised (ai::Error).
const char* groupName(const AIMenuSuite* menus, AIMenuGroup group) {
  const char* name = nullptr;
  aip::raiseRefused(menus->GetMenuGroupName(group, &name));
  return name;
}

// The host's item at `index` and its name, each refusal raised.
AIMenuItemHandle nthItem(const AIMenuSuite* menus, ai_int32 index) {
  return aip::raisedRead([&](AIErr* refused) { return __nthMenuItem(menus, index, refused); });
}
const char* itemName(const AIMenuSuite* menus, AIMenuItemHandle item) {
  return aip::raisedRead([&](AIErr* refused) { return __menuItemName(menus, item, refused); });
}

// The first host item whose name is the group's name: the item that shows
// the group as a submenu. Null when the search ran to its end without one;
// a read the host refused on the way is raised (ai::Error), never read as
// no header (the group would pass for one of the host's own).
AIMenuItemHandle itemNamedLike(AIMenuGroup group) {
  const AIMenuSuite* menus = __menuSuite();
  const char* name = menus ? groupName(menus, group) : nullptr;
  ai_int32 count = 0;
  if (!name) return nullptr;
  aip::raiseRefused(menus->CountMenuItems(&count));
  for (ai_int32 index = 0; index < count; ++index) {
    AIMenuItemHandle item = nthItem(menus, index);
    const char* candidate = item ? itemName(menus, item) : nullptr;
    if (candidate && std::strcmp(candidate, name) == 0) return item;
  }
  return nullptr;
}

// The last host item named `key`; null when there is none. A group placed
// near its parent has no item of its own; one named like it is the latest
// item added under its key. A read the host refused is kept in `refused`
// (never null) and answers null.
AIMenuItemHandle lastItemNamed(const AIMenuSuite* menus, const std::string& key, AIErr* refused) {
  ai_int32 count = 0;
  if (!aip::keptAnswer(menus->CountMenuItems(&count), refused)) return nullptr;
  for (ai_int32 index = count - 1; index >= 0; --index) {
    AIMenuItemHandle item = __nthMenuItem(menus, index, refused);
    const char* name = item ? __menuItemName(menus, item, refused) : nullptr;
    if (*refused != kNoErr) return nullptr;
    if (name && key == name) return item;
  }
  return nullptr;
}

}  // namespace

MenuGroup::MenuGroup() {}

MenuGroup::MenuGroup(const MenuGroup& other) = default;

MenuGroup::MenuGroup(AIMenuGroup group, AIMenuItemHandle headerItem) {
  if (!coreGlobals()) return;
  __acquireMenuSuites();
  if (!group || !__container.intern(group)) return;
  // A look-up the host refused is raised, the record going with this handle.
  const AIMenuItemHandle header = headerItem ? headerItem : itemNamedLike(group);
  __container->data = new __IntMenuGroupData(group);
  __container->data->headerItem = header;
}

MenuGroup::MenuGroup(BuiltinMenuGroup parent, const std::string& name, bool option1, bool placeNear, bool option4,
                     bool option2) {
  if (!coreGlobals()) return;
  __acquireMenuSuites();
  const AIMenuSuite* menus = __menuSuite();
  const std::string parentName = builtinMenuGroupName(parent);
  if (!menus || parentName.empty()) return;
  const std::string key = parentName + " " + name;
  AIMenuGroup group = nullptr;
  AIMenuItemHandle header = nullptr;
  if (!placeNear) {
    const pui::BasePlugin* plugin = pui::BasePlugin::instance();
    if (!plugin) return;
    try {
      AIPlatformAddMenuItemDataUS data{parentName.c_str(), aip::toUnicodeString(name)};
      AIErr refused = kNoErr;
      aip::keptAnswer(menus->AddMenuItem(plugin->pluginRef(), key.c_str(), &data, kHeaderItemOptions, &header),
                      &refused);
      if (refused != kNoErr) header = nullptr;
    } catch (const ::ai::Error&) {
      // Refusal: failure answer.
      header = nullptr;  // the name could not be made for the host
    }
    if (!header) return;
    const AIMenuGroupOption options = option1 ? kOption1 : 0;
    AIErr refused = kNoErr;
    aip::keptAnswer(menus->AddMenuGroupAsSubMenu(key.c_str(), options, header, &group), &refused);
    if (refused != kNoErr || !group) {
      // Without its group the header item would lead nowhere: it leaves the
      // menu again rather than stay there as a dead entry.
      aip::neutralAnswer(menus->RemoveMenuItem(header), aip::NeutralPlace::kHostObjectGivenBack);
      return;
    }
  } else {
    const AIMenuGroupOption options =
        kPlacedNear | (option1 ? kOption1 : 0) | (option2 ? kOption2 : 0) | (option4 ? kOption4 : 0);
    AIErr refused = kNoErr;
    aip::keptAnswer(menus->AddMenuGroup(key.c_str(), options, parentName.c_str(), &group), &refused);
    if (refused != kNoErr || !group) return;
    // Its item the host's list could not tell: the group stays empty (the
    // host keeps its groups), never taken for one without an item.
    header = lastItemNamed(menus, key, &refused);
    if (refused != kNoErr) return;
  }
  try {
    if (!__container.intern(group)) return;
    __container->data = new __IntMenuGroupData(group);
  } catch (...) {
    // Refusal: raised on.
    // A group that could not be recorded for want of memory leaves no
    // header item in the host's menus (the host keeps its groups).
    if (header) aip::neutralAnswer(menus->RemoveMenuItem(header), aip::NeutralPlace::kHostObjectGivenBack);
    throw;
  }
  __container->data->headerItem = header;
  __container->data->made = true;
}

MenuGroup::~MenuGroup() {}

namespace {

// Takes the group's header item out of the host's menus and the record out
// of the registry: every handle sharing it is empty from then on.
void removeGroupFromHost(__IntMenuGroupContainer* record) {
  __IntMenuGroupData* data = record->data;
  if (data->headerItem) {
    if (const AIMenuSuite* menus = __menuSuite())
      aip::neutralAnswer(menus->RemoveMenuItem(data->headerItem), aip::NeutralPlace::kHostObjectGivenBack);
  }
  __SharedRecordRef<__IntMenuGroupContainer>::unregister(record);
  data->group = nullptr;
  data->headerItem = nullptr;
}

}  // namespace

void MenuGroup::remove() {
  if (!coreGlobals() || !__container->data) return;
  removeGroupFromHost(__container.get());
}

void __removeMadeMenuGroups() {
  if (CoreGlobals* globals = coreGlobals())
    __removeRecordsWhere(
        globals->menuGroups,
        [](const __IntMenuGroupContainer& record) { return record.data && record.data->group && record.data->made; },
        removeGroupFromHost);
}

MenuGroup& MenuGroup::operator=(const MenuGroup& other) {
  __container = other.__container;
  return *this;
}

bool MenuGroup::operator==(const MenuGroup& other) const {
  const __IntMenuGroupData* mine = __container->data;
  const __IntMenuGroupData* theirs = other.__container->data;
  if (!mine) return !theirs;
  if (!mine->group) return theirs && !theirs->group;
  if (!theirs || !theirs->group) return false;
  // Groups of the plug-in's are told apart by their header items. The
  // host's own groups have none, so they are told apart by their handles:
  // otherwise any two of them would be equal.
  if (mine->headerItem || theirs->headerItem) return mine->headerItem == theirs->headerItem;
  return mine->group == theirs->group;
}

bool MenuGroup::operator!=(const MenuGroup& other) const { return !(*this == other); }

AIMenuGroup MenuGroup::handle() const {
  const __IntMenuGroupData* data = __container->data;
  return data ? data->group : nullptr;
}

AIMenuItemHandle MenuGroup::headerItem() const {
  const __IntMenuGroupData* data = __container->data;
  return data ? data->headerItem : nullptr;
}

bool MenuGroup::isEmpty() const {
  const __IntMenuGroupData* data = __container->data;
  return !data || (!data->group && !data->headerItem);
}

bool MenuGroup::isBuiltin() const { return !headerItem(); }

MenuGroup* MenuGroup::parent() const {
  AIMenuItemHandle header = headerItem();
  const AIMenuSuite* menus = header ? __menuSuite() : nullptr;
  AIMenuGroup group = nullptr;
  if (!menus) return nullptr;
  aip::raiseRefused(menus->GetItemMenuGroup(header, &group));
  if (!group) return nullptr;
  return new MenuGroup(group, nullptr);
}

// Every read of the host's lists is raised when refused (ai::Error): a list
// short of what the host holds is never answered.
MenuGroup::ChildVector MenuGroup::children() const {
  ChildVector children;
  AIMenuGroup self = handle();
  const AIMenuSuite* menus = self ? __menuSuite() : nullptr;
  ai_int32 groupCount = 0;
  if (!menus) return children;
  aip::raiseRefused(menus->CountMenuGroups(&groupCount));
  // Every group by name; an item named like a group is that group's header.
  std::map<std::string, AIMenuGroup> groups;
  for (ai_int32 index = 0; index < groupCount; ++index) {
    AIMenuGroup group = nullptr;
    aip::raiseRefused(menus->GetNthMenuGroup(index, &group));
    if (!group) continue;
    if (const char* name = groupName(menus, group)) groups.emplace(name, group);
  }
  ai_int32 itemCount = 0;
  aip::raiseRefused(menus->CountMenuItems(&itemCount));
  for (ai_int32 index = 0; index < itemCount; ++index) {
    AIMenuItemHandle item = nthItem(menus, index);
    AIMenuGroup itemGroup = nullptr;
    if (!item) continue;
    aip::raiseRefused(menus->GetItemMenuGroup(item, &itemGroup));
    if (itemGroup != self) continue;
    const char* name = itemName(menus, item);
    if (!name) continue;
    const auto named = groups.find(name);
    if (named != groups.end() && named->second == self) continue;
    auto child = std::make_shared<Child>();
    if (named == groups.end())
      child->item = new MenuItem(item);
    else
      child->group = new MenuGroup(named->second, item);
    children.push_back(child);
  }
  return children;
}

bool MenuGroup::isEnabled() const { return __isMenuItemEnabled(headerItem()); }

void MenuGroup::setEnabled(bool enabled) { __setMenuItemEnabled(headerItem(), enabled); }

std::string MenuGroup::text() const { return __menuItemText(headerItem()); }

void MenuGroup::setText(const std::string& text) { __setMenuItemText(headerItem(), text); }

bool MenuGroup::option1() const {
  AIMenuGroup group = handle();
  const AIMenuSuite* menus = group ? __menuSuite() : nullptr;
  AIMenuGroupOption options = 0;
  if (!menus) return false;
  aip::raiseRefused(menus->GetMenuGroupOptions(group, &options));
  return (options & kOption1) != 0;
}

void MenuGroup::setOption1(bool option1) {
  AIMenuGroup group = handle();
  const AIMenuSuite* menus = group ? __menuSuite() : nullptr;
  AIMenuGroupOption options = 0;
  if (!menus) return;
  AIErr refused = kNoErr;
  aip::keptAnswer(menus->GetMenuGroupOptions(group, &options), &refused);
  if (refused != kNoErr) return;
  aip::neutralAnswer(menus->SetMenuGroupOptions(group, option1 ? (options | kOption1) : (options & ~kOption1)),
                     aip::NeutralPlace::kMenuAppearance);
}


}  // namespace core
}  // namespace qdn
