/*
 * Wraps an owned internal duration and adds two things of its own: a bounded conversion from days
 * to seconds, and the local offset from UTC as Windows reports it. Arithmetic is passed to the
 * internal value and its result is copied into a new object, which the compound operators then
 * assign back. Equality and ordering use different measures, so one must not be rewritten in terms
 * of the other.
 */
#include "qdncoreDuration.h"

#include <windows.h>

#include <limits>

#include "qdnplatTime.h"

namespace qdn {
namespace core {

namespace {

// Held at the ends of the 64-bit range, the same distance from 0 on both
// sides: a duration of days so far back negates to one as far forward.
int64_t daysToSeconds(int64_t days) {
  constexpr int64_t kLongest = std::numeric_limits<int64_t>::max();
  // The whole days that fit, 106751991167300. The limits are tested before multiplying, because
  // signed overflow is undefined in C++; one day more gives kLongest instead.
  constexpr int64_t kMaxDays = kLongest / 86400;
  if (days > kMaxDays) return kLongest;
  // The lower end is -kLongest rather than the 64-bit minimum, whose negation would not fit.
  if (days < -kMaxDays) return -kLongest;
  return days * 86400;
}

}  // namespace

Duration::Duration(const qdn::plat::Duration& duration) : impl_(new qdn::plat::Duration(duration)) {}

Duration::Duration(int64_t days) : impl_(new qdn::plat::Duration(daysToSeconds(days), 0)) {}

Duration::Duration(const Duration& other) : impl_(new qdn::plat::Duration(*other.impl_)) {}

Duration Duration::localTimeZoneOffset() {
  TIME_ZONE_INFORMATION zone;
  const DWORD period = GetTimeZoneInformation(&zone);
  // On failure the structure holds no usable zone, so this returns before reading it.
  if (period == TIME_ZONE_ID_INVALID) return Duration(qdn::plat::Duration());
  // Windows counts the bias in minutes to add to local time to get UTC, so zones east of Greenwich
  // are negative. Bias -60 with DaylightBias -60 gives -120, and the sign change below turns that
  // into +7200 seconds.
  const int64_t minutesWest =
      static_cast<int64_t>(zone.Bias) + (period == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : zone.StandardBias);
  return Duration(qdn::plat::Duration(-minutesWest * 60, 0));
}

Duration::~Duration() {
  delete impl_;
}

Duration& Duration::operator=(const Duration& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

bool Duration::operator==(const Duration& other) const {
  return *impl_ == *other.impl_;
}

bool Duration::operator!=(const Duration& other) const {
  return !(*this == other);
}

bool Duration::operator<(const Duration& other) const {
  return impl_->seconds() < other.impl_->seconds();
}

bool Duration::operator<=(const Duration& other) const {
  // Compares seconds directly instead of using ==, which would tell apart equal lengths split
  // differently between the two fields.
  return impl_->seconds() <= other.impl_->seconds();
}

bool Duration::operator>(const Duration& other) const {
  return impl_->seconds() > other.impl_->seconds();
}

bool Duration::operator>=(const Duration& other) const {
  return impl_->seconds() >= other.impl_->seconds();
}

Duration Duration::operator-(const Duration& other) const {
  return Duration(*impl_ - *other.impl_);
}

Duration Duration::negated() const {
  return Duration(impl_->negated());
}

Duration& Duration::operator-=(const Duration& other) {
  return *this = *this - other;
}

Duration Duration::operator+(const Duration& other) const {
  return Duration(*impl_ + *other.impl_);
}

Duration& Duration::operator+=(const Duration& other) {
  return *this = *this + other;
}

Duration Duration::operator*(double factor) const {
  return Duration(*impl_ * factor);
}

Duration& Duration::operator*=(double factor) {
  return *this = *this * factor;
}

Duration Duration::operator/(double divisor) const {
  return Duration(*impl_ / divisor);
}

Duration& Duration::operator/=(double divisor) {
  return *this = *this / divisor;
}

double Duration::years() const {
  return impl_->years();
}

double Duration::days() const {
  return impl_->days();
}

double Duration::hours() const {
  return impl_->hours();
}

double Duration::minutes() const {
  return impl_->minutes();
}

double Duration::seconds() const {
  return impl_->seconds();
}

}  // namespace core
}  // namespace qdn
