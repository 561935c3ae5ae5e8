// The keyboard focus, the active window, mouse capture and leave tracking,
// and the cursor.

#include <windows.h>
#include <winauto.h>

#include <cstring>
#include <map>
#include <mutex>

#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// Lock held: whether `window` is `root` or one of its descendants.
bool within(State& s, HWND window, HWND root) {
  // The walk follows parents only and stops at the first top-level window, so a window inside an
  // owned popup does not count as inside the owner. A `window` that is not in the table gives
  // false.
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
    // The state changes under the lock and the messages go out after it is released: a handler may
    // call GetFocus or SetFocus, which take the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(s.mutex);
    old = s.active;
    // Already active: no messages are sent and the z-order stays as it is.
    if (old == window) return old;
    if (window) {
      WindowState* w = s.window(window);
      // Only an enabled top-level window can be active.
      if (!w || w->isChild() || w->messageOnly || !w->enabled() || window == s.desktop) return nullptr;
      // The largest zOrder is the top-most window for windowFromPoint and GetTopWindow, so taking
      // the next number raises this one above the windows numbered before it.
      w->zOrder = s.nextZOrder++;
    }
    s.active = window;
    // With no active window there is no keyboard focus either. When another window takes over
    // instead, the focus stays put until the check after WM_ACTIVATE.
    if (!window && s.focus) {
      focusLost = s.focus;
      s.focus = nullptr;
    }
  }
  if (old && IsWindow(old)) {
    qdnwin::sendLocal(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(window));
    qdnwin::sendLocal(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
  }
  // Asked again because the handlers that have just run may have destroyed the window.
  if (focusLost && IsWindow(focusLost)) qdnwin::sendLocal(focusLost, WM_KILLFOCUS, 0, 0);
  if (window) {
    qdnwin::sendLocal(window, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    qdnwin::sendLocal(window, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
    // The keyboard focus follows the activation: a window whose WM_ACTIVATE
    // put it nowhere inside takes it itself, whoever had it before.
    bool focusOutside = false;
    {
      // The state is read afresh: if a WM_ACTIVATE handler made yet another window active, the
      // focus is that window's business and is left alone here.
      std::lock_guard<std::mutex> lock(s.mutex);
      focusOutside = s.active == window && (!s.focus || !within(s, s.focus, window));
    }
    // This does not activate a second time, since SetFocus compares the top-level window with the
    // active one first.
    if (focusOutside) SetFocus(window);
  }
  return old;
}

// The window to activate when `going` stops being active: its owner when
// that can be, else nothing.
HWND successorOf(HWND going) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The owner is read from the record of `going`, so this has to run while that record is still in
  // the table; afterwards the answer is null.
  WindowState* w = s.window(going);
  if (!w) return nullptr;
  WindowState* o = s.window(w->owner);
  if (o && o->visible() && o->enabled() && !o->destroying) return o->handle;
  return nullptr;
}

// Takes the focus and the capture from `root` and its descendants, and ends
// a double-click pair begun on one of them: a press after the window was
// disabled, hidden or destroyed starts a new pair.
void leave(HWND root, bool focus) {
  State& s = State::get();
  HWND lostFocus = nullptr, lostCapture = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // With `focus` false the keyboard focus stays where it is, and only the mouse state below is
    // cleared.
    if (focus && s.focus && within(s, s.focus, root)) {
      lostFocus = s.focus;
      s.focus = nullptr;
    }
    if (s.capture && within(s, s.capture, root)) {
      lostCapture = s.capture;
      s.capture = nullptr;
    }
    if (s.lastClick.window && within(s, s.lastClick.window, root)) s.lastClick = State::Click{};
    if (WindowState* w = s.window(root)) w->trackLeave = false;
  }
  // Both fields are already cleared when these messages go out, so a handler asking GetCapture or
  // GetFocus no longer sees the old window.
  if (lostCapture) qdnwin::sendLocal(lostCapture, WM_CAPTURECHANGED, 0, 0);
  if (lostFocus) qdnwin::sendLocal(lostFocus, WM_KILLFOCUS, 0, 0);
}

}  // namespace

namespace qdnwin {

// Activates the top-level window above `window`, which may itself be a child at any depth. The
// visibility test has to be made here, because activate checks only that the window is enabled,
// not that it is shown.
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

// The focus is taken away before the activation moves. activate then finds no focus inside the
// successor and gives it the focus through SetFocus.
void windowGoing(HWND window) {
  leave(window, true);
  bool wasActive = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    wasActive = s.active == window;
  }
  // Without a fitting owner successorOf answers null, and activate then leaves no window active,
  // whereas windowHidden keeps the old one.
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

// Disabling does not touch the activation: an active window that is disabled stays the active one.
void windowDisabled(HWND window) {
  leave(window, true);
}

}  // namespace qdnwin

