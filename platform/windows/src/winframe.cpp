// Window frames and client areas, coordinates, the desktop window, finding
// windows by position, and the system's metrics and colours.

#include <windows.h>
#include <winauto.h>

#include <algorithm>

#include "gdiinternal.h"
#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// Sizes in pixels, used by both frameOf and GetSystemMetrics, so the metrics a program reads agree
// with the frames its windows get.
constexpr int kCaption = 23;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kEdge = 2;

}  // namespace

namespace qdnwin {

// The screen position of the window's corner. A child's rect is relative to its parent's client
// area, so this and clientOrigin call each other up the chain. For a top-level window at (100,
// 100) whose client area starts at (4, 27), a child at (10, 20) lies at (114, 147).
POINT windowOrigin(State& s, const WindowState& w) {
  if (!w.isChild()) return POINT{w.rect.left, w.rect.top};
  const WindowState* p = s.window(w.parent);
  if (!p) return POINT{w.rect.left, w.rect.top};
  const POINT c = clientOrigin(s, *p);
  return POINT{c.x + w.rect.left, c.y + w.rect.top};
}

POINT clientOrigin(State& s, const WindowState& w) {
  const POINT o = windowOrigin(s, w);
  // `client` is kept relative to the window's own corner, so moving a window does not change it.
  return POINT{o.x + w.client.left, o.y + w.client.top};
}

// The frame styles exclude one another, the thickest winning, while the edge styles add to the
// result. WS_CAPTION with WS_THICKFRAME and WS_EX_CLIENTEDGE gives 4 + 2 = 6 on each side and 6 +
// 23 = 29 at the top.
RECT frameOf(DWORD style, DWORD exStyle) {
  int b = 0;
  if (style & WS_THICKFRAME) b = kSizingFrame;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) b = kDialogFrame;
  else if (style & WS_BORDER) b = kBorder;
  if (exStyle & WS_EX_CLIENTEDGE) b += kEdge;
  if (exStyle & WS_EX_STATICEDGE) b += kBorder;
  RECT r{b, b, b, b};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask is compared; testing for
  // any bit would give a caption to a window with a mere border.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaption;
  return r;
}

// Lets the window choose its client area through WM_NCCALCSIZE and stores the answer. It takes the
// state lock itself, twice, so the caller must not hold it.
void recalcClient(HWND window) {
  RECT r{};
  POINT origin{};
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return;
    r = w->rect;
    origin = POINT{w->rect.left, w->rect.top};
  }
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = r;
  // With wParam FALSE, lParam points to a single RECT: the window's rect on the way in, the client
  // area on the way out, both in the same coordinates.
  sendLocal(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Looked up again, as the handler ran without the lock and may have destroyed the window.
  WindowState* w = s.window(window);
  if (!w) return;
  RECT c = params.rgrc[0];
  // The client area stays inside the window.
  c.left = std::clamp<LONG>(c.left, r.left, r.right);
  // The lower bound is the left edge already clamped, so the width cannot turn negative. In a
  // window from 0 to 100, an answer of left 120 and right 90 becomes 100 and 100, an empty client
  // area.
  c.right = std::clamp<LONG>(c.right, c.left, r.right);
  c.top = std::clamp<LONG>(c.top, r.top, r.bottom);
  c.bottom = std::clamp<LONG>(c.bottom, c.top, r.bottom);
  w->client = RECT{c.left - origin.x, c.top - origin.y, c.right - origin.x, c.bottom - origin.y};
}

// The window and its ancestors up to the top-level one must all be visible. Owners do not count,
// and a message-only window is not visible whatever its style.
bool reallyVisible(State& s, const WindowState& w) {
  if (w.messageOnly) return false;
  for (const WindowState* v = &w; v; v = v->isChild() ? s.window(v->parent) : nullptr)
    if (!v->visible()) return false;
  return true;
}

HWND topLevelOf(State& s, HWND window) {
  WindowState* w = s.window(window);
  while (w && w->isChild()) {
    WindowState* up = s.window(w->parent);
    // A child whose parent is not in the table counts as the top of its own tree.
    if (!up) break;
    w = up;
  }
  return w ? w->handle : nullptr;
}

