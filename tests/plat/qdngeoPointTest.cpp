// Internal points: arithmetic and the even-odd polygon test.

#include "qdngeoPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
namespace qdngeoPointTest {

using qdn::geo::Point;

TEST(GeoPoint, ArithmeticMakesNewPointsAndAssigningOperatorsChangeThisOne) {
  Point p(1, 2);
  Point moved = p.offset(3, -4);
  EXPECT_EQ(moved.x, 4);
  EXPECT_EQ(moved.y, -2);
  EXPECT_EQ(p.x, 1);  // offset leaves the point where it is
  EXPECT_EQ(p.y, 2);

  Point sum = p + Point(10, 20), difference = p - Point(10, 20);
  EXPECT_EQ(sum.x, 11);
  EXPECT_EQ(sum.y, 22);
  EXPECT_EQ(difference.x, -9);
  EXPECT_EQ(difference.y, -18);

  p += Point(1, 1);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  p -= p;
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(GeoPoint, InsidePolygonFollowsTheEvenOddRule) {
  const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // A square with a square notch cut from its right side: (8, 5) lies in the
  // notch, so the ray to +x from it crosses no edge of the notch's far side.
  const std::vector<Point> notched = {{0, 0}, {10, 0}, {10, 4}, {6, 4},
                                      {6, 6}, {10, 6}, {10, 10}, {0, 10}};
  struct Row {
    const char* name;
    const std::vector<Point>* polygon;
    Point p;
    bool inside;
  } rows[] = {
      {"centre of the square", &square, {5, 5}, true},
      {"left of the square", &square, {-1, 5}, false},
      {"below the square", &square, {5, 11}, false},
      {"inside the notched square", &notched, {2, 5}, true},
      {"in the notch", &notched, {8, 5}, false},
      {"beside the notch", &notched, {8, 2}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.p.isInsidePolygon(row.polygon->data(), uint32_t(row.polygon->size())),
              row.inside);
  }
  EXPECT_FALSE(Point(5, 5).isInsidePolygon(square.data(), 0));
  EXPECT_FALSE(Point(5, 5).isInsidePolygon(nullptr, 4));
}

// Worked by hand: the triangle (0, 0), (4, 0), (0, 4) and the point (1, 1).
// Edge (0, 4)->(0, 0) straddles y = 1: xc = (0 - 0) * (1 - 0) / (4 - 0) + 0 = 0,
// not > 1. Edge (0, 0)->(4, 0) has neither end above y = 1: no crossing. Edge
// (4, 0)->(0, 4) straddles: xc = (4 - 0) * (1 - 4) / (0 - 4) + 0 = 3 > 1, one
// crossing: inside. For (3, 3) the hypotenuse gives xc = 1, not > 3, and the
// left edge xc = 0: no crossing, outside.
TEST(GeoPoint, InsidePolygonWorkedExample) {
  const Point triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(Point(1, 1).isInsidePolygon(triangle, 3));
  EXPECT_FALSE(Point(3, 3).isInsidePolygon(triangle, 3));
}

}  // namespace qdngeoPointTest
}  // namespace
