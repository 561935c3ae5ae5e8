// Calendar dates: clamped construction, reading text, moving by durations,
// differences, setters and the one-letter formats.

#include "qdnplatDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
namespace qdnplatDateTest {

using qdn::plat::Date;
using qdn::plat::Duration;

// Most expectations compare this text rather than Date objects, so a failure prints a readable
// date on both sides.
std::string ymd(const Date& date) {
  return date.format("Y-m-d");
}

// Durations here are given in fractional days and turned into seconds: 1.9 days is 164160 seconds.
// Even 1e12 days is 8.64e16 seconds, which still fits 64 bits, so the extreme rows below test the
// shift by days and not an overflow in this helper.
Duration daysOf(double days) {
  return Duration::fromSeconds(days * 86400);
}

// Month and day are first brought into 1 to 12 and 1 to 31, so 2023-13-40 becomes 2023-12-31. A
// day that passes this but is missing from its month, as 30 February, gives 1970-01-01. A year
// outside 1970 to 9999 gives the whole bound, not just the bound's year: 1969-06-15 becomes
// 1970-01-01 and 10000-01-01 becomes 9999-12-31.
TEST(PlatDateTest, NumbersAreClampedIntoTheSupportedRange) {
  struct Row {
    int16_t year, month, day;
    const char* expected;
  } rows[] = {
      {2024, 2, 30, "1970-01-01"},  // a day the month does not have
      {2023, 13, 40, "2023-12-31"}, {2023, 0, 0, "2023-01-01"},   {1969, 6, 15, "1970-01-01"},
      {-5, 1, 1, "1970-01-01"},     {10000, 1, 1, "9999-12-31"},  {2024, 2, 29, "2024-02-29"},
      {2023, 4, 31, "1970-01-01"},  {9999, 12, 31, "9999-12-31"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.year) + "," + std::to_string(row.month) + "," + std::to_string(row.day));
    EXPECT_EQ(ymd(Date(row.year, row.month, row.day)), row.expected);
  }
  // The default date equals the fallback for numbers that form no date, so callers cannot tell the
  // two apart.
  EXPECT_EQ(ymd(Date()), "1970-01-01");
}

