/*
 * Owns the arrays, entries, iterators and strings that callers hold as raw pointers or handles.
 * Arrays and entries are filed under a document and go when it closes; iterators are not, and look
 * their dictionary up again at each step. Entries are also freed by reference count, and a host
 * reset drops everything but the dictionary keys.
 */
#include "vhContainers.h"

#include "vhHandles.h"
#include "vhHost.h"

namespace vhost {

Containers& Containers::instance() {
  static Containers* containers = new Containers;  // never destroyed, like the host
  return *containers;
}

Containers::Containers() { Host::instance().addResetHook([this] { reset(); }); }

// keys_ is left alone, so a key obtained before the reset still leads to its text.
void Containers::reset() {
  arrays_.clear();
  entries_.clear();
  iterators_.clear();
  kept_.clear();
}

Array* Containers::newArray(const Document* document) {
  auto array = std::make_shared<Array>();
  array->retain();
  // The map keeps the array alive after this returns; closing the document or resetting the host
  // drops that hold, so the raw pointer must not be relied on after either.
  arrays_.emplace(document, array);
  return array.get();
}

Array* Containers::cloneArray(const Document* document, const Array& array) {
  Array* clone = newArray(document);
  clone->items = array.items;
  return clone;
}

std::shared_ptr<Array> Containers::shared(Array& array) {
  // An array that a shared_ptr already owns is shared, so later changes show on both sides. One
  // without such an owner, a local for example, has its items copied into a new array and is
  // separate from then on.
  if (auto held = array.weak_from_this().lock()) return held;
  auto copy = std::make_shared<Array>();
  copy->items = array.items;
  return copy;
}

std::shared_ptr<Dictionary> Containers::shared(Dictionary& dictionary) {
  if (auto held = dictionary.weak_from_this().lock()) return held;
  auto copy = std::make_shared<Dictionary>();
  copy->entries() = dictionary.entries();
  return copy;
}

AIEntryRef Containers::newEntry(const Document* document, const Entry& value) {
  const AIEntryRef handle = reinterpret_cast<AIEntryRef>(newHandleValue());
  auto object = std::make_unique<EntryObject>();
  object->document = document;
  object->value = value;
  entries_[handle] = std::move(object);
  return handle;
}

Entry* Containers::entry(AIEntryRef entry) {
  auto it = entries_.find(entry);
  return it == entries_.end() ? nullptr : &it->second->value;
}

bool Containers::retainEntry(AIEntryRef entry) {
  auto it = entries_.find(entry);
  if (it == entries_.end()) return false;
  ++it->second->references;
  return true;
}

bool Containers::releaseEntry(AIEntryRef entry) {
  auto it = entries_.find(entry);
  if (it == entries_.end()) return false;
  // The last release destroys the entry; after that entry() answers null for the handle and a
  // further release answers false.
  if (--it->second->references < 1) entries_.erase(it);
  return true;
}

int Containers::entryReferences(AIEntryRef entry) const {
  auto it = entries_.find(entry);
  return it == entries_.end() ? 0 : it->second->references;
}

int Containers::referencesOfType(int type) const {
  int total = 0;
  for (const auto& [handle, object] : entries_)
    if (object->value.type == type) total += object->references;
  return total;
}

int Containers::entryReferencesHeld() const {
  int total = 0;
  for (const auto& [handle, object] : entries_) total += object->references;
  return total;
}

const char* Containers::keep(const std::string& text) {
  // Each string has its own allocation, so growth of kept_ does not move text whose pointer was
  // already handed out.
  kept_.push_back(std::make_unique<std::string>(text));
  return kept_.back()->c_str();
}

AIDictKey Containers::key(const char* text) {
  if (!text) return nullptr;
  // Equal texts give the same key, so keys can be compared as pointers. The key is the address of
  // the stored string itself, which stays put when keys_ grows.
  auto& stored = keys_[text];
  if (!stored) stored = std::make_unique<std::string>(text);
  return reinterpret_cast<AIDictKey>(stored.get());
}

const char* Containers::keyText(AIDictKey key) {
  // The cast is valid just for keys made by key(), since no lookup checks the pointer.
  return key ? reinterpret_cast<const std::string*>(key)->c_str() : nullptr;
}

AIDictionaryIterator Containers::newIterator(AIDictionaryRef dictionary) {
  const AIDictionaryIterator handle = reinterpret_cast<AIDictionaryIterator>(newHandleValue());
  auto iterator = std::make_unique<Iterator>();
  iterator->dictionary = dictionary;
  if (Dictionary* d = Dictionary::find(dictionary); d && !d->empty()) {
    // The iterator remembers a key rather than a map position, so changes to the dictionary
    // between steps cannot invalidate it.
    iterator->key = d->entries().begin()->first;
    iterator->atEnd = false;
  }
  iterators_[handle] = std::move(iterator);
  return handle;
}

bool Containers::releaseIterator(AIDictionaryIterator iterator) { return iterators_.erase(iterator) > 0; }

const Containers::Iterator* Containers::findIterator(AIDictionaryIterator iterator) const {
  auto it = iterators_.find(iterator);
  return it == iterators_.end() ? nullptr : it->second.get();
}

bool Containers::atEnd(AIDictionaryIterator iterator) const {
  const Iterator* i = findIterator(iterator);
  return !i || i->atEnd || !Dictionary::find(i->dictionary);
}

// Tells whether a step was made, not whether an entry follows: stepping off the last key answers
// true and sets atEnd, and the call after that answers false.
bool Containers::next(AIDictionaryIterator iterator) {
  auto found = iterators_.find(iterator);
  if (found == iterators_.end()) return false;
  Iterator& i = *found->second;
  Dictionary* d = Dictionary::find(i.dictionary);
  if (!d || i.atEnd) return false;
  // The remembered key need not exist any more. Among a, b and c, an iterator on b still moves to
  // c after b was deleted.
  auto after = d->entries().upper_bound(i.key);
  i.atEnd = after == d->entries().end();
  i.key = i.atEnd ? std::string() : after->first;
  return true;
}

AIDictKey Containers::currentKey(AIDictionaryIterator iterator) {
  const Iterator* i = findIterator(iterator);
  // atEnd is true for an unknown iterator as well, which keeps the null i from being read.
  return atEnd(iterator) ? nullptr : key(i->key.c_str());
}

void Containers::documentClosed(const Document* document) {
  arrays_.erase(document);
  // Entries of the closed document go however many references they still have, and their handles
  // become unknown.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->document == document)
      it = entries_.erase(it);
    else
      ++it;
  }
}

}  // namespace vhost
