#include "vhTextCase.h"

#include <glib.h>

#include <algorithm>

namespace vhost {

namespace {


// A combining mark: part of the character before it, so inside its word.
bool isMark(gunichar c) {
  const GUnicodeType type = g_unichar_type(c);
  return type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_SPACING_MARK || type == G_UNICODE_ENCLOSING_MARK;
}

// `c` as UTF-16 units: one, or a surrogate pair beyond the 16-bit range.
std::u16string unitsOf(gunichar c) {
  if (c <= 0xFFFF) return std::u16string(1, static_cast<char16_t>(c));
  c -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

}  // namespace

std::u16string changedCase(const std::u16string& text, int32_t start, int32_t end, CaseChange change) {
  std::u16string out = text;
  bool wordStart = true;
  bool sentenceStart = true;
  const auto size = static_cast<int32_t>(text.size());
  const int32_t last = std::min(end, size);
  for (int32_t i = 0, n = 1; i < last; i += n) {
    // The character at i: a surrogate pair is one; a lone surrogate is none.
    const char16_t unit = text[static_cast<size_t>(i)];
    gunichar c = unit;
    n = 1;
    if (isHighSurrogate(unit) && i + 1 < size && isLowSurrogate(text[static_cast<size_t>(i) + 1])) {
      c = 0x10000 + ((unit - 0xD800u) << 10) + (text[static_cast<size_t>(i) + 1] - 0xDC00u);
      n = 2;
    }
    const bool character = n == 2 || !(isHighSurrogate(unit) || isLowSurrogate(unit));
    const bool letter = character && g_unichar_isalnum(c);
    if (character && i >= start && i + n <= last) {
      gunichar to = g_unichar_tolower(c);
      if (change == CaseChange::Upper || (change == CaseChange::Sentence && sentenceStart)) to = g_unichar_toupper(c);
      if (change == CaseChange::Title && wordStart) to = g_unichar_totitle(c);
      const std::u16string units = unitsOf(to);
      if (units.size() == static_cast<size_t>(n)) out.replace(static_cast<size_t>(i), units.size(), units);
    }
    // A mark leaves the word where its character put it.
    if (!(character && isMark(c))) wordStart = !letter && c != u'\'' && c != 0x2019;
    if (letter) sentenceStart = false;
    if (c == u'.' || c == u'!' || c == u'?' || c == u'\r' || c == u'\n') sentenceStart = true;
  }
  return out;
}

}  // namespace vhost
