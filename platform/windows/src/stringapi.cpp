// Code-page conversions: UTF-8 (CP_UTF8) and the layer's ANSI code page
// (CP_ACP, which is Windows-1252, western European).

#include <windows.h>

#include <cstring>
#include <string>

#include "wintext.h"
#include "winstate.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows maps them.
const char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromAnsi(unsigned char c) {
  return c >= 0x80 && c <= 0x9F ? k1252High[c - 0x80] : char16_t(c);
}

// The byte of a UTF-16 unit in Windows-1252; '?' when it has none.
char toAnsi(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (k1252High[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// Copies `text` into the caller's buffer the Windows way: with a capacity of
// 0 only the length is answered; a buffer too small answers 0.
template <class Char>
int deliver(const std::basic_string<Char>& text, Char* buffer, int capacity) {
  const int needed = static_cast<int>(text.size());
  if (capacity == 0) return needed;
  if (!buffer || capacity < needed) return 0;
  std::memcpy(buffer, text.data(), text.size() * sizeof(Char));
  return needed;
}

}  // namespace

QDNWIN_REFUSABLE int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR text, int length, LPWSTR buffer, int capacity) {
  QDNWIN_CAN_FAIL("MultiByteToWideChar", 0, ERROR_NO_UNICODE_TRANSLATION);
  if (!text || length == 0 || length < -1 || capacity < 0) return 0;
  // -1: the text up to and with its terminating NUL.
  const std::string bytes(text, length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length));
  std::u16string wide;
  if (codePage == CP_UTF8) {
    wide = qdnwin::toUtf16(bytes);
  } else if (codePage == CP_ACP) {
    for (unsigned char c : bytes) wide += fromAnsi(c);
  } else if (!qdnwin::decodeCodePage(codePage, bytes, wide)) {
    return 0;
  }
  return deliver(wide, buffer, capacity);
}

QDNWIN_REFUSABLE int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR text, int length, LPSTR buffer, int capacity,
                        LPCSTR /*defaultChar*/, BOOL* usedDefaultChar) {
  QDNWIN_CAN_FAIL("WideCharToMultiByte", 0, ERROR_INSUFFICIENT_BUFFER);
  if (!text || length == 0 || length < -1 || capacity < 0) return 0;
  size_t count = static_cast<size_t>(length);
  if (length == -1) count = std::char_traits<char16_t>::length(text) + 1;
  const std::u16string wide(text, count);
  std::string bytes;
  bool usedDefault = false;
  if (codePage == CP_UTF8) {
    bytes = qdnwin::toUtf8(wide);
  } else if (codePage == CP_ACP) {
    for (char16_t u : wide) {
      const char c = toAnsi(u);
      usedDefault = usedDefault || (c == '?' && u != u'?');
      bytes += c;
    }
  } else {
    return 0;
  }
  if (usedDefaultChar) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  return deliver(bytes, buffer, capacity);
}
