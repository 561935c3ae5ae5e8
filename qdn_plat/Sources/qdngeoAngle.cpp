/*
 * Keeps an angle as one double in radians and converts units only on the way in and out.
 * Construction, setValue, sums and differences store the raw result, so a value may be negative or
 * span several turns. Comparisons, products, quotients, quadrant tests and folds work on
 * normalised copies made by the shared normalize helper, which takes the low end of the range as a
 * parameter. The stored value changes only through the assigning operators and setValue.
 */
#include "qdngeoAngle.h"

#include <algorithm>
#include <cmath>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace geo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// The relative tolerance of equality and of the range ends.
constexpr double kEpsilon = 2.220446049250313e-15;
// The absolute tolerance of the fold into a range and of the quadrant tests.
constexpr double kFoldTolerance = 1e-5;
constexpr double kQuadrantTolerance = 1e-4;

// 90 degrees, 100 gradians and 0.25 turns all become about 1.5708. Radians and unknown codes pass
// through unchanged. valueIn holds the inverse factors, so the two switches must change together.
double toRadians(double value, int unit) {
  switch (unit) {
    case Angle::Degrees: return value * 0.017453292519943295;
    case Angle::Gradians: return value * 0.015707963267948967;
    case Angle::Turns: return value * 6.283185307179586;
    default: return value;
  }
}

// Brings x into [low, low + 2 pi] and answers exactly low + 2 pi for values
// within a relative epsilon of it. Stepping by 2 pi would never end for huge
// or infinite values, so the steps are taken at once as a remainder; an
// infinite angle has no direction and gives 0.
double normalize(double x, double low) {
  // The product test holds for zero and plus infinity. NaN fails it and every comparison below,
  // and so comes out as NaN.
  if (x * kEpsilon >= std::fabs(x) || std::isinf(x)) return 0.0;
  const double high = low + kTwoPi;
  if (x < low) {
    // fmod keeps the sign of x - low, so one added turn is enough. With low 0, -pi/2 gives 3 pi/2,
    // while -2 pi leaves no remainder and ends on low, not high.
    x = low + std::fmod(x - low, kTwoPi);
    if (x < low) x += kTwoPi;
  }
  // Must precede the x > high test: a value one rounding error above high would otherwise wrap to
  // just above low.
  if (std::fabs(x - high) <= std::max(std::fabs(high), std::fabs(x)) * kEpsilon) return high;
  if (x > high) {
    // Stepping down stops in (low, high]: a whole number of turns above low
    // ends on high.
    const double r = std::fmod(x - low, kTwoPi);
    x = r == 0.0 ? high : low + r;
  }
  return x;
}

}  // namespace

Angle::Angle() : radians_(0.0) {}

Angle::Angle(double value, int unit) : radians_(toRadians(value, unit)) {}

Angle::Angle(const Angle& other) : radians_(other.radians_) {}

Angle::~Angle() = default;

// The shifts by a full turn let angles match across the zero direction: 359 and 1 degrees agree
// within 3 degrees, because 359 - 360 = -1 lies 2 away from 1. The tolerance itself is used as
// stored, without normalising.
bool Angle::equalWithin(const Angle& other, const Angle& tolerance) const {
  const double a = normalized().radians_;
  const double b = other.normalized().radians_;
  const double t = tolerance.radians_;
  return utils::approxEqual(a, b, t) || utils::approxEqual(a + kTwoPi, b, t) ||
         utils::approxEqual(a - kTwoPi, b, t) || utils::approxEqual(a, b + kTwoPi, t) ||
         utils::approxEqual(a, b - kTwoPi, t);
}

bool Angle::operator==(const Angle& other) const {
  const double a = normalized().radians_;
  const double b = other.normalized().radians_;
  // The limit scales with the larger value. For two zeros it is 0, which is why the comparisons
  // use <= and not <.
  const double limit = std::max(std::fabs(a), std::fabs(b)) * kEpsilon;
  return std::fabs(a - b) <= limit || std::fabs(a - b - kTwoPi) <= limit || std::fabs(a - b + kTwoPi) <= limit;
}

bool Angle::operator!=(const Angle& other) const {
  return !(*this == other);
}

