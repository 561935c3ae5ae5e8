// Public artboard rectangles and where they differ from the plane rectangles.

#include "qdncoreArtboardRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdnaipArtboardRect.h"
#include "qdnTestGeometry.h"

namespace {
namespace qdncoreArtboardRectTest {

using qdn::core::ArtboardPoint;
using qdn::core::ArtboardRect;

// The internal rectangle is built from edges, not from a size, so the far edges are worked out
// here: rect(2, 3, 10, 10) passes 2, 3, 12, 13.
ArtboardRect rect(double x, double y, double w, double h) {
  return ArtboardRect(qdn::aip::ArtboardRect(x, y, x + w, y + h));
}

// Codes 1 to 9 run along rows of three, from the top left to the bottom right; 5 is the centre, (2
// + 5, 3 + 5) = (7, 8). Code 0 gives the point (0, 0) and not the rectangle's own origin, while
// other codes outside the range, such as 12 and -4, give the top left corner.
TEST(CoreArtboardRect, PinPointsWithCodeZeroAtTheOrigin) {
  ArtboardRect r = rect(2, 3, 10, 10);
  struct Row {
    int32_t code;
    double x, y;
  } rows[] = {{0, 0, 0},  {1, 2, 3},  {2, 7, 3},  {3, 12, 3},  {4, 2, 8},   {5, 7, 8},
              {6, 12, 8}, {7, 2, 13}, {8, 7, 13}, {9, 12, 13}, {12, 2, 3},  {-4, 2, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    ArtboardPoint p = r.pointAt(row.code);
    EXPECT_EQ(p.x, row.x);
    EXPECT_EQ(p.y, row.y);
  }
  // The code mapping turns 0 into 1, the top left. The (0, 0) expected for code 0 above therefore
  // can't come from this mapping.
  EXPECT_EQ(qdn::core::__pinPointToAip(0), 1);
  EXPECT_EQ(qdn::core::__pinPointToAip(7), 7);
  EXPECT_EQ(qdn::core::__pinPointToAip(10), 1);
}

TEST(CoreArtboardRect, EdgesAndValues) {
  ArtboardRect r = rect(2, 3, 10, 10);
  // Setting an edge keeps the opposite one in place. The right edge stays at 12, so the width
  // becomes 12 + 5 = 17.
  r.setLeft(-5);
  EXPECT_TRUE(isRect(r, -5, 3, 17, 10));
  r.setTop(0);
  EXPECT_TRUE(isRect(r, -5, 0, 17, 13));
  // The left edge is at -5, so a right edge of 5 gives a width of 10; the top is at 0, so a bottom
  // of 1 gives a height of 1.
  r.setRight(5);
  r.setBottom(1);
  EXPECT_TRUE(isRect(r, -5, 0, 10, 1));
  EXPECT_EQ(r.left(), -5);
  EXPECT_EQ(r.top(), 0);
  EXPECT_EQ(r.right(), 5);
  EXPECT_EQ(r.bottom(), 1);
  EXPECT_EQ(r.area(), 10);
  EXPECT_EQ(r.perimeter(), 22);
  // An inset moves both sides of an axis: the width is 10 - 2 * 1 = 8 and the height 1 - 2 * 0.25
  // = 0.5. It returns a new rectangle, as scaledSize does, so r still has its old values for the
  // copies below.
  EXPECT_TRUE(isRect(r.inset(1, 0.25), -4, 0.25, 8, 0.5));
  EXPECT_TRUE(isRect(r.scaledSize(2, 3), -5, 0, 20, 3));

  ArtboardRect copy(r);
  copy.origin.x = 100;
  EXPECT_EQ(r.origin.x, -5);
  copy = r;
  EXPECT_TRUE(isRect(copy, -5, 0, 10, 1));
  copy = copy;
  EXPECT_TRUE(isRect(copy, -5, 0, 10, 1));
  EXPECT_TRUE(isRect(ArtboardRect(), 0, 0, 0, 0));
}

TEST(CoreArtboardRect, EqualityExactOriginRelativeSize) {
  EXPECT_TRUE(rect(1, 2, 3, 4) == rect(1, 2, 3, 4));
  ArtboardRect r = rect(1, 2, 3, 4), nearlyOrigin = r, nearlySize = r;
  // Both changes are of about 2e-15. The origin compares exactly and tells them apart; the size
  // compares relatively and does not.
  nearlyOrigin.origin.x = 1.000000000000002;
  nearlySize.size.width = 3.000000000000002;
  EXPECT_FALSE(r == nearlyOrigin);
  EXPECT_TRUE(r == nearlySize);
  EXPECT_TRUE(r != nearlyOrigin);
  EXPECT_TRUE(r.equalWithin(nearlyOrigin, 1e-9));
  EXPECT_FALSE(r.equalWithin(rect(1, 2, 3, 5), 0.5));
}

TEST(CoreArtboardRect, TestsGrowthUnionAndIntersection) {
  ArtboardRect r = rect(0, 0, 10, 10);
  // Edges belong to the rectangle, so its corner is inside, and two rectangles that meet only in a
  // corner overlap.
  EXPECT_TRUE(r.containsPoint(ArtboardPoint(10, 10)));
  EXPECT_FALSE(r.containsPoint(ArtboardPoint(10, 11)));
  EXPECT_TRUE(r.overlaps(rect(10, 10, 1, 1)));
  // The result tells whether the rectangle had to grow. A point already inside leaves it alone,
  // while (-2, 15) pulls the left edge to -2 and the bottom to 15.
  EXPECT_FALSE(r.includePoint(ArtboardPoint(5, 5)));
  EXPECT_TRUE(r.includePoint(ArtboardPoint(-2, 15)));
  EXPECT_TRUE(isRect(r, -2, 0, 12, 15));
  EXPECT_TRUE(isRect(rect(0, 0, 10, 10).unionWith(rect(20, 20, 5, 5)), 0, 0, 25, 25));

  ArtboardRect out = rect(1, 2, 3, 4);
  EXPECT_FALSE(rect(0, 0, 10, 10).intersection(rect(20, 20, 5, 5), out));
  EXPECT_TRUE(isRect(out, 1, 2, 3, 4));  // unchanged, unlike the plane rectangle
  // A shared edge counts as an intersection, here with a width of 0 at x = 10.
  EXPECT_TRUE(rect(0, 0, 10, 10).intersection(rect(10, 0, 5, 5), out));
  EXPECT_TRUE(isRect(out, 10, 0, 0, 5));

  double w = 0, h = 0;
  // The ellipse through the four corners is larger than the rectangle by the square root of 2 on
  // each axis.
  rect(0, 0, 1, 2).circumscribedEllipseSize(w, h);
  EXPECT_DOUBLE_EQ(w, std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(h, 2 * std::sqrt(2.0));
}

TEST(CoreArtboardRect, LineIntersectionsResetAMissingOutPoint) {
  ArtboardRect square = rect(0, 0, 10, 10);
  ArtboardPoint out1(99, 99), out2(99, 99);
  // The segment starts above the square and ends inside it, so it crosses only the top edge. The
  // result is the number of crossings.
  EXPECT_EQ(square.lineIntersectionsUnrotated(ArtboardPoint(5, -5), ArtboardPoint(5, 5), out1,
                                              out2),
            1);
  EXPECT_EQ(out1, ArtboardPoint(5, 0));
  EXPECT_EQ(out2, ArtboardPoint(0, 0));  // whatever it held before

  out1 = out2 = ArtboardPoint(99, 99);
  // This segment runs beside the square at x = 20. With no crossing at all, both points are reset
  // from 99 to 0.
  EXPECT_EQ(square.lineIntersectionsUnrotated(ArtboardPoint(20, 0), ArtboardPoint(20, 10), out1,
                                              out2),
            0);
  EXPECT_EQ(out1, ArtboardPoint(0, 0));
  EXPECT_EQ(out2, ArtboardPoint(0, 0));

  // With a zero angle this is the unrotated case, and the left crossing comes before the right
  // one.
  EXPECT_EQ(square.lineIntersections(ArtboardPoint(-5, 5), ArtboardPoint(15, 5),
                                     qdn::core::Angle(), out1, out2),
            2);
  EXPECT_EQ(out1, ArtboardPoint(0, 5));
  EXPECT_EQ(out2, ArtboardPoint(10, 5));
}

}  // namespace qdncoreArtboardRectTest
}  // namespace
