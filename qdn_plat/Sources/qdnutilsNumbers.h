// Numeric helpers: tolerant comparison, rounding to whole numbers, clamping,
// NaN and infinity replacement, extremes of short lists, trigonometry snapped
// to zero and a uniform random number.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qdn {
namespace utils {

// True for the ASCII digits '0' to '9' only.
bool isDigit(char byte);

// The whole number nearest to x, halves away from zero (2.5 -> 3, -2.5 -> -3).
// NaN gives 0; values beyond the 64-bit range give its nearest end.
int64_t round(double x);
// The next whole number away from zero (2.1 -> 3, -2.1 -> -3, 2.0 -> 2).
// NaN gives 0; values beyond the 64-bit range give its nearest end.
int64_t roundAwayFromZero(double x);
// The whole part (2.9 -> 2, -2.9 -> -2). NaN gives 0; values beyond the
// 64-bit range give its nearest end.
int64_t truncateToZero(double x);

// b when b < a, otherwise a (so a NaN in either place answers a).
double minimum(double a, double b);
// b when b > a, otherwise a (so a NaN in either place answers a).
double maximum(double a, double b);

// x clamped into the range of the two bounds, which may come in either order.
int32_t clampInt(int32_t x, int32_t bound1, int32_t bound2);
double clamp(double x, double bound1, double bound2);

// fallback when x is NaN, otherwise x.
double nanTo(double x, double fallback);
// fallback when x is 0 or -0, otherwise x.
double zeroTo(double x, double fallback);
// limit for +infinity, -limit for -infinity, otherwise x (NaN stays NaN).
double clampInfinity(double x, double limit);

// |b - a| < |tolerance| (strict); a == b exactly when the tolerance is 0.
bool approxEqual(double a, double b, double tolerance);
// |a - b| <= max(|a|, |b|) * 2.220446049250313e-15 (ten times the double
// epsilon): equal but for rounding. 0 equals only 0 (and -0), an infinity
// only itself, NaN nothing.
bool relativelyEqual(double a, double b);

// The largest (smallest) of `first` and the values that follow it, up to the
// first value within 1e-6 of the sentinel -DBL_MAX (DBL_MAX); `first` itself is
// never taken as the sentinel. Called as maxOf(a, b, -DBL_MAX).
double maxOfList(double first, std::initializer_list<double> rest);
double minOfList(double first, std::initializer_list<double> rest);
template <class... Rest>
double maxOf(double first, Rest... rest) {
  return maxOfList(first, {static_cast<double>(rest)...});
}
template <class... Rest>
double minOf(double first, Rest... rest) {
  return minOfList(first, {static_cast<double>(rest)...});
}

// cos, sin and tan of an angle in radians. A NaN angle is taken as 0 and an
// infinite one as +-DBL_MAX; a result smaller in magnitude than |tolerance|
// becomes 0 (with a zero tolerance, only a zero result becomes +0).
double cosSnapped(double radians, double tolerance);
double sinSnapped(double radians, double tolerance);
double tanSnapped(double radians, double tolerance);

// The Windows character height of a font of `size` points (its whole part)
// at `pixelsPerInch` (72: the points themselves): -(points * pixelsPerInch /
// 72), rounded half away from zero as MulDiv rounds. False, `height`
// untouched, for a size that is no number or whose height a 32-bit font
// height cannot hold.
bool fontHeight(double size, int32_t pixelsPerInch, int32_t& height);

// A pseudo-random double in [0, 1], both ends included. The generator is
// seeded once per process, on the first call. Not for secrets.
double random01();
// A pseudo-random double from min(a, b) up to max(a, b) + 1e-10.
double randomInRange(double a, double b);

}  // namespace utils
}  // namespace qdn
