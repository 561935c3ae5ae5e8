// The SDK's small classes over the host's Unicode strings: ai::UnicodeString
// (one host string reference), ai::WCHARStr (its UTF-16 view) and ai::Error,
// the exception every failed suite call of these classes raises.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include "AIUnicodeString.h"

namespace ai {

// A non-zero suite result, raised as an exception.
class Error : public std::exception {
 public:
  explicit Error(AIErr code) : code_(code) {}
  AIErr code() const { return code_; }
  operator AIErr() const { return code_; }
  const char* what() const noexcept override;

 private:
  AIErr code_;
};

// A host Unicode string. Copies share the host string (one more reference);
// changing a shared string gives the changed object a string of its own.
// Every operation calls "AI Unicode String Suite" through sAIUnicodeString
// and raises ai::Error when the pointer is null or the host answers an
// error. A default-constructed string holds no host string and reads as
// empty without calling the host.
class UnicodeString {
 public:
  UnicodeString() = default;
  // `byteCount` bytes in `encoding`, NUL bytes included.
  UnicodeString(const char* bytes, size_t byteCount, AICharacterEncoding encoding);
  // All the bytes of `bytes` in `encoding`.
  UnicodeString(const std::string& bytes, AICharacterEncoding encoding);
  // UTF-16 text up to its zero unit.
  explicit UnicodeString(const ASUnicode* text);
  // `length` UTF-16 units.
  UnicodeString(const ASUnicode* text, size_t length);
  // `count` times the code point `codePoint` (at most U+10FFFF).
  UnicodeString(size_t count, AIUTF32Char codePoint);
  UnicodeString(const UnicodeString& other);
  UnicodeString(UnicodeString&& other) noexcept;
  UnicodeString& operator=(const UnicodeString& other);
  UnicodeString& operator=(UnicodeString&& other) noexcept;
  // Gives the host string back; a failure of the host is ignored.
  ~UnicodeString();

  // Length in code points.
  size_t length() const;
  bool empty() const;
  // The code point at `position`, counted in code points.
  AIUTF32Char codePointAt(size_t position) const;
  UnicodeString& append(const UnicodeString& other);
  // The text in `encoding`: exactly the bytes the host gives.
  std::string getBytes(AICharacterEncoding encoding) const;
  // Length in UTF-16 units.
  size_t utf16Length() const;
  // The UTF-16 form.
  std::u16string utf16() const;

  // For the host's suites, which fill strings handed to them: the host string
  // this object holds (null for none), and putting another in its place. The
  // object owns the reference it is given; the one it held is the caller's
  // to give back.
  AIUnicodeStringRef getImpl() const { return impl_; }
  void setImpl(AIUnicodeStringRef impl) { impl_ = impl; }

 private:
  AIUnicodeStringRef impl_ = nullptr;
};

// The UTF-16 form of a host string, zero-terminated.
class WCHARStr {
 public:
  explicit WCHARStr(const UnicodeString& text);
  const ASUnicode* c_str() const { return text_.c_str(); }
  size_t length() const { return text_.size(); }

 private:
  std::u16string text_;
};

}  // namespace ai
