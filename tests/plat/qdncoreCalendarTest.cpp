// The public calendar values: ordering, durations from day counts, the
// current moment on the Windows layer's clock and the local time zone's
// offset.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <cstdint>
#include <limits>
#include <string>

#include "qdncoreDate.h"
#include "qdncoreDateTime.h"
#include "qdncoreDuration.h"
#include "qdncoreTime.h"
#include "qdnplatDate.h"
#include "qdnplatDateTime.h"
#include "qdnplatTime.h"

namespace {
namespace qdncoreCalendarTest {

using qdn::core::Date;
using qdn::core::DateTime;
using qdn::core::Duration;
using qdn::core::Time;

// 100 ns ticks from 1601 to 1970.
constexpr int64_t kTicksTo1970 = 116444736000000000LL;

// The helpers build the internal value first and wrap it, since these tests start from numbers for
// the fields.
Date date(int16_t y, int16_t m, int16_t d) {
  return Date(qdn::plat::Date(y, m, d));
}

Time time(int16_t h, int16_t m, int16_t s, int32_t us) {
  return Time(qdn::plat::Time(h, m, s, us));
}

DateTime dateTime(int16_t y, int16_t mo, int16_t d, int16_t h, int16_t mi) {
  return DateTime(qdn::plat::DateTime(y, mo, d, h, mi, 0, 0));
}

// The two fields are kept as given, without a carry: 0 s with 1000000 us stays different from 1 s
// with 0 us. Comparisons with == below depend on this.
Duration seconds(int64_t s, int32_t us) {
  return Duration(qdn::plat::Duration(s, us));
}

// The order of two values as the six operators give it, e.g. "< <= !=".
template <class T>
std::string order(const T& a, const T& b) {
  // The tests append in a fixed order, so one string comparison checks every result at once and a
  // failure prints all of them.
  std::string text;
  if (a < b) text += "< ";
  if (a <= b) text += "<= ";
  if (a > b) text += "> ";
  if (a >= b) text += ">= ";
  text += a == b ? "==" : "!=";
  return text;
}

// For a duration, <= and >= can both hold while == does not. One second and 1000000 microseconds
// are the same length in different fields, so !(a < b) && !(b < a) does not mean a == b.
TEST(CoreCalendarTest, Ordering) {
  struct Row {
    const char* name;
    std::string order;
    const char* expected;
  } rows[] = {
      {"date: a day later", order(date(2024, 3, 5), date(2024, 3, 6)), "< <= !="},
      {"date: a year later", order(date(2023, 12, 31), date(2024, 1, 1)), "< <= !="},
      {"date: itself", order(date(2024, 3, 5), date(2024, 3, 5)), "<= >= =="},
      {"date: earlier", order(date(2024, 3, 6), date(2024, 2, 28)), "> >= !="},
      {"time: a microsecond later", order(time(9, 0, 0, 1), time(9, 0, 0, 2)), "< <= !="},
      {"time: an hour earlier", order(time(10, 0, 0, 0), time(9, 59, 59, 999999)), "> >= !="},
      {"time: itself", order(time(9, 0, 0, 0), time(9, 0, 0, 0)), "<= >= =="},
      {"date-time: dates decide", order(dateTime(2024, 3, 5, 23, 59), dateTime(2024, 3, 6, 0, 0)), "< <= !="},
      {"date-time: times decide", order(dateTime(2024, 3, 5, 10, 0), dateTime(2024, 3, 5, 9, 0)), "> >= !="},
      {"date-time: itself", order(dateTime(2024, 3, 5, 10, 0), dateTime(2024, 3, 5, 10, 0)), "<= >= =="},
      {"duration: 1.5 s and 2 s", order(seconds(1, 500000), seconds(2, 0)), "< <= !="},
      // Ordered by value, equal only field by field.
      {"duration: 1 s and 1000000 us", order(seconds(1, 0), seconds(0, 1000000)), "<= >= !="},
      {"duration: itself", order(seconds(1, 0), seconds(1, 0)), "<= >= =="},
  };
  // The operators already ran while the table was being built; the loop only compares their text.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.order, row.expected);
  }
}

TEST(CoreCalendarTest, DurationsFromDayCounts) {
  struct Row {
    int64_t days;
    double seconds;
  } rows[] = {
      {3, 259200},
      {-1, -86400},
      {0, 0},
      // Products beyond 64 bits saturate.
      {200000000000000LL, static_cast<double>(std::numeric_limits<int64_t>::max())},
      {-200000000000000LL, static_cast<double>(std::numeric_limits<int64_t>::min())},
      {std::numeric_limits<int64_t>::max() / 86400, (std::numeric_limits<int64_t>::max() / 86400) * 86400.0},
  };
  // A day is 86400 s, so 3 days are 259200 s. 200000000000000 days would be about 1.7e19 s, beyond
  // the 64-bit limit of about 9.2e18, and stop at the end of the range. The last row is the
  // largest day count whose product still fits.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.days);
    EXPECT_EQ(Duration(row.days).seconds(), row.seconds);
  }
  EXPECT_EQ(Duration(int64_t{3}), seconds(259200, 0));
  EXPECT_EQ(Duration(int64_t{-1}), seconds(-86400, 0));
  // The two ends are as far from 0, so either negates to the other.
  const int64_t kLongest = std::numeric_limits<int64_t>::max();
  // The lower end is the negative of the largest value, not the smallest 64-bit integer, whose
  // negation would overflow. The table above can't show this, because both round to the same
  // double; comparing the fields does.
  EXPECT_EQ(Duration(std::numeric_limits<int64_t>::min()), seconds(-kLongest, 0));
  EXPECT_EQ(Duration(-200000000000000LL).negated(), Duration(200000000000000LL));
  EXPECT_EQ(Duration(200000000000000LL).negated(), Duration(-200000000000000LL));
}

