/*
 * Implements the public rectangle as a layer over an internal one, with origin and size as the
 * real state. An operation that needs the internal geometry calls sync(), which writes the public
 * members into the scratch copy behind impl_, and then works there. A call that changes this
 * rectangle in the scratch copy ends with copyBack(); without it the change would be lost at the
 * next sync(). The edge getters and setters use the public members directly.
 */
#include "qdncoreRect.h"

#include <cmath>

#include "qdnaipGeometry.h"
#include "qdngeoLines.h"

namespace qdn {
namespace core {

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
}  // namespace

Rect::Rect() : impl_(new aip::Rect()) {}

Rect::Rect(double x, double y, double width, double height)
    : origin(x, y), size(width, height), impl_(new aip::Rect(x, y, width, height)) {}

// r.sync() refreshes the source's scratch copy first, since its origin or size may have been
// written directly since the last operation.
Rect::Rect(const Rect& r) : origin(r.origin), size(r.size), impl_(new aip::Rect(r.sync())) {}

Rect::Rect(const geo::Rect& r)
    : origin(r.origin), size(r.size), impl_(new aip::Rect(r)) {}

Rect::~Rect() { delete impl_; }

Rect& Rect::operator=(const Rect& r) {
  if (this == &r) return *this;
  *impl_ = r.sync();
  return copyBack();
}

bool Rect::operator==(const Rect& r) const { return origin == r.origin && size == r.size; }

bool Rect::operator!=(const Rect& r) const { return !(*this == r); }

Rect Rect::operator+(const Rect& r) const { return Rect(sync() + r.syncedImpl()); }

Rect& Rect::operator+=(const Rect& r) {
  sync() += r.syncedImpl();
  return copyBack();
}

Rect Rect::operator-(const Rect& r) const { return Rect(sync() - r.syncedImpl()); }

Rect& Rect::operator-=(const Rect& r) {
  sync() -= r.syncedImpl();
  return copyBack();
}

void Rect::offset(double dx, double dy) {
  sync().offset(dx, dy);
  copyBack();
}

void Rect::setSize(double width, double height) {
  sync().setSize(width, height);
  copyBack();
}

Rect Rect::inset(double dx, double dy) const { return Rect(sync().inset(dx, dy)); }

Point Rect::topLeft() const { return Point(sync().topLeft()); }
Point Rect::topCenter() const { return Point(sync().topCenter()); }
Point Rect::topRight() const { return Point(sync().topRight()); }
Point Rect::midLeft() const { return Point(sync().midLeft()); }
Point Rect::center() const { return Point(sync().center()); }
Point Rect::midRight() const { return Point(sync().midRight()); }
Point Rect::bottomLeft() const { return Point(sync().bottomLeft()); }
Point Rect::bottomCenter() const { return Point(sync().bottomCenter()); }
Point Rect::bottomRight() const { return Point(sync().bottomRight()); }

Point Rect::pointAt(int32_t code) const { return geo::pinPoint(*this, code); }

double Rect::left() const { return origin.x; }
double Rect::top() const { return origin.y; }
// With a negative width this is the smaller x: origin.x 10 and width -4 give 6.
double Rect::right() const { return origin.x + size.width; }
double Rect::bottom() const { return origin.y + size.height; }

// The edge setters act on the public members themselves, so no copyBack() follows; the scratch
// copy stays behind until the next sync().
void Rect::setLeft(double v) { geo::setLeftEdge(*this, v); }
void Rect::setTop(double v) { geo::setTopEdge(*this, v); }
void Rect::setRight(double v) { geo::setRightEdge(*this, v); }
void Rect::setBottom(double v) { geo::setBottomEdge(*this, v); }

double Rect::area() const { return sync().area(); }

double Rect::perimeter() const { return sync().perimeter(); }

bool Rect::containsPoint(const Point& p) const { return sync().containsPoint(p.syncedImpl()); }

bool Rect::overlaps(const Rect& r) const { return sync().overlaps(r.syncedImpl()); }

bool Rect::includePoint(const Point& p) {
  // On false nothing moved, so origin and size already hold the right values.
  if (!geo::includePoint(sync(), p.syncedImpl())) return false;
  copyBack();
  return true;
}

Rect Rect::unionWith(const Rect& r) const { return Rect(geo::unionOf(sync(), r.syncedImpl())); }

Rect Rect::scaledSize(double sx, double sy) const {
  return Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}

bool Rect::intersection(const Rect& r, Rect& out) const {
  // The result is collected in a local, so out may be this rectangle or r itself without
  // disturbing the calculation.
  geo::Rect common;
  bool overlap = geo::intersectionOf(sync(), r.syncedImpl(), common);
  out = Rect(common);
  return overlap;
}

void Rect::circumscribedEllipseSize(double& outWidth, double& outHeight) const {
  // A 10 by 4 rectangle gives about 14.14 by 5.66; its corner, (5, 2) from the centre, then meets
  // the ellipse equation as 0.5 + 0.5 = 1.
  outWidth = std::fabs(2 * size.width) / kSqrt2;
  outHeight = std::fabs(2 * size.height) / kSqrt2;
}

int32_t Rect::lineIntersections(const Point& p1, const Point& p2, const Angle& angle, Point& out1,
                                Point& out2) const {
  // Seeded from the out points, because both are copied back below even when no crossing was
  // written to them.
  geo::Point first(out1.x, out1.y), second(out2.x, out2.y);
  int32_t count = geo::rectLineIntersections(sync(), p1.syncedImpl(), p2.syncedImpl(),
                                             angle.impl(), first, second);
  out1 = Point(first);
  out2 = Point(second);
  return count;
}

int32_t Rect::lineIntersectionsUnrotated(const Point& p1, const Point& p2, Point& out1,
                                         Point& out2) const {
  return lineIntersections(p1, p2, Angle(), out1, out2);
}

const aip::Rect& Rect::syncedImpl() const { return sync(); }

// Const only towards the public members: it writes through impl_, so even const calls on one
// object must not run at the same time in two threads.
aip::Rect& Rect::sync() const {
  geo::copyRect(*this, *impl_);
  return *impl_;
}

Rect& Rect::copyBack() {
  geo::copyRect(*impl_, *this);
  return *this;
}

}  // namespace core
}  // namespace qdn
