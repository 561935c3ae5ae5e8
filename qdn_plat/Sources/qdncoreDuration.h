// The public duration value: a signed length of time in seconds and
// microseconds, held in an owned internal duration. Copying copies the value.
#pragma once

#include <cstdint>

namespace qdn {
namespace plat {
class Duration;
}

namespace core {

class Duration {
 public:
  explicit Duration(const qdn::plat::Duration& duration);
  // days x 86400 seconds and 0 microseconds; a product beyond the 64-bit
  // range gives its nearest end.
  explicit Duration(int64_t days);
  Duration(const Duration& other);
  // The local time zone's offset from UTC now (east positive), daylight
  // saving time included when in force; zero when the zone cannot be read.
  static Duration localTimeZoneOffset();

  virtual ~Duration();
  virtual Duration& operator=(const Duration& other);
  // Both fields equal: (1 s, 0 us) is not (0 s, 1000000 us).
  virtual bool operator==(const Duration& other) const;
  virtual bool operator!=(const Duration& other) const;
  // The ordering compares the values in seconds, so (1 s, 0 us) and
  // (0 s, 1000000 us) are each <= the other but neither < nor ==.
  virtual bool operator<(const Duration& other) const;
  virtual bool operator<=(const Duration& other) const;
  virtual bool operator>(const Duration& other) const;
  virtual bool operator>=(const Duration& other) const;
  virtual Duration operator-(const Duration& other) const;
  virtual Duration negated() const;
  virtual Duration& operator-=(const Duration& other);
  virtual Duration operator+(const Duration& other) const;
  virtual Duration& operator+=(const Duration& other);
  virtual Duration operator*(double factor) const;
  virtual Duration& operator*=(double factor);
  virtual Duration operator/(double divisor) const;
  virtual Duration& operator/=(double divisor);
  virtual double years() const;
  virtual double days() const;
  virtual double hours() const;
  virtual double minutes() const;
  virtual double seconds() const;

  // The internal duration, for the framework's own calendar values.
  const qdn::plat::Duration& impl() const { return *impl_; }

 private:
  qdn::plat::Duration* impl_;
};

}  // namespace core
}  // namespace qdn
