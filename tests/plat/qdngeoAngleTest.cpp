// The internal angle: units, normalisation, comparisons, bisectors,
// octants, quadrants and snapped trigonometry.

#include "qdngeoAngle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {
namespace qdngeoAngleTest {

using qdn::geo::Angle;

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Most tests work in radians, the unit in which radians() reads the value back.
Angle rad(double r) {
  return Angle(r, Angle::Radians);
}

TEST(GeoAngleTest, Units) {
  EXPECT_DOUBLE_EQ(Angle(180, Angle::Degrees).radians(), kPi);
  EXPECT_DOUBLE_EQ(rad(kPi / 2).degrees(), 90);
  EXPECT_DOUBLE_EQ(Angle(200, Angle::Gradians).radians(), kPi);
  EXPECT_DOUBLE_EQ(Angle(0.5, Angle::Turns).radians(), kPi);
  EXPECT_DOUBLE_EQ(rad(kPi).gradians(), 200);
  EXPECT_DOUBLE_EQ(rad(kPi).turns(), 0.5);
  // Any other unit code is radians.
  EXPECT_EQ(rad(1.25).valueIn(7), 1.25);
  EXPECT_EQ(Angle(1.25, 0).radians(), 1.25);
  Angle a;
  EXPECT_EQ(a.radians(), 0);
  a.setValue(90, Angle::Degrees);
  EXPECT_DOUBLE_EQ(a.radians(), kPi / 2);
  // Nothing normalises the stored value.
  EXPECT_EQ(rad(-20).radians(), -20);
}

TEST(GeoAngleTest, Normalized) {
  struct Row {
    double x, expected;
  };
  // The range is closed at both ends: 0 stays 0 and 2 pi stays 2 pi, while 5 pi loses two turns
  // and becomes pi. -1e-17 becomes 2 pi because adding a turn to so small a value rounds to 2 pi
  // itself. A value only a few 1e-15 above 2 pi is expected at 2 pi, not wrapped to just above 0.
  const Row rows[] = {
      {-kPi / 2, 3 * kPi / 2}, {5 * kPi, kPi}, {kTwoPi, kTwoPi}, {0, 0},         {-1e-17, kTwoPi},
      {1, 1},                  {-kTwoPi, 0}, {2 * kTwoPi, kTwoPi}, {kTwoPi + 1, 1}, {kTwoPi * (1 + 1e-15), kTwoPi},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_NEAR(rad(r.x).normalized().radians(), r.expected, 1e-12);
  }
  // The table's tolerance of 1e-12 would accept a neighbouring value; these two must be exactly 2
  // pi.
  EXPECT_EQ(rad(kTwoPi).normalized().radians(), kTwoPi);
  EXPECT_EQ(rad(-1e-17).normalized().radians(), kTwoPi);
}

TEST(GeoAngleTest, NormalizedSigned) {
  struct Row {
    double x, expected;
  };
  // Here too both ends are kept, so -pi and pi remain distinct. Whole turns are removed: 7 pi +
  // 0.5 less 8 pi is -pi + 0.5, and -7.5 pi plus 8 pi is pi / 2.
  const Row rows[] = {{3 * kPi / 2, -kPi / 2}, {-kPi, -kPi}, {kPi, kPi}, {0, 0}, {-3 * kPi / 2, kPi / 2},
                      {7 * kPi + 0.5, -kPi + 0.5},          {-7.5 * kPi, kPi / 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_NEAR(rad(r.x).normalizedSigned().radians(), r.expected, 1e-12);
  }
  EXPECT_EQ(rad(-kPi).normalizedSigned().radians(), -kPi);
  EXPECT_EQ(rad(kPi).normalizedSigned().radians(), kPi);
}

// Stepping by 2 pi never ends for such values; the remainder is taken at once.
TEST(GeoAngleTest, NormalisingHugeAndInfiniteValuesEnds) {
  // At 1e300 neighbouring doubles lie far more than 2 pi apart, so subtracting one turn gives back
  // the same number.
  const double values[] = {1e16, -1e16, 1e300, -1e300, DBL_MAX, -DBL_MAX, kInf, -kInf};
  for (double x : values) {
    SCOPED_TRACE(x);
    const double n = rad(x).normalized().radians();
    EXPECT_GE(n, 0.0);
    EXPECT_LE(n, kTwoPi);
    const double s = rad(x).normalizedSigned().radians();
    EXPECT_GE(s, -kPi);
    EXPECT_LE(s, kPi);
    const double q = rad(x).normalizedQ4Q1().radians();
    EXPECT_GE(q, -kPi / 2);
    EXPECT_LE(q, kPi / 2);
    // 0 is the answer for NaN, checked below, so any other result shows that a real quadrant was
    // found.
    EXPECT_NE(rad(x).quadrant(), 0);
  }
  // An infinity has no remainder in floating-point arithmetic (it would be NaN), so 0 is a rule of
  // its own. NaN passes through.
  EXPECT_EQ(rad(kInf).normalized().radians(), 0);
  EXPECT_EQ(rad(-kInf).normalized().radians(), 0);
  EXPECT_TRUE(std::isnan(rad(kNaN).normalized().radians()));
  EXPECT_EQ(rad(kNaN).quadrant(), 0);
}

TEST(GeoAngleTest, NormalizedInto) {
  struct Row {
    const char* name;
    Angle result;
    double expected;
  };
  // The step is the width of the range, not a full turn. Into 0..pi, 3 pi / 2 moves by pi to pi /
  // 2, which points the opposite way. Into 0.25..0.5 the step is 0.25: 1 goes down to 0.75 and
  // then 0.5, and 0.1 goes up to 0.35. Values within about 1e-6 of a bound land on that bound,
  // swapped bounds are put in order, and an empty range gives its single value.
  const Row rows[] = {
      {"3pi/2 into 0..pi", rad(3 * kPi / 2).normalizedInto(0, kPi), kPi / 2},
      {"near lo", rad(0.000001).normalizedInto(0, kPi), 0},
      {"bounds swapped", rad(3 * kPi / 2).normalizedInto(kPi, 0), kPi / 2},
      {"Q4Q1 of 3pi/2", rad(3 * kPi / 2).normalizedQ4Q1(), kPi / 2},
      {"Q4Q1 of 5pi/4", rad(5 * kPi / 4).normalizedQ4Q1(), kPi / 4},
      {"Q4Q1 of 7pi/4", rad(7 * kPi / 4).normalizedQ4Q1(), -kPi / 4},
      {"Q1Q2 of pi", rad(kPi).normalizedQ1Q2(), kPi},
      {"Q2Q3 of 0.1", rad(0.1).normalizedQ2Q3(), 0.1 + kPi},
      {"Q3Q4 of 1", rad(1).normalizedQ3Q4(), 1 + kPi},
      {"Q3Q4 of 0", rad(0).normalizedQ3Q4(), kPi},
      {"near hi", rad(kPi - 1e-6).normalizedInto(0, kPi), kPi},
      {"empty range", rad(2).normalizedInto(1, 1), 1},
      {"narrow range", rad(1).normalizedInto(0.25, 0.5), 0.5},
      {"narrow range from below", rad(0.1).normalizedInto(0.25, 0.5), 0.35},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.result.radians(), r.expected, 1e-12);
  }
  EXPECT_EQ(rad(0.000001).normalizedInto(0, kPi).radians(), 0);
}

TEST(GeoAngleTest, EqualityTreatsZeroAndTwoPiAlike) {
  EXPECT_TRUE(rad(0) == rad(kTwoPi));
  // Adding 2 pi rounds the sum to a spacing of about 9e-16. Relative to 1 that error is
  // negligible, but relative to 0.1 it is ten times larger, which is why the same comparison fails
  // for 0.1 at the end of this test.
  EXPECT_TRUE(rad(1) == rad(1 + kTwoPi));
  EXPECT_FALSE(rad(0.1) == rad(0.1000001));
  EXPECT_TRUE(rad(0.1) != rad(0.1000001));
  EXPECT_TRUE(rad(0.1).equalWithin(rad(0.1000001), rad(1e-6)));
  EXPECT_FALSE(rad(0.1).equalWithin(rad(0.1000001), rad(1e-8)));
  // The two lie on either side of the seam, 2e-9 apart across it although their values differ by
  // almost 2 pi.
  EXPECT_TRUE(rad(1e-9).equalWithin(rad(kTwoPi - 1e-9), rad(1e-6)));
  // The relative tolerance is tight.
  EXPECT_FALSE(rad(0.1) == rad(0.1 + kTwoPi));
}

TEST(GeoAngleTest, OrderingComparesNormalisedValues) {
  // -0.5 normalises to about 5.78, which is below 6; likewise 6.5 below becomes about 0.22 and
  // sorts before 1.
  EXPECT_FALSE(rad(6) < rad(-0.5));
  EXPECT_TRUE(rad(-0.5) < rad(6));
  EXPECT_TRUE(rad(6.5) < rad(1));
  EXPECT_TRUE(rad(1) < rad(2));
  EXPECT_TRUE(rad(2) >= rad(2));
  // <= adds equality, with its seam at 0 and 2 pi.
  EXPECT_TRUE(rad(kTwoPi) <= rad(0));
  EXPECT_TRUE(rad(0) >= rad(kTwoPi));
  EXPECT_FALSE(rad(kTwoPi) < rad(0));
}

TEST(GeoAngleTest, Arithmetic) {
  EXPECT_DOUBLE_EQ((rad(1) + rad(2)).radians(), 3);
  EXPECT_DOUBLE_EQ((rad(1) - rad(7)).radians(), -6);
  EXPECT_DOUBLE_EQ(rad(2).negated().radians(), -2);
  // Products and quotients are taken in turns: 0.5 * 0.5 = 0.25 turn, which is pi / 2. The
  // quotient below is 0.5 / 0.25 = 2 turns, or 4 pi, and is not normalised.
  EXPECT_DOUBLE_EQ((rad(kPi) * rad(kPi)).radians(), kPi / 2);
  EXPECT_DOUBLE_EQ((rad(kPi) / rad(kPi / 2)).radians(), 2 * kTwoPi);
  Angle a = rad(1);
  a += rad(2);
  EXPECT_DOUBLE_EQ(a.radians(), 3);
  a -= rad(5);
  EXPECT_DOUBLE_EQ(a.radians(), -2);
  a = rad(kPi);
  a *= rad(kPi);
  EXPECT_DOUBLE_EQ(a.radians(), kPi / 2);
  a /= rad(kPi);
  EXPECT_DOUBLE_EQ(a.radians(), kPi);
}

TEST(GeoAngleTest, BisectorAndShortestDifference) {
  // The plain mean, 3.05, would halve the longer arc; the bisector of the shorter one lies pi
  // further on.
  EXPECT_NEAR(rad(0.1).bisector(rad(6.0)).radians(), 6.191592653589793, 1e-12);
  EXPECT_DOUBLE_EQ(rad(1).bisector(rad(2)).radians(), 1.5);
  // The direct gap is 5.9, so the way across the seam, 2 pi - 5.9, is shorter. The result has no
  // sign: swapping the operands changes nothing.
  EXPECT_NEAR(rad(0.1).shortestDifference(rad(6.0)).radians(), 0.383185307179586, 1e-12);
  EXPECT_NEAR(rad(6.0).shortestDifference(rad(0.1)).radians(), 0.383185307179586, 1e-12);
  EXPECT_DOUBLE_EQ(rad(1).shortestDifference(rad(3)).radians(), 2);
}

TEST(GeoAngleTest, SnappedToOctant) {
  struct Row {
    double degrees, expected;
  };
  // A tie at 22.5 degrees falls towards 0 from either side. Results run from above -pi up to pi,
  // so -170 gives pi rather than -pi, and -220 is first taken as 140, then snapped to 135.
  const Row rows[] = {{22.5, 0},     {23, kPi / 4},    {-22.5, 0},          {-23, -kPi / 4}, {170, kPi},
                      {68, kPi / 2}, {100, kPi / 2},   {120, 3 * kPi / 4},  {-60, -kPi / 4}, {-100, -kPi / 2},
                      {-150, -3 * kPi / 4}, {-170, kPi}, {360, 0},          {-220, 3 * kPi / 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.degrees);
    EXPECT_DOUBLE_EQ(Angle(r.degrees, Angle::Degrees).snappedToOctant().radians(), r.expected);
  }
}

TEST(GeoAngleTest, Quadrants) {
  struct Row {
    double x;
    int16_t quadrant;
  };
  // A boundary angle belongs to the quadrant that starts there, so pi / 2 is in 2. The exception
  // is 2 pi, which stays in 4 and does not count as 0.
  const Row rows[] = {{0, 1},         {kPi / 2, 2},     {kPi, 3},       {3 * kPi / 2, 4}, {kTwoPi - 0.00005, 4},
                      {kTwoPi, 4},    {0.1, 1},         {-0.1, 4},      {3, 2},           {4, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EXPECT_EQ(rad(r.x).quadrant(), r.quadrant);
  }
  EXPECT_TRUE(rad(0).isInQuadrant1());
  EXPECT_FALSE(rad(0).isInQuadrant4());
  EXPECT_TRUE(rad(kTwoPi - 0.00005).isInQuadrant4());
  EXPECT_FALSE(rad(kTwoPi - 0.00005).isInQuadrant1());
  EXPECT_TRUE(rad(kPi).isInQuadrant3());
  EXPECT_FALSE(rad(kPi).isInQuadrant2());
}

TEST(GeoAngleTest, SnappedTrigonometry) {
  // The double nearest pi / 2 has a cosine of about 6.1e-17; the argument is the threshold under
  // which such residue becomes exactly 0. A threshold of 0 leaves it.
  EXPECT_EQ(rad(kPi / 2).cos(1e-10), 0.0);
  EXPECT_NEAR(rad(kPi / 2).cos(0), 6.1e-17, 1e-18);
  EXPECT_EQ(rad(kPi).sin(1e-10), 0.0);
  EXPECT_EQ(rad(kNaN).cos(1e-10), 1.0);
  // Trigonometry uses the stored value, not the normalised one.
  EXPECT_EQ(rad(-kPi / 2).sin(1e-10), -1.0);
}

}  // namespace qdngeoAngleTest
}  // namespace
