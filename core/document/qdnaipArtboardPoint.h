// Points in artboard coordinates, the document model's space: x grows to the
// right and y downward. The host keeps the same positions with y upward, so a
// host point (h, v) is the artboard point (h, -v). Nothing here applies the
// document's scale factor (see qdnaipHostGeometry.h).
#pragma once

#include <AITypes.h>

#include "qdngeoAngle.h"
#include "qdngeoPoint.h"
#include "qdngeoTransformMatrix.h"

namespace qdn {
namespace aip {

class ArtboardPoint {
 public:
  ArtboardPoint();
  ArtboardPoint(double x, double y);
  ArtboardPoint(const ArtboardPoint& p);
  // x = h, y = -v.
  explicit ArtboardPoint(const AIRealPoint& p);
  // (d cos a, -d sin a), sine and cosine snapped to 0 below 1e-10.
  ArtboardPoint(double distance, const geo::Angle& angle);
  virtual ~ArtboardPoint();

  // x = h, y = -v.
  virtual void setFromHostPoint(const AIRealPoint& p);
  // (x, -y).
  virtual AIRealPoint hostPoint() const;
  // Both coordinates differ by less than abs(tolerance); exactly equal when
  // the tolerance is 0.
  virtual bool equalWithin(const ArtboardPoint& p, double tolerance) const;
  virtual double dot(const ArtboardPoint& p) const;
  virtual ArtboardPoint offset(double dx, double dy) const;
  // This point turned about `centre`; a positive angle turns counter-clockwise
  // on screen.
  virtual ArtboardPoint rotate(const ArtboardPoint& centre, const geo::Angle& angle) const;
  // This point + (d cos a, -d sin a), snapped as the polar constructor.
  virtual ArtboardPoint move(double distance, const geo::Angle& angle) const;
  // (a x + c y + tx, b x + d y + ty).
  virtual ArtboardPoint transform(const geo::TransformMatrix& m) const;
  // Exact comparison of both coordinates.
  virtual bool operator==(const ArtboardPoint& p) const;
  virtual bool operator!=(const ArtboardPoint& p) const;
  // Each holds only when the relation holds for x and for y: (1, 7) and (2, 6)
  // are neither < nor > each other.
  virtual bool operator<(const ArtboardPoint& p) const;
  virtual bool operator<=(const ArtboardPoint& p) const;
  virtual bool operator>(const ArtboardPoint& p) const;
  virtual bool operator>=(const ArtboardPoint& p) const;
  // Component by component with a point, or the number on both coordinates.
  // Division by zero follows IEEE arithmetic.
  virtual ArtboardPoint operator+(const ArtboardPoint& p) const;
  virtual ArtboardPoint plusScalar(double v) const;
  virtual ArtboardPoint operator-(const ArtboardPoint& p) const;
  virtual ArtboardPoint minusScalar(double v) const;
  virtual ArtboardPoint operator*(const ArtboardPoint& p) const;
  virtual ArtboardPoint timesScalar(double v) const;
  virtual ArtboardPoint operator/(const ArtboardPoint& p) const;
  virtual ArtboardPoint dividedByScalar(double v) const;
  virtual ArtboardPoint& operator+=(const ArtboardPoint& p);
  virtual ArtboardPoint& plusScalarInPlace(double v);
  virtual ArtboardPoint& operator-=(const ArtboardPoint& p);
  virtual ArtboardPoint& minusScalarInPlace(double v);
  virtual ArtboardPoint& operator*=(const ArtboardPoint& p);
  virtual ArtboardPoint& timesScalarInPlace(double v);
  virtual ArtboardPoint& operator/=(const ArtboardPoint& p);
  virtual ArtboardPoint& dividedByScalarInPlace(double v);
  // -atan2(p.y - y, p.x - x) radians: counter-clockwise on screen is positive.
  virtual geo::Angle angleTo(const ArtboardPoint& p) const;
  virtual double distanceTo(const ArtboardPoint& p) const;

  ArtboardPoint& operator=(const ArtboardPoint& p);

  // This point is the first end of line A (this, a2), intersected with line B
  // (b1, b2). Parallel lines (denominator within 1e-14 of zero): false and
  // `out` untouched.
  bool lineIntersection(const ArtboardPoint& a2, const ArtboardPoint& b1,
                        const ArtboardPoint& b2, ArtboardPoint& out) const;
  // As lineIntersection for segments; `onBoth` is false first and then tells
  // whether the meeting point lies on both segments (qdngeoLines.h).
  bool segmentIntersection(const ArtboardPoint& a2, const ArtboardPoint& b1,
                           const ArtboardPoint& b2, ArtboardPoint& out, bool& onBoth) const;

  // The same coordinates as the plane geometry's point, and back.
  geo::Point toGeoPoint() const;
  static ArtboardPoint fromGeoPoint(const geo::Point& p);

  double x;
  double y;
};

}  // namespace aip
}  // namespace qdn
