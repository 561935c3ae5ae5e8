// Automation of the Windows layer, for the simulated host and the tests.
// Not part of the Windows surface: the system's own code never includes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winplat.h"

namespace winauto {

// One resource of a library file.
struct Resource {
  std::string type;   // the type's name, or "#N" for a numeric type
  uint32_t id = 0;
  std::vector<unsigned char> data;
};

// The resources compiled into the library file at `path` (its "qdn_rsrc"
// section); empty when the file cannot be read or has none.
WINAPI_EXPORT std::vector<Resource> readLibraryResources(const std::string& path);

// The resource type name the layer uses for a Windows type argument:
// "#5" for MAKEINTRESOURCE(5), the UTF-8 text otherwise.
WINAPI_EXPORT std::string resourceTypeName(LPCWSTR type);

// Every text written to the debugger output (OutputDebugStringA/W, the
// latter as UTF-8), in order, since the last clear.
WINAPI_EXPORT std::vector<std::string> debugOutput();
WINAPI_EXPORT void clearDebugOutput();

}  // namespace winauto

// ---------------------------------------------------------------------------
// Folders, files and access lists.
namespace winauto {

// The local application-data folder (CSIDL_LOCAL_APPDATA), a POSIX path;
// SHGetFolderPathW gives it with "\" separators. Empty (the default): the
// call fails, as when Windows cannot give the folder.
WINAPI_EXPORT void setLocalAppDataFolder(const std::string& posixPath);
WINAPI_EXPORT std::string localAppDataFolder();

// The POSIX path that the file calls use for a Windows path ("\" becomes "/").
WINAPI_EXPORT std::string posixPath(const std::string& windowsPath);

// The text form of the current user's SID as the process token gives it.
WINAPI_EXPORT std::string currentUserSid();

// The access list (SDDL text) that CreateDirectoryW gave the folder at this
// POSIX path; empty when the folder was made without a security descriptor
// or not through CreateDirectoryW.
WINAPI_EXPORT std::string folderAccessList(const std::string& posixPath);

// The POSIX permission bits of an access list for the current user's folder:
// the user's entry gives the owner bits (GA rwx, GR r, GW w, GX x; a deny
// entry none). Administrators and the local system account have no POSIX
// counterpart (root has access anyway), so group and other bits stay 0.
// -1 for text that is not an access list.
WINAPI_EXPORT int accessListMode(const std::string& sddl);

}  // namespace winauto
