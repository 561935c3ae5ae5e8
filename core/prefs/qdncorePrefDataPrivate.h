// Not public API: the shared record of the preference handles, their
// registry and the table of the typed preference operations. Included only by
// the preferences classes.
#pragma once

#include <cstdint>
#include <string>

#include "qdnaipPersistent.h"
#include "qdnaipPrefs.h"
#include "qdncoreCoreGlobals.h"
#include "qdncorePrefData.h"
#include "qdncoreTypedPrefOperations.h"
#include "qdnjsonNode.h"
#include "qdnplatPersistentData.h"

namespace qdn {
namespace core {

// The record that the handles of one value (a preference, a loaded file)
// share: the count of handles, the node, and the object over the node.
template <class Held>
class __IntNodeRecord {
 public:
  __IntNodeRecord() = default;
  __IntNodeRecord(const __IntNodeRecord&) = delete;
  __IntNodeRecord& operator=(const __IntNodeRecord&) = delete;
  // Deletes the object, then releases the node.
  virtual ~__IntNodeRecord() {
    delete value;
    json::releaseNode(node);
  }

  int32_t refCount = 1;
  // The node, one reference held; also the record's key in its registry map.
  // Null in an empty record.
  json::Node* node = nullptr;
  // The object over the node, owned. Null in an empty record.
  Held* value = nullptr;
};

// The record of a preference handle: the value's node and value object.
class __IntPrefData : public __IntNodeRecord<plat::PersistentData> {};

// The record of a preferences file handle: the "Prefs" node and the loaded
// file.
class __IntPrefsData : public __IntNodeRecord<aip::Preferences> {};

// The state of a walk over the members of a dictionary value (of a
// dictionary preference, or of the "Prefs" object of a file).
class __IntDictPrefIterData {
 public:
  __IntDictPrefIterData() = default;
  __IntDictPrefIterData(const __IntDictPrefIterData&) = delete;
  __IntDictPrefIterData& operator=(const __IntDictPrefIterData&) = delete;
  // Deletes the dictionary handle and the position.
  virtual ~__IntDictPrefIterData();

