// Artboard points of the host bridge: host points in and out (y negated),
// polar construction, and line and segment intersection.

#include "qdnaipArtboardPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace qdnaipArtboardPointTest {

using qdn::aip::ArtboardPoint;
using qdn::geo::Angle;

const double kPi = std::acos(-1.0);

Angle radians(double r) { return Angle(r, Angle::Radians); }

TEST(AipArtboardPoint, HostPointsNegateY) {
  struct Row {
    const char* name;
    AIRealPoint host;
    double x, y;
  } rows[] = {
      {"above the origin", {3, 4}, 3, -4},
      {"below the origin", {-3, -4}, -3, 4},
      {"on the axis", {5, 0}, 5, 0},
      {"fractions", {0.25, -1e-9}, 0.25, 1e-9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ArtboardPoint p(row.host);
    EXPECT_EQ(p.x, row.x);
    EXPECT_EQ(p.y, row.y);
    AIRealPoint back = p.hostPoint();  // the round trip gives the record back
    EXPECT_EQ(back.h, row.host.h);
    EXPECT_EQ(back.v, row.host.v);
    ArtboardPoint q(9, 9);
    q.setFromHostPoint(row.host);
    EXPECT_TRUE(q == p);
  }
}

TEST(AipArtboardPoint, PolarConstructionAndMovesSnapTinyValues) {
  ArtboardPoint up(10, radians(kPi / 2));
  EXPECT_EQ(up.x, 0);  // cos(pi/2) snaps to 0
  EXPECT_EQ(up.y, -10);
  ArtboardPoint left(2, radians(kPi));
  EXPECT_EQ(left.x, -2);
  EXPECT_EQ(left.y, 0);
  ArtboardPoint moved = ArtboardPoint(1, 1).move(10, radians(kPi / 2));
  EXPECT_EQ(moved.x, 1);
  EXPECT_EQ(moved.y, -9);
  ArtboardPoint diagonal(std::sqrt(2.0), radians(kPi / 4));
  EXPECT_NEAR(diagonal.x, 1, 1e-15);
  EXPECT_NEAR(diagonal.y, -1, 1e-15);
}

TEST(AipArtboardPoint, ScalarFormsAndComparisons) {
  ArtboardPoint p(2, 3);
  EXPECT_TRUE(p.plusScalar(1) == ArtboardPoint(3, 4));
  EXPECT_TRUE(p.minusScalar(1) == ArtboardPoint(1, 2));
  EXPECT_TRUE(p.timesScalar(2) == ArtboardPoint(4, 6));
  EXPECT_TRUE(p.dividedByScalar(2) == ArtboardPoint(1, 1.5));
  EXPECT_TRUE(p * ArtboardPoint(4, 5) == ArtboardPoint(8, 15));
  EXPECT_TRUE(&p.plusScalarInPlace(1) == &p);
  EXPECT_TRUE(p == ArtboardPoint(3, 4));
  p.minusScalarInPlace(1).timesScalarInPlace(3).dividedByScalarInPlace(2);
  EXPECT_TRUE(p == ArtboardPoint(3, 4.5));
  EXPECT_TRUE(ArtboardPoint(1, 1) < ArtboardPoint(2, 2));
  EXPECT_FALSE(ArtboardPoint(1, 3) < ArtboardPoint(2, 2));
  EXPECT_TRUE(ArtboardPoint(1, 1).equalWithin(ArtboardPoint(1, 1), 0));
  EXPECT_FALSE(ArtboardPoint(1, 1).equalWithin(ArtboardPoint(1.5, 1), 0.5));  // strict
  EXPECT_TRUE(ArtboardPoint(1, 1).equalWithin(ArtboardPoint(1.5, 1), -0.6));
}

TEST(AipArtboardPoint, AngleToAndTransform) {
  EXPECT_DOUBLE_EQ(ArtboardPoint(1, 1).angleTo(ArtboardPoint(2, 0)).radians(), kPi / 4);
  EXPECT_DOUBLE_EQ(ArtboardPoint(0, 0).angleTo(ArtboardPoint(0, 5)).radians(), -kPi / 2);
  ArtboardPoint p = ArtboardPoint(1, 2).transform(qdn::geo::TransformMatrix(2, 1, 3, 4, 5, 6));
  EXPECT_EQ(p.x, 2 * 1 + 3 * 2 + 5);
  EXPECT_EQ(p.y, 1 * 1 + 4 * 2 + 6);
  ArtboardPoint turned = ArtboardPoint(3, 1).rotate(ArtboardPoint(2, 1), radians(kPi / 2));
  EXPECT_EQ(turned.x, 2);
  EXPECT_EQ(turned.y, 0);
}

// Worked by hand: line A from (1, 1) to (3, 3) and line B from (0, 4) to
// (4, 4). D = (A1.y - A2.y)(B1.x - B2.x) - (A1.x - A2.x)(B1.y - B2.y)
// = (1 - 3)(0 - 4) - (1 - 3)(4 - 4) = 8. s = ((B1.x - B2.x)(B2.y - A2.y) -
// (B1.y - B2.y)(B2.x - A2.x)) / D = ((0 - 4)(4 - 3) - 0) / 8 = -0.5, and the
// point is s A1 + (1 - s) A2 = -0.5 (1, 1) + 1.5 (3, 3) = (4, 4): on the line
// through A but past its end, with the detour |A1 X| + |A2 X| - |A1 A2| =
// 3 sqrt 2 + sqrt 2 - 2 sqrt 2 = 2.83 > 1.001, so not on both segments. With
// A2 = (5, 5) the detour is 3 sqrt 2 + sqrt 2 - 4 sqrt 2 = 0: on both.
TEST(AipArtboardPoint, LineAndSegmentIntersectionWorkedExample) {
  ArtboardPoint a1(1, 1), a2(3, 3), b1(0, 4), b2(4, 4), out;
  EXPECT_TRUE(a1.lineIntersection(a2, b1, b2, out));
  EXPECT_TRUE(out == ArtboardPoint(4, 4));
  bool onBoth = true;
  EXPECT_TRUE(a1.segmentIntersection(a2, b1, b2, out, onBoth));
  EXPECT_FALSE(onBoth);
  EXPECT_TRUE(a1.segmentIntersection(ArtboardPoint(5, 5), b1, b2, out, onBoth));
  EXPECT_TRUE(onBoth);

  // Parallel: false, out untouched.
  out = ArtboardPoint(7, 8);
  EXPECT_FALSE(a1.lineIntersection(a2, ArtboardPoint(0, 1), ArtboardPoint(2, 3), out));
  EXPECT_FALSE(a1.segmentIntersection(a2, ArtboardPoint(0, 1), ArtboardPoint(2, 3), out, onBoth));
  EXPECT_FALSE(onBoth);
  EXPECT_TRUE(out == ArtboardPoint(7, 8));
}

}  // namespace qdnaipArtboardPointTest
}  // namespace
