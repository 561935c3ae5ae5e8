// The persistent data tree: typed wrappers over JSON nodes.
//
// A wrapper holds one counted reference to a node and a type code naming
// its class. Every lookup returns a new wrapper that the caller owns and
// deletes; deleting a wrapper never removes stored data. A lookup that finds
// nothing, or a value of another kind, answers null. A get-or-add whose key
// (or index) holds a value of another kind returns a new value that stands
// alone: it reads back its default and writes to it never reach the tree.
// Nothing here touches a file: whoever writes the root makes changes last.
// No operation throws; failures show as null, false, 0 or empty text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qdnjsonNode.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

// Type codes of the wrapper classes. The host-typed values of the host
// bridge use 20, 30, 40, 60, 80, 90, 130, 140 and 150.
enum : int32_t {
  kPersistentArrayCode = 10,
  kPersistentBoolCode = 50,
  kPersistentDictionaryCode = 70,
  kPersistentNumberCode = 100,
  kPersistentStringCode = 160,
  kPreferencesCode = 1000,
};

class PersistentData;
class PersistentArray;
class PersistentBool;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;

// Initial members or elements of a new dictionary or array: the nodes of the
// non-null items are shared, not copied. The vector and its wrappers stay
// the caller's.
typedef utils::Vector<PersistentData*> PersistentItems;

// The base of every wrapper: one node reference and the type code.
class PersistentData {
 public:
  // Takes over one reference to the node (which may be null).
  PersistentData(json::Node* node, int32_t typeCode);
  virtual ~PersistentData();
  PersistentData(const PersistentData&) = delete;
  PersistentData& operator=(const PersistentData&) = delete;

  virtual int32_t typeCode() const;
  // A copy of the node's key; empty without a node.
  virtual std::string key() const;
  // Replaces the node's key; every dictionary that holds the node files it
  // under the new key. Refused (false, nothing changes) when one of them
  // holds another member under the new key; false without a node.
  virtual bool setKey(const std::string& key);
  // The node with one more reference, which the caller releases.
  virtual json::Node* node() const;

 protected:
  // The node without a new reference.
  json::Node* wrapped() const { return node_; }

 private:
  json::Node* node_;
  int32_t typeCode_;
};

// The wrapper for a node by its JSON type: Boolean, number, string, array or
// object; null (the reference released) for a null node or JSON null.
// Takes over the reference handed in.
PersistentData* wrapNode(json::Node* node);

// The found wrapper when it is of the wanted class and type code, else null
// (the wrapper deleted). The typed getters of the containers, here and in
// the containers derived from them, are built on it.
template <class Wrapper>
Wrapper* ofKind(PersistentData* found, int32_t code) {
  Wrapper* wanted = found && found->typeCode() == code ? dynamic_cast<Wrapper*>(found) : nullptr;
  if (!wanted) delete found;
  return wanted;
}

// The found value, or a new one made by `make` and handed to `attach`; a new
// value that could not be attached stands alone, and one whose attaching ran
// out of memory goes. The get-or-add and get-or-insert operations are built
// on it.
template <class Wrapper, class Make, class Attach>
Wrapper* foundOrAttached(Wrapper* found, Make make, Attach attach) {
  if (found) return found;
  std::unique_ptr<Wrapper> made(make());
  attach(made.get());
  return made.release();
}

class PersistentBool : public PersistentData {
 public:
  // A new Boolean node.
  explicit PersistentBool(bool value, const std::string& key = std::string());
  // Over an existing node (one reference taken over; its type not checked).
  explicit PersistentBool(json::Node* node);

  virtual bool value() const;
  // True when the node is a Boolean (and now holds the value).
  virtual bool setValue(bool value);
};

class PersistentNumber : public PersistentData {
 public:
  // A new number node holding an integer.
  explicit PersistentNumber(int64_t value, const std::string& key = std::string());
  explicit PersistentNumber(int32_t value, const std::string& key = std::string());
  // A new number node holding a double: NaN is stored as 0, infinities as
  // the largest finite double.
  explicit PersistentNumber(double value, const std::string& key = std::string());
  // Over an existing node (one reference taken over; its type not checked).
  explicit PersistentNumber(json::Node* node);

  // A double rounds half away from zero.
  virtual int64_t intValue() const;
  virtual bool setInt(int64_t value);
  virtual double doubleValue() const;
  virtual bool setDouble(double value);
};

class PersistentString : public PersistentData {
 public:
  // A new string node.
  explicit PersistentString(const std::string& value, const std::string& key = std::string());
  // Over an existing node (one reference taken over; its type not checked).
  explicit PersistentString(json::Node* node);

  // The node's text value (a number or Boolean as text).
  virtual std::string value() const;
  virtual bool setValue(const std::string& value);
};

// A dictionary that always has the members "__vn" (a number, made as the
// integer 0) and "__vs" (a string, made empty); existing members stay
// whatever their type.
class PersistentVersionedData : public PersistentData {
 public:
  // Over an existing object node (one reference taken over); adds the
  // missing version members.
  PersistentVersionedData(json::Node* node, int32_t typeCode);

