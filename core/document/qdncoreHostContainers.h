// The public handles of the host's arrays, dictionaries and entries: typed
// values (booleans, integers, reals, text, arrays, dictionaries) that art
// and documents carry. All handles of one host container share its wrapper;
// copying a handle shares it. An empty handle answers false, 0, "" or an
// empty handle and changes nothing.
//
// Getters take an out value and answer whether they read one; on false the
// out value is left as it was (nothing of the kind there). A value of the
// kind that is there but that the host refuses to give is raised
// (ai::Error), never answered as absent: a get-or-create would write over
// the user's stored value. Integers are stored in 32 bits (the low 32
// bits of the value given); reals in the range of 32-bit floats (NaN as 0).
// Dictionary keys that are empty or begin with "-" belong to the host and
// are refused.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qdn {
namespace aip {
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
}  // namespace aip

namespace core {

class Art;
class UID;

namespace ai {

// What an entry holds, as `Entry::type` reports it.
enum EntryType : int32_t {
  EntryTypeNone = 0,
  EntryTypeBool = 10,
  EntryTypeInteger = 20,
  EntryTypeReal = 30,
  EntryTypeString = 40,
  EntryTypeBinary = 50,
  EntryTypeDictionary = 60,
  EntryTypeArray = 70,
  EntryTypeSymbol = 130,
  EntryTypeUID = 310,
};

class Array;
class Dictionary;

class Entry {
 public:
  // An empty handle.
  Entry();
  // A handle of the wrapper's entry; the caller keeps its own count.
  explicit Entry(aip::IllustratorEntry* wrapper);
  Entry(const Entry& other);
  virtual ~Entry();
  virtual Entry& operator=(const Entry& other);
  virtual bool operator==(const Entry& other) const;
  virtual bool operator!=(const Entry& other) const;

  virtual bool isEmpty() const;
  virtual AIEntryRef entryRef() const;
  // An EntryType code; EntryTypeNone for other host types and when empty.
  virtual int32_t type() const;
  virtual bool asArray(Array& out) const;
  virtual bool asBool(bool& out) const;
  virtual bool asDictionary(Dictionary& out) const;
  virtual bool asInteger(int64_t& out) const;
  virtual bool asReal(double& out) const;
  virtual bool asString(std::string& out) const;
  // A reference to an identifier (host type 18; false for the identifiers
  // of host type 17, which `type` also reports as EntryTypeUID), and the
  // art that carries it.
  virtual bool asUID(UID& out) const;
  virtual bool asArt(Art& out) const;

  aip::IllustratorEntry* wrapper() const { return wrapper_; }

 private:
  aip::IllustratorEntry* wrapper_;
};

class Array {
 public:
  // An empty handle.
  Array();
  // A handle of the wrapper's array; the caller keeps its own count.
  explicit Array(aip::IllustratorArray* wrapper);
  Array(const Array& other);
  virtual ~Array();
  virtual Array& operator=(const Array& other);
  virtual bool operator==(const Array& other) const;
  virtual bool operator!=(const Array& other) const;

  virtual AIArrayRef arrayRef() const;
  // Values by index; a setter at `size` appends.
  virtual bool getEntry(uint32_t index, Entry& out) const;
  virtual bool setEntry(uint32_t index, const Entry& entry);
  virtual bool appendEntry(const Entry& entry);
  virtual bool removeEntry(uint32_t index);
  virtual uint32_t size() const;
  virtual bool getArray(uint32_t index, Array& out) const;
  virtual bool setArray(uint32_t index, const Array& array);
  virtual bool getDictionary(uint32_t index, Dictionary& out) const;
  virtual bool setDictionary(uint32_t index, const Dictionary& dictionary);
  virtual bool getBool(uint32_t index, bool& out) const;
  virtual bool setBool(uint32_t index, bool value);
  virtual bool getInteger(uint32_t index, int64_t& out) const;
  virtual bool setInteger(uint32_t index, int64_t value);
  virtual bool getReal(uint32_t index, double& out) const;
  virtual bool setReal(uint32_t index, double value);
  virtual bool getString(uint32_t index, std::string& out) const;
  virtual bool setString(uint32_t index, const std::string& value);
  // Art is kept as a reference to its identifier, and found again by it.
  virtual bool getUID(uint32_t index, UID& out) const;
  virtual bool setUID(uint32_t index, const UID& uid);
  virtual bool getArt(uint32_t index, Art& out) const;
  virtual bool setArt(uint32_t index, const Art& art);
  // A handle of a new host array of the same entries; of a new, empty host
  // array for an empty handle. When the host refuses the copy, the empty
  // handle (which every store refuses), never an empty array as the copy.
  virtual Array clone() const;
  // False, without asking the host, for equal indices or one not below size.
  virtual bool swapEntries(uint32_t first, uint32_t second);
  virtual bool clear();

  aip::IllustratorArray* wrapper() const { return wrapper_; }

 private:
  aip::IllustratorArray* wrapper_;
};

class Dictionary {
 public:
  // An empty handle.
  Dictionary();
  // A handle of the wrapper's dictionary; the caller keeps its own count.
  explicit Dictionary(aip::IllustratorDictionary* wrapper);
  Dictionary(const Dictionary& other);
  virtual ~Dictionary();
  virtual Dictionary& operator=(const Dictionary& other);
  virtual bool operator==(const Dictionary& other) const;
  virtual bool operator!=(const Dictionary& other) const;

  virtual AIDictionaryRef dictionaryRef() const;
  virtual bool getEntry(const std::string& key, Entry& out) const;
  virtual bool setEntry(const std::string& key, const Entry& entry);
  virtual bool removeKey(const std::string& key);
  virtual bool getArray(const std::string& key, Array& out) const;
  virtual bool setArray(const std::string& key, const Array& array);
  virtual bool getBool(const std::string& key, bool& out) const;
  virtual bool setBool(const std::string& key, bool value);
  virtual bool getDictionary(const std::string& key, Dictionary& out) const;
  virtual bool setDictionary(const std::string& key, const Dictionary& dictionary);
  virtual bool getInteger(const std::string& key, int64_t& out) const;
  virtual bool setInteger(const std::string& key, int64_t value);
  virtual bool getReal(const std::string& key, double& out) const;
  virtual bool setReal(const std::string& key, double value);
  virtual bool getString(const std::string& key, std::string& out) const;
  virtual bool setString(const std::string& key, const std::string& value);
  virtual bool getUID(const std::string& key, UID& out) const;
  virtual bool setUID(const std::string& key, const UID& uid);
  virtual bool getArt(const std::string& key, Art& out) const;
  virtual bool setArt(const std::string& key, const Art& art);
  virtual bool hasKey(const std::string& key) const;
  // Removes every key but the host's own; true when all went (false when
  // the host refused the walk over them).
  virtual bool clear();

  // The keys in the host's order, without the host's own. The host's
  // refusal of the walk is raised as ai::Error.
  std::vector<std::string> keys() const;

  aip::IllustratorDictionary* wrapper() const { return wrapper_; }

 private:
  aip::IllustratorDictionary* wrapper_;
};

}  // namespace ai
}  // namespace core
}  // namespace qdn
