// Internal sizes: arithmetic, direction and diagonal.

#include "qdngeoSize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace qdngeoSizeTest {

using qdn::geo::Size;

TEST(GeoSize, ArithmeticAndDiagonal) {
  Size s(3, 4);
  EXPECT_EQ(s.diagonal(), 5);
  Size sum = s + Size(1, 2), difference = s - Size(1, 2);
  EXPECT_EQ(sum.width, 4);
  EXPECT_EQ(sum.height, 6);
  EXPECT_EQ(difference.width, 2);
  EXPECT_EQ(difference.height, 2);
  s += Size(1, 1);
  s -= Size(0, 2);
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.height, 3);
}

// The direction is that of the vector (width, -height): y grows downward, so a
// size reaching down and right points below the x axis.
TEST(GeoSize, AngleOfTheVector) {
  const double pi = std::acos(-1.0);
  struct Row {
    const char* name;
    Size size;
    double radians;
  } rows[] = {
      {"zero size", {0, 0}, 0},
      {"negative zero width", {-0.0, 0}, 0},
      {"down and right", {1, 1}, -pi / 4},
      {"up and left", {-1, -1}, 3 * pi / 4},
      {"left (the negated zero height is -0)", {-2, 0}, -pi},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(row.size.angle().radians(), row.radians);
  }
  // A zero width is taken as a hair below 1e-5, so straight down is not quite
  // a quarter turn.
  double down = Size(0, 1).angle().radians();
  EXPECT_EQ(down, std::atan2(-1.0, 9.999999999999999e-6));
  EXPECT_LT(down, 0);
  EXPECT_GT(down, -pi / 2);
}

}  // namespace qdngeoSizeTest
}  // namespace
