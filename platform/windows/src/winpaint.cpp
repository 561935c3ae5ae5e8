// Painting: the invalid areas of windows, WM_PAINT, WM_NCPAINT and
// WM_ERASEBKGND, the device contexts over a window's surface, the default
// frame (borders and caption in a plain light theme), and the pictures of
// windows for the automation API.

#include <windows.h>
#include <winauto.h>

#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>

#include "gdiinternal.h"
#include "gdisurface.h"
#include "winstate.h"
#include "wintext.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A transparent surface for a window, on pages of its own, which the system
// gives zeroed when they are first drawn on: a window costs memory and time
// for what is drawn on it, not for its whole area (a context over it may
// only measure text, or hold its fills until they are used).
cairo_surface_t* newWindowSurface(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  const size_t bytes = stride > 0 ? size_t(stride) * size_t(height) : 0;
  if (bytes == 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pixels == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  struct Pages {
    void* at;
    size_t size;
  };
  static cairo_user_data_key_t pagesKey;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
  Pages* pages = nullptr;
  try {
    pages = new Pages{pixels, bytes};
  } catch (...) {
    cairo_surface_destroy(surface);
    munmap(pixels, bytes);
    throw;
  }
  const auto unmap = [](void* data) {
    auto* p = static_cast<Pages*>(data);
    munmap(p->at, p->size);
    delete p;
  };
  if (cairo_surface_set_user_data(surface, &pagesKey, pages, unmap) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    unmap(pages);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  return surface;
}

// The window's surface, made or remade at the window's size; a reference
// of the caller's own. Lock held.
cairo_surface_t* surfaceOf(WindowState& w) {
  const int width = std::max(w.width(), 1), height = std::max(w.height(), 1);
  if (w.surface && (cairo_image_surface_get_width(w.surface) != width ||
                    cairo_image_surface_get_height(w.surface) != height)) {
    cairo_surface_destroy(w.surface);
    w.surface = nullptr;
  }
  if (!w.surface) w.surface = newWindowSurface(width, height);
  return cairo_surface_reference(w.surface);
}

// A context over the window's surface: `origin` is where its (0, 0) lies
// on the surface, `bounds` what it may draw in (its own coordinates). Its
// plain fills wait on the surface when `hold` or when the window is off the
// screen.
HDC contextOver(HWND window, bool whole, const RECT* area, bool hold = false) {
  State& s = State::get();
  cairo_surface_t* surface = nullptr;
  qdnwin::DrawTarget t;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Message-only windows have contexts too (text is measured on them),
    // though their pictures are never shown.
    WindowState* w = s.window(window);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    surface = surfaceOf(*w);
    t.origin = whole ? POINT{0, 0} : POINT{w->client.left, w->client.top};
    // A window off the screen is mostly erased only to be measured on:
    // its plain fills wait until its pixels are used.
    t.holdFills = hold || !qdnwin::reallyVisible(s, *w);
    t.bounds = whole ? RECT{0, 0, w->width(), w->height()} : RECT{0, 0, w->clientWidth(), w->clientHeight()};
    if (area) t.bounds = qdnwin::gdi::intersect(t.bounds, *area);
  }
  t.surface = surface;
  t.window = window;
  HDC dc = nullptr;
  try {
    dc = qdnwin::createTargetDC(t);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
  return dc;
}

// A transparent window (WS_EX_TRANSPARENT) shows its parent through
// whatever it does not draw: the area about to be erased is cleared on its
// own surface, so that its erasing draws over the parent's picture, which
// was painted before it.
void clearIfTransparent(HWND window, const RECT& area) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w || !(w->exStyle & WS_EX_TRANSPARENT)) return;
  cairo_surface_t* surface = surfaceOf(*w);
  qdnwin::gdi::drawHeldFills(surface);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, w->client.left + area.left, w->client.top + area.top, area.right - area.left,
                  area.bottom - area.top);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

