// UTF-8 and UTF-16 conversions inside the Windows layer.
#pragma once

#include <string>

#include "winplat.h"

namespace qdnwin {

// Invalid sequences become U+FFFD.
std::string toUtf8(const std::u16string& text);
std::string toUtf8(LPCWSTR text);
std::u16string toUtf16(const std::string& text);
// Decodes bytes of one of the code pages that MultiByteToWideChar reads
// besides CP_UTF8 and CP_ACP; false for another code page or bytes that are
// not valid in it (codepages.cpp).
bool decodeCodePage(UINT codePage, const std::string& bytes, std::u16string& out);

}  // namespace qdnwin
