// UTF-8 and UTF-16 conversions inside the Windows layer.
#pragma once

#include <string>

#include "winplat.h"

namespace qdnwin {

// Invalid sequences become U+FFFD.
std::string toUtf8(const std::u16string& text);
std::string toUtf8(LPCWSTR text);
std::u16string toUtf16(const std::string& text);

}  // namespace qdnwin
