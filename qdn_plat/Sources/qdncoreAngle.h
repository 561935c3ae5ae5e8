// The public angle value: radians held in an owned internal angle, with unit
// conversions, tolerant comparisons, normalisation, octants and quadrants,
// and trigonometry snapped to 0. Copying copies the value.
#pragma once

#include <cstdint>

namespace qdn {
namespace geo {
class Angle;
}

namespace core {

class Angle {
 public:
  // Unit codes (the same as the internal angle's); any other code is taken
  // as radians.
  enum Unit { Radians = 1, Degrees = 2, Gradians = 3, Turns = 4 };

  Angle();
  Angle(double value, int unit);
  explicit Angle(const qdn::geo::Angle& angle);
  Angle(const Angle& other);

  virtual ~Angle();
  virtual bool equalWithin(const Angle& other, const Angle& tolerance) const;
  virtual bool operator==(const Angle& other) const;
  virtual bool operator!=(const Angle& other) const;
  virtual bool operator<(const Angle& other) const;
  virtual bool operator<=(const Angle& other) const;
  virtual bool operator>(const Angle& other) const;
  virtual bool operator>=(const Angle& other) const;
  virtual Angle operator-(const Angle& other) const;
  virtual Angle negated() const;
  virtual Angle operator+(const Angle& other) const;
  // The radians scaled by `factor`, not normalised.
  virtual Angle operator*(double factor) const;
  virtual Angle operator*(const Angle& other) const;
  // The radians divided by `divisor`, not normalised.
  virtual Angle operator/(double divisor) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(double factor);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(double divisor);
  virtual Angle& operator/=(const Angle& other);
  virtual double radians() const;
  virtual double degrees() const;
  virtual double gradians() const;
  virtual double turns() const;
  virtual double valueIn(int unit) const;
  virtual void setValue(double value, int unit);
  virtual Angle normalized() const;
  virtual Angle normalizedSigned() const;
  virtual Angle snappedToOctant() const;
  virtual Angle normalizedQ1Q2() const;
  virtual Angle normalizedQ2Q3() const;
  virtual Angle normalizedQ3Q4() const;
  virtual Angle normalizedQ4Q1() const;
  virtual Angle bisector(const Angle& other) const;
  virtual Angle shortestDifference(const Angle& other) const;
  virtual bool isInQuadrant1() const;
  virtual bool isInQuadrant2() const;
  virtual bool isInQuadrant3() const;
  virtual bool isInQuadrant4() const;
  virtual int16_t quadrant() const;
  // Snapped trigonometry of the stored radians (see qdn::utils::sinSnapped).
  virtual double sin(double tolerance) const;
  virtual double cos(double tolerance) const;
  virtual double tan(double tolerance) const;

  // The internal angle, for the framework's own geometry.
  const qdn::geo::Angle& impl() const { return *impl_; }

 private:
  qdn::geo::Angle* impl_;
};

}  // namespace core
}  // namespace qdn
