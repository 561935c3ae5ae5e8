// GDI drawing: rectangles, lines, ellipses, polygons, figures of lines and
// Bézier curves, and single pixels. GDI draws without anti-aliasing: a pen of
// width 1 sets single pixels and a line leaves out its end point; shapes
// cover the pixels from left to right - 1 and from top to bottom - 1.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gdiinternal.h"
#include "winstate.h"

namespace {

// An open or closed run of points drawn with the context's pen.
struct Figure {
  std::vector<POINT> points;
  bool closed = false;
};

// Strokes figures with a pen: one-pixel lines for width 1, cairo strokes
// through the pixel centres for wider pens.
void stroke(qdnwin::gdi::Canvas& canvas, const qdnwin::gdi::Pen* pen, const std::vector<Figure>& figures) {
  // Callers rely on this check: they pass the selected pen as it is, null or invisible, and then
  // nothing is drawn.
  if (!pen || !pen->visible()) return;
  const COLORREF color = pen->log.lopnColor;
  if (pen->width() == 1) {
    for (const Figure& f : figures) {
      // Each line leaves out its end point, which the next line then sets as its start. The last
      // point of an open figure therefore stays unset, while in a closed one the line back to the
      // front sets it.
      for (size_t i = 1; i < f.points.size(); ++i) canvas.line(f.points[i - 1], f.points[i], color);
      if (f.closed && f.points.size() > 1) canvas.line(f.points.back(), f.points.front(), color);
    }
    return;
  }
  cairo_t* cr = canvas.cairo();
  if (!cr) return;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, pen->width());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  canvas.setColor(color);
  for (const Figure& f : figures) {
    if (f.points.empty()) continue;
    // Whole coordinates lie on pixel edges in cairo, so the half moves them to the centre: pixel 3
    // spans 3.0 to 4.0 and its centre is 3.5.
    cairo_move_to(cr, f.points[0].x + 0.5, f.points[0].y + 0.5);
    for (size_t i = 1; i < f.points.size(); ++i) cairo_line_to(cr, f.points[i].x + 0.5, f.points[i].y + 0.5);
    if (f.closed) cairo_close_path(cr);
  }
  // All figures form one path that is stroked once, and the stroke also empties the path for the
  // next shape.
  cairo_stroke(cr);
}

// Expects the shape to be already on the canvas's cairo context as the current path, and uses that
// path up whether or not the brush paints.
void fillPath(qdnwin::gdi::Canvas& canvas, const qdnwin::gdi::Brush* brush, cairo_fill_rule_t rule) {
  cairo_t* cr = canvas.cairo();
  if (!cr) return;
  if (!brush || !brush->visible()) {
    // Without this the unpainted shape would stay in the context and be drawn along with the next
    // stroke.
    cairo_new_path(cr);
    return;
  }
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, rule);
  canvas.setColor(brush->log.lbColor);
  cairo_fill(cr);
}

// Swaps the caller's values in place, so that afterwards left <= right and top <= bottom; a left
// of 10 and a right of 4 become 4 and 10.
void normalize(int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// Points of a cubic Bézier curve from p0 to p3, p0 left out.
void flatten(POINT p0, POINT p1, POINT p2, POINT p3, std::vector<POINT>& out) {
  auto dist = [](POINT a, POINT b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); };
  const double length = dist(p0, p1) + dist(p1, p2) + dist(p2, p3);
  // The control polygon is never shorter than the curve, so this gives steps of about three pixels
  // or less on average: a length of 30 makes 10 steps, while a length of 5 would make 2 and is
  // raised to 4.
  const int steps = std::max(4, static_cast<int>(std::ceil(length / 3.0)));
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps, u = 1 - t;
    const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
    const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
    const POINT p{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    // Neighbouring steps can round to the same pixel, so repeats are dropped. As out may already
    // end in p0, a curve that stays on that pixel adds nothing.
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
}

}  // namespace

QDNWIN_REFUSABLE int FillRect(HDC hdc, const RECT* rect, HBRUSH handle) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("FillRect", 0, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  Brush* b = brush(handle);
  if (!d || !b || !rect) return 0;
  // A brush that paints nothing still counts as success; only a missing context, brush or
  // rectangle returns 0.
  if (b->visible()) fillRect(d, *rect, b->log.lbColor);
  return 1;
}

