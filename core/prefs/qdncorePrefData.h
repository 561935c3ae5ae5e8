// The base of the typed preference handles, the preference type codes and
// the factories that build the handle of the right class for a stored value.
//
// A handle points to a shared record holding one JSON node of a preferences
// tree and the persistent value object that reads and writes it. Copying or
// assigning a handle shares the record; the last handle deletes it. Every
// look-up of a key makes a new record over the same node: such handles see
// each other's changes and compare equal. An empty handle has a record
// without a value; every operation on it answers its neutral value.
#pragma once

#include <cstdint>
#include <string>

namespace qdn {
namespace plat {
class PersistentData;
}  // namespace plat
namespace aip {
class PersistentDictionary;
}  // namespace aip

namespace core {

// The type code of a preference handle's value (dataType); 140 is not used.
enum PrefType : int32_t {
  PrefTypeNone = 0,  // an empty handle, or a value of no listed kind
  PrefTypeArray = 10,
  PrefTypeArtboardPoint = 20,
  PrefTypeArtboardRect = 30,
  PrefTypeArtColor = 40,
  PrefTypeBool = 50,
  PrefTypeColor = 60,
  PrefTypeDashStyle = 70,
  PrefTypeDashStyleMap = 80,
  PrefTypeDictionary = 90,
  PrefTypeFillStyle = 100,
  PrefTypeFillStyleMap = 110,
  PrefTypeFont = 120,
  PrefTypeNumber = 130,
  PrefTypePathStyle = 150,
  PrefTypePathStyleMap = 160,
  PrefTypePoint = 170,
  PrefTypeRect = 180,
  PrefTypeSize = 190,
  PrefTypeString = 200,
  PrefTypeStrokeStyle = 210,
  PrefTypeStrokeStyleMap = 220,
  PrefTypeTransformMatrix = 230,
};

class __IntPrefData;

class PrefData {
 public:
  // An empty handle with a record of its own.
  PrefData();
  // Shares the other's record.
  PrefData(const PrefData& other);
  // Releases the record; the last handle deletes it. After the plug-in's
  // shutdown (no core registry) the record is left alone.
  virtual ~PrefData();

  // Shares the other's record and releases this one's. Nothing happens for
  // the handle itself or while there is no core registry.
  virtual PrefData& operator=(const PrefData& other);
  // A new handle of the object's own class sharing the record; the caller
  // owns it.
  virtual PrefData* clone() const = 0;
  virtual bool isEmpty() const;
  // True when both are empty, or both hold a value over the same node.
  virtual bool operator==(const PrefData& other) const;
  virtual bool operator!=(const PrefData& other) const;
  // The type code of the value; PrefTypeNone when empty.
  virtual PrefType dataType() const;
  // The value's own key; empty when empty.
  virtual std::string key() const;
  // Gives the value's node a new key: every dictionary that holds the value
  // (the file's too) files it under the new key (look-ups, adds and removals
  // use it, the next save writes it), also when an array holds it besides.
  // Refused, with false and nothing changed, when one of them holds another
  // member under the new key; false when empty.
  virtual bool setKey(const std::string& key);
  // The value (without its key) as compact JSON; empty text when empty.
  virtual std::string jsonText() const;

  // The value object, still owned by the record; null when empty. This is
  // how a value is handed to a file, dictionary or array.
  plat::PersistentData* persistentData() const;

  // The shared record (never null while the handle lives). Not for clients.
  __IntPrefData* __record() const { return data_; }

 protected:
  __IntPrefData* data_;
};

// Asks a typed preference class for an empty handle, also where its default
// constructor makes a new value. Not for clients.
struct __EmptyPref {};

// The common part of every typed preference class `Derived`: an empty handle
// or one sharing any handle's record, `clone` and the typed `assign`.
template <class Derived>
class __TypedPref : public PrefData {
 public:
  // An empty handle.
  __TypedPref() = default;
  // Shares the other handle's record, whatever its kind; a handle of another
  // kind behaves as empty for the typed operations.
  explicit __TypedPref(const PrefData& other) : PrefData(other) {}
  // An empty handle.
  explicit __TypedPref(__EmptyPref) {}

  PrefData* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
  // Shares the other's record (nothing for the handle itself); answers this
  // handle.
  virtual Derived& assign(const Derived& other) {
    if (&other != this) PrefData::operator=(other);
    return static_cast<Derived&>(*this);
  }
};

// The value object of the handle as the platform class `Value`; null when
// the handle is empty or holds a value of another class.
template <class Value>
Value* __valueAs(const PrefData& handle) {
  return dynamic_cast<Value*>(handle.persistentData());
}

// A new handle of the class that matches the value object, owned by the
// caller; null for a null value, a value without a node, or one of no kind
// that has a handle class. Takes the value object over (deleting it when it
// builds nothing).
PrefData* prefDataFromPersistent(plat::PersistentData* value);

// A new handle of the value that the JSON text gives, owned by the caller;
// null for malformed or empty text, JSON null, or a value of no kind that has
// a handle class. The value has an empty key.
PrefData* prefDataFromJSON(const std::string& text);

// Whether the dictionary's keys mark it as a dash, fill, stroke or path style
// or as the map of one (the layouts the style preferences write); false for
// null. Only which keys are present counts (a member holding JSON null is
// absent), apart from the colour members, which must be art colours, and the
// nested dash, fill and stroke members, which must be dictionaries.
bool __isDashStyleMapDict(aip::PersistentDictionary* dict);
bool __isDashStyleDict(aip::PersistentDictionary* dict);
bool __isFillStyleMapDict(aip::PersistentDictionary* dict);
bool __isFillStyleDict(aip::PersistentDictionary* dict);
bool __isPathStyleMapDict(aip::PersistentDictionary* dict);
bool __isPathStyleDict(aip::PersistentDictionary* dict);
bool __isStrokeStyleMapDict(aip::PersistentDictionary* dict);
bool __isStrokeStyleDict(aip::PersistentDictionary* dict);

}  // namespace core
}  // namespace qdn
