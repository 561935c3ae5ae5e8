/*
 * Does arithmetic, comparison and plane geometry on points whose y grows downward. The sign of y
 * is turned where a host point comes in or goes out, and again in the polar constructor and
 * angleTo, so that positive angles run counter-clockwise on screen. Rotation, matrix transforms
 * and intersections copy the coordinates unchanged into geo::Point, leave the work to the geo code
 * and copy the result back. The in-place operators assign the result of their value-returning
 * counterparts.
 */
#include "qdnaipArtboardPoint.h"

#include <cmath>

#include "qdngeoLines.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {
// Without the snap, cos of 90 degrees is about 6e-17 in doubles, and a straight vertical move
// would shift x slightly.
constexpr double kTrigTolerance = 1e-10;
}  // namespace

ArtboardPoint::ArtboardPoint() : x(0), y(0) {}

ArtboardPoint::ArtboardPoint(double x, double y) : x(x), y(y) {}

ArtboardPoint::ArtboardPoint(const ArtboardPoint& p) : x(p.x), y(p.y) {}

ArtboardPoint::ArtboardPoint(const AIRealPoint& p) : x(p.h), y(-p.v) {}

// Distance 10 at 90 degrees gives (0, -10), which is above the origin because y grows downward.
ArtboardPoint::ArtboardPoint(double distance, const geo::Angle& angle)
    : x(distance * angle.cos(kTrigTolerance)), y(-distance * angle.sin(kTrigTolerance)) {}

ArtboardPoint::~ArtboardPoint() {}

void ArtboardPoint::setFromHostPoint(const AIRealPoint& p) {
  x = p.h;
  y = -p.v;
}

AIRealPoint ArtboardPoint::hostPoint() const { return AIRealPoint{x, -y}; }

// Tests a square, not a circle: with tolerance 1, (0, 0) and (0.9, 0.9) match although they lie
// about 1.27 apart.
bool ArtboardPoint::equalWithin(const ArtboardPoint& p, double tolerance) const {
  return utils::approxEqual(x, p.x, tolerance) && utils::approxEqual(y, p.y, tolerance);
}

double ArtboardPoint::dot(const ArtboardPoint& p) const { return p.y * y + p.x * x; }

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
  return ArtboardPoint(x + dx, y + dy);
}

ArtboardPoint ArtboardPoint::rotate(const ArtboardPoint& centre, const geo::Angle& angle) const {
  return fromGeoPoint(geo::rotateAbout(toGeoPoint(), centre.toGeoPoint(), angle));
}

ArtboardPoint ArtboardPoint::move(double distance, const geo::Angle& angle) const {
  return *this + ArtboardPoint(distance, angle);
}

ArtboardPoint ArtboardPoint::transform(const geo::TransformMatrix& m) const {
  return fromGeoPoint(m.transformPoint(toGeoPoint()));
}

bool ArtboardPoint::operator==(const ArtboardPoint& p) const { return x == p.x && y == p.y; }
bool ArtboardPoint::operator!=(const ArtboardPoint& p) const { return !(*this == p); }
// These relations are no total order, so they can't serve as a sort or map key. (1, 2) <= (1, 3)
// holds although neither < nor == does.
bool ArtboardPoint::operator<(const ArtboardPoint& p) const { return x < p.x && y < p.y; }
bool ArtboardPoint::operator<=(const ArtboardPoint& p) const { return x <= p.x && y <= p.y; }
bool ArtboardPoint::operator>(const ArtboardPoint& p) const { return x > p.x && y > p.y; }
bool ArtboardPoint::operator>=(const ArtboardPoint& p) const { return x >= p.x && y >= p.y; }

