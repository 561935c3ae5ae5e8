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
  if (members && !members->empty()) state->position = new std::string(members->front().first);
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

// The first member of the walked dictionary whose key is not before the
// walk's position; null at the end.
const json::Node::Members::value_type* memberAt(const __IntDictPrefIterData* state) {
  if (!state || !state->position || !state->dictionary) return nullptr;
  const json::Node::Members* members = state->dictionary->__record()->node->members();
  if (!members) return nullptr;
  auto at = std::lower_bound(members->begin(), members->end(), *state->position,
                             [](const json::Node::Members::value_type& member, const std::string& key) {
                               return member.first < key;
                             });
  return at == members->end() ? nullptr : &*at;
}

}  // namespace

bool DictionaryPref::Iterator::atEnd() const { return !memberAt(state_); }

std::string DictionaryPref::Iterator::key() const {
  const auto* member = memberAt(state_);
  return member ? member->first : std::string();
}

// On to the first member whose key comes after the current one.
void DictionaryPref::Iterator::next() {
  const auto* member = memberAt(state_);
  if (!member) return;
  const json::Node::Members* members = state_->dictionary->__record()->node->members();
  const size_t index = static_cast<size_t>(member - members->data());
  if (index + 1 < members->size()) {
    *state_->position = (*members)[index + 1].first;
  } else {
    delete state_->position;
    state_->position = nullptr;
  }
}

}  // namespace core
}  // namespace qdn
