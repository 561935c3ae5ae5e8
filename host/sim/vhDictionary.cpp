#include "vhDictionary.h"

namespace vhost {

HandleTable<Dictionary, AIDictionaryRef>& Dictionary::table() {
  static auto* table = new HandleTable<Dictionary, AIDictionaryRef>;  // outlives every dictionary
  return *table;
}

Dictionary::Dictionary() : handle_(table().add(this)) {}

Dictionary::~Dictionary() { table().remove(handle_); }

Dictionary* Dictionary::find(AIDictionaryRef handle) { return table().find(handle); }

bool Dictionary::release() {
  if (references_ <= 0) return false;
  --references_;
  return true;
}

}  // namespace vhost