// Text that cannot be read gives 1970-01-01 instead of an error. Separators may repeat or lead,
// months may be names in either case, and what follows the day is ignored. The years reach back
// further than the numeric constructor's: 1850 is kept, while 1399 is refused. In the rows with
// raw bytes the literals are split because a hex escape would otherwise swallow the digits that
// follow it.
TEST(PlatDateTest, TextIsReadAsYearMonthDay) {
  struct Row {
    const char* text;
    const char* expected;
  } rows[] = {
      {"  2024-05-31\n ", "2024-05-31"}, {"\t2024-05-31\r\n", "2024-05-31"}, {"2024/May/31", "2024-05-31"},
      {"2024.may.31", "2024-05-31"},     {"2024 MAY 31", "2024-05-31"},     {"2024-5-3", "2024-05-03"},
      {"31-05-2024", "1970-01-01"},      {"", "1970-01-01"},                {"today", "1970-01-01"},
      {"2024-02-30", "1970-01-01"},      {"2024-13-01", "1970-01-01"},      {"1399-12-31", "1970-01-01"},
      {"1850-06-01", "1850-06-01"},  // kept: text is not clamped to 1970
      {"2024-05-31 12:00", "2024-05-31"}, {",2024--05//31", "2024-05-31"},
      // Text that is no date's form never reaches the reader's conversion
      // of numbers: a stray byte before five digits of the day or year, a
      // control byte, a byte of a UTF-8 sequence, a sign.
      {"2024-01-$12345", "1970-01-01"},  {"$12345-01-01", "1970-01-01"},   {"2024-01-\x01" "12345", "1970-01-01"},
      {"\xC3\xA9" "12345-01-01", "1970-01-01"}, {"2024-\xC3\xA9" "12345-01", "1970-01-01"}, {"+2024-01-01", "1970-01-01"},
      {"2024-01", "1970-01-01"},         {"2024-01-99999", "1970-01-01"},  {"99999999999999999999-01-01", "1970-01-01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ymd(Date(std::string(row.text))), row.expected);
  }
}

TEST(PlatDateTest, EveryDayWrittenAsYmdReadsBack) {
  // 1970 holds the lower bound and 2024 is a leap year, so 29 February is among the days read
  // back.
  for (int16_t year : {1970, 2024}) {
    Date date(year, 1, 1);
    // The loop ends when a step of one day reaches the next year. It could not be used for 9999: a
    // step past 9999-12-31 is clamped to that same day, so the year would never change. That is
    // why the last day is checked on its own below.
    while (date.year() == year) {
      ASSERT_EQ(Date(date.format("Y-m-d")), date) << date.format("Y-m-d");
      date += Duration(86400, 0);
    }
  }
  const Date last(9999, 12, 31);
  EXPECT_EQ(Date(last.format("Y-m-d")), last);
}

TEST(PlatDateTest, MovingTakesPartialDaysTowardTheEarlierDate) {
  const Date start(2024, 3, 10);
  struct Row {
    const char* name;
    Date from;
    // Selects + or -, so that a negative duration can be tried with both operators.
    bool forward;
    Duration by;
    const char* expected;
  } rows[] = {
      {"+1.9", start, true, daysOf(1.9), "2024-03-11"},
      {"+0.1", start, true, daysOf(0.1), "2024-03-10"},
      {"+(-0.1)", start, true, daysOf(-0.1), "2024-03-09"},
      {"+(-1.9)", start, true, daysOf(-1.9), "2024-03-08"},
      {"-0.1", start, false, daysOf(0.1), "2024-03-09"},
      {"-1.9", start, false, daysOf(1.9), "2024-03-08"},
      {"-(-0.1)", start, false, daysOf(-0.1), "2024-03-10"},
      {"-(-1.9)", start, false, daysOf(-1.9), "2024-03-11"},
      {"over the upper bound", Date(9999, 12, 30), true, daysOf(5), "9999-12-31"},
      {"under the lower bound", Date(1970, 1, 3), false, daysOf(5), "1970-01-01"},
      {"read before 1970", Date(std::string("1850-06-01")), true, daysOf(1), "1970-01-01"},
      {"past the library's years", Date(9999, 1, 1), true, daysOf(1e6), "9999-12-31"},
      {"before the library's years", Date(2024, 1, 1), true, daysOf(-1e6), "1970-01-01"},
      {"back past the library's years", Date(2024, 1, 1), false, daysOf(-3e6), "9999-12-31"},
      // Shifts that fit no 32-bit count: clamped by the sign, not converted.
      {"1e12 days forward", start, true, daysOf(1e12), "9999-12-31"},
      {"1e12 days back", start, false, daysOf(1e12), "1970-01-01"},
      {"-1e12 days forward", start, true, daysOf(-1e12), "1970-01-01"},
      {"-1e12 days back", start, false, daysOf(-1e12), "9999-12-31"},
      {"largest duration back", start, false, Duration(INT64_MAX, 0), "1970-01-01"},
      {"smallest duration back", start, false, Duration(INT64_MIN, 0), "9999-12-31"},
      {"smallest duration forward", start, true, Duration(INT64_MIN, 0), "1970-01-01"},
  };
  // INT64_MIN has no positive counterpart in 64 bits, so its rows hold only if subtraction finds
  // the direction without simply negating the seconds.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ymd(row.forward ? row.from + row.by : row.from - row.by), row.expected);
    // The compound operators must give the same day as the binary ones, clamping included. They
    // work on a copy because they change their left side.
    Date compound(row.from);
    if (row.forward) compound += row.by;
    else compound -= row.by;
    EXPECT_EQ(ymd(compound), row.expected);
  }
}

// The result is the receiver minus the argument. From 1970 to 2040 there are 25567 days, or
// 2208988800 seconds, which is more than a signed 32-bit integer holds (2147483647).
TEST(PlatDateTest, DifferenceCountsWholeDaysInSixtyFourBits) {
  const Duration forward = Date(2040, 1, 1).difference(Date(1970, 1, 1));
  EXPECT_EQ(forward, Duration(2208988800LL, 0));
  EXPECT_EQ(forward.days(), 25567);
  EXPECT_EQ(Date(1970, 1, 1).difference(Date(2040, 1, 1)), Duration(-2208988800LL, 0));
  EXPECT_EQ(Date(9999, 12, 31).difference(Date(1970, 1, 1)), Duration(2932896LL * 86400, 0));
  // Two days, not one, because 29 February 2024 lies between them.
  EXPECT_EQ(Date(2024, 3, 1).difference(Date(2024, 2, 28)), Duration(2 * 86400, 0));
}

