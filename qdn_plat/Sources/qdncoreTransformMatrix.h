// The public affine matrix {a, b, c, d, tx, ty}, in the host's orientation
// (y grows upward): (x, y) -> (a x + c y + tx, b x + d y + ty). A value, not a
// shared handle. Translations given as (x, y) in framework coordinates are
// stored as tx = x, ty = -y; concatenation multiplies on the right.
#pragma once

#include "qdncoreAngle.h"

namespace qdn {
namespace aip {
class TransformMatrix;
}  // namespace aip

namespace core {

// The public members are the matrix; the internal matrix is a scratch copy
// that every operation first brings up to date from them.
class TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(const TransformMatrix& m);
  explicit TransformMatrix(const aip::TransformMatrix& m);
  virtual ~TransformMatrix();

  virtual void setIdentity();
  // Exactly the identity.
  virtual bool isIdentity() const;
  // The set operations change only the values they name: tx = x, ty = -y;
  // a = d = cos, b = sin, c = -sin; a reflection about the line at the angle;
  // a = sx, d = sy.
  virtual void setTranslation(double x, double y);
  virtual void setRotation(const Angle& angle);
  virtual void setReflection(const Angle& angle);
  virtual void setScale(double sx, double sy);
  // Concatenate a translation (stored with -y), rotation, reflection, scaling.
  virtual void translate(double x, double y);
  virtual void rotate(const Angle& angle);
  virtual void reflect(const Angle& angle);
  virtual void scale(double sx, double sy);
  // this = this * m: this applies first, m second.
  virtual void concat(const TransformMatrix& m);
  virtual double determinant() const;
  // The determinant lies within 1e-6 of zero.
  virtual bool isSingular() const;
  // The inverse into `out` and true; false for a singular matrix, with `out`
  // left as it was.
  virtual bool invert(TransformMatrix& out) const;
  // All six values exactly equal.
  virtual bool operator==(const TransformMatrix& m) const;
  virtual bool operator!=(const TransformMatrix& m) const;
  virtual TransformMatrix& operator=(const TransformMatrix& m);
  virtual TransformMatrix operator*(const TransformMatrix& m) const;
  virtual TransformMatrix& operator*=(const TransformMatrix& m);

  // The internal matrix, brought up to date from the six values.
  const aip::TransformMatrix& syncedImpl() const;

  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;

 private:
  aip::TransformMatrix& sync() const;
  void copyBack();

  aip::TransformMatrix* impl_;
};

}  // namespace core
}  // namespace qdn