bool Angle::operator<(const Angle& other) const {
  return normalized().radians_ < other.normalized().radians_;
}

// The added equality makes 2 pi <= 0 true, although 2 pi is not below 0 in the normalised order.
bool Angle::operator<=(const Angle& other) const {
  return *this < other || *this == other;
}

bool Angle::operator>(const Angle& other) const {
  return normalized().radians_ > other.normalized().radians_;
}

bool Angle::operator>=(const Angle& other) const {
  return *this > other || *this == other;
}

// 10 degrees minus 20 degrees stays -10 degrees; it becomes 350 only when normalised.
Angle Angle::operator-(const Angle& other) const {
  return Angle(radians_ - other.radians_, Radians);
}

Angle Angle::negated() const {
  return Angle(-radians_, Radians);
}

Angle Angle::operator+(const Angle& other) const {
  return Angle(radians_ + other.radians_, Radians);
}

// Half a turn times half a turn is 0.5 * 0.5 = 0.25 turns, so 180 by 180 degrees gives 90 degrees.
Angle Angle::operator*(const Angle& other) const {
  return Angle(normalized().turns() * other.normalized().turns(), Turns);
}

Angle Angle::operator/(const Angle& other) const {
  return Angle(normalized().turns() / other.normalized().turns(), Turns);
}

Angle& Angle::operator=(const Angle& other) {
  radians_ = other.radians_;
  return *this;
}

Angle& Angle::operator+=(const Angle& other) {
  return *this = *this + other;
}

Angle& Angle::operator-=(const Angle& other) {
  return *this = *this - other;
}

Angle& Angle::operator*=(const Angle& other) {
  return *this = *this * other;
}

Angle& Angle::operator/=(const Angle& other) {
  return *this = *this / other;
}

double Angle::radians() const {
  return valueIn(Radians);
}

double Angle::degrees() const {
  return valueIn(Degrees);
}

double Angle::gradians() const {
  return valueIn(Gradians);
}

double Angle::turns() const {
  return valueIn(Turns);
}

double Angle::valueIn(int unit) const {
  switch (unit) {
    case Degrees: return radians_ * 57.29577951308232;
    case Gradians: return radians_ * 63.66197723675813;
    case Turns: return radians_ * 0.15915494309189535;
    default: return radians_;
  }
}

void Angle::setValue(double value, int unit) {
  radians_ = toRadians(value, unit);
}

Angle Angle::normalized() const {
  return Angle(normalize(radians_, 0.0), Radians);
}

// 270 degrees comes out as -90. Both -pi and pi are kept as they are, so one direction has two
// possible results here.
Angle Angle::normalizedSigned() const {
  return Angle(normalize(radians_, -kPi), Radians);
}

// A range narrower than a full turn changes the direction: 270 degrees folded into 0..pi becomes
// 90.
Angle Angle::normalizedInto(double lo, double hi) const {
  double c = normalized().radians_;
  if (lo > hi) std::swap(lo, hi);
  double d = hi - lo;
  // A width within the tolerance of a quarter, half or full turn is replaced by the exact
  // constant, so rounding in the bounds does not leak into the remainders.
  for (double step : {kHalfPi, kPi, kTwoPi}) {
    if (utils::approxEqual(d, step, kFoldTolerance)) {
      d = step;
      break;
    }
  }
  // Values close to either bound snap onto it before any stepping; otherwise a tiny error past a
  // bound would throw the result to the opposite end of the range.
  if (utils::approxEqual(c, lo, kFoldTolerance)) return Angle(lo, Radians);
  // An empty range holds lo alone (stepping by 0 would never end).
  if (d == 0.0) return Angle(lo, Radians);
  // Stepping by d until c is no longer below lo, then until it is no longer
  // above hi, taken at once as remainders.
  if (lo > c) {
    // With the range pi/2..3 pi/2 and c = 0 the remainder is -pi/2, c returns to 0, and one step
    // of pi lands on pi.
    c = lo + std::fmod(c - lo, d);
    if (c < lo) c += d;
  }
  if (utils::approxEqual(c, hi, kFoldTolerance)) return Angle(hi, Radians);
  if (c > hi) {
    // With the range -pi/2..pi/2 and c = pi, r is pi/2 and the result is pi/2 + pi/2 - pi = 0. A
    // zero remainder means whole steps above hi, which end on hi.
    const double r = std::fmod(c - hi, d);
    c = r == 0.0 ? hi : hi + r - d;
  }
  return Angle(c, Radians);
}

