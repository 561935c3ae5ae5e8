/*
 * Represents lengths of time and times of day, and does arithmetic and text formatting on them.
 * Duration arithmetic turns both operands into seconds as a double and splits the result into
 * fields again in fromSeconds. Time owns one heap-allocated instant; its getters all derive from
 * microsecondsOfDay, and its setters rebuild the whole instant through setParts or
 * setSecondsSinceMidnight. Adding a Duration to a Time goes through seconds since midnight and
 * wrapIntoDay, so the date never takes part in the sum.
 */
#include "qdnplatTime.h"

#include <cassert>
#include <cstdio>
#include <limits>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace plat {

namespace {

// Built on first use, so a Time constructed during static initialization already finds it ready.
const boost::posix_time::ptime& epoch() {
  static const boost::posix_time::ptime kEpoch(boost::gregorian::date(1970, 1, 1));
  return kEpoch;
}

}  // namespace

// Expects a value that is not negative: 7 gives "07", but -5 would give "0-5". Values of 100 and
// more keep all their digits.
void writeTwoDigits(std::string& out, int value) {
  if (value < 10) out += '0';
  out += std::to_string(value);
}

// ---------------------------------------------------------------------------
// Duration

Duration::Duration() : seconds_(0), microseconds_(0) {}

Duration::Duration(int64_t seconds, int32_t microseconds) : seconds_(seconds), microseconds_(microseconds) {}

Duration::Duration(const Duration& other) : seconds_(other.seconds_), microseconds_(other.microseconds_) {}

// Truncating toward zero leaves a rest with the sign of the input: -1.5 splits into -1 s and
// -500000 us, not -2 s and +500000 us.
Duration Duration::fromSeconds(double seconds) {
  const int64_t whole = qdn::utils::truncateToZero(seconds);
  return Duration(whole, static_cast<int32_t>(qdn::utils::round((seconds - static_cast<double>(whole)) * 1e6)));
}

Duration::~Duration() = default;

Duration& Duration::operator=(const Duration& other) {
  seconds_ = other.seconds_;
  microseconds_ = other.microseconds_;
  return *this;
}

bool Duration::operator==(const Duration& other) const {
  return seconds_ == other.seconds_ && microseconds_ == other.microseconds_;
}

bool Duration::operator!=(const Duration& other) const {
  return !(*this == other);
}

// The result is split afresh, whatever the operands' fields looked like: (1 s, 250000 us) minus (2
// s, 0 us) is -0.75, stored as (0 s, -750000 us).
Duration Duration::operator-(const Duration& other) const {
  return fromSeconds(seconds() - other.seconds());
}

namespace {

// -value, held at the type's largest where the negation of its most
// negative value would overflow.
template <typename Int>
Int negatedHeld(Int value) {
  return value == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : static_cast<Int>(-value);
}

}  // namespace

// Works on the fields instead of the double, so a very long duration does not lose its
// microseconds to rounding.
Duration Duration::negated() const {
  return Duration(negatedHeld(seconds_), negatedHeld(microseconds_));
}

// The difference is complete before the assignment starts, so subtracting an object from itself
// works and leaves zero.
Duration& Duration::operator-=(const Duration& other) {
  return *this = *this - other;
}

Duration Duration::operator+(const Duration& other) const {
  return fromSeconds(seconds() + other.seconds());
}

Duration& Duration::operator+=(const Duration& other) {
  return *this = *this + other;
}

Duration Duration::operator*(double factor) const {
  return fromSeconds(seconds() * factor);
}

Duration& Duration::operator*=(double factor) {
  return *this = *this * factor;
}

Duration Duration::operator/(double divisor) const {
  return fromSeconds(seconds() / divisor);
}

Duration& Duration::operator/=(double divisor) {
  return *this = *this / divisor;
}

// Each unit is computed from the next smaller one, down to seconds(): 90000 s are 1500 minutes, 25
// hours and about 1.04 days. A year is 365 days here, with no leap days.
double Duration::years() const {
  return days() / 365;
}

