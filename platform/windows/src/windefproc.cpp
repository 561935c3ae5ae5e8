// The default window procedure for the messages of frames, painting,
// activation and colours (DefWindowProcW hands them here).

#include <windows.h>

#include <algorithm>

#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// The class's background brush: a brush, or a COLOR_ index plus one.
HBRUSH classBackground(HWND window) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Every lookup goes through the handle with the lock held. The handle may belong to a window
  // already destroyed, so the null test comes before the class is touched.
  WindowState* w = s.window(window);
  if (!w || !w->windowClass->background) return nullptr;
  const auto value = reinterpret_cast<ULONG_PTR>(w->windowClass->background);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return nullptr;  // looked up outside the lock
  return w->windowClass->background;
}

HBRUSH backgroundBrush(HWND window) {
  // A null answer here means no window, no brush, or a colour index, so the raw value is read
  // again below to tell them apart. A class registered with COLOR_WINDOW + 1, which is 6, ends in
  // GetSysColorBrush(5).
  if (HBRUSH b = classBackground(window)) return b;
  State& s = State::get();
  ULONG_PTR value = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (w) value = reinterpret_cast<ULONG_PTR>(w->windowClass->background);
  }
  return value >= 1 && value <= COLOR_MENUBAR + 1 ? GetSysColorBrush(static_cast<int>(value - 1)) : nullptr;
}

// IsChild does not count a window as its own child, so the window itself is compared separately.
bool focusWithin(HWND window) {
  HWND f = GetFocus();
  return f && (f == window || IsChild(window, f));
}

}  // namespace

namespace qdnwin {

LRESULT defaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      // With wParam TRUE, lParam points to an NCCALCSIZE_PARAMS, whose first member is the
      // proposed window rectangle. Reading a RECT therefore works for both forms of the message.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      DWORD style = 0, exStyle = 0;
      {
        State& s = State::get();
        std::lock_guard<std::mutex> lock(s.mutex);
        WindowState* w = s.window(window);
        if (!w) return 0;
        style = w->style;
        exStyle = w->exStyle;
      }
      const RECT f = frameOf(style, exStyle);
      r->left += f.left;
      r->top += f.top;
      // The far edges are held at the near ones so that a window smaller than its frame gets an
      // empty client area, not an inverted one. With left 0, right 10 and frame sides of 8, left
      // becomes 8 and right becomes max(8, 2) = 8.
      r->right = std::max(r->left, r->right - f.right);
      r->bottom = std::max(r->top, r->bottom - f.bottom);
      if (style & WS_VSCROLL) r->right = std::max(r->left, r->right - kScrollBarWidth);
      return 0;
    }
    case WM_NCPAINT:
      paintFrame(window);
      return 0;
    case WM_NCACTIVATE: {
      State& s = State::get();
      std::lock_guard<std::mutex> lock(s.mutex);
      if (WindowState* w = s.window(window)) {
        // The frame is only marked here, and the window's own thread is woken to deal with it.
        // Nothing is drawn while the lock is held.
        w->framePending = true;
        s.wake(w->threadId);
      }
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty BeginPaint and EndPaint pair validates the update region. Without it the window
      // would keep being asked to paint.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = backgroundBrush(window);
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Zero tells the sender that the background has not been erased.
      if (!brush || !dc) return 0;
      RECT r{};
      GetClipBox(dc, &r);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_PRINTCLIENT:
      return 0;
    case WM_PRINT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible(window)) return 0;
      // The background goes first so that it cannot cover the client's drawing. Both parts are
      // sent as messages, which lets the window's own procedure handle them before this default
      // does.
      if (lParam & PRF_ERASEBKGND) sendLocal(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      if (lParam & PRF_CLIENT) sendLocal(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), lParam);
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Edit controls and list boxes get the window colour, the other controls the button face.
      // The text background set on the DC matches the returned brush, so text does not stand out
      // in boxes of another colour.
      const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      // The window taking the activation takes the focus unless one of its
      // windows has it.
      if (LOWORD(wParam) != WA_INACTIVE && !focusWithin(window)) SetFocus(window);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT wr{};
      GetWindowRect(window, &wr);
      if (p.x < wr.left || p.y < wr.top || p.x >= wr.right || p.y >= wr.bottom) return HTNOWHERE;
      // The frame parts are told apart in client coordinates, where the caption has a negative y
      // and the scroll bar begins at the client's right edge.
      ScreenToClient(window, &p);
      RECT cr{};
      GetClientRect(window, &cr);
      if (p.x >= 0 && p.y >= 0 && p.x < cr.right && p.y < cr.bottom) return HTCLIENT;
      if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL) && p.x >= cr.right && p.y >= 0 && p.y < cr.bottom)
        return HTVSCROLL;
      // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared. A
      // window with only a border answers HTBORDER.
      return p.y < 0 && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? HTCAPTION : HTBORDER;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP: {
      if (wParam != HTVSCROLL) return 0;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT wr{};
      GetWindowRect(window, &wr);
      // The message carries screen coordinates, while the scroll bar functions are given a point
      // relative to the window's corner.
      p = POINT{p.x - wr.left, p.y - wr.top};
      const int action = message == WM_NCLBUTTONDOWN ? scrollBarAction(window, p) : -1;
      // Presses on the thumb, and all moves and releases, go to scrollBarMouse. A press on another
      // part of the bar becomes a single WM_VSCROLL carrying the current position in its high
      // word.
      if (action == SB_THUMBPOSITION || message != WM_NCLBUTTONDOWN) scrollBarMouse(window, message, p);
      else if (action >= 0)
        sendLocal(window, WM_VSCROLL, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(action), static_cast<WORD>(GetScrollPos(window, SB_VERT)))),
                  0);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Three lines a notch for a window with a scroll bar; the parent's
      // business otherwise.
      if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL)) {
        // The parent's procedure may end up here as well, so the message climbs until a window
        // with a scroll bar takes it or a window that is not a child ends the search.
        HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
        return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
      }
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      // Multiplying before dividing keeps partial notches: a delta of 120 gives 3 lines, and 40
      // gives 1.
      const int lines = 3 * std::abs(delta) / WHEEL_DELTA;
      for (int i = 0; i < lines; ++i) sendLocal(window, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of wParam are reserved for the system and must be masked off before
      // comparing, so 0xF063 still counts as SC_CLOSE (0xF060).
      if ((wParam & 0xFFF0) == SC_CLOSE) sendLocal(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETCURSOR:
      return FALSE;
    default:
      return 0;
  }
}

}  // namespace qdnwin
