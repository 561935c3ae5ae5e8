/*
 * Offers a curve of four points as a value type, passing the geometry on to an aip::Bezier held in
 * impl_. Points go in through in(), and points, angles and rectangles are wrapped in their public
 * types on the way out. Each object owns its impl_ alone, and the methods use it without a null
 * check, so it must stay set from construction to destruction.
 */
#include "qdncoreBezier.h"

#include <new>

#include "qdnaipBezier.h"

namespace qdn {
namespace core {

namespace {

// Returns a reference, so p has to outlive its use; here that is the same call.
const aip::ArtboardPoint& in(const ArtboardPoint& p) { return p.syncedImpl(); }

}  // namespace

Bezier::Bezier() : impl_(new aip::Bezier()) {}

Bezier::Bezier(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3)
    : impl_(new aip::Bezier(in(p0), in(p1), in(p2), in(p3))) {}

Bezier::Bezier(const Bezier& b) : impl_(new aip::Bezier(*b.impl_)) {}

// Copies the curve; b stays the caller's.
Bezier::Bezier(const aip::Bezier& b) : impl_(new aip::Bezier(b)) {}

Bezier::~Bezier() { delete impl_; }

Bezier& Bezier::operator=(const Bezier& b) {
  // Copies the points into the existing curve, so that the two objects never share an impl_ that
  // both destructors would delete.
  if (this != &b) impl_->set(b.impl_->startPoint(), b.impl_->controlPoint1(), b.impl_->controlPoint2(),
                             b.impl_->endPoint());
  return *this;
}

ArtboardPoint Bezier::startPoint() const { return ArtboardPoint(impl_->startPoint()); }
ArtboardPoint Bezier::controlPoint1() const { return ArtboardPoint(impl_->controlPoint1()); }
ArtboardPoint Bezier::controlPoint2() const { return ArtboardPoint(impl_->controlPoint2()); }
ArtboardPoint Bezier::endPoint() const { return ArtboardPoint(impl_->endPoint()); }

bool Bezier::adjustThroughPoint(const ArtboardPoint& point, double t) { return impl_->adjustThroughPoint(in(point), t); }

void Bezier::split(double t, Bezier& outA, Bezier& outB) const {
  aip::Bezier *a = nullptr, *b = nullptr;
  // Both parts exist before an old curve is deleted, so outA or outB may be this very object. If
  // both are the same object, it ends up with b.
  impl_->split(t, a, b);
  delete outA.impl_;
  outA.impl_ = a;
  delete outB.impl_;
  outB.impl_ = b;
}

Bezier Bezier::subCurve(double t1, double t2) const {
  aip::Bezier* part = impl_->subCurve(t1, t2);
  // The part is owned here: result takes a copy, then the part is deleted.
  Bezier result(*part);
  delete part;
  return result;
}

ArtboardPoint Bezier::pointAt(double t) const { return ArtboardPoint(impl_->pointAt(t)); }
double Bezier::length() const { return impl_->length(); }
double Bezier::lengthBetween(double t1, double t2) const { return impl_->lengthBetween(t1, t2); }
double Bezier::parameterAtLength(double length) const { return impl_->parameterAtLength(length); }

void Bezier::set(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3) {
  impl_->set(in(p0), in(p1), in(p2), in(p3));
}

Angle Bezier::tangentAngle(double t) const { return Angle(impl_->tangentAngle(t)); }
Angle Bezier::normalAngle(double t) const { return Angle(impl_->normalAngle(t)); }
bool Bezier::isCurved() const { return impl_->isCurved(); }
bool Bezier::radiusOfCurvature(double t, double& outRadius) const { return impl_->radiusOfCurvature(t, outRadius); }

bool Bezier::centerOfCurvature(double t, ArtboardPoint& outCentre) const {
  aip::ArtboardPoint centre;
  const bool bends = impl_->centerOfCurvature(t, centre);
  // Written whatever the answer, so the caller must check the result before using the centre.
  outCentre = ArtboardPoint(centre);
  return bends;
}

bool Bezier::curvature(double t, double& outRadius, ArtboardPoint& outCentre) const {
  aip::ArtboardPoint centre;
  const bool bends = impl_->curvature(t, outRadius, centre);
  outCentre = ArtboardPoint(centre);
  return bends;
}

bool Bezier::isCircularArc() const { return impl_->isCircularArc(); }
ArtboardRect Bezier::bounds() const { return ArtboardRect(impl_->bounds()); }
// Dereferencing the left side calls the curve's own comparison; comparing two pointers would make
// separate objects with equal points differ.
bool Bezier::operator==(const Bezier& b) const { return *impl_ == b.impl_; }
bool Bezier::operator!=(const Bezier& b) const { return !(*this == b); }

}  // namespace core
}  // namespace qdn
