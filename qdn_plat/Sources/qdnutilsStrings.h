// Text helpers. The system's text is UTF-8 in std::string; these helpers
// convert it to and from UTF-16 (std::u16string, the Windows wide text) and
// ATL's CStringW, map ASCII case, search and replace, trim, and encode base64.
// They keep no state and may run on any thread.
#pragma once

#include <atlstr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qdn {
namespace utils {

// The characters up to the NUL; null gives empty text.
std::string stringFromCString(const char* text);
// Stores a new NUL-terminated copy of `text` (which must not be null) in
// *copy; the caller frees it with delete[]. Answers true.
bool duplicateCString(const char* text, char** copy);

// Six significant digits, as a standard stream writes a double (0.1, 100000,
// 1e+06, 1.23457e+08).
std::string doubleToString(double value);
// Decimal, with a leading minus sign for negatives.
std::string intToString(int32_t value);
std::string int64ToString(int64_t value);

// UTF-8 to UTF-16 up to the first NUL byte; invalid sequences become U+FFFD.
std::u16string utf8ToWide(const std::string& text);
// UTF-16 to UTF-8 up to the first NUL; lone surrogates become U+FFFD.
std::string wideToUtf8(const std::u16string& text);
// The wide string as UTF-8, ending at its first NUL character.
std::string cstringToUtf8(const CStringW& text);
// The whole UTF-8 text as a CStringW, embedded NUL bytes included.
CStringW utf8ToCString(const std::string& text);

// ASCII letters mapped to lower (upper) case; multi-byte UTF-8 sequences are
// copied unchanged.
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);

// Every occurrence of `search` replaced by `replacement`, left to right; text
// a replacement inserted is not searched again. An empty `search` changes
// nothing.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// Occurrences of `sought`, overlapping ones included ("aaaa" holds "aa" three
// times); 0 for an empty `sought`.
int countOccurrences(const std::string& text, const std::string& sought);
// Without leading and trailing space, tab, vertical tab, CR, LF and form feed.
std::string trim(const std::string& text);

// Standard base64 with "=" padding and no line breaks.
std::string base64Encode(const std::string& bytes);
// Decodes base64 up to the first "="; characters outside the alphabet are not
// skipped (they decode as the value 255), and a final partial group gives as
// many bytes as the "=" padding at the end of the input allows.
std::string base64Decode(const std::string& text);

// Sixteen bytes as 8-4-4-4-12 lower-case hexadecimal digits; any other count
// gives empty text.
std::string uuidToString(std::vector<uint8_t> bytes);

}  // namespace utils
}  // namespace qdn
