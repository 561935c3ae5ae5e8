// The host bridge's wrappers of the host's counted arrays, dictionaries and
// entries: one shared wrapper per host reference, interned in the
// registry's `arrays`, `dictionaries` and `entries` maps (qdnaipPluginGlobals.h),
// each holding one host reference on its container. Every function that
// answers a wrapper gives the caller one count on it, given back through
// `release`; the last count takes the wrapper out of its map and gives its
// host reference back, but only while a document is current (without one
// the host frees what its documents held).
//
// Keys of dictionaries that are empty or begin with "-" belong to the host:
// every key operation refuses them and iteration hides them.
#pragma once

#include <AIDictionary.h>
#include <AIEntry.h>
#include <AIHandleTypes.h>

#include <cstdint>
#include <memory>
#include <string>

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

class Art;
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
class UID;

// Get-or-create: the wrapper of a host reference with one count for the
// caller (a new wrapper takes one host reference over, an existing one
// leaves the caller's host reference alone); null for null or without the
// registry.
IllustratorArray* arrayForRef(AIArrayRef array);
IllustratorDictionary* dictionaryForRef(AIDictionaryRef dictionary);
IllustratorEntry* entryForRef(AIEntryRef entry);
// The wrapper of the art's dictionary, as the getters of containers below.
IllustratorDictionary* dictionaryOfArt(AIArtHandle art);
// A new entry holding a reference to the identifier (of the art), with one
// count for the caller; null.
IllustratorEntry* entryFromUID(const UID* uid);
IllustratorEntry* entryFromArt(const Art* art);

// One count more, one count less (null is ignored).
void retain(IllustratorArray* array);
void retain(IllustratorDictionary* dictionary);
void retain(IllustratorEntry* entry);
void release(IllustratorArray* array);
void release(IllustratorDictionary* dictionary);
void release(IllustratorEntry* entry);

// One count on a wrapper (of this file's or an identifier's) that a
// function answered for its caller, given back when its owner goes,
// however the work done with it ends.
struct GiveBackCount {
  void operator()(IllustratorArray* array) const noexcept;
  void operator()(IllustratorDictionary* dictionary) const noexcept;
  void operator()(IllustratorEntry* entry) const noexcept;
  void operator()(UID* uid) const noexcept;
};
template <class Wrapper>
using HeldCount = std::unique_ptr<Wrapper, GiveBackCount>;

// The host's 32-bit float range, into which reals are brought before they
// are stored: NaN becomes 0 and the infinities the range's ends.
double sanitisedReal(double value);

// Getters of arrays and dictionaries answer a wrapper with one count for the
// caller, or null when no container of the kind is there. A container that
// the host hands out with a reference for the caller goes through the
// extra-reference rule: when it is wrapped already, that reference is given
// back at once. The host's refusal of a container that is there is raised
// (ai::Error): a get-or-create never writes over it.
class IllustratorArray : public SharedHostWrapper<AIArrayRef> {
 public:
  // A new, empty host array, registered, with one count for the caller.
  IllustratorArray();

  uint32_t size() const;
  IllustratorEntry* getEntry(uint32_t index) const;
  IllustratorArray* getArray(uint32_t index) const;
  IllustratorDictionary* getDictionary(uint32_t index) const;
  // The identifier that an entry refers to, with one count for the caller;
  // its art as a new wrapper owned by the caller. Null for other entries.
  UID* getUID(uint32_t index) const;
  Art* getArt(uint32_t index) const;
  // Setters store at an index (the end appends); true when the host did.
  bool setEntry(uint32_t index, IllustratorEntry* entry);
  bool appendEntry(IllustratorEntry* entry);
  bool setArray(uint32_t index, IllustratorArray* array);
  bool setDictionary(uint32_t index, IllustratorDictionary* dictionary);
  bool setBool(uint32_t index, bool value);
  // The low 32 bits.
  bool setInteger(uint32_t index, int64_t value);
  bool setReal(uint32_t index, double value);
  bool setString(uint32_t index, const std::string& text);
  // A reference to the identifier (of the art's identifier).
  bool setUID(uint32_t index, const UID* uid);
  bool setArt(uint32_t index, const Art* art);
  bool removeEntry(uint32_t index);
  // Removes every entry: false, the array as it was, when the host refuses
  // the first removal; a refusal after an entry was removed is raised as
  // ai::Error (the array is no longer whole).
  bool clear();
  // False, without a host call, for equal indices or one not below size.
  bool swapEntries(uint32_t first, uint32_t second);
  // A new host array of the same entries; null.
  IllustratorArray* clone() const;

