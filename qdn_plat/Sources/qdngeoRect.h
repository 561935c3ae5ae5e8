// Rectangles of the framework's plane geometry. The y axis grows downward.
#pragma once

#include <cstdint>

#include "qdngeoPoint.h"
#include "qdngeoSize.h"

namespace qdn {
namespace geo {

// An origin and a size. The rectangle keeps the four numbers it was given and
// is never normalised: with a negative width "left" and "right" swap sides.
// Right and bottom are always x + width and y + height.
class Rect {
 public:
  Rect();
  Rect(double x, double y, double width, double height);
  Rect(const Rect& r);
  virtual ~Rect();

  virtual Rect& operator=(const Rect& r);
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

  // abs(w * h) and abs(2w) + abs(2h).
  virtual double area() const;
  virtual double perimeter() const;
  // Tests on the normalised extents; edges are inside, touching rectangles
  // overlap, and a rectangle of zero size contains its origin.
  virtual bool containsPoint(const Point& p) const;
  virtual bool overlaps(const Rect& r) const;
  virtual bool containsX(double x) const;
  virtual bool containsY(double y) const;

  Point origin;
  Size size;
};

// Rules shared by every rectangle of the framework (this one, the public one
// and the artboard ones), each an origin {x, y} and a size {width, height}.

// Copies the four numbers from one kind of rectangle into another.
template <class From, class To>
void copyRect(const From& from, To& to) {
  to.origin.x = from.origin.x;
  to.origin.y = from.origin.y;
  to.size.width = from.size.width;
  to.size.height = from.size.height;
}
// Move the left (top) edge to v and keep the right (bottom) one.
template <class R>
void setLeftEdge(R& r, double v) {
  r.size.width = (r.origin.x - v) + r.size.width;
  r.origin.x = v;
}
template <class R>
void setTopEdge(R& r, double v) {
  r.size.height = (r.origin.y - v) + r.size.height;
  r.origin.y = v;
}
// Move the right (bottom) edge to v: the width (height) becomes v - x (v - y).
template <class R>
void setRightEdge(R& r, double v) {
  r.size.width = v - r.origin.x;
}
template <class R>
void setBottomEdge(R& r, double v) {
  r.size.height = v - r.origin.y;
}

// The reference point of a pin code: 2 to 9 give topCenter, topRight,
// midLeft, center, midRight, bottomLeft, bottomCenter and bottomRight; 1 and
// every other code the top left.
template <class R>
auto pinPoint(const R& r, int32_t code) -> decltype(r.topLeft()) {
  switch (code) {
    case 2: return r.topCenter();
    case 3: return r.topRight();
    case 4: return r.midLeft();
    case 5: return r.center();
    case 6: return r.midRight();
    case 7: return r.bottomLeft();
    case 8: return r.bottomCenter();
    case 9: return r.bottomRight();
    default: return r.topLeft();
  }
}

// The rectangle from the smaller left and top edges to the larger right and
// bottom edges of a and b (the edges as stored, not normalised).
Rect unionOf(const Rect& a, const Rect& b);

// Sets `out` to the zero rectangle; when a and b overlap, writes into it the
// rectangle from the larger left and top edges to the smaller right and bottom
// edges and answers true. Touching rectangles give a zero width or height.
bool intersectionOf(const Rect& a, const Rect& b, Rect& out);

// Grows `r` to reach p: an edge moves only on an axis where p lies outside,
// the nearer edge of the two (on a tie the right or the bottom one) and the
// opposite edge stays. Answers whether the rectangle changed.
bool includePoint(Rect& r, const Point& p);

}  // namespace geo
}  // namespace qdn
