// The handle on the host application itself: its version, registered user,
// folders, open documents, web pages, font cache and the host's own
// preferences.
#pragma once

#include <cstdint>
#include <string>

namespace qdn {
namespace core {

// Framework codes of the host's folders, in steps of 10 from 10 to 1060.
using FolderType = int32_t;

// The host's folder type number of a framework folder code; -1 for a value
// that is no folder code.
int32_t __hostFolderType(FolderType code);

// How a read of a host preference ended: the value read, no such
// preference held, or the read refused (an error of the host's, or its
// preference suite unusable). A caller that writes after a read tells the
// last two apart: a refused read says nothing of what is stored, and a
// value written in its place would overwrite the user's.
enum class PreferenceRead { Read, NotHeld, Refused };

// The host's own preference store. Every operation takes a prefix (empty for
// none: the host is then given a null prefix) and a name. The out-values are
// left as they were when the answer is false (or not PreferenceRead::Read).
class AppPreferences {
 public:
  // Makes sure the host's preference suite is held.
  AppPreferences();

  // True when read; false for a preference the host does not hold (or
  // without the preference suite). A refused read is raised (ai::Error):
  // never answered as a preference not held.
  bool getBoolPreference(const std::string& prefix, const std::string& name, bool& value) const;
  bool getIntegerPreference(const std::string& prefix, const std::string& name, int32_t& value) const;
  bool setIntegerPreference(const std::string& prefix, const std::string& name, int32_t value) const;
  bool getRealPreference(const std::string& prefix, const std::string& name, double& value) const;
  // The same reads, telling a refusal from a preference not held.
  PreferenceRead readBoolPreference(const std::string& prefix, const std::string& name, bool& value) const;
  PreferenceRead readIntegerPreference(const std::string& prefix, const std::string& name, int32_t& value) const;
  PreferenceRead readRealPreference(const std::string& prefix, const std::string& name, double& value) const;
  // True only when the host holds the preference with a non-zero value.
  bool testPreference(const std::string& prefix, const std::string& name) const;
};

class __IntIllustratorData;
class CurrentDocument;
class MenuGroup;

// The process-wide handle, made on first use and never deleted. Everything
// but bitness forwards to the host bridge's application object and answers
// 0, false, "" or null (or does nothing) while that object does not exist.
class Illustrator {
 public:
  static Illustrator* instance();

  Illustrator(const Illustrator&) = delete;
  Illustrator& operator=(const Illustrator&) = delete;

  int32_t bitness() const;
  int32_t majorVersion() const;
  // "MAJOR.MINOR", with ".REVISION" appended when asked.
  std::string versionString(bool withRevision) const;
  std::string userName() const;
  std::string userOrganization() const;
  // The UTF-8 path of a host folder by its framework code; "" when the host
  // has none.
  std::string folderPath(FolderType code) const;
  int32_t documentCount() const;
  // The current-document accessor, owned by this handle (the same object
  // every time); null while no document is open or the host bridge's
  // application object does not exist.
  CurrentDocument* currentDocument() const;
  // The number of the host's menu groups. The host's refusal is raised
  // (ai::Error), never answered as no groups.
  int32_t menuGroupCount() const;
  // A new handle (the caller's) on the host's menu group at `index`; null
  // outside the groups, or when the host answers no group. The host's
  // refusal of the count or of the group is raised (ai::Error).
  MenuGroup* menuGroupAt(int32_t index) const;
  // Asks the host to open `url` in the default browser; true on success.
  bool openUrl(const std::string& url) const;
  void buildFontCache() const;
  void clearFontCache() const;
  // The host-preferences accessor, owned by this handle; null while the host
  // bridge's application object does not exist.
  AppPreferences* appPreferences() const;

 private:
  Illustrator();
  ~Illustrator() = delete;

  __IntIllustratorData* data_;
};

}  // namespace core
}  // namespace qdn
