// The public artboard rectangle: an origin and a size in the document's
// artboard coordinates (y grows downward). A value, not a shared handle; never
// normalised. Unlike qdn::core::Rect its origin compares exactly, pin code 0
// gives the point (0, 0), a failed intersection leaves the out rectangle as it
// was, and an out point that receives no line crossing becomes (0, 0).
#pragma once

#include <cstdint>

#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreSize.h"

namespace qdn {
namespace aip {
class ArtboardRect;
}  // namespace aip

namespace core {

// The public members are the rectangle; the internal artboard rectangle is a
// scratch copy that every operation first brings up to date from them.
class ArtboardRect {
 public:
  ArtboardRect();
  ArtboardRect(const ArtboardRect& r);
  explicit ArtboardRect(const aip::ArtboardRect& r);
  virtual ~ArtboardRect();

  virtual ArtboardRect& operator=(const ArtboardRect& r);
  // Origins exactly equal and sizes equal within the relative tolerance
  // 2.220446049250313e-15.
  virtual bool operator==(const ArtboardRect& r) const;
  virtual bool operator!=(const ArtboardRect& r) const;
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
  // New rectangle (x + dx, y + dy, w - 2dx, h - 2dy).
  virtual ArtboardRect inset(double dx, double dy) const;
  // The nine reference points, from the stored origin and size.
  virtual ArtboardPoint topLeft() const;
  virtual ArtboardPoint topCenter() const;
  virtual ArtboardPoint topRight() const;
  virtual ArtboardPoint midLeft() const;
  virtual ArtboardPoint center() const;
  virtual ArtboardPoint midRight() const;
  virtual ArtboardPoint bottomLeft() const;
  virtual ArtboardPoint bottomCenter() const;
  virtual ArtboardPoint bottomRight() const;
  // Pin code 0: the point (0, 0); 1 to 9: topLeft to bottomRight in the order
  // above; any other code the top left.
  virtual ArtboardPoint pointAt(int32_t code) const;
  // abs(w * h) and abs(2w) + abs(2h).
  virtual double area() const;
  virtual double perimeter() const;
  // The top-left and the bottom-right corners each equal within the tolerance.
  virtual bool equalWithin(const ArtboardRect& r, double tolerance) const;
  // Tests on the normalised extents: edges are inside, touching overlaps.
  virtual bool containsPoint(const ArtboardPoint& p) const;
  virtual bool overlaps(const ArtboardRect& r) const;
  // Grows the rectangle to reach p; true when it changed.
  virtual bool includePoint(const ArtboardPoint& p);
  // From the smaller left and top to the larger right and bottom, as stored.
  virtual ArtboardRect unionWith(const ArtboardRect& r) const;
  // Same origin, size (w * sx, h * sy).
  virtual ArtboardRect scaledSize(double sx, double sy) const;
  // True with the common rectangle in `out` when the rectangles overlap
  // (touching counts); otherwise false and `out` keeps its values.
  virtual bool intersection(const ArtboardRect& r, ArtboardRect& out) const;
  // abs(2w) / sqrt(2) and abs(2h) / sqrt(2).
  virtual void circumscribedEllipseSize(double& outWidth, double& outHeight) const;
  // How many edges of the rectangle turned about its centre by `angle` the
  // segment p1–p2 crosses: 0, 1 or 2. Both out points are written: one that
  // receives no crossing becomes (0, 0).
  virtual int32_t lineIntersections(const ArtboardPoint& p1, const ArtboardPoint& p2,
                                    const Angle& angle, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const;
  virtual int32_t lineIntersectionsUnrotated(const ArtboardPoint& p1, const ArtboardPoint& p2,
                                             ArtboardPoint& out1, ArtboardPoint& out2) const;

  // The internal rectangle, brought up to date from origin and size.
  const aip::ArtboardRect& syncedImpl() const;

  ArtboardPoint origin;
  Size size;

 private:
  aip::ArtboardRect& sync() const;
  ArtboardRect& copyBack();

  aip::ArtboardRect* impl_;
};

}  // namespace core
}  // namespace qdn
