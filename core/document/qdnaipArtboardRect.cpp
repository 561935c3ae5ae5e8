/*
 * Keeps a rectangle as its top-left origin plus a size, with y growing downward, and derives the
 * right and bottom edges from the two. Host rectangles have their y values negated on the way in
 * and out. Most of the geometry converts to geo::Rect, calls the geo code and converts back, while
 * the edge setters and assignment hand this object to geo helpers directly. Nothing here sorts the
 * corners, so a negative width or height is kept as given.
 */
#include "qdnaipArtboardRect.h"

#include <cmath>

#include "qdngeoLines.h"

namespace qdn {
namespace aip {

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
}  // namespace

ArtboardRect::ArtboardRect() {}

ArtboardRect::ArtboardRect(const ArtboardRect& r) : origin(r.origin), size(r.size) {}

ArtboardRect::ArtboardRect(const ArtboardPoint& origin, const Size& size)
    : origin(origin), size(size) {}

// The points are taken in the order given: (10, 10) and (0, 0) make a size of (-10, -10), with
// left() at 10 and right() at 0.
ArtboardRect::ArtboardRect(const ArtboardPoint& p1, const ArtboardPoint& p2)
    : origin(p1), size(p2.x - p1.x, p2.y - p1.y) {}

// The last two numbers are the opposite corner, not a size: (10, 20, 110, 70) is 100 wide and 50
// high.
ArtboardRect::ArtboardRect(double x1, double y1, double x2, double y2)
    : origin(x1, y1), size(x2 - x1, y2 - y1) {}

ArtboardRect::ArtboardRect(const AIRealRect& r) { setFromHostRect(r); }

ArtboardRect::~ArtboardRect() {}

// Host y grows upward, so the height is top minus bottom: host top 700 and bottom 100 give origin
// y -700, height 600 and bottom() -100.
void ArtboardRect::setFromHostRect(const AIRealRect& r) {
  origin = ArtboardPoint(r.left, -r.top);
  size = Size(r.right - r.left, r.top - r.bottom);
}

// The initialiser is positional, in the host's order left, top, right, bottom. Right and bottom
// are sums of origin and size, so a round trip can differ in the last bits.
AIRealRect ArtboardRect::hostRect() const {
  return AIRealRect{left(), -top(), right(), -bottom()};
}

double ArtboardRect::left() const { return origin.x; }
double ArtboardRect::top() const { return origin.y; }
double ArtboardRect::right() const { return origin.x + size.width; }
double ArtboardRect::bottom() const { return origin.y + size.height; }

void ArtboardRect::setLeft(double v) { geo::setLeftEdge(*this, v); }
void ArtboardRect::setTop(double v) { geo::setTopEdge(*this, v); }
void ArtboardRect::setRight(double v) { geo::setRightEdge(*this, v); }
void ArtboardRect::setBottom(double v) { geo::setBottomEdge(*this, v); }

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
  return fromGeoRect(toGeoRect().inset(dx, dy));
}

ArtboardPoint ArtboardRect::topLeft() const { return origin; }
ArtboardPoint ArtboardRect::topCenter() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().topCenter());
}
ArtboardPoint ArtboardRect::topRight() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().topRight());
}
ArtboardPoint ArtboardRect::midLeft() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().midLeft());
}
ArtboardPoint ArtboardRect::center() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().center());
}
ArtboardPoint ArtboardRect::midRight() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().midRight());
}
ArtboardPoint ArtboardRect::bottomLeft() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().bottomLeft());
}
ArtboardPoint ArtboardRect::bottomCenter() const {
  return ArtboardPoint::fromGeoPoint(toGeoRect().bottomCenter());
}
ArtboardPoint ArtboardRect::bottomRight() const {
  return origin + ArtboardPoint(size.width, size.height);
}

// The code is passed on as it is; __pinPointToAip is not applied here.
ArtboardPoint ArtboardRect::pointAt(int32_t code) const {
  return geo::pinPoint(*this, code);
}

