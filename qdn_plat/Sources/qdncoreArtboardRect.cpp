/*
 * Implements a rectangle whose public origin and size are the authority, with the geometry done by
 * an internal artboard rectangle. Accessors and tests sync that scratch object first and read from
 * it; setters change it and then copy the result back to origin and size. Operations producing
 * points or rectangles wrap the internal result in a new public value and leave this one alone.
 * Equality is the exception, working on the public members without the scratch object.
 */
#include "qdncoreArtboardRect.h"

#include "qdnaipArtboardRect.h"
#include "qdngeoRect.h"

namespace qdn {
namespace core {

ArtboardRect::ArtboardRect() : impl_(new aip::ArtboardRect()) {}

// Goes through r.sync() because r's scratch rectangle may lag behind its origin and size.
ArtboardRect::ArtboardRect(const ArtboardRect& r)
    : origin(r.origin), size(r.size), impl_(new aip::ArtboardRect(r.sync())) {}

ArtboardRect::ArtboardRect(const aip::ArtboardRect& r)
    : origin(r.origin), size(r.size), impl_(new aip::ArtboardRect(r)) {}

ArtboardRect::~ArtboardRect() { delete impl_; }

ArtboardRect& ArtboardRect::operator=(const ArtboardRect& r) {
  if (this == &r) return *this;
  *impl_ = r.sync();
  // The assignment above reaches only the scratch rectangle; origin and size take the new values
  // here.
  return copyBack();
}

bool ArtboardRect::operator==(const ArtboardRect& r) const {
  return origin == r.origin && size == r.size;
}

// Defined through the virtual operator==, so the two always disagree, even if a derived class
// overrides equality.
bool ArtboardRect::operator!=(const ArtboardRect& r) const { return !(*this == r); }

double ArtboardRect::left() const { return sync().left(); }
double ArtboardRect::top() const { return sync().top(); }
double ArtboardRect::right() const { return sync().right(); }
double ArtboardRect::bottom() const { return sync().bottom(); }

void ArtboardRect::setLeft(double v) {
  // The edge is changed on the scratch rectangle, so the sync must come first, or stale values
  // would be copied back over origin and size.
  sync().setLeft(v);
  copyBack();
}

void ArtboardRect::setTop(double v) {
  sync().setTop(v);
  copyBack();
}

void ArtboardRect::setRight(double v) {
  sync().setRight(v);
  copyBack();
}

void ArtboardRect::setBottom(double v) {
  sync().setBottom(v);
  copyBack();
}

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
  return ArtboardRect(sync().inset(dx, dy));
}

ArtboardPoint ArtboardRect::topLeft() const { return ArtboardPoint(sync().topLeft()); }
ArtboardPoint ArtboardRect::topCenter() const { return ArtboardPoint(sync().topCenter()); }
ArtboardPoint ArtboardRect::topRight() const { return ArtboardPoint(sync().topRight()); }
ArtboardPoint ArtboardRect::midLeft() const { return ArtboardPoint(sync().midLeft()); }
ArtboardPoint ArtboardRect::center() const { return ArtboardPoint(sync().center()); }
ArtboardPoint ArtboardRect::midRight() const { return ArtboardPoint(sync().midRight()); }
ArtboardPoint ArtboardRect::bottomLeft() const { return ArtboardPoint(sync().bottomLeft()); }
ArtboardPoint ArtboardRect::bottomCenter() const {
  return ArtboardPoint(sync().bottomCenter());
}
ArtboardPoint ArtboardRect::bottomRight() const { return ArtboardPoint(sync().bottomRight()); }

ArtboardPoint ArtboardRect::pointAt(int32_t code) const {
  // Code 0 is answered before the conversion to the internal pin codes, so it yields the
  // coordinate origin and not a point of this rectangle.
  if (code == 0) return ArtboardPoint(0, 0);
  return ArtboardPoint(sync().pointAt(__pinPointToAip(code)));
}

double ArtboardRect::area() const { return sync().area(); }

double ArtboardRect::perimeter() const { return sync().perimeter(); }

bool ArtboardRect::equalWithin(const ArtboardRect& r, double tolerance) const {
  return sync().equalWithin(r.syncedImpl(), tolerance);
}

bool ArtboardRect::containsPoint(const ArtboardPoint& p) const {
  return sync().containsPoint(p.syncedImpl());
}

bool ArtboardRect::overlaps(const ArtboardRect& r) const { return sync().overlaps(r.syncedImpl()); }

bool ArtboardRect::includePoint(const ArtboardPoint& p) {
  // On false nothing is copied back, so origin and size keep exactly the values they had.
  if (!sync().includePoint(p.syncedImpl())) return false;
  copyBack();
  return true;
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& r) const {
  return ArtboardRect(sync().unionWith(r.syncedImpl()));
}

ArtboardRect ArtboardRect::scaledSize(double sx, double sy) const {
  return ArtboardRect(sync().scaledSize(sx, sy));
}

bool ArtboardRect::intersection(const ArtboardRect& r, ArtboardRect& out) const {
  // The result is gathered in a local, so out is written only on success and may even be this
  // rectangle or r.
  aip::ArtboardRect common;
  if (!sync().intersection(r.syncedImpl(), common)) return false;
  out = ArtboardRect(common);
  return true;
}

void ArtboardRect::circumscribedEllipseSize(double& outWidth, double& outHeight) const {
  sync().circumscribedEllipseSize(outWidth, outHeight);
}

int32_t ArtboardRect::lineIntersections(const ArtboardPoint& p1, const ArtboardPoint& p2,
                                        const Angle& angle, ArtboardPoint& out1,
                                        ArtboardPoint& out2) const {
  // Locals receive the crossings, so out1 or out2 may be the same object as p1 or p2: the inputs
  // are used up before either is written.
  aip::ArtboardPoint first, second;
  int32_t count = sync().lineIntersections(p1.syncedImpl(), p2.syncedImpl(), angle.impl(),
                                           first, second);
  out1 = ArtboardPoint(first);
  out2 = ArtboardPoint(second);
  // A count other than 1 or 2 is reported as 0, though both out points have been written by then.
  return count == 1 || count == 2 ? count : 0;
}

int32_t ArtboardRect::lineIntersectionsUnrotated(const ArtboardPoint& p1,
                                                 const ArtboardPoint& p2, ArtboardPoint& out1,
                                                 ArtboardPoint& out2) const {
  // Passes a default angle as the turn and shares the virtual lineIntersections, so its handling
  // of the count and the out points applies here too.
  return lineIntersections(p1, p2, Angle(), out1, out2);
}

const aip::ArtboardRect& ArtboardRect::syncedImpl() const { return sync(); }

aip::ArtboardRect& ArtboardRect::sync() const {
  // copyRect takes the source first: here the public members overwrite the scratch rectangle, and
  // in copyBack() the direction is reversed. Swapping the arguments would discard the caller's
  // direct changes to origin or size.
  geo::copyRect(*this, *impl_);
  return *impl_;
}

ArtboardRect& ArtboardRect::copyBack() {
  geo::copyRect(*impl_, *this);
  return *this;
}

}  // namespace core
}  // namespace qdn