ArtboardPoint ArtboardPoint::operator+(const ArtboardPoint& p) const {
  return ArtboardPoint(x + p.x, y + p.y);
}
ArtboardPoint ArtboardPoint::plusScalar(double v) const { return ArtboardPoint(x + v, y + v); }
ArtboardPoint ArtboardPoint::operator-(const ArtboardPoint& p) const {
  return ArtboardPoint(x - p.x, y - p.y);
}
ArtboardPoint ArtboardPoint::minusScalar(double v) const { return ArtboardPoint(x - v, y - v); }
ArtboardPoint ArtboardPoint::operator*(const ArtboardPoint& p) const {
  return ArtboardPoint(x * p.x, y * p.y);
}
ArtboardPoint ArtboardPoint::timesScalar(double v) const { return ArtboardPoint(x * v, y * v); }
ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& p) const {
  return ArtboardPoint(x / p.x, y / p.y);
}
ArtboardPoint ArtboardPoint::dividedByScalar(double v) const {
  return ArtboardPoint(x / v, y / v);
}

// The right side is computed in full before the assignment, so a point may be its own operand: p
// += p doubles both coordinates.
ArtboardPoint& ArtboardPoint::operator+=(const ArtboardPoint& p) { return *this = *this + p; }
ArtboardPoint& ArtboardPoint::plusScalarInPlace(double v) { return *this = plusScalar(v); }
ArtboardPoint& ArtboardPoint::operator-=(const ArtboardPoint& p) { return *this = *this - p; }
ArtboardPoint& ArtboardPoint::minusScalarInPlace(double v) { return *this = minusScalar(v); }
ArtboardPoint& ArtboardPoint::operator*=(const ArtboardPoint& p) { return *this = *this * p; }
ArtboardPoint& ArtboardPoint::timesScalarInPlace(double v) { return *this = timesScalar(v); }
ArtboardPoint& ArtboardPoint::operator/=(const ArtboardPoint& p) { return *this = *this / p; }
ArtboardPoint& ArtboardPoint::dividedByScalarInPlace(double v) {
  return *this = dividedByScalar(v);
}

// The inverse of move: from (0, 0) to (0, -10), atan2 gives -90 degrees and the minus makes it 90.
// Coinciding points give a zero angle, not an error.
geo::Angle ArtboardPoint::angleTo(const ArtboardPoint& p) const {
  return geo::Angle(-std::atan2(p.y - y, p.x - x), geo::Angle::Radians);
}

double ArtboardPoint::distanceTo(const ArtboardPoint& p) const {
  double dx = p.x - x, dy = p.y - y;
  return std::sqrt(dx * dx + dy * dy);
}

ArtboardPoint& ArtboardPoint::operator=(const ArtboardPoint& p) {
  x = p.x;
  y = p.y;
  return *this;
}

// The result goes through a local, so `out` changes only on success and may be the same object as
// one of the inputs.
bool ArtboardPoint::lineIntersection(const ArtboardPoint& a2, const ArtboardPoint& b1,
                                     const ArtboardPoint& b2, ArtboardPoint& out) const {
  geo::Point meet;
  if (!geo::lineIntersection(toGeoPoint(), a2.toGeoPoint(), b1.toGeoPoint(), b2.toGeoPoint(),
                             meet))
    return false;
  out = fromGeoPoint(meet);
  return true;
}

// `onBoth` goes straight to the geo function, so unlike `out` it can change even when the result
// is false. Callers that need a real crossing must test it as well as the return value.
bool ArtboardPoint::segmentIntersection(const ArtboardPoint& a2, const ArtboardPoint& b1,
                                        const ArtboardPoint& b2, ArtboardPoint& out,
                                        bool& onBoth) const {
  geo::Point meet;
  if (!geo::segmentIntersection(toGeoPoint(), a2.toGeoPoint(), b1.toGeoPoint(),
                                b2.toGeoPoint(), meet, onBoth))
    return false;
  out = fromGeoPoint(meet);
  return true;
}

// No sign change here, unlike hostPoint: the geo code sees y growing downward too.
geo::Point ArtboardPoint::toGeoPoint() const { return geo::Point(x, y); }

ArtboardPoint ArtboardPoint::fromGeoPoint(const geo::Point& p) { return ArtboardPoint(p.x, p.y); }

}  // namespace aip
}  // namespace qdn
