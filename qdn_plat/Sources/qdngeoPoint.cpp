#include "qdngeoPoint.h"

namespace qdn {
namespace geo {

Point::Point() : x(0), y(0) {}

Point::Point(double x, double y) : x(x), y(y) {}

Point::Point(const Point& p) : x(p.x), y(p.y) {}

Point::~Point() {}

Point& Point::operator=(const Point& p) {
  x = p.x;
  y = p.y;
  return *this;
}

Point Point::operator+(const Point& p) const { return Point(x + p.x, y + p.y); }

Point& Point::operator+=(const Point& p) { return *this = *this + p; }

Point Point::operator-(const Point& p) const { return Point(x - p.x, y - p.y); }

Point& Point::operator-=(const Point& p) { return *this = *this - p; }

Point Point::offset(double dx, double dy) const { return Point(x + dx, y + dy); }

// A ray from the point towards +x crosses the polygon's edges; an odd number of
// crossings means inside. The comparisons are strict, so a point on a
// horizontal edge or a vertex has no separate rule, and the division happens
// only for an edge that straddles the point's y (its two ends differ in y).
bool Point::isInsidePolygon(const Point* points, uint32_t count) const {
  if (count == 0 || !points) return false;
  bool inside = false;
  for (uint32_t i = 0, j = count - 1; i < count; j = i++) {
    const Point& pi = points[i];
    const Point& pj = points[j];
    if ((pi.y > y) != (pj.y > y)) {
      double xc = (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x;
      if (xc > x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace geo
}  // namespace qdn
