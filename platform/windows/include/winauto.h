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

// The layer's UTF-8 and UTF-16 conversions (invalid sequences become
// U+FFFD), for the simulated host's text.
WINAPI_EXPORT std::u16string utf16(const std::string& text);
WINAPI_EXPORT std::string utf8(const std::u16string& text);

// The resource type name the layer uses for a Windows type argument:
// "#5" for MAKEINTRESOURCE(5), the UTF-8 text otherwise.
WINAPI_EXPORT std::string resourceTypeName(LPCWSTR type);

// Every text written to the debugger output (OutputDebugStringA/W, the
// latter as UTF-8), in order, since the last clear.
WINAPI_EXPORT std::vector<std::string> debugOutput();
WINAPI_EXPORT void clearDebugOutput();

}  // namespace winauto
