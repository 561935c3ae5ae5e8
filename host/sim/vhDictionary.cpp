/*
 * Ties arrays and dictionaries to handle tables: the constructor adds the object and takes its
 * handle, the destructor removes it, and find() turns a handle back into the live object.
 */
#include "vhDictionary.h"

namespace vhost {

HandleTable<Dictionary, AIDictionaryRef>& Dictionary::table() {
  static auto* table = new HandleTable<Dictionary, AIDictionaryRef>;  // outlives every dictionary
  return *table;
}

Dictionary::Dictionary() : handle_(table().add(this)) {}

Dictionary::~Dictionary() { table().remove(handle_); }

Dictionary* Dictionary::find(AIDictionaryRef handle) { return table().find(handle); }

namespace {
namespace vhDictionary {

template <class Table>
int referencesIn(const Table& table) {
  int held = 0;
  table.forEach([&held](const Counted& counted) { held += counted.references(); });
  return held;
}

}  // namespace vhDictionary
}  // namespace

int Dictionary::referencesHeld() { return vhDictionary::referencesIn(table()); }

// Reaching zero deletes nothing here, and a release at zero changes nothing: the count just
// records what plug-ins hold.
bool Counted::release() {
  if (references_ <= 0) return false;
  --references_;
  return true;
}

HandleTable<Array, AIArrayRef>& Array::table() {
  static auto* table = new HandleTable<Array, AIArrayRef>;  // outlives every array
  return *table;
}

Array::Array() : handle_(table().add(this)) {}

Array::~Array() { table().remove(handle_); }

Array* Array::find(AIArrayRef handle) { return table().find(handle); }

int Array::referencesHeld() { return vhDictionary::referencesIn(table()); }

}  // namespace vhost
