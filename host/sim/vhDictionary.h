// A dictionary of the simulated host: the store of values that an art object
// (or a document) carries for plug-ins, each under a key with the host's
// entry type, and the arrays that such values may be. Plug-ins hold counted
// references; a dictionary or array lives as long as what carries it (a
// document, an art object, a value that holds it, or the document a plug-in
// made it in), so that its handle finds nothing once its document closed.
#pragma once

#include <AIHandleTypes.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vhHandles.h"

namespace vhost {

class Array;
class Dictionary;

// One value of a dictionary or of an array, with its host entry type.
struct Entry {
  // The host's entry types that documents give values of; the host knows
  // others (7, 17, 21 ...), kept with their type and no readable value.
  static constexpr int kInteger = 1;
  static constexpr int kBoolean = 2;
  static constexpr int kReal = 3;
  static constexpr int kString8 = 4;  // 8-bit text
  static constexpr int kDictionary = 5;
  static constexpr int kArray = 6;
  static constexpr int kArtReference = 18;  // the unique identifier of an art
  static constexpr int kUnicodeString = 26;
  // An entry made from a pattern handle; plug-ins only convert it back.
  static constexpr int kPattern = 30;

  int type = 0;
  bool boolean = false;
  long long integer = 0;
  double real = 0;
  std::string text;                        // both string types
  std::shared_ptr<Array> array;            // arrays
  std::shared_ptr<Dictionary> dictionary;  // dictionaries
  AIArtHandle art = nullptr;               // art references
  AIUIDRef uid = nullptr;                  // their identifier, once one was asked for
  AIPatternHandle pattern = nullptr;       // patterns
};

// What plug-ins count of an array or dictionary: the references they hold.
class Counted {
 public:
  int references() const { return references_; }
  void retain() { ++references_; }
  // false when no reference was held.
  bool release();

 private:
  int references_ = 0;
};

class Array : public Counted, public std::enable_shared_from_this<Array> {
 public:
  Array();
  ~Array();
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;

  // The array of a handle; null for null or deleted arrays.
  static Array* find(AIArrayRef handle);
  AIArrayRef handle() const { return handle_; }
  // The references plug-ins hold on the live arrays together.
  static int referencesHeld();

  std::vector<Entry> items;

 private:
  static HandleTable<Array, AIArrayRef>& table();

  AIArrayRef handle_;
};

class Dictionary : public Counted, public std::enable_shared_from_this<Dictionary> {
 public:
  Dictionary();
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // The dictionary of a handle; null for null or deleted dictionaries.
  static Dictionary* find(AIDictionaryRef handle);
  AIDictionaryRef handle() const { return handle_; }
  // The references plug-ins hold on the live dictionaries together.
  static int referencesHeld();

  // The entries by key, in key order.
  std::map<std::string, Entry>& entries() { return entries_; }
  const std::map<std::string, Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  static HandleTable<Dictionary, AIDictionaryRef>& table();

  AIDictionaryRef handle_;
  std::map<std::string, Entry> entries_;
};

}  // namespace vhost
