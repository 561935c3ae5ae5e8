#include "qdnutilsNumbers.h"

#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace qdn {
namespace utils {

namespace {

// Converts a double that is already a whole number (or NaN or infinite) to a
// 64-bit integer. Converting NaN or a value outside the integer range is
// undefined in C++, so those are mapped first: NaN to 0, the rest to the
// nearest end of the range.
int64_t wholeToInt64(double whole) {
  if (std::isnan(whole)) return 0;
  // 2^63 is exactly representable; every double below it and at or above
  // -2^63 converts safely.
  constexpr double kTwo63 = 9223372036854775808.0;
  if (whole >= kTwo63) return INT64_MAX;
  if (whole < -kTwo63) return INT64_MIN;
  return static_cast<int64_t>(whole);
}

// Replaces NaN by 0 and the infinities by +-DBL_MAX, so that the standard
// trigonometric functions get a finite argument.
double finiteAngle(double radians) {
  return clampInfinity(nanTo(radians, 0.0), DBL_MAX);
}

double snapped(double r, double tolerance) {
  const double t = std::fabs(tolerance);
  if (t > 0.0) return t > std::fabs(r) ? 0.0 : r;
  return r == 0.0 ? 0.0 : r;
}

// Orders the bounds, then applies the upper bound and then the lower one.
template <class T>
T clampBetween(T x, T bound1, T bound2) {
  const T lower = bound1 < bound2 ? bound1 : bound2;
  const T upper = bound1 < bound2 ? bound2 : bound1;
  if (upper < x) x = upper;
  if (lower > x) x = lower;
  return x;
}

bool gSeeded = false;

}  // namespace

bool isDigit(char byte) {
  return static_cast<unsigned char>(static_cast<unsigned char>(byte) - 0x30) <= 9;
}

int64_t round(double x) {
  return wholeToInt64(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

int64_t roundAwayFromZero(double x) {
  return wholeToInt64(x < 0 ? std::floor(x) : std::ceil(x));
}

int64_t truncateToZero(double x) {
  return wholeToInt64(x < 0 ? std::ceil(x) : std::floor(x));
}

bool fontHeight(double size, int32_t pixelsPerInch, int32_t& height) {
  const double points = std::trunc(size);
  if (!std::isfinite(points)) return false;
  const double pixels = points * pixelsPerInch / 72.0;
  const double whole = pixels < 0 ? std::ceil(pixels - 0.5) : std::floor(pixels + 0.5);
  if (std::fabs(whole) > static_cast<double>(std::numeric_limits<int32_t>::max())) return false;
  height = -static_cast<int32_t>(whole);
  return true;
}

double minimum(double a, double b) {
  return b < a ? b : a;
}

double maximum(double a, double b) {
  return b > a ? b : a;
}

int32_t clampInt(int32_t x, int32_t bound1, int32_t bound2) {
  return clampBetween(x, bound1, bound2);
}

double clamp(double x, double bound1, double bound2) {
  return clampBetween(x, bound1, bound2);
}

double nanTo(double x, double fallback) {
  return std::isnan(x) ? fallback : x;
}

double zeroTo(double x, double fallback) {
  return x == 0.0 ? fallback : x;
}

double clampInfinity(double x, double limit) {
  if (std::isinf(x)) return x > 0 ? limit : -limit;
  return x;
}

bool approxEqual(double a, double b, double tolerance) {
  const double t = std::fabs(tolerance);
  if (t > 0.0) return std::fabs(b - a) < t;
  return a == b;
}

bool relativelyEqual(double a, double b) {
  // Infinities are equal only to themselves: the bound of two infinities is
  // itself infinite.
  if (a == b) return true;
  if (std::isinf(a) || std::isinf(b)) return false;
  return std::fabs(a - b) <= std::fmax(std::fabs(a), std::fabs(b)) * 2.220446049250313e-15;
}

double maxOfList(double first, std::initializer_list<double> rest) {
  double result = first;
  for (double v : rest) {
    if (approxEqual(-DBL_MAX, v, 1e-6)) break;
    if (v > result) result = v;
  }
  return result;
}

double minOfList(double first, std::initializer_list<double> rest) {
  double result = first;
  for (double v : rest) {
    if (approxEqual(DBL_MAX, v, 1e-6)) break;
    if (v < result) result = v;
  }
  return result;
}

double cosSnapped(double radians, double tolerance) {
  return snapped(std::cos(finiteAngle(radians)), tolerance);
}

double sinSnapped(double radians, double tolerance) {
  return snapped(std::sin(finiteAngle(radians)), tolerance);
}

double tanSnapped(double radians, double tolerance) {
  return snapped(std::tan(finiteAngle(radians)), tolerance);
}

double random01() {
  if (!gSeeded) {
    gSeeded = true;
    // The sum wraps in 32 bits; unsigned arithmetic keeps that defined.
    const uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) + static_cast<uint32_t>(GetCurrentProcessId()) +
                          static_cast<uint32_t>(std::clock());
    std::srand(seed);
    std::rand();
  }
  // The generator's own maximum: 32767 with the Windows C runtime, far larger
  // elsewhere.
  return std::rand() / static_cast<double>(RAND_MAX);
}

double randomInRange(double a, double b) {
  double lo = a;
  double hi = b;
  if (a > b) {
    lo = b;
    hi = a;
  }
  return random01() * ((hi - lo) + 1e-10) + lo;
}

}  // namespace utils
}  // namespace qdn
