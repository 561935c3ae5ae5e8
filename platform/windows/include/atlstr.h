// ATL's wide string class, as far as the system uses it: a counted UTF-16
// text that may hold NUL characters and always keeps a terminating NUL.
#pragma once

#include <string>

#include "oleauto.h"
#include "winplat.h"

class CStringW {
 public:
  CStringW() = default;
  // The text up to its terminating NUL; null gives the empty string.
  CStringW(LPCWSTR text) : text_(text ? text : u"") {}
  // Exactly `length` characters, NULs included.
  CStringW(LPCWSTR text, int length) : text_(text && length > 0 ? std::u16string(text, length) : std::u16string()) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  LPCWSTR GetString() const { return text_.c_str(); }
  operator LPCWSTR() const { return text_.c_str(); }
  WCHAR GetAt(int index) const { return text_.at(static_cast<size_t>(index)); }
  // A new automation string of the text; the caller frees it (SysFreeString).
  BSTR AllocSysString() const { return SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size())); }

  bool operator==(const CStringW& other) const { return text_ == other.text_; }
  bool operator!=(const CStringW& other) const { return text_ != other.text_; }
  bool operator==(LPCWSTR other) const { return *this == CStringW(other); }
  bool operator!=(LPCWSTR other) const { return !(*this == other); }

 private:
  std::u16string text_;
};
