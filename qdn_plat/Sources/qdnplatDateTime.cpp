#include "qdnplatDateTime.h"

#include <cstdlib>
#include <cstring>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <windows.h>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace plat {

namespace {

// Seconds from 1970-01-01 00:00:00 to 1400-01-01 00:00:00 and to
// 10000-01-01 00:00:00: the ends of the date library's range.
constexpr double kFirstSecond = -17987443200.0;
constexpr double kEndSecond = 253402300800.0;

// The whole days of a move that no date within the library's range can
// survive (the range is about 3.1 million days long): the move is not handed
// to the library's 32-bit day counts.
constexpr int64_t kLongestMove = 4000000;

const char kTimeLetters[] = "AGHaghisu";
const char kDateLetters[] = "DFMNWYdjlmntyz";

DateTime fromPtime(const boost::posix_time::ptime& p) {
  const auto ymd = p.date().year_month_day();
  const auto tod = p.time_of_day();
  return DateTime(static_cast<int16_t>(ymd.year), static_cast<int16_t>(ymd.month), static_cast<int16_t>(ymd.day),
                  static_cast<int16_t>(tod.hours()), static_cast<int16_t>(tod.minutes()),
                  static_cast<int16_t>(tod.seconds()), static_cast<int32_t>(tod.fractional_seconds()));
}

}  // namespace

DateTime::DateTime() = default;

DateTime::DateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                   int32_t microsecond)
    : date(year, month, day), time(hour, minute, second, microsecond) {}

DateTime::DateTime(double secondsSince1970) {
  // The date library would raise its year error outside its range; the
  // nearest end of the supported range is taken instead.
  if (secondsSince1970 < kFirstSecond) return;
  if (secondsSince1970 >= kEndSecond) {
    date = Date(9999, 12, 31);
    time = Time(23, 59, 59, 999999);
    return;
  }
  const int64_t whole = qdn::utils::truncateToZero(secondsSince1970);
  const boost::posix_time::ptime p = boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1)) +
                                     boost::posix_time::microseconds(whole * 1000000);
  *this = fromPtime(p);
  // A negative fraction clamps to 0, one that rounds to a whole second to
  // 999999.
  time.setMicrosecond(static_cast<int32_t>(qdn::utils::round((secondsSince1970 - static_cast<double>(whole)) * 1e6)));
}

DateTime::DateTime(const DateTime& other) : date(other.date), time(other.time) {}

DateTime::~DateTime() = default;

DateTime& DateTime::operator=(const DateTime& other) {
  if (this != &other) {
    date = other.date;
    time = other.time;
  }
  return *this;
}

bool DateTime::operator==(const DateTime& other) const {
  return date == other.date && time == other.time;
}

bool DateTime::operator!=(const DateTime& other) const {
  return !(*this == other);
}

DateTime DateTime::moved(const Duration& duration, bool forward) const {
  const double days = duration.days();
  const bool later = forward ? days > 0 : days < 0;
  const DateTime fallback = later ? DateTime(9999, 12, 31, 23, 59, 59, 999999) : DateTime();
  const int64_t d = qdn::utils::truncateToZero(days);
  if (d > kLongestMove || d < -kLongestMove) return fallback;
  // The rest below a day, part by part, each part formed in doubles.
  const double dd = static_cast<double>(d);
  const int64_t h = qdn::utils::truncateToZero(duration.hours() - 24 * dd);
  const int64_t m = qdn::utils::truncateToZero(duration.minutes() - 1440 * dd - 60.0 * h);
  const double secondsLeft = duration.seconds() - 86400 * dd - 3600.0 * h - 60.0 * m;
  const int64_t s = qdn::utils::truncateToZero(secondsLeft);
  const double seconds = duration.seconds();
  const int64_t u = qdn::utils::round((seconds - static_cast<double>(qdn::utils::truncateToZero(seconds))) * 1e6);
  int64_t span = ((h * 3600 + m * 60 + s) * 1000000) + u;
  if (h < 0 || m < 0 || s < 0 || u < 0)
    span = -((std::llabs(h) * 3600 + std::llabs(m) * 60 + std::llabs(s)) * 1000000 + std::llabs(u));
  try {
    boost::posix_time::ptime p(boost::gregorian::date(date.year(), date.month(), date.day()),
                               boost::posix_time::hours(time.hour()) + boost::posix_time::minutes(time.minute()) +
                                   boost::posix_time::seconds(time.second()) +
                                   boost::posix_time::microseconds(time.microsecond()));
    if (forward)
      p = p + boost::gregorian::days(static_cast<long>(d)) + boost::posix_time::microseconds(span);
    else
      p = p - boost::gregorian::days(static_cast<long>(d)) - boost::posix_time::microseconds(span);
    return fromPtime(p);
  } catch (...) {
    return fallback;
  }
}

DateTime DateTime::operator-(const Duration& duration) const {
  return moved(duration, false);
}

Duration DateTime::difference(const DateTime& other) const {
  return date.difference(other.date) + time.difference(other.time);
}

DateTime& DateTime::operator-=(const Duration& duration) {
  return *this = *this - duration;
}

DateTime DateTime::operator+(const Duration& duration) const {
  return moved(duration, true);
}

DateTime& DateTime::operator+=(const Duration& duration) {
  return *this = *this + duration;
}

std::string DateTime::format(const std::string& pattern) const {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      if (++i < pattern.size()) out += pattern[i];
    } else if (c != '\0' && std::strchr(kTimeLetters, c)) {
      out += time.format(std::string(1, c));
    } else if (c != '\0' && std::strchr(kDateLetters, c)) {
      out += date.format(std::string(1, c));
    } else {
      out += c;
    }
  }
  return out;
}

double secondsNow(bool withFraction) {
  constexpr int64_t kTicksTo1970 = 116444736000000000LL;  // 100 ns ticks from 1601
  constexpr int64_t kTicksPerSecond = 10000000LL;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t raw = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // A file time never reaches 2^63 on a real clock; taken as its end.
  const int64_t ticks = raw > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(raw);
  const int64_t since = ticks - kTicksTo1970;
  // Floor division, so a time before 1970 has a fraction in [0, 1) too.
  int64_t whole = since / kTicksPerSecond;
  int64_t rest = since % kTicksPerSecond;
  if (rest < 0) {
    --whole;
    rest += kTicksPerSecond;
  }
  double x = static_cast<double>(whole);
  if (withFraction) x += static_cast<double>(rest / 10) / 1e6;
  return x;
}

}  // namespace plat
}  // namespace qdn
