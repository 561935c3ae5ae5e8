// Calendar dates (qdn::plat::Date): days of the Gregorian calendar without a
// time of day or a time zone. Dates made from numbers or moved by durations
// are clamped into 1970-01-01 .. 9999-12-31; a date read from text keeps any
// year from 1400 on. No operation reports an error.
#pragma once

#include <cstdint>
#include <string>

#include "qdnplatTime.h"

namespace qdn {
namespace plat {

class Date {
 public:
  // 1970-01-01.
  Date();
  // Clamped: a year before 1970 gives 1970-01-01, one after 9999 gives
  // 9999-12-31; otherwise month 1..12 and day 1..31, and a day that the
  // month does not have gives 1970-01-01.
  Date(int16_t year, int16_t month, int16_t day);
  // Year, month and day read from the trimmed text (separators , - . space
  // and /, the month as a number or an English name in any case); text that
  // cannot be read gives 1970-01-01. Not clamped to 1970.
  explicit Date(const std::string& text);
  Date(const Date& other);

  virtual ~Date();
  virtual Date& operator=(const Date& other);
  virtual bool operator==(const Date& other) const;
  virtual bool operator!=(const Date& other) const;
  // Moved back by the duration's whole days, a partial day moving it one
  // day further back; clamped.
  virtual Date operator-(const Duration& duration) const;
  // This date minus the other, in whole days of 86400 seconds.
  virtual Duration difference(const Date& other) const;
  virtual Date& operator-=(const Duration& duration);
  // Moved forward by the duration's whole days, a partial day of a negative
  // duration moving it one day further back; clamped.
  virtual Date operator+(const Duration& duration) const;
  virtual Date& operator+=(const Duration& duration);
  // Letters D l N j d z W F M n m t Y y are replaced by the date's parts;
  // "\" copies the next byte unchanged; any other byte is copied.
  virtual std::string format(const std::string& pattern) const;
  virtual int16_t year() const;
  // The setters clamp (year 1970..9999, month 1..12, day 1..31) and keep the
  // date unchanged when the new combination does not exist.
  virtual void setYear(int16_t year);
  virtual int16_t month() const;
  virtual void setMonth(int16_t month);
  virtual int16_t day() const;
  virtual void setDay(int16_t day);
  // 0 Sunday .. 6 Saturday.
  virtual int16_t dayOfWeek() const;
  // The ISO 8601 week, 1..53.
  virtual int16_t weekNumber() const;
  virtual int16_t daysInMonth() const;
  // 1 for 1 January.
  virtual int16_t dayOfYear() const;

 private:
  void setParts(int year, int month, int day);

  boost::posix_time::ptime* cell_;
};

}  // namespace plat
}  // namespace qdn