HDC screenContext() {
  static cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  qdnwin::DrawTarget t;
  t.surface = screen;
  t.bounds = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return qdnwin::createTargetDC(t);
}

// Sends WM_NCPAINT when the frame is due and WM_PAINT when the client area
// is; a paint that left the area invalid without anyone invalidating it
// again validates it, so that it does not come back for ever.
void paintNow(HWND window, WNDPROC proc, bool viaProc, LRESULT* result) {
  State& s = State::get();
  bool frame = false, client = false;
  uint64_t serial = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return;
    frame = w->framePending;
    w->framePending = false;
    client = w->updatePending;
    serial = w->invalidations;
  }
  if (frame) qdnwin::sendLocal(window, WM_NCPAINT, 1, 0);
  if (client) {
    const LRESULT r = viaProc ? qdnwin::callProc(proc, window, WM_PAINT, 0, 0) : qdnwin::sendLocal(window, WM_PAINT, 0, 0);
    if (result) *result = r;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (w && w->updatePending && w->invalidations == serial) {
    w->updatePending = w->erasePending = false;
    w->update = RECT{};
  }
}

}  // namespace

namespace qdnwin {

void invalidate(State& s, WindowState& w, const RECT* rect, bool erase) {
  if (w.messageOnly) return;
  const RECT all{0, 0, w.clientWidth(), w.clientHeight()};
  const RECT r = rect ? gdi::intersect(*rect, all) : all;
  if (gdi::isEmpty(r)) return;
  w.update = w.updatePending ? unite(w.update, r) : r;
  w.updatePending = true;
  w.erasePending = w.erasePending || erase;
  ++w.invalidations;
  s.wake(w.threadId);
}

void invalidateTree(State& s, WindowState& w, bool erase) {
  if (w.messageOnly) return;
  w.framePending = true;
  invalidate(s, w, nullptr, erase);
  if (!w.updatePending) s.wake(w.threadId);
  for (HWND h : w.children)
    if (WindowState* c = s.window(h)) invalidateTree(s, *c, erase);
}

HWND paintDue(State& s, DWORD threadId, HWND filter) {
  for (const auto& [h, w] : s.windows) {  // in creation order: parents first
    if (w->threadId != threadId || !(w->updatePending || w->framePending)) continue;
    if (!reallyVisible(s, *w) || !passesWindowFilter(s, h, filter)) continue;
    return h;
  }
  return nullptr;
}

void updateTree(HWND window) {
  State& s = State::get();
  // Each round paints what is due; painting may make more due (a control
  // invalidated by its parent's paint), so a few rounds may be needed.
  for (int round = 0; round < 8; ++round) {
    std::vector<HWND> due;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      WindowState* root = s.window(window);
      if (!root || root->threadId != currentThreadId()) return;
      std::vector<HWND> stack{window};
      while (!stack.empty()) {
        const HWND h = stack.back();
        stack.pop_back();
        WindowState* w = s.window(h);
        if (!w || !reallyVisible(s, *w)) continue;
        if (w->updatePending || w->framePending) due.push_back(h);
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
      }
    }
    if (due.empty()) return;
    for (HWND h : due) paintNow(h, nullptr, false, nullptr);
  }
}

LRESULT dispatchPaint(HWND window, WNDPROC proc) {
  LRESULT result = 0;
  paintNow(window, proc, true, &result);
  return result;
}

void dropSurface(WindowState& w) {
  if (w.surface) cairo_surface_destroy(w.surface);
  w.surface = nullptr;
}

