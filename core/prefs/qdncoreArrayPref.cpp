/*
 * Forwards array operations to the PersistentArray behind the handle, looked up again on each
 * call, so a handle without one answers 0 or false and changes nothing. Elements come back as new
 * PrefData handles: item leaves the element in place, while removeLast and removeAt take it out
 * first.
 */
#include "qdncoreArrayPref.h"

#include "qdnaipPersistent.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

ArrayPref::ArrayPref(const PrefItems* items, const std::string& key) {
  __attachNewContainer<aip::PersistentArray>(*this, items, key);
}

// A value of another kind casts to null just as a missing one does, so callers need a single test.
aip::PersistentArray* ArrayPref::__container() const { return dynamic_cast<aip::PersistentArray*>(persistentData()); }

uint32_t ArrayPref::count() const {
  aip::PersistentArray* array = __container();
  return array ? array->count() : 0;
}

bool ArrayPref::item(uint32_t index, PrefData*& out) {
  aip::PersistentArray* array = __container();
  return array && __handOver(array->item(index), out);
}

bool ArrayPref::add(const PrefData& value) {
  aip::PersistentArray* array = __container();
  return array && !value.isEmpty() && array->add(value.persistentData());
}

bool ArrayPref::removeLast(PrefData*& out) {
  aip::PersistentArray* array = __container();
  return array && __handOverRemoved(array->removeLast(), out);
}

bool ArrayPref::insertAt(uint32_t index, const PrefData& value) {
  aip::PersistentArray* array = __container();
  return array && !value.isEmpty() && array->insertAt(index, value.persistentData());
}

bool ArrayPref::removeAt(uint32_t index, PrefData*& out) {
  aip::PersistentArray* array = __container();
  return array && __handOverRemoved(array->removeAt(index), out);
}

void ArrayPref::removeAll() {
  if (aip::PersistentArray* array = __container()) array->removeAll();
}

}  // namespace core
}  // namespace qdn