double Duration::days() const {
  return hours() / 24;
}

double Duration::hours() const {
  return minutes() / 60;
}

double Duration::minutes() const {
  return seconds() / 60;
}

double Duration::seconds() const {
  return static_cast<double>(seconds_) + microseconds_ / 1e6;
}

// ---------------------------------------------------------------------------
// Time

Time::Time() : cell_(new boost::posix_time::ptime(epoch())) {}

// The instant must exist before setParts runs, because that assigns through cell_ and allocates
// nothing.
Time::Time(int16_t hour, int16_t minute, int16_t second, int32_t microsecond)
    : cell_(new boost::posix_time::ptime(epoch())) {
  setParts(hour, minute, second, microsecond);
}

Time::Time(double secondsSinceMidnight) : cell_(new boost::posix_time::ptime(epoch())) {
  setSecondsSinceMidnight(secondsSinceMidnight);
}

// Copies the instant, not the pointer: each Time deletes its own cell_, and a shared one would be
// deleted twice.
Time::Time(const Time& other) : cell_(new boost::posix_time::ptime(*other.cell_)) {}

Time::~Time() {
  delete cell_;
}

Time& Time::operator=(const Time& other) {
  if (this != &other) *cell_ = *other.cell_;
  return *this;
}

bool Time::operator==(const Time& other) const {
  return *cell_ == *other.cell_;
}

bool Time::operator!=(const Time& other) const {
  return !(*this == other);
}

namespace {

// x wrapped into one day: a negative x grows by whole days until it is not
// negative, any other loses its whole days.
double wrapIntoDay(double x) {
  // For -3600 the quotient is about 0.04, rounded up to one day, which gives 82800. Exactly -86400
  // also grows by one day and gives 0.
  if (x < 0) return x + static_cast<double>(qdn::utils::roundAwayFromZero(-x / 86400)) * 86400;
  // 90000 loses one day and gives 3600; exactly 86400 gives 0.
  return x - static_cast<double>(qdn::utils::truncateToZero(x / 86400)) * 86400;
}

}  // namespace

// Wrapping has to come before the constructor, which would clamp a negative value to midnight:
// 01:00 minus two hours is -3600, wrapped to 82800, or 23:00.
Time Time::operator-(const Duration& duration) const {
  return Time(wrapIntoDay(secondsSinceMidnight() - duration.seconds()));
}

// The sign shows the order within the day: 01:00 against 23:00 gives -79200 s, not two hours.
Duration Time::difference(const Time& other) const {
  return Duration::fromSeconds(secondsSinceMidnight() - other.secondsSinceMidnight());
}

Time& Time::operator-=(const Duration& duration) {
  return *this = *this - duration;
}

Time Time::operator+(const Duration& duration) const {
  return Time(wrapIntoDay(secondsSinceMidnight() + duration.seconds()));
}

Time& Time::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string Time::format(const std::string& pattern) const {
  std::string out;
  const int h = hour();
  // Hour 0 reads as 12 and 13 as 1, while 12 stays 12, so midnight is 12 AM and noon 12 PM.
  const int h12 = h == 0 ? 12 : (h > 12 ? h - 12 : h);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    switch (c) {
      case 'G': out += std::to_string(h); break;
      case 'H': writeTwoDigits(out, h); break;
      case 'g': out += std::to_string(h12); break;
      case 'h': writeTwoDigits(out, h12); break;
      case 'A': out += h < 12 ? "AM" : "PM"; break;
      case 'a': out += h < 12 ? "am" : "pm"; break;
      case 'i': writeTwoDigits(out, minute()); break;
      case 's': writeTwoDigits(out, second()); break;
      case 'u': {
        char digits[16];
        // Zero-padded to six digits, so 42 us gives "000042" and the text can follow a decimal
        // point.
        std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(microsecond()));
        out += digits;
        break;
      }
      case '\\':
        // Stepping i here keeps the loop from reading the escaped byte as a letter: at 14:05, "G\h
        // i" gives "14h 05". A backslash at the very end adds nothing.
        if (++i < pattern.size()) out += pattern[i];
        break;
      default: out += c;
    }
  }
  return out;
}