TEST(CoreCalendarTest, ValuesForwardToTheInternalOnes) {
  const Date leap(std::string("2024-02-29"));
  EXPECT_EQ(leap.format("Y-m-d"), "2024-02-29");
  // Text that can't be read as a date gives the default date and no error.
  EXPECT_EQ(Date(std::string("not a date")), Date());
  // The leap day is followed by 1 March. Going back 366 days from it passes 1 March 2023, which is
  // 365 days away, and lands on 28 February.
  EXPECT_EQ((leap + Duration(int64_t{1})).format("Y-m-d"), "2024-03-01");
  EXPECT_EQ((leap - Duration(int64_t{366})).format("Y-m-d"), "2023-02-28");
  // The difference is this date minus the argument, so an earlier date gives a negative duration:
  // 29 February to 5 March 2024 is five days.
  EXPECT_EQ(leap.difference(date(2024, 3, 5)), Duration(int64_t{-5}));
  Date d(leap);
  d += Duration(int64_t{1});
  d -= Duration(int64_t{2});
  EXPECT_EQ(d.format("Y-m-d"), "2024-02-28");
  // Each step passes through a real date: 28 February 2023, then 28 March, then 5 March. Starting
  // from 29 February instead would make the year change meet a day that 2023 lacks.
  d.setYear(2023);
  d.setMonth(3);
  d.setDay(5);
  EXPECT_EQ(d, date(2023, 3, 5));
  // 5 March 2023 was a Sunday, so Sunday is 0. It still belongs to week 9, because the week ends
  // with it. The day of the year counts from 1: 31 + 28 + 5 = 64.
  EXPECT_EQ(d.dayOfWeek(), 0);
  EXPECT_EQ(d.weekNumber(), 9);
  EXPECT_EQ(d.daysInMonth(), 31);
  EXPECT_EQ(d.dayOfYear(), 64);

  // A time of day wraps at midnight and drops the day: 23:00 plus two hours is 01:00.
  Time t = time(23, 0, 0, 0) + seconds(7200, 0);
  EXPECT_EQ(t.format("H:i"), "01:00");
  t -= seconds(3600, 0);
  EXPECT_EQ(t, time(0, 0, 0, 0));
  // Unlike addition, the difference does not wrap: 1 h - 23 h is -22 h, or -79200 s.
  EXPECT_EQ(time(1, 0, 0, 0).difference(time(23, 0, 0, 0)), seconds(-79200, 0));
  // 3725.5 s is 1 h, 2 min and 5.5 s. The next line packs hour, minute and second into one number,
  // 1 * 10000 + 2 * 100 + 5, and the half second shows up as microseconds.
  t.setSecondsSinceMidnight(3725.5);
  EXPECT_EQ(t.hour() * 10000 + t.minute() * 100 + t.second(), 10205);
  EXPECT_EQ(t.microsecond(), 500000);

  // Here passing midnight carries into the date, which a plain time can't do.
  DateTime dt = dateTime(2024, 3, 5, 23, 30) + seconds(3600, 0);
  EXPECT_EQ(dt.format("Y-m-d H:i"), "2024-03-06 00:30");
  EXPECT_EQ(dt.difference(dateTime(2024, 3, 5, 23, 30)), seconds(3600, 0));
  EXPECT_EQ(dt.date(), date(2024, 3, 6));
  EXPECT_EQ(dt.time(), time(0, 30, 0, 0));

  // 1.5 s times 3 is 4.5 s, split again into whole seconds and microseconds. Since == compares the
  // fields, the split itself is checked.
  Duration sum = seconds(1, 500000) * 3.0;
  EXPECT_EQ(sum, seconds(4, 500000));
  sum /= 3.0;
  EXPECT_EQ(sum, seconds(1, 500000));
  // Both fields change sign, so -1.5 s is -1 s and -500000 us, not -2 s and +500000 us.
  EXPECT_EQ(sum.negated(), seconds(-1, -500000));
  EXPECT_EQ((sum + sum - seconds(1, 0)).seconds(), 2.0);
  // A year here is exactly 365 days, with no share of a leap day.
  EXPECT_EQ(Duration(int64_t{365}).years(), 1.0);
}

