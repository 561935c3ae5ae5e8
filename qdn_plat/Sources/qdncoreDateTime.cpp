#include "qdncoreDateTime.h"

#include <windows.h>

#include "qdnplatDateTime.h"

namespace qdn {
namespace core {

namespace {

// The system time as seconds since 1970-01-01 00:00:00 UTC: the whole
// seconds, and with `withFraction` the microseconds below them. Both come
// from the one reading of the system clock.
double secondsNow(bool withFraction) {
  constexpr int64_t kTicksTo1970 = 116444736000000000LL;  // 100 ns ticks from 1601
  constexpr int64_t kTicksPerSecond = 10000000LL;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t raw = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // A file time never reaches 2^63 on a real clock; taken as its end.
  const int64_t ticks = raw > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(raw);
  const int64_t since = ticks - kTicksTo1970;
  // Floor division, so a time before 1970 has a fraction in [0, 1) too.
  int64_t whole = since / kTicksPerSecond;
  int64_t rest = since % kTicksPerSecond;
  if (rest < 0) {
    --whole;
    rest += kTicksPerSecond;
  }
  double x = static_cast<double>(whole);
  if (withFraction) x += static_cast<double>(rest / 10) / 1e6;
  return x;
}

}  // namespace

DateTime::DateTime(bool withFraction) : impl_(new qdn::plat::DateTime(secondsNow(withFraction))) {}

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
