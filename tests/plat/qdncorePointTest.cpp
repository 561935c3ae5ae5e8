// Public points: relative equality, the public members as the truth, and the
// operations that go through the internal point.

#include "qdncorePoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qdnaipGeometry.h"
#include "qdncoreTransformMatrix.h"

namespace {
namespace qdncorePointTest {

using qdn::core::Angle;
using qdn::core::Point;

const double kPi = std::acos(-1.0);

Angle radians(double r) { return Angle(r, Angle::Radians); }

// The allowed difference grows with the values. At 1e20 a difference of 1e5 is only 1e-15 of the
// value and counts as equal, though the two doubles differ. At 0 the allowance shrinks to nothing,
// so even 1e-300 is different, while -0.0 is the same number as 0.
TEST(CorePoint, EqualityIsRelative) {
  struct Row {
    const char* name;
    Point a, b;
    bool equal;
  } rows[] = {
      {"2e-15 apart at 1", {1, 2}, {1.000000000000002, 2}, true},
      {"3e-15 apart at 1", {1, 2}, {1.000000000000003, 2}, false},
      {"zero equals only zero", {0, 0}, {1e-300, 0}, false},
      {"negative zero", {0, 0}, {-0.0, 0}, true},
      {"large values", {1e20, 0}, {1e20 + 1e5, 0}, true},
      {"y differs", {1, 2}, {1, 2.1}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a != row.b, !row.equal);
  }
}

// Here the difference itself is compared, whatever the size of the values. The sign of the
// tolerance is ignored, so -0.5 works as 0.5. A tolerance of 0 still accepts equal points,
// although a difference equal to any other tolerance is refused.
TEST(CorePoint, EqualWithinIsAbsoluteAndStrict) {
  struct Row {
    const char* name;
    Point p;
    double tolerance;
    bool equal;
  } rows[] = {
      {"inside the tolerance", {0.49, -0.49}, 0.5, true},
      {"at the tolerance", {0.5, 0}, 0.5, false},
      {"negative tolerance", {0.49, 0}, -0.5, true},
      {"zero tolerance, equal", {0, 0}, 0, true},
      {"zero tolerance, not equal", {1e-300, 0}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Point(0, 0).equalWithin(row.p, row.tolerance), row.equal);
  }
}

TEST(CorePoint, PublicMembersAreTheTruth) {
  Point p(1, 2);
  // Operations go through an internal point, which must take over the members first. If it kept
  // the constructor's values, offset would give 2 here instead of 11.
  p.x = 10;  // changed directly, no further step
  Point moved = p.offset(1, 1);
  EXPECT_EQ(moved.x, 11);
  EXPECT_EQ(moved.y, 3);
  EXPECT_EQ(p.x, 10);  // offset makes a new point
  EXPECT_EQ(p.syncedImpl().x, 10);

  Point copy(p);
  copy.y = -1;
  EXPECT_EQ(p.y, 2);  // a copy is a value of its own
  copy = p;
  EXPECT_EQ(copy.y, 2);
  // Self-assignment must keep the value.
  copy = copy;
  EXPECT_EQ(copy.x, 10);

  Point fromInternal(qdn::geo::Point(3, 4));
  EXPECT_EQ(fromInternal.x, 3);
  EXPECT_EQ(fromInternal.y, 4);
}

TEST(CorePoint, Arithmetic) {
  Point p(1, 2);
  Point sum = p + Point(3, 4), difference = p - Point(3, 4);
  EXPECT_EQ(sum.x, 4);
  EXPECT_EQ(sum.y, 6);
  EXPECT_EQ(difference.x, -2);
  EXPECT_EQ(difference.y, -2);
  p += Point(1, 1);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  p -= Point(2, 3);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  p = Point(3, 4);
  // The same object is on both sides: each coordinate must be read before it is overwritten, so
  // that (3, 4) doubles to (6, 8).
  p += p;
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 8);
  EXPECT_EQ(Point(2, 3).dot(Point(4, 5)), 23);
  EXPECT_EQ(Point(1, 1).distanceTo(Point(4, 5)), 5);
}

TEST(CorePoint, DirectionsAreCounterClockwiseOnScreen) {
  EXPECT_DOUBLE_EQ(Point(0, 0).angleTo(Point(1, -1)).radians(), kPi / 4);  // up and right
  // Down and to the right gives a negative angle, -pi / 4, and not the same direction written as 7
  // pi / 4.
  EXPECT_DOUBLE_EQ(Point(0, 0).angleTo(Point(1, 1)).radians(), -kPi / 4);

  Point up = Point(0, 0).move(10, radians(kPi / 2));
  EXPECT_EQ(up.x, 0);  // exact: the cosine snaps to 0
  EXPECT_EQ(up.y, -10);
  // The sine of the double nearest pi is not quite 0, so y stays exactly 1 only because it snaps
  // as well.
  Point left = Point(1, 1).move(2, radians(kPi));
  EXPECT_EQ(left.x, -1);
  EXPECT_EQ(left.y, 1);

  Point turned = Point(1, 0).rotate(Point(0, 0), radians(kPi / 2));
  EXPECT_EQ(turned.x, 0);
  EXPECT_EQ(turned.y, -1);
  // Rotation is about the given centre: (3, 1) lies one to the right of (2, 1), and half a turn
  // puts it one to the left.
  Point half = Point(3, 1).rotate(Point(2, 1), radians(kPi));
  EXPECT_EQ(half.x, 1);
  EXPECT_EQ(half.y, 1);
}

TEST(CorePoint, TransformUsesTheMatrixPublicValues) {
  qdn::core::TransformMatrix m;
  // Six different values make a swapped coefficient visible: b = 1 and c = 3 would give other sums
  // if exchanged. The expected point is (13, 15).
  m.a = 2;
  m.b = 1;
  m.c = 3;
  m.d = 4;
  m.tx = 5;
  m.ty = 6;
  Point p = Point(1, 2).transform(m);
  EXPECT_EQ(p.x, 2 * 1 + 3 * 2 + 5);
  EXPECT_EQ(p.y, 1 * 1 + 4 * 2 + 6);
}

TEST(CorePoint, InsidePolygon) {
  const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(Point(5, 5).isInsidePolygon(square));
  EXPECT_FALSE(Point(15, 5).isInsidePolygon(square));
  // With no corners there is no inside, so an empty list gives false.
  EXPECT_FALSE(Point(5, 5).isInsidePolygon({}));
}

TEST(CorePoint, SegmentIntersection) {
  Point out(7, 8);
  // The flag starts as true so that the parallel case has to clear it, just as (7, 8) shows that
  // the point is left alone.
  bool onBoth = true;
  EXPECT_FALSE(qdn::core::segmentIntersection(Point(0, 0), Point(10, 0), Point(0, 1),
                                              Point(10, 1), out, onBoth));
  EXPECT_FALSE(onBoth);
  EXPECT_EQ(out.x, 7);  // parallel: untouched
  EXPECT_EQ(out.y, 8);

  // The return value tells whether the two lines meet, and the flag whether the meeting point lies
  // on both segments. These diagonals cross at (2, 2), within both.
  EXPECT_TRUE(qdn::core::segmentIntersection(Point(0, 0), Point(4, 4), Point(0, 4), Point(4, 0),
                                             out, onBoth));
  EXPECT_TRUE(onBoth);
  EXPECT_EQ(out.x, 2);
  EXPECT_EQ(out.y, 2);

  // The lines meet, but far beyond the second segment.
  EXPECT_TRUE(qdn::core::segmentIntersection(Point(0, 0), Point(4, 4), Point(10, 0),
                                             Point(9, 1), out, onBoth));
  // The lines y = x and x + y = 10 meet at (5, 5), past the end of the first segment at 4 and
  // outside the second, whose x runs from 9 to 10. Callers who need the segments to touch must
  // look at the flag and not only at the return value.
  EXPECT_FALSE(onBoth);
  EXPECT_EQ(out.x, 5);
  EXPECT_EQ(out.y, 5);
}

}  // namespace qdncorePointTest
}  // namespace
