/*
 * Wraps the host's entries, arrays and dictionaries in value-like handles, each holding one count
 * on a bridge wrapper or nothing. A getter asks the bridge for a wrapper, and assignFetched moves
 * it into the caller's handle; plain values are read by first fetching an Entry and then
 * converting it, which adds a type check. Setters pass wrappers or plain values straight to the
 * bridge. False covers an empty handle, a missing value and a value of another type, and the
 * getters then leave the output as it was. Copying a handle shares the container; only clone()
 * makes a second array.
 */
#include "qdncoreHostContainers.h"

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipIllustratorContainers.h"
#include "qdnaipUID.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreUID.h"

namespace qdn {
namespace core {
namespace ai {

namespace {

// Two pairs of host types share a code, so the mapping cannot be reversed: both string types give
// EntryTypeString and both UID types EntryTypeUID. Code that must tell the UID types apart has to
// ask the wrapper for its host type.
int32_t entryTypeFromHost(AIEntryType type) {
  switch (type) {
    case kBooleanType: return EntryTypeBool;
    case kIntegerType: return EntryTypeInteger;
    case kRealType: return EntryTypeReal;
    case kStringType:
    case kUnicodeStringType: return EntryTypeString;
    case kBinaryType: return EntryTypeBinary;
    case kDictType: return EntryTypeDictionary;
    case kArrayType: return EntryTypeArray;
    case kSymbolType: return EntryTypeSymbol;
    case kUIDType:
    case kUIDREFType: return EntryTypeUID;
    default: return EntryTypeNone;
  }
}

// A handle's own count on a wrapper that a bridge operation answered with
// one count for the caller: the handle takes its own, the answer's goes.
template <class Handle, class Wrapper>
bool assignFetched(Wrapper* fetched, Handle& out) {
  // Takes charge of the count that came with the answer and gives it back on leaving the function.
  // For an array answered with count 1, the temporary handle makes it 2 and the assignment 3; the
  // temporary's end brings it to 2 and this holder's to 1, the one that the output keeps.
  const aip::HeldCount<Wrapper> owned(fetched);
  if (!owned) return false;
  out = Handle(fetched);
  return true;
}

// An art wrapper that a bridge operation made, as a handle in `out`.
bool assignFetched(aip::Art* fetched, Art& out) {
  // The handle made by artFromWrapper is only a carrier: it is assigned to the output and deleted
  // on return. Being no template, this overload is preferred to the one above for art wrappers.
  std::unique_ptr<Art> art(artFromWrapper(fetched));
  if (!art) return false;
  out = *art;
  return true;
}

// A wrapper of the art's host art for the bridge's setters; null for an
// empty handle.
std::unique_ptr<aip::Art> bridgeArt(const Art& art) {
  // The caller must keep the returned pointer alive while the bridge uses it. In the setArt
  // methods the temporary lasts until the end of the full expression, so get() stays valid
  // throughout the call.
  return std::unique_ptr<aip::Art>(art.artHandle() ? new aip::Art(art.artHandle()) : nullptr);
}

// The handle of a wrapper, as its constructor takes it: its own count.
template <class Wrapper>
Wrapper* shared(Wrapper* wrapper) {
  // The copy constructors also come here with the null wrapper of an empty handle, so retain has
  // to accept null.
  aip::retain(wrapper);
  return wrapper;
}

// Returns the pointer that the handle must store in place of its old one, which may be gone after
// the release. Equal pointers leave the counts alone; otherwise the new wrapper is counted first,
// so it is already held whatever the release of the old one sets off.
template <class Wrapper>
Wrapper* reassign(Wrapper* own, Wrapper* other) {
  if (own == other) return own;
  aip::retain(other);
  aip::release(own);
  return other;
}

}  // namespace

// --- Entry ----------------------------------------------------------------------------

Entry::Entry() : wrapper_(nullptr) {}
// Going through the host reference brings handles of one entry to one shared wrapper, which is why
// operator== may compare pointers. The count taken here is this handle's own, and the caller keeps
// any count it has on the argument.
Entry::Entry(aip::IllustratorEntry* wrapper) : wrapper_(wrapper ? aip::entryForRef(wrapper->handle()) : nullptr) {}
Entry::Entry(const Entry& other) : wrapper_(shared(other.wrapper_)) {}
Entry::~Entry() { aip::release(wrapper_); }

Entry& Entry::operator=(const Entry& other) {
  if (this != &other) wrapper_ = reassign(wrapper_, other.wrapper_);
  return *this;
}

bool Entry::operator==(const Entry& other) const { return wrapper_ == other.wrapper_; }
bool Entry::operator!=(const Entry& other) const { return !(*this == other); }
bool Entry::isEmpty() const { return !wrapper_; }
AIEntryRef Entry::entryRef() const { return wrapper_ ? wrapper_->handle() : nullptr; }
int32_t Entry::type() const { return wrapper_ ? entryTypeFromHost(wrapper_->type()) : EntryTypeNone; }

bool Entry::asArray(Array& out) const {
  // The type test also guards against an empty handle: type() is then EntryTypeNone, so the
  // wrapper is not touched. The other conversions of an entry rely on the same order.
  return type() == EntryTypeArray && assignFetched(wrapper_->asArray(), out);
}

// A conversion the host refused is no value of the entry's (a caller that
// adds 1 to a refused 0 would store 1 over the user's value), nor its
// absence (a get-or-create would write over it): raised (ai::Error).
bool Entry::asBool(bool& out) const { return type() == EntryTypeBool && wrapper_->readBool(out); }

bool Entry::asDictionary(Dictionary& out) const {
  return type() == EntryTypeDictionary && assignFetched(wrapper_->asDictionary(), out);
}

// Integers and reals are not converted into each other: an entry holding the integer 3 answers
// false to asReal. A caller that accepts both has to try both.
bool Entry::asInteger(int64_t& out) const { return type() == EntryTypeInteger && wrapper_->readInteger(out); }
bool Entry::asReal(double& out) const { return type() == EntryTypeReal && wrapper_->readReal(out); }
bool Entry::asString(std::string& out) const { return type() == EntryTypeString && wrapper_->readString(out); }

bool Entry::asUID(UID& out) const {
  // EntryTypeUID stands for two host types, and kUIDType is turned away here, so only a
  // kUIDREFType entry reaches the bridge.
  return type() == EntryTypeUID && wrapper_->type() != kUIDType && assignFetched(wrapper_->asUID(), out);
}

bool Entry::asArt(Art& out) const {
  // Passes the same two tests as asUID, so an entry that refers to art by its UID can be asked for
  // either.
  return type() == EntryTypeUID && wrapper_->type() != kUIDType && assignFetched(wrapper_->asArt(), out);
}

// --- Array ----------------------------------------------------------------------------

Array::Array() : wrapper_(nullptr) {}
// As with entries, the lookup by host reference lets two handles of one array compare equal.
Array::Array(aip::IllustratorArray* wrapper) : wrapper_(wrapper ? aip::arrayForRef(wrapper->handle()) : nullptr) {}
Array::Array(const Array& other) : wrapper_(shared(other.wrapper_)) {}
Array::~Array() { aip::release(wrapper_); }

Array& Array::operator=(const Array& other) {
  if (this != &other) wrapper_ = reassign(wrapper_, other.wrapper_);
  return *this;
}

bool Array::operator==(const Array& other) const { return wrapper_ == other.wrapper_; }
bool Array::operator!=(const Array& other) const { return !(*this == other); }
AIArrayRef Array::arrayRef() const { return wrapper_ ? wrapper_->handle() : nullptr; }

bool Array::getEntry(uint32_t index, Entry& out) const {
  return wrapper_ && assignFetched(wrapper_->getEntry(index), out);
}

bool Array::setEntry(uint32_t index, const Entry& entry) {
  // An empty entry is refused before the bridge is called, so the setter is not handed a null
  // wrapper.
  return wrapper_ && entry.wrapper() && wrapper_->setEntry(index, entry.wrapper());
}

bool Array::appendEntry(const Entry& entry) {
  return wrapper_ && entry.wrapper() && wrapper_->appendEntry(entry.wrapper());
}

bool Array::removeEntry(uint32_t index) { return wrapper_ && wrapper_->removeEntry(index); }
// An empty handle and an array without entries both give 0; arrayRef() tells them apart, being
// null for the handle.
uint32_t Array::size() const { return wrapper_ ? wrapper_->size() : 0; }

bool Array::getArray(uint32_t index, Array& out) const {
  return wrapper_ && assignFetched(wrapper_->getArray(index), out);
}

bool Array::setArray(uint32_t index, const Array& array) {
  return wrapper_ && array.wrapper() && wrapper_->setArray(index, array.wrapper());
}

bool Array::getDictionary(uint32_t index, Dictionary& out) const {
  return wrapper_ && assignFetched(wrapper_->getDictionary(index), out);
}

bool Array::setDictionary(uint32_t index, const Dictionary& dictionary) {
  return wrapper_ && dictionary.wrapper() && wrapper_->setDictionary(index, dictionary.wrapper());
}

bool Array::getBool(uint32_t index, bool& out) const {
  Entry entry;
  // Reading through an Entry means that an element of another type answers false. The output is
  // not touched unless both steps succeed, and the local entry gives its count back on return.
  return getEntry(index, entry) && entry.asBool(out);
}

bool Array::setBool(uint32_t index, bool value) { return wrapper_ && wrapper_->setBool(index, value); }

bool Array::getInteger(uint32_t index, int64_t& out) const {
  Entry entry;
  return getEntry(index, entry) && entry.asInteger(out);
}

bool Array::setInteger(uint32_t index, int64_t value) { return wrapper_ && wrapper_->setInteger(index, value); }

bool Array::getReal(uint32_t index, double& out) const {
  Entry entry;
  return getEntry(index, entry) && entry.asReal(out);
}

bool Array::setReal(uint32_t index, double value) { return wrapper_ && wrapper_->setReal(index, value); }

bool Array::getString(uint32_t index, std::string& out) const {
  Entry entry;
  return getEntry(index, entry) && entry.asString(out);
}

bool Array::setString(uint32_t index, const std::string& value) {
  return wrapper_ && wrapper_->setString(index, value);
}

bool Array::getUID(uint32_t index, UID& out) const {
  return wrapper_ && assignFetched(wrapper_->getUID(index), out);
}

// The wrapper of the UID is passed on unchecked, unlike those of arrays and dictionaries above, so
// the bridge decides what an empty one does.
bool Array::setUID(uint32_t index, const UID& uid) { return wrapper_ && wrapper_->setUID(index, uid.wrapper()); }

bool Array::getArt(uint32_t index, Art& out) const {
  return wrapper_ && assignFetched(wrapper_->getArt(index), out);
}

bool Array::setArt(uint32_t index, const Art& art) {
  // An empty art handle reaches the bridge as a null pointer, so its outcome too is decided there.
  return wrapper_ && wrapper_->setArt(index, bridgeArt(art).get());
}

// A clone the host refused is no copy: an empty host array in its place
// would be stored over the user's array as its copy, so the answer is the
// empty handle, which every store refuses. An empty handle's clone is a new
// empty array.
Array Array::clone() const {
  // Both branches leave this function with one count on the copy. The result takes a second
  // through its constructor and the release drops the first, so the returned handle is the sole
  // holder. Releasing before the result exists could destroy the copy, and leaving the release out
  // would leak it.
  aip::IllustratorArray* copy = wrapper_ ? wrapper_->clone() : new aip::IllustratorArray;
  if (!copy) return Array();
  Array result(copy);
  aip::release(copy);
  return result;
}

bool Array::swapEntries(uint32_t first, uint32_t second) {
  return wrapper_ && wrapper_->swapEntries(first, second);
}

bool Array::clear() { return wrapper_ && wrapper_->clear(); }

// --- Dictionary -----------------------------------------------------------------------

Dictionary::Dictionary() : wrapper_(nullptr) {}
// The lookup by host reference gives handles of one dictionary the same wrapper, so a change made
// through one is seen by the others.
Dictionary::Dictionary(aip::IllustratorDictionary* wrapper)
    : wrapper_(wrapper ? aip::dictionaryForRef(wrapper->handle()) : nullptr) {}
Dictionary::Dictionary(const Dictionary& other) : wrapper_(shared(other.wrapper_)) {}
Dictionary::~Dictionary() { aip::release(wrapper_); }

Dictionary& Dictionary::operator=(const Dictionary& other) {
  // Only the handle changes what it refers to; the keys of neither dictionary are copied or
  // altered.
  if (this != &other) wrapper_ = reassign(wrapper_, other.wrapper_);
  return *this;
}

bool Dictionary::operator==(const Dictionary& other) const { return wrapper_ == other.wrapper_; }
bool Dictionary::operator!=(const Dictionary& other) const { return !(*this == other); }
AIDictionaryRef Dictionary::dictionaryRef() const { return wrapper_ ? wrapper_->handle() : nullptr; }

bool Dictionary::getEntry(const std::string& key, Entry& out) const {
  return wrapper_ && assignFetched(wrapper_->getEntry(key), out);
}

bool Dictionary::setEntry(const std::string& key, const Entry& entry) {
  return wrapper_ && entry.wrapper() && wrapper_->setEntry(key, entry.wrapper());
}

bool Dictionary::removeKey(const std::string& key) { return wrapper_ && wrapper_->removeKey(key); }

bool Dictionary::getArray(const std::string& key, Array& out) const {
  return wrapper_ && assignFetched(wrapper_->getArray(key), out);
}

bool Dictionary::setArray(const std::string& key, const Array& array) {
  return wrapper_ && array.wrapper() && wrapper_->setArray(key, array.wrapper());
}

bool Dictionary::getBool(const std::string& key, bool& out) const {
  Entry entry;
  // The key is fetched once and its type tested afterwards, so a key holding a string answers
  // false here just as a missing one does.
  return getEntry(key, entry) && entry.asBool(out);
}

bool Dictionary::setBool(const std::string& key, bool value) { return wrapper_ && wrapper_->setBool(key, value); }

bool Dictionary::getDictionary(const std::string& key, Dictionary& out) const {
  return wrapper_ && assignFetched(wrapper_->getDictionary(key), out);
}

bool Dictionary::setDictionary(const std::string& key, const Dictionary& dictionary) {
  return wrapper_ && dictionary.wrapper() && wrapper_->setDictionary(key, dictionary.wrapper());
}

bool Dictionary::getInteger(const std::string& key, int64_t& out) const {
  Entry entry;
  return getEntry(key, entry) && entry.asInteger(out);
}

bool Dictionary::setInteger(const std::string& key, int64_t value) {
  return wrapper_ && wrapper_->setInteger(key, value);
}

bool Dictionary::getReal(const std::string& key, double& out) const {
  Entry entry;
  return getEntry(key, entry) && entry.asReal(out);
}

bool Dictionary::setReal(const std::string& key, double value) { return wrapper_ && wrapper_->setReal(key, value); }

bool Dictionary::getString(const std::string& key, std::string& out) const {
  Entry entry;
  return getEntry(key, entry) && entry.asString(out);
}

bool Dictionary::setString(const std::string& key, const std::string& value) {
  return wrapper_ && wrapper_->setString(key, value);
}

bool Dictionary::getUID(const std::string& key, UID& out) const {
  return wrapper_ && assignFetched(wrapper_->getUID(key), out);
}

bool Dictionary::setUID(const std::string& key, const UID& uid) {
  // The UID's wrapper goes to the bridge unchecked, as in the array setter.
  return wrapper_ && wrapper_->setUID(key, uid.wrapper());
}

bool Dictionary::getArt(const std::string& key, Art& out) const {
  return wrapper_ && assignFetched(wrapper_->getArt(key), out);
}

bool Dictionary::setArt(const std::string& key, const Art& art) {
  return wrapper_ && wrapper_->setArt(key, bridgeArt(art).get());
}

// Lets a caller separate a missing key from a value of another type, since the typed getters
// answer false to both.
bool Dictionary::hasKey(const std::string& key) const { return wrapper_ && wrapper_->hasKey(key); }
bool Dictionary::clear() { return wrapper_ && wrapper_->clear(); }

// A walk the host refused is no short list of keys (a copy of every key
// would copy some): the refusal is raised as ai::Error.
std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> keys;
  if (!wrapper_) return keys;
  // The iterator belongs to this function, and the smart pointer frees it on the throw below as
  // well.
  std::unique_ptr<aip::IllustratorDictionaryIterator> it(wrapper_->iterator());
  for (; !it->atEnd(); it->next()) keys.push_back(it->currentKey());
  // The end of the loop alone does not show that the walk was complete, so the refusal is asked
  // for afterwards and the keys gathered so far are dropped. The leading colons are needed: inside
  // this namespace, a plain ai would mean qdn::core::ai.
  if (const AIErr refused = it->refusal()) throw ::ai::Error(refused);
  return keys;
}

}  // namespace ai
}  // namespace core
}  // namespace qdn
