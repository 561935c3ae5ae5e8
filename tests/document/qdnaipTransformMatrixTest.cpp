// The host-facing matrix: the host's record crosses unchanged.

#include "qdnaipTransformMatrix.h"

#include <gtest/gtest.h>

namespace {

using qdn::aip::TransformMatrix;

TEST(AipTransformMatrix, HostRecordsCrossUnchanged) {
  // The six values all differ and have exact binary forms, so a swapped, scaled or negated field
  // shows up under exact comparison.
  const AIRealMatrix host = {1.5, -2, 3, 4.25, -100, 200};
  TransformMatrix m(host);
  EXPECT_EQ(m.a, 1.5);
  EXPECT_EQ(m.b, -2);
  EXPECT_EQ(m.c, 3);
  EXPECT_EQ(m.d, 4.25);
  EXPECT_EQ(m.tx, -100);  // no scale factor
  EXPECT_EQ(m.ty, 200);   // no y negation
  AIRealMatrix back = m.hostMatrix();
  EXPECT_EQ(back.a, host.a);
  EXPECT_EQ(back.b, host.b);
  EXPECT_EQ(back.c, host.c);
  EXPECT_EQ(back.d, host.d);
  EXPECT_EQ(back.tx, host.tx);
  EXPECT_EQ(back.ty, host.ty);
}

TEST(AipTransformMatrix, ConstructorsAndTheBaseOperations) {
  EXPECT_TRUE(TransformMatrix().isIdentity());
  TransformMatrix fromBase(qdn::geo::TransformMatrix(1, 2, 3, 4, 5, 6));
  EXPECT_TRUE(fromBase == TransformMatrix(1, 2, 3, 4, 5, 6));
  TransformMatrix copy(fromBase);
  copy.translate(1, 1);
  EXPECT_EQ(copy.tx, 6);  // 5 + 1
  EXPECT_EQ(copy.ty, 5);  // 6 - 1: translations keep the host's orientation
  // The copy's translation must not reach the matrix it was copied from.
  EXPECT_EQ(fromBase.tx, 5);
  copy = fromBase;
  EXPECT_TRUE(copy == fromBase);
  // The left matrix applies first: copy holds tx 5 and ty 6 again, so tx is 5 * 2 + 6 * 0 + 0 =
  // 10, where the other order would leave 5.
  qdn::geo::TransformMatrix base = copy * TransformMatrix(2, 0, 0, 2, 0, 0);
  EXPECT_EQ(base.tx, 10);
}

}  // namespace
