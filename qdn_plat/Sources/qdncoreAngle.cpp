/*
 * Gives callers an angle value whose whole state is one heap-allocated geo::Angle owned through
 * impl_. Queries and comparisons forward to that object, operations that yield a new angle wrap
 * the internal result in an Angle with its own copy, and compound assignments change the owned
 * object in place. Scaling by a number and the tangent are worked out here from the stored radians
 * instead. Every constructor allocates and nothing reassigns impl_, so it is non-null for the
 * object's whole life.
 */
#include "qdncoreAngle.h"

#include "qdngeoAngle.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace core {

Angle::Angle() : impl_(new qdn::geo::Angle()) {}

Angle::Angle(double value, int unit) : impl_(new qdn::geo::Angle(value, unit)) {}

Angle::Angle(const qdn::geo::Angle& angle) : impl_(new qdn::geo::Angle(angle)) {}

// A separate internal object is needed because each destructor deletes its own impl_; a shared
// pointer would be deleted twice. Declaring this constructor also suppresses the implicit move, so
// a temporary is copied and never left with a null impl_.
Angle::Angle(const Angle& other) : impl_(new qdn::geo::Angle(*other.impl_)) {}

Angle::~Angle() {
  delete impl_;
}

bool Angle::equalWithin(const Angle& other, const Angle& tolerance) const {
  return impl_->equalWithin(*other.impl_, *tolerance.impl_);
}

bool Angle::operator==(const Angle& other) const {
  return *impl_ == *other.impl_;
}

// Asks the internal type's own operator instead of negating operator==, so the rule for inequality
// stays in one place.
bool Angle::operator!=(const Angle& other) const {
  return *impl_ != *other.impl_;
}

bool Angle::operator<(const Angle& other) const {
  return *impl_ < *other.impl_;
}

bool Angle::operator<=(const Angle& other) const {
  return *impl_ <= *other.impl_;
}

bool Angle::operator>(const Angle& other) const {
  return *impl_ > *other.impl_;
}

bool Angle::operator>=(const Angle& other) const {
  return *impl_ >= *other.impl_;
}

Angle Angle::operator-(const Angle& other) const {
  return Angle(*impl_ - *other.impl_);
}

Angle Angle::negated() const {
  return Angle(impl_->negated());
}

Angle Angle::operator+(const Angle& other) const {
  return Angle(*impl_ + *other.impl_);
}

Angle Angle::operator*(double factor) const {
  // The product is in radians whatever unit the angle was created with, hence the fixed unit code.
  // A quarter turn times 5 is passed on as about 7.854, more than a full turn.
  return Angle(impl_->radians() * factor, Radians);
}

Angle Angle::operator*(const Angle& other) const {
  return Angle(*impl_ * *other.impl_);
}

Angle Angle::operator/(double divisor) const {
  // The divisor is not checked: zero turns non-zero radians into an infinity and zero radians into
  // NaN.
  return Angle(impl_->radians() / divisor, Radians);
}

Angle Angle::operator/(const Angle& other) const {
  return Angle(*impl_ / *other.impl_);
}

// Assigns through the pointers, so the value lands in the object already owned; the two angles
// stay independent and nothing has to be freed.
Angle& Angle::operator=(const Angle& other) {
  *impl_ = *other.impl_;
  return *this;
}

Angle& Angle::operator+=(const Angle& other) {
  *impl_ += *other.impl_;
  return *this;
}

Angle& Angle::operator-=(const Angle& other) {
  *impl_ -= *other.impl_;
  return *this;
}

Angle& Angle::operator*=(double factor) {
  // The old radians are read before setValue replaces them.
  impl_->setValue(impl_->radians() * factor, Radians);
  return *this;
}

Angle& Angle::operator*=(const Angle& other) {
  *impl_ *= *other.impl_;
  return *this;
}

Angle& Angle::operator/=(double divisor) {
  impl_->setValue(impl_->radians() / divisor, Radians);
  return *this;
}

Angle& Angle::operator/=(const Angle& other) {
  *impl_ /= *other.impl_;
  return *this;
}

double Angle::radians() const {
  return impl_->radians();
}

double Angle::degrees() const {
  return impl_->degrees();
}

double Angle::gradians() const {
  return impl_->gradians();
}

double Angle::turns() const {
  return impl_->turns();
}

double Angle::valueIn(int unit) const {
  return impl_->valueIn(unit);
}

void Angle::setValue(double value, int unit) {
  impl_->setValue(value, unit);
}

Angle Angle::normalized() const {
  return Angle(impl_->normalized());
}

Angle Angle::normalizedSigned() const {
  return Angle(impl_->normalizedSigned());
}

Angle Angle::snappedToOctant() const {
  return Angle(impl_->snappedToOctant());
}

Angle Angle::normalizedQ1Q2() const {
  return Angle(impl_->normalizedQ1Q2());
}

Angle Angle::normalizedQ2Q3() const {
  return Angle(impl_->normalizedQ2Q3());
}

Angle Angle::normalizedQ3Q4() const {
  return Angle(impl_->normalizedQ3Q4());
}

Angle Angle::normalizedQ4Q1() const {
  return Angle(impl_->normalizedQ4Q1());
}

Angle Angle::bisector(const Angle& other) const {
  return Angle(impl_->bisector(*other.impl_));
}

Angle Angle::shortestDifference(const Angle& other) const {
  return Angle(impl_->shortestDifference(*other.impl_));
}

bool Angle::isInQuadrant1() const {
  return impl_->isInQuadrant1();
}

bool Angle::isInQuadrant2() const {
  return impl_->isInQuadrant2();
}

bool Angle::isInQuadrant3() const {
  return impl_->isInQuadrant3();
}

bool Angle::isInQuadrant4() const {
  return impl_->isInQuadrant4();
}

int16_t Angle::quadrant() const {
  return impl_->quadrant();
}

double Angle::sin(double tolerance) const {
  return impl_->sin(tolerance);
}

double Angle::cos(double tolerance) const {
  return impl_->cos(tolerance);
}

double Angle::tan(double tolerance) const {
  // Unlike sin and cos, this bypasses the internal angle's trigonometry and hands its radians and
  // the tolerance straight to the utility.
  return qdn::utils::tanSnapped(impl_->radians(), tolerance);
}

}  // namespace core
}  // namespace qdn
