#include "qdncorePreferences.h"

#include <memory>

#include "qdnaipPrefs.h"
#include "qdncorePrefDataPrivate.h"

namespace qdn {
namespace core {

namespace {

// The loaded file of the handle; null when it is empty.
aip::Preferences* fileOf(const Preferences& prefs) { return prefs.__container(); }

void releaseFileRecord(__IntPrefsData* record) { __releaseShared(&CoreGlobals::preferenceFiles, record); }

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
  json::Node* held = prefs && node ? prefs->member(node->key()) : nullptr;
  bool entered = held && held == node;
  if (!entered && prefs && node) {
    if (held) prefs->removeMember(held);
    entered = file->add(value.persistentData());
    // What could not be entered leaves the member as it was.
    if (!entered && held) prefs->addMember(held);
  }
  json::releaseNode(held);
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
