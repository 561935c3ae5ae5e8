// The trackbar ("msctls_trackbar32"): a channel with a thumb whose position
// lies in a range (0..100 at start). The user drags the thumb, clicks in the
// channel beside it (a page toward the click) or presses the arrow, page,
// Home and End keys; each move goes to the parent as WM_HSCROLL (WM_VSCROLL
// for TBS_VERT) with its TB_ code, and the end of each gesture as
// TB_ENDTRACK. It draws in the plain light theme, through the stages of
// NM_CUSTOMDRAW (the whole control, then the tics, the channel and the
// thumb), both when it paints and when a move redraws it at once.

#include <commctrl.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>

#include "commonctrl.h"

using qdnwin::controlData;
using qdnwin::controlStyle;

namespace {

// The thumb's length across the bar when the style does not fix it.
constexpr int kDefaultThumbLength = 20;
constexpr int kChannelThickness = 4;

struct TrackbarData {
  int min = 0;
  int max = 100;
  int pos = 0;
  int lineSize = 1;
  int pageSize = 20;
  int thumbLength = kDefaultThumbLength;
  bool dragging = false;  // the thumb follows the pointer
  bool pressed = false;   // a press in the control is held
  int grabOffset = 0;     // pointer to thumb centre, along the bar, when grabbed
};

bool vertical(HWND window) { return (controlStyle(window) & TBS_VERT) != 0; }

// Along the bar and across it, in client pixels.
int lengthAlong(HWND window) {
  RECT c{};
  GetClientRect(window, &c);
  return vertical(window) ? c.bottom : c.right;
}

int lengthAcross(HWND window) {
  RECT c{};
  GetClientRect(window, &c);
  return vertical(window) ? c.right : c.bottom;
}

// The thumb's extent along the bar.
int thumbSize(const TrackbarData& d) { return std::max(4, d.thumbLength / 2); }

// The first and last pixel the thumb's centre reaches.
void travel(HWND window, const TrackbarData& d, int& first, int& last) {
  first = thumbSize(d) / 2;
  last = std::max(first, lengthAlong(window) - (thumbSize(d) - thumbSize(d) / 2));
}

int centreOf(HWND window, const TrackbarData& d, int pos) {
  int first, last;
  travel(window, d, first, last);
  if (d.max <= d.min) return first;
  const long long span = d.max - d.min;
  return first + static_cast<int>(static_cast<long long>(last - first) * (pos - d.min) / span);
}

int positionAt(HWND window, const TrackbarData& d, int along) {
  int first, last;
  travel(window, d, first, last);
  if (last <= first || d.max <= d.min) return d.min;
  const double t = static_cast<double>(std::clamp(along, first, last) - first) / (last - first);
  return d.min + static_cast<int>(t * (d.max - d.min) + 0.5);
}

// A rectangle from extents along and across the bar.
RECT oriented(HWND window, int alongStart, int alongEnd, int acrossStart, int acrossEnd) {
  return vertical(window) ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                          : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

RECT thumbRect(HWND window, const TrackbarData& d) {
  const int across = lengthAcross(window);
  const int length = std::min(d.thumbLength, across);
  const int top = (across - length) / 2;
  const int left = centreOf(window, d, d.pos) - thumbSize(d) / 2;
  return oriented(window, left, left + thumbSize(d), top, top + length);
}

RECT channelRect(HWND window, const TrackbarData& d) {
  int first, last;
  travel(window, d, first, last);
  const int mid = lengthAcross(window) / 2;
  return oriented(window, first, last, mid - kChannelThickness / 2, mid + kChannelThickness / 2);
}

RECT ticsRect(HWND window, const TrackbarData& d) {
  int first, last;
  travel(window, d, first, last);
  const int across = lengthAcross(window);
  return oriented(window, first, last + 1, across - 4, across);
}

int clampPos(const TrackbarData& d, int pos) { return std::clamp(pos, d.min, std::max(d.min, d.max)); }

// The default look of one part.
void drawPart(HWND window, HDC dc, const TrackbarData& d, DWORD part) {
  const bool enabled = IsWindowEnabled(window) != FALSE;
  if (part == TBCD_CHANNEL) {
    const RECT c = channelRect(window, d);
    qdnwin::fillSolid(dc, c, RGB(214, 214, 214));
    HBRUSH edge = CreateSolidBrush(RGB(160, 160, 160));
    FrameRect(dc, &c, edge);
    DeleteObject(edge);
  } else if (part == TBCD_THUMB) {
    if (controlStyle(window) & TBS_NOTHUMB) return;
    const RECT t = thumbRect(window, d);
    qdnwin::fillSolid(dc, t, enabled ? RGB(0, 120, 215) : RGB(204, 204, 204));
  } else if (part == TBCD_TICS) {
    if (controlStyle(window) & TBS_NOTICKS) return;
    const RECT r = ticsRect(window, d);
    for (int p : {d.min, d.max}) {
      const int at = centreOf(window, d, p);
      const RECT mark = vertical(window) ? RECT{r.left, at, r.right, at + 1} : RECT{at, r.top, at + 1, r.bottom};
      qdnwin::fillSolid(dc, mark, RGB(120, 120, 120));
    }
  }
}

// Draws the whole control on `dc` through the custom-draw stages: each
// answer of the parent is honoured (skip the default, ask for the items'
// stages, ask for the post-paint stages).
void drawTrackbar(HWND window, HDC dc) {
  TrackbarData* d = controlData<TrackbarData>(window);
  if (!d) return;
  RECT client{};
  GetClientRect(window, &client);
  UINT state = 0;
  if (GetFocus() == window) state |= CDIS_FOCUS;
  if (!IsWindowEnabled(window)) state |= CDIS_DISABLED;
  NMCUSTOMDRAW cd{};
  cd.dwDrawStage = CDDS_PREPAINT;
  cd.hdc = dc;
  cd.rc = client;
  cd.uItemState = state;
  const LRESULT whole = qdnwin::notifyParent(window, NM_CUSTOMDRAW, cd);
  if (whole & CDRF_SKIPDEFAULT) return;
  if (!(controlStyle(window) & TBS_TRANSPARENTBKGND)) qdnwin::fillSolid(dc, client, RGB(240, 240, 240));
  const struct {
    DWORD part;
    RECT rect;
  } parts[] = {{TBCD_TICS, ticsRect(window, *d)},
               {TBCD_CHANNEL, channelRect(window, *d)},
               {TBCD_THUMB, thumbRect(window, *d)}};
  for (const auto& p : parts) {
    LRESULT item = CDRF_DODEFAULT;
    if (whole & CDRF_NOTIFYITEMDRAW) {
      NMCUSTOMDRAW icd{};
      icd.dwDrawStage = CDDS_ITEMPREPAINT;
      icd.hdc = dc;
      icd.rc = p.rect;
      icd.dwItemSpec = p.part;
      icd.uItemState = state;
      item = qdnwin::notifyParent(window, NM_CUSTOMDRAW, icd);
    }
    if (!(item & CDRF_SKIPDEFAULT)) drawPart(window, dc, *d, p.part);
    if (item & CDRF_NOTIFYPOSTPAINT) {
      NMCUSTOMDRAW icd{};
      icd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      icd.hdc = dc;
      icd.rc = p.rect;
      icd.dwItemSpec = p.part;
      icd.uItemState = state;
      qdnwin::notifyParent(window, NM_CUSTOMDRAW, icd);
    }
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) {
    NMCUSTOMDRAW post{};
    post.dwDrawStage = CDDS_POSTPAINT;
    post.hdc = dc;
    post.rc = client;
    post.uItemState = state;
    qdnwin::notifyParent(window, NM_CUSTOMDRAW, post);
  }
}

// The control redraws itself at once after the user moved the thumb, as the
// system's trackbar does, rather than waiting for WM_PAINT.
void redrawNow(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return;
  drawTrackbar(window, dc);
  ReleaseDC(window, dc);
}

void notifyScroll(HWND window, int code, int pos = 0) {
  HWND parent = GetParent(window);
  if (!parent) return;
  const WPARAM w = MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0);
  SendMessageW(parent, vertical(window) ? WM_VSCROLL : WM_HSCROLL, w, reinterpret_cast<LPARAM>(window));
}

// Moves the thumb for the user's gesture `code` and tells the parent.
void userMove(HWND window, TrackbarData& d, int pos, int code) {
  const int to = clampPos(d, pos);
  const bool moved = to != d.pos;
  d.pos = to;
  if (moved) redrawNow(window);
  notifyScroll(window, code, to);
}

int along(HWND window, LPARAM lParam) { return vertical(window) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

LRESULT CALLBACK trackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackbarData* d = controlData<TrackbarData>(window);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new TrackbarData));
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      delete d;
      SetWindowLongPtrW(window, 0, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      drawTrackbar(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case TBM_GETPOS:
      return d ? d->pos : 0;
    case TBM_GETRANGEMIN:
      return d ? d->min : 0;
    case TBM_GETRANGEMAX:
      return d ? d->max : 0;
    case TBM_SETPOS:
      if (!d) return 0;
      d->pos = clampPos(*d, static_cast<int>(lParam));
      if (wParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (!d) return 0;
      if (message == TBM_SETRANGE) {
        d->min = static_cast<short>(LOWORD(lParam));
        d->max = static_cast<short>(HIWORD(lParam));
      } else if (message == TBM_SETRANGEMIN) {
        d->min = static_cast<int>(lParam);
      } else {
        d->max = static_cast<int>(lParam);
      }
      d->pos = clampPos(*d, d->pos);
      if (wParam) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case TBM_SETPAGESIZE: {
      if (!d) return 0;
      const int old = d->pageSize;
      d->pageSize = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE:
      return d ? d->pageSize : 0;
    case TBM_SETLINESIZE: {
      if (!d) return 0;
      const int old = d->lineSize;
      d->lineSize = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE:
      return d ? d->lineSize : 0;
    case TBM_SETTHUMBLENGTH:
      // The length is the style's to fix; without TBS_FIXEDLENGTH it stays.
      if (d && (controlStyle(window) & TBS_FIXEDLENGTH)) {
        d->thumbLength = std::max(1, static_cast<int>(wParam));
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case TBM_GETTHUMBLENGTH:
      return d ? d->thumbLength : 0;
    case TBM_GETTHUMBRECT:
      if (d && lParam) *reinterpret_cast<RECT*>(lParam) = thumbRect(window, *d);
      return 0;
    case TBM_GETCHANNELRECT:
      if (d && lParam) *reinterpret_cast<RECT*>(lParam) = channelRect(window, *d);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!d) return 0;
      SetFocus(window);
      // The focus's handlers may have destroyed the control.
      if (!(d = controlData<TrackbarData>(window))) return 0;
      SetCapture(window);
      d->pressed = true;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT t = thumbRect(window, *d);
      const int at = along(window, lParam);
      if (PtInRect(&t, p)) {
        d->dragging = true;
        d->grabOffset = at - centreOf(window, *d, d->pos);
        return 0;
      }
      // A click in the channel moves a page toward it.
      if (at < centreOf(window, *d, d->pos))
        userMove(window, *d, d->pos - d->pageSize, TB_PAGEUP);
      else
        userMove(window, *d, d->pos + d->pageSize, TB_PAGEDOWN);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (d && d->dragging) {
        const int pos = positionAt(window, *d, along(window, lParam) - d->grabOffset);
        if (pos != d->pos) userMove(window, *d, pos, TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (!d || !d->pressed) return 0;
      d->pressed = false;
      d->dragging = false;
      if (message == WM_LBUTTONUP && GetCapture() == window) ReleaseCapture();
      notifyScroll(window, TB_ENDTRACK);
      return 0;
    case WM_KEYDOWN: {
      if (!d) return 0;
      int code = -1, pos = d->pos;
      switch (wParam) {
        case VK_LEFT:
        case VK_UP: code = TB_LINEUP; pos -= d->lineSize; break;
        case VK_RIGHT:
        case VK_DOWN: code = TB_LINEDOWN; pos += d->lineSize; break;
        case VK_PRIOR: code = TB_PAGEUP; pos -= d->pageSize; break;
        case VK_NEXT: code = TB_PAGEDOWN; pos += d->pageSize; break;
        case VK_HOME: code = TB_TOP; pos = d->min; break;
        case VK_END: code = TB_BOTTOM; pos = d->max; break;
        default: return DefWindowProcW(window, message, wParam, lParam);
      }
      userMove(window, *d, pos, code);
      return 0;
    }
    case WM_KEYUP:
      switch (wParam) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
          notifyScroll(window, TB_ENDTRACK);
          return 0;
        default:
          return DefWindowProcW(window, message, wParam, lParam);
      }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

namespace qdnwin {

WNDPROC trackbarProcedure() { return trackbarProc; }

}  // namespace qdnwin

namespace winauto {

bool dragTrackbarThumb(HWND trackbar, int dx) {
  RECT t{};
  if (!IsWindow(trackbar)) return false;
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
  const bool down = (GetWindowLongPtrW(trackbar, GWL_STYLE) & TBS_VERT) != 0;
  const int x = (t.left + t.right) / 2, y = (t.top + t.bottom) / 2;
  auto to = [&](int step, int steps) {
    const int d = dx * step / steps;
    return down ? POINT{x, y + d} : POINT{x + d, y};
  };
  if (!mouseDown(trackbar, x, y)) return false;
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    const POINT p = to(i, kSteps);
    if (!mouseMove(trackbar, p.x, p.y)) return false;
  }
  const POINT end = to(kSteps, kSteps);
  return mouseUp(trackbar, end.x, end.y);
}

}  // namespace winauto
