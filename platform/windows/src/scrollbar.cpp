// The standard vertical scroll bar of WS_VSCROLL windows: its range, page
// and position, its picture in the non-client area, and what a press on it
// asks the window for.

#include <windows.h>

#include <winauto.h>

#include <algorithm>

#include "commonctrl.h"
#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// Where the bar's parts lie, in window coordinates.
struct BarLayout {
  RECT bar{};
  RECT up{};
  RECT down{};
  // Empty when there is nothing to scroll; the code below tests for that by comparing bottom with
  // top.
  RECT thumb{};
};

// The position a bar keeps: within min and max - page + 1.
int clampedPos(const WindowState::ScrollBar& b, int pos) {
  // The last position is the one that shows the final page: with 0 to 99 and a page of 10 it is
  // 90. The outer max covers a page larger than the range, where the difference would fall below
  // min and std::clamp would get its bounds in the wrong order.
  const int last = std::max(b.min, b.max - std::max(0, static_cast<int>(b.page) - 1));
  return std::clamp(pos, b.min, last);
}

// Lock held. False for a window without the bar.
bool barLayoutOf(const WindowState& w, BarLayout& l) {
  if (!(w.style & WS_VSCROLL)) return false;
  const int width = qdnwin::kScrollBarWidth;
  // The bar lies just right of the client area and is as tall, so it belongs to the non-client
  // area.
  l.bar = RECT{w.client.right, w.client.top, w.client.right + width, w.client.bottom};
  const int height = l.bar.bottom - l.bar.top;
  // In a bar too short for two full arrows each takes half the height, so they do not overlap.
  const int arrow = std::min(width, height / 2);
  l.up = RECT{l.bar.left, l.bar.top, l.bar.right, l.bar.top + arrow};
  l.down = RECT{l.bar.left, l.bar.bottom - arrow, l.bar.right, l.bar.bottom};
  const int track = std::max(0, height - 2 * arrow);
  const auto& b = w.vscroll;
  const int span = b.max - b.min + 1;
  // There is no thumb when no page is set, when the page covers the whole range (0 to 9 with a
  // page of 10), or when the track cannot hold the smallest thumb of 8 pixels.
  if (span <= 0 || b.page == 0 || static_cast<int>(b.page) >= span || track < 8) {
    l.thumb = RECT{};  // nothing to scroll
    return true;
  }
  // The thumb takes the page's share of the track. With a track of 100, a range of 0 to 99 and a
  // page of 10 it is 10 pixels tall, and position 45 puts it 90 * 45 / 90 = 45 pixels down.
  // Position 90 gives 90, where it touches the lower arrow. The products are formed in 64 bits so
  // that large ranges do not overflow.
  const int size = std::max(8, static_cast<int>(static_cast<long long>(track) * b.page / span));
  const int range = span - static_cast<int>(b.page);
  const int offset = range > 0 ? static_cast<int>(static_cast<long long>(track - size) * (b.pos - b.min) / range) : 0;
  l.thumb = RECT{l.bar.left + 1, l.up.bottom + offset, l.bar.right - 1, l.up.bottom + offset + size};
  return true;
}

// A small filled triangle pointing up or down, centred in `r`.
void arrow(HDC dc, const RECT& r, bool up, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Four rows, 1, 3, 5 and 7 pixels wide. The upward arrow starts with its tip at the top and
  // grows down, the other starts at the bottom and grows up.
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    qdnwin::fillSolid(dc, RECT{cx - i, y, cx + i + 1, y + 1}, color);
  }
}

}  // namespace

namespace qdnwin {

void paintScrollBar(HWND window, HDC dc) {
  BarLayout l;
  bool enabled = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w || !barLayoutOf(*w, l)) return;
    // The layout and this flag are copied under the lock, and drawing happens after it is
    // released. A disabled window, or one with nothing to scroll, gets pale arrows and no thumb.
    enabled = l.thumb.bottom > l.thumb.top && w->enabled();
  }
  qdnwin::fillSolid(dc, l.bar, RGB(240, 240, 240));
  const COLORREF ink = enabled ? RGB(96, 96, 96) : RGB(191, 191, 191);
  arrow(dc, l.up, true, ink);
  arrow(dc, l.down, false, ink);
  if (enabled) qdnwin::fillSolid(dc, l.thumb, RGB(205, 205, 205));
}