// --- Focus and activation ------------------------------------------------------

QDNWIN_REFUSABLE HWND SetFocus(HWND window) {
  QDNWIN_CANNOT_FAIL("SetFocus");
  State& s = State::get();
  // Null takes the keyboard focus from whoever has it but leaves the active window active.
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
    // This refusal sets no error code, unlike the one for a bad handle above.
    if (!w->enabled() || !t || !t->enabled()) return nullptr;
  }
  // The activation comes first and may itself move the focus. If the focus was outside `top`,
  // activate puts it on `top`, and the code below then moves it on to a child `window`, with `top`
  // as the old holder.
  if (GetActiveWindow() != top) activate(top, WA_ACTIVE);
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Handlers run during the activation may have destroyed `window` or changed the focus, so both
    // are looked up again under a new lock.
    if (!s.window(window)) return nullptr;
    old = s.focus;
    if (old == window) return old;
    s.focus = window;
  }
  // Each message carries the other party in wParam: the loser is told who gains the focus, the
  // winner who lost it. The loser hears first.
  if (old && IsWindow(old)) qdnwin::sendLocal(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  qdnwin::sendLocal(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

QDNWIN_REFUSABLE HWND GetFocus(void) {
  QDNWIN_CANNOT_FAIL("GetFocus");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.focus;
}

// A child is accepted too: the top-level window above it is activated. A handle that is not in the
// window table answers null and changes nothing, so the active window cannot be cleared this way.
QDNWIN_REFUSABLE HWND SetActiveWindow(HWND window) {
  QDNWIN_CANNOT_FAIL("SetActiveWindow");
  HWND top = nullptr;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    top = qdnwin::topLevelOf(s, window);
  }
  if (!top) return nullptr;
  return activate(top, WA_ACTIVE);
}

QDNWIN_REFUSABLE HWND GetActiveWindow(void) {
  QDNWIN_CANNOT_FAIL("GetActiveWindow");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.active;
}

QDNWIN_REFUSABLE BOOL SetForegroundWindow(HWND window) {
  QDNWIN_CAN_FAIL("SetForegroundWindow", FALSE, ERROR_ACCESS_DENIED);
  if (!IsWindow(window)) return FALSE;
  SetActiveWindow(window);
  // The result of SetActiveWindow is not looked at, so an existing window answers TRUE even when
  // it is disabled and does not become active.
  return TRUE;
}

// The state holds one active window for all threads, so the foreground window is simply that one.
HWND GetForegroundWindow(void) {
  return GetActiveWindow();
}

// --- Capture, leave tracking and the cursor ---------------------------------------

QDNWIN_REFUSABLE HWND SetCapture(HWND window) {
  QDNWIN_CANNOT_FAIL("SetCapture");
  State& s = State::get();
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // An unknown handle leaves the present capture alone; ReleaseCapture is the way to end one.
    if (!s.window(window)) return nullptr;
    old = s.capture;
    s.capture = window;
  }
  // Capturing again for the same window sends nothing. lParam names the new holder, where
  // ReleaseCapture and leave send 0.
  if (old && old != window) qdnwin::sendLocal(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

QDNWIN_REFUSABLE BOOL ReleaseCapture(void) {
  QDNWIN_CANNOT_FAIL("ReleaseCapture");
  State& s = State::get();
  HWND old = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    old = s.capture;
    s.capture = nullptr;
  }
  // No message when nothing was captured, but the answer is still TRUE.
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
  // Only the position is stored: it is not clipped to the screen, and no mouse message or leave
  // check follows from here.
  s.cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime(void) { return 500; }

QDNWIN_REFUSABLE BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("TrackMouseEvent");
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A query overwrites the caller's block. It comes back with no flags and a null window unless a
  // window of the calling thread is being tracked.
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
  // Only leave tracking exists here; a request without TME_LEAVE, such as one for hovering alone,
  // succeeds without effect.
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  if (track->dwFlags & TME_CANCEL) {
    w->trackLeave = false;
    return TRUE;
  }
  // Not over the window's client area now: the leave comes at once.
  const POINT c = qdnwin::clientOrigin(s, *w);
  // The cursor in client coordinates: with the client area starting at (100, 50) and the cursor at
  // (130, 45), p is (30, -5), which is above the client area.
  const POINT p{s.cursor.x - c.x, s.cursor.y - c.y};
  // Both tests are needed. windowFromPoint also names the window when the cursor is over its
  // frame, and the bounds alone would miss a child or another window lying on top.
  const bool inside = qdnwin::windowFromPoint(s, s.cursor) == w->handle && p.x >= 0 && p.y >= 0 &&
                      p.x < w->clientWidth() && p.y < w->clientHeight();
  if (!inside) {
    w->trackLeave = false;
    // Posted to the owning thread's queue rather than sent, since the state lock is still held
    // here and a handler that needed it would block.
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
// Only the addresses of these bytes serve as handles; the contents are not read. They are not in
// madeCursors, so GetIconInfo, DestroyCursor and cursorImage answer FALSE for them.
char gStandardCursors[32];

}  // namespace

QDNWIN_REFUSABLE HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  QDNWIN_CAN_FAIL("LoadCursorW", nullptr, ERROR_RESOURCE_NAME_NOT_FOUND);
  // Only predefined cursors can be loaded, named by an integer id with a null module; a module's
  // own cursor resources are refused.
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name));
  if (id < 32512 || id > 32660) return nullptr;
  return reinterpret_cast<HCURSOR>(&gStandardCursors[(id - 32512) % sizeof gStandardCursors]);
}

