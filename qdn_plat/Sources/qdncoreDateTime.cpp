/*
 * Joins a date and a time of day in one owned internal value, which does the arithmetic and
 * formatting. Equality asks that value directly, while ordering is worked out here from copies of
 * the two parts. Those copies are independent of the object they came from, so changing one leaves
 * the date-time as it was.
 */
#include "qdncoreDateTime.h"

#include "qdnplatDateTime.h"

namespace qdn {
namespace core {

// The clock is read once for both parts, so they cannot fall on different sides of midnight.
DateTime::DateTime(bool withFraction) : impl_(new qdn::plat::DateTime(qdn::plat::secondsNow(withFraction))) {}

DateTime::DateTime(const qdn::plat::DateTime& value) : impl_(new qdn::plat::DateTime(value)) {}

DateTime::DateTime(const DateTime& other) : impl_(new qdn::plat::DateTime(*other.impl_)) {}

Date DateTime::date() const {
  return Date(impl_->date);
}

Time DateTime::time() const {
  return Time(impl_->time);
}

DateTime::~DateTime() {
  delete impl_;
}

DateTime& DateTime::operator=(const DateTime& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

bool DateTime::operator==(const DateTime& other) const {
  return *impl_ == *other.impl_;
}

bool DateTime::operator!=(const DateTime& other) const {
  return !(*this == other);
}

bool DateTime::operator<(const DateTime& other) const {
  // The time counts only when the dates are equal: 1 May 23:00 is before 2 May 01:00, although
  // 23:00 is the later time.
  if (date() == other.date()) return time() < other.time();
  return date() < other.date();
}

bool DateTime::operator<=(const DateTime& other) const {
  return *this == other || *this < other;
}

bool DateTime::operator>(const DateTime& other) const {
  if (date() == other.date()) return time() > other.time();
  return date() > other.date();
}

bool DateTime::operator>=(const DateTime& other) const {
  return *this == other || *this > other;
}

DateTime DateTime::operator-(const Duration& duration) const {
  return DateTime(*impl_ - duration.impl());
}

Duration DateTime::difference(const DateTime& other) const {
  return Duration(impl_->difference(*other.impl_));
}

DateTime& DateTime::operator-=(const Duration& duration) {
  return *this = *this - duration;
}

DateTime DateTime::operator+(const Duration& duration) const {
  return DateTime(*impl_ + duration.impl());
}

DateTime& DateTime::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string DateTime::format(const std::string& pattern) const {
  return impl_->format(pattern);
}

}  // namespace core
}  // namespace qdn
