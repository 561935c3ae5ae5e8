// The keyboard focus, the active window, mouse capture and leave tracking,
// and the cursor.

#include <windows.h>
#include <winauto.h>

#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// Lock held: whether `window` is `root` or one of its descendants.
bool within(State& s, HWND window, HWND root) {
  for (WindowState* w = s.window(window); w; w = w->isChild() ? s.window(w->parent) : nullptr)
    if (w->handle == root) return true;
  return false;
}

// Makes `window` (a top-level window or null) the active window: the old
// one gets WM_NCACTIVATE and WM_ACTIVATE with WA_INACTIVE, the new one both
// with `how`. Answers the window active before.
HWND activate(HWND window, UINT how) {
  State& s = State::get();
  HWND old = nullptr;
  HWND focusLost = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    old = s.active;
    if (old == window) return old;
    if (window) {
      WindowState* w = s.window(window);
      // Only an enabled top-level window can be active.
      if (!w || w->isChild() || w->messageOnly || !w->enabled() || window == s.desktop) return nullptr;
      w->zOrder = s.nextZOrder++;
    }
    s.active = window;
    if (!window && s.focus) {
      focusLost = s.focus;
      s.focus = nullptr;
    }
  }
  if (old && IsWindow(old)) {
    qdnwin::sendLocal(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(window));
    qdnwin::sendLocal(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
  }
  if (focusLost && IsWindow(focusLost)) qdnwin::sendLocal(focusLost, WM_KILLFOCUS, 0, 0);
  if (window) {
    qdnwin::sendLocal(window, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    qdnwin::sendLocal(window, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

// The window to activate when `going` stops being active: its owner when
// that can be, else nothing.
HWND successorOf(HWND going) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(going);
  if (!w) return nullptr;
  WindowState* o = s.window(w->owner);
  if (o && o->visible() && o->enabled() && !o->destroying) return o->handle;
  return nullptr;
}

// Takes the focus and the capture from `root` and its descendants.
void leave(HWND root, bool focus) {
  State& s = State::get();
  HWND lostFocus = nullptr, lostCapture = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (focus && s.focus && within(s, s.focus, root)) {
      lostFocus = s.focus;
      s.focus = nullptr;
    }
    if (s.capture && within(s, s.capture, root)) {
      lostCapture = s.capture;
      s.capture = nullptr;
    }
    if (WindowState* w = s.window(root)) w->trackLeave = false;
  }
  if (lostCapture) qdnwin::sendLocal(lostCapture, WM_CAPTURECHANGED, 0, 0);
  if (lostFocus) qdnwin::sendLocal(lostFocus, WM_KILLFOCUS, 0, 0);
}

}  // namespace

namespace qdnwin {

void activateFor(HWND window, UINT how) {
  HWND top = nullptr;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    top = topLevelOf(s, window);
    WindowState* t = s.window(top);
    if (!t || t->messageOnly || !t->visible() || !t->enabled()) return;
  }
  activate(top, how);
}

void windowGoing(HWND window) {
  leave(window, true);
  bool wasActive = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    wasActive = s.active == window;
  }
  if (wasActive) activate(successorOf(window), WA_ACTIVE);
}

void windowHidden(HWND window) {
  leave(window, true);
  // A hidden active window hands the activation to its owner; when the
  // owner cannot take it (a modal run has it disabled) the window stays the
  // active one until someone activates another.
  bool wasActive = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    wasActive = s.active == window;
  }
  if (!wasActive) return;
  if (HWND next = successorOf(window)) activate(next, WA_ACTIVE);
}

void windowDisabled(HWND window) {
  leave(window, true);
}

}  // namespace qdnwin

// --- Focus and activation ------------------------------------------------------

HWND SetFocus(HWND window) {
  State& s = State::get();
  if (!window) {
    HWND old = nullptr;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      old = s.focus;
      s.focus = nullptr;
    }
    if (old) qdnwin::sendLocal(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  HWND top = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w || w->messageOnly || window == s.desktop) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A disabled window, or one inside a disabled top-level window, takes
    // no keyboard input.
    top = qdnwin::topLevelOf(s, window);
    WindowState* t = s.window(top);
    if (!w->enabled() || !t || !t->enabled()) return nullptr;
  }
  if (GetActiveWindow() != top) activate(top, WA_ACTIVE);
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.window(window)) return nullptr;
    old = s.focus;
    if (old == window) return old;
    s.focus = window;
  }
  if (old && IsWindow(old)) qdnwin::sendLocal(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  qdnwin::sendLocal(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.focus;
}

HWND SetActiveWindow(HWND window) {
  HWND top = nullptr;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    top = qdnwin::topLevelOf(s, window);
  }
  if (!top) return nullptr;
  return activate(top, WA_ACTIVE);
}

HWND GetActiveWindow(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.active;
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  SetActiveWindow(window);
  return TRUE;
}

HWND GetForegroundWindow(void) {
  return GetActiveWindow();
}

// --- Capture, leave tracking and the cursor ---------------------------------------

HWND SetCapture(HWND window) {
  State& s = State::get();
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.window(window)) return nullptr;
    old = s.capture;
    s.capture = window;
  }
  if (old && old != window) qdnwin::sendLocal(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture(void) {
  State& s = State::get();
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    old = s.capture;
    s.capture = nullptr;
  }
  if (old) qdnwin::sendLocal(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.capture;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  *point = s.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime(void) { return 500; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = 0;
    track->hwndTrack = nullptr;
    for (const auto& [h, w] : s.windows)
      if (w->trackLeave && w->threadId == qdnwin::currentThreadId()) {
        track->dwFlags = TME_LEAVE;
        track->hwndTrack = h;
      }
    return TRUE;
  }
  WindowState* w = s.window(track->hwndTrack);
  if (!w) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  if (track->dwFlags & TME_CANCEL) {
    w->trackLeave = false;
    return TRUE;
  }
  // Not over the window's client area now: the leave comes at once.
  const POINT c = qdnwin::clientOrigin(s, *w);
  const POINT p{s.cursor.x - c.x, s.cursor.y - c.y};
  const bool inside = qdnwin::windowFromPoint(s, s.cursor) == w->handle && p.x >= 0 && p.y >= 0 &&
                      p.x < w->clientWidth() && p.y < w->clientHeight();
  if (!inside) {
    w->trackLeave = false;
    s.queue(w->threadId).posted.push_back(MSG{w->handle, WM_MOUSELEAVE, 0, 0, static_cast<DWORD>(s.clock.tickMs), s.cursor});
    s.wake(w->threadId);
    return TRUE;
  }
  w->trackLeave = true;
  return TRUE;
}

namespace {

// Cursors are only handles here: each standard one has its own.
HCURSOR gCurrentCursor = nullptr;
char gStandardCursors[32];

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name));
  if (id < 32512 || id > 32660) return nullptr;
  return reinterpret_cast<HCURSOR>(&gStandardCursors[(id - 32512) % sizeof gStandardCursors]);
}

HCURSOR SetCursor(HCURSOR cursor) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  HCURSOR old = gCurrentCursor;
  gCurrentCursor = cursor;
  return old;
}

HCURSOR GetCursor(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return gCurrentCursor;
}

BOOL GetCursorInfo(PCURSORINFO info) {
  if (!info || info->cbSize != sizeof(CURSORINFO)) return FALSE;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  info->flags = CURSOR_SHOWING;
  info->hCursor = gCurrentCursor;
  info->ptScreenPos = s.cursor;
  return TRUE;
}

BOOL MessageBeep(UINT) { return TRUE; }
