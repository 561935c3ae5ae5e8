// The public size: width and height, doubles. A value, not a shared handle.
#pragma once

#include "qdncoreAngle.h"

namespace qdn {
namespace geo {
class Size;
}  // namespace geo

namespace core {

// The public members are the size; the internal size is a scratch copy that
// every operation first brings up to date from them.
class Size {
 public:
  Size();
  Size(double width, double height);
  Size(const Size& s);
  explicit Size(const geo::Size& s);
  virtual ~Size();

  virtual Size& operator=(const Size& s);
  // Each component equal within the relative tolerance 2.220446049250313e-15.
  virtual bool operator==(const Size& s) const;
  virtual bool operator!=(const Size& s) const;
  virtual Size operator+(const Size& s) const;
  virtual Size& operator+=(const Size& s);
  virtual Size operator-(const Size& s) const;
  virtual Size& operator-=(const Size& s);
  // atan2(-height, width) radians, a zero width taken as a hair below 1e-5.
  virtual Angle angle() const;
  // sqrt(width^2 + height^2).
  virtual double diagonal() const;

  // The internal size, brought up to date from width and height.
  const geo::Size& syncedImpl() const;

  double width;
  double height;

 private:
  geo::Size& sync() const;
  Size& copyBack();

  geo::Size* impl_;
};

}  // namespace core
}  // namespace qdn
