// The public angle: a value over the internal angle, with scaling by
// numbers and the snapped tangent.

#include "qdncoreAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qdngeoAngle.h"

namespace {
namespace qdncoreAngleTest {

using qdn::core::Angle;

// The two literals are doubles, and the second is exactly twice the first. A full turn can
// therefore be compared with == below.
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

Angle rad(double r) {
  return Angle(r, Angle::Radians);
}

// A copy must not share the internal angle. If it did, setting b to 2 or later to 3 would show
// through a.
TEST(CoreAngleTest, CopiesAreIndependentValues) {
  Angle a = rad(1);
  Angle b(a);
  b.setValue(2, Angle::Radians);
  EXPECT_EQ(a.radians(), 1);
  EXPECT_EQ(b.radians(), 2);
  a = b;
  b.setValue(3, Angle::Radians);
  EXPECT_EQ(a.radians(), 2);
  a = a;
  EXPECT_EQ(a.radians(), 2);
  EXPECT_EQ(Angle().radians(), 0);
  const Angle fromInternal(qdn::geo::Angle(90, qdn::geo::Angle::Degrees));
  EXPECT_DOUBLE_EQ(fromInternal.radians(), kPi / 2);
  EXPECT_DOUBLE_EQ(fromInternal.impl().degrees(), 90);
}

// The unit codes are compared as integers, so renumbering either enum alone fails here.
TEST(CoreAngleTest, UnitCodesMatchTheInternalAngle) {
  EXPECT_EQ(int(Angle::Radians), int(qdn::geo::Angle::Radians));
  EXPECT_EQ(int(Angle::Degrees), int(qdn::geo::Angle::Degrees));
  EXPECT_EQ(int(Angle::Gradians), int(qdn::geo::Angle::Gradians));
  EXPECT_EQ(int(Angle::Turns), int(qdn::geo::Angle::Turns));
  EXPECT_DOUBLE_EQ(Angle(180, Angle::Degrees).radians(), kPi);
  EXPECT_DOUBLE_EQ(rad(kPi).gradians(), 200);
  EXPECT_DOUBLE_EQ(rad(kPi).turns(), 0.5);
  // 9 is none of the unit codes tested here, and the value comes back in radians.
  EXPECT_EQ(rad(1.5).valueIn(9), 1.5);
}

TEST(CoreAngleTest, ScalingByNumbersIsNotNormalised) {
  // Three times pi stays 3 pi, one and a half turns, instead of being reduced to pi.
  EXPECT_DOUBLE_EQ((rad(kPi) * 3.0).radians(), 3 * kPi);
  EXPECT_DOUBLE_EQ((rad(kPi) / 4.0).radians(), kPi / 4);
  // Multiplying two angles multiplies their normalised turns.
  EXPECT_DOUBLE_EQ((rad(kPi) * rad(kPi)).radians(), kPi / 2);
  // Dividing by a full turn leaves the half turn as it is.
  EXPECT_DOUBLE_EQ((rad(kPi) / rad(kTwoPi)).radians(), kPi);
  Angle a = rad(kPi);
  a *= 3.0;
  EXPECT_DOUBLE_EQ(a.radians(), 3 * kPi);
  a /= 6.0;
  EXPECT_DOUBLE_EQ(a.radians(), kPi / 2);
  // A quarter turn times half a turn is an eighth of a turn, pi / 4. The division below gives 1/8
  // / 1/4 = 1/2 turn, pi.
  a *= rad(kPi);
  EXPECT_DOUBLE_EQ(a.radians(), kPi / 4);
  a /= rad(kPi / 2);
  EXPECT_DOUBLE_EQ(a.radians(), kPi);
  a += rad(1);
  a -= rad(2);
  EXPECT_DOUBLE_EQ(a.radians(), kPi - 1);
}

TEST(CoreAngleTest, OperationsForwardToTheInternalAngle) {
  EXPECT_TRUE(rad(0) == rad(kTwoPi));
  EXPECT_TRUE(rad(0.1) != rad(0.1000001));
  EXPECT_TRUE(rad(0.1).equalWithin(rad(0.1000001), rad(1e-6)));
  // Comparison normalises first: -0.5 becomes about 5.78, which is below 6.
  EXPECT_FALSE(rad(6) < rad(-0.5));
  EXPECT_TRUE(rad(kTwoPi) <= rad(0));
  EXPECT_TRUE(rad(2) > rad(1));
  EXPECT_TRUE(rad(2) >= rad(2));
  EXPECT_DOUBLE_EQ((rad(5) - rad(2)).radians(), 3);
  // The sum stays 7 although that is more than a full turn of about 6.28.
  EXPECT_DOUBLE_EQ((rad(5) + rad(2)).radians(), 7);
  EXPECT_DOUBLE_EQ(rad(5).negated().radians(), -5);
  EXPECT_DOUBLE_EQ(rad(-kPi / 2).normalized().radians(), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(rad(3 * kPi / 2).normalizedSigned().radians(), -kPi / 2);
  EXPECT_DOUBLE_EQ(Angle(170, Angle::Degrees).snappedToOctant().radians(), kPi);
  // Each of these four keeps the direction's line and adds or takes half a turn to reach the named
  // half: 3 pi / 2 becomes pi / 2, and 0.1 becomes 0.1 + pi.
  EXPECT_DOUBLE_EQ(rad(3 * kPi / 2).normalizedQ1Q2().radians(), kPi / 2);
  EXPECT_DOUBLE_EQ(rad(0.1).normalizedQ2Q3().radians(), 0.1 + kPi);
  EXPECT_DOUBLE_EQ(rad(1).normalizedQ3Q4().radians(), 1 + kPi);
  EXPECT_DOUBLE_EQ(rad(5 * kPi / 4).normalizedQ4Q1().radians(), kPi / 4);
  // The bisector halves the shorter arc, the one across zero. The plain mean of 0.1 and 6.0 is
  // 3.05, and the expected value lies pi further on. The shortest difference likewise is 0.1 - 6.0
  // plus a full turn, about 0.383.
  EXPECT_NEAR(rad(0.1).bisector(rad(6.0)).radians(), 6.191592653589793, 1e-12);
  EXPECT_NEAR(rad(0.1).shortestDifference(rad(6.0)).radians(), 0.383185307179586, 1e-12);
  EXPECT_TRUE(rad(0.5).isInQuadrant1());
  EXPECT_TRUE(rad(2).isInQuadrant2());
  EXPECT_TRUE(rad(4).isInQuadrant3());
  EXPECT_TRUE(rad(5).isInQuadrant4());
  EXPECT_EQ(rad(kTwoPi - 0.00005).quadrant(), 4);
  // NaN belongs to no quadrant and gives 0, a value the four real quadrants don't use.
  EXPECT_EQ(rad(std::numeric_limits<double>::quiet_NaN()).quadrant(), 0);
  EXPECT_EQ(rad(1e300).normalized().radians(), rad(1e300).impl().normalized().radians());
}

TEST(CoreAngleTest, SnappedTrigonometry) {
  // The cosine of the double nearest pi / 2 is tiny but not 0, so this exact comparison holds only
  // because values within the tolerance snap. With a tolerance of 0, as for the tangent below, the
  // rounding residue stays.
  EXPECT_EQ(rad(kPi / 2).cos(1e-10), 0.0);
  EXPECT_EQ(rad(kPi / 2).sin(1e-10), 1.0);
  EXPECT_EQ(rad(kPi).tan(1e-10), 0.0);
  EXPECT_NE(rad(kPi).tan(0), 0.0);
  EXPECT_DOUBLE_EQ(rad(kPi / 4).tan(1e-10), std::tan(kPi / 4));
  // NaN would fail an equality check even against itself, so this shows that the tangent really
  // returns the number 0.
  EXPECT_EQ(rad(std::numeric_limits<double>::quiet_NaN()).tan(1e-10), 0.0);
}

}  // namespace qdncoreAngleTest
}  // namespace
