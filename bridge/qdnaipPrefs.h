// The preferences file as the host bridge loads it: the platform layer's
// preferences whose members are also recognised as host-typed values.
#pragma once

#include <string>

#include "qdnaipPersistent.h"
#include "qdnjsonNode.h"
#include "qdnplatPreferences.h"

namespace qdn {
namespace aip {

class Preferences;

// The preferences of the file at the path, owned by the caller. Never fails
// for want of a file: a missing one, something there that is no file this
// system wrote (a folder, a pipe, a file past the size bound), a malformed
// file, or one whose root holds no "Prefs", gives empty preferences ("Prefs"
// holding only "SaveCount" 0, "__vn" 0 and "__vs" empty). Such a file is
// kept: the first save to the same path first moves it aside (see
// Preferences::save). Null for a file that cannot be read now (another
// program holds it, access is refused, a device fails): it is left as it
// is, and the caller tells the user.
Preferences* loadPreferences(const std::string& path);

// The "Prefs" dictionary of a loaded preferences file (type code 1000). Made
// only by loadPreferences.
class Preferences : public __HostPreferencesBase {
 public:
  // The suffix of the name under which a file that could not be read is kept.
  static const char kSetAsideSuffix[];

  // When the loaded file could not be read and nothing has been saved to its
  // path since, the file is first renamed to its path with kSetAsideSuffix,
  // or, when a file of that name was set aside before, with the suffix and
  // "-2", "-3", ... "-100" (the first free name); when all hundred are
  // taken, it replaces the one of them written longest ago. When that
  // fails, or Windows will not tell whether the file is still there,
  // nothing is written and the answer is false. Then as the platform
  // layer's save: "SaveCount" raised, the whole file written in one step.
  bool save(const std::string& path) override;

 private:
  Preferences(json::Node* prefs, json::Node* root, const std::string& path, bool setAside);
  friend Preferences* loadPreferences(const std::string& path);
  template <class T, class... More>
  friend T* plat::newOverPreferencesRoot(json::Node* root, const More&... more);

  // The path loaded from, and whether the file there still has to be set
  // aside before it is replaced.
  std::string loadedPath_;
  bool setAside_;
};

}  // namespace aip
}  // namespace qdn
