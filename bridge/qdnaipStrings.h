// Conversions between the system's UTF-8 text and the host's Unicode strings
// (and, through them, UTF-16), and the small text helpers of the public API
// that go with them.
//
// Each conversion acquires "AI Unicode String Suite" 10 on first use. A
// failed host call (or a suite the host does not give) raises ai::Error,
// which these functions let pass to their caller.
#pragma once

#include <IAIUnicodeString.h>

#include <string>

namespace qdn {
namespace aip {

// A host string of the text's bytes up to the first NUL byte, as UTF-8.
ai::UnicodeString toUnicodeString(const std::string& text);
// The host string's text as UTF-8, exactly the bytes the host gives.
std::string fromUnicodeString(const ai::UnicodeString& text);
// The text in the host's platform code page (encoding 0), through a host
// string: the form of the names the host registers notifiers and timers
// under.
std::string toPlatformText(const std::string& text);
// Text in the platform code page as UTF-8, through a host string (ASCII
// text as it is, without the host).
std::string fromPlatformText(const std::string& bytes);
// The text as UTF-16 through a host string (up to the first NUL).
std::u16string toWideString(const std::string& text);
// UTF-16 text up to its first NUL, as UTF-8 through a host string.
std::string fromWideString(const std::u16string& text);

}  // namespace aip

namespace core {

// One code point per unit, from all the bytes of the UTF-8 text (NUL bytes
// included, as code point 0; invalid bytes as U+FFFD), as the host counts
// them.
std::u32string utf8ToUtf32(const std::string& text);
// The code points as UTF-8 (each at most U+10FFFF).
std::string utf32ToUtf8(const std::u32string& text);
// ASCII letters to lower case (qdn::utils::toLower).
std::string toLower(const std::string& text);
// Occurrences of `search`, overlapping ones included (qdn::utils::countOccurrences).
int countOccurrences(const std::string& text, const std::string& search);

}  // namespace core
}  // namespace qdn