TEST(CoreCalendarTest, CopiesOwnTheirValue) {
  Date a = date(2024, 3, 5);
  Date b(a);
  // Changing the copy must not reach the original, and neither may self-assignment damage it.
  b.setDay(9);
  EXPECT_EQ(a.day(), 5);
  a = a;
  EXPECT_EQ(a.day(), 5);
  Duration c = seconds(1, 0);
  Duration e(c);
  e += c;
  EXPECT_EQ(c.seconds(), 1);
  EXPECT_EQ(e.seconds(), 2);
}

// Sets the Windows layer's system time for one test and puts it back.
class CoreCalendarClockTest : public ::testing::Test {
 protected:
  // The clock is shared by all tests in the process, so its value is kept here before a test moves
  // it.
  void SetUp() override { saved_ = winauto::systemTime(); }
  void TearDown() override {
    // The time zone is not saved but set to UTC without daylight time. TheLayersTimeZoneAnswers
    // starts by expecting a bias of 0.
    winauto::setSystemTime(saved_);
    winauto::setTimeZone(0, 0, 0, false);
  }
  // 2024-03-05 13:07:09.25 UTC.
  static void setMarch5() { winauto::setSystemTime(kTicksTo1970 + 17096440292500000LL); }

 private:
  // The saved system time, in the 100 ns ticks that the clock is set with.
  int64_t saved_ = 0;
};

TEST_F(CoreCalendarClockTest, TheCurrentMomentComesFromTheLayersClock) {
  setMarch5();
  // The flag chooses whether the fraction of a second is kept: without it the quarter second is
  // dropped, with it the value ends in .250000.
  EXPECT_EQ(DateTime(false).format("Y-m-d H:i:s.u"), "2024-03-05 13:07:09.000000");
  EXPECT_EQ(DateTime(true).format("Y-m-d H:i:s.u"), "2024-03-05 13:07:09.250000");
  // This comparison needs a clock that stands still between the two calls; otherwise midnight
  // could fall between them.
  EXPECT_EQ(Date::current(), DateTime(false).date());
  EXPECT_EQ(Date::current().format("Y-m-d"), "2024-03-05");
  EXPECT_EQ(Time::current(false), time(13, 7, 9, 0));
  EXPECT_EQ(Time::current(true), time(13, 7, 9, 250000));
  // The clock advances in milliseconds. A whole day changes the date but not the time of day, and
  // one more millisecond turns 250000 us into 251000.
  winauto::advanceClock(24 * 3600 * 1000);
  EXPECT_EQ(Date::current().format("Y-m-d"), "2024-03-06");
  winauto::advanceClock(1);
  EXPECT_EQ(Time::current(true), time(13, 7, 9, 251000));
}

