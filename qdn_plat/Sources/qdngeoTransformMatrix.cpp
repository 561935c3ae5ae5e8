/*
 * Builds, combines, inverts and applies affine maps held as six plain coefficients. The set
 * methods overwrite coefficients in place, while translate, rotate, reflect and scale build a
 * temporary matrix and pass it to concat, which goes through the product operators. Since each
 * step is multiplied onto what is already stored, the order of calls changes the result.
 */
#include "qdngeoTransformMatrix.h"

#include "qdnutilsNumbers.h"

namespace qdn {
namespace geo {

namespace {
// Sines and cosines below this become 0, so quarter turns give exact zeros.
constexpr double kTrigTolerance = 1e-10;
// An absolute limit, so small scales count too: a uniform scale of 0.0005 has determinant 2.5e-7
// and is refused by invert.
constexpr double kSingularTolerance = 1e-6;
}  // namespace

TransformMatrix::TransformMatrix() : a(1), b(0), c(0), d(1), tx(0), ty(0) {}

TransformMatrix::TransformMatrix(double a, double b, double c, double d, double tx, double ty)
    : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

TransformMatrix::TransformMatrix(const TransformMatrix& m)
    : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty) {}

TransformMatrix::~TransformMatrix() {}

void TransformMatrix::setIdentity() { *this = TransformMatrix(); }

bool TransformMatrix::isIdentity() const { return *this == TransformMatrix(); }

void TransformMatrix::setTranslation(double x, double y) {
  tx = x;
  ty = -y;
}

void TransformMatrix::setRotation(const Angle& angle) {
  double cos = angle.cos(kTrigTolerance), sin = angle.sin(kTrigTolerance);
  a = cos;
  b = sin;
  c = -sin;
  d = cos;
}

// Doubling the angle gives the mirror line's matrix: at 90 degrees the cosine is -1 and the sine
// snaps to 0, so x changes sign and y stays.
void TransformMatrix::setReflection(const Angle& angle) {
  Angle twice(2 * angle.radians(), Angle::Radians);
  double cos = twice.cos(kTrigTolerance), sin = twice.sin(kTrigTolerance);
  a = cos;
  b = sin;
  c = sin;
  d = -cos;
}

void TransformMatrix::setScale(double sx, double sy) {
  a = sx;
  d = sy;
}

// Earlier steps do not stretch the offset: scale(2, 2) then translate(3, 4) leaves tx = 3, ty =
// -4, while the reverse order leaves 6 and -8.
void TransformMatrix::translate(double x, double y) {
  concat(TransformMatrix(1, 0, 0, 1, x, -y));
}

void TransformMatrix::rotate(const Angle& angle) {
  // Starts as the identity because setRotation leaves tx and ty alone; they must be 0 here.
  TransformMatrix m;
  m.setRotation(angle);
  concat(m);
}

void TransformMatrix::reflect(const Angle& angle) {
  TransformMatrix m;
  m.setReflection(angle);
  concat(m);
}

void TransformMatrix::scale(double sx, double sy) { concat(TransformMatrix(sx, 0, 0, sy, 0, 0)); }

void TransformMatrix::concat(const TransformMatrix& m) { *this *= m; }

double TransformMatrix::determinant() const { return d * a - c * b; }

bool TransformMatrix::isSingular() const {
  return utils::approxEqual(determinant(), 0, kSingularTolerance);
}

bool TransformMatrix::invert(TransformMatrix& out) const {
  // A copy first: `out` may be this matrix.
  const TransformMatrix m(*this);
  out.setIdentity();
  if (m.isSingular()) return false;
  double det = m.determinant();
  out.a = m.d / det;
  out.b = -m.b / det;
  out.c = -m.c / det;
  out.d = m.a / det;
  // Undoes the translation through the inverted coefficients: scale 2 with tx = 6, ty = -8 has
  // determinant 4 and gives -3 and 4.
  out.tx = (m.ty * m.c - m.tx * m.d) / det;
  out.ty = (m.tx * m.b - m.ty * m.a) / det;
  return true;
}

bool TransformMatrix::operator==(const TransformMatrix& m) const {
  return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

bool TransformMatrix::operator!=(const TransformMatrix& m) const { return !(*this == m); }

TransformMatrix& TransformMatrix::operator=(const TransformMatrix& m) {
  copyMatrix(m, *this);
  return *this;
}

// With points as row vectors [x y 1], this * m applies this first.
TransformMatrix TransformMatrix::operator*(const TransformMatrix& m) const {
  return TransformMatrix(b * m.c + a * m.a, b * m.d + a * m.b, c * m.a + d * m.c,
                         c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx,
                         tx * m.b + ty * m.d + m.ty);
}

// The product is complete before the assignment, so m may be this matrix.
TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& m) { return *this = *this * m; }

Point TransformMatrix::transformPoint(const Point& p) const {
  return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
}

// Points are y-down and the matrix is y-up: the centre goes in with its y
// negated and the angle negated, and the result comes out in y-down terms.
Point rotateAbout(const Point& p, const Point& centre, const Angle& angle) {
  // A quarter turn of (2, 1) about (1, 1) ends with tx = 0, ty = 2 and gives (1, 0).
  TransformMatrix m;
  m.setTranslation(-centre.x, centre.y);
  m.rotate(angle.negated());
  m.translate(centre.x, -centre.y);
  return m.transformPoint(p);
}

}  // namespace geo
}  // namespace qdn
