// Lengths of time (qdn::plat::Duration) and times of day (qdn::plat::Time):
// microsecond resolution, no time zone. Neither reports errors: a time is
// clamped into its day, a duration is stored as given.
#pragma once

#include <cstdint>
#include <string>

namespace boost {
namespace posix_time {
class ptime;
}
}  // namespace boost

namespace qdn {
namespace plat {

// A signed length of time: whole seconds and microseconds, stored exactly as
// given. Arithmetic goes through the value in seconds as a double and gives
// both fields the same sign.
class Duration {
 public:
  Duration();
  Duration(int64_t seconds, int32_t microseconds);
  Duration(const Duration& other);
  // The duration of `seconds` (a double): the whole part and the rest in
  // microseconds, rounded half away from zero.
  static Duration fromSeconds(double seconds);

  virtual ~Duration();
  virtual Duration& operator=(const Duration& other);
  // Both fields equal: (1 s, 0 us) is not (0 s, 1000000 us).
  virtual bool operator==(const Duration& other) const;
  virtual bool operator!=(const Duration& other) const;
  virtual Duration operator-(const Duration& other) const;
  // Both fields with their sign flipped.
  virtual Duration negated() const;
  virtual Duration& operator-=(const Duration& other);
  virtual Duration operator+(const Duration& other) const;
  virtual Duration& operator+=(const Duration& other);
  virtual Duration operator*(double factor) const;
  virtual Duration& operator*=(double factor);
  virtual Duration operator/(double divisor) const;
  virtual Duration& operator/=(double divisor);
  virtual double years() const;    // days / 365
  virtual double days() const;     // hours / 24
  virtual double hours() const;    // minutes / 60
  virtual double minutes() const;  // seconds / 60
  // seconds + microseconds / 1e6
  virtual double seconds() const;

  // The two stored fields.
  int64_t wholeSeconds() const { return seconds_; }
  int32_t microseconds() const { return microseconds_; }

 private:
  int64_t seconds_;
  int32_t microseconds_;
};

// A time of day, kept as an instant on 1970-01-01 (or exactly 1970-01-02
// 00:00:00, the time made from 86400 seconds, which reads as midnight but
// is not equal to it).
class Time {
 public:
  Time();
  // Each part clamped: hour 0..23, minute and second 0..59, microsecond
  // 0..999999.
  Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
  // Seconds since midnight, clamped into 0..86400.
  explicit Time(double secondsSinceMidnight);
  Time(const Time& other);

  virtual ~Time();
  virtual Time& operator=(const Time& other);
  virtual bool operator==(const Time& other) const;
  virtual bool operator!=(const Time& other) const;
  // Moved back (forward) by the duration, wrapped into one day.
  virtual Time operator-(const Duration& duration) const;
  // This time minus the other in seconds since midnight, never wrapped.
  virtual Duration difference(const Time& other) const;
  virtual Time& operator-=(const Duration& duration);
  virtual Time operator+(const Duration& duration) const;
  virtual Time& operator+=(const Duration& duration);
  // Letters G H g h A a i s u are replaced by the time's parts; "\" copies
  // the next byte unchanged; any other byte is copied.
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

 private:
  void setParts(int16_t hour, int16_t minute, int16_t second, int32_t microsecond);
  // Microseconds since the instant's own midnight.
  int64_t microsecondsOfDay() const;

  boost::posix_time::ptime* cell_;
};

// Writes `value` with a "0" first when it is below 10.
void writeTwoDigits(std::string& out, int value);

}  // namespace plat
}  // namespace qdn
