#include "qdnaipStrings.h"

#include <algorithm>
#include <cstring>

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

// Acquires the suite on first use. When the host does not give it the
// pointer stays null, and the string classes raise ai::Error instead of
// calling through it.
void useStringSuite() {
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

}  // namespace

ai::UnicodeString toUnicodeString(const std::string& text) {
  useStringSuite();
  return ai::UnicodeString(text.c_str(), std::strlen(text.c_str()), kAIUTF8CharacterEncoding);
}

std::string fromUnicodeString(const ai::UnicodeString& text) {
  useStringSuite();
  return text.getBytes(kAIUTF8CharacterEncoding);
}

std::string toPlatformText(const std::string& text) {
  return toUnicodeString(text).getBytes(kAIPlatformCharacterEncoding);
}

std::string fromPlatformText(const std::string& bytes) {
  // The platform code pages keep ASCII as it is: only other text needs the
  // host.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return bytes;
  useStringSuite();
  return fromUnicodeString(ai::UnicodeString(bytes, kAIPlatformCharacterEncoding));
}

std::u16string toWideString(const std::string& text) {
  const ai::WCHARStr wide(toUnicodeString(text));
  return std::u16string(wide.c_str());
}

std::string fromWideString(const std::u16string& text) {
  useStringSuite();
  return fromUnicodeString(ai::UnicodeString(text.c_str()));
}

}  // namespace aip

namespace core {

std::u32string utf8ToUtf32(const std::string& text) {
  aip::useStringSuite();
  const ai::UnicodeString host(text, kAIUTF8CharacterEncoding);
  std::u32string out;
  const size_t length = host.length();
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) out += static_cast<char32_t>(host.codePointAt(i));
  return out;
}

std::string utf32ToUtf8(const std::u32string& text) {
  aip::useStringSuite();
  ai::UnicodeString host;
  for (char32_t c : text) host.append(ai::UnicodeString(1, static_cast<AIUTF32Char>(c)));
  return aip::fromUnicodeString(host);
}

std::string toLower(const std::string& text) {
  return qdn::utils::toLower(text);
}

int countOccurrences(const std::string& text, const std::string& search) {
  return qdn::utils::countOccurrences(text, search);
}

}  // namespace core
}  // namespace qdn
