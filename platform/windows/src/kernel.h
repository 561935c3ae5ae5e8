// Memory handed to callers for LocalFree, the POSIX form of Windows paths
// and folders read entry by entry. Private to the Windows layer.
#pragma once

#include <dirent.h>

#include <cstddef>
#include <memory>
#include <string>

#include "winplat.h"

namespace qdnwin {

// The base of the module (the program or a loaded library) whose image
// holds an address, which Windows gives as its HMODULE; null for an address
// that no module holds. Cheap enough for every message: it reads the
// loader's table of mapped ranges, not the modules' symbols as dladdr does.
const void* moduleBase(const void* address);

// Zeroed memory that the caller frees with LocalFree.
void* localAlloc(size_t bytes);

// The POSIX form of a Windows path: a drive that the automation mapped
// becomes its folder, and each "\" becomes "/". A path in the long form
// reads as without its prefix: "\\?\C:\x" as "C:\x", "\\?\UNC\srv\x"
// as "\\srv\x", which is the POSIX path "/srv/x".
std::string posixPath(LPCWSTR path);
std::string posixPath(const std::string& path);

// The long form that Windows gives as the final path of an open file, from
// the file's own POSIX path (links resolved): on a drive that the automation
// mapped, "\\?\" and the drive ("\\?\C:\x\y"); elsewhere the file is
// named as a file of a network folder is, "\\?\UNC\" and its POSIX path
// ("/srv/x" gives "\\?\UNC\srv\x").
std::string finalWindowsPath(const std::string& posixFile);

// A POSIX folder opened for reading its entries (null when it cannot be),
// closed however the reading ends, an exception too.
using OpenFolder = std::unique_ptr<DIR, int (*)(DIR*)>;
inline OpenFolder openFolder(const std::string& path) { return OpenFolder(::opendir(path.c_str()), ::closedir); }

}  // namespace qdnwin
