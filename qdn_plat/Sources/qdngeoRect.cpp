/*
 * Implements a rectangle as an origin and a signed size, with reference points, tests and
 * combinations built on the stored numbers. A negative size is kept, so the containment and
 * overlap tests first work out which edge is the smaller. unionOf and intersectionOf combine edges
 * and turn them back into origin and size, while includePoint changes its rectangle in place
 * through the edge setters of the header.
 */
#include "qdngeoRect.h"

#include <cfloat>
#include <cmath>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace geo {

namespace {

double minOf2(double a, double b) { return utils::minOf(a, b, DBL_MAX); }
double maxOf2(double a, double b) { return utils::maxOf(a, b, -DBL_MAX); }

// The interval [low, high] covered by an origin coordinate and an extent.
double low(double o, double extent) { return extent > 0 ? o : o + extent; }
// Origin 10 with extent -4 covers [6, 10]; a zero extent gives the single value o from both
// functions.
double high(double o, double extent) { return extent < 0 ? o : o + extent; }

}  // namespace

Rect::Rect() {}

Rect::Rect(double x, double y, double width, double height) : origin(x, y), size(width, height) {}

Rect::Rect(const Rect& r) : origin(r.origin), size(r.size) {}

Rect::~Rect() {}

Rect& Rect::operator=(const Rect& r) {
  origin = r.origin;
  size = r.size;
  return *this;
}

Rect Rect::operator+(const Rect& r) const {
  Point o = origin + r.origin;
  Size s = size + r.size;
  return Rect(o.x, o.y, s.width, s.height);
}

Rect& Rect::operator+=(const Rect& r) { return *this = *this + r; }

Rect Rect::operator-(const Rect& r) const {
  Point o = origin - r.origin;
  Size s = size - r.size;
  return Rect(o.x, o.y, s.width, s.height);
}

Rect& Rect::operator-=(const Rect& r) { return *this = *this - r; }

void Rect::offset(double dx, double dy) { origin = origin.offset(dx, dy); }

void Rect::setSize(double width, double height) {
  size.width = width;
  size.height = height;
}

// An inset of more than half the size turns the size negative: width 10 with dx 6 gives width -2.
Rect Rect::inset(double dx, double dy) const {
  return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
}

Point Rect::topLeft() const { return Point(origin.x, origin.y); }
Point Rect::topCenter() const { return Point(origin.x + size.width * 0.5, origin.y); }
Point Rect::topRight() const { return Point(origin.x + size.width, origin.y); }
Point Rect::midLeft() const { return Point(origin.x, origin.y + size.height * 0.5); }
Point Rect::center() const {
  return Point(origin.x + size.width * 0.5, origin.y + size.height * 0.5);
}
Point Rect::midRight() const { return Point(origin.x + size.width, origin.y + size.height * 0.5); }
Point Rect::bottomLeft() const { return Point(origin.x, origin.y + size.height); }
Point Rect::bottomCenter() const {
  return Point(origin.x + size.width * 0.5, origin.y + size.height);
}
Point Rect::bottomRight() const { return Point(origin.x + size.width, origin.y + size.height); }

double Rect::area() const { return std::fabs(size.width * size.height); }

// Each side is made positive on its own so that opposite signs do not cancel: 4 by -3 gives 8 + 6
// = 14.
double Rect::perimeter() const { return std::fabs(2 * size.width) + std::fabs(2 * size.height); }

bool Rect::containsPoint(const Point& p) const { return containsX(p.x) && containsY(p.y); }

bool Rect::overlaps(const Rect& r) const {
  // One axis with a gap is enough to rule out an overlap. The comparisons are strict, so [0, 10]
  // and [10, 20] still overlap.
  if (low(origin.x, size.width) > high(r.origin.x, r.size.width) ||
      high(origin.x, size.width) < low(r.origin.x, r.size.width))
    return false;
  if (low(origin.y, size.height) > high(r.origin.y, r.size.height) ||
      high(origin.y, size.height) < low(r.origin.y, r.size.height))
    return false;
  return true;
}

bool Rect::containsX(double x) const {
  double right = origin.x + size.width;
  return minOf2(origin.x, right) <= x && x <= maxOf2(origin.x, right);
}

bool Rect::containsY(double y) const {
  double bottom = origin.y + size.height;
  return minOf2(origin.y, bottom) <= y && y <= maxOf2(origin.y, bottom);
}

// A rectangle of zero size is not skipped: the zero rectangle joined with (10, 10, 5, 5) gives (0,
// 0, 15, 15).
Rect unionOf(const Rect& a, const Rect& b) {
  Point aEnd = a.bottomRight(), bEnd = b.bottomRight();
  double left = minOf2(a.origin.x, b.origin.x);
  double top = minOf2(a.origin.y, b.origin.y);
  double right = maxOf2(aEnd.x, bEnd.x);
  double bottom = maxOf2(aEnd.y, bEnd.y);
  return Rect(left, top, right - left, bottom - top);
}

bool intersectionOf(const Rect& a, const Rect& b, Rect& out) {
  // Copies first: `out` may be a or b.
  const Rect first(a), second(b);
  out = Rect();
  if (!first.overlaps(second)) return false;
  Point aEnd = first.bottomRight(), bEnd = second.bottomRight();
  // For (0, 0, 10, 10) and (6, 4, 10, 10) the edges are 6, 4, 10 and 10, so the result is (6, 4,
  // 4, 6).
  double left = maxOf2(first.origin.x, second.origin.x);
  double top = maxOf2(first.origin.y, second.origin.y);
  double right = minOf2(aEnd.x, bEnd.x);
  double bottom = minOf2(aEnd.y, bEnd.y);
  out = Rect(left, top, right - left, bottom - top);
  return true;
}

bool includePoint(Rect& r, const Point& p) {
  bool inX = r.containsX(p.x), inY = r.containsY(p.y);
  if (inX && inY) return false;
  // Copies of the corners, taken before an edge setter changes `r`.
  const Point start = r.topLeft(), end = r.bottomRight();
  if (!inX) {
    // With x from 0 to 10, a point at 13 is nearer the right edge and the width becomes 13; a
    // point at -2 moves the left edge, giving x = -2 and width 12. At zero width the distances tie
    // and the right edge moves, so a point to the left makes the width negative.
    if (std::fabs(p.x - end.x) > std::fabs(p.x - start.x))
      setLeftEdge(r, p.x);
    else
      setRightEdge(r, p.x);
  }
  if (!inY) {
    if (std::fabs(p.y - end.y) > std::fabs(p.y - start.y))
      setTopEdge(r, p.y);
    else
      setBottomEdge(r, p.y);
  }
  return true;
}

}  // namespace geo
}  // namespace qdn
