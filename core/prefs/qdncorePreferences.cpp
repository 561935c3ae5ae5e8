#include "qdncorePreferences.h"

#include "qdnaipPrefs.h"
#include "qdncoreBoolPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"

namespace qdn {
namespace core {

namespace {

// The loaded file of the handle; null when it is empty.
aip::Preferences* fileOf(const Preferences& prefs) {
  __IntPrefsData* record = prefs.__record();
  return record ? record->value : nullptr;
}

void releaseFileRecord(__IntPrefsData* record) { __releaseShared(&CoreGlobals::preferenceFiles, record); }

// A typed get: the file's getter of the row's kind, then the factory.
bool getRow(PrefType code, const Preferences& prefs, const std::string& key, PrefData& out) {
  aip::Preferences* file = fileOf(prefs);
  if (!file) return false;
  const __PrefRow& row = *__prefRow(code);
  return __assignFound(row, __rowGetter(row, *file, key), out);
}

}  // namespace

__IntPrefsIterData::~__IntPrefsIterData() {
  delete dictionary;
  delete position;
}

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

bool Preferences::item(const std::string& key, PrefData*& out) {
  aip::Preferences* file = fileOf(*this);
  if (!file) return false;
  PrefData* made = prefDataFromPersistent(file->item(key));
  // A member that no handle class takes answers false, like an absent one:
  // a true answer must come with a handle the caller can use.
  if (!made) return false;
  delete out;
  out = made;
  return true;
}

bool Preferences::remove(const PrefData& value) {
  aip::Preferences* file = fileOf(*this);
  return file && !value.isEmpty() && file->remove(value.persistentData());
}

Preferences::Iterator Preferences::iterator() const {
  __IntPrefsIterData* state = new __IntPrefsIterData;
  aip::Preferences* file = fileOf(*this);
  if (!file) return Iterator(state);
  PrefData* made = prefDataFromPersistent(new aip::PersistentDictionary(file->node()));
  if (!made || made->dataType() != PrefTypeDictionary) {
    delete made;
    return Iterator(state);
  }
  state->dictionary = made;
  const json::Node::Members* members = made->__record()->node->members();
  if (members) state->position = new json::Node::Members::const_iterator(members->begin());
  return Iterator(state);
}

// ---------------------------------------------------------------------------
// Typed operations

bool Preferences::getBoolPref(const std::string& key, BoolPref& out) const {
  return getRow(PrefTypeBool, *this, key, out);
}

bool Preferences::getOrAddBoolPref(const std::string& key, bool defaultValue, BoolPref& out) {
  aip::Preferences* file = fileOf(*this);
  return file && __assignFound(*__prefRow(PrefTypeBool), file->getOrAddBool(key, defaultValue), out);
}

bool Preferences::getNumberPref(const std::string& key, NumberPref& out) const {
  return getRow(PrefTypeNumber, *this, key, out);
}

bool Preferences::getOrAddIntNumberPref(const std::string& key, int64_t defaultValue, NumberPref& out) {
  aip::Preferences* file = fileOf(*this);
  return file && __assignFound(*__prefRow(PrefTypeNumber), file->getOrAddInt(key, defaultValue), out);
}

bool Preferences::getOrAddDoubleNumberPref(const std::string& key, double defaultValue, NumberPref& out) {
  aip::Preferences* file = fileOf(*this);
  return file && __assignFound(*__prefRow(PrefTypeNumber), file->getOrAddDouble(key, defaultValue), out);
}

bool Preferences::getStringPref(const std::string& key, StringPref& out) const {
  return getRow(PrefTypeString, *this, key, out);
}

bool Preferences::getOrAddStringPref(const std::string& key, const std::string& defaultValue, StringPref& out) {
  aip::Preferences* file = fileOf(*this);
  return file && __assignFound(*__prefRow(PrefTypeString), file->getOrAddString(key, defaultValue), out);
}

// ---------------------------------------------------------------------------
// Iterator

Preferences::Iterator::Iterator(__IntPrefsIterData* state) : state_(state) {}

Preferences::Iterator::Iterator(Iterator&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }

Preferences::Iterator& Preferences::Iterator::operator=(Iterator&& other) noexcept {
  if (&other != this) {
    delete state_;
    state_ = other.state_;
    other.state_ = nullptr;
  }
  return *this;
}

Preferences::Iterator::~Iterator() { delete state_; }

bool Preferences::Iterator::atEnd() const {
  if (!state_ || !state_->position || !state_->dictionary) return true;
  const json::Node::Members* members = state_->dictionary->__record()->node->members();
  return !members || *state_->position == members->end();
}

std::string Preferences::Iterator::key() const { return atEnd() ? std::string() : (*state_->position)->first; }

void Preferences::Iterator::next() {
  if (!atEnd()) ++*state_->position;
}

}  // namespace core
}  // namespace qdn
