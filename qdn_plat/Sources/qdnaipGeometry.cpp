/*
 * Converts points, sizes and rectangles between the framework's doubles and the host's records.
 * The constructors widen host values into the base class, while toIntegerPoint and toIntegerRect
 * go back through rounded32 and so lose fractions. Size hands its doubles across unrounded.
 */
#include "qdnaipGeometry.h"

#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {

// The low 32 bits of the rounded value, as the host's integer records keep it.
int32_t rounded32(double v) {
  // The narrowing is modular, not saturating: a rounded 4294967301 (2^32 + 5) comes out as 5.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(utils::round(v))));
}

// right - left in 32-bit arithmetic that wraps rather than overflows.
int32_t difference32(int32_t to, int32_t from) {
  // 2147483647 minus -1 gives -2147483648; on signed operands that subtraction would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace

Point::Point() {}
Point::Point(double x, double y) : geo::Point(x, y) {}
Point::Point(const AIPoint& p) : geo::Point(p.h, p.v) {}
Point::Point(const geo::Point& p) : geo::Point(p) {}
Point::Point(const Point& p) : geo::Point(p) {}
Point::~Point() {}

AIPoint Point::toIntegerPoint() const { return AIPoint{rounded32(x), rounded32(y)}; }

Size::Size() {}
Size::Size(double width, double height) : geo::Size(width, height) {}
Size::Size(const AIRealSize& s) : geo::Size(s.h, s.v) {}
Size::Size(const geo::Size& s) : geo::Size(s) {}
Size::Size(const Size& s) : geo::Size(s) {}
Size::~Size() {}

AIRealSize Size::toHostSize() const { return AIRealSize{width, height}; }

Rect::Rect() {}
Rect::Rect(double x, double y, double width, double height) : geo::Rect(x, y, width, height) {}
Rect::Rect(const geo::Point& origin, const geo::Size& size)
    : geo::Rect(origin.x, origin.y, size.width, size.height) {}
Rect::Rect(const AIRect& r)
    : geo::Rect(r.left, r.top, difference32(r.right, r.left), difference32(r.bottom, r.top)) {}
Rect::Rect(const geo::Rect& r) : geo::Rect(r) {}
Rect::Rect(const Rect& r) : geo::Rect(r) {}
Rect::~Rect() {}

AIRect Rect::toIntegerRect() const {
  // Each far edge is rounded from its own sum, not from a rounded size: x 0.4 with width 10.4
  // gives left 0 and right 11, although 10.4 alone rounds to 10.
  return AIRect{rounded32(origin.x), rounded32(origin.y), rounded32(origin.x + size.width),
                rounded32(origin.y + size.height)};
}

}  // namespace aip
}  // namespace qdn
