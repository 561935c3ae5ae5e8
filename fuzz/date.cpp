// The readers of dates and times on any input: a date read from text (as
// the product reads the dates its preferences file holds), and a time and a
// date-time made from a number of seconds, must never crash, overflow or
// read out of bounds; a date read from text, written "Y-m-d", reads back to
// itself; a time or date-time keeps its parts in their ranges.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qdnplatDate.h"
#include "qdnplatDateTime.h"
#include "qdnplatTime.h"

using qdn::plat::Date;
using qdn::plat::DateTime;
using qdn::plat::Duration;
using qdn::plat::Time;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

void checkTime(const Time& time) {
  check(time.hour() >= 0 && time.hour() <= 23 && time.minute() >= 0 && time.minute() <= 59);
  check(time.second() >= 0 && time.second() <= 59 && time.microsecond() >= 0 && time.microsecond() <= 999999);
  time.format("H:i:s.u A g G h a");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Date date(text);
  const std::string written = date.format("Y-m-d");
  check(Date(written) == date);
  date.format("D, j M y N W z t l F n");

  // The first eight bytes, when there are as many, as a number of seconds:
  // any double, infinities and NaNs included.
  if (size >= sizeof(double)) {
    double seconds = 0;
    std::memcpy(&seconds, data, sizeof seconds);
    checkTime(Time(seconds));
    const DateTime moment(seconds);
    checkTime(moment.time);
    check(moment.date.year() >= 1400 && moment.date.year() <= 9999);
    moment.format("Y-m-d H:i:s.u");
    const Duration duration = Duration::fromSeconds(seconds);
    (date + duration).format("Y-m-d");
    (date - duration).format("Y-m-d");
    (moment + duration).format("Y-m-d H:i:s");
    (moment - duration).format("Y-m-d H:i:s");
    duration.negated();
  }
  return 0;
}
