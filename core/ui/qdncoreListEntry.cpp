/*
 * Implements list and popup entries as handles on a shared record that owns one toolkit row. The
 * accessors go through entryData, which answers null for an empty entry, so each getter has a
 * fallback and each setter a silent way out. Copying and assigning share the record, so a change
 * made through one handle is seen through the others.
 */
#include "qdncoreListEntry.h"

#include "qdncoreListEntryData.h"

namespace qdn {
namespace core {

// --- ListEntry -------------------------------------------------------------------------

ListEntry::ListEntry(const std::string& id, const std::string& value, void* userData, bool enabled, bool editable) {
  if (id.empty() || !__IntListEntryContainer::registry()) return;
  if (!__container.intern(__container->id)) return;
  // The toolkit row takes editable before enabled, the reverse of this constructor's order; both
  // are bool, so swapping them would still compile.
  __container->data = new __IntListEntryData(new pui::EntryData(id, value, editable, enabled, userData));
}

ListEntry::ListEntry(const ListEntry& other) = default;

ListEntry::~ListEntry() {}

ListEntry& ListEntry::operator=(const ListEntry& other) {
  __container = other.__container;
  return *this;
}

pui::EntryData* ListEntry::entryData() const {
  const __IntListEntryContainer* container = __container.get();
  // A record that is no longer registered counts as empty even while it holds a row.
  return container && container->registered && container->data ? container->data->entry : nullptr;
}

bool ListEntry::isEmpty() const { return !entryData(); }

std::string ListEntry::id() const {
  pui::EntryData* entry = entryData();
  return entry ? entry->id() : std::string();
}

void ListEntry::setID(const std::string& id) {
  // Renames the row only; the record's own id, which operator== compares, stays the same.
  if (pui::EntryData* entry = entryData()) entry->setID(id);
}

std::string ListEntry::value() const {
  pui::EntryData* entry = entryData();
  return entry ? entry->value() : std::string();
}

void ListEntry::setValue(const std::string& value) {
  if (pui::EntryData* entry = entryData()) entry->setValue(value);
}

bool ListEntry::isEnabled() const {
  pui::EntryData* entry = entryData();
  return entry && entry->isEnabled();
}

void ListEntry::setEnabled(bool enabled) {
  if (pui::EntryData* entry = entryData()) entry->setEnabled(enabled);
}

bool ListEntry::isEditable() const {
  pui::EntryData* entry = entryData();
  return entry && entry->isEditable();
}

void ListEntry::setEditable(bool editable) {
  if (pui::EntryData* entry = entryData()) entry->setEditable(editable);
}

void* ListEntry::userData() const {
  pui::EntryData* entry = entryData();
  return entry ? entry->data() : nullptr;
}

void ListEntry::setUserData(void* data) {
  if (pui::EntryData* entry = entryData()) entry->setData(data);
}

bool ListEntry::operator==(const ListEntry& other) const {
  pui::EntryData* mine = entryData();
  pui::EntryData* theirs = other.entryData();
  if (!mine || !theirs) return !mine && !theirs;
  // These are record ids, not row ids: two entries made separately with the id "a" are unequal,
  // while a copy equals its source even after setID.
  return __container->id == other.__container->id;
}

bool ListEntry::operator!=(const ListEntry& other) const { return !(*this == other); }

// --- PopupEntry ------------------------------------------------------------------------

PopupEntry::PopupEntry(const std::string& id, const std::string& value, void* userData, bool enabled)
    : ListEntry(id, value, userData, enabled, false) {}

PopupEntry::PopupEntry(const PopupEntry& other) = default;

PopupEntry::~PopupEntry() {}

// Answers for the handle, not the row: assigning a ListEntry to it can bring in a record whose row
// is editable.
bool PopupEntry::isEditable() const { return false; }

void PopupEntry::setEditable(bool) {}

PopupEntry& PopupEntry::operator=(const PopupEntry& other) {
  ListEntry::operator=(other);
  return *this;
}

// The base must be named: a plain == on two PopupEntry operands would pick this function again and
// recurse.
bool PopupEntry::operator==(const PopupEntry& other) const { return ListEntry::operator==(other); }

bool PopupEntry::operator!=(const PopupEntry& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qdn