void paintFrame(HWND window) {
  RECT frame{}, client{};
  DWORD style = 0, exStyle = 0;
  bool active = false;
  std::u16string text;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return;
    frame = RECT{0, 0, w->width(), w->height()};
    client = w->client;
    style = w->style;
    exStyle = w->exStyle;
    active = s.active == window;
    text = w->text;
  }
  if (client.left == 0 && client.top == 0 && client.right == frame.right && client.bottom == frame.bottom) return;
  // The frame's fills, title and close box wait on the surface until its
  // pixels are used (a picture, a read, a drawing over them), on the screen
  // too: the frame's side bands reach into every row of the surface, whose
  // pages the system gives when they are first drawn on, so drawing them at
  // once would take every page of a large window that may never be looked
  // at; and a frame painted again (its caption's activation) replaces what
  // it held, so that it is drawn once, as last painted.
  HDC dc = contextOver(window, true, nullptr, true);
  if (!dc) return;
  const bool caption = (style & WS_CAPTION) == WS_CAPTION;
  const bool edge = (exStyle & WS_EX_CLIENTEDGE) != 0;
  // The band around the client area: the face colour of frames, the window
  // colour inside a client edge, one line of the border colour outside.
  HBRUSH face = GetSysColorBrush(edge && !caption && !(style & WS_DLGFRAME) ? COLOR_WINDOW : COLOR_BTNFACE);
  const RECT bands[4] = {{0, 0, frame.right, client.top},
                         {0, client.bottom, frame.right, frame.bottom},
                         {0, client.top, client.left, client.bottom},
                         {client.right, client.top, frame.right, client.bottom}};
  for (const RECT& b : bands) FillRect(dc, &b, face);
  FrameRect(dc, &frame, GetSysColorBrush(edge || !caption ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME));
  if (caption) {
    const RECT f = frameOf(style & ~WS_CAPTION, exStyle);
    RECT bar{f.left, f.top, frame.right - f.right, client.top};
    FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The title and the close box, held with the fills.
    const COLORREF ink = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const COLORREF cross = GetSysColor(COLOR_CAPTIONTEXT);
    auto drawCaption = [bar, style, ink, cross, text](HDC dc) {
      HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ink);
      RECT textBox{bar.left + 8, bar.top, bar.right - (style & WS_SYSMENU ? bar.bottom - bar.top + 4 : 4), bar.bottom};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      if (style & WS_SYSMENU) {
        // The close box: a cross in the caption's right end.
        const int size = bar.bottom - bar.top;
        const int cx = bar.right - size / 2 - 4, cy = (bar.top + bar.bottom) / 2, r = 4;
        HPEN pen = CreatePen(PS_SOLID, 1, cross);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, cx - r, cy - r, nullptr);
        LineTo(dc, cx + r + 1, cy + r + 1);
        MoveToEx(dc, cx + r, cy - r, nullptr);
        LineTo(dc, cx - r - 1, cy + r + 1);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
      }
      SelectObject(dc, old);
      DeleteObject(font);
    };
    bool held = false;
    {
      qdnwin::gdi::Guard guard(qdnwin::gdi::mutex());
      held = qdnwin::gdi::holdDrawing(qdnwin::gdi::dc(dc), bar, drawCaption);
    }
    if (!held) drawCaption(dc);
  }
  paintScrollBar(window, dc);
  ReleaseDC(window, dc);
}

}  // namespace qdnwin

// --- Contexts ----------------------------------------------------------------

