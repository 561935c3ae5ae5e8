/*
 * Converts, searches and encodes text held in std::string, building each result from the arguments
 * alone. utf8ToWide and wideToUtf8 call the Windows API twice, first to measure and then to fill,
 * while utf8ToCString sizes its buffer from the byte count. A conversion that fails returns empty
 * text, so a caller cannot tell it from empty input. toLower and toUpper share one walker that
 * steps over multi-byte sequences, and base64Decode gathers characters into groups of four for
 * base64Value and decodeGroup.
 */
#include "qdnutilsStrings.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <locale>
#include <sstream>

namespace qdn {
namespace utils {

namespace {

// Indexed by six-bit value; base64Value is the inverse and must change together with it.
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a base64 character, 255 for every byte outside the alphabet.
unsigned char base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 255;
}

// The three bytes of a group of four base64 values; carries above bit 7 are
// lost, as in 8-bit arithmetic.
void decodeGroup(const unsigned char v[4], unsigned char out[3]) {
  // The values of "TWFu" are 19, 22, 5 and 46: 76 + 1 = 77 ('M'), 352 + 1 cut to 97 ('a'), 320 +
  // 46 cut to 110 ('n').
  out[0] = static_cast<unsigned char>((v[0] << 2) + ((v[1] >> 4) & 3));
  out[1] = static_cast<unsigned char>((v[1] << 4) + ((v[2] >> 2) & 15));
  out[2] = static_cast<unsigned char>((v[2] << 6) + v[3]);
}

bool isTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f';
}

// Maps bytes below 0xC2 through `map` (which changes ASCII letters only) and
// copies each multi-byte UTF-8 sequence whole, as far as the text reaches.
template <class Map>
std::string mapAsciiCase(const std::string& text, Map map) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Below 0xC2 lie ASCII, stray continuation bytes and two bytes that cannot start a valid
    // sequence, so each is handled alone.
    if (c < 0xC2) {
      out += map(static_cast<char>(c));
      ++i;
      continue;
    }
    const size_t len = c <= 0xDF ? 2 : c <= 0xEF ? 3 : 4;
    // A sequence cut off by the end of the text is copied as far as it goes, which keeps i within
    // the size.
    const size_t n = std::min(len, text.size() - i);
    out.append(text, i, n);
    i += n;
  }
  return out;
}

}  // namespace

std::string stringFromCString(const char* text) {
  // Constructing a std::string from a null pointer is undefined, hence the test.
  return text ? std::string(text) : std::string();
}

bool duplicateCString(const char* text, char** copy) {
  const size_t length = std::strlen(text);
  char* buffer = new char[length + 1];
  std::memcpy(buffer, text, length + 1);
  *copy = buffer;
  return true;
}

std::string doubleToString(double value) {
  std::ostringstream out;
  // Keeps the decimal point a '.' and leaves out digit grouping, whatever the global locale is.
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

std::string intToString(int32_t value) {
  return std::to_string(value);
}

std::string int64ToString(int64_t value) {
  return std::to_string(value);
}

std::u16string utf8ToWide(const std::string& text) {
  if (text.empty()) return std::u16string();
  // As a NUL-terminated string: conversion stops at the first NUL byte, and
  // the length counts the terminator.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (needed <= 0) return std::u16string();
  std::u16string buffer(static_cast<size_t>(needed) + 1, u'\0');
  if (MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &buffer[0], needed) <= 0) return std::u16string();
  // Rebuilding from the pointer drops the terminator and the spare unit from the length.
  return std::u16string(buffer.c_str());
}

