#include "qdncoreMenuItem.h"

#include <cstdint>
#include <set>
#include <string>

#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuSuites.h"
#include "qdnpuiBasePlugin.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

class __IntMenuItemData {
 public:
  __IntMenuItemData(AIMenuItemHandle item, Callback* callback) : item(item), callback(callback) {}
  virtual ~__IntMenuItemData() = default;

  AIMenuItemHandle item;
  __OwnedCallback callback;  // null for items only wrapped
  bool added = false;  // the plug-in added the item (rather than wrapped it)
};

// The record that the handles of one host item share, registered by host
// item handle (cleared by remove).
class __IntMenuItemContainer : public __SharedRecord<AIMenuItemHandle> {
 public:
  // After shutdown the map can never be read again.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::Delete;
  static auto* registry() { return __coreMap(&CoreGlobals::menuItems); }
  ~__IntMenuItemContainer() override { delete data; }

  __IntMenuItemData* data = nullptr;  // owned; null for an empty item
};

namespace {

// The text of an item that draws a line between items.
const char* const kSeparatorText = "-";

// The live host item of a record; null when the handle is empty.
AIMenuItemHandle liveItem(const __SharedRecordRef<__IntMenuItemContainer>& container) {
  return container->data ? container->data->item : nullptr;
}

// Takes the record's item out of the host's menu and the record out of the
// registry: every handle sharing it is empty from then on.
void removeFromHost(__IntMenuItemContainer* record) {
  if (const AIMenuSuite* menus = __menuSuite())
    aip::neutralAnswer(menus->RemoveMenuItem(record->data->item), aip::NeutralPlace::kHostObjectGivenBack);
  __SharedRecordRef<__IntMenuItemContainer>::unregister(record);
  record->data->item = nullptr;
}

// The key of a new separator in the group `groupName`: the group's name, a
// space and "-" for the first, as no plain item's key can be (the text "-"
// makes a separator). A plain item's key is the group's name, a space and
// its text, whatever that text is: the later separators' keys have a tab
// in that space's place ("Group\t- 2", then 3 and so on), so that no item
// of the group can hold one, and each is one the host holds no item under
// yet, for the host takes each key once. The host's list of items refused
// keeps its refusal in `refused` and answers "" (never a key that may be
// taken).
std::string separatorKey(const AIMenuSuite* menus, const std::string& groupName, AIErr* refused) {
  ai_int32 count = 0;
  if (!aip::keptAnswer(menus->CountMenuItems(&count), refused)) return std::string();
  std::set<std::string> taken;
  for (ai_int32 index = 0; index < count; ++index) {
    AIMenuItemHandle item = __nthMenuItem(menus, index, refused);
    const char* name = item ? __menuItemName(menus, item, refused) : nullptr;
    if (*refused != kNoErr) return std::string();
    if (name) taken.insert(name);
  }
  std::string key = groupName + " " + kSeparatorText;
  for (int64_t number = 2; taken.count(key); ++number)
    key = groupName + "\t" + kSeparatorText + " " + utils::int64ToString(number);
  return key;
}

// Whether the host answered an out-value of `call` that is non-zero; `call`
// keeps the host's refusal in the place it is given, which is raised
// (ai::Error): never read as false.
template <class Call>
bool hostFlag(Call call) {
  return aip::raisedRead([&](AIErr* refused) {
    ai_int32 value = 0;
    call(&value, refused);
    return value != 0;
  });
}

}  // namespace

MenuItem::MenuItem() {}

MenuItem::MenuItem(const MenuItem& other) = default;

MenuItem::MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback) {
  __acquireMenuSuites();
  const std::string groupName = builtinMenuGroupName(group);
  if (!groupName.empty()) add(groupName, text, callback);
}

MenuItem::MenuItem(const MenuGroup& parent, const std::string& text, const Callback& callback) {
  __acquireMenuSuites();
  const AIMenuSuite* menus = __menuSuite();
  const char* groupName = nullptr;
  if (parent.isEmpty() || !menus) return;
  AIErr refused = kNoErr;
  aip::keptAnswer(menus->GetMenuGroupName(parent.handle(), &groupName), &refused);
  if (refused != kNoErr || !groupName) return;
  add(groupName, text, callback);
}

void MenuItem::add(const std::string& groupName, const std::string& text, const Callback& callback) {
  const pui::BasePlugin* plugin = pui::BasePlugin::instance();
  const AIMenuSuite* menus = __menuSuite();
  if (!coreGlobals() || !plugin || !menus) return;
  const bool separator = text == kSeparatorText;
  // A separator's key the host's list of items could not give: the item
  // stays empty, as one the host refused.
  AIErr refused = kNoErr;
  const std::string key = separator ? separatorKey(menus, groupName, &refused) : groupName + " " + text;
  if (refused != kNoErr) return;
  AIMenuItemHandle item = nullptr;
  try {
    AIPlatformAddMenuItemDataUS data{groupName.c_str(), aip::toUnicodeString(text)};
    const AIMenuItemOption options = separator ? kMenuItemIsSeparator : kMenuItemWantsUpdateOption;
    AIErr refused = kNoErr;
    aip::keptAnswer(menus->AddMenuItem(plugin->pluginRef(), key.c_str(), &data, options, &item), &refused);
    if (refused != kNoErr) item = nullptr;
  } catch (const ::ai::Error&) {
    // Refusal: failure answer.
    item = nullptr;  // the item text could not be made for the host
  }
  if (!item) return;
  // An item the host added but that could not be recorded (memory ran out)
  // would stay in the host's menus with nothing to take it out: it goes.
  try {
    if (__container.intern(item)) {
      __container->data = new __IntMenuItemData(item, __cloneCallback(callback));
      __container->data->added = true;
    }
  } catch (...) {
    // Refusal: raised on.
    aip::neutralAnswer(menus->RemoveMenuItem(item), aip::NeutralPlace::kHostObjectGivenBack);
    throw;
  }
}