Angle Angle::normalizedQ1Q2() const {
  return normalizedInto(0.0, kPi);
}

Angle Angle::normalizedQ4Q1() const {
  return normalizedInto(-kHalfPi, kHalfPi);
}

Angle Angle::normalizedQ2Q3() const {
  return normalizedInto(kHalfPi, 3 * kHalfPi);
}

Angle Angle::normalizedQ3Q4() const {
  return normalizedInto(kPi, kTwoPi);
}

Angle Angle::bisector(const Angle& other) const {
  const double a = normalized().radians_;
  const double b = other.normalized().radians_;
  const double opening = std::fabs(b - a);
  double result = (a + b) / 2;
  // The plain mean points into the larger opening when the angles lie more than pi apart: 10 and
  // 350 degrees average to 180, and the added half turn gives 360.
  if (opening > kPi && opening < kTwoPi) result += kPi;
  return Angle(result, Radians);
}

Angle Angle::shortestDifference(const Angle& other) const {
  const double a = normalized().radians_;
  const double b = other.normalized().radians_;
  double d = b - a;
  // From 350 to 10 degrees d is -340, and one added turn makes it 20. Normalised inputs differ by
  // at most 2 pi, so a single correction is enough.
  if (d > kPi) d -= kTwoPi;
  else if (d < -kPi) d += kTwoPi;
  return Angle(std::fabs(d), Radians);
}

Angle Angle::snappedToOctant() const {
  const double s = normalizedSigned().radians_;
  constexpr double k1 = 0.39269908169872414;  // pi/8
  constexpr double k3 = 1.1780972450961724;   // 3pi/8
  constexpr double k5 = 1.9634954084936207;   // 5pi/8
  constexpr double k7 = 2.748893571891069;    // 7pi/8
  // The default serves both outer ends, so -170 degrees snaps to +pi and the result is never -pi.
  // NaN fails every test below and also keeps pi.
  double octant = kPi;
  if (s >= -k1 && s <= k1) octant = 0.0;
  else if (s > k1 && s <= k3) octant = kPi / 4;
  else if (s > k3 && s <= k5) octant = kHalfPi;
  else if (s > k5 && s <= k7) octant = 3 * kPi / 4;
  else if (s >= -k3 && s < -k1) octant = -kPi / 4;
  else if (s >= -k5 && s < -k3) octant = -kHalfPi;
  else if (s >= -k7 && s < -k5) octant = -3 * kPi / 4;
  return Angle(octant, Radians);
}

bool Angle::isInQuadrant1() const {
  const double x = normalized().radians_;
  return utils::approxEqual(x, 0.0, kQuadrantTolerance) || (x >= 0.0 && x < kHalfPi);
}

// The lower bound belongs to the quadrant and the upper one to the next: 90 degrees is in quadrant
// 2, 180 in quadrant 3.
bool Angle::isInQuadrant2() const {
  const double x = normalized().radians_;
  return x >= kHalfPi && x < kPi;
}

bool Angle::isInQuadrant3() const {
  const double x = normalized().radians_;
  return x >= kPi && x < 3 * kHalfPi;
}

// Includes 2 pi, which normalized() keeps apart from 0. So 360 degrees is in quadrant 4 and 0
// degrees in quadrant 1.
bool Angle::isInQuadrant4() const {
  const double x = normalized().radians_;
  return utils::approxEqual(x, kTwoPi, kQuadrantTolerance) || (x >= 3 * kHalfPi && x <= kTwoPi);
}

int16_t Angle::quadrant() const {
  if (isInQuadrant1()) return 1;
  if (isInQuadrant2()) return 2;
  if (isInQuadrant3()) return 3;
  if (isInQuadrant4()) return 4;
  return 0;
}

double Angle::cos(double tolerance) const {
  return utils::cosSnapped(radians_, tolerance);
}

double Angle::sin(double tolerance) const {
  return utils::sinSnapped(radians_, tolerance);
}

}  // namespace geo
}  // namespace qdn
