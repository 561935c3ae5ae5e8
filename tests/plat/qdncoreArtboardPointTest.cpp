// Public artboard points: exact comparison, partial order, component-wise
// arithmetic and the operations through the internal artboard point.

#include "qdncoreArtboardPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdncorePoint.h"
#include "qdncoreTransformMatrix.h"
#include "qdnTestGeometry.h"

namespace {
namespace qdncoreArtboardPointTest {

using qdn::core::Angle;
using qdn::core::ArtboardPoint;

const double kPi = std::acos(-1.0);

TEST(CoreArtboardPoint, EqualityIsExactUnlikeThePlanePoint) {
  // The same 2e-15 difference separates two artboard points but not two plane points, so changing
  // a variable's type from one to the other changes what == means.
  EXPECT_FALSE(ArtboardPoint(1, 2) == ArtboardPoint(1.000000000000002, 2));
  EXPECT_TRUE(ArtboardPoint(1, 2) != ArtboardPoint(1.000000000000002, 2));
  EXPECT_TRUE(qdn::core::Point(1, 2) == qdn::core::Point(1.000000000000002, 2));
  EXPECT_TRUE(ArtboardPoint(1, 2) == ArtboardPoint(1, 2));
  EXPECT_TRUE(ArtboardPoint(0.49, -0.49).equalWithin(ArtboardPoint(0, 0), 0.5));
  // The tolerance is strict: a difference of exactly 0.5 is outside it, while 0.49 in either
  // direction is inside.
  EXPECT_FALSE(ArtboardPoint(0.5, 0).equalWithin(ArtboardPoint(0, 0), 0.5));
}

// Each operator must hold for x and for y. In the mixed row x is smaller but y is larger, so all
// four are false. Code must not read !(a < b) as a >= b, nor sort with this operator.
TEST(CoreArtboardPoint, OrderHoldsOnlyWhenItHoldsForBothCoordinates) {
  struct Row {
    const char* name;
    ArtboardPoint a, b;
    bool less, lessEqual, greater, greaterEqual;
  } rows[] = {
      {"below and left", {1, 1}, {2, 2}, true, true, false, false},
      {"mixed", {1, 3}, {2, 2}, false, false, false, false},
      {"crossed", {1, 7}, {2, 6}, false, false, false, false},
      {"equal x", {1, 1}, {1, 2}, false, true, false, false},
      {"same", {4, 4}, {4, 4}, false, true, false, true},
      {"above and right", {3, 3}, {2, 2}, false, false, true, true},
  };
  // All four operators are checked on each row because none follows from another: with equal x,
  // (1, 1) <= (1, 2) holds but < does not.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a < row.b, row.less);
    EXPECT_EQ(row.a <= row.b, row.lessEqual);
    EXPECT_EQ(row.a > row.b, row.greater);
    EXPECT_EQ(row.a >= row.b, row.greaterEqual);
  }
}

// A plain number is applied to both coordinates, a point coordinate by coordinate. For example,
// (2, 3) / (4, 5) is (2/4, 3/5).
TEST(CoreArtboardPoint, ComponentWiseArithmetic) {
  ArtboardPoint p(2, 3);
  EXPECT_TRUE(isPoint(p + ArtboardPoint(4, 5), 6, 8));
  EXPECT_TRUE(isPoint(p + 1.0, 3, 4));
  EXPECT_TRUE(isPoint(p - ArtboardPoint(4, 5), -2, -2));
  EXPECT_TRUE(isPoint(p - 1.0, 1, 2));
  EXPECT_TRUE(isPoint(p * ArtboardPoint(4, 5), 8, 15));
  EXPECT_TRUE(isPoint(p * 2.0, 4, 6));
  EXPECT_TRUE(isPoint(p / ArtboardPoint(4, 5), 0.5, 0.6));
  EXPECT_TRUE(isPoint(p / 2.0, 1, 1.5));
  ArtboardPoint byZero = p / 0.0;  // IEEE arithmetic, not an error
  EXPECT_TRUE(std::isinf(byZero.x) && byZero.x > 0);
  EXPECT_TRUE(std::isinf(byZero.y) && byZero.y > 0);

  // One point runs through all the compound assignments, so each expectation starts from the
  // result before it: (2, 3) becomes (3, 4), then (4, 5), and ends at (0.5, 1).
  p += ArtboardPoint(1, 1);
  EXPECT_TRUE(isPoint(p, 3, 4));
  p += 1.0;
  EXPECT_TRUE(isPoint(p, 4, 5));
  p -= ArtboardPoint(1, 2);
  EXPECT_TRUE(isPoint(p, 3, 3));
  p -= 1.0;
  EXPECT_TRUE(isPoint(p, 2, 2));
  p *= ArtboardPoint(3, 4);
  EXPECT_TRUE(isPoint(p, 6, 8));
  p *= 0.5;
  EXPECT_TRUE(isPoint(p, 3, 4));
  p /= ArtboardPoint(3, 2);
  EXPECT_TRUE(isPoint(p, 1, 2));
  p /= 2.0;
  EXPECT_TRUE(isPoint(p, 0.5, 1));

  // The dot product is 2 * 4 + 3 * 5 = 23. The distance below has legs 3 and 4, which makes it
  // exactly 5.
  EXPECT_EQ(ArtboardPoint(2, 3).dot(ArtboardPoint(4, 5)), 23);
  EXPECT_EQ(ArtboardPoint(1, 1).distanceTo(ArtboardPoint(4, 5)), 5);
  EXPECT_TRUE(isPoint(ArtboardPoint(1, 1).offset(2, -3), 3, -2));
}

TEST(CoreArtboardPoint, DirectionsRotationAndMoves) {
  // y grows downwards, so (1, -1) lies up and to the right, and its angle is positive.
  EXPECT_DOUBLE_EQ(ArtboardPoint(0, 0).angleTo(ArtboardPoint(1, -1)).radians(), kPi / 4);
  const Angle quarter(kPi / 2, Angle::Radians), none(0, Angle::Radians);
  // A positive quarter turn takes a point right of the centre to the place above it, at y = -1.
  // Moving along the same angle also goes up.
  EXPECT_TRUE(isPoint(ArtboardPoint(1, 0).rotate(ArtboardPoint(0, 0), quarter), 0, -1));
  EXPECT_TRUE(isPoint(ArtboardPoint(0, 0).move(10, quarter), 0, -10));
  EXPECT_TRUE(isPoint(ArtboardPoint(0, 0).move(10, none), 10, 0));
}

TEST(CoreArtboardPoint, PublicMembersPolygonsAndTheInternalPoint) {
  ArtboardPoint p;
  // The members are written directly with no further call, and the polygon test must still see (5,
  // 5) and not the values from construction.
  p.x = 5;
  p.y = 5;
  const std::vector<ArtboardPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(p.isInsidePolygon(square));
  EXPECT_FALSE(ArtboardPoint(11, 5).isInsidePolygon(square));
  // A polygon without points contains nothing.
  EXPECT_FALSE(p.isInsidePolygon({}));

  // syncedImpl brings the internal point up to the public members before handing it out, so it
  // holds the 5 written above.
  EXPECT_EQ(p.syncedImpl().x, 5);
  ArtboardPoint fromInternal(qdn::aip::ArtboardPoint(7, 8));
  EXPECT_TRUE(isPoint(fromInternal, 7, 8));
  ArtboardPoint copy(fromInternal);
  // Writing to the copy must leave the source at 7, and the assignment below must then replace the
  // 0.
  copy.x = 0;
  EXPECT_EQ(fromInternal.x, 7);
  copy = fromInternal;
  EXPECT_TRUE(isPoint(copy, 7, 8));
}

}  // namespace qdncoreArtboardPointTest
}  // namespace
