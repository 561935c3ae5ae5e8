/*
 * Wraps the host's reference-counted strings in a C++ value class. A null impl_ stands for the
 * empty string, so empty values need no host call and the readers test for null first. Copies
 * share one host string through AddRef, the destructor gives the reference back, and failures
 * surface as ai::Error through checkString.
 */
#include "IAIUnicodeString.h"

#include <climits>
#include <string>
#include <utility>

namespace ai {

namespace {

// The suite, or ai::Error when the plug-in does not hold it.
const AIUnicodeStringSuite& stringSuite() {
  if (!sAIUnicodeString) throw Error(kSPSuiteNotFoundError);
  return *sAIUnicodeString;
}

void checkString(AIErr result) {
  if (result != kNoErr) throw Error(result);
}

ai_int32 toCount(size_t count) {
  // The host counts in signed 32 bits: 2147483647 passes, while 2147483648 would turn negative in
  // the cast and is refused.
  if (count > static_cast<size_t>(INT32_MAX)) throw Error(kSPBadParameterError);
  return static_cast<ai_int32>(count);
}

}  // namespace

const char* Error::what() const noexcept {
  return "host Unicode string error";
}

UnicodeString::UnicodeString(const char* bytes, size_t byteCount, AICharacterEncoding encoding) {
  checkString(stringSuite().Initialize(&impl_, bytes, toCount(byteCount), encoding));
}

UnicodeString::UnicodeString(const std::string& bytes, AICharacterEncoding encoding)
    : UnicodeString(bytes.data(), bytes.size(), encoding) {}

UnicodeString::UnicodeString(const ASUnicode* text) {
  // No length is known here, so -1 goes to the host in its place.
  checkString(stringSuite().InitializeUTF16(&impl_, text, -1));
}

UnicodeString::UnicodeString(const ASUnicode* text, size_t length) {
  checkString(stringSuite().InitializeUTF16(&impl_, text, toCount(length)));
}

UnicodeString::UnicodeString(size_t count, AIUTF32Char codePoint) {
  if (count == 0) return;
  checkString(stringSuite().InitializeUTF32Char(&impl_, codePoint));
  // Keeps a single character aside while impl_ grows. With count 3 the loop runs for i = 1 and 2;
  // appending *this instead would double the text at each step.
  const UnicodeString one(*this);
  for (size_t i = 1; i < count; ++i) append(one);
}

UnicodeString::UnicodeString(const UnicodeString& other) {
  if (other.impl_) {
    checkString(stringSuite().AddRef(other.impl_));
    impl_ = other.impl_;
  }
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : impl_(std::exchange(other.impl_, nullptr)) {}

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
  if (this != &other) {
    // If AddRef fails, this throws before impl_ changes. After the swap, copy releases the old
    // string.
    UnicodeString copy(other);
    std::swap(impl_, copy.impl_);
  }
  return *this;
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept {
  // The old string moves into other and is released when other is destroyed or assigned again.
  if (this != &other) std::swap(impl_, other.impl_);
  return *this;
}

UnicodeString::~UnicodeString() {
  // A destructor must not throw: without the suite the reference is lost.
  if (impl_ && sAIUnicodeString) sAIUnicodeString->Release(impl_);
}

size_t UnicodeString::length() const {
  if (!impl_) return 0;
  ai_int32 length = 0;
  checkString(stringSuite().Length(impl_, &length));
  return static_cast<size_t>(length);
}

bool UnicodeString::empty() const {
  return length() == 0;
}

AIUTF32Char UnicodeString::codePointAt(size_t position) const {
  if (!impl_) throw Error(kSPBadParameterError);
  AIUTF32Char codePoint = 0;
  checkString(stringSuite().CodePointAt(impl_, toCount(position), &codePoint));
  return codePoint;
}

UnicodeString& UnicodeString::append(const UnicodeString& other) {
  if (!other.impl_) return *this;
  // With nothing to append to, sharing the other string's reference gives the same text.
  if (!impl_) return *this = other;
  checkString(stringSuite().Append(&impl_, other.impl_));
  return *this;
}

std::string UnicodeString::getBytes(AICharacterEncoding encoding) const {
  if (!impl_) return std::string();
  ai_int32 count = 0;
  // A null buffer of size 0 asks for the byte count; the second call then fills a buffer of that
  // size.
  checkString(stringSuite().GetBytes(impl_, encoding, nullptr, 0, &count));
  std::string bytes(static_cast<size_t>(count), '\0');
  if (count > 0) checkString(stringSuite().GetBytes(impl_, encoding, &bytes[0], count, &count));
  bytes.resize(static_cast<size_t>(count));
  return bytes;
}

size_t UnicodeString::utf16Length() const {
  if (!impl_) return 0;
  ai_int32 length = 0;
  checkString(stringSuite().UTF16Length(impl_, &length));
  return static_cast<size_t>(length);
}

std::u16string UnicodeString::utf16() const {
  if (!impl_) return std::u16string();
  const ASUnicode* text = nullptr;
  ai_int32 length = 0;
  checkString(stringSuite().GetUTF16(impl_, &text, &length));
  return text ? std::u16string(text, static_cast<size_t>(length)) : std::u16string();
}

WCHARStr::WCHARStr(const UnicodeString& text) : text_(text.utf16()) {}

}  // namespace ai
