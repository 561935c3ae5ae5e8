// Internal matrices: the set and concatenating operations, product order,
// determinant, singularity and inversion, and rotation about a centre.

#include "qdngeoTransformMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qdnTestGeometry.h"

namespace {
namespace qdngeoTransformMatrixTest {

using qdn::geo::Angle;
using qdn::geo::Point;
using qdn::geo::TransformMatrix;

const double kPi = std::acos(-1.0);

Angle radians(double r) { return Angle(r, Angle::Radians); }

TEST(GeoTransformMatrix, SetAndConcatenatingOperations) {
  struct Row {
    const char* name;
    void (*build)(TransformMatrix&);
    double a, b, c, d, tx, ty;
  } rows[] = {
      {"setTranslation stores -y", [](TransformMatrix& m) { m.setTranslation(5, 7); },
       1, 0, 0, 1, 5, -7},
      {"translate on the identity", [](TransformMatrix& m) { m.translate(5, 7); },
       1, 0, 0, 1, 5, -7},
      {"quarter turn is exact", [](TransformMatrix& m) { m.rotate(radians(kPi / 2)); },
       0, 1, -1, 0, 0, 0},
      {"setRotation keeps the translation",
       [](TransformMatrix& m) {
         m = TransformMatrix(2, 0, 0, 2, 10, 20);
         m.setRotation(radians(kPi / 2));
       },
       0, 1, -1, 0, 10, 20},
      {"setScale keeps a rotation's b and c",
       [](TransformMatrix& m) {
         m.setRotation(radians(kPi / 2));
         m.setScale(3, 4);
       },
       3, 1, -1, 4, 0, 0},
      {"setTranslation keeps a rotation",
       [](TransformMatrix& m) {
         m.setRotation(radians(kPi));
         m.setTranslation(1, 2);
       },
       -1, 0, -0.0, -1, 1, -2},
      {"reflect about the x axis", [](TransformMatrix& m) { m.reflect(radians(0)); },
       1, 0, 0, -1, 0, 0},
      {"reflect about the y axis", [](TransformMatrix& m) { m.reflect(radians(kPi / 2)); },
       -1, 0, 0, 1, 0, 0},
      {"setReflection about the diagonal",
       [](TransformMatrix& m) { m.setReflection(radians(kPi / 4)); }, 0, 1, 1, 0, 0, 0},
      {"scale", [](TransformMatrix& m) { m.scale(2, 3); }, 2, 0, 0, 3, 0, 0},
      {"setIdentity resets everything",
       [](TransformMatrix& m) {
         m = TransformMatrix(1, 2, 3, 4, 5, 6);
         m.setIdentity();
       },
       1, 0, 0, 1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TransformMatrix m;
    row.build(m);
    EXPECT_TRUE(isMatrix(m, row.a, row.b, row.c, row.d, row.tx, row.ty));
  }
}

// T moves by 5 along x, S doubles. T * S applies T first: a point at 0 moves
// to 5 and then doubles to 10. S * T doubles first (0 stays 0) and then moves
// to 5.
TEST(GeoTransformMatrix, ProductAppliesTheLeftMatrixFirst) {
  TransformMatrix t(1, 0, 0, 1, 5, 0), s(2, 0, 0, 2, 0, 0);
  EXPECT_TRUE(isMatrix(t * s, 2, 0, 0, 2, 10, 0));
  EXPECT_TRUE(isMatrix(s * t, 2, 0, 0, 2, 5, 0));

  TransformMatrix chained = t;
  chained.concat(s);
  EXPECT_TRUE(isMatrix(chained, 2, 0, 0, 2, 10, 0));
  chained = s;
  chained *= t;
  EXPECT_TRUE(isMatrix(chained, 2, 0, 0, 2, 5, 0));

  // A chain of calls applies its steps in call order.
  TransformMatrix m;
  m.setTranslation(1, 0);
  m.scale(3, 3);
  Point p = m.transformPoint(Point(1, 1));
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 3);
}

// Worked by hand: {a, b, c, d, tx, ty} = {1, 2, 3, 4, 5, 6} times
// {7, 8, 9, 10, 11, 12}:
//   a  = b c2 + a a2           = 2*9 + 1*7          = 25
//   b  = b d2 + a b2           = 2*10 + 1*8         = 28
//   c  = c a2 + d c2           = 3*7 + 4*9          = 57
//   d  = c b2 + d d2           = 3*8 + 4*10         = 64
//   tx = tx a2 + ty c2 + tx2   = 5*7 + 6*9 + 11     = 100
//   ty = tx b2 + ty d2 + ty2   = 5*8 + 6*10 + 12    = 112
TEST(GeoTransformMatrix, ProductWorkedExample) {
  TransformMatrix m(1, 2, 3, 4, 5, 6), n(7, 8, 9, 10, 11, 12);
  EXPECT_TRUE(isMatrix(m * n, 25, 28, 57, 64, 100, 112));
}

TEST(GeoTransformMatrix, DeterminantAndSingularity) {
  struct Row {
    const char* name;
    TransformMatrix m;
    double determinant;
    bool singular;
  } rows[] = {
      {"identity", {}, 1, false},
      {"determinant 2e-7", {2, 0, 0, 0.0000001, 0, 0}, 2e-7, true},
      {"determinant just outside the tolerance", {1, 0, 0, 0.0000011, 0, 0}, 0.0000011, false},
      {"parallel columns", {1, 2, 2, 4, 3, 3}, 0, true},
      {"negative", {0, 1, 1, 0, 0, 0}, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(row.m.determinant(), row.determinant);
    EXPECT_EQ(row.m.isSingular(), row.singular);
  }
}

// Worked by hand: {2, 0, 0, 4, 6, 8} has the determinant 4 * 2 - 0 * 0 = 8.
// a = 4 / 8 = 0.5, d = 2 / 8 = 0.25, b = c = 0, tx = (8 * 0 - 6 * 4) / 8 = -3,
// ty = (6 * 0 - 8 * 2) / 8 = -2. The map x -> 2x + 6 is undone by
// x -> 0.5x - 3, and y -> 4y + 8 by y -> 0.25y - 2.
TEST(GeoTransformMatrix, InverseWorkedExample) {
  TransformMatrix m(2, 0, 0, 4, 6, 8), inverse(9, 9, 9, 9, 9, 9);
  EXPECT_TRUE(m.invert(inverse));
  EXPECT_TRUE(isMatrix(inverse, 0.5, 0, 0, 0.25, -3, -2));
  EXPECT_TRUE((m * inverse).isIdentity());
}

TEST(GeoTransformMatrix, InverseOfIdentitySingularAndItself) {
  TransformMatrix identity, out(9, 9, 9, 9, 9, 9);
  EXPECT_TRUE(identity.invert(out));
  EXPECT_TRUE(out.isIdentity());

  out = TransformMatrix(9, 9, 9, 9, 9, 9);
  EXPECT_FALSE(TransformMatrix(2, 0, 0, 0.0000001, 0, 0).invert(out));
  EXPECT_TRUE(out.isIdentity());  // left as the identity

  // A matrix may invert into itself.
  TransformMatrix m(2, 0, 0, 4, 6, 8);
  EXPECT_TRUE(m.invert(m));
  EXPECT_TRUE(isMatrix(m, 0.5, 0, 0, 0.25, -3, -2));

  // A rotated, scaled and moved matrix times its inverse is the identity
  // within rounding.
  TransformMatrix r;
  r.rotate(radians(0.3));
  r.scale(2, 5);
  r.translate(7, -3);
  TransformMatrix back;
  ASSERT_TRUE(r.invert(back));
  TransformMatrix product = r * back;
  EXPECT_NEAR(product.a, 1, 1e-12);
  EXPECT_NEAR(product.b, 0, 1e-12);
  EXPECT_NEAR(product.c, 0, 1e-12);
  EXPECT_NEAR(product.d, 1, 1e-12);
  EXPECT_NEAR(product.tx, 0, 1e-12);
  EXPECT_NEAR(product.ty, 0, 1e-12);
}

TEST(GeoTransformMatrix, EqualityIsExact) {
  TransformMatrix m(1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(m == TransformMatrix(1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(m != TransformMatrix(1, 2, 3, 4, 5, 6));
  TransformMatrix n = m;
  n.ty = std::nextafter(6.0, 7.0);  // one unit in the last place
  EXPECT_FALSE(m == n);
  EXPECT_TRUE(m != n);
  EXPECT_TRUE(TransformMatrix().isIdentity());
  EXPECT_FALSE(TransformMatrix(1, 0, 0, 1, 0, 1e-300).isIdentity());
}

// Worked by hand: (3, 1) about (2, 1) by a quarter turn. The matrix is
// setTranslation(-2, 1) -> {1, 0, 0, 1, -2, -1}; rotate(-pi/2) with cos 0,
// sin -1 -> {0, -1, 1, 0, -1, 2}; translate(2, -1) -> {0, -1, 1, 0, 1, 3}.
// (3, 1) maps to (0*3 + 1*1 + 1, -1*3 + 0*1 + 3) = (2, 0): one unit right of
// the centre turns to one unit above it on screen (y down).
TEST(GeoTransformMatrix, RotateAboutACentreWorkedExample) {
  Point p = qdn::geo::rotateAbout(Point(3, 1), Point(2, 1), radians(kPi / 2));
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 0);
  Point q = qdn::geo::rotateAbout(Point(1, 0), Point(0, 0), radians(kPi / 2));
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, -1);
}

}  // namespace qdngeoTransformMatrixTest
}  // namespace
