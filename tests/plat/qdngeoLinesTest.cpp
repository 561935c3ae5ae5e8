// Line and segment intersection and the crossings of a segment with the edges
// of a (turned) rectangle.

#include "qdngeoLines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace qdngeoLinesTest {

using qdn::geo::Angle;
using qdn::geo::Point;
using qdn::geo::Rect;

const double kPi = std::acos(-1.0);

// Worked by hand: line A through (0, 0) and (4, 4), line B through (0, 4) and
// (4, 0): a1 = (0, 0), a2 = (4, 4), b1 = (0, 4), b2 = (4, 0).
//   den = (b1.x - b2.x)(a1.y - a2.y) - (b1.y - b2.y)(a1.x - a2.x)
//       = (0 - 4)(0 - 4) - (4 - 0)(0 - 4) = 16 + 16 = 32
//   t = ((b2.y - a2.y)(b1.x - b2.x) - (b2.x - a2.x)(b1.y - b2.y)) / den
//     = ((0 - 4)(0 - 4) - (4 - 4)(4 - 0)) / 32 = 16 / 32 = 0.5,
// and the point is (1 - t) a2 + t a1 = (2, 2).
TEST(GeoLines, LineIntersectionWorkedExample) {
  Point out(-1, -1);
  EXPECT_TRUE(qdn::geo::lineIntersection(Point(0, 0), Point(4, 4), Point(0, 4), Point(4, 0), out));
  EXPECT_EQ(out.x, 2);
  EXPECT_EQ(out.y, 2);
}

TEST(GeoLines, ParallelLinesLeaveTheOutPointAlone) {
  Point out(7, 8);
  bool onBoth = true;
  EXPECT_FALSE(qdn::geo::lineIntersection(Point(0, 0), Point(1, 1), Point(0, 1), Point(1, 2), out));
  EXPECT_FALSE(qdn::geo::segmentIntersection(Point(0, 0), Point(10, 0), Point(0, 5), Point(10, 5),
                                             out, onBoth));
  EXPECT_FALSE(onBoth);
  EXPECT_EQ(out.x, 7);
  EXPECT_EQ(out.y, 8);
  // The same line twice is parallel too.
  EXPECT_FALSE(qdn::geo::lineIntersection(Point(0, 0), Point(1, 0), Point(2, 0), Point(3, 0), out));
}

TEST(GeoLines, SegmentsMeetWithinAboutHalfAUnitOfTheirEnds) {
  // Segment A from (0, 0) to (10, 0) and a vertical segment B at x = c from
  // (c, 1) to (c, 5): the lines meet at (c, 0), which is 1 below B's end.
  // B's detour is |B1 X| + |B2 X| - |B1 B2| = 1 + 5 - 4 = 2: off B. Moving B
  // so that it ends at y = d, the detour is 2d: on B while 2d <= 1.001.
  struct Row {
    const char* name;
    Point b1, b2;
    bool onBoth;
  } rows[] = {
      {"crossing", {5, -5}, {5, 5}, true},
      {"touching B's end", {5, 0}, {5, 5}, true},
      {"0.5 beyond B's end", {5, 0.5}, {5, 5}, true},
      {"0.5004 beyond B's end", {5, 0.5004}, {5, 5}, true},
      {"0.501 beyond B's end", {5, 0.501}, {5, 5}, false},
      {"1 beyond B's end", {5, 1}, {5, 5}, false},
      {"past A's end", {12, -5}, {12, 5}, false},
      {"just past A's end", {10.4, -5}, {10.4, 5}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Point out;
    bool onBoth = !row.onBoth;
    EXPECT_TRUE(
        qdn::geo::segmentIntersection(Point(0, 0), Point(10, 0), row.b1, row.b2, out, onBoth));
    EXPECT_EQ(onBoth, row.onBoth);
    EXPECT_NEAR(out.x, row.b1.x, 1e-12);
    EXPECT_NEAR(out.y, 0, 1e-12);
  }
}

TEST(GeoLines, RectangleEdgeCrossings) {
  const Rect square(0, 0, 10, 10);
  struct Row {
    const char* name;
    Point p1, p2;
    double turn;  // radians
    int count;
    Point out1, out2;  // expected; (99, 99): left as it was
  } rows[] = {
      {"through left and right", {-5, 5}, {15, 5}, 0, 2, {0, 5}, {10, 5}},
      {"through two corners, each once", {-5, -5}, {15, 15}, 0, 2, {0, 0}, {10, 10}},
      {"into the top edge only", {5, -5}, {5, 5}, 0, 1, {5, 0}, {99, 99}},
      {"beside it", {20, -5}, {20, 15}, 0, 0, {99, 99}, {99, 99}},
      {"inside it", {2, 2}, {8, 8}, 0, 0, {99, 99}, {99, 99}},
      {"through one corner only", {-5, 5}, {5, -5}, 0, 1, {0, 0}, {99, 99}},
      // Turned by an eighth about its centre (5, 5) the square is a diamond
      // whose corners lie 5 * sqrt(2) from the centre on the axes.
      {"diamond along its diagonal", {-5, 5}, {15, 5}, kPi / 4, 2,
       {5 - 5 * std::sqrt(2.0), 5}, {5 + 5 * std::sqrt(2.0), 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Point out1(99, 99), out2(99, 99);
    const Angle turn(row.turn, Angle::Radians);
    EXPECT_EQ(qdn::geo::rectLineIntersections(square, row.p1, row.p2, turn, out1, out2), row.count);
    EXPECT_NEAR(out1.x, row.out1.x, 1e-9);
    EXPECT_NEAR(out1.y, row.out1.y, 1e-9);
    EXPECT_NEAR(out2.x, row.out2.x, 1e-9);
    EXPECT_NEAR(out2.y, row.out2.y, 1e-9);
  }
}

// Worked by hand: the square (0, 0, 10, 10) and the segment (-5, 5) to
// (15, 5). Left edge (0, 0)-(0, 10): the lines meet at (0, 5); the segment's
// detour is 5 + 15 - 20 = 0 and the edge's 5 + 5 - 10 = 0: out1 = (0, 5). Top
// edge (0, 0)-(10, 0) is parallel. Right edge (10, 0)-(10, 10): (10, 5), again
// both detours 0, and it is 10 away from out1: out2 = (10, 5), result 2; the
// bottom edge is not tried.
TEST(GeoLines, RectangleCrossingsWorkedExample) {
  Point out1, out2;
  EXPECT_EQ(qdn::geo::rectLineIntersections(Rect(0, 0, 10, 10), Point(-5, 5), Point(15, 5),
                                            Angle(), out1, out2),
            2);
  EXPECT_EQ(out1.x, 0);
  EXPECT_EQ(out1.y, 5);
  EXPECT_EQ(out2.x, 10);
  EXPECT_EQ(out2.y, 5);
}

}  // namespace qdngeoLinesTest
}  // namespace
