// The public date value over an owned internal date: clamped construction
// and arithmetic, "Y-m-d" and other one-letter formats, ordering, and
// today's date in UTC. Copying copies the value.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreDuration.h"

namespace qdn {
namespace plat {
class Date;
}

namespace core {

class Date {
 public:
  // 1970-01-01.
  Date();
  explicit Date(const qdn::plat::Date& date);
  // The date read from the trimmed text (year, month, day); 1970-01-01 when
  // it cannot be read.
  explicit Date(const std::string& text);
  Date(const Date& other);
  // Today in UTC, on the system clock.
  static Date current();

  virtual ~Date();
  virtual Date& operator=(const Date& other);
  virtual bool operator==(const Date& other) const;
  virtual bool operator!=(const Date& other) const;
  // By year, then month, then day.
  virtual bool operator<(const Date& other) const;
  virtual bool operator<=(const Date& other) const;
  virtual bool operator>(const Date& other) const;
  virtual bool operator>=(const Date& other) const;
  virtual Date operator-(const Duration& duration) const;
  virtual Duration difference(const Date& other) const;
  virtual Date& operator-=(const Duration& duration);
  virtual Date operator+(const Duration& duration) const;
  virtual Date& operator+=(const Duration& duration);
  virtual std::string format(const std::string& pattern) const;
  virtual int16_t year() const;
  virtual void setYear(int16_t year);
  virtual int16_t month() const;
  virtual void setMonth(int16_t month);
  virtual int16_t day() const;
  virtual void setDay(int16_t day);
  virtual int16_t dayOfWeek() const;
  virtual int16_t weekNumber() const;
  virtual int16_t daysInMonth() const;
  virtual int16_t dayOfYear() const;

  const qdn::plat::Date& impl() const { return *impl_; }

 private:
  qdn::plat::Date* impl_;
};

}  // namespace core
}  // namespace qdn
