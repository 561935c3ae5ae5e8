// Window properties named by ANSI text: the same properties as the wide
// calls', the name taken as the ANSI code page's text (ASCII here).

#include <windows.h>

#include <string>

namespace {

// The name as UTF-16; an atom (MAKEINTATOM) passes through unchanged.
bool wideName(LPCSTR name, std::u16string& text, LPCWSTR& wide) {
  if (!name) return false;
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  if (value < 0x10000) {
    wide = reinterpret_cast<LPCWSTR>(name);
    return true;
  }
  text.clear();
  for (const char* p = name; *p; ++p) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  wide = reinterpret_cast<LPCWSTR>(text.c_str());
  return true;
}

}  // namespace

BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
  std::u16string text;
  LPCWSTR wide = nullptr;
  if (!wideName(name, text, wide)) return FALSE;
  return SetPropW(window, wide, data);
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  std::u16string text;
  LPCWSTR wide = nullptr;
  if (!wideName(name, text, wide)) return nullptr;
  return GetPropW(window, wide);
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  std::u16string text;
  LPCWSTR wide = nullptr;
  if (!wideName(name, text, wide)) return nullptr;
  return RemovePropW(window, wide);
}
