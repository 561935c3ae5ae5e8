// Sizes of the framework's plane geometry.
#pragma once

#include "qdngeoAngle.h"

namespace qdn {
namespace geo {

// A width and a height, doubles; either may be negative.
class Size {
 public:
  Size();
  Size(double width, double height);
  Size(const Size& s);
  virtual ~Size();

  virtual Size& operator=(const Size& s);
  virtual Size operator+(const Size& s) const;
  virtual Size& operator+=(const Size& s);
  virtual Size operator-(const Size& s) const;
  virtual Size& operator-=(const Size& s);
  // The direction of the vector (width, -height) in radians: atan2(-height,
  // width), with a zero width taken as a hair below 1e-5.
  virtual Angle angle() const;
  // sqrt(width^2 + height^2).
  virtual double diagonal() const;

  double width;
  double height;
};

}  // namespace geo
}  // namespace qdn