namespace {

void sendScroll(HWND window, int code, int pos) {
  // The position travels in the upper 16 bits of the parameter, so a larger one arrives cut: 70000
  // as 4464.
  sendLocal(window, WM_VSCROLL, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos))), 0);
}

// The position that puts the thumb's top at `thumbTop` (window
// coordinates). Lock held.
int positionForThumb(const WindowState& w, const BarLayout& l, int thumbTop) {
  const auto& b = w.vscroll;
  const int span = b.max - b.min + 1, range = span - static_cast<int>(b.page);
  // The reverse of the offset in barLayoutOf: the thumb's top can move by the track's height less
  // its own.
  const int travel = (l.down.top - l.up.bottom) - (l.thumb.bottom - l.thumb.top);
  if (range <= 0 || travel <= 0) return b.min;
  const long long moved = std::clamp(thumbTop - static_cast<int>(l.up.bottom), 0, travel);
  // Adding half the travel rounds to the nearest position. With a travel of 50 and a range of 10,
  // 12 pixels give 145 / 50 = 2 and 13 pixels give 155 / 50 = 3.
  return b.min + static_cast<int>((moved * range + travel / 2) / travel);
}

}  // namespace

void scrollBarMouse(HWND window, UINT message, POINT p) {
  int code = -1, pos = 0;
  bool release = false;
  {
    // The drag's state changes under the lock, but messages go out after it is released: a window
    // that answers WM_VSCROLL with SetScrollInfo takes the same mutex, which one thread cannot
    // lock twice.
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    BarLayout l;
    if (!w || !barLayoutOf(*w, l)) return;
    auto& b = w->vscroll;
    if (message == WM_NCLBUTTONDOWN) {
      const bool onThumb = l.thumb.bottom > l.thumb.top && p.x >= l.bar.left && p.x < l.bar.right &&
                           p.y >= l.thumb.top && p.y < l.thumb.bottom;
      if (!onThumb) return;
      // A press on the thumb drags it until the button is released.
      b.tracking = true;
      // Remembering where on the thumb the press fell keeps it from jumping. A press at 57 on a
      // thumb whose top is 50 stores 7, and a move to 67 then puts the top at 60.
      b.grab = p.y - l.thumb.top;
      b.trackPos = b.pos;
    } else if (!b.tracking) {
      return;
    } else if (message == WM_NCMOUSEMOVE) {
      pos = positionForThumb(*w, l, p.y - b.grab);
      // Compared with the last position reported, not with the bar's own: dragging leaves b.pos
      // alone, and it is up to the window to set it.
      if (pos == b.trackPos) return;
      b.trackPos = pos;
      code = SB_THUMBTRACK;
    } else if (message == WM_NCLBUTTONUP) {
      b.tracking = false;
      // The button's release reports the last tracked position; the point of release is not
      // measured.
      pos = b.trackPos;
      code = SB_THUMBPOSITION;
      release = true;
    }
  }
  if (message == WM_NCLBUTTONDOWN) {
    // Capture keeps the moves coming to this window when the mouse leaves the narrow bar.
    SetCapture(window);
    return;
  }
  if (code >= 0) sendScroll(window, code, pos);
  if (release) {
    // The window may have given the capture away while handling the message just sent, so it is
    // released only if still held here.
    if (GetCapture() == window) ReleaseCapture();
    sendScroll(window, SB_ENDSCROLL, pos);
  }
}

bool draggingScrollThumb(State& s, HWND window) {
  // Takes no lock itself, so the caller must hold the state's mutex.
  const WindowState* w = s.window(window);
  return w && w->vscroll.tracking;
}

