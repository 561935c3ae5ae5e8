// Date-times (qdn::plat::DateTime): a date and a time of day in UTC with
// microsecond resolution, from 1970-01-01 00:00:00.000000 to 9999-12-31
// 23:59:59.999999. The two parts clamp independently; no operation reports
// an error.
#pragma once

#include <cstdint>
#include <string>

#include "qdnplatDate.h"
#include "qdnplatTime.h"

namespace qdn {
namespace plat {

class DateTime {
 public:
  // 1970-01-01 00:00:00.000000.
  DateTime();
  // The date part from year, month, day and the time part from the rest,
  // each clamped as its own constructor clamps.
  DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
           int32_t microsecond);
  // Seconds since 1970-01-01 00:00:00 UTC. Seconds before 1970 (back to
  // 1400-01-01) give the date 1970-01-01 with the time of day they denote;
  // counts before 1400-01-01 give 1970-01-01 00:00:00.000000 and counts past
  // 9999-12-31 give 9999-12-31 23:59:59.999999.
  explicit DateTime(double secondsSince1970);
  DateTime(const DateTime& other);

  virtual ~DateTime();
  virtual DateTime& operator=(const DateTime& other);
  virtual bool operator==(const DateTime& other) const;
  virtual bool operator!=(const DateTime& other) const;
  // Moved back by the duration; a result before 1970 keeps its time of day
  // on 1970-01-01, one outside the date library's range gives the bound
  // that the duration's sign chooses.
  virtual DateTime operator-(const Duration& duration) const;
  // The dates' difference in whole days plus the times' difference.
  virtual Duration difference(const DateTime& other) const;
  virtual DateTime& operator-=(const Duration& duration);
  virtual DateTime operator+(const Duration& duration) const;
  virtual DateTime& operator+=(const Duration& duration);
  // The letters of both parts' formats; "\" copies the next byte unchanged.
  virtual std::string format(const std::string& pattern) const;

  Date date;
  Time time;

 private:
  DateTime moved(const Duration& duration, bool forward) const;
};

// The Windows layer's system clock as seconds since 1970-01-01 00:00:00
// UTC: the whole seconds, and with `withFraction` the microseconds below
// them, both from one reading of the clock.
double secondsNow(bool withFraction);

}  // namespace plat
}  // namespace qdn