// `client` is in the client coordinates of `window`. The answer is the deepest child hit, or
// `window` itself when there is none. Hidden children are passed over whatever `skip` says.
HWND childAt(State& s, HWND window, POINT client, UINT skip) {
  WindowState* w = s.window(window);
  if (!w) return nullptr;
  for (HWND h : w->children) {  // the top-most first
    WindowState* c = s.window(h);
    if (!c || !c->visible()) continue;
    if ((skip & CWP_SKIPDISABLED) && !c->enabled()) continue;
    if ((skip & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (client.x < c->rect.left || client.x >= c->rect.right || client.y < c->rect.top || client.y >= c->rect.bottom)
      continue;
    // Inside the child's frame but outside its client area: the child.
    const POINT inner{client.x - c->rect.left - c->client.left, client.y - c->rect.top - c->client.top};
    if (inner.x < 0 || inner.y < 0 || inner.x >= c->clientWidth() || inner.y >= c->clientHeight()) return h;
    // The first child hit settles the search: the call answers at least that child, so siblings
    // below it are not tried.
    return childAt(s, h, inner, skip);
  }
  return window;
}

// Lock held: the desktop window, made on first use.
HWND desktopWindow(State& s) {
  if (s.desktop) return s.desktop;
  auto w = std::make_unique<WindowState>();
  w->serial = s.nextWindowSerial++;
  // The handle follows from the serial: serial 1 gives 0x10004, serial 2 gives 0x10008.
  w->handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000 + 4 * w->serial));
  for (const auto& c : s.classes)
    if (c->name == u"#32769") w->windowClass = c;
  // With the class not registered yet, s.desktop stays null and a later call tries again.
  if (!w->windowClass) return nullptr;
  w->proc = w->windowClass->proc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = RECT{0, 0, s.screen.cx, s.screen.cy};
  w->client = RECT{0, 0, s.screen.cx, s.screen.cy};
  w->threadId = 0;  // no thread may destroy it
  ++w->windowClass->windows;
  // Noted before the record moves into the table, because `w` is empty after that.
  s.desktop = w->handle;
  s.windows.emplace(w->handle, std::move(w));
  return s.desktop;
}

}  // namespace qdnwin

// --- Metrics and colours ---------------------------------------------------------

QDNWIN_REFUSABLE int GetSystemMetrics(int index) {
  QDNWIN_CANNOT_FAIL("GetSystemMetrics");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: return s.screen.cx;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return s.screen.cy;
    // The screen less one caption: a height of 1080 gives 1057.
    case SM_CYFULLSCREEN: return s.screen.cy - kCaption;
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return qdnwin::kScrollBarWidth;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME: case SM_CYFRAME: return kSizingFrame;
    case SM_CXEDGE: case SM_CYEDGE: return kEdge;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXSIZE: case SM_CYSIZE: return kCaption;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_MOUSEPRESENT: case SM_CMONITORS: return 1;
    // An unknown index looks the same as a metric that really is 0; no error is set.
    default: return 0;
  }
}

namespace {

// The plain light theme.
COLORREF sysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION: return RGB(191, 205, 219);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    case COLOR_GRADIENTACTIVECAPTION: return RGB(185, 209, 234);
    case COLOR_GRADIENTINACTIVECAPTION: return RGB(215, 228, 242);
    case COLOR_MENUHILIGHT: return RGB(0, 120, 215);
    case COLOR_MENUBAR: return RGB(240, 240, 240);
    // Marks an index outside the table. RGB leaves the top byte zero, so no real colour can equal
    // CLR_INVALID.
    default: return CLR_INVALID;
  }
}

}  // namespace

QDNWIN_REFUSABLE DWORD GetSysColor(int index) {
  QDNWIN_CANNOT_FAIL("GetSysColor");
  const COLORREF c = sysColor(index);
  // An unknown index answers 0, which a caller cannot tell from black.
  return c == CLR_INVALID ? 0 : c;
}

HBRUSH GetSysColorBrush(int index) {
  using namespace qdnwin::gdi;
  // This also guards the array below: sysColor knows no index under 0 or above COLOR_MENUBAR, so
  // any other value ends here.
  if (sysColor(index) == CLR_INVALID) return nullptr;
  static HBRUSH brushes[COLOR_MENUBAR + 1] = {};
  Guard guard(mutex());
  // Each brush is made on first request and then handed out again, so callers share one handle per
  // index. The slot is tested under the guard, which keeps two threads from both making it.
  if (!brushes[index]) {
    auto* b = new Brush;
    b->log.lbStyle = BS_SOLID;
    b->log.lbColor = sysColor(index);
    b->stock = true;
    brushes[index] = static_cast<HBRUSH>(add(b));
  }
  return brushes[index];
}

