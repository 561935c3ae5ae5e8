// Date-times: seven clamped parts, seconds since 1970, moves across
// midnight, month ends, leap days and both bounds, differences and formats.

#include "qdnplatDateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
namespace qdnplatDateTimeTest {

using qdn::plat::Date;
using qdn::plat::DateTime;
using qdn::plat::Duration;

// All seven parts are in one text, so one comparison checks the date and the time down to the
// microsecond.
std::string full(const DateTime& value) {
  return value.format("Y-m-d H:i:s.u");
}

Duration daysOf(double days) {
  return Duration::fromSeconds(days * 86400);
}

// The date and each part of the time are corrected separately. 30 February turns the date into
// 1970-01-01, yet the time survives as 23:59:00.000005, from hour 25, minute 61 and second -1.
// Likewise year 10000 gives the last day but keeps midnight, unlike a move past the upper bound,
// which ends at the day's last microsecond.
TEST(PlatDateTimeTest, PartsClampEachOnItsOwn) {
  EXPECT_EQ(full(DateTime(2024, 2, 30, 25, 61, -1, 5)), "1970-01-01 23:59:00.000005");
  EXPECT_EQ(full(DateTime(2024, 3, 5, 13, 7, 9, 250000)), "2024-03-05 13:07:09.250000");
  EXPECT_EQ(full(DateTime(10000, 1, 1, 0, 0, 0, 0)), "9999-12-31 00:00:00.000000");
  EXPECT_EQ(full(DateTime()), "1970-01-01 00:00:00.000000");
}

// Fractions are cut to microseconds, not rounded: rounding 59.9999996 would carry into the next
// minute. The first second past the range, 253402300800, gives the last microsecond of 9999.
TEST(PlatDateTimeTest, SecondsSince1970) {
  struct Row {
    // Fractions such as .25 and .5 are exact in binary, so those rows do not depend on rounding in
    // the double.
    double seconds;
    const char* expected;
  } rows[] = {
      {1709644029.25, "2024-03-05 13:07:09.250000"},
      {0, "1970-01-01 00:00:00.000000"},
      {253402300799.5, "9999-12-31 23:59:59.500000"},
      {-1.5, "1970-01-01 23:59:59.000000"},  // before 1970: the time it denotes
      {59.9999996, "1970-01-01 00:00:59.999999"},
      {-17987443200.0, "1970-01-01 00:00:00.000000"},  // 1400-01-01
      // Outside the date library's years: clamped, not thrown.
      {-17987443200.5, "1970-01-01 00:00:00.000000"},
      {-1e18, "1970-01-01 00:00:00.000000"},
      {253402300800.0, "9999-12-31 23:59:59.999999"},
      {1e18, "9999-12-31 23:59:59.999999"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(full(DateTime(row.seconds)), row.expected);
  }
}

TEST(PlatDateTimeTest, MovingByDurations) {
  const DateTime lateEvening(2024, 3, 5, 23, 30, 0, 0);
  // The seven-part constructor clamps to 1970, so a start near 1400 has to be read from text and
  // put into the date member directly. Five days earlier is then below 1400.
  const DateTime fromText = [] {
    DateTime value;
    value.date = Date(std::string("1400-01-02"));
    return value;
  }();
  // Time that overflows a day is carried into the date. There are two kinds of lower clamp: a move
  // into 1969 corrects only the date and keeps the time, 23:00, while one below 1400 gives
  // midnight as well. The 30000-day rows are 2592000000 seconds, too many for a signed 32-bit
  // count.
  struct Row {
    const char* name;
    // The moves run while the table is built, so the loop below only compares their results.
    DateTime result;
    const char* expected;
  } rows[] = {
      {"across midnight", lateEvening + Duration(3600, 0), "2024-03-06 00:30:00.000000"},
      {"back across a leap day", DateTime(2024, 3, 1, 0, 30, 0, 0) - Duration(3600, 0), "2024-02-29 23:30:00.000000"},
      {"1.5 days", lateEvening + daysOf(1.5), "2024-03-07 11:30:00.000000"},
      {"across a month end", DateTime(2024, 4, 30, 22, 0, 0, 0) + Duration(3 * 3600, 0), "2024-05-01 01:00:00.000000"},
      {"across a year end", DateTime(2023, 12, 31, 23, 59, 59, 999999) + Duration(0, 1), "2024-01-01 00:00:00.000000"},
      {"onto a leap day", DateTime(2024, 2, 28, 12, 0, 0, 0) + daysOf(1), "2024-02-29 12:00:00.000000"},
      {"30000 days", DateTime(2000, 1, 1, 6, 15, 0, 0) + daysOf(30000), "2082-02-19 06:15:00.000000"},
      {"back 30000 days", DateTime(2082, 2, 19, 6, 15, 0, 0) - daysOf(30000), "2000-01-01 06:15:00.000000"},
      {"past the upper bound", DateTime(9999, 12, 31, 12, 0, 0, 0) + daysOf(1), "9999-12-31 23:59:59.999999"},
      {"below 1400", fromText - daysOf(5), "1970-01-01 00:00:00.000000"},
      {"into 1969", DateTime(1970, 1, 1, 1, 0, 0, 0) - Duration(7200, 0), "1970-01-01 23:00:00.000000"},
      {"negative forward past 1400", DateTime(2024, 1, 1, 0, 0, 0, 0) + daysOf(-1e6), "1970-01-01 00:00:00.000000"},
      {"negative back past 9999", DateTime(2024, 1, 1, 0, 0, 0, 0) - daysOf(-3e6), "9999-12-31 23:59:59.999999"},
      {"a negative rest", DateTime(2024, 3, 5, 0, 0, 0, 0) + Duration(-90, -500000), "2024-03-04 23:58:29.500000"},
      // Day counts that fit no 32-bit integer: clamped by the sign.
      {"1e12 days", lateEvening + daysOf(1e12), "9999-12-31 23:59:59.999999"},
      {"back 1e12 days", lateEvening - daysOf(1e12), "1970-01-01 00:00:00.000000"},
      {"-1e12 days", lateEvening + daysOf(-1e12), "1970-01-01 00:00:00.000000"},
      {"largest duration", lateEvening + Duration(INT64_MAX, 0), "9999-12-31 23:59:59.999999"},
      {"smallest duration back", lateEvening - Duration(INT64_MIN, 0), "9999-12-31 23:59:59.999999"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(full(row.result), row.expected);
  }
  // The compound operators cross midnight both ways: 23:30 plus one hour is 00:30 on the 6th, and
  // two hours less is 22:30 on the 5th.
  DateTime moved(lateEvening);
  moved += Duration(3600, 0);
  moved -= Duration(7200, 0);
  EXPECT_EQ(full(moved), "2024-03-05 22:30:00.000000");
}

// The dates differ by 86400 seconds and the times by -82800, which adds up to the 3600 expected.
// In the last case one second and -250000 microseconds must come out as 750000 microseconds.
TEST(PlatDateTimeTest, DifferenceAddsTheDatesAndTheTimes) {
  const DateTime after(2024, 3, 6, 0, 30, 0, 0);
  const DateTime before(2024, 3, 5, 23, 30, 0, 0);
  EXPECT_EQ(after.difference(before), Duration(3600, 0));
  EXPECT_EQ(before.difference(after), Duration(-3600, 0));
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 1, 250000).difference(DateTime(2024, 3, 5, 0, 0, 0, 500000)),
            Duration(0, 750000));
}

// Date and time codes work in one format string. Letters such as t and h in plain words need a
// backslash, or they would be replaced by the month's length and the hour. A backslash before a
// character that is no code, as the hyphen, is dropped too.
TEST(PlatDateTimeTest, FormatsUseBothLetterSetsAndEscapes) {
  const DateTime value(2024, 3, 5, 13, 7, 9, 0);
  struct Row {
    const char* format;
    const char* text;
  } rows[] = {
      {"Y-m-d H:i:s", "2024-03-05 13:07:09"},
      {"D, d M Y g:i a", "Tue, 05 Mar 2024 1:07 pm"},
      {"\\Y\\-m H", "Y-03 13"},
      {"l \\t\\h\\e jS \\a\\t G\\h", "Tuesday the 5S at 13h"},
      {"N W z t F y A h u", "2 10 65 31 March 24 PM 01 000000"},
      {"L w\\", "L w"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(value.format(row.format), row.text);
  }
}

// Equality needs both halves to match, so the time and the date are changed in turn. Each change
// to b also shows that a holds its own copy, after construction and after assignment.
TEST(PlatDateTimeTest, EqualityAndCopies) {
  DateTime a(2024, 3, 5, 13, 7, 9, 0);
  DateTime b(a);
  EXPECT_EQ(a, b);
  b.time.setSecond(10);
  EXPECT_NE(a, b);
  a = b;
  EXPECT_EQ(a, b);
  b.date.setDay(6);
  EXPECT_NE(a, b);
}

}  // namespace qdnplatDateTimeTest
}  // namespace
