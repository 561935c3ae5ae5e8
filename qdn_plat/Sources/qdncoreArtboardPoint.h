// The public artboard point: x and y, doubles, in the document's artboard
// coordinates (y grows downward). A value, not a shared handle. Unlike
// qdn::core::Point it compares exactly and has order comparisons and
// component-wise products and quotients.
#pragma once

#include <vector>

#include "qdncoreAngle.h"

namespace qdn {
namespace aip {
class ArtboardPoint;
}  // namespace aip

namespace core {

class TransformMatrix;

// The public members are the point; the internal artboard point is a scratch
// copy that every operation first brings up to date from them.
class ArtboardPoint {
 public:
  ArtboardPoint();
  ArtboardPoint(double x, double y);
  ArtboardPoint(const ArtboardPoint& p);
  explicit ArtboardPoint(const aip::ArtboardPoint& p);
  virtual ~ArtboardPoint();

  // Both coordinates within abs(tolerance), strictly; exact when it is 0.
  virtual bool equalWithin(const ArtboardPoint& p, double tolerance) const;
  virtual double dot(const ArtboardPoint& p) const;
  virtual ArtboardPoint offset(double dx, double dy) const;
  // This point turned about `centre`, counter-clockwise on screen for a
  // positive angle.
  virtual ArtboardPoint rotate(const ArtboardPoint& centre, const Angle& angle) const;
  // This point + (distance cos, -distance sin), snapped to 0 below 1e-10.
  virtual ArtboardPoint move(double distance, const Angle& angle) const;
  // (a x + c y + tx, b x + d y + ty).
  virtual ArtboardPoint transform(const TransformMatrix& m) const;
  // Even-odd rule over the polygon of the points; false for none.
  virtual bool isInsidePolygon(const std::vector<ArtboardPoint>& points) const;
  virtual ArtboardPoint& operator=(const ArtboardPoint& p);
  // Exact comparison of both coordinates.
  virtual bool operator==(const ArtboardPoint& p) const;
  virtual bool operator!=(const ArtboardPoint& p) const;
  // Each holds only when it holds for x and for y.
  virtual bool operator<(const ArtboardPoint& p) const;
  virtual bool operator<=(const ArtboardPoint& p) const;
  virtual bool operator>(const ArtboardPoint& p) const;
  virtual bool operator>=(const ArtboardPoint& p) const;
  // Component by component, or the number on both coordinates; division by
  // zero follows IEEE arithmetic.
  virtual ArtboardPoint operator+(const ArtboardPoint& p) const;
  virtual ArtboardPoint operator+(double v) const;
  virtual ArtboardPoint operator-(const ArtboardPoint& p) const;
  virtual ArtboardPoint operator-(double v) const;
  virtual ArtboardPoint operator*(const ArtboardPoint& p) const;
  virtual ArtboardPoint operator*(double v) const;
  virtual ArtboardPoint operator/(const ArtboardPoint& p) const;
  virtual ArtboardPoint operator/(double v) const;
  virtual ArtboardPoint& operator+=(const ArtboardPoint& p);
  virtual ArtboardPoint& operator+=(double v);
  virtual ArtboardPoint& operator-=(const ArtboardPoint& p);
  virtual ArtboardPoint& operator-=(double v);
  virtual ArtboardPoint& operator*=(const ArtboardPoint& p);
  virtual ArtboardPoint& operator*=(double v);
  virtual ArtboardPoint& operator/=(const ArtboardPoint& p);
  virtual ArtboardPoint& operator/=(double v);
  // -atan2(p.y - y, p.x - x) radians.
  virtual Angle angleTo(const ArtboardPoint& p) const;
  virtual double distanceTo(const ArtboardPoint& p) const;

  // The internal point, brought up to date from x and y.
  const aip::ArtboardPoint& syncedImpl() const;

  double x;
  double y;

 private:
  aip::ArtboardPoint& sync() const;
  ArtboardPoint& copyBack();

  aip::ArtboardPoint* impl_;
};

}  // namespace core
}  // namespace qdn
