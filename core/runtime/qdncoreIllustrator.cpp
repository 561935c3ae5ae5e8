#include "qdncoreIllustrator.h"

#include <memory>

#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuSuites.h"
#include "qdncoreWrap.h"
#include "qdnutilsNeverFreed.h"

namespace qdn {
namespace core {

int32_t __hostFolderType(FolderType code) {
  if (code < 10 || code > 1060 || code % 10 != 0) return -1;
  const int32_t step = code / 10;
  if (code <= 420) return step - 1;
  if (code <= 750) return step;
  if (code <= 900) return step + 1;
  if (code <= 960) return step + 2;
  return step + 3;
}

namespace {

const AIPreferenceSuite* preferenceSuite() {
  return aip::suite(aip::sAIPreference, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
}

const char* prefixText(const std::string& prefix) { return prefix.empty() ? nullptr : prefix.c_str(); }

// How a read the host answered with `refused` ended: the host's "not found"
// is a preference it does not hold; any other error a refusal.
PreferenceRead readOf(AIErr refused) {
  if (refused == kNoErr) return PreferenceRead::Read;
  return refused == kAIPreferenceNotFoundErr ? PreferenceRead::NotHeld : PreferenceRead::Refused;
}

// A read of a preference the host stores as `Stored`: `read` makes the
// host's read, handed the suite and where the host stores the value, and
// keeps the host's refusal in the place it is handed (as keptAnswer does).
// `value` takes what was stored only when it was read (a Boolean: true for
// anything stored but 0).
template <class Stored, class Value, class Read>
PreferenceRead readPreference(Value& value, Read read) {
  const AIPreferenceSuite* suite = preferenceSuite();
  Stored stored = 0;
  if (!suite) return PreferenceRead::Refused;
  AIErr refused = kNoErr;
  read(*suite, &stored, &refused);
  if (refused == kNoErr) value = static_cast<Value>(stored);
  return readOf(refused);
}

// The same as a get: whether the preference was read; one the host does not
// hold (or without the suite) is false, a refusal of one it may hold is
// raised (ai::Error): read as not held, a caller's get-or-set would write
// over the user's value.
template <class Stored, class Value, class Read>
bool getPreference(Value& value, Read read) {
  const AIPreferenceSuite* suite = preferenceSuite();
  Stored stored = 0;
  if (!suite) return false;
  AIErr refused = kNoErr;
  read(*suite, &stored, &refused);
  if (refused == kAIPreferenceNotFoundErr) return false;
  aip::raiseRefused(refused);
  value = static_cast<Value>(stored);
  return true;
}

auto booleanRead(const std::string& prefix, const std::string& name) {
  return [&prefix, &name](const AIPreferenceSuite& suite, ai_int32* stored, AIErr* refused) {
    aip::keptAnswer(suite.GetBooleanPreference(prefixText(prefix), name.c_str(), stored), refused);
  };
}

auto integerRead(const std::string& prefix, const std::string& name) {
  return [&prefix, &name](const AIPreferenceSuite& suite, ai_int32* stored, AIErr* refused) {
    aip::keptAnswer(suite.GetIntegerPreference(prefixText(prefix), name.c_str(), stored), refused);
  };
}

auto realRead(const std::string& prefix, const std::string& name) {
  return [&prefix, &name](const AIPreferenceSuite& suite, AIReal* stored, AIErr* refused) {
    aip::keptAnswer(suite.GetRealPreference(prefixText(prefix), name.c_str(), stored), refused);
  };
}

}  // namespace

AppPreferences::AppPreferences() { preferenceSuite(); }

PreferenceRead AppPreferences::readBoolPreference(const std::string& prefix, const std::string& name,
                                                  bool& value) const {
  return readPreference<ai_int32>(value, booleanRead(prefix, name));
}

PreferenceRead AppPreferences::readIntegerPreference(const std::string& prefix, const std::string& name,
                                                     int32_t& value) const {
  return readPreference<ai_int32>(value, integerRead(prefix, name));
}

PreferenceRead AppPreferences::readRealPreference(const std::string& prefix, const std::string& name,
                                                  double& value) const {
  return readPreference<AIReal>(value, realRead(prefix, name));
}

bool AppPreferences::getBoolPreference(const std::string& prefix, const std::string& name, bool& value) const {
  return getPreference<ai_int32>(value, booleanRead(prefix, name));
}

bool AppPreferences::getIntegerPreference(const std::string& prefix, const std::string& name,
                                          int32_t& value) const {
  return getPreference<ai_int32>(value, integerRead(prefix, name));
}

bool AppPreferences::setIntegerPreference(const std::string& prefix, const std::string& name,
                                          int32_t value) const {
  const AIPreferenceSuite* suite = preferenceSuite();
  if (!suite) return false;
  AIErr refused = kNoErr;
  aip::keptAnswer(suite->PutIntegerPreference(prefixText(prefix), name.c_str(), value), &refused);
  return refused == kNoErr;
}

bool AppPreferences::getRealPreference(const std::string& prefix, const std::string& name, double& value) const {
  return getPreference<AIReal>(value, realRead(prefix, name));
}

bool AppPreferences::testPreference(const std::string& prefix, const std::string& name) const {
  const AIPreferenceSuite* suite = preferenceSuite();
  ai_int32 stored = 0;
  if (!suite) return false;
  aip::raiseRefused(suite->TestPreference(prefixText(prefix), name.c_str(), &stored));
  return stored != 0;
}

// The handle's record: the accessors it hands out, kept for the life of the
// process.
class __IntIllustratorData {
 public:
  virtual ~__IntIllustratorData() {}
  CurrentDocument* currentDocument = nullptr;
  AppPreferences* preferences = nullptr;
};

namespace {

Illustrator* theIllustrator = nullptr;

aip::Illustrator* bridge() { return aip::Illustrator::instance(); }

}  // namespace

Illustrator::Illustrator() : data_(nullptr) {
  // Kept once all of it stands: memory running out on the way leaves
  // nothing behind.
  std::unique_ptr<__IntIllustratorData> data(new __IntIllustratorData);
  aip::suite(aip::sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
  aip::suite(aip::sSPSuites, kSPSuitesSuite, kSPSuitesSuiteVersion);
  aip::suite(aip::sAIFileFormat, kAIFileFormatSuite, kAIFileFormatSuiteVersion);
  aip::suite(aip::sAILiveEffect, kAILiveEffectSuite, kAILiveEffectSuiteVersion);
  aip::suite(aip::sAIMenu, kAIMenuSuite, kAIMenuSuiteVersion);
  aip::suite(aip::sAIUser, kAIUserSuite, kAIUserSuiteVersion);
  aip::suite(aip::sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  aip::suite(aip::sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  bridge();
  std::unique_ptr<CurrentDocument> current(new CurrentDocument);
  std::unique_ptr<AppPreferences> preferences(new AppPreferences);
  data->currentDocument = current.release();
  data->preferences = preferences.release();
  data_ = data.release();
}

Illustrator* Illustrator::instance() {
  // Made once and never destroyed: the handle and its accessors outlive
  // every plug-in object of the process.
  if (!theIllustrator) theIllustrator = utils::neverFreed(new Illustrator);
  return theIllustrator;
}

int32_t Illustrator::bitness() const { return 64; }

int32_t Illustrator::majorVersion() const {
  aip::Illustrator* app = bridge();
  return app ? app->hostMajorVersion() : 0;
}

std::string Illustrator::versionString(bool withRevision) const {
  aip::Illustrator* app = bridge();
  return app ? app->versionString(withRevision) : std::string();
}

std::string Illustrator::userName() const {
  aip::Illustrator* app = bridge();
  return app ? app->userName() : std::string();
}

std::string Illustrator::userOrganization() const {
  aip::Illustrator* app = bridge();
  return app ? app->userOrganization() : std::string();
}

std::string Illustrator::folderPath(FolderType code) const {
  aip::Illustrator* app = bridge();
  if (!app) return std::string();
  const int32_t type = __hostFolderType(code);
  return type < 0 ? std::string() : app->folderPath(type);
}

int32_t Illustrator::documentCount() const {
  aip::Illustrator* app = bridge();
  return app ? app->documentCount() : 0;
}

CurrentDocument* Illustrator::currentDocument() const {
  aip::Illustrator* app = bridge();
  return data_ && app && app->currentDocument() ? data_->currentDocument : nullptr;
}

// A refusal is raised: read as no groups, a caller looking for a group
// of its own among them would make it a second time.
int32_t Illustrator::menuGroupCount() const {
  const AIMenuSuite* menus = bridge() ? __menuSuite() : nullptr;
  ai_int32 count = 0;
  if (!menus) return 0;
  aip::raiseRefused(menus->CountMenuGroups(&count));
  return count;
}

MenuGroup* Illustrator::menuGroupAt(int32_t index) const {
  const AIMenuSuite* menus = bridge() ? __menuSuite() : nullptr;
  AIMenuGroup group = nullptr;
  // An index outside the groups is none; the host's refusal of one inside
  // them is raised (as the count's is), never read as no group there.
  if (!menus || index < 0 || index >= menuGroupCount()) return nullptr;
  aip::raiseRefused(menus->GetNthMenuGroup(index, &group));
  if (!group) return nullptr;
  // The storage goes with a wrapper that could not be made.
  void* storage = ::operator new(sizeof(MenuGroup));
  try {
    return wrapMenuGroup(storage, group, nullptr);
  } catch (...) {
    // Refusal: raised on.
    ::operator delete(storage);
    throw;
  }
}

bool Illustrator::openUrl(const std::string& url) const {
  aip::Illustrator* app = bridge();
  return app && app->openURL(url);
}

void Illustrator::buildFontCache() const {
  if (aip::Illustrator* app = bridge()) app->rebuildFontMap();
}

void Illustrator::clearFontCache() const {
  if (aip::Illustrator* app = bridge()) app->clearFontMap();
}

AppPreferences* Illustrator::appPreferences() const {
  return bridge() && data_ ? data_->preferences : nullptr;
}

}  // namespace core
}  // namespace qdn