 private:
  explicit IllustratorArray(AIArrayRef array);
  ~IllustratorArray();
  // Gives one host reference of the array back while the document's
  // references go back (documentReferencesGoBack).
  static void giveBackHost(AIArrayRef array) noexcept;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

class IllustratorDictionaryIterator;

class IllustratorDictionary : public SharedHostWrapper<AIDictionaryRef> {
 public:
  bool hasKey(const std::string& key) const;
  bool removeKey(const std::string& key);
  IllustratorEntry* getEntry(const std::string& key) const;
  IllustratorArray* getArray(const std::string& key) const;
  IllustratorDictionary* getDictionary(const std::string& key) const;
  UID* getUID(const std::string& key) const;
  Art* getArt(const std::string& key) const;
  // Every setter first removes the key; when the host refuses that, nothing
  // is written and the answer is false.
  bool setEntry(const std::string& key, IllustratorEntry* entry);
  bool setArray(const std::string& key, IllustratorArray* array);
  bool setDictionary(const std::string& key, IllustratorDictionary* dictionary);
  bool setBool(const std::string& key, bool value);
  bool setInteger(const std::string& key, int64_t value);
  bool setReal(const std::string& key, double value);
  bool setString(const std::string& key, const std::string& text);
  bool setUID(const std::string& key, const UID* uid);
  bool setArt(const std::string& key, const Art* art);
  // Removes every key that iteration shows; true when all went (and for an
  // empty dictionary).
  bool clear();
  // A new iterator over the keys, owned by the caller; it does not own this
  // dictionary.
  IllustratorDictionaryIterator* iterator();

 private:
  explicit IllustratorDictionary(AIDictionaryRef dictionary);
  ~IllustratorDictionary();
  // Gives one host reference of the dictionary back, as an array's.
  static void giveBackHost(AIDictionaryRef dictionary) noexcept;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

// The keys of a dictionary in the host's order, without those beginning
// with "-".
class IllustratorDictionaryIterator {
 public:
  IllustratorDictionaryIterator(IllustratorDictionary* dictionary, bool ownsDictionary);
  IllustratorDictionaryIterator(const IllustratorDictionaryIterator&) = delete;
  IllustratorDictionaryIterator& operator=(const IllustratorDictionaryIterator&) = delete;
  // Gives the host iterator back (while a document is current) and, when it
  // owns it, the dictionary's count.
  ~IllustratorDictionaryIterator();

  bool atEnd() const;
  // The current key; "" at the end.
  std::string currentKey() const;
  void next();
  // The host's refusal to begin the walk or to take a step, which ended it
  // before the last key; kNoErr for a walk the host gave whole.
  AIErr refusal() const;

 private:
  void skipHidden();
  // One host step; a refusal is kept and ends the walk (false).
  bool step();
  // What the destructor does: the host iterator and an owned count go back.
  void letGo() noexcept;

  bool ownsDictionary_;
  IllustratorDictionary* dictionary_;
  AIDictionaryIterator iterator_ = nullptr;
  AIErr refusal_ = kNoErr;
};

// One typed value. The conversions answer the neutral value (false, 0, "",
// null) for an entry of another host type; the host's refusal to convert an
// entry of the type read is raised (ai::Error).
class IllustratorEntry : public SharedHostWrapper<AIEntryRef> {
 public:
  // The host entry type (kBooleanType ...); 0.
  AIEntryType type() const;
  bool asBool() const;
  int64_t asInteger() const;
  double asReal() const;
  std::string asString() const;
  // The same into `out`; false, with `out` unchanged, for an entry of
  // another type. A refused conversion is raised: its neutral value is no
  // value the entry holds.
  bool readBool(bool& out) const;
  bool readInteger(int64_t& out) const;
  bool readReal(double& out) const;
  bool readString(std::string& out) const;
  // Wrappers with one count for the caller (the extra-reference rule).
  IllustratorDictionary* asDictionary() const;
  IllustratorArray* asArray() const;
  // For a reference to an identifier (kUIDREFType): the identifier with one
  // count for the caller, and its art as a new wrapper owned by the caller.
  UID* asUID() const;
  Art* asArt() const;

 private:
  explicit IllustratorEntry(AIEntryRef entry);
  ~IllustratorEntry();
  // Gives one host reference of the entry back, as an array's, with the
  // container or identifier reference that its value holds.
  static void giveBackHost(AIEntryRef entry) noexcept;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

}  // namespace aip
}  // namespace qdn