  // The integer value of "__vn" in 32 bits; 0 when missing.
  virtual int32_t versionNumber() const;
  // False when "__vn" is missing or not a number.
  virtual bool setVersionNumber(int32_t number);
  // The text of "__vs"; empty when missing.
  virtual std::string versionString() const;
  // False when "__vs" is missing or not a string.
  virtual bool setVersionString(const std::string& text);
};

// The dictionary operations over the wrapped object node, shared by
// PersistentDictionary (Base PersistentData) and the preferences file (Base
// its file operations, qdnplatPreferences.h). A wrapper whose node is not an
// object finds nothing and adds nothing. `remove` comes between `item` and
// the typed getters but is each container's own: the dictionary takes a key
// and answers the removed value, the preferences file takes a stored value
// and answers whether it was removed; Removed and Key are its result and its
// argument.
template <class Base, class Removed, class Key>
class PersistentDictionaryOperations : public Base {
 public:
  using Base::Base;

  // Adds the item's node under its own key. False for a null item or one
  // without a node, a key already used (the stored member stays), or an item
  // that is this dictionary or one of its ancestors.
  virtual bool add(PersistentData* item);
  // The member under the key, wrapped by its JSON type; null for none or
  // JSON null.
  virtual PersistentData* item(const std::string& key);
  virtual Removed remove(Key key) = 0;
  // The typed getters give the member wrapped by item when it is of that
  // kind, null otherwise. The get-or-add operations give the same when there
  // is one; otherwise a new value made with the key and the default (or the
  // items), handed to add, and returned whatever add answered.
  virtual PersistentArray* getArray(const std::string& key);
  virtual PersistentArray* getOrAddArray(const std::string& key, const PersistentItems* items = nullptr);
  virtual PersistentBool* getBool(const std::string& key);
  virtual PersistentBool* getOrAddBool(const std::string& key, bool defaultValue);
  virtual PersistentDictionary* getDictionary(const std::string& key);
  virtual PersistentDictionary* getOrAddDictionary(const std::string& key, const PersistentItems* items = nullptr);
  virtual PersistentNumber* getNumber(const std::string& key);
  // An existing number is returned whichever representation it holds; a new
  // one stores an integer (getOrAddInt) or a double (getOrAddDouble).
  virtual PersistentNumber* getOrAddInt(const std::string& key, int64_t defaultValue);
  virtual PersistentNumber* getOrAddDouble(const std::string& key, double defaultValue);
  virtual PersistentString* getString(const std::string& key);
  virtual PersistentString* getOrAddString(const std::string& key, const std::string& defaultValue);
};

extern template class PersistentDictionaryOperations<PersistentData, PersistentData*, const std::string&>;

class PersistentDictionary : public PersistentDictionaryOperations<PersistentData, PersistentData*, const std::string&> {
 public:
  // A new object node whose members are the items' nodes (the first of two
  // items with one key wins; null items are skipped).
  explicit PersistentDictionary(const PersistentItems* items = nullptr, const std::string& key = std::string());
  // Over an existing node (one reference taken over; its type not checked).
  explicit PersistentDictionary(json::Node* node);

  // Takes the member out of the dictionary and returns its wrapper, which
  // still holds it; null (and the member stays) when item finds nothing.
  PersistentData* remove(const std::string& key) override;
};

class PersistentArray : public PersistentData {
 public:
  // A new array node with the items' nodes appended in order (null items
  // skipped).
  explicit PersistentArray(const PersistentItems* items = nullptr, const std::string& key = std::string());
  // Over an existing node (one reference taken over; its type not checked).
  explicit PersistentArray(json::Node* node);

  virtual uint32_t count() const;
  // The element wrapped by its JSON type; null past the end or for JSON null.
  virtual PersistentData* item(uint32_t index);
  // Appends the item's node; false for a null item, one without a node, or
  // an item that is this array or one of its ancestors.
  virtual bool add(PersistentData* item);
  // Removes the last element and returns its wrapper; null on an empty
  // array (and for a JSON null element, which is removed all the same).
  virtual PersistentData* removeLast();
  // False when the index is past the count; otherwise the item's node takes
  // the index, the elements from there on follow it, and the answer is true
  // (also when the item itself could not be attached).
  virtual bool insertAt(uint32_t index, PersistentData* item);
  // As removeLast, at the index; null past the end.
  virtual PersistentData* removeAt(uint32_t index);
  virtual void removeAll();
  virtual PersistentArray* getArray(uint32_t index);
  virtual PersistentArray* getOrInsertArray(uint32_t index, const PersistentItems* items = nullptr);
  virtual PersistentBool* getBool(uint32_t index);
  virtual PersistentBool* getOrInsertBool(uint32_t index, bool defaultValue);
  virtual PersistentDictionary* getDictionary(uint32_t index);
  virtual PersistentDictionary* getOrInsertDictionary(uint32_t index, const PersistentItems* items = nullptr);
  virtual PersistentNumber* getNumber(uint32_t index);
  virtual PersistentNumber* getOrInsertInt(uint32_t index, int64_t defaultValue);
  virtual PersistentNumber* getOrInsertDouble(uint32_t index, double defaultValue);
  virtual PersistentString* getString(uint32_t index);
  virtual PersistentString* getOrInsertString(uint32_t index, const std::string& defaultValue);
};

}  // namespace plat
}  // namespace qdn
