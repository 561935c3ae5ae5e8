// The standard vertical scroll bar of WS_VSCROLL windows: its range, page
// and position, its picture in the non-client area, and what a press on it
// asks the window for.

#include <windows.h>

#include <algorithm>

#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// Where the bar's parts lie, in window coordinates.
struct BarLayout {
  RECT bar{};
  RECT up{};
  RECT down{};
  RECT thumb{};
};

// The position a bar keeps: within min and max - page + 1.
int clampedPos(const WindowState::ScrollBar& b, int pos) {
  const int last = std::max(b.min, b.max - std::max(0, static_cast<int>(b.page) - 1));
  return std::clamp(pos, b.min, last);
}

// Lock held. False for a window without the bar.
bool layoutOf(const WindowState& w, BarLayout& l) {
  if (!(w.style & WS_VSCROLL)) return false;
  const int width = qdnwin::kScrollBarWidth;
  l.bar = RECT{w.client.right, w.client.top, w.client.right + width, w.client.bottom};
  const int height = l.bar.bottom - l.bar.top;
  const int arrow = std::min(width, height / 2);
  l.up = RECT{l.bar.left, l.bar.top, l.bar.right, l.bar.top + arrow};
  l.down = RECT{l.bar.left, l.bar.bottom - arrow, l.bar.right, l.bar.bottom};
  const int track = std::max(0, height - 2 * arrow);
  const auto& b = w.vscroll;
  const int span = b.max - b.min + 1;
  if (span <= 0 || b.page == 0 || static_cast<int>(b.page) >= span || track < 8) {
    l.thumb = RECT{};  // nothing to scroll
    return true;
  }
  const int size = std::max(8, static_cast<int>(static_cast<long long>(track) * b.page / span));
  const int range = span - static_cast<int>(b.page);
  const int offset = range > 0 ? static_cast<int>(static_cast<long long>(track - size) * (b.pos - b.min) / range) : 0;
  l.thumb = RECT{l.bar.left + 1, l.up.bottom + offset, l.bar.right - 1, l.up.bottom + offset + size};
  return true;
}

void fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A small filled triangle pointing up or down, centred in `r`.
void arrow(HDC dc, const RECT& r, bool up, COLORREF color) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    fill(dc, RECT{cx - i, y, cx + i + 1, y + 1}, color);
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
    if (!w || !layoutOf(*w, l)) return;
    enabled = l.thumb.bottom > l.thumb.top && w->enabled();
  }
  fill(dc, l.bar, RGB(240, 240, 240));
  const COLORREF ink = enabled ? RGB(96, 96, 96) : RGB(191, 191, 191);
  arrow(dc, l.up, true, ink);
  arrow(dc, l.down, false, ink);
  if (enabled) fill(dc, l.thumb, RGB(205, 205, 205));
}

int scrollBarAction(HWND window, POINT p) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  BarLayout l;
  if (!w || !layoutOf(*w, l)) return -1;
  auto inside = [&p](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  if (!inside(l.bar)) return -1;
  if (inside(l.up)) return SB_LINEUP;
  if (inside(l.down)) return SB_LINEDOWN;
  if (l.thumb.bottom <= l.thumb.top) return -1;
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
      b.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) b.page = info->nPage;
    if (info->fMask & SIF_POS) b.pos = info->nPos;
    b.pos = clampedPos(b, b.pos);
    pos = b.pos;
    if (redraw) {
      w->framePending = true;
      s.wake(w->threadId);
    }
  }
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

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  const int old = GetScrollPos(window, bar);
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}
