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
// most; past that the one set aside longest ago gives way.
constexpr int kMaxSetAsideFiles = 100;

}  // namespace

Preferences* loadPreferences(const std::string& path) {
  bool dropped = false;
  json::Node* root = plat::loadPreferencesRoot(path, &dropped);
  // A file that cannot be read now is no file to set aside: nothing is
  // loaded, and the caller tells so.
  return root ? plat::newOverPreferencesRoot<Preferences>(root, path, dropped) : nullptr;
}

Preferences::Preferences(json::Node* prefs, json::Node* root, const std::string& path, bool setAside)
    : __HostPreferencesBase(prefs, root), loadedPath_(path), setAside_(setAside) {}

namespace {

// When the file was set aside: its creation time, which moveAside gives it.
uint64_t setAsideAt(const WIN32_FIND_DATAW& entry) {
  return (static_cast<uint64_t>(entry.ftCreationTime.dwHighDateTime) << 32) | entry.ftCreationTime.dwLowDateTime;
}

// Gives the file set aside under the name the time it was set aside, now, as
// its creation time. A rename keeps a file's times (and a name taken over
// within seconds may even hand on the creation time of the file it
// replaced), so that the time the file was last written, which it keeps,
// says nothing of when it was set aside. A link set aside is marked
// itself, never what it leads to; where no time can be given (a pipe, a
// device), the file keeps its own.
void markSetAsideNow(const std::u16string& name) {
  HANDLE file = CreateFileW(name.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  SetFileTime(file, &now, nullptr, nullptr);
  CloseHandle(file);
}

// Moves the file at the path to the first free one of the names: the path
// with the suffix, then "-2" ... "-kMaxSetAsideFiles" after it; when all are
// taken, over the file of those names set aside longest ago (a folder of
// such a name stays; a link of such a name is a file set aside, whatever it
// leads to). A name that cannot be had, for whatever reason, only sends the
// file on to the next. False when the file could not be moved.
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
      if (MoveFileExW(from.c_str(), to.c_str(), 0)) {
        markSetAsideNow(to);
        return true;
      }
      continue;
    }
    FindClose(find);
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (oldest.empty() || setAsideAt(entry) < oldestTime)) {
      oldest = to;
      oldestTime = setAsideAt(entry);
    }
  }
  if (oldest.empty() || !MoveFileExW(from.c_str(), oldest.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
  markSetAsideNow(oldest);
  return true;
}

// Whether Windows answers that nothing is at the path. A question it
// refused (access denied, the call failed) is no such answer: the file may
// be there, and writing would replace it unkept.
bool nothingAt(const std::string& path) {
  if (GetFileAttributesW(utils::utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool Preferences::save(const std::string& path) {
  // A file that could not be read was dropped at load; replacing it with
  // what is in memory would lose whatever it held, so it is kept under
  // another name first.
  if (setAside_ && path == loadedPath_) {
    if (!nothingAt(loadedPath_) && !moveAside(loadedPath_)) return false;
    setAside_ = false;
  }
  return __HostPreferencesBase::save(path);
}

}  // namespace aip
}  // namespace qdn
