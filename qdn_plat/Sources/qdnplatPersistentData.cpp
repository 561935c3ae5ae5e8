/*
 * Wraps reference-counted JSON nodes in typed objects for Booleans, numbers, strings, arrays and
 * dictionaries. A wrapper owns one reference to its node and gives it up in its destructor;
 * containers store nodes, not wrappers, so several wrappers can view one value and see each
 * other's changes. Lookups take a referenced node from the container and pass it through wrapNode,
 * which picks the wrapper class by the node's type, and the typed getters then check the kind
 * through ofKind. Additions go the other way: nodeOf borrows the wrapper's node and the container
 * keeps a reference of its own. Removals wrap the node before they detach it.
 */
#include "qdnplatPersistentData.h"

#include "qdnplatPreferences.h"

namespace qdn {
namespace plat {

namespace {

// The node that a wrapper (possibly null) views, without a new reference.
json::Node* nodeOf(PersistentData* item) {
  // The pointer is borrowed: it holds good only while the wrapper, or a container the node was put
  // in, still has its reference. Code that needs the node for longer takes node() and releases it
  // later.
  if (!item) return nullptr;
  json::Node* node = item->node();
  json::releaseNode(node);  // the wrapper keeps its own reference
  return node;
}

// A new container node holding the items' nodes; memory running out on the
// way lets it go.
json::Node* newContainer(int32_t type, const PersistentItems* items, const std::string& key) {
  json::HeldNode held(json::newNode(type, key));
  json::Node* container = held.get();
  if (items) {
    for (PersistentData* item : *items) {
      json::Node* node = nodeOf(item);
      // A null item, or a wrapper without a node, is left out; the rest keep their order. An
      // object files each node under the node's own key, while an array goes by position alone.
      if (!node) continue;
      if (type == json::kObjectType) container->addMember(node);
      else container->append(node);
    }
  }
  // Passes the container's one reference to the caller, which here is the PersistentData
  // constructor; without the release, `held` would drop it on return.
  return held.release();
}

}  // namespace

// ---------------------------------------------------------------------------
// PersistentData

PersistentData::PersistentData(json::Node* node, int32_t typeCode) : node_(node), typeCode_(typeCode) {}

// Gives back the wrapper's reference only. A node that a container or another wrapper also holds
// lives on.
PersistentData::~PersistentData() { json::releaseNode(node_); }

int32_t PersistentData::typeCode() const { return typeCode_; }

std::string PersistentData::key() const { return node_ ? node_->key() : std::string(); }

bool PersistentData::setKey(const std::string& key) {
  // Every dictionary that holds the value files it again under the new key,
  // and it does not take the key of another member (json::Node::setKey).
  return node_ && node_->setKey(key);
}

// The caller gets a reference of its own and must release it, as nodeOf does at once and a
// json::HeldNode does at the end of its scope.
json::Node* PersistentData::node() const { return json::retainNode(node_); }

// Takes over the caller's reference whatever the outcome, so callers can pass the result of
// member() or elementAt() straight in. Null comes back for a null node and for a type that has no
// wrapper class.
PersistentData* wrapNode(json::Node* node) {
  // Released unless a wrapper takes it: a type without one, or memory
  // refused for the wrapper.
  json::HeldNode held(node);
  if (!node) return nullptr;
  PersistentData* wrapper = nullptr;
  switch (node->type()) {
    case json::kBoolType:
      wrapper = new PersistentBool(node);
      break;
    case json::kNumberType:
      wrapper = new PersistentNumber(node);
      break;
    case json::kStringType:
      wrapper = new PersistentString(node);
      break;
    case json::kArrayType:
      wrapper = new PersistentArray(node);
      break;
    case json::kObjectType:
      wrapper = new PersistentDictionary(node);
      break;
    default:
      return nullptr;
  }
  // The wrapper's destructor releases the node from here on; were `held` to keep it too, the one
  // reference would be released twice.
  held.release();
  return wrapper;
}

// ---------------------------------------------------------------------------
// Scalars

PersistentBool::PersistentBool(bool value, const std::string& key)
    : PersistentData(json::newBoolNode(key, value), kPersistentBoolCode) {}

// Takes over a reference instead of making a node. The type is not checked here: wrapNode has
// already chosen the class by it.
PersistentBool::PersistentBool(json::Node* node) : PersistentData(node, kPersistentBoolCode) {}

bool PersistentBool::value() const { return wrapped() && wrapped()->boolValue(); }

bool PersistentBool::setValue(bool value) { return wrapped() && wrapped()->setBool(value); }

PersistentNumber::PersistentNumber(int64_t value, const std::string& key)
    : PersistentData(json::newIntNode(key, value), kPersistentNumberCode) {}

// Without this overload a plain int argument would be ambiguous, since its conversions to int64_t
// and to double rank the same.
PersistentNumber::PersistentNumber(int32_t value, const std::string& key)
    : PersistentNumber(static_cast<int64_t>(value), key) {}

PersistentNumber::PersistentNumber(double value, const std::string& key)
    : PersistentData(json::newNode(json::kNumberType, key), kPersistentNumberCode) {
  // The node starts as a bare number and gets its value once the base class owns it, so an
  // exception here still releases it.
  wrapped()->setDouble(value);  // NaN and infinities are replaced on the way in
}

PersistentNumber::PersistentNumber(json::Node* node) : PersistentData(node, kPersistentNumberCode) {}

int64_t PersistentNumber::intValue() const { return wrapped() ? wrapped()->intValue() : 0; }

bool PersistentNumber::setInt(int64_t value) { return wrapped() && wrapped()->setInt(value); }

double PersistentNumber::doubleValue() const { return wrapped() ? wrapped()->doubleValue() : 0.0; }

bool PersistentNumber::setDouble(double value) { return wrapped() && wrapped()->setDouble(value); }

PersistentString::PersistentString(const std::string& value, const std::string& key)
    : PersistentData(json::newStringNode(key, value), kPersistentStringCode) {}

PersistentString::PersistentString(json::Node* node) : PersistentData(node, kPersistentStringCode) {}

std::string PersistentString::value() const { return wrapped() ? wrapped()->stringValue() : std::string(); }

bool PersistentString::setValue(const std::string& value) { return wrapped() && wrapped()->setString(value); }

// ---------------------------------------------------------------------------
// Versioned data

PersistentVersionedData::PersistentVersionedData(json::Node* node, int32_t typeCode) : PersistentData(node, typeCode) {
  // Sees to it that the node has both version members. A member already there keeps its value, so
  // wrapping stored data again does not reset its version.
  if (!node) return;
  auto ensure = [node](const char* key, json::Node* made) {
    // The new node is made before the lookup and `held` drops its reference either way: a node
    // that was added lives on by the parent's reference, one that was not needed ends here.
    const json::HeldNode held(made);
    const json::HeldNode existing(node->member(key));
    if (!existing) node->addMember(made);  // refused when the node is no object
  };
  ensure("__vn", json::newIntNode("__vn", 0));
  ensure("__vs", json::newStringNode("__vs", std::string()));
}

int32_t PersistentVersionedData::versionNumber() const {
  json::Node* number = wrapped() ? wrapped()->member("__vn") : nullptr;
  const int64_t value = number ? number->intValue() : 0;
  json::releaseNode(number);
  // Keeps the low 32 bits of the stored 64-bit number: 4294967297 reads as 1 and 4294967295 as -1.
  // A missing member reads as 0.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Changes the member only where it exists and answers false otherwise; adding it is the
// constructor's work. The reference from member() is released on the way out, while the object
// keeps its own.
bool PersistentVersionedData::setVersionNumber(int32_t number) {
  json::Node* stored = wrapped() ? wrapped()->member("__vn") : nullptr;
  const bool changed = stored && stored->setInt(number);
  json::releaseNode(stored);
  return changed;
}

std::string PersistentVersionedData::versionString() const {
  json::Node* text = wrapped() ? wrapped()->member("__vs") : nullptr;
  std::string value = text ? text->stringValue() : std::string();
  json::releaseNode(text);
  return value;
}

bool PersistentVersionedData::setVersionString(const std::string& text) {
  json::Node* stored = wrapped() ? wrapped()->member("__vs") : nullptr;
  const bool changed = stored && stored->setString(text);
  json::releaseNode(stored);
  return changed;
}

// ---------------------------------------------------------------------------
// Dictionaries

template <class Base, class Removed, class Key>
bool PersistentDictionaryOperations<Base, Removed, Key>::add(PersistentData* item) {
  // The item stays the caller's: only its node goes into the dictionary, under the key the node
  // carries. False for a null item or where either side has no node.
  json::Node* node = nodeOf(item);
  return node && this->wrapped() && this->wrapped()->addMember(node);
}

template <class Base, class Removed, class Key>
PersistentData* PersistentDictionaryOperations<Base, Removed, Key>::item(const std::string& key) {
  // member() answers with a reference, which wrapNode takes over. Each call makes a new wrapper,
  // so two lookups of one key give two objects over the same node.
  return this->wrapped() ? wrapNode(this->wrapped()->member(key)) : nullptr;
}

template <class Base, class Removed, class Key>
PersistentArray* PersistentDictionaryOperations<Base, Removed, Key>::getArray(const std::string& key) {
  // `this` class deletes nothing here: the new wrapper goes to ofKind with the expected type code,
  // and what becomes of one of another kind is settled there. The other typed getters work alike.
  return ofKind<PersistentArray>(item(key), kPersistentArrayCode);
}

template <class Base, class Removed, class Key>
PersistentBool* PersistentDictionaryOperations<Base, Removed, Key>::getBool(const std::string& key) {
  return ofKind<PersistentBool>(item(key), kPersistentBoolCode);
}

template <class Base, class Removed, class Key>
PersistentDictionary* PersistentDictionaryOperations<Base, Removed, Key>::getDictionary(const std::string& key) {
  return ofKind<PersistentDictionary>(item(key), kPersistentDictionaryCode);
}

template <class Base, class Removed, class Key>
PersistentNumber* PersistentDictionaryOperations<Base, Removed, Key>::getNumber(const std::string& key) {
  return ofKind<PersistentNumber>(item(key), kPersistentNumberCode);
}

template <class Base, class Removed, class Key>
PersistentString* PersistentDictionaryOperations<Base, Removed, Key>::getString(const std::string& key) {
  return ofKind<PersistentString>(item(key), kPersistentStringCode);
}

template <class Base, class Removed, class Key>
PersistentArray* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddArray(const std::string& key,
                                                                     const PersistentItems* items) {
  // The new value is made with the looked-up key because add() files a node under its own key;
  // made without it, a later lookup of `key` would not find it.
  return foundOrAttached(
      getArray(key), [&] { return new PersistentArray(items, key); }, [this](PersistentData* made) { add(made); });
}

template <class Base, class Removed, class Key>
PersistentBool* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddBool(const std::string& key, bool defaultValue) {
  return foundOrAttached(
      getBool(key), [&] { return new PersistentBool(defaultValue, key); }, [this](PersistentData* made) { add(made); });
}

template <class Base, class Removed, class Key>
PersistentDictionary* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddDictionary(const std::string& key,
                                                                               const PersistentItems* items) {
  return foundOrAttached(
      getDictionary(key), [&] { return new PersistentDictionary(items, key); },
      [this](PersistentData* made) { add(made); });
}

template <class Base, class Removed, class Key>
PersistentNumber* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddInt(const std::string& key, int64_t defaultValue) {
  // The lookup asks for a number of either sort, so a member holding 2.5 is looked up like one
  // holding 7. Only the type of the default differs from getOrAddDouble: it selects the integer
  // constructor.
  return foundOrAttached(
      getNumber(key), [&] { return new PersistentNumber(defaultValue, key); },
      [this](PersistentData* made) { add(made); });
}

template <class Base, class Removed, class Key>
PersistentNumber* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddDouble(const std::string& key, double defaultValue) {
  return foundOrAttached(
      getNumber(key), [&] { return new PersistentNumber(defaultValue, key); },
      [this](PersistentData* made) { add(made); });
}

template <class Base, class Removed, class Key>
PersistentString* PersistentDictionaryOperations<Base, Removed, Key>::getOrAddString(const std::string& key,
                                                                       const std::string& defaultValue) {
  return foundOrAttached(
      getString(key), [&] { return new PersistentString(defaultValue, key); },
      [this](PersistentData* made) { add(made); });
}

// The member templates are defined in this source file, so each set of arguments in use must be
// instantiated here, and below the definitions: an explicit instantiation covers only members
// already defined at that point.
template class PersistentDictionaryOperations<PersistentData, PersistentData*, const std::string&>;
template class PersistentDictionaryOperations<__PreferencesFile, bool, PersistentData*>;

PersistentDictionary::PersistentDictionary(const PersistentItems* items, const std::string& key)
    : PersistentDictionaryOperations(newContainer(json::kObjectType, items, key), kPersistentDictionaryCode) {}

PersistentDictionary::PersistentDictionary(json::Node* node)
    : PersistentDictionaryOperations(node, kPersistentDictionaryCode) {}

PersistentData* PersistentDictionary::remove(const std::string& key) {
  // Wrapped first, so that the wrapper's reference keeps the node alive once the dictionary lets
  // go. The removal then names that very node, and the caller gets the wrapper.
  PersistentData* found = item(key);
  if (found) wrapped()->removeMember(nodeOf(found));
  return found;
}

// ---------------------------------------------------------------------------
// Arrays

PersistentArray::PersistentArray(const PersistentItems* items, const std::string& key)
    : PersistentData(newContainer(json::kArrayType, items, key), kPersistentArrayCode) {}

PersistentArray::PersistentArray(json::Node* node) : PersistentData(node, kPersistentArrayCode) {}

// Answers 0 without a node. The removals rely on this: they use wrapped() unchecked once the count
// has shown that there is an element.
uint32_t PersistentArray::count() const { return wrapped() ? wrapped()->elementCount() : 0; }

PersistentData* PersistentArray::item(uint32_t index) {
  return wrapped() ? wrapNode(wrapped()->elementAt(index)) : nullptr;
}

bool PersistentArray::add(PersistentData* item) {
  json::Node* node = nodeOf(item);
  return node && wrapped() && wrapped()->append(node);
}

PersistentData* PersistentArray::removeAt(uint32_t index) {
  if (index >= count()) return nullptr;
  // Wrapping before removing keeps the node alive for the caller. An element of a type without a
  // wrapper is removed as well, with null as the answer.
  PersistentData* removed = item(index);
  wrapped()->removeElementAt(index);
  return removed;
}

// The empty case is caught first because count() - 1 is unsigned and would wrap round to
// 4294967295.
PersistentData* PersistentArray::removeLast() { return count() == 0 ? nullptr : removeAt(count() - 1); }

bool PersistentArray::insertAt(uint32_t index, PersistentData* item) {
  const uint32_t total = count();
  // An index equal to the count is allowed and means appending; both loops over the later elements
  // then do nothing.
  if (index > total) return false;
  json::Node* array = wrapped();
  if (!array) return true;
  // The item is appended, then each element from the index on is taken off
  // and appended again, so that they follow it in their order. What those
  // steps ask memory for is asked first: the elements that move are
  // appended once more and taken off again, which makes the storage large
  // enough and lists the objects that hold each of them as a member (an
  // element an object holds too is listed as it is appended). Running out
  // of memory on the way leaves the elements as they were, and no move
  // after it asks for any.
  uint32_t appended = 0;
  try {
    // Reads only positions below the old count, where the originals stay put while copies gather
    // behind them. Only appends that succeeded are counted, so exactly those are taken off again.
    for (uint32_t i = index; i < total; ++i)
      if (array->append((*array->elements())[i])) ++appended;
  } catch (...) {
    for (; appended > 0; --appended) array->removeElementAt(array->elementCount() - 1);
    throw;
  }
  for (; appended > 0; --appended) array->removeElementAt(array->elementCount() - 1);
  // Comes before the first move, so an exception here still leaves the elements in order. With a
  // null item nothing is appended and the loop below turns the later elements round once, back
  // into their old order.
  if (json::Node* node = nodeOf(item)) array->append(node);
  // Inserting 9 at index 1 of [1, 2, 3]: the append gives [1, 2, 3, 9], then the two rounds give
  // [1, 3, 9, 2] and [1, 9, 2, 3]. The position read stays `index`, because each removal slides
  // the next element down to it.
  for (uint32_t i = index; i < total; ++i) {
    // Holds the element between its removal and its return; the array's reference may have been
    // the last one.
    const json::HeldNode moved(array->elementAt(index));
    array->removeElementAt(index);
    array->append(moved.get());
  }
  return true;
}

// Works from the end, so no element has to shift. Values that wrappers still view outlive the
// removal.
void PersistentArray::removeAll() {
  while (count() > 0) wrapped()->removeElementAt(count() - 1);
}

PersistentArray* PersistentArray::getArray(uint32_t index) {
  return ofKind<PersistentArray>(item(index), kPersistentArrayCode);
}

PersistentBool* PersistentArray::getBool(uint32_t index) {
  return ofKind<PersistentBool>(item(index), kPersistentBoolCode);
}

PersistentDictionary* PersistentArray::getDictionary(uint32_t index) {
  return ofKind<PersistentDictionary>(item(index), kPersistentDictionaryCode);
}

PersistentNumber* PersistentArray::getNumber(uint32_t index) {
  return ofKind<PersistentNumber>(item(index), kPersistentNumberCode);
}

PersistentString* PersistentArray::getString(uint32_t index) {
  return ofKind<PersistentString>(item(index), kPersistentStringCode);
}

PersistentArray* PersistentArray::getOrInsertArray(uint32_t index, const PersistentItems* items) {
  // An element has no need of a key, so none is given. insertAt puts the new one in front of
  // whatever stands at the index: an element of another kind moves up one place and is not
  // replaced. The other getOrInsert methods do the same.
  return foundOrAttached(
      getArray(index), [&] { return new PersistentArray(items); },
      [&](PersistentData* made) { insertAt(index, made); });
}

PersistentBool* PersistentArray::getOrInsertBool(uint32_t index, bool defaultValue) {
  return foundOrAttached(
      getBool(index), [&] { return new PersistentBool(defaultValue); },
      [&](PersistentData* made) { insertAt(index, made); });
}

PersistentDictionary* PersistentArray::getOrInsertDictionary(uint32_t index, const PersistentItems* items) {
  return foundOrAttached(
      getDictionary(index), [&] { return new PersistentDictionary(items); },
      [&](PersistentData* made) { insertAt(index, made); });
}

PersistentNumber* PersistentArray::getOrInsertInt(uint32_t index, int64_t defaultValue) {
  return foundOrAttached(
      getNumber(index), [&] { return new PersistentNumber(defaultValue); },
      [&](PersistentData* made) { insertAt(index, made); });
}

PersistentNumber* PersistentArray::getOrInsertDouble(uint32_t index, double defaultValue) {
  return foundOrAttached(
      getNumber(index), [&] { return new PersistentNumber(defaultValue); },
      [&](PersistentData* made) { insertAt(index, made); });
}

PersistentString* PersistentArray::getOrInsertString(uint32_t index, const std::string& defaultValue) {
  return foundOrAttached(
      getString(index), [&] { return new PersistentString(defaultValue); },
      [&](PersistentData* made) { insertAt(index, made); });
}

}  // namespace plat
}  // namespace qdn
