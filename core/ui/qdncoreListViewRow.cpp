/*
 * Backs each entry handle with one shared pointer to a heap record, where a null pointer is the
 * whole of the empty state. The accessors test that pointer first, so a setter on an empty handle
 * does nothing and cannot give it a row.
 */
#include "qdncoreListViewRow.h"

namespace qdn {
namespace core {

struct ListEntry::Row {
  std::string id;
  std::string value;
  void* userData;
  bool enabled;
  bool editable;
};

ListEntry::ListEntry(const std::string& id, const std::string& value, void* userData, bool enabled, bool editable) {
  // Emptiness is settled here: a later setID with an empty string blanks the id, but the handle
  // still holds its row and isEmpty stays false.
  if (!id.empty()) row_ = std::make_shared<Row>(Row{id, value, userData, enabled, editable});
}
ListEntry::ListEntry(const ListEntry& other) = default;
ListEntry::~ListEntry() = default;
ListEntry& ListEntry::operator=(const ListEntry& other) {
  // Rebinds this handle only; copies made from it earlier keep the old row.
  if (this != &other) row_ = other.row_;
  return *this;
}

bool ListEntry::isEmpty() const { return !row_; }
std::string ListEntry::id() const { return row_ ? row_->id : std::string(); }
void ListEntry::setID(const std::string& id) {
  if (row_) row_->id = id;
}
std::string ListEntry::value() const { return row_ ? row_->value : std::string(); }
void ListEntry::setValue(const std::string& value) {
  if (row_) row_->value = value;
}
bool ListEntry::isEnabled() const { return row_ && row_->enabled; }
void ListEntry::setEnabled(bool enabled) {
  if (row_) row_->enabled = enabled;
}
bool ListEntry::isEditable() const { return row_ && row_->editable; }
void ListEntry::setEditable(bool editable) {
  if (row_) row_->editable = editable;
}
void* ListEntry::userData() const { return row_ ? row_->userData : nullptr; }
void ListEntry::setUserData(void* data) {
  if (row_) row_->userData = data;
}
// Compares identity, not content: two entries built separately from "a" and "x" differ, while a
// copy equals its source and two empty handles are equal.
bool ListEntry::operator==(const ListEntry& other) const { return row_ == other.row_; }
bool ListEntry::operator!=(const ListEntry& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qdn
