#include "qdngeoSize.h"

#include <cmath>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace geo {

namespace {
// Stands in for a zero width so that a size straight up or down still has a
// direction; one step below the double nearest to 1e-5.
constexpr double kZeroWidth = 9.999999999999999e-6;
}  // namespace

Size::Size() : width(0), height(0) {}

Size::Size(double width, double height) : width(width), height(height) {}

Size::Size(const Size& s) : width(s.width), height(s.height) {}

Size::~Size() {}

Size& Size::operator=(const Size& s) {
  width = s.width;
  height = s.height;
  return *this;
}

Size Size::operator+(const Size& s) const { return Size(width + s.width, height + s.height); }

Size& Size::operator+=(const Size& s) { return *this = *this + s; }

Size Size::operator-(const Size& s) const { return Size(width - s.width, height - s.height); }

Size& Size::operator-=(const Size& s) { return *this = *this - s; }

Angle Size::angle() const {
  return Angle(std::atan2(-height, utils::zeroTo(width, kZeroWidth)), Angle::Radians);
}

double Size::diagonal() const { return std::sqrt(std::pow(width, 2) + std::pow(height, 2)); }

}  // namespace geo
}  // namespace qdn
