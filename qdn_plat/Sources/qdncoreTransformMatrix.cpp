/*
 * Implements the public affine matrix over an internal one that does the mathematics. The six
 * public numbers are the state and can be written directly, so an operation that calculates first
 * calls sync() to load them into the scratch matrix; those that change this matrix there then call
 * copyBack().
 */
#include "qdncoreTransformMatrix.h"

#include "qdnaipTransformMatrix.h"

namespace qdn {
namespace core {

TransformMatrix::TransformMatrix()
    : a(1), b(0), c(0), d(1), tx(0), ty(0), impl_(new aip::TransformMatrix()) {}

// Built from the six public numbers, not from m's scratch matrix, which may be out of date.
TransformMatrix::TransformMatrix(const TransformMatrix& m)
    : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty),
      impl_(new aip::TransformMatrix(m.a, m.b, m.c, m.d, m.tx, m.ty)) {}

TransformMatrix::TransformMatrix(const aip::TransformMatrix& m)
    : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty), impl_(new aip::TransformMatrix(m)) {}

TransformMatrix::~TransformMatrix() { delete impl_; }

void TransformMatrix::setIdentity() {
  sync().setIdentity();
  copyBack();
}

bool TransformMatrix::isIdentity() const { return sync().isIdentity(); }

void TransformMatrix::setTranslation(double x, double y) {
  sync().setTranslation(x, y);
  copyBack();
}

void TransformMatrix::setRotation(const Angle& angle) {
  sync().setRotation(angle.impl());
  copyBack();
}

void TransformMatrix::setReflection(const Angle& angle) {
  sync().setReflection(angle.impl());
  copyBack();
}

// sync() matters even for a plain set: copyBack() returns all six values, so a tx written directly
// would otherwise be replaced by an old one.
void TransformMatrix::setScale(double sx, double sy) {
  sync().setScale(sx, sy);
  copyBack();
}

void TransformMatrix::translate(double x, double y) {
  sync().translate(x, y);
  copyBack();
}

void TransformMatrix::rotate(const Angle& angle) {
  sync().rotate(angle.impl());
  copyBack();
}

void TransformMatrix::reflect(const Angle& angle) {
  sync().reflect(angle.impl());
  copyBack();
}

// Order counts: from the identity, translate(3, 4) then scale(2, 2) gives tx 6 and ty -8, the
// reverse order tx 3 and ty -4.
void TransformMatrix::scale(double sx, double sy) {
  sync().scale(sx, sy);
  copyBack();
}

void TransformMatrix::concat(const TransformMatrix& m) {
  sync().concat(m.syncedImpl());
  copyBack();
}

double TransformMatrix::determinant() const { return sync().determinant(); }

bool TransformMatrix::isSingular() const { return sync().isSingular(); }

// The internal inverse is written into a scratch matrix, so that `out` keeps
// its public values when there is none.
bool TransformMatrix::invert(TransformMatrix& out) const {
  aip::TransformMatrix inverse;
  // Since the result arrives in a separate matrix, out may be this matrix itself.
  if (!sync().invert(inverse)) return false;
  geo::copyMatrix(inverse, out);
  return true;
}

bool TransformMatrix::operator==(const TransformMatrix& m) const {
  return sync() == m.syncedImpl();
}

bool TransformMatrix::operator!=(const TransformMatrix& m) const { return !(*this == m); }

TransformMatrix& TransformMatrix::operator=(const TransformMatrix& m) {
  // The scratch matrix is not touched here; the next sync() brings it up to date.
  geo::copyMatrix(m, *this);
  return *this;
}

TransformMatrix TransformMatrix::operator*(const TransformMatrix& m) const {
  return TransformMatrix(aip::TransformMatrix(sync() * m.syncedImpl()));
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& m) {
  sync() *= m.syncedImpl();
  copyBack();
  return *this;
}

const aip::TransformMatrix& TransformMatrix::syncedImpl() const { return sync(); }

aip::TransformMatrix& TransformMatrix::sync() const {
  geo::copyMatrix(*this, *impl_);
  return *impl_;
}

void TransformMatrix::copyBack() { geo::copyMatrix(*impl_, *this); }

}  // namespace core
}  // namespace qdn