int scrollBarAction(HWND window, POINT p) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  BarLayout l;
  if (!w || !barLayoutOf(*w, l)) return -1;
  auto inside = [&p](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  if (!inside(l.bar)) return -1;
  if (inside(l.up)) return SB_LINEUP;
  if (inside(l.down)) return SB_LINEDOWN;
  // Without a thumb the track asks for nothing, though the arrows above still answer.
  if (l.thumb.bottom <= l.thumb.top) return -1;
  // The point is known to be inside the bar and off the arrows, so its height alone tells above,
  // below or on the thumb.
  if (p.y < l.thumb.top) return SB_PAGEUP;
  if (p.y >= l.thumb.bottom) return SB_PAGEDOWN;
  return SB_THUMBPOSITION;
}

}  // namespace qdnwin

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || bar != SB_VERT) return 0;
  State& s = State::get();
  int pos = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    auto& b = w->vscroll;
    if (info->fMask & SIF_RANGE) {
      b.min = info->nMin;
      // Keeps max at or above min, which the clamping of the position relies on.
      b.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) b.page = info->nPage;
    if (info->fMask & SIF_POS) b.pos = info->nPos;
    // Done last and even when no position was passed, so the position follows a shrinking range:
    // at 90 with a page of 10, a new range of 0 to 49 moves it to 40.
    b.pos = clampedPos(b, b.pos);
    pos = b.pos;
    if (redraw) {
      // Nothing is painted here: the frame is marked and the thread that owns the window is woken.
      w->framePending = true;
      s.wake(w->threadId);
    }
  }
  // The position as kept, which may differ from the one asked for.
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!info || bar != SB_VERT) return FALSE;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const auto& b = w->vscroll;
  if (info->fMask & SIF_RANGE) {
    info->nMin = b.min;
    info->nMax = b.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = b.page;
  if (info->fMask & SIF_POS) info->nPos = b.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.pos;
  return TRUE;
}

QDNWIN_REFUSABLE int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  QDNWIN_CANNOT_FAIL("SetScrollPos");
  // Read first, because the call below overwrites the position that has to be returned.
  const int old = GetScrollPos(window, bar);
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return old;
}

namespace qdnwin {

bool showVerticalBar(HWND window, bool show) {
  bool changed = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return false;
    // Worked out before the style changes; afterwards the old state is gone.
    changed = ((w->style & WS_VSCROLL) != 0) != show;
    if (show) w->style |= WS_VSCROLL;
    else w->style &= ~static_cast<DWORD>(WS_VSCROLL);
    // Hiding the bar ends a drag in progress, so later mouse moves are ignored.
    if (!show) w->vscroll.tracking = false;
  }
  // The frame is recomputed only on a real change, and after the lock is released.
  if (changed)
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return changed;
}

}  // namespace qdnwin

QDNWIN_REFUSABLE int GetScrollPos(HWND window, int bar) {
  QDNWIN_CANNOT_FAIL("GetScrollPos");
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  // A result of 0 stands both for position 0 and for a failed query.
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

namespace winauto {

bool dragScrollThumb(HWND window, int dy) {
  POINT c{};
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    BarLayout l;
    // Fails when there is no bar or no thumb to take hold of.
    if (!w || !barLayoutOf(*w, l) || l.thumb.bottom <= l.thumb.top) return false;
    // The thumb's middle in client coordinates (right of the client area).
    c = POINT{(l.thumb.left + l.thumb.right) / 2 - w->client.left, (l.thumb.top + l.thumb.bottom) / 2 - w->client.top};
  }
  if (!mouseDown(window, c.x, c.y)) return false;
  constexpr int kSteps = 4;
  // Multiplying before dividing makes the last step land exactly on dy: for 10 the steps are 2, 5,
  // 7 and 10.
  for (int i = 1; i <= kSteps; ++i) mouseMove(window, c.x, c.y + dy * i / kSteps);
  return mouseUp(window, c.x, c.y + dy);
}

}  // namespace winauto
