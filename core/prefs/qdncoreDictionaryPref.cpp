/*
 * Forwards member operations to the PersistentDictionary behind the handle, and walks the members
 * with an iterator placed directly on the JSON node's live members. keys() is built on that walk
 * and removeAll() on keys(). The walk's state owns a dictionary handle and a position, and is
 * freed when its Iterator is destroyed or assigned over.
 */
#include "qdncoreDictionaryPref.h"

#include <memory>

#include "qdnaipPersistent.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

// Either pointer may be null: a walk without a dictionary sets neither, and a node without members
// leaves the position unset.
__IntDictPrefIterData::~__IntDictPrefIterData() {
  delete dictionary;
  delete position;
}

// ---------------------------------------------------------------------------
// Construction

DictionaryPref::DictionaryPref(const PrefItems* items, const std::string& key) {
  __attachNewContainer<aip::PersistentDictionary>(*this, items, key);
}

aip::PersistentDictionary* DictionaryPref::__container() const {
  return dynamic_cast<aip::PersistentDictionary*>(persistentData());
}

// ---------------------------------------------------------------------------
// Members

std::vector<std::string> DictionaryPref::keys() const {
  std::vector<std::string> found;
  for (Iterator walk = iterator(); !walk.atEnd(); walk.next()) found.push_back(walk.key());
  return found;
}

bool DictionaryPref::add(const PrefData& value) {
  aip::PersistentDictionary* dict = __container();
  return dict && !value.isEmpty() && dict->add(value.persistentData());
}

bool DictionaryPref::item(const std::string& key, PrefData*& out) {
  aip::PersistentDictionary* dict = __container();
  return dict && __handOver(dict->item(key), out);
}

bool DictionaryPref::remove(const std::string& key, PrefData*& out) {
  aip::PersistentDictionary* dict = __container();
  return dict && __handOverRemoved(dict->remove(key), out);
}

void DictionaryPref::removeAll() {
  aip::PersistentDictionary* dict = __container();
  // dict->remove gives back the member it took out; it is deleted here because no caller receives
  // it.
  if (!dict) return;
  // The keys first: a walk over the members would lose its place.
  for (const std::string& key : keys()) delete dict->remove(key);
}

DictionaryPref::Iterator DictionaryPref::iterator() const {
  // Held until the walk takes it: memory running out on the way lets it go.
  std::unique_ptr<__IntDictPrefIterData> state(new __IntDictPrefIterData);
  if (!__container()) return Iterator(state.release());
  // The state's own handle keeps the dictionary alive while the walk lasts.
  state->dictionary = new DictionaryPref(*this);
  const json::Node::Members* members = data_->node ? data_->node->members() : nullptr;
  // With no members the position stays null, which atEnd() reads as the end.
  if (members) state->position = new json::Node::Members::const_iterator(members->begin());
  return Iterator(state.release());
}

// ---------------------------------------------------------------------------
// Iterator

DictionaryPref::Iterator::Iterator(__IntDictPrefIterData* state) : state_(state) {}

// Clearing the source leaves one owner of the state; the moved-from iterator then reports atEnd().
DictionaryPref::Iterator::Iterator(Iterator&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }

DictionaryPref::Iterator& DictionaryPref::Iterator::operator=(Iterator&& other) noexcept {
  // Without this test a self-move would delete the state and then lose it.
  if (&other != this) {
    delete state_;
    state_ = other.state_;
    other.state_ = nullptr;
  }
  return *this;
}

DictionaryPref::Iterator::~Iterator() { delete state_; }

bool DictionaryPref::Iterator::atEnd() const {
  // The end is marked by a default-constructed iterator, so the test needs no access to the
  // container.
  return !state_ || !state_->position || *state_->position == json::Node::Members::const_iterator();
}

std::string DictionaryPref::Iterator::key() const { return atEnd() ? std::string() : (*state_->position)->first; }

void DictionaryPref::Iterator::next() {
  // The state holds a pointer to the iterator, so the dereference makes this advance the iterator
  // and not the pointer.
  if (!atEnd()) ++*state_->position;
}

}  // namespace core
}  // namespace qdn
