#include "qdnaipPrefs.h"

#include <windows.h>

#include "qdnplatFiles.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

const char Preferences::kSetAsideSuffix[] = ".unreadable";

Preferences* loadPreferences(const std::string& path) {
  bool dropped = false;
  json::Node* root = plat::loadPreferencesRoot(path, &dropped);
  return new Preferences(root->member("Prefs"), root, path, dropped);
}

Preferences::Preferences(json::Node* prefs, json::Node* root, const std::string& path, bool setAside)
    : HostDictionaryOperations(prefs, root), loadedPath_(path), setAside_(setAside) {}

bool Preferences::save(const std::string& path) {
  // A file that could not be read was dropped at load; replacing it with
  // what is in memory would lose whatever it held, so it is kept under
  // another name first.
  if (setAside_ && path == loadedPath_) {
    const std::u16string from = utils::utf8ToWide(loadedPath_);
    const std::u16string to = utils::utf8ToWide(loadedPath_ + kSetAsideSuffix);
    if (plat::pathExists(loadedPath_) &&
        !MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      return false;
    }
    setAside_ = false;
  }
  return HostDictionaryOperations::save(path);
}

}  // namespace aip
}  // namespace qdn
