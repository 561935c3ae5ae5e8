#include "vhTextCase.h"

#include <glib.h>

#include <algorithm>

namespace vhost {

std::u16string changedCase(const std::u16string& text, int32_t start, int32_t end, CaseChange change) {
  std::u16string out = text;
  bool wordStart = true;
  bool sentenceStart = true;
  const int32_t last = std::min(end, static_cast<int32_t>(text.size()));
  for (int32_t i = 0; i < last; ++i) {
    const char16_t c = text[static_cast<size_t>(i)];
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const bool letter = !surrogate && g_unichar_isalnum(c);
    if (i >= start && !surrogate) {
      gunichar to = g_unichar_tolower(c);
      if (change == CaseChange::Upper || (change == CaseChange::Sentence && sentenceStart)) to = g_unichar_toupper(c);
      if (change == CaseChange::Title && wordStart) to = g_unichar_totitle(c);
      if (to <= 0xFFFF && (to < 0xD800 || to > 0xDFFF)) out[static_cast<size_t>(i)] = static_cast<char16_t>(to);
    }
    wordStart = !letter && c != u'\'' && c != 0x2019;
    if (letter) sentenceStart = false;
    if (c == u'.' || c == u'!' || c == u'?' || c == u'\r' || c == u'\n') sentenceStart = true;
  }
  return out;
}

}  // namespace vhost