MenuItem::MenuItem(AIMenuItemHandle item) {
  __acquireMenuSuites();
  if (item && __container.intern(item)) __container->data = new __IntMenuItemData(item, nullptr);
}

MenuItem::~MenuItem() {}

void MenuItem::remove() {
  AIMenuItemHandle item = liveItem(__container);
  if (!coreGlobals() || !item) return;
  removeFromHost(__container.get());
}

MenuItem& MenuItem::operator=(const MenuItem& other) {
  __container = other.__container;
  return *this;
}

// A removed item equals only another removed one, and an item never made
// only another such; live items are equal when they share their record.
bool MenuItem::operator==(const MenuItem& other) const {
  const __IntMenuItemData* mine = __container->data;
  const __IntMenuItemData* theirs = other.__container->data;
  if (!mine || !theirs) return !mine && !theirs;
  if (!mine->item || !theirs->item) return !mine->item && !theirs->item;
  return __container == other.__container;
}

bool MenuItem::operator!=(const MenuItem& other) const { return !(*this == other); }

AIMenuItemHandle MenuItem::handle() const { return liveItem(__container); }

bool MenuItem::isEmpty() const { return !liveItem(__container); }

bool MenuItem::isSeparator() const {
  AIMenuItemHandle item = liveItem(__container);
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  AIMenuItemOption options = 0;
  if (!menus) return false;
  aip::raiseRefused(menus->GetMenuItemOptions(item, &options));
  return (options & kMenuItemIsSeparator) != 0;
}

MenuGroup* MenuItem::group() const {
  AIMenuItemHandle item = liveItem(__container);
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  AIMenuGroup group = nullptr;
  if (!menus) return nullptr;
  aip::raiseRefused(menus->GetItemMenuGroup(item, &group));
  if (!group) return nullptr;
  return new MenuGroup(group, nullptr);
}

bool MenuItem::isEnabled() const { return __isMenuItemEnabled(liveItem(__container)); }

void MenuItem::setEnabled(bool enabled) { __setMenuItemEnabled(liveItem(__container), enabled); }

bool MenuItem::isChecked() const {
  AIMenuItemHandle item = liveItem(__container);
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  return menus &&
         hostFlag([&](ai_int32* value, AIErr* kept) { return aip::keptAnswer(menus->IsItemChecked(item, value), kept); });
}

void MenuItem::setChecked(bool checked) {
  AIMenuItemHandle item = liveItem(__container);
  if (const AIMenuSuite* menus = item ? __menuSuite() : nullptr)
    aip::neutralAnswer(menus->CheckItem(item, checked ? 1 : 0), aip::NeutralPlace::kMenuAppearance);
}

std::string MenuItem::text() const { return __menuItemText(liveItem(__container)); }

void MenuItem::setText(const std::string& text) { __setMenuItemText(liveItem(__container), text); }

Callback* MenuItem::callback() const {
  return liveItem(__container) ? __container->data->callback.get() : nullptr;
}

void MenuItem::setCallback(const Callback& callback) {
  if (!liveItem(__container)) return;
  __container->data->callback.replaceWithCloneOf(callback);
}


void __removeAddedMenuItems() {
  if (CoreGlobals* globals = coreGlobals())
    __removeRecordsWhere(
        globals->menuItems,
        [](const __IntMenuItemContainer& record) { return record.data && record.data->item && record.data->added; },
        removeFromHost);
}

// --- Host items --------------------------------------------------------------------

bool __isMenuItemEnabled(AIMenuItemHandle item) {
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  return menus &&
         hostFlag([&](ai_int32* value, AIErr* kept) { return aip::keptAnswer(menus->IsItemEnabled(item, value), kept); });
}

void __setMenuItemEnabled(AIMenuItemHandle item, bool enabled) {
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  if (!menus) return;
  if (enabled)
    aip::neutralAnswer(menus->EnableItem(item), aip::NeutralPlace::kMenuAppearance);
  else
    aip::neutralAnswer(menus->DisableItem(item), aip::NeutralPlace::kMenuAppearance);
}

std::string __menuItemText(AIMenuItemHandle item) {
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  if (!menus) return std::string();
  // A text the host refuses to give, or to convert, is raised: never read
  // as no text.
  ::ai::UnicodeString text;
  aip::raiseRefused(menus->GetItemText(item, text));
  return aip::fromUnicodeString(text);
}

const char* __menuItemName(const AIMenuSuite* menus, AIMenuItemHandle item, AIErr* refused) {
  const char* name = nullptr;
  return aip::keptAnswer(menus->GetMenuItemName(item, &name), refused) ? name : nullptr;
}

AIMenuItemHandle __nthMenuItem(const AIMenuSuite* menus, ai_int32 index, AIErr* refused) {
  AIMenuItemHandle item = nullptr;
  return aip::keptAnswer(menus->GetNthMenuItem(index, &item), refused) ? item : nullptr;
}

void __setMenuItemText(AIMenuItemHandle item, const std::string& text) {
  const AIMenuSuite* menus = item ? __menuSuite() : nullptr;
  if (!menus) return;
  try {
    aip::neutralAnswer(menus->SetItemText(item, aip::toUnicodeString(text)), aip::NeutralPlace::kMenuAppearance);
  } catch (const ::ai::Error&) {
    // Refusal: neutral kMenuAppearance.
    // The text could not be made for the host: the item keeps its own.
  }
}

}  // namespace core
}  // namespace qdn
