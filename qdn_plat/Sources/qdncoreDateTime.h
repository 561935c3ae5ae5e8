// The public date-time value over an owned internal date-time: the current
// moment in UTC on the system clock, arithmetic with durations, formats and
// ordering. Copying copies the value.
#pragma once

#include <string>

#include "qdncoreDate.h"
#include "qdncoreDuration.h"
#include "qdncoreTime.h"

namespace qdn {
namespace plat {
class DateTime;
}

namespace core {

class DateTime {
 public:
  // Now, in UTC: whole seconds, and with `withFraction` the microseconds
  // too. A clock set past 9999 gives 9999-12-31 23:59:59.999999.
  explicit DateTime(bool withFraction);
  explicit DateTime(const qdn::plat::DateTime& value);
  DateTime(const DateTime& other);

  // A copy of the date part and of the time part.
  Date date() const;
  Time time() const;

  virtual ~DateTime();
  virtual DateTime& operator=(const DateTime& other);
  virtual bool operator==(const DateTime& other) const;
  virtual bool operator!=(const DateTime& other) const;
  // By date, then by time.
  virtual bool operator<(const DateTime& other) const;
  virtual bool operator<=(const DateTime& other) const;
  virtual bool operator>(const DateTime& other) const;
  virtual bool operator>=(const DateTime& other) const;
  virtual DateTime operator-(const Duration& duration) const;
  virtual Duration difference(const DateTime& other) const;
  virtual DateTime& operator-=(const Duration& duration);
  virtual DateTime operator+(const Duration& duration) const;
  virtual DateTime& operator+=(const Duration& duration);
  virtual std::string format(const std::string& pattern) const;

  const qdn::plat::DateTime& impl() const { return *impl_; }

 private:
  qdn::plat::DateTime* impl_;
};

}  // namespace core
}  // namespace qdn