// --- Frames and coordinates ----------------------------------------------------

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu*/, DWORD exStyle) {
  if (!rect) return FALSE;
  // Grows a wanted client area to the window rect around it. With WS_CAPTION and WS_THICKFRAME,
  // (0, 0, 200, 100) becomes (-4, -27, 204, 104). The menu flag is ignored, so no room is added
  // for a menu bar.
  const RECT f = qdnwin::frameOf(style, exStyle);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

namespace {

// Takes the state lock itself, so callers must not hold it. An unknown window sets the last error
// and leaves `origin` untouched.
bool clientOriginOf(HWND window, POINT& origin) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  origin = qdnwin::clientOrigin(s, *w);
  return true;
}

}  // namespace

QDNWIN_REFUSABLE BOOL ClientToScreen(HWND window, LPPOINT point) {
  QDNWIN_CANNOT_FAIL("ClientToScreen");
  POINT o{};
  if (!point || !clientOriginOf(window, o)) return FALSE;
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  POINT o{};
  if (!point || !clientOriginOf(window, o)) return FALSE;
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

QDNWIN_REFUSABLE int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  QDNWIN_CANNOT_FAIL("MapWindowPoints");
  POINT a{}, b{};
  // A null handle stands for the screen, whose origin stays (0, 0).
  if (from && !clientOriginOf(from, a)) return 0;
  if (to && !clientOriginOf(to, b)) return 0;
  // One offset serves for every point. With origins (50, 60) and (20, 100) it is (30, -40), so (5,
  // 5) becomes (35, -35).
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The result is 0 both on failure and when the two origins coincide. Clearing the last error on
  // success lets the caller tell them apart.
  qdnwin::setLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

QDNWIN_REFUSABLE BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GetWindowPlacement");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  placement->showCmd = w->visible() ? SW_SHOWNORMAL : SW_HIDE;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // The rect as stored, so for a child it is relative to the parent's client area.
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

// Windows are never minimised or maximised here: CloseWindow (minimise)
// only hides the window.
QDNWIN_REFUSABLE BOOL CloseWindow(HWND window) {
  QDNWIN_CANNOT_FAIL("CloseWindow");
  if (!IsWindow(window)) return FALSE;
  ShowWindow(window, SW_MINIMIZE);
  return TRUE;
}

BOOL IsIconic(HWND) { return FALSE; }

BOOL IsZoomed(HWND) { return FALSE; }

BOOL BringWindowToTop(HWND window) {
  // The two flags make SetWindowPos ignore the zeros given for position and size.
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// --- The desktop and finding windows -------------------------------------------

QDNWIN_REFUSABLE HWND GetDesktopWindow(void) {
  QDNWIN_CANNOT_FAIL("GetDesktopWindow");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return qdnwin::desktopWindow(s);
}

QDNWIN_REFUSABLE HWND GetAncestor(HWND window, UINT flags) {
  QDNWIN_CANNOT_FAIL("GetAncestor");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w || window == s.desktop) return nullptr;
  switch (flags) {
    // A top-level window answers the desktop here even if it has an owner; only GA_ROOTOWNER
    // follows owners.
    case GA_PARENT: return w->isChild() ? w->parent : qdnwin::desktopWindow(s);
    case GA_ROOT: return qdnwin::topLevelOf(s, window);
    case GA_ROOTOWNER: {
      HWND h = qdnwin::topLevelOf(s, window);
      // Climbs the owner links: for a message box owned by a dialog that is owned by a main
      // window, the answer is the main window.
      for (WindowState* t = s.window(h); t && t->owner; t = s.window(t->owner)) h = t->owner;
      return h;
    }
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    const WindowState* top = nullptr;
    // The table is not in z-order, so all of it is searched for the largest zOrder. Hidden and
    // disabled windows count as well.
    for (const auto& [h, w] : s.windows)
      if (!w->isChild() && !w->messageOnly && h != s.desktop && (!top || w->zOrder > top->zOrder)) top = w.get();
    return top ? top->handle : nullptr;
  }
  return GetWindow(window, GW_CHILD);
}

namespace qdnwin {

// Lock held: the window WindowFromPoint names.
HWND windowFromPoint(State& s, POINT p) {
  const WindowState* top = nullptr;
  for (const auto& [h, w] : s.windows) {
    // Hidden and disabled top-level windows are passed over, so a window lying beneath one can be
    // hit.
    if (w->isChild() || w->messageOnly || h == s.desktop || !w->visible() || !w->enabled()) continue;
    if (p.x < w->rect.left || p.x >= w->rect.right || p.y < w->rect.top || p.y >= w->rect.bottom) continue;
    if (!top || w->zOrder > top->zOrder) top = w.get();
  }
  if (!top) return desktopWindow(s);
  // Screen to client coordinates, which is what childAt expects. A point on the frame falls
  // outside the client area and names the top-level window itself.
  const POINT c{p.x - top->rect.left - top->client.left, p.y - top->rect.top - top->client.top};
  if (c.x < 0 || c.y < 0 || c.x >= top->clientWidth() || c.y >= top->clientHeight()) return top->handle;
  // Over a disabled child the answer is whatever lies beneath it: a sibling, or the parent.
  return childAt(s, top->handle, c, CWP_SKIPDISABLED);
}

}  // namespace qdnwin

QDNWIN_REFUSABLE HWND WindowFromPoint(POINT point) {
  QDNWIN_CANNOT_FAIL("WindowFromPoint");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return qdnwin::windowFromPoint(s, point);
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(parent);
  if (!w) return nullptr;
  // `point` is in the parent's client coordinates. Outside that area the answer is null; inside it
  // but over no child, the parent.
  if (point.x < 0 || point.y < 0 || point.x >= w->clientWidth() || point.y >= w->clientHeight()) return nullptr;
  // Only the direct children.
  for (HWND h : w->children) {
    WindowState* c = s.window(h);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !c->visible()) continue;
    if ((flags & CWP_SKIPDISABLED) && !c->enabled()) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    // The right and bottom edges are excluded: a child from 10 to 20 covers 10 to 19. Its frame
    // counts as part of it.
    if (point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top && point.y < c->rect.bottom) return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  // CWP_ALL skips nothing, so hidden and disabled children are found too.
  return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

HWND GetDlgItem(HWND dialog, int id) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(dialog);
  if (!w) return nullptr;
  for (HWND h : w->children) {
    WindowState* c = s.window(h);
    // For a child window the menu field holds its control id. Only direct children are searched,
    // and with duplicate ids the first in the list wins.
    if (c && static_cast<int>(reinterpret_cast<LONG_PTR>(c->menu)) == id) return h;
  }
  return nullptr;
}

QDNWIN_REFUSABLE int GetDlgCtrlID(HWND window) {
  QDNWIN_CANNOT_FAIL("GetDlgCtrlID");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  // A top-level window answers 0, as its menu field does not hold a control id.
  return w && w->isChild() ? static_cast<int>(reinterpret_cast<LONG_PTR>(w->menu)) : 0;
}

namespace winauto {

void setScreenSize(int width, int height) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // One bad dimension resets both: 0 by 600 gives 1920 by 1080.
  if (width < 1 || height < 1) {
    width = 1920;
    height = 1080;
  }
  s.screen = SIZE{width, height};
  // A desktop that already exists is resized with the screen; one made later takes its size from
  // s.screen. Other windows are not moved or told.
  if (WindowState* d = s.window(s.desktop)) {
    d->rect = RECT{0, 0, width, height};
    d->client = d->rect;
  }
}

}  // namespace winauto

