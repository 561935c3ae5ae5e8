// The public rectangle: an origin and a size, y growing downward. A value,
// not a shared handle. It keeps the four numbers it is given and is never
// normalised: with a negative width "left" and "right" swap sides.
#pragma once

#include <cstdint>

#include "qdncoreAngle.h"
#include "qdncorePoint.h"
#include "qdncoreSize.h"

namespace qdn {
namespace geo {
class Rect;
}  // namespace geo
namespace aip {
class Rect;
}  // namespace aip

namespace core {

// The public members are the rectangle; the internal rectangle is a scratch
// copy that every operation first brings up to date from origin and size.
class Rect {
 public:
  Rect();
  Rect(double x, double y, double width, double height);
  Rect(const Rect& r);
  explicit Rect(const geo::Rect& r);
  virtual ~Rect();

  virtual Rect& operator=(const Rect& r);
  // Origins and sizes each equal within the relative tolerance
  // 2.220446049250313e-15.
  virtual bool operator==(const Rect& r) const;
  virtual bool operator!=(const Rect& r) const;
  // Origins added (subtracted) and sizes added (subtracted).
  virtual Rect operator+(const Rect& r) const;
  virtual Rect& operator+=(const Rect& r);
  virtual Rect operator-(const Rect& r) const;
  virtual Rect& operator-=(const Rect& r);
  // Moves the origin of this rectangle.
  virtual void offset(double dx, double dy);
  virtual void setSize(double width, double height);
  // New rectangle (x + dx, y + dy, w - 2dx, h - 2dy); negative values grow it.
  virtual Rect inset(double dx, double dy) const;
  // The nine reference points, from the stored origin and size.
  virtual Point topLeft() const;
  virtual Point topCenter() const;
  virtual Point topRight() const;
  virtual Point midLeft() const;
  virtual Point center() const;
  virtual Point midRight() const;
  virtual Point bottomLeft() const;
  virtual Point bottomCenter() const;
  virtual Point bottomRight() const;
  // Pin codes 1 to 9: topLeft to bottomRight in the order above; any other
  // code the top left.
  virtual Point pointAt(int32_t code) const;
  // x, y, x + w, y + h.
  virtual double left() const;
  virtual double top() const;
  virtual double right() const;
  virtual double bottom() const;
  // setLeft and setTop move one edge and keep the opposite one; setRight and
  // setBottom change the width or height.
  virtual void setLeft(double v);
  virtual void setTop(double v);
  virtual void setRight(double v);
  virtual void setBottom(double v);
  // abs(w * h) and abs(2w) + abs(2h).
  virtual double area() const;
  virtual double perimeter() const;
  // Tests on the normalised extents: edges are inside, touching overlaps.
  virtual bool containsPoint(const Point& p) const;
  virtual bool overlaps(const Rect& r) const;
  // Grows the rectangle to reach p, moving on each axis where p is outside the
  // nearer edge (on a tie the right or bottom one); true when it changed.
  virtual bool includePoint(const Point& p);
  // From the smaller left and top to the larger right and bottom, as stored.
  virtual Rect unionWith(const Rect& r) const;
  // Same origin, size (w * sx, h * sy).
  virtual Rect scaledSize(double sx, double sy) const;
  // Sets `out` to zero; when the rectangles overlap (touching counts), writes
  // the common rectangle into it and answers true.
  virtual bool intersection(const Rect& r, Rect& out) const;
  // abs(2w) / sqrt(2) and abs(2h) / sqrt(2): the ellipse of the same
  // proportions through the four corners.
  virtual void circumscribedEllipseSize(double& outWidth, double& outHeight) const;
  // How many edges of the rectangle turned about its centre by `angle` the
  // segment p1–p2 crosses: 0, 1 or 2. A corner counts once; an out point that
  // receives no crossing keeps its value.
  virtual int32_t lineIntersections(const Point& p1, const Point& p2, const Angle& angle,
                                    Point& out1, Point& out2) const;
  virtual int32_t lineIntersectionsUnrotated(const Point& p1, const Point& p2, Point& out1,
                                             Point& out2) const;

  // The internal rectangle, brought up to date from origin and size.
  const aip::Rect& syncedImpl() const;

  Point origin;
  Size size;

 private:
  aip::Rect& sync() const;
  Rect& copyBack();

  aip::Rect* impl_;
};

}  // namespace core
}  // namespace qdn
