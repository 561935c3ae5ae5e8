// Rectangles in artboard coordinates (y grows downward). The host keeps a
// rectangle as {left, top, right, bottom} with y upward, top above bottom:
// that is the artboard rectangle with origin (left, -top) and size
// (right - left, top - bottom). Nothing here applies the document's scale
// factor (see qdnaipHostGeometry.h).
#pragma once

#include <AITypes.h>

#include "qdnaipArtboardPoint.h"
#include "qdnaipGeometry.h"
#include "qdngeoAngle.h"
#include "qdngeoRect.h"

namespace qdn {
namespace aip {

// An origin (the top-left corner while the size is not negative) and a size.
// Width and height may be negative or zero; the rectangle is never normalised,
// and only the tests that say so look at normalised extents.
class ArtboardRect {
 public:
  ArtboardRect();
  ArtboardRect(const ArtboardRect& r);
  ArtboardRect(const ArtboardPoint& origin, const Size& size);
  // Origin p1, size p2 - p1.
  ArtboardRect(const ArtboardPoint& p1, const ArtboardPoint& p2);
  // Origin (x1, y1), size (x2 - x1, y2 - y1).
  ArtboardRect(double x1, double y1, double x2, double y2);
  // Origin (left, -top), size (right - left, top - bottom).
  explicit ArtboardRect(const AIRealRect& r);
  virtual ~ArtboardRect();

  // As the host-rectangle constructor, in place.
  virtual void setFromHostRect(const AIRealRect& r);
  // {left(), -top(), right(), -bottom()}.
  virtual AIRealRect hostRect() const;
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
  // (x + dx, y + dy, w - 2dx, h - 2dy); negative values grow it.
  virtual ArtboardRect inset(double dx, double dy) const;
  // The nine reference points; halves are w * 0.5 and h * 0.5.
  virtual ArtboardPoint topLeft() const;
  virtual ArtboardPoint topCenter() const;
  virtual ArtboardPoint topRight() const;
  virtual ArtboardPoint midLeft() const;
  virtual ArtboardPoint center() const;
  virtual ArtboardPoint midRight() const;
  virtual ArtboardPoint bottomLeft() const;
  virtual ArtboardPoint bottomCenter() const;
  virtual ArtboardPoint bottomRight() const;
  // Pin codes 2 to 9 give topCenter to bottomRight in the order above; 1 and
  // every other code give the top left.
  virtual ArtboardPoint pointAt(int32_t code) const;
  // The top-left corners and then the bottom-right corners each equal within
  // the tolerance (ArtboardPoint::equalWithin).
  virtual bool equalWithin(const ArtboardRect& r, double tolerance) const;
  // Grows the rectangle to hold p (qdn::geo::includePoint); true when it
  // changed.
  virtual bool includePoint(const ArtboardPoint& p);
  // From the smaller left and top to the larger right and bottom, as stored.
  virtual ArtboardRect unionWith(const ArtboardRect& r) const;
  // Same origin, size (w * sx, h * sy).
  virtual ArtboardRect scaledSize(double sx, double sy) const;
  // Sets `out` to zero; when the normalised extents overlap (touching counts),
  // writes the common rectangle into it and answers true.
  virtual bool intersection(const ArtboardRect& r, ArtboardRect& out) const;
  // abs(2w) / sqrt(2) and abs(2h) / sqrt(2): the ellipse of the same
  // proportions through the four corners. Answers the second.
  virtual double circumscribedEllipseSize(double& outWidth, double& outHeight) const;
  // How many edges of the rectangle turned about its centre by `angle` the
  // segment p–q crosses: 0, 1 or 2 (qdn::geo::rectLineIntersections). An out
  // point that receives no crossing keeps its value.
  virtual int32_t lineIntersections(const ArtboardPoint& p, const ArtboardPoint& q,
                                    const geo::Angle& angle, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const;
  virtual int32_t lineIntersectionsUnrotated(const ArtboardPoint& p, const ArtboardPoint& q,
                                             ArtboardPoint& out1, ArtboardPoint& out2) const;

  ArtboardRect& operator=(const ArtboardRect& r);

  // Tests on the normalised extents, edges included, touching counts.
  bool containsPoint(const ArtboardPoint& p) const;
  bool overlaps(const ArtboardRect& r) const;
  // abs(w * h) and abs(2w) + abs(2h).
  double area() const;
  double perimeter() const;

  // The same numbers as the plane geometry's rectangle, and back.
  geo::Rect toGeoRect() const;
  static ArtboardRect fromGeoRect(const geo::Rect& r);

  ArtboardPoint origin;
  Size size;
};

}  // namespace aip

namespace core {

// The host-side pin code of a framework pin-point code: 2 to 9 unchanged,
// every other value the top left, 1.
int32_t __pinPointToAip(int32_t code);

}  // namespace core
}  // namespace qdn
