// Artboard rectangles of the host bridge: host rectangles in and out, edges,
// pin points, growth, union, intersection and the crossings of a segment.

#include "qdnaipArtboardRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdnTestGeometry.h"

namespace {

using qdn::aip::ArtboardPoint;
using qdn::aip::ArtboardRect;
using qdn::aip::Size;

// Host records list left, top, right, bottom with y up, so x is left, y is -top, the width is
// right - left and the height is top - bottom: {10, 100, 50, 20} gives y -100 and height 100 - 20
// = 80. The flipped row keeps its height of 0 - 10 = -10, as signs are not normalised.
TEST(AipArtboardRect, HostRectanglesRoundTrip) {
  struct Row {
    const char* name;
    AIRealRect host;
    double x, y, w, h;
  } rows[] = {
      {"top above bottom", {10, 100, 50, 20}, 10, -100, 40, 80},
      {"below the origin", {-5, -10, 5, -30}, -5, 10, 10, 20},
      {"flipped: top below bottom", {0, 0, 10, 10}, 0, 0, 10, -10},
      {"empty", {3, 3, 3, 3}, 3, -3, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ArtboardRect r(row.host);
    EXPECT_TRUE(isRect(r, row.x, row.y, row.w, row.h));
    // Exact comparison works because these whole numbers survive negation and subtraction
    // unrounded, and a -0 from negating 0 still equals 0.
    AIRealRect back = r.hostRect();
    EXPECT_EQ(back.left, row.host.left);
    EXPECT_EQ(back.top, row.host.top);
    EXPECT_EQ(back.right, row.host.right);
    EXPECT_EQ(back.bottom, row.host.bottom);
    ArtboardRect again;
    again.setFromHostRect(row.host);
    EXPECT_TRUE(isRect(again, row.x, row.y, row.w, row.h));
  }
}

TEST(AipArtboardRect, Constructors) {
  EXPECT_TRUE(isRect(ArtboardRect(), 0, 0, 0, 0));
  EXPECT_TRUE(isRect(ArtboardRect(ArtboardPoint(1, 2), Size(3, 4)), 1, 2, 3, 4));
  // Two points give a signed size, second minus first: 4 - 1 = 3 and 0 - 2 = -2.
  EXPECT_TRUE(isRect(ArtboardRect(ArtboardPoint(1, 2), ArtboardPoint(4, 0)), 1, 2, 3, -2));
  // Four numbers are edges, not an origin and a size: the width is 4 - 1 and the height 6 - 2.
  EXPECT_TRUE(isRect(ArtboardRect(1, 2, 4, 6), 1, 2, 3, 4));
  ArtboardRect copy(ArtboardRect(1, 2, 4, 6));
  EXPECT_TRUE(isRect(copy, 1, 2, 3, 4));
}

TEST(AipArtboardRect, EdgesAndPinPoints) {
  ArtboardRect r(ArtboardPoint(2, 3), Size(10, 10));
  EXPECT_EQ(r.left(), 2);
  EXPECT_EQ(r.top(), 3);
  EXPECT_EQ(r.right(), 12);
  EXPECT_EQ(r.bottom(), 13);
  // Codes 1 to 9 run row by row from the top left, in half steps of the size: code 5 is (2 + 5, 3
  // + 5) = (7, 8). The codes 0 and 10, on either side of that range, give the origin.
  struct Row {
    int32_t code;
    double x, y;
  } rows[] = {{0, 2, 3},  {1, 2, 3},  {2, 7, 3},  {3, 12, 3},  {4, 2, 8},  {5, 7, 8},
              {6, 12, 8}, {7, 2, 13}, {8, 7, 13}, {9, 12, 13}, {10, 2, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    ArtboardPoint p = r.pointAt(row.code);
    EXPECT_EQ(p.x, row.x);
    EXPECT_EQ(p.y, row.y);
  }
  // Each setter moves one edge and leaves the opposite one in place, and the steps build on each
  // other. The right edge stays at 12, so the width becomes 12 + 5 = 17; later, bottom 4 under top
  // 5 leaves a height of -1, not clamped to zero.
  r.setLeft(-5);
  EXPECT_TRUE(isRect(r, -5, 3, 17, 10));
  r.setTop(5);
  EXPECT_TRUE(isRect(r, -5, 5, 17, 8));
  r.setRight(0);
  r.setBottom(4);
  EXPECT_TRUE(isRect(r, -5, 5, 5, -1));
  // An inset applies to both sides of each axis: 10 - 2 * 2 = 6 and 10 - 2 * 3 = 4. Negative
  // amounts grow the rectangle.
  EXPECT_TRUE(isRect(ArtboardRect(0, 0, 10, 10).inset(2, 3), 2, 3, 6, 4));
  EXPECT_TRUE(isRect(ArtboardRect(0, 0, 10, 10).inset(-1, -1), -1, -1, 12, 12));
  // Scaling keeps the origin and multiplies only the 2 by 2 size.
  EXPECT_TRUE(isRect(ArtboardRect(1, 1, 3, 3).scaledSize(2, 0.5), 1, 1, 4, 1));
}

TEST(AipArtboardRect, EqualWithinComparesTheTwoCorners) {
  ArtboardRect r(0, 0, 10, 10);
  // Identical rectangles match even at tolerance 0, where a strict test of the difference alone
  // would refuse them.
  EXPECT_TRUE(r.equalWithin(ArtboardRect(0, 0, 10, 10), 0));
  EXPECT_TRUE(r.equalWithin(ArtboardRect(0.4, 0, 10.4, 10), 0.5));
  // The same origin but a far corner 0.5 away: a difference equal to the
  // tolerance is not within it.
  EXPECT_FALSE(r.equalWithin(ArtboardRect(0, 0, 10.5, 10), 0.5));
  EXPECT_FALSE(r.equalWithin(ArtboardRect(0, 0, 10, 10.000001), 0));
}

TEST(AipArtboardRect, IncludePoint) {
  struct Row {
    const char* name;
    ArtboardPoint p;
    bool changed;
    double x, y, w, h;
  } rows[] = {
      {"inside", {5, 5}, false, 0, 0, 10, 10},
      {"on an edge", {0, 10}, false, 0, 0, 10, 10},
      {"left: only the left edge moves", {-4, 5}, true, -4, 0, 14, 10},
      {"right", {12, 5}, true, 0, 0, 12, 10},
      {"above and right", {15, -1}, true, 0, -1, 15, 11},
      {"below", {5, 30}, true, 0, 0, 10, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh rectangle because includePoint changes it in place. For (15, -1) the
    // top moves to -1 while the bottom stays at 10, hence the height of 11.
    ArtboardRect r(0, 0, 10, 10);
    EXPECT_EQ(r.includePoint(row.p), row.changed);
    EXPECT_TRUE(isRect(r, row.x, row.y, row.w, row.h));
  }
}

TEST(AipArtboardRect, UnionIntersectionAndMeasures) {
  ArtboardRect both = ArtboardRect(0, 0, 10, 10).unionWith(ArtboardRect(20, 20, 25, 25));
  EXPECT_TRUE(isRect(both, 0, 0, 25, 25));

  // The output starts non-zero so that the reset on a failed intersection shows.
  ArtboardRect out(1, 2, 3, 4);
  EXPECT_FALSE(ArtboardRect(0, 0, 10, 10).intersection(ArtboardRect(20, 20, 25, 25), out));
  EXPECT_TRUE(isRect(out, 0, 0, 0, 0));  // set to zero first
  // Sharing only an edge: true with a zero width.
  EXPECT_TRUE(ArtboardRect(0, 0, 10, 10).intersection(ArtboardRect(10, 0, 15, 5), out));
  EXPECT_TRUE(isRect(out, 10, 0, 0, 5));
  // Negative sizes overlap by their normalised extents ([0, 10] and [2, 8]);
  // the common rectangle is then taken from the edges as stored: left
  // max(10, 2), right min(10 - 10, 8).
  EXPECT_TRUE(ArtboardRect(10, 10, 0, 0).intersection(ArtboardRect(2, 2, 8, 8), out));
  // Left 10 and right 0 make the width 0 - 10 = -10, and likewise for the height, so a true result
  // does not promise a positive size.
  EXPECT_TRUE(isRect(out, 10, 10, -10, -10));

  // The negative width makes this span x from 5 to 10. Area and perimeter use absolute sizes: 5 *
  // 5 and 2 * (5 + 5).
  ArtboardRect r(ArtboardPoint(10, 0), Size(-5, 5));
  EXPECT_EQ(r.area(), 25);
  EXPECT_EQ(r.perimeter(), 20);
  // The point lies on the bottom edge, which counts as inside.
  EXPECT_TRUE(r.containsPoint(ArtboardPoint(7, 5)));
  EXPECT_FALSE(r.containsPoint(ArtboardPoint(11, 5)));
  // The two share only the edge x = 5, and touching counts as overlap.
  EXPECT_TRUE(r.overlaps(ArtboardRect(0, 0, 5, 5)));
  double w = 0, h = 0;
  // An ellipse through the corners of a 5 by 5 square has full axes of 5 * sqrt 2 = 10 / sqrt 2,
  // positive despite the stored width of -5.
  EXPECT_DOUBLE_EQ(r.circumscribedEllipseSize(w, h), 10 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(w, 10 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(h, 10 / std::sqrt(2.0));
}

// Only the stretch between p and q counts: the segment ending at (5, 5) never reaches the bottom
// edge, so it has one crossing. A corner belongs to two edges but is counted once, which keeps the
// diagonal at two.
TEST(AipArtboardRect, LineIntersections) {
  ArtboardRect square(0, 0, 10, 10);
  struct Row {
    const char* name;
    ArtboardPoint p, q;
    int32_t count;
    ArtboardPoint out1, out2;  // (99, 99): left as it was
  } rows[] = {
      {"across", {-5, 5}, {15, 5}, 2, {0, 5}, {10, 5}},
      {"through two corners", {-5, -5}, {15, 15}, 2, {0, 0}, {10, 10}},
      {"ending inside", {5, -5}, {5, 5}, 1, {5, 0}, {99, 99}},
      {"missing it", {-5, -5}, {-1, 20}, 0, {99, 99}, {99, 99}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No crossing of this square can be (99, 99), so an output still holding it was not written.
    ArtboardPoint out1(99, 99), out2(99, 99);
    EXPECT_EQ(square.lineIntersectionsUnrotated(row.p, row.q, out1, out2), row.count);
    EXPECT_TRUE(out1 == row.out1);
    EXPECT_TRUE(out2 == row.out2);
  }
}

}  // namespace