// The current cursor is guarded by the state's lock, not by the one for made cursors. The handle
// is stored unchecked, null included.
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

QDNWIN_REFUSABLE BOOL GetCursorInfo(PCURSORINFO info) {
  QDNWIN_CAN_FAIL("GetCursorInfo", FALSE, ERROR_ACCESS_DENIED);
  if (!info || info->cbSize != sizeof(CURSORINFO)) return FALSE;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  info->flags = CURSOR_SHOWING;
  info->hCursor = gCurrentCursor;
  info->ptScreenPos = s.cursor;
  return TRUE;
}

BOOL MessageBeep(UINT) { return TRUE; }

// --- Icons and cursors made from bitmaps --------------------------------------------------

namespace {

// What is kept for one handle from CreateIconIndirect. Copies of this struct share the two
// bitmaps, as it has no destructor; DestroyCursor frees them once. The size is that of the colour
// bitmap when there is one, else of the mask.
struct MadeCursor {
  bool icon = false;
  POINT hotSpot{};
  int width = 0;
  int height = 0;
  HBITMAP color = nullptr;  // 32-bit top-down copies, owned
  HBITMAP mask = nullptr;
};

// Guards the map below. DestroyCursor takes this lock and the state's one after the other, never
// nested, and any new code should keep them apart too.
std::mutex gCursorsMutex;
std::map<HCURSOR, MadeCursor>& madeCursors() {
  // Allocated once and not freed, so the map stays usable while other static objects are torn down
  // at exit.
  static auto* c = new std::map<HCURSOR, MadeCursor>;
  return *c;
}

// A 32-bit top-down copy of a bitmap: the pixels of a 32-bit section with
// their alpha, other bitmaps opaque. Null for no bitmap.
HBITMAP copyBitmap(HBITMAP source, int* width = nullptr, int* height = nullptr) {
  DIBSECTION section{};
  // GetObjectW fills a whole DIBSECTION for a section but only the leading BITMAP for other
  // bitmaps, so the byte count tells the two kinds apart.
  const int got = source ? GetObjectW(source, sizeof section, &section) : 0;
  const BITMAP& info = section.dsBm;
  if (!got || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
  const int w = info.bmWidth, h = info.bmHeight;
  const bool section32 = got == static_cast<int>(sizeof section) && info.bmBits && info.bmBitsPixel == 32;
  const bool topDown = section.dsBmih.biHeight < 0;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // The negative height makes the copy top-down, so row y starts at byte y * w * 4.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) return nullptr;
  if (section32) {
    // Copied directly because this keeps the alpha bytes. A bottom-up source is flipped on the
    // way: with h = 10, row 0 of the copy reads row 9 of the source. Source rows step by their own
    // bmWidthBytes.
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * w * 4,
                  static_cast<const unsigned char*>(info.bmBits) +
                      static_cast<size_t>(topDown ? y : h - 1 - y) * info.bmWidthBytes,
                  static_cast<size_t>(w) * 4);
  } else {
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    // GDI may batch drawing; the flush makes sure the blit has reached the pixels before they are
    // written to directly.
    GdiFlush();
    for (int i = 0; i < w * h; ++i) static_cast<unsigned char*>(bits)[i * 4 + 3] = 0xFF;
  }
  if (width) *width = w;
  if (height) *height = h;
  return copy;
}

}  // namespace

