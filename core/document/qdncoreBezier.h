// The public cubic Bezier curve: a value owning one internal curve, in the
// document's artboard coordinates (see qdnaipBezier.h for what each operation
// answers).
#pragma once

#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"

namespace qdn {
namespace aip {
class Bezier;
}  // namespace aip

namespace core {

class Bezier {
 public:
  // Four points at (0, 0).
  Bezier();
  Bezier(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3);
  Bezier(const Bezier& b);
  // Keeps a copy of `b`.
  explicit Bezier(const aip::Bezier& b);
  virtual ~Bezier();

  // Copies the four points (nothing for the same object).
  virtual Bezier& operator=(const Bezier& b);
  virtual ArtboardPoint startPoint() const;
  virtual ArtboardPoint controlPoint1() const;
  virtual ArtboardPoint controlPoint2() const;
  virtual ArtboardPoint endPoint() const;
  virtual bool adjustThroughPoint(const ArtboardPoint& point, double t);
  // Replaces the curves of `outA` and `outB` with the pieces before and after
  // t.
  virtual void split(double t, Bezier& outA, Bezier& outB) const;
  virtual Bezier subCurve(double t1, double t2) const;
  virtual ArtboardPoint pointAt(double t) const;
  virtual double length() const;
  virtual double lengthBetween(double t1, double t2) const;
  virtual double parameterAtLength(double length) const;
  virtual void set(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2,
                   const ArtboardPoint& p3);
  virtual Angle tangentAngle(double t) const;
  virtual Angle normalAngle(double t) const;
  virtual bool isCurved() const;
  virtual bool radiusOfCurvature(double t, double& outRadius) const;
  virtual bool centerOfCurvature(double t, ArtboardPoint& outCentre) const;
  virtual bool curvature(double t, double& outRadius, ArtboardPoint& outCentre) const;
  virtual bool isCircularArc() const;
  virtual ArtboardRect bounds() const;
  virtual bool operator==(const Bezier& b) const;
  virtual bool operator!=(const Bezier& b) const;

  const aip::Bezier& impl() const { return *impl_; }

 private:
  aip::Bezier* impl_;
};

}  // namespace core
}  // namespace qdn