// --- Rectangles ------------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
  return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT to, const RECT* from) {
  if (!to || !from) return FALSE;
  *to = *from;
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL InflateRect(LPRECT rect, int dx, int dy) {
  QDNWIN_CANNOT_FAIL("InflateRect");
  if (!rect) return FALSE;
  // Negative amounts shrink the rectangle and can turn it inside out: 0 to 10 with dx = -6 becomes
  // 6 to 4, which IsRectEmpty reports as empty.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
  // Null and inverted rectangles count as empty, not just those of zero size.
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Worked out in a local first, so `out` may be the same rectangle as `a` or `b`. Ranges 0 to 10
  // and 10 to 20 only touch: left and right both become 10, which is empty.
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *out = RECT{};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // An empty rectangle adds nothing, wherever it lies. Otherwise an all-zero one would stretch the
  // union to the origin.
  if (IsRectEmpty(a)) *out = *b;
  else if (IsRectEmpty(b)) *out = *a;
  else
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  // Reached with an empty result when both inputs are empty; `out` is then set to zeros whatever
  // their corners were.
  if (IsRectEmpty(out)) {
    *out = RECT{};
    return FALSE;
  }
  return TRUE;
}

QDNWIN_REFUSABLE BOOL PtInRect(const RECT* rect, POINT point) {
  QDNWIN_CANNOT_FAIL("PtInRect");
  // The left and top edges are inside, the right and bottom ones outside, so a point on the border
  // shared by two adjoining rectangles belongs to just one.
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  // Compares coordinates, so two empty rectangles with different corners are not equal. A null on
  // either side gives FALSE, even when both are null.
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
