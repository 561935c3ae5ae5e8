// Public rectangles: relative equality, edges, pin points, growth, union,
// intersection and the crossings of a segment with the edges.

#include "qdncoreRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdnaipGeometry.h"
#include "qdnTestGeometry.h"

namespace {
namespace qdncoreRectTest {

using qdn::core::Angle;
using qdn::core::Point;
using qdn::core::Rect;

TEST(CoreRect, EqualityIsRelativeOnOriginAndSize) {
  EXPECT_TRUE(Rect(1, 2, 3, 4) == Rect(1.000000000000002, 2, 3, 4));
  // A difference of 1e-14 at 3 is about 3e-15 of the value and already too much, while 2e-15 at 1
  // passes. The size follows the same rule as the origin.
  EXPECT_FALSE(Rect(1, 2, 3, 4) == Rect(1, 2, 3.00000000000001, 4));
  // Next to 0 there is no allowance, so even 1e-300 makes the origins differ.
  EXPECT_TRUE(Rect(0, 0, 1, 1) != Rect(1e-300, 0, 1, 1));
}

TEST(CoreRect, ValuesAndCopies) {
  Rect r(1, 2, 3, 4);
  Rect copy(r);
  // The origin is part of the copy, not shared with r.
  copy.origin.x = 9;
  EXPECT_EQ(r.origin.x, 1);
  copy = r;
  EXPECT_TRUE(isRect(copy, 1, 2, 3, 4));
  copy = copy;
  EXPECT_TRUE(isRect(copy, 1, 2, 3, 4));
  EXPECT_TRUE(isRect(Rect(qdn::geo::Rect(5, 6, 7, 8)), 5, 6, 7, 8));
  EXPECT_TRUE(isRect(Rect(), 0, 0, 0, 0));
  // The internal rectangle follows the public members.
  r.size.width = 30;
  EXPECT_EQ(r.syncedImpl().size.width, 30);
  EXPECT_EQ(r.right(), 31);
}

TEST(CoreRect, EdgesAndInPlaceOperations) {
  Rect r(0, 0, 10, 10);
  // An edge setter keeps the opposite edge and changes the size: the right edge stays at 10, so
  // the width is 10 + 5 = 15. Setting the top to 2 likewise leaves a height of 8.
  r.setLeft(-5);
  EXPECT_TRUE(isRect(r, -5, 0, 15, 10));
  r.setTop(2);
  EXPECT_TRUE(isRect(r, -5, 2, 15, 8));
  r.setRight(20);
  EXPECT_TRUE(isRect(r, -5, 2, 25, 8));
  r.setBottom(0);  // above the top: a negative height, not normalised
  EXPECT_TRUE(isRect(r, -5, 2, 25, -2));
  EXPECT_EQ(r.left(), -5);
  EXPECT_EQ(r.top(), 2);
  EXPECT_EQ(r.right(), 20);
  EXPECT_EQ(r.bottom(), 0);

  // offset moves this rectangle in place and keeps the size, even a negative one. setSize keeps
  // the origin.
  r.offset(5, -2);
  EXPECT_TRUE(isRect(r, 0, 0, 25, -2));
  r.setSize(4, 4);
  EXPECT_TRUE(isRect(r, 0, 0, 4, 4));
  // + and - work on all four numbers, the origin and the size alike. They are neither a union nor
  // a move: (0, 0, 4, 4) plus (1, 1, 1, 1) is (1, 1, 5, 5).
  r += Rect(1, 1, 1, 1);
  EXPECT_TRUE(isRect(r, 1, 1, 5, 5));
  r -= Rect(1, 1, 0, 0);
  EXPECT_TRUE(isRect(r, 0, 0, 5, 5));
  EXPECT_TRUE(isRect(r + Rect(1, 2, 3, 4), 1, 2, 8, 9));
  EXPECT_TRUE(isRect(r - Rect(1, 2, 3, 4), -1, -2, 2, 1));
  // The inset applies to both sides of each axis: 5 - 2 * 1 = 3 wide and 5 - 2 * 2 = 1 high.
  EXPECT_TRUE(isRect(r.inset(1, 2), 1, 2, 3, 1));
  EXPECT_TRUE(isRect(r.scaledSize(2, 3), 0, 0, 10, 15));
}

// Codes 1 to 9 go row by row from the top left to the bottom right. Any other code tested, 0
// included, gives the top left corner; an artboard rectangle answers 0 with the point (0, 0)
// instead.
TEST(CoreRect, PinPoints) {
  Rect r(2, 3, 10, 10);
  struct Row {
    int32_t code;
    double x, y;
  } rows[] = {{1, 2, 3},  {2, 7, 3},   {3, 12, 3},  {4, 2, 8},  {5, 7, 8},  {6, 12, 8},
              {7, 2, 13}, {8, 7, 13},  {9, 12, 13}, {0, 2, 3},  {10, 2, 3}, {-1, 2, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    Point p = r.pointAt(row.code);
    EXPECT_EQ(p.x, row.x);
    EXPECT_EQ(p.y, row.y);
  }
}

TEST(CoreRect, MeasuresAndTests) {
  // The negative width makes this rectangle cover x from 5 to 10. Area and perimeter use the
  // absolute sizes, and the point test works on the covered range, edges included.
  Rect r(10, 0, -5, 5);
  EXPECT_EQ(r.area(), 25);
  EXPECT_EQ(r.perimeter(), 20);
  EXPECT_TRUE(r.containsPoint(Point(7, 5)));
  EXPECT_FALSE(r.containsPoint(Point(11, 1)));
  // Sharing the edge at x = 10 is enough to overlap; a gap of 1 is not.
  EXPECT_TRUE(Rect(0, 0, 10, 10).overlaps(Rect(10, 0, 5, 5)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).overlaps(Rect(11, 0, 5, 5)));
  double w = 0, h = 0;
  // Each side grows by the square root of 2, and 3 * sqrt(2) is the same as 6 / sqrt(2). The
  // height comes out positive although the rectangle's is negative.
  Rect(0, 0, 3, -4).circumscribedEllipseSize(w, h);
  EXPECT_DOUBLE_EQ(w, 6 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(h, 8 / std::sqrt(2.0));
}

TEST(CoreRect, IncludePoint) {
  Rect r(0, 0, 10, 10);
  // The nearer edge moves to the point: x = 20 is closer to the right edge, so the width becomes
  // 20. The result is true only when something changed.
  EXPECT_TRUE(r.includePoint(Point(20, 5)));
  EXPECT_TRUE(isRect(r, 0, 0, 20, 10));
  EXPECT_FALSE(r.includePoint(Point(5, 5)));
  EXPECT_TRUE(isRect(r, 0, 0, 20, 10));
  // A tie moves the right edge: both edges of a zero-width rectangle are
  // equally far from any point.
  Rect line(0, 0, 0, 10);
  // The right edge goes to -3 while the origin stays at 0, which leaves a width of -3.
  EXPECT_TRUE(line.includePoint(Point(-3, 5)));
  EXPECT_TRUE(isRect(line, 0, 0, -3, 10));
}

TEST(CoreRect, UnionAndIntersection) {
  EXPECT_TRUE(isRect(Rect(0, 0, 10, 10).unionWith(Rect(20, 20, 5, 5)), 0, 0, 25, 25));

  Rect out(1, 2, 3, 4);
  // A miss clears the out rectangle to zeros, where the artboard version leaves it as it was.
  // Callers can't count on keeping an earlier value here.
  EXPECT_FALSE(Rect(0, 0, 10, 10).intersection(Rect(20, 20, 5, 5), out));
  EXPECT_TRUE(isRect(out, 0, 0, 0, 0));
  // Touching edges do intersect, in a rectangle of width 0.
  EXPECT_TRUE(Rect(0, 0, 10, 10).intersection(Rect(10, 0, 5, 5), out));
  EXPECT_TRUE(isRect(out, 10, 0, 0, 5));
}

TEST(CoreRect, LineIntersections) {
  Rect square(0, 0, 10, 10);
  Point out1(99, 99), out2(99, 99);
  // The result counts the crossings, and the left edge's point comes before the right edge's.
  EXPECT_EQ(square.lineIntersectionsUnrotated(Point(-5, 5), Point(15, 5), out1, out2), 2);
  EXPECT_EQ(out1, Point(0, 5));
  EXPECT_EQ(out2, Point(10, 5));

  out1 = out2 = Point(99, 99);
  // Each corner lies on two edges, so the diagonal meets four edges but must report only two
  // points.
  EXPECT_EQ(square.lineIntersectionsUnrotated(Point(-5, -5), Point(15, 15), out1, out2), 2);
  EXPECT_EQ(out1, Point(0, 0));  // each corner once
  EXPECT_EQ(out2, Point(10, 10));

  out1 = out2 = Point(99, 99);
  EXPECT_EQ(square.lineIntersectionsUnrotated(Point(5, -5), Point(5, 5), out1, out2), 1);
  EXPECT_EQ(out1, Point(5, 0));
  EXPECT_EQ(out2, Point(99, 99));  // no crossing: kept

  // Turned a quarter about its centre the square is the same square.
  out1 = out2 = Point(99, 99);
  EXPECT_EQ(square.lineIntersections(Point(-5, 5), Point(15, 5),
                                     Angle(std::acos(-1.0) / 2, Angle::Radians), out1, out2),
            2);
  // Rotation brings small rounding errors and may change which edge is met first, so either order
  // is accepted within 1e-12.
  EXPECT_TRUE(out1.equalWithin(Point(0, 5), 1e-12) || out1.equalWithin(Point(10, 5), 1e-12));
  EXPECT_TRUE(out2.equalWithin(Point(0, 5), 1e-12) || out2.equalWithin(Point(10, 5), 1e-12));
  // Both checks above would also pass if the same crossing were reported twice; this one rules
  // that out.
  EXPECT_FALSE(out1.equalWithin(out2, 1));
}

}  // namespace qdncoreRectTest
}  // namespace
