#include "qdnaipPrefs.h"

#include <windows.h>

#include <string>

#include "qdnplatFiles.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

const char Preferences::kSetAsideSuffix[] = ".unreadable";

namespace {

// How many unreadable files are kept beside one preferences file at the
// most; past that the oldest of them gives way.
constexpr int kMaxSetAsideFiles = 100;

}  // namespace

Preferences* loadPreferences(const std::string& path) {
  bool dropped = false;
  json::Node* root = plat::loadPreferencesRoot(path, &dropped);
  return new Preferences(root->member("Prefs"), root, path, dropped);
}

Preferences::Preferences(json::Node* prefs, json::Node* root, const std::string& path, bool setAside)
    : __HostPreferencesBase(prefs, root), loadedPath_(path), setAside_(setAside) {}

namespace {

uint64_t writtenAt(const WIN32_FIND_DATAW& entry) {
  return (static_cast<uint64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) | entry.ftLastWriteTime.dwLowDateTime;
}

// Moves the file at the path to the first free one of the names: the path
// with the suffix, then "-2" ... "-kMaxSetAsideFiles" after it; when all are
// taken, over the file of those names written longest ago (a folder of such
// a name stays). False when the file could not be moved.
bool moveAside(const std::string& path) {
  const std::u16string from = utils::utf8ToWide(path);
  const std::string base = path + Preferences::kSetAsideSuffix;
  std::u16string oldest;
  uint64_t oldestTime = 0;
  for (int number = 1; number <= kMaxSetAsideFiles; ++number) {
    const std::u16string to = utils::utf8ToWide(number == 1 ? base : base + "-" + std::to_string(number));
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(to.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
      if (MoveFileExW(from.c_str(), to.c_str(), 0)) return true;
      if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) return false;  // failed for another reason
      continue;
    }
    FindClose(find);
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (oldest.empty() || writtenAt(entry) < oldestTime)) {
      oldest = to;
      oldestTime = writtenAt(entry);
    }
  }
  return !oldest.empty() && MoveFileExW(from.c_str(), oldest.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

bool Preferences::save(const std::string& path) {
  // A file that could not be read was dropped at load; replacing it with
  // what is in memory would lose whatever it held, so it is kept under
  // another name first.
  if (setAside_ && path == loadedPath_) {
    if (plat::pathExists(loadedPath_) && !moveAside(loadedPath_)) return false;
    setAside_ = false;
  }
  return __HostPreferencesBase::save(path);
}

}  // namespace aip
}  // namespace qdn