  // The handle of the dictionary walked over (of the dictionary class),
  // owned; null when there is nothing to walk over.
  PrefData* dictionary = nullptr;
  // The walk over the dictionary's members, standing on the member to
  // visit (see json::Node::Members::const_iterator: each member there when
  // the walk began is visited once, whatever the walker adds, removes or
  // renames), owned; null when there is nothing to walk over.
  json::Node::Members::const_iterator* position = nullptr;
};

// Lowers the record's count; at zero its node's entry leaves the registry's
// map and the record is deleted. Does nothing without a core registry.
template <class Record>
void __releaseShared(utils::Map<json::Node*, Record*> CoreGlobals::*map, Record* record) {
  CoreGlobals* globals = coreGlobals();
  if (!globals || !record) return;
  if (--record->refCount > 0) return;
  (globals->*map).erase(record->node);
  delete record;
}

// Enters the record in the registry's map under its node (an entry that is
// already there stays). Does nothing without a core registry.
template <class Record>
void __registerShared(utils::Map<json::Node*, Record*> CoreGlobals::*map, Record* record) {
  if (CoreGlobals* globals = coreGlobals()) (globals->*map).insert(record->node, record);
}

// Puts the node (whose reference the record takes over) and the value object
// into the empty record of the handle and registers the record.
void __attachPrefValue(PrefData& handle, json::Node* node, plat::PersistentData* value);

// One row per class of typed preference: the typed get and get-or-add
// operations of the preferences file, dictionaries and arrays, and the
// factories, all work from this table.
struct __PrefRow {
  // What dataType of the row's handle answers.
  PrefType code;
  // The type code of the value objects that the row's getters give; the
  // style rows and the dictionary row all hold dictionaries (70).
  int32_t valueCode;
  // For the style rows: the test by which the factory tells a dictionary
  // value of this class; null for the other rows.
  bool (*styleTest)(aip::PersistentDictionary*);
  // A new empty handle of the row's class; where it is null the factory
  // builds nothing and the row's operations answer their neutral value.
  PrefData* (*make)();
};

// The row of a preference type code; null for codes without a row.
const __PrefRow* __prefRow(PrefType code);

// The row whose handles hold a value object of the given type code, taken by
// the value alone (for dictionaries: the dictionary row); null for none.
const __PrefRow* __prefRowForValue(int32_t valueCode);

// The row whose class the factory gives the value object: by its type code,
// and for a dictionary of the host bridge the first style row whose test
// passes, in the order dash map, dash, stroke map, stroke, fill map, fill,
// path map, path, else the dictionary row. Null for a null value, an unknown
// code, or a dictionary that is not the host bridge's.
const __PrefRow* __factoryRow(plat::PersistentData* value);

// The last steps of every typed get and plain get-or-add: the value that the
// container's getter gave (taken over; null for none) becomes a handle by
// the factory, which must be of the row's class; `out` then shares it.
// False, and `out` unchanged, when there is no such handle.
bool __assignFound(const __PrefRow& row, plat::PersistentData* found, PrefData& out);

// The member under the key (or the element at the index) when its value is
// of the row's kind, as the container's typed getter of that kind gives it;
// null otherwise.
template <class Container, class Key>
plat::PersistentData* __rowGetter(const __PrefRow& row, Container& container, const Key& key) {
  return plat::ofKind<plat::PersistentData>(container.item(key), row.valueCode);
}

// A typed get of every container: the container's value under the key when
// it is of the row's kind, as a handle that `out` then shares. False, and
// `out` unchanged, without a container or such a value.
template <class Container, class Key>
bool __getRow(PrefType code, Container* container, const Key& key, PrefData& out) {
  if (!container) return false;
  const __PrefRow& row = *__prefRow(code);
  return __assignFound(row, __rowGetter(row, *container, key), out);
}

// How a container takes a new value: a key-addressed one under the value's
// own key, an array at the index.
template <class Keyed>
void __attachNew(Keyed& container, const std::string&, plat::PersistentData* made) {
  container.add(made);
}
void __attachNew(aip::PersistentArray& container, uint32_t index, plat::PersistentData* made);

// The key a new value of the container gets: its key, or none in an array.
inline std::string __newValueKey(const std::string& key) { return key; }
inline std::string __newValueKey(uint32_t) { return std::string(); }

// A typed get-or-add of every container: the value under the key when it is
// of the row's kind; otherwise a new one, made by `make` (given the new
// value's key) and attached to the container, which may refuse it (the value
// then stands alone). `out` then shares it. False, and `out` unchanged,
// without a container.
template <class Container, class Key, class Make>
bool __getOrAddRow(PrefType code, Container* container, const Key& key, Make make, PrefData& out) {
  if (!container) return false;
  const __PrefRow& row = *__prefRow(code);
  return __assignFound(
      row,
      plat::foundOrAttached(
          __rowGetter(row, *container, key), [&] { return make(__newValueKey(key)); },
          [&](plat::PersistentData* made) { __attachNew(*container, key, made); }),
      out);
}

// Appends the value objects of the items, in order, for a new array or
// dictionary: null entries skipped, an empty item giving a null value.
void __persistentItems(const PrefItems* items, plat::PersistentItems& values);

// A new container value of the class `Value` (the host bridge's array or
// dictionary) under the key, holding the items' values.
template <class Value>
Value* __newContainerValue(const PrefItems* items, const std::string& key) {
  plat::PersistentItems values;
  __persistentItems(items, values);
  return new Value(&values, key);
}

// Gives the empty handle a new container value of the class `Value` under
// the key, holding the items' values; nothing while the plug-in's
// registries are missing.
template <class Value>
void __attachNewContainer(PrefData& handle, const PrefItems* items, const std::string& key) {
  if (!coreGlobals()) return;
  Value* made = __newContainerValue<Value>(items, key);
  if (json::Node* node = made->node()) __attachPrefValue(handle, node, made);
  else delete made;
}

// Hands a value that a container gave (taken over; null for none) to the
// caller's owning pointer as a new handle of its class, deleting what the
// pointer held. False, with the pointer untouched, for no value or one of no
// kind that has a handle class.
bool __handOver(plat::PersistentData* value, PrefData*& out);
// The same for a value that a container took out of itself (taken over;
// null for none): true whenever there was one, since it is gone from the
// container; the pointer then holds its handle, or null for a value of no
// kind that has a handle class.
bool __handOverRemoved(plat::PersistentData* value, PrefData*& out);

// The reserved keys of the style layouts (qdncoreStylePrefs.h).
extern const std::string __kDashCountKey;  // "__ct"
extern const std::string __kDashOffsetKey;  // "__off"
extern const std::string __kDashLengthsKey;  // "__lens"
extern const std::string __kDashCountKnownKey;  // "__ctKn"
extern const std::string __kDashOffsetKnownKey;  // "__offKn"
extern const std::string __kDashLengthsKnownKey;  // "__lensKn"
extern const std::string __kColorKey;  // "__col"
extern const std::string __kOverprintKey;  // "__oprnt"
extern const std::string __kColorKnownKey;  // "__colKn"
extern const std::string __kOverprintKnownKey;  // "__oprntKn"
extern const std::string __kDashKey;  // "__dash"
extern const std::string __kWidthKey;  // "__w"
extern const std::string __kCapKey;  // "__cap"
extern const std::string __kJoinKey;  // "__jn"
extern const std::string __kMiterLimitKey;  // "__ml"
extern const std::string __kDashKnownKey;  // "__dashKn"
extern const std::string __kWidthKnownKey;  // "__wKn"
extern const std::string __kCapKnownKey;  // "__capKn"
extern const std::string __kJoinKnownKey;  // "__jnKn"
extern const std::string __kMiterLimitKnownKey;  // "__mlKn"
extern const std::string __kFillPaintKey;  // "__uf"
extern const std::string __kFillKey;  // "__f"
extern const std::string __kStrokePaintKey;  // "__us"
extern const std::string __kStrokeKey;  // "__s"
extern const std::string __kEvenOddKey;  // "__eo"
extern const std::string __kResolutionKey;  // "__res"
extern const std::string __kFillPaintKnownKey;  // "__ufKn"
extern const std::string __kFillKnownKey;  // "__fKn"
extern const std::string __kStrokePaintKnownKey;  // "__usKn"
extern const std::string __kStrokeKnownKey;  // "__sKn"
extern const std::string __kEvenOddKnownKey;  // "__eoKn"
extern const std::string __kResolutionKnownKey;  // "__resKn"

}  // namespace core
}  // namespace qdn
