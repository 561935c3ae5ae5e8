// Changes of case of the simulated host's text, by glib's Unicode tables.
#pragma once

#include <cstdint>
#include <string>

namespace vhost {

// The two halves of a UTF-16 surrogate pair.
inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

enum class CaseChange { Upper = 0, Lower = 1, Title = 2, Sentence = 3 };

// `text` with the characters of [start, end) in another case: upper or
// lower case; title case (each word's first letter in title case, the rest
// lower); sentence case (each sentence's first letter upper, the rest
// lower). A character is a code point: a surrogate pair is one, and is
// changed only when both its units lie in [start, end); a lone surrogate is
// left as it is. A combining mark belongs to the word of the character
// before it. Words and sentences are found from the start of the text. A
// character whose other case would take another number of units keeps its
// case.
std::u16string changedCase(const std::u16string& text, int32_t start, int32_t end, CaseChange change);

}  // namespace vhost