QDNWIN_REFUSABLE int FrameRect(HDC hdc, const RECT* rect, HBRUSH handle) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("FrameRect", 0, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  Brush* b = brush(handle);
  if (!d || !b || !rect) return 0;
  const RECT& r = *rect;
  if (!b->visible() || r.right <= r.left || r.bottom <= r.top) return 1;
  const COLORREF c = b->log.lbColor;
  // Four strips one pixel thick lie inside the rectangle: for 0, 0, 10, 5 they are rows 0 and 4
  // and columns 0 and 9. The corners are painted twice in the same colour.
  fillRect(d, RECT{r.left, r.top, r.right, r.top + 1}, c);
  fillRect(d, RECT{r.left, r.bottom - 1, r.right, r.bottom}, c);
  fillRect(d, RECT{r.left, r.top, r.left + 1, r.bottom}, c);
  fillRect(d, RECT{r.right - 1, r.top, r.right, r.bottom}, c);
  return 1;
}

QDNWIN_REFUSABLE BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("DrawFocusRect");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !rect) return FALSE;
  const RECT& r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  Canvas canvas(d);
  // A dotted frame that inverts every other pixel, so that drawing it again
  // takes it away.
  auto invert = [&](int x, int y) {
    COLORREF c = 0;
    // The pattern hangs on the coordinates, not on the rectangle's corner, so the same rectangle
    // hits the same pixels each time. The mask keeps the top byte zero: 0x00123456 becomes
    // 0x00EDCBA9, and a second pass turns it back.
    if ((x + y) % 2 == 0 && canvas.read(x, y, &c)) canvas.plot(x, y, ~c & 0x00FFFFFF);
  };
  for (int x = r.left; x < r.right; ++x) {
    invert(x, r.top);
    // In a frame one row high the bottom row is the top row, and inverting it twice would undo it.
    // The check on the right column below does the same for a width of one.
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  // The corners belong to the rows already done, so the columns leave them out.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  normalize(left, top, right, bottom);
  Canvas canvas(d);
  const Pen* p = d->state.pen;
  const Brush* b = d->state.brush;
  const bool outlined = p && p->visible();
  if (b && b->visible()) {
    // With an outline the fill keeps to the pixels within it: for 0 to 10 the outline lies on 0
    // and 9 and the fill covers 1 to 8. Without one the fill covers 0 to 8, one pixel less at the
    // right and bottom.
    if (outlined) canvas.fill(RECT{left + 1, top + 1, right - 1, bottom - 1}, b->log.lbColor);
    else canvas.fill(RECT{left, top, right - 1, bottom - 1}, b->log.lbColor);
  }
  if (outlined && right - left >= 1 && bottom - top >= 1) {
    Figure f{{{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}}, true};
    stroke(canvas, p, {f});
  }
  return TRUE;
}

QDNWIN_REFUSABLE BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("Ellipse");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  normalize(left, top, right, bottom);
  if (right - left < 1 || bottom - top < 1) return TRUE;
  Canvas canvas(d);
  cairo_t* cr = canvas.cairo();
  if (!cr) return TRUE;
  const Pen* p = d->state.pen;
  const bool outlined = p && p->visible();
  // The outline runs through the centres of the outermost pixels.
  const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
  // For left 0 and right 10 the centre is 5 and rx is 4.5, so the outline runs from 0.5 to 9.5,
  // the centres of pixels 0 and 9.
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  auto path = [&](double grow) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A shape one pixel wide or high has a radius of 0, and a scale of 0 would put the cairo
    // context into an error state; hence the lower limit.
    cairo_scale(cr, rx + grow > 0.01 ? rx + grow : 0.01, ry + grow > 0.01 ? ry + grow : 0.01);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape after the restore, but the scale is gone, so the pen's width isn't
    // stretched with the ellipse.
    cairo_restore(cr);
  };
  path(outlined ? 0.0 : -0.5);
  fillPath(canvas, d->state.brush, CAIRO_FILL_RULE_WINDING);
  if (outlined) {
    cr = canvas.cairo();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // fillPath has used up the first path, so the outline needs a new one.
    path(0.0);
    cairo_set_line_width(cr, p->width());
    canvas.setColor(p->log.lopnColor);
    cairo_stroke(cr);
  }
  return TRUE;
}

