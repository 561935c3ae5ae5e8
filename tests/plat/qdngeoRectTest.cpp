// Internal rectangles: reference points, containment and overlap on
// normalised extents, and the union, intersection and growth rules.

#include "qdngeoRect.h"

#include <gtest/gtest.h>

#include "qdnTestGeometry.h"

namespace {
namespace qdngeoRectTest {

using qdn::geo::Point;
using qdn::geo::Rect;

TEST(GeoRect, ReferencePointsComeFromTheStoredOriginAndSize) {
  Rect r(2, 3, 10, 20);
  struct Row {
    const char* name;
    Point p;
    double x, y;
  } rows[] = {
      {"topLeft", r.topLeft(), 2, 3},        {"topCenter", r.topCenter(), 7, 3},
      {"topRight", r.topRight(), 12, 3},     {"midLeft", r.midLeft(), 2, 13},
      {"center", r.center(), 7, 13},         {"midRight", r.midRight(), 12, 13},
      {"bottomLeft", r.bottomLeft(), 2, 23}, {"bottomCenter", r.bottomCenter(), 7, 23},
      {"bottomRight", r.bottomRight(), 12, 23},
      // A negative width swaps left and right: nothing is normalised.
      {"negative width topLeft", Rect(10, 0, -5, 5).topLeft(), 10, 0},
      {"negative width topRight", Rect(10, 0, -5, 5).topRight(), 5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.p.x, row.x);
    EXPECT_EQ(row.p.y, row.y);
  }
}

TEST(GeoRect, ArithmeticInsetOffsetAndSize) {
  EXPECT_TRUE(isRect(Rect(0, 0, 10, 10).inset(2, 3), 2, 3, 6, 4));
  EXPECT_TRUE(isRect(Rect(0, 0, 10, 10).inset(-1, -1), -1, -1, 12, 12));
  EXPECT_TRUE(isRect(Rect(1, 2, 3, 4) + Rect(10, 20, 30, 40), 11, 22, 33, 44));
  EXPECT_TRUE(isRect(Rect(1, 2, 3, 4) - Rect(10, 20, 30, 40), -9, -18, -27, -36));

  Rect r(1, 2, 3, 4);
  r.offset(5, 5);  // moves this rectangle (a point's offset makes a new one)
  EXPECT_TRUE(isRect(r, 6, 7, 3, 4));
  r.setSize(8, 9);
  EXPECT_TRUE(isRect(r, 6, 7, 8, 9));
  r += Rect(1, 1, 1, 1);
  r -= Rect(0, 0, 2, 2);
  EXPECT_TRUE(isRect(r, 7, 8, 7, 8));
}

TEST(GeoRect, MeasuresIgnoreTheSignOfTheSize) {
  Rect r(10, 0, -5, 5);
  EXPECT_EQ(r.area(), 25);
  EXPECT_EQ(r.perimeter(), 20);
  EXPECT_EQ(Rect(0, 0, -2, -3).area(), 6);
}

TEST(GeoRect, ContainmentIncludesTheEdgesOfTheNormalisedExtent) {
  struct Row {
    const char* name;
    Rect r;
    Point p;
    bool contains;
  } rows[] = {
      {"inside", {0, 0, 10, 10}, {5, 5}, true},
      {"on the left edge", {0, 0, 10, 10}, {0, 5}, true},
      {"on the far corner", {0, 0, 10, 10}, {10, 10}, true},
      {"just outside", {0, 0, 10, 10}, {10.000001, 5}, false},
      {"zero size at its origin", {10, 10, 0, 0}, {10, 10}, true},
      {"negative width, extent 5 to 10", {10, 0, -5, 5}, {7, 1}, true},
      {"negative width, left of the extent", {10, 0, -5, 5}, {4, 1}, false},
      {"negative height", {0, 10, 5, -10}, {1, 3}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.r.containsPoint(row.p), row.contains);
  }
  EXPECT_TRUE(Rect(10, 0, -5, 5).containsX(7));
  EXPECT_FALSE(Rect(10, 0, -5, 5).containsY(6));
}

TEST(GeoRect, OverlapCountsTouching) {
  struct Row {
    const char* name;
    Rect a, b;
    bool overlap;
  } rows[] = {
      {"crossing", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
      {"sharing an edge", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
      {"sharing a corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
      {"apart in x", {0, 0, 10, 10}, {10.5, 0, 5, 5}, false},
      {"apart in y", {0, 0, 10, 10}, {0, -6, 5, 5}, false},
      {"zero size inside", {10, 10, 0, 0}, {0, 0, 10, 10}, true},
      {"negative sizes normalised", {10, 10, -10, -10}, {9, 9, 5, 5}, true},
      {"contained", {0, 0, 10, 10}, {2, 2, 1, 1}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a.overlaps(row.b), row.overlap);
    EXPECT_EQ(row.b.overlaps(row.a), row.overlap);
  }
}

TEST(GeoRect, UnionTakesTheEdgesAsStored) {
  EXPECT_TRUE(isRect(qdn::geo::unionOf(Rect(0, 0, 10, 10), Rect(20, 20, 5, 5)), 0, 0, 25, 25));
  // Not normalised: the negative width's "right" edge (x + w = 5) is what
  // counts, so the union runs from 0 to 10, not to 15.
  EXPECT_TRUE(isRect(qdn::geo::unionOf(Rect(15, 0, -10, 5), Rect(0, 0, 10, 5)), 0, 0, 10, 5));
}

TEST(GeoRect, IntersectionOfOverlappingAndDisjointRects) {
  Rect out(1, 2, 3, 4);
  EXPECT_FALSE(qdn::geo::intersectionOf(Rect(0, 0, 10, 10), Rect(20, 20, 5, 5), out));
  EXPECT_TRUE(isRect(out, 0, 0, 0, 0));  // set to zero first
  EXPECT_TRUE(qdn::geo::intersectionOf(Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), out));
  EXPECT_TRUE(isRect(out, 10, 0, 0, 5));  // touching: zero width
  EXPECT_TRUE(qdn::geo::intersectionOf(Rect(0, 0, 10, 10), Rect(4, -2, 10, 5), out));
  EXPECT_TRUE(isRect(out, 4, 0, 6, 3));
  // The out rectangle may be one of the two.
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(qdn::geo::intersectionOf(a, Rect(5, 5, 10, 10), a));
  EXPECT_TRUE(isRect(a, 5, 5, 5, 5));
}

TEST(GeoRect, IncludePointMovesTheNearerEdge) {
  struct Row {
    const char* name;
    Point p;
    bool changed;
    double x, y, w, h;
  } rows[] = {
      {"inside", {5, 5}, false, 0, 0, 10, 10},
      {"on an edge", {10, 3}, false, 0, 0, 10, 10},
      {"right of it", {20, 5}, true, 0, 0, 20, 10},
      {"left of it: the right edge stays", {-5, 5}, true, -5, 0, 15, 10},
      {"above it", {5, -4}, true, 0, -4, 10, 14},
      {"below and left", {-1, 12}, true, -1, 0, 11, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rect r(0, 0, 10, 10);
    EXPECT_EQ(qdn::geo::includePoint(r, row.p), row.changed);
    EXPECT_TRUE(isRect(r, row.x, row.y, row.w, row.h));
  }
}

// Worked by hand: the rectangle (0, 0, 10, 10) with the width -10 has the
// extent [-10, 0] on x, stored as x = 0, right = -10. The point (5, 5) lies
// outside on x: |5 - right| = 15 > |5 - x| = 5, so setLeft(5): w = (0 - 5) +
// (-10) = -15, x = 5; the right edge stays at -10 and the extent becomes
// [-10, 5].
TEST(GeoRect, IncludePointOnANegativeWidthWorkedExample) {
  Rect r(0, 0, -10, 10);
  EXPECT_TRUE(qdn::geo::includePoint(r, Point(5, 5)));
  EXPECT_TRUE(isRect(r, 5, 0, -15, 10));
  EXPECT_EQ(r.origin.x + r.size.width, -10);
}

}  // namespace qdngeoRectTest
}  // namespace
