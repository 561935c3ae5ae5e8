#include "qdncorePreferences.h"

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

// Takes the node out of "Prefs" wherever it is filed under a key other than
// its own (its key was changed after it was stored); those keys.
std::vector<std::string> unfileUnderOldKeys(json::Node* prefs, json::Node* node) {
  std::vector<std::string> oldKeys;
  const std::string key = node->key();
  if (const json::Node::Members* members = prefs->members())
    for (const auto& member : *members)
      if (member.second == node && member.first != key) oldKeys.push_back(member.first);
  for (const std::string& oldKey : oldKeys) {
    node->setKey(oldKey);
    prefs->removeMember(node);
  }
  node->setKey(key);
  return oldKeys;
}

// Files the node again under the keys unfileUnderOldKeys took it from.
void refileUnderOldKeys(json::Node* prefs, json::Node* node, const std::vector<std::string>& oldKeys) {
  const std::string key = node->key();
  for (const std::string& oldKey : oldKeys) {
    node->setKey(oldKey);
    prefs->addMember(node);
  }
  node->setKey(key);
}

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
  aip::Preferences* file = aip::loadPreferences(path);
  if (!file) return false;
  json::Node* node = file->node();
  if (!node || !data_) {
    json::releaseNode(node);
    delete file;
    return false;
  }
  releaseFileRecord(data_);
  data_ = new __IntPrefsData;
  data_->node = node;
  data_->value = file;
  __registerShared(&CoreGlobals::preferenceFiles, data_);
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

bool Preferences::add(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  return file && !value.isEmpty() && file->add(value.persistentData());
}

bool Preferences::replace(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  if (!file || value.isEmpty()) return false;
  json::Node* prefs = file->node();
  json::Node* node = value.persistentData()->node();
  const std::string key = node ? node->key() : std::string();
  bool entered = false;
  if (prefs && node && !isFilesOwnKey(key)) {
    json::Node* held = prefs->member(key);
    // One key, one member: where the value is filed under a key it no
    // longer has, that filing goes, or the file would hold it twice.
    const std::vector<std::string> oldKeys = unfileUnderOldKeys(prefs, node);
    entered = held == node;
    if (!entered) {
      if (held) prefs->removeMember(held);
      entered = file->add(value.persistentData());
      // What could not be entered leaves the members as they were.
      if (!entered) {
        if (held) prefs->addMember(held);
        refileUnderOldKeys(prefs, node, oldKeys);
      }
    }
    json::releaseNode(held);
  }
  json::releaseNode(node);
  json::releaseNode(prefs);
  return entered;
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
