// An angle held in radians, with unit conversions, comparisons that treat 0
// and 2 pi as one direction, normalisation into fixed ranges, quadrants and
// octants, and trigonometry snapped to 0. The stored value is never
// normalised by itself.
#pragma once

#include <cstdint>

namespace qdn {
namespace geo {

class Angle {
 public:
  // Unit codes; any other code is taken as radians.
  enum Unit { Radians = 1, Degrees = 2, Gradians = 3, Turns = 4 };

  Angle();
  Angle(double value, int unit);
  Angle(const Angle& other);

  virtual ~Angle();

  // True when the normalised values (or one of them moved by 2 pi) differ
  // by less than the tolerance's radians.
  virtual bool equalWithin(const Angle& other, const Angle& tolerance) const;
  // True when the normalised values are equal within a relative 2.2e-15,
  // 0 and 2 pi included.
  virtual bool operator==(const Angle& other) const;
  virtual bool operator!=(const Angle& other) const;
  // The orderings compare normalised values; <= and >= add operator==.
  virtual bool operator<(const Angle& other) const;
  virtual bool operator<=(const Angle& other) const;
  virtual bool operator>(const Angle& other) const;
  virtual bool operator>=(const Angle& other) const;
  // Difference and sum of the radians, not normalised.
  virtual Angle operator-(const Angle& other) const;
  virtual Angle negated() const;
  virtual Angle operator+(const Angle& other) const;
  // Product (quotient) of the normalised turns of both, as a fraction of a
  // full turn.
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(const Angle& other);
  virtual double radians() const;
  virtual double degrees() const;
  virtual double gradians() const;
  virtual double turns() const;
  virtual double valueIn(int unit) const;
  virtual void setValue(double value, int unit);

  // Into 0..2 pi, both ends included: values within a relative 2.2e-15 of
  // 2 pi give exactly 2 pi; 0 and +-infinity give 0; NaN stays NaN.
  Angle normalized() const;
  // Into -pi..pi, both ends included, by the same rules.
  Angle normalizedSigned() const;
  // The normalised angle folded into lo..hi by steps of the range's width
  // (the bounds may come in either order; an empty range gives lo).
  Angle normalizedInto(double lo, double hi) const;
  Angle normalizedQ1Q2() const;  // 0..pi
  Angle normalizedQ4Q1() const;  // -pi/2..pi/2
  Angle normalizedQ2Q3() const;  // pi/2..3pi/2
  Angle normalizedQ3Q4() const;  // pi..2pi
  // The direction halfway between this and `other`, through the smaller
  // opening; may exceed 2 pi.
  Angle bisector(const Angle& other) const;
  // The smaller opening between this and `other`, in 0..pi.
  Angle shortestDifference(const Angle& other) const;
  // The nearest multiple of pi/4 in -pi..pi; boundaries go toward zero.
  Angle snappedToOctant() const;
  bool isInQuadrant1() const;
  bool isInQuadrant2() const;
  bool isInQuadrant3() const;
  bool isInQuadrant4() const;
  // 1 to 4 by the first quadrant test that holds; 0 for NaN.
  int16_t quadrant() const;
  // Cosine and sine of the stored radians (NaN taken as 0, infinities as
  // +-DBL_MAX); results smaller in magnitude than |tolerance| become 0.
  double cos(double tolerance) const;
  double sin(double tolerance) const;

 private:
  double radians_;
};

}  // namespace geo
}  // namespace qdn
