// One cubic Bezier curve in artboard coordinates (times the document's scale
// factor): B(t) = (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3.
// Evaluation, splitting, lengths and reshaping go through the host's real
// Bezier suite; tangents, curvature and the arc test are computed here.
#pragma once

#include <AIRealBezier.h>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdngeoAngle.h"

namespace qdn {
namespace aip {

class PathSegPoint;

class Bezier {
 public:
  // Each constructor but the copy acquires the real Bezier suite once.
  // Four points at (0, 0).
  Bezier();
  Bezier(const Bezier& b);
  Bezier(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3);
  // The host curve's points with y negated, not scaled.
  explicit Bezier(const AIRealBezier& b);
  // The curve from a's anchor out of its out handle, into b's in handle and
  // anchor.
  Bezier(const PathSegPoint& a, const PathSegPoint& b);
  Bezier& operator=(const Bezier&) = delete;
  virtual ~Bezier();

  virtual ArtboardPoint startPoint() const;
  virtual ArtboardPoint controlPoint1() const;
  virtual ArtboardPoint controlPoint2() const;
  virtual ArtboardPoint endPoint() const;
  // Asks the host to move both control points so that the curve passes
  // through `point` at t (clamped to 0 .. 1); the host's answer (false at the
  // ends, where the curve is unchanged).
  virtual bool adjustThroughPoint(const ArtboardPoint& point, double t);
  // The pieces before and after t (clamped to 0 .. 1), as two new curves
  // owned by the caller.
  virtual void split(double t, Bezier*& outA, Bezier*& outB) const;
  // A new curve (owned by the caller) for the part between the parameters,
  // in either order; a piece of length 0 keeps its control point on its
  // anchor.
  virtual Bezier* subCurve(double t1, double t2) const;
  // The point at t, clamped to 0 .. 1.
  virtual ArtboardPoint pointAt(double t) const;
  virtual double length() const;
  // The length between two parameters, in either order.
  virtual double lengthBetween(double t1, double t2) const;
  // The parameter at which the curve has run `length`: 0 below 0, 1 beyond
  // the curve's length.
  virtual double parameterAtLength(double length) const;
  // The four points of a host curve, y negated, not scaled.
  virtual void setFromHostBezier(const AIRealBezier& b);
  virtual void set(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2,
                   const ArtboardPoint& p3);
  // The direction of travel at t (clamped); at the ends a retracted handle
  // gives the direction toward the other control point.
  virtual geo::Angle tangentAngle(double t) const;
  // The tangent turned a quarter counter-clockwise.
  virtual geo::Angle normalAngle(double t) const;
  // Whether the curve leaves its chord: false only when both control points
  // lie on the chord in order from the start anchor to the end.
  virtual bool isCurved() const;
  virtual bool radiusOfCurvature(double t, double& outRadius) const;
  virtual bool centerOfCurvature(double t, ArtboardPoint& outCentre) const;
  // True when the curve bends at t, with the radius and centre of its
  // curvature there; false leaves radius 0 and centre (0, 0).
  virtual bool curvature(double t, double& outRadius, ArtboardPoint& outCentre) const;
  // Whether the radius of curvature is the same along the curve (sampled from
  // a random start); false when a handle is retracted or the curve is
  // straight anywhere it is sampled.
  virtual bool isCircularArc() const;
  // The rectangle holding the four control points, normalised: origin at the
  // least coordinates, size not negative, whichever way the curve runs.
  virtual ArtboardRect bounds() const;
  // False for null; else the four points pairwise within 1e-4.
  virtual bool operator==(const Bezier* b) const;

  // The host curve: each point's host point divided by the scale factor.
  AIRealBezier toHostBezier() const;

 private:
  // Where the normals at the curve's ends meet (see the definition); false
  // when they do not.
  bool endNormalsMeet(ArtboardPoint& outCentre) const;

  ArtboardPoint p0_;
  ArtboardPoint p1_;
  ArtboardPoint p2_;
  ArtboardPoint p3_;
};

// The four control points of one cubic curve, for the computations the
// framework does on a curve's points without the host: on a curve in
// artboard coordinates, each is in artboard coordinates.
struct CubicCurve {
  ArtboardPoint p[4];

  ArtboardPoint at(double t) const;
  // B'(t).
  ArtboardPoint derivativeAt(double t) const;
  // The two halves at t = 1/2 (de Casteljau): each the exact half of the
  // curve, held by its control points' box.
  void halves(CubicCurve& first, CubicCurve& second) const;
  // The part of the curve from t = from to t = to (0 <= from <= to <= 1),
  // exact.
  CubicCurve part(double from, double to) const;
  // The box of the four control points, which holds the curve.
  ArtboardRect controlBox() const;
  // The length of the control polygon: never less than the curve's.
  double polygonLength() const;
  // The integral of x dy along the curve, exact: summed around a closed
  // outline, its signed area.
  double xdy() const;
};

}  // namespace aip
}  // namespace qdn
