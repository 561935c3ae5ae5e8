// The public point: x and y, doubles, in a plane whose y axis grows downward.
// A value, not a shared handle.
#pragma once

#include <vector>

#include "qdncoreAngle.h"

namespace qdn {
namespace geo {
class Point;
}  // namespace geo
namespace aip {
class Point;
}  // namespace aip

namespace core {

class TransformMatrix;

// The public members are the point; the internal point is a scratch copy that
// every operation first brings up to date from them.
class Point {
 public:
  Point();
  Point(double x, double y);
  Point(const Point& p);
  explicit Point(const geo::Point& p);
  virtual ~Point();

  virtual Point& operator=(const Point& p);
  // Each coordinate equal within the relative tolerance 2.220446049250313e-15:
  // abs(u - v) <= max(abs(u), abs(v)) * tolerance, so 0 equals only 0.
  virtual bool operator==(const Point& p) const;
  virtual bool operator!=(const Point& p) const;
  virtual Point operator+(const Point& p) const;
  virtual Point& operator+=(const Point& p);
  virtual Point operator-(const Point& p) const;
  virtual Point& operator-=(const Point& p);
  // -atan2(p.y - y, p.x - x) radians: up and to the right on screen is
  // positive.
  virtual Angle angleTo(const Point& p) const;
  virtual double distanceTo(const Point& p) const;
  // Both coordinates within abs(tolerance), strictly; exact when it is 0.
  virtual bool equalWithin(const Point& p, double tolerance) const;
  virtual double dot(const Point& p) const;
  // A new point moved by (dx, dy); this point stays where it is.
  virtual Point offset(double dx, double dy) const;
  // This point turned about `centre`, counter-clockwise on screen for a
  // positive angle; quarter turns are exact.
  virtual Point rotate(const Point& centre, const Angle& angle) const;
  // This point + (distance cos, -distance sin), snapped to 0 below 1e-10.
  virtual Point move(double distance, const Angle& angle) const;
  // (a x + c y + tx, b x + d y + ty) from the matrix's public values.
  virtual Point transform(const TransformMatrix& m) const;
  // Even-odd rule over the polygon of the points; false for none.
  virtual bool isInsidePolygon(const std::vector<Point>& points) const;

  // The internal point, brought up to date from x and y.
  const aip::Point& syncedImpl() const;

  double x;
  double y;

 private:
  aip::Point& sync() const;
  Point& copyBack();

  aip::Point* impl_;
};

// The lines through a1–a2 and b1–b2: false when they are parallel (the
// denominator within 1e-14 of zero; `out` untouched), else true with their
// meeting point in `out`. `onBoth` is set to false first and then tells
// whether that point lies on both segments (within about half a unit beyond
// either end).
bool segmentIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                         Point& out, bool& onBoth);

}  // namespace core
}  // namespace qdn
