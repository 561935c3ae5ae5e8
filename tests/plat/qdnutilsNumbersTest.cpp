// Numeric helpers: rounding, clamping, tolerant comparison, sentinel lists,
// snapped trigonometry and the random source.

#include "qdnutilsNumbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
namespace qdnutilsNumbersTest {

using namespace qdn::utils;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// The nearest double lies slightly below the true value, so cos(kPi / 2) is about 6.1e-17 and not
// 0. The trigonometry test relies on that.
const double kPi = 3.141592653589793;

TEST(NumbersTest, IsDigitAcceptsOnlyAsciiDigits) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    // Values from 128 up become negative where char is signed, so the loop also covers negative
    // arguments.
    EXPECT_EQ(isDigit(static_cast<char>(b)), b >= '0' && b <= '9');
  }
}

TEST(NumbersTest, RoundingToWholeNumbers) {
  struct Row {
    double x;
    int64_t round, away, truncated;
  };
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The second helper moves any
  // fraction outward, so 2.1 gives 3 and -0.1 gives -1; the third drops it. 1e15 + 0.5 is exact in
  // a double, so the last row is a true half.
  const Row rows[] = {
      {2.5, 3, 3, 2},   {-2.5, -3, -3, -2}, {-0.4, 0, -1, 0}, {0.5, 1, 1, 0},    {-0.5, -1, -1, 0},
      {2.1, 2, 3, 2},   {-2.1, -2, -3, -2}, {2.0, 2, 2, 2},   {-0.1, 0, -1, 0},  {0.0, 0, 0, 0},
      {2.9, 3, 3, 2},   {-2.9, -3, -3, -2}, {-0.9, -1, -1, 0}, {1e15 + 0.5, 1000000000000001, 1000000000000001,
                                                                 1000000000000000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    // The qualification keeps this call apart from the math library's own `round`.
    EXPECT_EQ(qdn::utils::round(r.x), r.round);
    EXPECT_EQ(roundAwayFromZero(r.x), r.away);
    EXPECT_EQ(truncateToZero(r.x), r.truncated);
  }
}

// Converting NaN or a double beyond the 64-bit range to an integer is
// undefined; the helpers answer 0 and the ends of the range instead.
TEST(NumbersTest, RoundingOfNaNAndOutOfRangeValuesIsClamped) {
  struct Row {
    double x;
    int64_t expected;
  };
  // INT64_MAX itself has no exact double and rounds up to 2^63, so a range check against it with a
  // plain "greater than" would miss that value. The last row is 2^63 - 1024, which must still
  // convert exactly.
  const Row rows[] = {
      {kNaN, 0},
      {kInf, INT64_MAX},
      {-kInf, INT64_MIN},
      {1e19, INT64_MAX},
      {-1e19, INT64_MIN},
      {9223372036854775808.0, INT64_MAX},   // 2^63
      {-9223372036854775808.0, INT64_MIN},  // -2^63 itself fits
      {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    // One expected value serves the three helpers because no finite number here has a fraction.
    EXPECT_EQ(qdn::utils::round(r.x), r.expected);
    EXPECT_EQ(roundAwayFromZero(r.x), r.expected);
    EXPECT_EQ(truncateToZero(r.x), r.expected);
  }
}

TEST(NumbersTest, MinimumAndMaximumKeepTheFirstArgumentOnTiesAndNaN) {
  EXPECT_EQ(minimum(3, 2), 2);
  EXPECT_EQ(maximum(3, 2), 3);
  // The two zeros compare equal, so only the sign bit can tell which argument was returned.
  EXPECT_TRUE(std::signbit(minimum(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(maximum(0.0, -0.0)));
  // A comparison with NaN is false, so the second argument never displaces the first: NaN stays
  // when it comes first and is ignored when it comes second.
  EXPECT_TRUE(std::isnan(minimum(kNaN, 1)));
  EXPECT_EQ(minimum(1, kNaN), 1);
  EXPECT_TRUE(std::isnan(maximum(kNaN, 1)));
  EXPECT_EQ(maximum(1, kNaN), 1);
}

TEST(NumbersTest, ClampTakesTheBoundsInEitherOrder) {
  struct Row {
    double x, b1, b2, expected;
  };
  // The first three rows give the upper bound first and the next three repeat them in the usual
  // order. Equal bounds leave a single possible answer.
  const Row rows[] = {{5, 10, 0, 5}, {11, 10, 0, 10}, {-1, 10, 0, 0}, {5, 0, 10, 5}, {11, 0, 10, 10},
                      {-1, 0, 10, 0}, {3, 3, 3, 3},   {-4, 2, 2, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << " in " << r.b1 << ", " << r.b2);
    EXPECT_EQ(clamp(r.x, r.b1, r.b2), r.expected);
    // The table holds small whole numbers, so the casts lose nothing and the integer version can
    // share the expectations.
    EXPECT_EQ(clampInt(int32_t(r.x), int32_t(r.b1), int32_t(r.b2)), int32_t(r.expected));
  }
  // The extreme value with reversed bounds: the range is 0 to INT32_MAX, so the answer is the
  // lower end.
  EXPECT_EQ(clampInt(INT32_MIN, INT32_MAX, 0), 0);
}

TEST(NumbersTest, ReplacementOfNaNZeroAndInfinity) {
  EXPECT_EQ(nanTo(kNaN, 0), 0);
  EXPECT_EQ(nanTo(2, 0), 2);
  EXPECT_EQ(zeroTo(-0.0, 5), 5);
  EXPECT_EQ(zeroTo(0.0, 5), 5);
  // Only an exact zero is replaced; there is no tolerance for tiny values.
  EXPECT_EQ(zeroTo(1e-300, 5), 1e-300);
  EXPECT_TRUE(std::isnan(clampInfinity(kNaN, 1)));
  EXPECT_EQ(clampInfinity(-kInf, 7), -7);
  EXPECT_EQ(clampInfinity(kInf, 7), 7);
  // The limit stands in for infinities alone. A finite value passes even when it is far above the
  // limit.
  EXPECT_EQ(clampInfinity(1e308, 7), 1e308);
  // The sanitising chain of stored numbers.
  auto sanitize = [](double x) { return clamp(clampInfinity(nanTo(x, 0), DBL_MAX), -DBL_MAX, DBL_MAX); };
  // NaN has to be replaced first, because clampInfinity passes it through.
  EXPECT_EQ(sanitize(kNaN), 0);
  EXPECT_EQ(sanitize(kInf), DBL_MAX);
  EXPECT_EQ(sanitize(-kInf), -DBL_MAX);
}

TEST(NumbersTest, ApproxEqualIsStrictAndExactAtZeroTolerance) {
  struct Row {
    double a, b, t;
    bool expected;
  };
  // The difference must be strictly below the tolerance, so 0.1 against 0.1 fails. A negative
  // tolerance counts by its size: 0.2 is below 0.5, 1 is not. Zero means plain equality, which
  // equal infinities pass; with tolerance 1 their difference is NaN and fails.
  const Row rows[] = {
      {0, 0.1, 0.1, false}, {0, 0.05, 0.1, true},  {1, 1, 0, true},         {1, 1.0000001, 0, false},
      {1, 1.2, -0.5, true}, {1, 2, -0.5, false},   {kNaN, kNaN, 1, false},   {kNaN, kNaN, 0, false},
      {kInf, kInf, 0, true}, {kInf, kInf, 1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.a << " " << r.b << " " << r.t);
    EXPECT_EQ(approxEqual(r.a, r.b, r.t), r.expected);
  }
}

TEST(NumbersTest, RelativelyEqualAllowsTenEpsilonsOfTheLargerMagnitude) {
  struct Row {
    double a, b;
    bool expected;
  };
  // Near 1 the allowance is about 2.2e-15, between the differences of the first two rows. At 1e20
  // it grows to about 2.2e5, so 1e5 is accepted. At 0 against 1e-300 it shrinks with the larger
  // value and stays below the difference.
  const Row rows[] = {
      {1, 1.000000000000002, true},  // 9 units in the last place of 1
      {1, 1.000000000000003, false},
      {1e20, 1e20 + 1e5, true},
      {-1, -1.000000000000002, true},
      {0, 1e-300, false},  // 0 equals only 0
      {0, -0.0, true},
      {kInf, kInf, true},
      {kInf, -kInf, false},
      {kNaN, kNaN, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.a << " " << r.b);
    EXPECT_EQ(relativelyEqual(r.a, r.b), r.expected);
    // The allowance comes from the larger magnitude, so swapping the arguments must not change the
    // answer.
    EXPECT_EQ(relativelyEqual(r.b, r.a), r.expected);
  }
}

TEST(NumbersTest, MaxOfAndMinOfStopAtTheSentinel) {
  // The list ends with the value that can never win over another finite one: -DBL_MAX for the
  // maximum, DBL_MAX for the minimum.
  EXPECT_EQ(maxOf(3, 7, -DBL_MAX), 7);
  EXPECT_EQ(maxOf(7, 3, -DBL_MAX), 7);
  EXPECT_EQ(minOf(3, 7, DBL_MAX), 3);
  EXPECT_EQ(minOf(7, 3, DBL_MAX), 3);
  // The first argument is never taken as the sentinel.
  EXPECT_EQ(maxOf(-DBL_MAX, -DBL_MAX), -DBL_MAX);
  EXPECT_EQ(minOf(DBL_MAX, DBL_MAX), DBL_MAX);
  // Values after the sentinel are not read.
  EXPECT_EQ(maxOf(1, -DBL_MAX, 9), 1);
  // The 1 would be the smallest if it were read, so the answer 4 shows that reading stopped.
  EXPECT_EQ(minOf(5, 4, DBL_MAX, 1), 4);
  // Integers are accepted as doubles.
  EXPECT_EQ(maxOf(1, 2, 3, -DBL_MAX), 3);
}

TEST(NumbersTest, SnappedTrigonometry) {
  EXPECT_EQ(cosSnapped(kPi / 2, 1e-10), 0.0);
  // Zero tolerance turns the snapping off and leaves the small remainder visible.
  EXPECT_NE(cosSnapped(kPi / 2, 0), 0.0);
  EXPECT_NEAR(cosSnapped(kPi / 2, 0), 6.1e-17, 1e-18);
  // NaN is taken as the angle 0, which gives 0 here and 1 for the cosine below.
  EXPECT_EQ(sinSnapped(kNaN, 1e-10), 0.0);
  EXPECT_EQ(sinSnapped(kPi, 1e-10), 0.0);
  EXPECT_EQ(sinSnapped(kPi / 2, 1e-10), 1.0);
  // The sign of the tolerance does not matter: tan(kPi) is about -1.2e-16 and is still snapped.
  EXPECT_EQ(tanSnapped(kPi, -1e-10), 0.0);
  EXPECT_EQ(cosSnapped(kNaN, 0), 1.0);
  // Infinities are taken as +-DBL_MAX, so the result is a finite value.
  EXPECT_EQ(cosSnapped(kInf, 0), std::cos(DBL_MAX));
  EXPECT_EQ(sinSnapped(-kInf, 0), std::sin(-DBL_MAX));
  // A zero result with a zero tolerance is +0.
  EXPECT_FALSE(std::signbit(sinSnapped(-0.0, 0)));
}

TEST(NumbersTest, Random01StaysWithinZeroAndOne) {
  // The generator's maximum is RAND_MAX, far above 32767 here: dividing by
  // 32767 gave values far above 1.
  double low = 1, high = 0;
  // With an even spread, 10000 draws miss the lowest or highest hundredth with a probability of
  // about 1e-44, so the two checks after the loop do not fail by chance.
  for (int i = 0; i < 10000; ++i) {
    const double r = random01();
    ASSERT_GE(r, 0.0);
    ASSERT_LE(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  // The values spread over the range.
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
}

TEST(NumbersTest, RandomInRangeOrdersItsBounds) {
  for (int i = 0; i < 1000; ++i) {
    // With equal bounds the answer may lie above them by no more than 1e-10, and the general case
    // allows the same margin over the larger bound.
    const double same = randomInRange(5, 5);
    ASSERT_GE(same, 5.0);
    ASSERT_LE(same, 5 + 1e-10);
    // The larger bound is passed first; the result must still lie between 1 and 9.
    const double r = randomInRange(9, 1);
    ASSERT_GE(r, 1.0);
    ASSERT_LE(r, 9 + 1e-10);
  }
}

}  // namespace qdnutilsNumbersTest
}  // namespace
