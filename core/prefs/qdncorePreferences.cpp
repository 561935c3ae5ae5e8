#include "qdncorePreferences.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qdnaipPrefs.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

namespace {

// The loaded file of the handle; null when it is empty.
aip::Preferences* fileOf(const Preferences& prefs) { return prefs.__container(); }

void releaseFileRecord(__IntPrefsData* record) { __releaseShared(&CoreGlobals::preferenceFiles, record); }

// The members the file keeps for itself: its save counter and its version.
// No value takes their place.
bool isFilesOwnKey(const std::string& key) { return key == "SaveCount" || key == "__vn" || key == "__vs"; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and sharing

Preferences::Preferences() : data_(new __IntPrefsData) {}

Preferences::Preferences(const Preferences& other) : data_(other.data_) {
  if (data_) ++data_->refCount;
  else data_ = new __IntPrefsData;
}

Preferences::~Preferences() {
  releaseFileRecord(data_);
  data_ = nullptr;
}

Preferences& Preferences::operator=(const Preferences& other) {
  if (&other == this || !coreGlobals() || !data_ || !other.data_) return *this;
  __IntPrefsData* taken = other.data_;
  ++taken->refCount;  // first, so that sharing the same record keeps it alive
  releaseFileRecord(data_);
  data_ = taken;
  return *this;
}

aip::Preferences* Preferences::__container() const { return data_ ? data_->value : nullptr; }

bool Preferences::isEmpty() const { return !fileOf(*this); }

bool loadPreferencesFile(const std::string& path, Preferences& prefs) { return prefs.load(path); }

bool Preferences::load(const std::string& path) {
  if (!coreGlobals()) return false;
  std::unique_ptr<aip::Preferences> file(aip::loadPreferences(path));
  if (!file) return false;
  json::Node* node = file->node();
  if (!node || !data_) {
    json::releaseNode(node);
    return false;
  }
  // The new record stands, registered, before the handle lets go of its
  // old one: memory running out on the way leaves the handle as it was.
  std::unique_ptr<__IntPrefsData> record;
  try {
    record.reset(new __IntPrefsData);
  } catch (...) {
    // Refusal: raised on.
    json::releaseNode(node);
    throw;
  }
  record->node = node;
  record->value = file.release();
  __registerShared(&CoreGlobals::preferenceFiles, record.get());
  releaseFileRecord(data_);
  data_ = record.release();
  return true;
}

// ---------------------------------------------------------------------------
// The file

bool Preferences::save(const std::string& path) {
  aip::Preferences* file = fileOf(*this);
  return file && file->save(path);
}

int64_t Preferences::saveCount() const {
  aip::Preferences* file = fileOf(*this);
  return file ? file->saveCount() : 0;
}

int32_t Preferences::versionNumber() const {
  aip::Preferences* file = fileOf(*this);
  return file ? file->versionNumber() : 0;
}

bool Preferences::setVersionNumber(int32_t number) {
  aip::Preferences* file = fileOf(*this);
  return file && file->setVersionNumber(number);
}

std::string Preferences::versionString() const {
  aip::Preferences* file = fileOf(*this);
  return file ? file->versionString() : std::string();
}

bool Preferences::setVersionString(const std::string& text) {
  aip::Preferences* file = fileOf(*this);
  return file && file->setVersionString(text);
}

// ---------------------------------------------------------------------------
// Members

namespace {

// Files the value under its own key alone: its old filings go, so that it
// is filed once and what holds its key is seen by the key it is written
// under. The other members that hold the key stand in the way unless
// `displace` takes them off; a member filed under the key but renamed away
// moves to its own key, which it keeps. The members that are to be are
// made aside and put in place at once: what cannot be entered, and memory
// running out on the way, leave the members as they were.
bool fileUnderOwnKey(aip::Preferences* file, const PrefData& value, bool displace) {
  // Released however the filing ends.
  const json::HeldNode heldPrefs(file->node());
  const json::HeldNode heldNode(value.persistentData()->node());
  json::Node* prefs = heldPrefs.get();
  json::Node* node = heldNode.get();
  if (!prefs || !node || (displace && isFilesOwnKey(node->key()))) return false;
  const json::Node::Members* members = prefs->members();
  const std::string key = node->key();
  // Keys are compared where they lie: a look at every member comes with
  // every value entered, and a file may hold a great many.
  bool filedUnderKey = false;
  bool moves = false;
  if (members)
    for (const auto& member : *members) {
      if (member.second == node) {
        // Its old filings move.
        if (member.first == key) filedUnderKey = true;
        else moves = true;
      } else if (member.second->hasKey(key)) {
        // Another member that holds the key.
        if (!displace) return false;
        moves = true;
      } else if (member.first == key) {
        // Filed under the key, renamed away: it moves to its own key.
        moves = true;
      }
    }
  // Filed under its key already: replace answers true, add false.
  if (filedUnderKey && !displace) return false;
  if (!moves) return filedUnderKey || file->add(value.persistentData());
  json::Node::Members filed;
  std::vector<json::Node*> strays;
  for (const auto& member : *members) {
    if (member.second == node || member.second->hasKey(key)) continue;  // its old filings; the holders displaced
    if (member.first == key) {
      strays.push_back(member.second);
      continue;
    }
    filed.insert(filed.end(), member);
  }
  strays.push_back(node);
  // A stray whose own key is taken cannot move there.
  for (json::Node* moved : strays)
    if (!filed.emplace(moved->key(), moved).second) return false;
  return prefs->replaceMembers(filed);
}

}  // namespace

bool Preferences::add(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  return file && !value.isEmpty() && fileUnderOwnKey(file, value, false);
}

bool Preferences::replace(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  return file && !value.isEmpty() && fileUnderOwnKey(file, value, true);
}

bool Preferences::item(const std::string& key, PrefData*& out) {
  aip::Preferences* file = fileOf(*this);
  return file && __handOver(file->item(key), out);
}

bool Preferences::remove(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  return file && !value.isEmpty() && file->remove(value.persistentData());
}

Preferences::Iterator Preferences::iterator() const {
  aip::Preferences* file = fileOf(*this);
  if (!file) return Iterator(new __IntDictPrefIterData);
  // "Prefs" is walked as a dictionary preference; one whose keys mark it as
  // a style has nothing to walk.
  std::unique_ptr<PrefData> prefs(prefDataFromPersistent(new aip::PersistentDictionary(file->node())));
  DictionaryPref* dictionary = dynamic_cast<DictionaryPref*>(prefs.get());
  return dictionary && dictionary->dataType() == PrefTypeDictionary ? dictionary->iterator()
                                                                      : Iterator(new __IntDictPrefIterData);
}

}  // namespace core
}  // namespace qdn
