// The automation API's text conversions: the layer's own.

#include <winauto.h>

#include "wintext.h"

namespace winauto {

std::u16string utf16(const std::string& text) { return qdnwin::toUtf16(text); }

std::string utf8(const std::u16string& text) { return qdnwin::toUtf8(text); }

}  // namespace winauto
