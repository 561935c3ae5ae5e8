// Points of the framework's plane geometry. The y axis grows downward.
#pragma once

#include <cstdint>

namespace qdn {
namespace geo {

// A point of doubles. Operations that yield a point return a new one; only the
// assigning operators change this point.
class Point {
 public:
  Point();
  Point(double x, double y);
  Point(const Point& p);
  virtual ~Point();

  virtual Point& operator=(const Point& p);
  virtual Point operator+(const Point& p) const;
  virtual Point& operator+=(const Point& p);
  virtual Point operator-(const Point& p) const;
  virtual Point& operator-=(const Point& p);
  // The point moved by (dx, dy); this point stays where it is.
  virtual Point offset(double dx, double dy) const;
  // Even-odd rule over the closed polygon of `count` points; false for none.
  virtual bool isInsidePolygon(const Point* points, uint32_t count) const;

  double x;
  double y;
};

}  // namespace geo
}  // namespace qdn
