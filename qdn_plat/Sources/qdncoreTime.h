// The public time-of-day value over an owned internal time: clamped parts,
// arithmetic that wraps around midnight, one-letter formats, ordering, and
// the current time of day in UTC. Copying copies the value.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreDuration.h"

namespace qdn {
namespace plat {
class Time;
}

namespace core {

class Time {
 public:
  explicit Time(const qdn::plat::Time& time);
  Time(const Time& other);
  // The time of day now in UTC, on the system clock; with `withFraction`
  // the microseconds too, else microsecond 0.
  static Time current(bool withFraction);

  virtual ~Time();
  virtual Time& operator=(const Time& other);
  virtual bool operator==(const Time& other) const;
  virtual bool operator!=(const Time& other) const;
  // By hour, then minute, second and microsecond.
  virtual bool operator<(const Time& other) const;
  virtual bool operator<=(const Time& other) const;
  virtual bool operator>(const Time& other) const;
  virtual bool operator>=(const Time& other) const;
  virtual Time operator-(const Duration& duration) const;
  virtual Duration difference(const Time& other) const;
  virtual Time& operator-=(const Duration& duration);
  virtual Time operator+(const Duration& duration) const;
  virtual Time& operator+=(const Duration& duration);
  virtual std::string format(const std::string& pattern) const;
  virtual int16_t hour() const;
  virtual void setHour(int16_t hour);
  virtual int16_t minute() const;
  virtual void setMinute(int16_t minute);
  virtual int16_t second() const;
  virtual void setSecond(int16_t second);
  virtual int32_t microsecond() const;
  virtual void setMicrosecond(int32_t microsecond);
  virtual double secondsSinceMidnight() const;
  virtual void setSecondsSinceMidnight(double seconds);

  const qdn::plat::Time& impl() const { return *impl_; }

 private:
  qdn::plat::Time* impl_;
};

}  // namespace core
}  // namespace qdn
