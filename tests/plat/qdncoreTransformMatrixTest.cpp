// Public matrices: the public values as the truth, operations through the
// internal matrix, and inversion that keeps the out matrix on failure.

#include "qdncoreTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdnaipTransformMatrix.h"
#include "qdncoreArtboardPoint.h"
#include "qdnTestGeometry.h"

namespace {
namespace qdncoreTransformMatrixTest {

using qdn::core::Angle;
using qdn::core::TransformMatrix;

const double kPi = std::acos(-1.0);

TransformMatrix matrix(double a, double b, double c, double d, double tx, double ty) {
  return TransformMatrix(qdn::aip::TransformMatrix(a, b, c, d, tx, ty));
}

TEST(CoreTransformMatrix, OperationsChangeThePublicValues) {
  TransformMatrix m;
  EXPECT_TRUE(isMatrix(m, 1, 0, 0, 1, 0, 0));
  EXPECT_TRUE(m.isIdentity());
  m.setTranslation(3, 4);
  EXPECT_TRUE(isMatrix(m, 1, 0, 0, 1, 3, -4));
  m.setScale(2, 5);
  EXPECT_TRUE(isMatrix(m, 2, 0, 0, 5, 3, -4));
  m.setRotation(Angle(kPi / 2, Angle::Radians));
  EXPECT_TRUE(isMatrix(m, 0, 1, -1, 0, 3, -4));
  m.setReflection(Angle(0, Angle::Radians));
  EXPECT_TRUE(isMatrix(m, 1, 0, 0, -1, 3, -4));
  m.setIdentity();
  m.translate(1, 1);
  m.scale(2, 2);
  EXPECT_TRUE(isMatrix(m, 2, 0, 0, 2, 2, -2));
  m.rotate(Angle(kPi / 2, Angle::Radians));
  EXPECT_TRUE(isMatrix(m, 0, 2, -2, 0, 2, 2));
  m.reflect(Angle(0, Angle::Radians));
  EXPECT_TRUE(isMatrix(m, 0, -2, -2, -0.0, 2, -2));

  // A value changed directly is what the next operation works on.
  TransformMatrix n;
  n.tx = 7;
  n.concat(matrix(2, 0, 0, 2, 0, 0));
  EXPECT_TRUE(isMatrix(n, 2, 0, 0, 2, 14, 0));
}

TEST(CoreTransformMatrix, ProductsAndEquality) {
  TransformMatrix t = matrix(1, 0, 0, 1, 5, 0), s = matrix(2, 0, 0, 2, 0, 0);
  EXPECT_TRUE(isMatrix(t * s, 2, 0, 0, 2, 10, 0));
  EXPECT_TRUE(isMatrix(s * t, 2, 0, 0, 2, 5, 0));
  TransformMatrix u = s;
  u *= t;
  EXPECT_TRUE(isMatrix(u, 2, 0, 0, 2, 5, 0));
  EXPECT_TRUE(u == s * t);
  u.ty = std::nextafter(0.0, 1.0);
  EXPECT_TRUE(u != s * t);  // exact
  EXPECT_EQ(matrix(1, 2, 3, 4, 5, 6).determinant(), 4 - 6);
  EXPECT_TRUE(matrix(1, 2, 2, 4, 0, 0).isSingular());

  TransformMatrix copy(t);
  copy.a = 9;
  EXPECT_EQ(t.a, 1);
  copy = t;
  EXPECT_EQ(copy.a, 1);
}

TEST(CoreTransformMatrix, InvertKeepsTheOutMatrixOnFailure) {
  TransformMatrix out = matrix(9, 8, 7, 6, 5, 4);
  EXPECT_FALSE(matrix(2, 0, 0, 0.0000001, 0, 0).invert(out));
  EXPECT_TRUE(isMatrix(out, 9, 8, 7, 6, 5, 4));
  EXPECT_TRUE(matrix(2, 0, 0, 4, 6, 8).invert(out));
  EXPECT_TRUE(isMatrix(out, 0.5, 0, 0, 0.25, -3, -2));
  // Into itself.
  TransformMatrix m = matrix(2, 0, 0, 4, 6, 8);
  EXPECT_TRUE(m.invert(m));
  EXPECT_TRUE(isMatrix(m, 0.5, 0, 0, 0.25, -3, -2));
}

TEST(CoreTransformMatrix, MatricesKeepTheHostOrientation) {
  // Translated by (10, 20) in framework terms, the matrix holds ty = -20, so
  // the artboard point (1, 1) maps to (11, -19); callers that work in
  // artboard coordinates compensate.
  TransformMatrix m;
  m.translate(10, 20);
  qdn::core::ArtboardPoint p = qdn::core::ArtboardPoint(1, 1).transform(m);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, -19);
}

}  // namespace qdncoreTransformMatrixTest
}  // namespace
