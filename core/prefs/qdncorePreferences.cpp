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

// Files the value under its own key. A member renamed is filed under its
// new key by the rename in every object that holds it, so the member filed
// under the key is the one that holds it: when it is another, `displace`
// puts the value in its place (memory is asked for before anything changes,
// so running out of it leaves the members as they were), else the value
// stays out.
bool fileUnderOwnKey(aip::Preferences* file, const PrefData& value, bool displace) {
  // Released however the filing ends.
  const json::HeldNode heldPrefs(file->node());
  const json::HeldNode heldNode(value.persistentData()->node());
  json::Node* prefs = heldPrefs.get();
  json::Node* node = heldNode.get();
  if (!prefs || !node || (displace && isFilesOwnKey(node->key()))) return false;
  const json::HeldNode filed(prefs->member(node->key()));
  // Filed under its key already: replace answers true, add false.
  if (filed.get() == node) return displace;
  if (!displace) return !filed && file->add(value.persistentData());
  return prefs->replaceMember(node);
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
