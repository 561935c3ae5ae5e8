#include "qdncoreDictionaryPref.h"

#include <algorithm>

#include "qdnaipPersistent.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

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
  if (!dict) return;
  // The keys first: a walk over the members would lose its place.
  for (const std::string& key : keys()) delete dict->remove(key);
}

DictionaryPref::Iterator DictionaryPref::iterator() const {
  __IntDictPrefIterData* state = new __IntDictPrefIterData;
  if (!__container()) return Iterator(state);
  // The state's own handle keeps the dictionary alive while the walk lasts.
  state->dictionary = new DictionaryPref(*this);
  const json::Node::Members* members = data_->node ? data_->node->members() : nullptr;
  if (members && !members->empty()) state->position = new std::string(members->begin()->first);
  return Iterator(state);
}

// ---------------------------------------------------------------------------
// Iterator

DictionaryPref::Iterator::Iterator(__IntDictPrefIterData* state) : state_(state) {}

DictionaryPref::Iterator::Iterator(Iterator&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }

DictionaryPref::Iterator& DictionaryPref::Iterator::operator=(Iterator&& other) noexcept {
  if (&other != this) {
    delete state_;
    state_ = other.state_;
    other.state_ = nullptr;
  }
  return *this;
}

DictionaryPref::Iterator::~Iterator() { delete state_; }

namespace {

// The members of the walked dictionary; null when there is nothing to walk.
const json::Node::Members* walkedMembers(const __IntDictPrefIterData* state) {
  if (!state || !state->position || !state->dictionary) return nullptr;
  return state->dictionary->__record()->node->members();
}

// The first member of the walked dictionary whose key is not before the
// walk's position (the member it stands at, or the one after it when that
// was removed); null at the end.
const json::Node::Members::value_type* memberAt(const __IntDictPrefIterData* state) {
  const json::Node::Members* members = walkedMembers(state);
  if (!members) return nullptr;
  auto at = members->lower_bound(*state->position);
  return at == members->end() ? nullptr : &*at;
}

}  // namespace

bool DictionaryPref::Iterator::atEnd() const { return !memberAt(state_); }

std::string DictionaryPref::Iterator::key() const {
  const auto* member = memberAt(state_);
  return member ? member->first : std::string();
}

// On to the first member whose key comes after the position. The member at
// the position may be gone (removed, or renamed, while the walk stood on
// it): the member after it is then the next one, never passed over.
void DictionaryPref::Iterator::next() {
  const json::Node::Members* members = walkedMembers(state_);
  if (!members) return;
  auto after = members->upper_bound(*state_->position);
  if (after != members->end()) {
    *state_->position = after->first;
  } else {
    delete state_->position;
    state_->position = nullptr;
  }
}

}  // namespace core
}  // namespace qdn
