// Window enumeration and the ANSI and Unicode forms of window queries.
// The windows to visit are listed under the lock and the procedure is called
// without it, so that it may make, destroy or query windows.

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// The top-level windows, the top-most first. Lock held.
std::vector<HWND> topLevelWindows(State& s) {
  std::vector<const WindowState*> list;
  for (const auto& [handle, w] : s.windows)
    if (!w->isChild() && !w->messageOnly && !w->destroying && handle != s.desktop) list.push_back(w.get());
  std::sort(list.begin(), list.end(), [](const WindowState* a, const WindowState* b) { return a->zOrder > b->zOrder; });
  std::vector<HWND> out;
  for (const WindowState* w : list) out.push_back(w->handle);
  return out;
}

// The descendants of `parent`, each child followed by its own. Lock held.
void addDescendants(State& s, HWND parent, std::vector<HWND>& out) {
  WindowState* p = s.window(parent);
  if (!p) return;
  for (HWND child : p->children) {
    WindowState* c = s.window(child);
    if (!c || c->destroying) continue;
    out.push_back(child);
    addDescendants(s, child, out);
  }
}

BOOL visit(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM param) {
  State& s = State::get();
  for (HWND window : windows) {
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!s.window(window)) continue;
    }
    if (!proc(window, param)) return FALSE;
  }
  return TRUE;
}

}  // namespace

QDNWIN_REFUSABLE BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  QDNWIN_CAN_FAIL("EnumWindows", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  if (!proc) return FALSE;
  std::vector<HWND> windows;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    windows = topLevelWindows(s);
  }
  return visit(windows, proc, param);
}

QDNWIN_REFUSABLE BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("EnumChildWindows");
  if (!proc) return FALSE;
  std::vector<HWND> windows;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!parent) {
      windows = topLevelWindows(s);
    } else {
      addDescendants(s, parent, windows);
    }
  }
  return visit(windows, proc, param);
}

QDNWIN_REFUSABLE BOOL IsWindowUnicode(HWND window) {
  QDNWIN_CANNOT_FAIL("IsWindowUnicode");
  return IsWindow(window) ? TRUE : FALSE;
}

QDNWIN_REFUSABLE LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  QDNWIN_CANNOT_FAIL("GetWindowLongPtrA");
  return GetWindowLongPtrW(window, index);
}

QDNWIN_REFUSABLE int GetClassNameA(HWND window, LPSTR className, int maxCount) {
  QDNWIN_CANNOT_FAIL("GetClassNameA");
  if (!className || maxCount <= 0) return 0;
  char16_t wide[256];
  const int length = GetClassNameW(window, wide, 256);
  if (length <= 0) return 0;
  char bytes[512];
  const int converted = WideCharToMultiByte(CP_ACP, 0, wide, length, bytes, sizeof bytes, nullptr, nullptr);
  if (converted <= 0) return 0;
  const int n = std::min(converted, maxCount - 1);
  std::copy(bytes, bytes + n, className);
  className[n] = 0;
  return n;
}