QDNWIN_REFUSABLE BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("MoveToEx");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  if (previous) *previous = d->state.position;
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !position) return FALSE;
  *position = d->state.position;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL LineTo(HDC hdc, int x, int y) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("LineTo");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return FALSE;
  // The line touches nothing beyond its ends by more than its width.
  const POINT from = d->state.position;
  const int w = d->state.pen ? d->state.pen->width() : 1;
  // The box around both ends is widened by the pen's width, plus 1 because right and bottom are
  // exclusive: from (2,3) to (10,3) with width 1 it is 1, 2, 12, 5.
  const RECT reach{std::min<int>(from.x, x) - w, std::min<int>(from.y, y) - w, std::max<int>(from.x, x) + w + 1,
                   std::max<int>(from.y, y) + w + 1};
  Canvas canvas(d, &reach);
  stroke(canvas, d->state.pen, {Figure{{from, POINT{x, y}}, false}});
  // The position moves even when the pen draws nothing, so the next LineTo starts here and sets
  // the pixel this line left out.
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  // Unlike LineTo, this neither starts from the current position nor changes it.
  if (!d || !points || count < 2) return FALSE;
  Canvas canvas(d);
  stroke(canvas, d->state.pen, {Figure{std::vector<POINT>(points, points + count), false}});
  return TRUE;
}

QDNWIN_REFUSABLE BOOL Polygon(HDC hdc, const POINT* points, int count) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("Polygon");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !points || count < 2) return FALSE;
  Canvas canvas(d);
  if (cairo_t* cr = canvas.cairo()) {
    // With no current point the first cairo_line_to acts as a move, so the path starts at
    // points[0].
    for (int i = 0; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    fillPath(canvas, d->state.brush,
             d->state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  }
  // Stroked after the fill, so that the outline lies on top of it.
  stroke(canvas, d->state.pen, {Figure{std::vector<POINT>(points, points + count), true}});
  return TRUE;
}

QDNWIN_REFUSABLE BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("PolyDraw", FALSE, 0);
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d || !points || !types || count < 0) return FALSE;
  // Check the whole list first: a bad list draws nothing.
  for (int i = 0; i < count; ++i) {
    const BYTE t = types[i] & ~PT_CLOSEFIGURE;
    // A move that also carries the close flag matches none of the cases and makes the list
    // invalid.
    if (t == PT_MOVETO && !(types[i] & PT_CLOSEFIGURE)) continue;
    if (t == PT_LINETO) continue;
    // Bézier points count only in whole groups of three; the close flag is let through on each of
    // them, but the drawing loop heeds only the third's.
    if (t == PT_BEZIERTO && i + 2 < count && (types[i + 1] & ~PT_CLOSEFIGURE) == PT_BEZIERTO &&
        (types[i + 2] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
      i += 2;
      continue;
    }
    return FALSE;
  }
  std::vector<Figure> figures(1);
  // Every figure starts with one point, so that run.back() and the final position always have a
  // point to read. With a count of 0 the position stays as it was.
  figures.back().points.push_back(d->state.position);
  POINT start = d->state.position;
  for (int i = 0; i < count; ++i) {
    const BYTE t = types[i] & ~PT_CLOSEFIGURE;
    BYTE closing = types[i] & PT_CLOSEFIGURE;
    std::vector<POINT>& run = figures.back().points;
    if (t == PT_MOVETO) {
      start = points[i];
      figures.push_back(Figure{{points[i]}, false});
      continue;
    }
    if (t == PT_LINETO) {
      run.push_back(points[i]);
    } else {
      // run.back() is passed by value, which matters because flatten appends to the same vector
      // and may move its storage.
      flatten(run.back(), points[i], points[i + 1], points[i + 2], run);
      closing = types[i + 2] & PT_CLOSEFIGURE;
      i += 2;
    }
    if (closing) {
      figures.back().closed = true;
      // Closing returns to the figure's start, and what follows goes on from there: a move to
      // (5,5), then lines to (9,5) and (9,9) with the last one closing, leave the position at
      // (5,5).
      figures.push_back(Figure{{start}, false});
    }
  }
  d->state.position = figures.back().points.back();
  Canvas canvas(d);
  stroke(canvas, d->state.pen, figures);
  return TRUE;
}

QDNWIN_REFUSABLE COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("SetPixel");
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return static_cast<COLORREF>(-1);
  Canvas canvas(d);
  if (!canvas.inside(x, y)) return static_cast<COLORREF>(-1);
  canvas.plot(x, y, color & 0x00FFFFFF);
  // Returns the requested colour without its top byte; the pixel isn't read back.
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return CLR_INVALID;
  Canvas canvas(d);
  COLORREF c = 0;
  // A pixel that can't be read gives the same result as a missing context.
  return canvas.read(x, y, &c) ? c : CLR_INVALID;
}
