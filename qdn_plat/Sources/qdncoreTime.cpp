/*
 * Wraps an internal time of day that holds the whole state, so there is nothing to synchronise:
 * getters, setters, arithmetic and formatting go straight to impl_. Every constructor allocates
 * its own copy and the destructor frees it, so no two values share one. Ordering is built here
 * from the four parts, and the compound operators from the plain ones.
 */
#include "qdncoreTime.h"

#include "qdncoreDateTime.h"
#include "qdnplatTime.h"

namespace qdn {
namespace core {

Time::Time(const qdn::plat::Time& time) : impl_(new qdn::plat::Time(time)) {}

Time::Time(const Time& other) : impl_(new qdn::plat::Time(*other.impl_)) {}

Time Time::current(bool withFraction) {
  return DateTime(withFraction).time();
}

Time::~Time() {
  delete impl_;
}

Time& Time::operator=(const Time& other) {
  // Copies the value into the time already owned, so impl_ keeps its address and references
  // obtained from impl() stay valid.
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

bool Time::operator==(const Time& other) const {
  return *impl_ == *other.impl_;
}

bool Time::operator!=(const Time& other) const {
  return !(*this == other);
}

bool Time::operator<(const Time& other) const {
  // The first part that differs decides: 10:59:59 is below 11:00:00 on the hour alone, whatever
  // the minutes say.
  if (hour() != other.hour()) return hour() < other.hour();
  if (minute() != other.minute()) return minute() < other.minute();
  if (second() != other.second()) return second() < other.second();
  return microsecond() < other.microsecond();
}

bool Time::operator<=(const Time& other) const {
  return *this == other || *this < other;
}

bool Time::operator>(const Time& other) const {
  // Swapping the operands leaves one place that defines the order.
  return other < *this;
}

bool Time::operator>=(const Time& other) const {
  return *this == other || *this > other;
}

Time Time::operator-(const Duration& duration) const {
  return Time(*impl_ - duration.impl());
}

Duration Time::difference(const Time& other) const {
  return Duration(impl_->difference(*other.impl_));
}

Time& Time::operator-=(const Duration& duration) {
  // The result is a complete temporary before it is assigned, so this value stays as it was if the
  // subtraction throws.
  return *this = *this - duration;
}

Time Time::operator+(const Duration& duration) const {
  return Time(*impl_ + duration.impl());
}

Time& Time::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string Time::format(const std::string& pattern) const {
  return impl_->format(pattern);
}

int16_t Time::hour() const {
  return impl_->hour();
}

void Time::setHour(int16_t hour) {
  impl_->setHour(hour);
}

int16_t Time::minute() const {
  return impl_->minute();
}

void Time::setMinute(int16_t minute) {
  impl_->setMinute(minute);
}

int16_t Time::second() const {
  return impl_->second();
}

void Time::setSecond(int16_t second) {
  impl_->setSecond(second);
}

int32_t Time::microsecond() const {
  return impl_->microsecond();
}

void Time::setMicrosecond(int32_t microsecond) {
  impl_->setMicrosecond(microsecond);
}

double Time::secondsSinceMidnight() const {
  return impl_->secondsSinceMidnight();
}

void Time::setSecondsSinceMidnight(double seconds) {
  impl_->setSecondsSinceMidnight(seconds);
}

}  // namespace core
}  // namespace qdn