QDNWIN_REFUSABLE HDC GetDC(HWND window) {
  QDNWIN_CAN_FAIL("GetDC", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  return window ? contextOver(window, false, nullptr) : screenContext();
}

QDNWIN_REFUSABLE HDC GetWindowDC(HWND window) {
  QDNWIN_CAN_FAIL("GetWindowDC", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  return window ? contextOver(window, true, nullptr) : screenContext();
}

QDNWIN_REFUSABLE int ReleaseDC(HWND /*window*/, HDC dc) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("ReleaseDC");
  return DeleteDC(dc) ? 1 : 0;
}

QDNWIN_REFUSABLE HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  QDNWIN_CAN_FAIL("BeginPaint", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  State& s = State::get();
  bool frame = false, erase = false;
  RECT area{};
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    frame = w->framePending;
    w->framePending = false;
    area = w->updatePending ? w->update : RECT{0, 0, w->clientWidth(), w->clientHeight()};
    erase = w->updatePending && w->erasePending;
    w->updatePending = w->erasePending = false;
    w->update = RECT{};
  }
  if (frame) qdnwin::sendLocal(window, WM_NCPAINT, 1, 0);
  if (erase) clearIfTransparent(window, area);
  HDC dc = contextOver(window, false, &area);
  paint->hdc = dc;
  paint->rcPaint = area;
  paint->fErase = TRUE;
  if (dc && erase) paint->fErase = qdnwin::sendLocal(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

QDNWIN_REFUSABLE BOOL EndPaint(HWND /*window*/, const PAINTSTRUCT* paint) {
  QDNWIN_CANNOT_FAIL("EndPaint");
  if (paint && paint->hdc) DeleteDC(paint->hdc);
  return TRUE;
}

// --- Invalid areas -----------------------------------------------------------

QDNWIN_REFUSABLE BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("InvalidateRect");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  qdnwin::invalidate(s, *w, rect, erase != FALSE);
  return TRUE;
}

QDNWIN_REFUSABLE BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("InvalidateRgn");
  RECT box{};
  if (region) {
    if (GetRgnBox(region, &box) == RGN_ERROR) return FALSE;
    return InvalidateRect(window, &box, erase);
  }
  return InvalidateRect(window, nullptr, erase);
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) return FALSE;
  // One rectangle is kept: validating a part that covers it validates it.
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                rect->bottom >= w->update.bottom)) {
    w->updatePending = w->erasePending = false;
    w->update = RECT{};
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL /*erase*/) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) return FALSE;
  if (rect) *rect = w->updatePending ? w->update : RECT{};
  return w->updatePending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  bool due = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    due = w && qdnwin::reallyVisible(s, *w) && (w->updatePending || w->framePending);
  }
  if (due) paintNow(window, nullptr, false, nullptr);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  RECT box{};
  if (region && GetRgnBox(region, &box) != RGN_ERROR) rect = &box;
  std::vector<HWND> tree{window};
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return FALSE;
    if (flags & RDW_ALLCHILDREN) {
      for (size_t i = 0; i < tree.size(); ++i)
        if (WindowState* t = s.window(tree[i])) tree.insert(tree.end(), t->children.begin(), t->children.end());
    }
    for (size_t i = 0; i < tree.size(); ++i) {
      WindowState* t = s.window(tree[i]);
      if (!t) continue;
      if (flags & RDW_INVALIDATE) qdnwin::invalidate(s, *t, i == 0 ? rect : nullptr, (flags & RDW_ERASE) != 0);
      if (flags & RDW_FRAME) t->framePending = true;
      if (flags & RDW_VALIDATE) {
        t->updatePending = t->erasePending = false;
        t->update = RECT{};
      }
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : tree) UpdateWindow(h);
  return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!dc || !rect) return FALSE;
  RECT r = *rect;
  // Outer then inner line: raised lines are light on the top and left and
  // dark on the bottom and right, sunken ones the other way round.
  const struct Line {
    UINT raised, sunken;
    int light, dark;
  } lines[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}};
  for (const Line& l : lines) {
    if (!(edge & (l.raised | l.sunken))) continue;
    const bool raised = (edge & l.raised) != 0;
    HBRUSH topLeft = GetSysColorBrush(raised ? l.light : l.dark);
    HBRUSH bottomRight = GetSysColorBrush(raised ? l.dark : l.light);
    RECT side{};
    if (flags & BF_TOP) FillRect(dc, &(side = RECT{r.left, r.top, r.right, r.top + 1}), topLeft);
    if (flags & BF_LEFT) FillRect(dc, &(side = RECT{r.left, r.top, r.left + 1, r.bottom}), topLeft);
    if (flags & BF_BOTTOM) FillRect(dc, &(side = RECT{r.left, r.bottom - 1, r.right, r.bottom}), bottomRight);
    if (flags & BF_RIGHT) FillRect(dc, &(side = RECT{r.right - 1, r.top, r.right, r.bottom}), bottomRight);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

// --- Pictures for the automation API -------------------------------------------

namespace {

// Draws the window's surface and, over it, its visible children (the
// bottom-most first), each clipped to its parent's client area. Lock held.
void drawTree(State& s, cairo_t* cr, const WindowState& w, double x, double y) {
  if (w.surface) {
    qdnwin::gdi::drawHeldFills(w.surface);
    cairo_set_source_surface(cr, w.surface, x, y);
    cairo_paint(cr);
  }
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    const WindowState* c = s.window(*it);
    if (!c || !c->visible()) continue;
    cairo_save(cr);
    cairo_rectangle(cr, x + w.client.left, y + w.client.top, w.clientWidth(), w.clientHeight());
    cairo_clip(cr);
    drawTree(s, cr, *c, x + w.client.left + c->rect.left, y + w.client.top + c->rect.top);
    cairo_restore(cr);
  }
}

// The picture of a window (frame included) over an opaque background of
// the window colour; painting that is due is done first when the caller is
// the window's thread. Null for a window that does not exist.
cairo_surface_t* picture(HWND window) {
  qdnwin::updateTree(window);
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w || w->messageOnly) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w->width(), 1), std::max(w->height(), 1));
  cairo_t* cr = cairo_create(out);
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  cairo_set_source_rgb(cr, GetRValue(back) / 255.0, GetGValue(back) / 255.0, GetBValue(back) / 255.0);
  cairo_paint(cr);
  drawTree(s, cr, *w, 0, 0);
  qdnwin::drawDragImage(s, cr, *w);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

}  // namespace

