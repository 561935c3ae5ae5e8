/*
 * Keeps x and y as the real state of a point, with an owned internal point as scratch space for
 * the geometry routines. Operations that need the internal type go through sync, which refreshes
 * it; the in-place operators then call copyBack to publish the result. Simpler formulas work on x
 * and y alone.
 */
#include "qdncorePoint.h"

#include <cmath>

#include "qdnaipGeometry.h"
#include "qdncoreTransformMatrix.h"
#include "qdngeoLines.h"
#include "qdngeoTransformMatrix.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace core {

namespace {
// Passed to cos and sin in move, so that a quarter turn leaves no tiny remainder on the other
// axis.
constexpr double kTrigTolerance = 1e-10;
}  // namespace

Point::Point() : x(0), y(0), impl_(new aip::Point()) {}

Point::Point(double x, double y) : x(x), y(y), impl_(new aip::Point(x, y)) {}

Point::Point(const Point& p) : x(p.x), y(p.y), impl_(new aip::Point(p.x, p.y)) {}

Point::Point(const geo::Point& p) : x(p.x), y(p.y), impl_(new aip::Point(p)) {}

Point::~Point() { delete impl_; }

Point& Point::operator=(const Point& p) {
  // The internal point may stay out of date here, because sync rewrites it before use.
  x = p.x;
  y = p.y;
  return *this;
}

bool Point::operator==(const Point& p) const {
  return utils::relativelyEqual(x, p.x) && utils::relativelyEqual(y, p.y);
}

bool Point::operator!=(const Point& p) const { return !(*this == p); }

Point Point::operator+(const Point& p) const { return Point(sync() + p.syncedImpl()); }

Point& Point::operator+=(const Point& p) {
  sync() += p.syncedImpl();
  return copyBack();
}

Point Point::operator-(const Point& p) const { return Point(sync() - p.syncedImpl()); }

Point& Point::operator-=(const Point& p) {
  sync() -= p.syncedImpl();
  return copyBack();
}

Angle Point::angleTo(const Point& p) const {
  // The minus sign allows for y growing downward: from (0, 0) to (0, -10), atan2 gives -pi/2 and
  // the result is +pi/2, straight up.
  return Angle(-std::atan2(p.y - y, p.x - x), Angle::Radians);
}

double Point::distanceTo(const Point& p) const {
  double dx = p.x - x, dy = p.y - y;
  return std::sqrt(dx * dx + dy * dy);
}

bool Point::equalWithin(const Point& p, double tolerance) const {
  return utils::approxEqual(x, p.x, tolerance) && utils::approxEqual(y, p.y, tolerance);
}

double Point::dot(const Point& p) const { return p.y * y + p.x * x; }

Point Point::offset(double dx, double dy) const { return Point(sync().offset(dx, dy)); }

Point Point::rotate(const Point& centre, const Angle& angle) const {
  return Point(geo::rotateAbout(sync(), centre.syncedImpl(), angle.impl()));
}

Point Point::move(double distance, const Angle& angle) const {
  return *this + Point(distance * angle.cos(kTrigTolerance), -distance * angle.sin(kTrigTolerance));
}

Point Point::transform(const TransformMatrix& m) const {
  // With a=0, b=1, c=-1, d=0, tx=5, ty=0, the point (2, 3) becomes (-3+5, 2+0) = (2, 2).
  return Point(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

bool Point::isInsidePolygon(const std::vector<Point>& points) const {
  if (points.empty()) return false;
  std::vector<geo::Point> polygon;
  polygon.reserve(points.size());
  // The polygon routine takes a contiguous array of geo::Point, so the coordinates are copied out.
  for (const Point& p : points) polygon.emplace_back(p.x, p.y);
  return sync().isInsidePolygon(polygon.data(), static_cast<uint32_t>(polygon.size()));
}

const aip::Point& Point::syncedImpl() const { return sync(); }

aip::Point& Point::sync() const {
  // A const method can write here because constness covers the pointer, not its target. A
  // reference returned earlier shows later changes to x or y only after another sync.
  impl_->x = x;
  impl_->y = y;
  return *impl_;
}

Point& Point::copyBack() {
  // Without this step the next sync would overwrite the result with the old x and y.
  x = impl_->x;
  y = impl_->y;
  return *this;
}

bool segmentIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                         Point& out, bool& onBoth) {
  geo::Point meet;
  if (!geo::segmentIntersection(a1.syncedImpl(), a2.syncedImpl(), b1.syncedImpl(),
                                b2.syncedImpl(), meet, onBoth))
    return false;
  // Written only after the inputs have been read, so `out` may be one of the four points.
  out.x = meet.x;
  out.y = meet.y;
  return true;
}

}  // namespace core
}  // namespace qdn