// Compares opposite corners, so differences in origin and size add up. With tolerance 1, a left
// edge off by 0.9 and a width larger by 0.9 put the right edges 1.8 apart, and the rectangles
// don't match.
bool ArtboardRect::equalWithin(const ArtboardRect& r, double tolerance) const {
  return topLeft().equalWithin(r.topLeft(), tolerance) &&
         bottomRight().equalWithin(r.bottomRight(), tolerance);
}

// Works on a copy, so a false result leaves this rectangle untouched.
bool ArtboardRect::includePoint(const ArtboardPoint& p) {
  geo::Rect grown = toGeoRect();
  if (!geo::includePoint(grown, p.toGeoPoint())) return false;
  *this = fromGeoRect(grown);
  return true;
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& r) const {
  return fromGeoRect(geo::unionOf(toGeoRect(), r.toGeoRect()));
}

// The origin stays fixed, so the rectangle grows or shrinks from its top-left corner, not its
// centre.
ArtboardRect ArtboardRect::scaledSize(double sx, double sy) const {
  return ArtboardRect(origin, Size(size.width * sx, size.height * sy));
}

// `out` is overwritten even when the result is false, so test the result before using it.
bool ArtboardRect::intersection(const ArtboardRect& r, ArtboardRect& out) const {
  geo::Rect common;
  bool overlap = geo::intersectionOf(toGeoRect(), r.toGeoRect(), common);
  out = fromGeoRect(common);
  return overlap;
}

// An ellipse of the same proportions through all four corners has axes √2 times the sides, written
// here as 2 / √2: 100 by 50 gives about 141.4 by 70.7. fabs keeps the axes positive for a negative
// size. The height is both returned and stored.
double ArtboardRect::circumscribedEllipseSize(double& outWidth, double& outHeight) const {
  outWidth = std::fabs(2 * size.width) / kSqrt2;
  outHeight = std::fabs(2 * size.height) / kSqrt2;
  return outHeight;
}

int32_t ArtboardRect::lineIntersections(const ArtboardPoint& p, const ArtboardPoint& q,
                                        const geo::Angle& angle, ArtboardPoint& out1,
                                        ArtboardPoint& out2) const {
  // Seeded from the outputs because both are written back whatever the count: a point the geo
  // function doesn't set keeps the caller's value.
  geo::Point first = out1.toGeoPoint(), second = out2.toGeoPoint();
  int32_t count = geo::rectLineIntersections(toGeoRect(), p.toGeoPoint(), q.toGeoPoint(), angle,
                                             first, second);
  out1 = ArtboardPoint::fromGeoPoint(first);
  out2 = ArtboardPoint::fromGeoPoint(second);
  return count;
}

int32_t ArtboardRect::lineIntersectionsUnrotated(const ArtboardPoint& p, const ArtboardPoint& q,
                                                 ArtboardPoint& out1, ArtboardPoint& out2) const {
  return lineIntersections(p, q, geo::Angle(), out1, out2);
}

// The source comes first and the destination second in copyRect.
ArtboardRect& ArtboardRect::operator=(const ArtboardRect& r) {
  geo::copyRect(r, *this);
  return *this;
}

bool ArtboardRect::containsPoint(const ArtboardPoint& p) const {
  return toGeoRect().containsPoint(p.toGeoPoint());
}

bool ArtboardRect::overlaps(const ArtboardRect& r) const {
  return toGeoRect().overlaps(r.toGeoRect());
}

double ArtboardRect::area() const { return toGeoRect().area(); }

double ArtboardRect::perimeter() const { return toGeoRect().perimeter(); }

geo::Rect ArtboardRect::toGeoRect() const {
  return geo::Rect(origin.x, origin.y, size.width, size.height);
}

ArtboardRect ArtboardRect::fromGeoRect(const geo::Rect& r) {
  return ArtboardRect(ArtboardPoint(r.origin.x, r.origin.y), Size(r.size));
}

}  // namespace aip

namespace core {

// Codes 2 to 9 pass through, and everything else becomes 1: 9 stays 9, while 0, -3 and 10 give 1.
int32_t __pinPointToAip(int32_t code) { return code >= 2 && code <= 9 ? code : 1; }

}  // namespace core
}  // namespace qdn
