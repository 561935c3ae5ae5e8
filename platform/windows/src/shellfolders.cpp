// The shell's special folders: the local application-data folder is a
// setting of the layer (winauto::setLocalAppDataFolder), never read from the
// environment.

#include <shlobj.h>
#include <windows.h>
#include <winauto.h>

#include <mutex>
#include <string>

#include "wintext.h"
#include "winstate.h"

namespace {
std::mutex gShellFoldersMutex;
std::string& appDataFolder() {
  static auto* folder = new std::string;
  return *folder;
}
}  // namespace

QDNWIN_REFUSABLE HRESULT SHGetFolderPathW(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/, LPWSTR path) {
  QDNWIN_CAN_FAIL("SHGetFolderPathW", E_FAIL, ERROR_PATH_NOT_FOUND);
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  if ((folder & 0xFF) != CSIDL_LOCAL_APPDATA) return E_INVALIDARG;
  std::string posix;
  {
    std::lock_guard<std::mutex> lock(gShellFoldersMutex);
    posix = appDataFolder();
  }
  if (posix.empty()) return E_FAIL;
  for (char& c : posix) {
    if (c == '/') c = '\\';
  }
  const std::u16string wide = qdnwin::toUtf16(posix);
  if (wide.size() >= MAX_PATH) return E_FAIL;
  std::copy(wide.begin(), wide.end(), path);
  path[wide.size()] = 0;
  return S_OK;
}

namespace winauto {

void setLocalAppDataFolder(const std::string& posixPath) {
  std::lock_guard<std::mutex> lock(gShellFoldersMutex);
  appDataFolder() = posixPath;
}

std::string localAppDataFolder() {
  std::lock_guard<std::mutex> lock(gShellFoldersMutex);
  return appDataFolder();
}

}  // namespace winauto