// time_of_day counts from the midnight of the instant's own date, so the instant 1970-01-02
// 00:00:00 gives 0 and hour() stays below 24.
int64_t Time::microsecondsOfDay() const {
  return cell_->time_of_day().total_microseconds();
}

int16_t Time::hour() const {
  const int64_t rtn = microsecondsOfDay() / 3600000000LL;
  assert(rtn >= 0);
  assert(rtn < 24);
  return static_cast<int16_t>(rtn);
}

// The other parts are read before setParts overwrites the instant. An hour out of range is
// clamped, not carried: 25 becomes 23.
void Time::setHour(int16_t hour) {
  setParts(hour, minute(), second(), microsecond());
}

int16_t Time::minute() const {
  const int64_t t = microsecondsOfDay();
  // Whole minutes of the day less those in whole hours: at 14:05 that is 845 - 840 = 5. second()
  // works the same way, one unit down.
  const int64_t rtn = t / 60000000LL - 60 * (t / 3600000000LL);
  assert(rtn >= 0);
  assert(rtn < 60);
  return static_cast<int16_t>(rtn);
}

void Time::setMinute(int16_t minute) {
  setParts(hour(), minute, second(), microsecond());
}

int16_t Time::second() const {
  const int64_t t = microsecondsOfDay();
  const int64_t rtn = t / 1000000LL - 60 * (t / 60000000LL);
  assert(rtn >= 0);
  assert(rtn < 60);
  return static_cast<int16_t>(rtn);
}

void Time::setSecond(int16_t second) {
  setParts(hour(), minute(), second, microsecond());
}

int32_t Time::microsecond() const {
  return static_cast<int32_t>(microsecondsOfDay() % 1000000LL);
}

void Time::setMicrosecond(int32_t microsecond) {
  setParts(hour(), minute(), second(), microsecond);
}

double Time::secondsSinceMidnight() const {
  return ((hour() * 60.0 + minute()) * 60.0 + second()) + microsecond() / 1e6;
}

// Peels off hours, minutes and seconds in turn: 3661.5 leaves 61.5 after 1 h, 1.5 after 1 min,
// then 1 s and 500000 us. The upper bound 86400 gives 24 h, which moves the instant to the next
// date.
void Time::setSecondsSinceMidnight(double seconds) {
  double x = qdn::utils::clamp(seconds, 0, 86400);
  const int64_t h = qdn::utils::truncateToZero(x / 3600);
  x -= static_cast<double>(h) * 3600;
  const int64_t m = qdn::utils::truncateToZero(x / 60);
  x -= static_cast<double>(m) * 60;
  const int64_t s = qdn::utils::truncateToZero(x);
  // A fraction that rounds to a whole second carries into the next one.
  const int64_t us = qdn::utils::round((x - static_cast<double>(s)) * 1e6);
  *cell_ = epoch() + boost::posix_time::hours(h) + boost::posix_time::minutes(m) +
           boost::posix_time::seconds(s) + boost::posix_time::microseconds(us);
}

// Parts are clamped one by one with nothing carried over, so 60 seconds become 59 and the minute
// stays. Starting from the epoch puts the result on 1970-01-01, whatever date the instant had.
void Time::setParts(int16_t hour, int16_t minute, int16_t second, int32_t microsecond) {
  *cell_ = epoch() + boost::posix_time::hours(qdn::utils::clampInt(hour, 0, 23)) +
           boost::posix_time::minutes(qdn::utils::clampInt(minute, 0, 59)) +
           boost::posix_time::seconds(qdn::utils::clampInt(second, 0, 59)) +
           boost::posix_time::microseconds(qdn::utils::clampInt(microsecond, 0, 999999));
}

}  // namespace plat
}  // namespace qdn
