// The host-facing forms of the framework's points, sizes and rectangles: the
// same values, with conversions to and from the host's records. Nothing here
// changes orientation: the artboard values of the document model do that.
#pragma once

#include <AITypes.h>

#include "qdngeoPoint.h"
#include "qdngeoRect.h"
#include "qdngeoSize.h"

namespace qdn {
namespace aip {

class Point : public geo::Point {
 public:
  Point();
  Point(double x, double y);
  // x = h, y = v.
  explicit Point(const AIPoint& p);
  Point(const geo::Point& p);
  Point(const Point& p);
  ~Point() override;
  using geo::Point::operator=;
  Point& operator=(const Point& p) = default;

  // {round(x), round(y)}, halves away from zero, low 32 bits kept.
  AIPoint toIntegerPoint() const;
};

class Size : public geo::Size {
 public:
  Size();
  Size(double width, double height);
  // width = h, height = v.
  explicit Size(const AIRealSize& s);
  Size(const geo::Size& s);
  Size(const Size& s);
  ~Size() override;
  using geo::Size::operator=;
  Size& operator=(const Size& s) = default;

  // {h = width, v = height}.
  AIRealSize toHostSize() const;
};

class Rect : public geo::Rect {
 public:
  Rect();
  Rect(double x, double y, double width, double height);
  Rect(const geo::Point& origin, const geo::Size& size);
  // Origin (left, top), size (right - left, bottom - top), the differences
  // taken in 32-bit integers; not normalised.
  explicit Rect(const AIRect& r);
  Rect(const geo::Rect& r);
  Rect(const Rect& r);
  ~Rect() override;
  using geo::Rect::operator=;
  Rect& operator=(const Rect& r) = default;

  // {round(x), round(y), round(x + w), round(y + h)}, halves away from zero,
  // low 32 bits kept.
  AIRect toIntegerRect() const;
};

}  // namespace aip
}  // namespace qdn
