// Two-dimensional affine matrices in the host's orientation (y grows upward).
#pragma once

#include "qdngeoAngle.h"
#include "qdngeoPoint.h"

namespace qdn {
namespace geo {

// The map (x, y) -> (a x + c y + tx, b x + d y + ty). The matrix keeps the
// host's y-up orientation: a translation given as (x, y) in the framework's
// y-down coordinates is stored as tx = x, ty = -y, and a positive rotation
// turns counter-clockwise in the y-up frame. Concatenation multiplies on the
// right, so a chain of calls applies its steps to a point in call order.
class TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(double a, double b, double c, double d, double tx, double ty);
  TransformMatrix(const TransformMatrix& m);
  virtual ~TransformMatrix();

  virtual void setIdentity();
  // Exactly the identity.
  virtual bool isIdentity() const;
  // The set operations change only the coefficients they name.
  virtual void setTranslation(double x, double y);  // tx = x, ty = -y
  virtual void setRotation(const Angle& angle);     // a = d = cos, b = sin, c = -sin
  virtual void setReflection(const Angle& angle);   // about the line at the angle
  virtual void setScale(double sx, double sy);      // a = sx, d = sy
  // Concatenate {1, 0, 0, 1, x, -y}, a rotation, a reflection, a scaling.
  virtual void translate(double x, double y);
  virtual void rotate(const Angle& angle);
  virtual void reflect(const Angle& angle);
  virtual void scale(double sx, double sy);
  // this = this * m.
  virtual void concat(const TransformMatrix& m);
  virtual double determinant() const;
  // The determinant lies within 1e-6 of zero.
  virtual bool isSingular() const;
  // Sets `out` to the identity, then, unless this matrix is singular, to its
  // inverse; answers whether it could.
  virtual bool invert(TransformMatrix& out) const;
  // All six values exactly equal.
  virtual bool operator==(const TransformMatrix& m) const;
  virtual bool operator!=(const TransformMatrix& m) const;
  virtual TransformMatrix& operator=(const TransformMatrix& m);
  // The matrix that applies this first and m second.
  virtual TransformMatrix operator*(const TransformMatrix& m) const;
  virtual TransformMatrix& operator*=(const TransformMatrix& m);

  // The point mapped: (a x + c y + tx, b x + d y + ty).
  Point transformPoint(const Point& p) const;

  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;
};

// Copies the six values from one kind of matrix into another.
template <class From, class To>
void copyMatrix(const From& from, To& to) {
  to.a = from.a;
  to.b = from.b;
  to.c = from.c;
  to.d = from.d;
  to.tx = from.tx;
  to.ty = from.ty;
}

// p turned about `centre` by `angle`, counter-clockwise on screen (y down) for
// a positive angle: the matrix setTranslation(-cx, cy), rotate(-angle),
// translate(cx, -cy) applied to p. Sines and cosines snap to 0 below 1e-10,
// so quarter turns are exact.
Point rotateAbout(const Point& p, const Point& centre, const Angle& angle);

}  // namespace geo
}  // namespace qdn