namespace winauto {

bool saveWindowPng(HWND window, const std::string& path) {
  cairo_surface_t* p = picture(window);
  if (!p) return false;
  const bool ok = qdnwin::writePng(p, nullptr, path);
  cairo_surface_destroy(p);
  return ok;
}

uint32_t windowPixel(HWND window, int x, int y) {
  HWND top = nullptr;
  POINT at{};
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return 0;
    top = qdnwin::topLevelOf(s, window);
    WindowState* t = s.window(top);
    const POINT c = qdnwin::clientOrigin(s, *w);
    const POINT o = qdnwin::windowOrigin(s, *t);
    at = POINT{c.x - o.x + x, c.y - o.y + y};
  }
  cairo_surface_t* p = picture(top);
  if (!p) return 0;
  uint32_t value = 0;
  if (at.x >= 0 && at.y >= 0 && at.x < cairo_image_surface_get_width(p) && at.y < cairo_image_surface_get_height(p)) {
    const unsigned char* row = cairo_image_surface_get_data(p) + static_cast<ptrdiff_t>(at.y) * cairo_image_surface_get_stride(p);
    value = reinterpret_cast<const uint32_t*>(row)[at.x] | 0xFF000000u;
  }
  cairo_surface_destroy(p);
  return value;
}

void paintWindows(HWND window) { qdnwin::updateTree(window); }

HBITMAP captureWindow(HWND window) {
  cairo_surface_t* p = picture(window);
  if (!p) return nullptr;
  using namespace qdnwin::gdi;
  HBITMAP bitmap = nullptr;
  {
    Guard guard(mutex());
    Bitmap* b = newBitmap(cairo_image_surface_get_width(p), cairo_image_surface_get_height(p));
    cairo_t* cr = cairo_create(b->surface);
    cairo_set_source_surface(cr, p, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(b->surface);
    bitmap = static_cast<HBITMAP>(add(b));
  }
  cairo_surface_destroy(p);
  return bitmap;
}

}  // namespace winauto