std::string wideToUtf8(const std::u16string& text) {
  if (text.empty()) return std::string();
  // With CP_UTF8 the last two arguments must be null, or the call fails.
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string buffer(static_cast<size_t>(needed) + 1, '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &buffer[0], needed, nullptr, nullptr) <= 0)
    return std::string();
  return std::string(buffer.c_str());
}

std::string cstringToUtf8(const CStringW& text) {
  return wideToUtf8(text.GetString());
}

CStringW utf8ToCString(const std::string& text) {
  // The upper limit keeps length + 1 below within an int.
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX) - 1) return CStringW();
  // The exact byte count, so that NUL bytes are converted too.
  const int length = static_cast<int>(text.size());
  std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
  // UTF-8 never needs more UTF-16 units than it has bytes (four bytes make two units), so one call
  // without measuring is enough.
  const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, &buffer[0], length + 1);
  if (count <= 0) return CStringW();
  return CStringW(buffer.data(), count);
}

std::string toLower(const std::string& text) {
  // This overload takes a char directly, even a negative one, and ignores the global locale.
  return mapAsciiCase(text, [](char c) { return std::tolower(c, std::locale::classic()); });
}

std::string toUpper(const std::string& text) {
  return mapAsciiCase(text, [](char c) { return std::toupper(c, std::locale::classic()); });
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  if (search.empty()) return text;
  std::string out = text;
  size_t p = 0;
  while (p < out.size()) {
    const size_t found = out.find(search, p);
    if (found == std::string::npos) break;
    out.replace(found, search.size(), replacement);
    // Skipping the inserted text also guarantees an end: replacing "a" by "aa" in "ba" sets p to
    // 3, the new size.
    p = found + replacement.size();
  }
  return out;
}

int countOccurrences(const std::string& text, const std::string& sought) {
  if (sought.empty()) return 0;
  int count = 0;
  for (size_t p = text.find(sought); p != std::string::npos; p = text.find(sought, p + 1)) ++count;
  return count;
}

std::string trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  // Text of nothing but whitespace leaves begin equal to end and gives an empty result.
  return text.substr(begin, end - begin);
}

std::string base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The uint8_t casts stop bytes from 0x80 up from being sign-extended into the other bits of
    // the group.
    const uint32_t group = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                           uint32_t(uint8_t(bytes[i + 2]));
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Alphabet[(group >> shift) & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    // One left-over byte needs two characters and two need three: "M" (77) gives the values 19 and
    // 16, so "TQ" and then "==".
    for (size_t k = 0; k <= rest; ++k) out += kBase64Alphabet[(group >> (18 - 6 * k)) & 63];
    out.append(3 - rest, '=');
  }
  return out;
}

std::string base64Decode(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned char group[4];
  size_t held = 0;
  unsigned char bytes[3];
  for (char c : text) {
    if (c == '=') break;
    group[held++] = base64Value(static_cast<unsigned char>(c));
    if (held == 4) {
      decodeGroup(group, bytes);
      out.append(reinterpret_cast<const char*>(bytes), 3);
      held = 0;
    }
  }
  if (held > 0) {
    // A NUL fills the group; it is outside the alphabet.
    for (size_t k = held; k < 4; ++k) group[k] = base64Value('\0');
    decodeGroup(group, bytes);
    int padding = 0;
    // Counted from the back because the loop above stopped at the first "="; trailing whitespace
    // is passed over, so "TQ==" followed by a line break still counts two.
    for (size_t k = text.size(); k > 0 && padding < 3; --k) {
      const char c = text[k - 1];
      if (c == '=') ++padding;
      else if (!isTrimmed(c)) break;
    }
    // "TWE=" has one "=" and keeps two bytes, "TQ==" has two and keeps one. The cap of two drops
    // the third byte, which comes from the filler.
    out.append(reinterpret_cast<const char*>(bytes), std::min(3 - padding, 2));
  }
  return out;
}

std::string uuidToString(std::vector<uint8_t> bytes) {
  if (bytes.size() != 16) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
    // Hyphens follow bytes 4, 6, 8 and 10, which with 32 digits makes the 36 characters reserved.
    if (i == 3 || i == 5 || i == 7 || i == 9) out += '-';
  }
  return out;
}

}  // namespace utils
}  // namespace qdn
