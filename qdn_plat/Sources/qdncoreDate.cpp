/*
 * Gives client code a plain date value over a heap-allocated internal date. Constructors allocate
 * that internal date, the destructor deletes it, and assignment copies into the one already held.
 * Parsing, formatting and calendar arithmetic are handed down to it, and arithmetic results come
 * back wrapped in new objects. The compound operators combine the plain ones with assignment.
 */
#include "qdncoreDate.h"

#include "qdncoreDateTime.h"
#include "qdnplatDate.h"

namespace qdn {
namespace core {

Date::Date() : impl_(new qdn::plat::Date()) {}

Date::Date(const qdn::plat::Date& date) : impl_(new qdn::plat::Date(date)) {}

Date::Date(const std::string& text) : impl_(new qdn::plat::Date(text)) {}

Date::Date(const Date& other) : impl_(new qdn::plat::Date(*other.impl_)) {}

Date Date::current() {
  // The fraction of a second is left out because only the date part is kept.
  return DateTime(false).date();
}

Date::~Date() {
  delete impl_;
}

Date& Date::operator=(const Date& other) {
  // Copies the value, not the pointer: a shared pointer would be deleted by both destructors.
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

bool Date::operator==(const Date& other) const {
  return *impl_ == *other.impl_;
}

bool Date::operator!=(const Date& other) const {
  return !(*this == other);
}

bool Date::operator<(const Date& other) const {
  // The first field that differs decides: 2023-12-31 sorts before 2024-01-01 because 2023 < 2024,
  // although month 12 is greater than 1.
  if (year() != other.year()) return year() < other.year();
  if (month() != other.month()) return month() < other.month();
  return day() < other.day();
}

bool Date::operator<=(const Date& other) const {
  return *this == other || *this < other;
}

bool Date::operator>(const Date& other) const {
  return other < *this;
}

bool Date::operator>=(const Date& other) const {
  return *this == other || *this > other;
}

Date Date::operator-(const Duration& duration) const {
  return Date(*impl_ - duration.impl());
}

Duration Date::difference(const Date& other) const {
  return Duration(impl_->difference(*other.impl_));
}

Date& Date::operator-=(const Duration& duration) {
  // The result is complete in a temporary before this object is overwritten.
  return *this = *this - duration;
}

Date Date::operator+(const Duration& duration) const {
  return Date(*impl_ + duration.impl());
}

Date& Date::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string Date::format(const std::string& pattern) const {
  return impl_->format(pattern);
}

int16_t Date::year() const {
  return impl_->year();
}

void Date::setYear(int16_t year) {
  impl_->setYear(year);
}

int16_t Date::month() const {
  return impl_->month();
}

void Date::setMonth(int16_t month) {
  impl_->setMonth(month);
}

int16_t Date::day() const {
  return impl_->day();
}

void Date::setDay(int16_t day) {
  impl_->setDay(day);
}

int16_t Date::dayOfWeek() const {
  return impl_->dayOfWeek();
}

int16_t Date::weekNumber() const {
  return impl_->weekNumber();
}

int16_t Date::daysInMonth() const {
  return impl_->daysInMonth();
}

int16_t Date::dayOfYear() const {
  return impl_->dayOfYear();
}

}  // namespace core
}  // namespace qdn
