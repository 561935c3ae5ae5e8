// Assertions on the framework's geometry values: any rectangle of an origin
// {x, y} and a size {width, height}, any point {x, y}, any matrix of six
// values. Compared exactly; use as EXPECT_TRUE(isRect(r, 0, 0, 10, 10)).
#pragma once

#include <gtest/gtest.h>

template <class P>
::testing::AssertionResult isPoint(const P& p, double x, double y) {
  if (p.x == x && p.y == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "point (" << p.x << ", " << p.y << "), expected (" << x
                                       << ", " << y << ")";
}

template <class R>
::testing::AssertionResult isRect(const R& r, double x, double y, double w, double h) {
  if (r.origin.x == x && r.origin.y == y && r.size.width == w && r.size.height == h)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "rect (" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
         << r.size.height << "), expected (" << x << ", " << y << ", " << w << ", " << h << ")";
}

template <class M>
::testing::AssertionResult isMatrix(const M& m, double a, double b, double c, double d, double tx,
                                    double ty) {
  if (m.a == a && m.b == b && m.c == c && m.d == d && m.tx == tx && m.ty == ty)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "matrix {" << m.a << ", " << m.b << ", " << m.c << ", " << m.d << ", " << m.tx << ", "
         << m.ty << "}, expected {" << a << ", " << b << ", " << c << ", " << d << ", " << tx
         << ", " << ty << "}";
}
