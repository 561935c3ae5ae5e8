// Not public API: finding the native window of each open host document.
// The intermediate plug-in's document handlers keep the core registry's
// document-window map with these.
#pragma once

#include <windows.h>

#include <set>
#include <vector>

namespace qdn {
namespace core {

// What one window enumeration found: each document window once, in the
// order of discovery.
struct __DocumentWindowCollector {
  std::set<HWND> seen;
  std::vector<HWND> windows;
};

// Window-enumeration procedure (EnumWindows, EnumChildWindows) whose
// argument is a __DocumentWindowCollector: collects the visible windows of
// the host's document-window class "OWL.Document" below and at `window`,
// descendants first. Always continues the enumeration.
BOOL CALLBACK collectDocumentWindows(HWND window, LPARAM collector);

// The window at the top of `window`'s chain of owners (top-level windows)
// and parents (child windows); `window` itself when it has none.
HWND __topMostOwner(HWND window);

}  // namespace core
}  // namespace qdn