// A setter clamps its own value first, then checks it against the two parts it leaves alone. Month
// 13 becomes 12 and is stored; month 2 on the 31st names no day, so the date stays as it was. This
// differs from the constructor, which falls back to 1970-01-01, and from its handling of years:
// setting 1900 on 5 May gives 1970-05-05.
TEST(PlatDateTest, SettersKeepTheDateWhenTheCombinationDoesNotExist) {
  struct Row {
    const char* name;
    Date start;
    // The three setters share one signature, so a single table can drive them all.
    void (Date::*set)(int16_t);
    int16_t value;
    const char* expected;
  } rows[] = {
      {"February on the 31st", Date(2024, 1, 31), &Date::setMonth, 2, "2024-01-31"},
      {"common year on 29 February", Date(2024, 2, 29), &Date::setYear, 2023, "2024-02-29"},
      {"day 31 in a 30-day month", Date(2024, 4, 5), &Date::setDay, 31, "2024-04-05"},
      {"year 1900", Date(2024, 5, 5), &Date::setYear, 1900, "1970-05-05"},
      {"year 12000", Date(2024, 5, 5), &Date::setYear, 12000, "9999-05-05"},
      {"day 0", Date(2024, 5, 5), &Date::setDay, 0, "2024-05-01"},
      {"month 13", Date(2024, 5, 5), &Date::setMonth, 13, "2024-12-05"},
      {"month -4", Date(2024, 5, 5), &Date::setMonth, -4, "2024-01-05"},
      {"leap year on 29 February", Date(2024, 2, 29), &Date::setYear, 2028, "2028-02-29"},
  };
  // The rows are not const because the setter changes the row's own start date.
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    (row.start.*row.set)(row.value);
    EXPECT_EQ(ymd(row.start), row.expected);
  }
}

// A letter that is no code is copied as it stands, and a backslash makes the next character
// literal. The day of the year counts from 1: 5 March 2024 is 31 + 29 + 5 = 65.
TEST(PlatDateTest, FormatsWriteTheDatesParts) {
  const Date date(2024, 3, 5);  // a Tuesday
  struct Row {
    const char* format;
    const char* text;
  } rows[] = {
      {"D, j M y", "Tue, 5 Mar 24"},
      {"N W z t", "2 10 65 31"},
      {"l \\t\\h\\e jS", "Tuesday the 5S"},
      {"\\Y-m-d", "Y-03-05"},
      {"F n m d Y", "March 3 03 05 2024"},
      {"L w S", "L w S"},  // no such codes
      {"d\\", "05"},       // a backslash at the end writes nothing
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(date.format(row.format), row.text);
  }
  EXPECT_EQ(Date(2024, 12, 25).format("d F Y z"), "25 December 2024 360");
}

// ISO weeks belong to the year that holds their Thursday, so 2024-12-30 is in week 1 and
// 2021-01-03 is still in week 53. Code using the week number must not pair it with the calendar
// year.
TEST(PlatDateTest, PartsFollowTheIsoWeekAndTheCalendar) {
  struct Row {
    Date date;
    int16_t dayOfWeek, week, daysInMonth, dayOfYear;
    // Sunday is where the two weekday numbers part: dayOfWeek() gives 0, the format code N gives
    // 7.
    const char* iso;
  } rows[] = {
      {Date(2024, 12, 30), 1, 1, 31, 365, "1"},
      {Date(2021, 1, 3), 0, 53, 31, 3, "7"},  // a Sunday
      {Date(2024, 2, 29), 4, 9, 29, 60, "4"},
      {Date(2023, 2, 1), 3, 5, 28, 32, "3"},
      {Date(2024, 12, 31), 2, 1, 31, 366, "2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ymd(row.date));
    EXPECT_EQ(row.date.dayOfWeek(), row.dayOfWeek);
    EXPECT_EQ(row.date.weekNumber(), row.week);
    EXPECT_EQ(row.date.daysInMonth(), row.daysInMonth);
    EXPECT_EQ(row.date.dayOfYear(), row.dayOfYear);
    EXPECT_EQ(row.date.format("N"), row.iso);
  }
}

TEST(PlatDateTest, CopiesOwnTheirValue) {
  Date a(2024, 3, 5);
  Date b(a);
  b.setDay(6);
  EXPECT_EQ(ymd(a), "2024-03-05");
  EXPECT_NE(a, b);
  a = b;
  EXPECT_EQ(a, b);
  // Assigning a date to itself must keep its value, here the 6th just taken from b.
  a = a;
  EXPECT_EQ(ymd(a), "2024-03-06");
}

}  // namespace qdnplatDateTest
}  // namespace
