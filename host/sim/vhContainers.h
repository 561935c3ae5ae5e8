// The simulated host's side of "AI Array Suite", "AI Dictionary Suite",
// "AI Dictionary Iterator Suite" and "AI Entry Suite" beyond the values
// themselves (vhDictionary.h): the entries handed to plug-ins, the arrays
// and dictionaries plug-ins made, dictionary keys and iterators.
//
// Entries are counted: each is made with one reference and deleted with its
// last. What a plug-in made belongs to the document that was current then
// and goes when that document closes, as do the document's own
// dictionaries; a handle of something gone finds nothing.
#pragma once

#include <AIDictionary.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vhDictionary.h"

namespace vhost {

class Document;

class Containers {
 public:
  // The one set of the process, made on first use.
  static Containers& instance();

  // --- Arrays and dictionaries ---------------------------------------------------
  // A new empty array, with one reference, kept with `document`.
  Array* newArray(const Document* document);
  // A new array holding the entries of `array`, as newArray.
  Array* cloneArray(const Document* document, const Array& array);
  // A value holding the container: the container itself when something
  // shares it already, else (a document's or an art's own dictionary) a
  // copy of its entries.
  static std::shared_ptr<Array> shared(Array& array);
  static std::shared_ptr<Dictionary> shared(Dictionary& dictionary);

  // --- Entries --------------------------------------------------------------------
  // A new entry holding `value`, with one reference, kept with `document`.
  AIEntryRef newEntry(const Document* document, const Entry& value);
  // The value of a live entry; null otherwise.
  Entry* entry(AIEntryRef entry);
  // One reference more or less; the last deletes the entry. False for an
  // entry that is not live.
  bool retainEntry(AIEntryRef entry);
  bool releaseEntry(AIEntryRef entry);
  // The references of a live entry (0 otherwise), and the live entries.
  int entryReferences(AIEntryRef entry) const;
  size_t liveEntries() const { return entries_.size(); }
  // The references that the live entries of a type hold together.
  int referencesOfType(int type) const;
  // The references that the live entries hold together.
  int entryReferencesHeld() const;
  // Text that stays readable until the host is reset (8-bit entry text).
  const char* keep(const std::string& text);

  // --- Keys and iterators --------------------------------------------------------------
  // The one key of a text, kept for the process; null for null.
  AIDictKey key(const char* text);
  // The text of a key; null for null.
  static const char* keyText(AIDictKey key);
  // A new iterator at the first key of the dictionary, in key order.
  AIDictionaryIterator newIterator(AIDictionaryRef dictionary);
  bool releaseIterator(AIDictionaryIterator iterator);
  // True past the last key, when the dictionary went, and for iterators
  // that are not live.
  bool atEnd(AIDictionaryIterator iterator) const;
  bool next(AIDictionaryIterator iterator);
  AIDictKey currentKey(AIDictionaryIterator iterator);
  size_t liveIterators() const { return iterators_.size(); }

  // What the document kept goes with it.
  void documentClosed(const Document* document);

 private:
  struct EntryObject {
    const Document* document = nullptr;
    Entry value;
    int references = 1;
  };
  struct Iterator {
    AIDictionaryRef dictionary = nullptr;
    std::string key;
    bool atEnd = true;
  };

  Containers();
  void reset();
  const Iterator* findIterator(AIDictionaryIterator iterator) const;

  std::multimap<const Document*, std::shared_ptr<Array>> arrays_;
  std::map<AIEntryRef, std::unique_ptr<EntryObject>> entries_;
  std::map<std::string, std::unique_ptr<std::string>> keys_;
  std::map<AIDictionaryIterator, std::unique_ptr<Iterator>> iterators_;
  std::vector<std::unique_ptr<std::string>> kept_;
};

}  // namespace vhost
