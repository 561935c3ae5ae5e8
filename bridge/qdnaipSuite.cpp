#include "qdnaipSuite.h"

#include <memory>

#include "qdnaipHostAnswer.h"
#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

SPBasicSuite* basicSuite = nullptr;

namespace {

typedef std::pair<std::string, int32_t> SuiteKey;

uint64_t gClears = 0;
// Closed from the plug-in's shutdown to its next start.
bool gSuitesOpen = true;

bool isBasicSuiteName(const std::string& name) { return name == kSPBasicSuite; }

// The count of (name, version) in the registry, found without making a key:
// the release and the destructor give suites back at quit, when memory may
// have run out, and a key is a copy of the name.
bool findCount(PluginGlobals& globals, const std::string& name, int32_t version,
               utils::Map<SuiteKey, int32_t>::iterator& position) {
  for (auto entry = globals.suiteUseCounts.begin(); entry != globals.suiteUseCounts.end(); ++entry)
    if (entry->first.second == version && entry->first.first == name) {
      position = entry;
      return true;
    }
  return false;
}

}  // namespace

Suite::Suite(const std::string& name, int32_t version, const void** pointer)
    : name_(name), version_(version), pointer_(pointer) {
  if (isBasicSuiteName(name_)) return;
  if (PluginGlobals* globals = pluginGlobals()) globals->suiteUseCounts.add(SuiteKey(name_, version_), 0);
}

Suite::~Suite() {
  if (isBasicSuiteName(name_)) return;
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return;
  utils::Map<SuiteKey, int32_t>::iterator entry;
  if (!findCount(*globals, name_, version_, entry)) return;
  if (entry->second > 0) {
    release();
    if (!findCount(*globals, name_, version_, entry)) return;
  }
  // By the entry's own key: the map's erase at a position copies the key.
  globals->suiteUseCounts.erase(entry->first);
}

std::string Suite::name() const { return name_; }

int32_t Suite::version() const { return version_; }

bool Suite::operator==(const Suite* other) const {
  return other && other->name() == name_ && other->version() == version_;
}

int32_t Suite::useCount() const {
  int32_t count = 0;
  if (PluginGlobals* globals = existingPluginGlobals()) globals->suiteUseCounts.get(SuiteKey(name_, version_), count);
  return count;
}

const void* Suite::pointer() const { return pointer_ ? *pointer_ : nullptr; }

bool Suite::acquire() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals || !basicSuite || !pointer_ || !gSuitesOpen) return false;
  if (pointer() == basicSuite) return true;
  utils::Map<SuiteKey, int32_t>::iterator entry;
  if (!globals->suiteUseCounts.find(SuiteKey(name_, version_), entry)) return false;
  if (++entry->second > 1) {
    // Held already through this pointer. A count without a table means the
    // pointer is not the one the suite was acquired into: answer no and
    // leave the count as it was.
    if (pointer()) return true;
    --entry->second;
    return false;
  }
  // The first acquisition asks the host. When the host refuses, it is
  // undone entirely: the count goes back to 0 and the object stays off the
  // suite list, so the next use asks the host again instead of finding a
  // count without a table, and failed objects do not pile up on the list.
  AIErr refused = kNoErr;
  keptAnswer(basicSuite->AcquireSuite(name_.c_str(), version_, pointer_), &refused);
  if (refused != kNoErr) {
    undoAcquire(entry->second, false);
    return false;
  }
  // A success without a table is of no use, and one that cannot go on the
  // list (memory ran out) would never be given back: either is undone.
  if (!pointer()) {
    undoAcquire(entry->second, true);
    return false;
  }
  try {
    globals->suites.push_back(this);
  } catch (...) {
    // Refusal: raised on.
    undoAcquire(entry->second, true);
    throw;
  }
  return true;
}

void Suite::undoAcquire(int32_t& count, bool given) {
  if (given) neutralAnswer(basicSuite->ReleaseSuite(name_.c_str(), version_), NeutralPlace::kHostObjectGivenBack);
  *pointer_ = nullptr;
  ++gClears;
  count = 0;
}

bool Suite::release() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return false;
  if (!basicSuite || pointer() == basicSuite) return true;
  if (!pointer()) return false;
  utils::Map<SuiteKey, int32_t>::iterator entry;
  if (!findCount(*globals, name_, version_, entry)) return false;
  if (--entry->second >= 1) return true;
  if (entry->second < 0) {
    entry->second = 0;
    return true;
  }
  globals->suites.remove(this);
  const SPErr result = __releaseSuiteNoThrow(name_.c_str(), version_);
  *pointer_ = nullptr;
  ++gClears;
  return result == kSPNoError;
}

SPErr __releaseSuiteNoThrow(const char* name, int32_t version) noexcept {
  if (!basicSuite) return kSPBadParameterError;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      AIErr answer = kNoErr;
      keptAnswer(basicSuite->ReleaseSuite(name, version), &answer);
      return answer;
    } catch (...) {
      // Refusal: failure answer.
    }
  }
  return SPFourCC("!MEM");  // the host ran out of memory twice
}

void releaseAllSuites() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return;
  while (!globals->suites.empty()) {
    Suite* suite = globals->suites.back();
    globals->suites.pop_back();
    delete suite;
  }
}

uint64_t suiteClearCount() { return gClears; }

void setSuitesOpen(bool open) { gSuitesOpen = open; }

bool acquireSuite(const void** slot, const char* name, int32_t version) {
  if (!slot) return false;
  if (*slot) return true;
  if (!gSuitesOpen) return false;
  PluginGlobals* globals = pluginGlobals();
  if (!name || !basicSuite || !globals) return false;
  // A count without a table in this slot: the suite is held through another
  // pointer. Making and dropping a Suite here would forget that count.
  int32_t count = 0;
  if (globals->suiteUseCounts.get(SuiteKey(name, version), count) && count > 0) return false;
  // Not on the suite list unless acquired: till then ours to delete, which
  // also forgets its count when nothing else holds the suite.
  std::unique_ptr<Suite> suite(new Suite(name, version, slot));
  if (!suite->acquire()) return false;
  suite.release();
  return true;
}

}  // namespace aip
}  // namespace qdn
