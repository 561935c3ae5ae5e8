// Public sizes.

#include "qdncoreSize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdngeoSize.h"

namespace {
namespace qdncoreSizeTest {

using qdn::core::Size;

TEST(CoreSize, EqualityIsRelative) {
  // The tolerance scales with the operands: a gap of about 2e-15 at 1 still counts as equal, one
  // of about 3e-15 does not.
  EXPECT_TRUE(Size(1, 2) == Size(1.000000000000002, 2));
  EXPECT_FALSE(Size(1, 2) == Size(1.000000000000003, 2));
  // Next to zero a relative tolerance shrinks to nothing, so even 1e-300 makes the sizes differ.
  EXPECT_FALSE(Size(0, 0) == Size(0, 1e-300));
  EXPECT_TRUE(Size(0, 0) != Size(0, 1e-300));
}

TEST(CoreSize, ArithmeticAngleAndDiagonal) {
  Size s(3, 4);
  EXPECT_EQ(s.diagonal(), 5);
  Size sum = s + Size(1, 1), difference = s - Size(1, 1);
  EXPECT_EQ(sum.width, 4);
  EXPECT_EQ(sum.height, 5);
  EXPECT_EQ(difference.width, 2);
  EXPECT_EQ(difference.height, 3);
  s += Size(1, 1);
  s -= Size(2, 0);
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(s.height, 5);

  s.width = 1;  // the public members are the truth
  s.height = 1;
  // A positive height gives a negative angle: (1, 1) lies at -pi / 4, not pi / 4.
  EXPECT_DOUBLE_EQ(s.angle().radians(), -std::acos(-1.0) / 4);
  EXPECT_EQ(Size().angle().radians(), 0);

  Size fromInternal(qdn::geo::Size(6, 7));
  EXPECT_EQ(fromInternal.width, 6);
  EXPECT_EQ(fromInternal.syncedImpl().height, 7);
}

}  // namespace qdncoreSizeTest
}  // namespace
