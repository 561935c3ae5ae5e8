// Memory handed to callers for LocalFree, and the POSIX form of Windows
// paths. Private to the Windows layer.
#pragma once

#include <cstddef>
#include <string>

#include "winplat.h"

namespace qdnwin {

// Zeroed memory that the caller frees with LocalFree.
void* localAlloc(size_t bytes);

// The POSIX form of a Windows path: a drive that the automation mapped
// becomes its folder, and each "\" becomes "/".
std::string posixPath(LPCWSTR path);
std::string posixPath(const std::string& path);

}  // namespace qdnwin
