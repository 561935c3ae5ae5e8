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

// A member of "Prefs" as it is filed: the key it is filed under and its
// node, with a reference of its own while it is off the file.
using Filing = std::pair<std::string, json::Node*>;

// Where the members of "Prefs" stand toward a node's key.
struct Filings {
  // The node's own filings under keys other than its own (its key was
  // changed after it was stored).
  std::vector<Filing> old;
  // The other members that hold its key: the one filed under it and those
  // renamed to it after they were stored, which the file writes under that
  // key all the same.
  std::vector<Filing> holders;
  // The member filed under its key that was renamed away: it holds its new
  // key, and only stands in the way of the filing.
  std::vector<Filing> strays;
};

// Keys are compared where they lie: a look at every member comes with every
// value entered, and a file may hold a great many.
Filings filingsOf(json::Node* prefs, json::Node* node) {
  Filings filings;
  const std::string key = node->key();
  if (const json::Node::Members* members = prefs->members())
    for (const auto& member : *members) {
      if (member.second == node) {
        if (member.first != key) filings.old.push_back(member);
      } else if (member.second->hasKey(key)) {
        filings.holders.push_back(member);
      } else if (member.first == key) {
        filings.strays.push_back(member);
      }
    }
  return filings;
}

// Takes the filings off "Prefs"; each node keeps its own key.
void takeOff(json::Node* prefs, const std::vector<Filing>& filings) {
  for (const Filing& filing : filings) {
    const std::string key = filing.second->key();
    json::Node* node = json::retainNode(filing.second);
    node->setKey(filing.first);
    prefs->removeMember(node);
    node->setKey(key);
  }
}

// Files again what takeOff took off, each node under the key it was filed
// under.
void putBack(json::Node* prefs, const std::vector<Filing>& filings) {
  for (const Filing& filing : filings) {
    json::Node* node = filing.second;
    const std::string key = node->key();
    node->setKey(filing.first);
    prefs->addMember(node);
    node->setKey(key);
  }
}

void releaseTakenOff(const std::vector<Filing>& filings) {
  for (const Filing& filing : filings) json::releaseNode(filing.second);
}

// Files each node that takeOff took off under its own key: all of them, or
// (a key taken) none.
bool fileUnderOwnKeys(json::Node* prefs, const std::vector<Filing>& filings) {
  for (size_t filed = 0; filed < filings.size(); ++filed)
    if (!prefs->addMember(filings[filed].second)) {
      while (filed > 0) prefs->removeMember(filings[--filed].second);
      return false;
    }
  return true;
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

// Files the value under its own key alone: its old filings go first, so
// that it is filed once and what holds its key is seen by the key it is
// written under. The other members that hold the key stand in the way
// unless `displace` takes them off; a member filed under the key but
// renamed away moves to its own key, which it keeps. What cannot be entered
// leaves the members as they were.
bool fileUnderOwnKey(aip::Preferences* file, const PrefData& value, bool displace) {
  // Released however the filing ends: looking at the members may run out
  // of memory before anything was changed.
  const json::HeldNode heldPrefs(file->node());
  const json::HeldNode heldNode(value.persistentData()->node());
  json::Node* prefs = heldPrefs.get();
  json::Node* node = heldNode.get();
  bool entered = false;
  if (prefs && node && !(displace && isFilesOwnKey(node->key()))) {
    const Filings filings = filingsOf(prefs, node);
    if (displace || filings.holders.empty()) {
      takeOff(prefs, filings.old);
      if (displace) takeOff(prefs, filings.holders);
      takeOff(prefs, filings.strays);
      if (fileUnderOwnKeys(prefs, filings.strays)) {
        const json::HeldNode held(prefs->member(node->key()));
        // Filed under its key already: replace answers true, add false.
        entered = held.get() == node ? displace : file->add(value.persistentData());
        if (!entered)
          for (const Filing& stray : filings.strays) prefs->removeMember(stray.second);
      }
      if (!entered) {
        putBack(prefs, filings.strays);
        if (displace) putBack(prefs, filings.holders);
        putBack(prefs, filings.old);
      }
      releaseTakenOff(filings.strays);
      if (displace) releaseTakenOff(filings.holders);
      releaseTakenOff(filings.old);
    }
  }
  return entered;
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
