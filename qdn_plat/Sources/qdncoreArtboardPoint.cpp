/*
 * Implements a point whose public x and y are the authority, while the arithmetic is done by an
 * internal artboard point. An operation calls sync() to load x and y into that scratch object,
 * syncs the other operand through syncedImpl(), then runs the internal method. Results that are
 * new points are wrapped in a new ArtboardPoint; the compound operators change the scratch object
 * and must finish with copyBack(). Between calls the scratch may be out of date, so it must not be
 * read without a sync.
 */
#include "qdncoreArtboardPoint.h"

#include "qdnaipArtboardPoint.h"
#include "qdnaipTransformMatrix.h"
#include "qdncoreTransformMatrix.h"
#include "qdngeoPoint.h"

namespace qdn {
namespace core {

ArtboardPoint::ArtboardPoint() : x(0), y(0), impl_(new aip::ArtboardPoint()) {}

ArtboardPoint::ArtboardPoint(double x, double y)
    : x(x), y(y), impl_(new aip::ArtboardPoint(x, y)) {}

// Built from p.x and p.y, not from p's internal point, which may still hold older coordinates if a
// caller has written to the public members.
ArtboardPoint::ArtboardPoint(const ArtboardPoint& p)
    : x(p.x), y(p.y), impl_(new aip::ArtboardPoint(p.x, p.y)) {}

ArtboardPoint::ArtboardPoint(const aip::ArtboardPoint& p)
    : x(p.x), y(p.y), impl_(new aip::ArtboardPoint(p)) {}

ArtboardPoint::~ArtboardPoint() { delete impl_; }

bool ArtboardPoint::equalWithin(const ArtboardPoint& p, double tolerance) const {
  return sync().equalWithin(p.syncedImpl(), tolerance);
}

double ArtboardPoint::dot(const ArtboardPoint& p) const { return sync().dot(p.syncedImpl()); }

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
  return ArtboardPoint(sync().offset(dx, dy));
}

ArtboardPoint ArtboardPoint::rotate(const ArtboardPoint& centre, const Angle& angle) const {
  // The centre is synced too, since its public coordinates may have changed. The angle needs no
  // such step because its value lives only in its internal object.
  return ArtboardPoint(sync().rotate(centre.syncedImpl(), angle.impl()));
}

ArtboardPoint ArtboardPoint::move(double distance, const Angle& angle) const {
  return ArtboardPoint(sync().move(distance, angle.impl()));
}

ArtboardPoint ArtboardPoint::transform(const TransformMatrix& m) const {
  return ArtboardPoint(sync().transform(m.syncedImpl()));
}

bool ArtboardPoint::isInsidePolygon(const std::vector<ArtboardPoint>& points) const {
  // Settled here so that data() of an empty vector, which may be null, is not passed on.
  if (points.empty()) return false;
  std::vector<geo::Point> polygon;
  polygon.reserve(points.size());
  // Reads the public members directly, which are current without syncing each point.
  for (const ArtboardPoint& p : points) polygon.emplace_back(p.x, p.y);
  return sync().toGeoPoint().isInsidePolygon(polygon.data(),
                                             static_cast<uint32_t>(polygon.size()));
}

// Leaves impl_ with its old coordinates, which the next sync() overwrites. Each point keeps its
// own internal object, and assigning a point to itself changes nothing.
ArtboardPoint& ArtboardPoint::operator=(const ArtboardPoint& p) {
  x = p.x;
  y = p.y;
  return *this;
}

bool ArtboardPoint::operator==(const ArtboardPoint& p) const { return sync() == p.syncedImpl(); }
bool ArtboardPoint::operator!=(const ArtboardPoint& p) const { return sync() != p.syncedImpl(); }
// Because both coordinates must satisfy the comparison, this is only a partial order: (1, 5) and
// (2, 3) are neither < nor >=. Negating one operator therefore does not give another, and sorting
// by it is not meaningful.
bool ArtboardPoint::operator<(const ArtboardPoint& p) const { return sync() < p.syncedImpl(); }
bool ArtboardPoint::operator<=(const ArtboardPoint& p) const { return sync() <= p.syncedImpl(); }
bool ArtboardPoint::operator>(const ArtboardPoint& p) const { return sync() > p.syncedImpl(); }
bool ArtboardPoint::operator>=(const ArtboardPoint& p) const { return sync() >= p.syncedImpl(); }

ArtboardPoint ArtboardPoint::operator+(const ArtboardPoint& p) const {
  return ArtboardPoint(sync() + p.syncedImpl());
}
ArtboardPoint ArtboardPoint::operator+(double v) const {
  return ArtboardPoint(sync().plusScalar(v));
}
ArtboardPoint ArtboardPoint::operator-(const ArtboardPoint& p) const {
  return ArtboardPoint(sync() - p.syncedImpl());
}
ArtboardPoint ArtboardPoint::operator-(double v) const {
  return ArtboardPoint(sync().minusScalar(v));
}
ArtboardPoint ArtboardPoint::operator*(const ArtboardPoint& p) const {
  return ArtboardPoint(sync() * p.syncedImpl());
}
ArtboardPoint ArtboardPoint::operator*(double v) const {
  return ArtboardPoint(sync().timesScalar(v));
}
ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& p) const {
  return ArtboardPoint(sync() / p.syncedImpl());
}
ArtboardPoint ArtboardPoint::operator/(double v) const {
  return ArtboardPoint(sync().dividedByScalar(v));
}

// With p the same point as this, both syncs write the same values into one scratch object before
// the operator runs, so the operands are still current.
ArtboardPoint& ArtboardPoint::operator+=(const ArtboardPoint& p) {
  sync() += p.syncedImpl();
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator+=(double v) {
  sync().plusScalarInPlace(v);
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator-=(const ArtboardPoint& p) {
  sync() -= p.syncedImpl();
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator-=(double v) {
  sync().minusScalarInPlace(v);
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator*=(const ArtboardPoint& p) {
  sync() *= p.syncedImpl();
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator*=(double v) {
  sync().timesScalarInPlace(v);
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator/=(const ArtboardPoint& p) {
  sync() /= p.syncedImpl();
  return copyBack();
}
ArtboardPoint& ArtboardPoint::operator/=(double v) {
  sync().dividedByScalarInPlace(v);
  return copyBack();
}

Angle ArtboardPoint::angleTo(const ArtboardPoint& p) const {
  return Angle(sync().angleTo(p.syncedImpl()));
}

double ArtboardPoint::distanceTo(const ArtboardPoint& p) const {
  return sync().distanceTo(p.syncedImpl());
}

const aip::ArtboardPoint& ArtboardPoint::syncedImpl() const { return sync(); }

// Can be const because only the object behind impl_ is written, not the pointer. The reference
// returned is to that one scratch object, so later writes to x or y reach it only at the next
// sync.
aip::ArtboardPoint& ArtboardPoint::sync() const {
  impl_->x = x;
  impl_->y = y;
  return *impl_;
}

// Without this step a compound operator would have no visible effect, and the next sync() would
// overwrite its result with the old x and y.
ArtboardPoint& ArtboardPoint::copyBack() {
  x = impl_->x;
  y = impl_->y;
  return *this;
}

}  // namespace core
}  // namespace qdn