// The values cover the years 1970 to 9999. 253402300800 s after 1970 is the start of the year
// 10000, the first moment past the end, and it becomes the last microsecond of 9999. File time 0,
// in 1601, becomes the start of 1970.
TEST_F(CoreCalendarClockTest, AClockOutsideTheYearsClampsTheCurrentMoment) {
  struct Row {
    const char* name;
    int64_t fileTime;
    const char* expected;
  } rows[] = {
      {"10000-01-01", kTicksTo1970 + 253402300800LL * 10000000, "9999-12-31 23:59:59.999999"},
      {"the largest file time", std::numeric_limits<int64_t>::max(), "9999-12-31 23:59:59.999999"},
      {"1969-12-31 23:59:58.5", kTicksTo1970 - 15000000, "1970-01-01 23:59:59.000000"},
      {"1601-01-01", 0, "1970-01-01 00:00:00.000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winauto::setSystemTime(row.fileTime);
    EXPECT_EQ(DateTime(true).format("Y-m-d H:i:s.u"), row.expected);
  }
}

TEST_F(CoreCalendarClockTest, LocalOffsetFromTheTimeZone) {
  struct Row {
    const char* name;
    LONG bias, standardBias, daylightBias;
    bool daylight;
    bool fails;
    double seconds;
  } rows[] = {
      {"one hour east in winter", -60, 0, -60, false, false, 3600},
      {"one hour east in summer", -60, 0, -60, true, false, 7200},
      {"five hours west", 300, 0, -60, false, false, -18000},
      {"the call fails", -60, 0, -60, false, true, 0},
      {"UTC", 0, 0, 0, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Windows gives the bias in minutes as UTC minus local time, so the sign flips: -60 is one
    // hour east, +3600 s. The daylight bias counts only while daylight time is on: -(-60 - 60) *
    // 60 = 7200. In the winter rows it is set but has no effect.
    winauto::setTimeZone(row.bias, row.standardBias, row.daylightBias, row.daylight);
    // The failure applies to one call only, so it is armed just before the offset is read and is
    // used up before the next row. The offset then falls back to 0 instead of the zone's 3600.
    if (row.fails) winauto::failNextCalls("GetTimeZoneInformation", 1);
    EXPECT_EQ(Duration::localTimeZoneOffset(), seconds(static_cast<int64_t>(row.seconds), 0));
  }
}

TEST_F(CoreCalendarClockTest, TheLayersTimeZoneAnswers) {
  TIME_ZONE_INFORMATION zone;
  // This relies on the clean zone that the fixture leaves: no bias and no daylight time.
  EXPECT_EQ(GetTimeZoneInformation(&zone), DWORD{TIME_ZONE_ID_STANDARD});
  EXPECT_EQ(zone.Bias, 0);
  winauto::setTimeZone(-60, 0, -60, true);
  EXPECT_EQ(GetTimeZoneInformation(&zone), DWORD{TIME_ZONE_ID_DAYLIGHT});
  EXPECT_EQ(zone.Bias, -60);
  EXPECT_EQ(zone.DaylightBias, -60);
  // A null pointer is answered with the invalid code. This call comes before the failure is armed,
  // so it can't use it up.
  EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
  // The third argument is the error code that GetLastError reports after the failed call. Only one
  // call fails, so the last one answers with the daylight zone again.
  winauto::failNextCalls("GetTimeZoneInformation", 1, 5);
  EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
  EXPECT_EQ(GetLastError(), DWORD{5});
  EXPECT_EQ(GetTimeZoneInformation(&zone), DWORD{TIME_ZONE_ID_DAYLIGHT});
}

}  // namespace qdncoreCalendarTest
}  // namespace