HICON CreateIconIndirect(PICONINFO iconInfo) {
  if (!iconInfo || !iconInfo->hbmMask) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MadeCursor c;
  c.icon = iconInfo->fIcon != FALSE;
  c.hotSpot = POINT{static_cast<LONG>(iconInfo->xHotspot), static_cast<LONG>(iconInfo->yHotspot)};
  c.mask = copyBitmap(iconInfo->hbmMask, &c.width, &c.height);
  // Copied after the mask so that the colour bitmap's size replaces the mask's.
  if (iconInfo->hbmColor) c.color = copyBitmap(iconInfo->hbmColor, &c.width, &c.height);
  // Either every bitmap asked for was copied or nothing is kept: a copy that did succeed is freed
  // here.
  if (!c.mask || (iconInfo->hbmColor && !c.color)) {
    if (c.mask) DeleteObject(c.mask);
    if (c.color) DeleteObject(c.color);
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A one-byte allocation is the handle: its address is unique while the cursor lives.
  // DestroyCursor must delete it as a char again.
  auto* handle = reinterpret_cast<HCURSOR>(new char);
  std::lock_guard<std::mutex> lock(gCursorsMutex);
  madeCursors()[handle] = c;
  return handle;
}

BOOL GetIconInfo(HICON icon, PICONINFO iconInfo) {
  if (!iconInfo) return FALSE;
  MadeCursor c;
  {
    std::lock_guard<std::mutex> lock(gCursorsMutex);
    auto it = madeCursors().find(icon);
    if (it == madeCursors().end()) {
      qdnwin::setLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    c = it->second;
  }
  iconInfo->fIcon = c.icon ? TRUE : FALSE;
  iconInfo->xHotspot = static_cast<DWORD>(c.hotSpot.x);
  iconInfo->yHotspot = static_cast<DWORD>(c.hotSpot.y);
  // The caller gets fresh copies that it has to delete itself; the cursor's own bitmaps stay with
  // the cursor.
  iconInfo->hbmMask = copyBitmap(c.mask);
  iconInfo->hbmColor = c.color ? copyBitmap(c.color) : nullptr;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
  MadeCursor c;
  {
    std::lock_guard<std::mutex> lock(gCursorsMutex);
    auto it = madeCursors().find(cursor);
    if (it == madeCursors().end()) {
      qdnwin::setLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    c = it->second;
    // Out of the map before anything is freed, so a second call with this handle fails instead of
    // freeing twice.
    madeCursors().erase(it);
  }
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Otherwise GetCursor would go on answering a handle that no longer exists.
    if (gCurrentCursor == cursor) gCurrentCursor = nullptr;
  }
  DeleteObject(c.mask);
  if (c.color) DeleteObject(c.color);
  delete reinterpret_cast<char*>(cursor);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

namespace winauto {

bool currentCursor(CursorImage& image) { return cursorImage(GetCursor(), image); }

bool cursorImage(HCURSOR cursor, CursorImage& image) {
  image = CursorImage{};
  image.handle = cursor;
  std::lock_guard<std::mutex> lock(gCursorsMutex);
  auto it = madeCursors().find(image.handle);
  // On failure the image still carries the handle, with the rest at its defaults.
  if (it == madeCursors().end()) return false;
  const MadeCursor& c = it->second;
  image.width = c.width;
  image.height = c.height;
  image.hotSpot = c.hotSpot;
  image.icon = c.icon;
  HBITMAP shown = c.color ? c.color : c.mask;
  BITMAP info{};
  GetObjectW(shown, sizeof info, &info);
  const auto* bits = static_cast<const unsigned char*>(info.bmBits);
  // The copies have no row padding, so pixel i starts at byte i * 4, in the order blue, green,
  // red, alpha. Bytes 10 20 30 FF (hex) become 0xFF302010.
  for (int i = 0; bits && i < c.width * c.height; ++i)
    image.pixels.push_back(uint32_t(bits[i * 4 + 3]) << 24 | uint32_t(bits[i * 4 + 2]) << 16 |
                           uint32_t(bits[i * 4 + 1]) << 8 | bits[i * 4]);
  image.png = encodePng(shown);
  return true;
}

// Counts made icons as well as cursors, since both live in the one map; standard cursors are not
// included.
size_t liveCursors() {
  std::lock_guard<std::mutex> lock(gCursorsMutex);
  return madeCursors().size();
}

}  // namespace winauto
