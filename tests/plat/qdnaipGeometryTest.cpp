// Host-facing points, sizes and rectangles: the host's integer and real
// records in and out.

#include "qdnaipGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
namespace qdnaipGeometryTest {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;

TEST(AipGeometry, IntegerPointsRoundHalvesAwayFromZero) {
  struct Row {
    const char* name;
    Point p;
    int32_t h, v;
  } rows[] = {
      {"halves", {2.5, -2.5}, 3, -3},
      {"below a half", {0.49, -0.49}, 0, 0},
      {"whole", {7, -7}, 7, -7},
      {"negative below a half", {-0.4, 1.6}, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AIPoint p = row.p.toIntegerPoint();
    EXPECT_EQ(p.h, row.h);
    EXPECT_EQ(p.v, row.v);
  }
  Point fromHost(AIPoint{-4, 9});
  EXPECT_EQ(fromHost.x, -4);
  EXPECT_EQ(fromHost.y, 9);
}

TEST(AipGeometry, IntegerRectanglesInAndOut) {
  AIRect r = Rect(0.4, 0.6, 10.2, 10.2).toIntegerRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right, 11);
  EXPECT_EQ(r.bottom, 11);

  // Not normalised: a right edge left of the left edge gives a negative width.
  Rect fromHost(AIRect{10, 20, 5, 25});
  EXPECT_EQ(fromHost.origin.x, 10);
  EXPECT_EQ(fromHost.origin.y, 20);
  EXPECT_EQ(fromHost.size.width, -5);
  EXPECT_EQ(fromHost.size.height, 5);

  // The difference is taken in 32-bit integers, which wrap.
  Rect wide(AIRect{INT32_MIN, 0, INT32_MAX, 1});
  EXPECT_EQ(wide.size.width, -1);

  AIRect back = Rect(AIRect{-3, 4, 17, 40}).toIntegerRect();
  EXPECT_EQ(back.left, -3);
  EXPECT_EQ(back.top, 4);
  EXPECT_EQ(back.right, 17);
  EXPECT_EQ(back.bottom, 40);
}

TEST(AipGeometry, SizesAndTheRealPair) {
  Size s(AIRealSize{3.5, -2});
  EXPECT_EQ(s.width, 3.5);
  EXPECT_EQ(s.height, -2);
  AIRealSize back = s.toHostSize();
  EXPECT_EQ(back.h, 3.5);
  EXPECT_EQ(back.v, -2);
}

TEST(AipGeometry, TwinsKeepTheBaseOperations) {
  Rect r(Point(1, 2), Size(3, 4));
  EXPECT_EQ(r.bottomRight().x, 4);
  EXPECT_EQ(r.bottomRight().y, 6);
  Rect copy(qdn::geo::Rect(1, 2, 3, 4));
  copy = r.inset(1, 1);
  EXPECT_EQ(copy.origin.x, 2);
  EXPECT_EQ(copy.size.width, 1);
  Point p(qdn::geo::Point(1, 1));
  p = p + Point(1, 1);
  EXPECT_EQ(p.x, 2);
}

}  // namespace qdnaipGeometryTest
}  // namespace
