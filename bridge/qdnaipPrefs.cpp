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
// most; past that the file is not replaced and the save fails.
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

// Moves the file at the path to the first free name of the path with the
// suffix, then "-2", "-3", ... after it; an earlier file set aside is never
// replaced. False when the file could not be moved.
bool moveToFreeName(const std::string& path) {
  const std::u16string from = utils::utf8ToWide(path);
  const std::string base = path + Preferences::kSetAsideSuffix;
  for (int number = 1; number <= kMaxSetAsideFiles; ++number) {
    const std::string to = number == 1 ? base : base + "-" + std::to_string(number);
    if (plat::pathExists(to)) continue;
    if (MoveFileExW(from.c_str(), utils::utf8ToWide(to).c_str(), 0)) return true;
    if (!plat::pathExists(to)) return false;  // failed for another reason
  }
  return false;
}

}  // namespace

bool Preferences::save(const std::string& path) {
  // A file that could not be read was dropped at load; replacing it with
  // what is in memory would lose whatever it held, so it is kept under
  // another name first.
  if (setAside_ && path == loadedPath_) {
    if (plat::pathExists(loadedPath_) && !moveToFreeName(loadedPath_)) return false;
    setAside_ = false;
  }
  return __HostPreferencesBase::save(path);
}

}  // namespace aip
}  // namespace qdn
