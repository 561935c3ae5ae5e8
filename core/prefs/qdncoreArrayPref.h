// The handle of a JSON array in a preferences tree: elements of any
// preference kind addressed by a zero-based index, with the typed operations
// of the preferences file by index.
#pragma once

#include <cstdint>
#include <string>

#include "qdncorePrefData.h"
#include "qdncoreTypedPrefOperations.h"

namespace qdn {
namespace aip {
class PersistentArray;
}  // namespace aip

namespace core {

// Its value object is a qdn::aip::PersistentArray. Elements made by its
// operations have an empty key. A get-or-add whose index holds an element of
// another kind inserts the new one in front of it.
class ArrayPref : public __TypedPref<ArrayPref>, public __TypedPrefOperations<ArrayPref, uint32_t> {
 public:
  using __TypedPref::__TypedPref;
  // A new array under the key holding the items' values in order (shared
  // with the items, not copied; null entries skipped). While the plug-in's
  // registries are missing the handle stays empty.
  explicit ArrayPref(const PrefItems* items = nullptr, const std::string& key = std::string());

  // The number of elements; 0 when the handle holds no array.
  virtual uint32_t count() const;
  // The element at the index as a new handle of its class, stored into
  // `out` after its previous object is deleted. False, with `out` untouched,
  // when there is no element there (or it is JSON null or of no kind that
  // has a handle class).
  virtual bool item(uint32_t index, PrefData*& out);
  // Appends the value; false when the handle holds no array or the value is
  // empty.
  virtual bool add(const PrefData& value);
  // Takes the last element out and hands it over as item does; false on an
  // empty array. True whenever an element was taken out: `out` is then null
  // for an element of no kind that has a handle class (or JSON null).
  virtual bool removeLast(PrefData*& out);
  // Inserts the value at the index (the count appends); false past the
  // count, for an empty value or without an array.
  virtual bool insertAt(uint32_t index, const PrefData& value);
  // Takes the element at the index out and hands it over as removeLast
  // does; false past the end.
  virtual bool removeAt(uint32_t index, PrefData*& out);
  // Removes every element.
  virtual void removeAll();
  // The typed gets and get-or-adds by index (qdncoreTypedPrefOperations.h).
  QDN_TYPED_PREF_OPERATIONS(ArrayPref, uint32_t)

  // The array value; null when the handle holds none. Not for clients.
  aip::PersistentArray* __container() const;
  // Whether a new element may go at the index: at most the count.
  bool __canTake(uint32_t index) const { return index <= count(); }
};

}  // namespace core
}  // namespace qdn
