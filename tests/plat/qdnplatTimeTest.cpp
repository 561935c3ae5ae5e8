// Durations and times of day: fields, arithmetic through seconds, clamping,
// wrapping around midnight, differences and the one-letter formats.

#include "qdnplatTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
namespace qdnplatTimeTest {

using qdn::plat::Duration;
using qdn::plat::Time;

// Checks the two value types mostly through tables: a row's result is computed while the table is
// built, then a loop compares it with the expected fields or text, and SCOPED_TRACE names the row
// that failed. Duration results are compared field by field. Time results mostly pass through this
// helper, whose text shows hour, minute, second and six-digit microsecond, so one string
// comparison covers all four parts. Where a test changes one object step by step, each expectation
// depends on the steps before it.
std::string hmsu(const Time& time) {
  return time.format("H:i:s.u");
}

TEST(PlatDurationTest, FieldsAreStoredAsGivenAndComparedExactly) {
  // Equality looks at the two fields, not at the length: both values last one second, but the
  // constructor does not carry 1000000 microseconds into the seconds.
  EXPECT_NE(Duration(1, 0), Duration(0, 1000000));
  EXPECT_EQ(Duration(1, 0).seconds(), Duration(0, 1000000).seconds());
  EXPECT_EQ(Duration(), Duration(0, 0));
  const Duration odd(5, -2500000);
  EXPECT_EQ(odd.wholeSeconds(), 5);
  EXPECT_EQ(odd.microseconds(), -2500000);
  EXPECT_EQ(odd.seconds(), 2.5);
}

TEST(PlatDurationTest, ArithmeticGoesThroughSecondsAndRounds) {
  // Results are split toward zero, so both fields share a sign: 1 - 2.5 = -1.5 s gives -1 and
  // -500000, not -2 and 500000. Rounding is to the nearest microsecond, so 2/3 us becomes 1. By
  // contrast, negated() flips each field separately and leaves mixed signs as they are.
  struct Row {
    const char* name;
    Duration result;
    int64_t seconds;
    int32_t microseconds;
  } rows[] = {
      {"1.5 s x 3", Duration(1, 500000) * 3, 4, 500000},
      {"1 s - 2.5 s", Duration(1, 0) - Duration(2, 500000), -1, -500000},
      {"sum of mixed fields", Duration(5, -2500000) + Duration(0, 250000), 2, 750000},
      {"10 s / 4", Duration(10, 0) / 4, 2, 500000},
      {"1 us / 3", Duration(0, 1) / 3, 0, 0},
      {"2 us / 3", Duration(0, 2) / 3, 0, 1},
      {"negated", Duration(2, 300000).negated(), -2, -300000},
      {"negated odd fields", Duration(5, -2500000).negated(), -5, 2500000},
      // At the ends of the fields the negation is held at the largest value.
      {"negated most negative", Duration(INT64_MIN, INT32_MIN).negated(), INT64_MAX, INT32_MAX},
      {"negated largest", Duration(INT64_MAX, INT32_MAX).negated(), -INT64_MAX, -INT32_MAX},
      {"negated most negative seconds", Duration(INT64_MIN, 7).negated(), INT64_MAX, -7},
      {"from -1.5 s", Duration::fromSeconds(-1.5), -1, -500000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both fields are checked because seconds() would give the same sum for a differently split
    // result.
    EXPECT_EQ(row.result.wholeSeconds(), row.seconds);
    EXPECT_EQ(row.result.microseconds(), row.microseconds);
  }
  Duration d(1, 500000);
  d *= 2;
  EXPECT_EQ(d, Duration(3, 0));
  d /= 4;
  EXPECT_EQ(d, Duration(0, 750000));
  d += Duration(1, 0);
  EXPECT_EQ(d, Duration(1, 750000));
  d -= Duration(2, 0);
  EXPECT_EQ(d, Duration(0, -250000));
}

TEST(PlatDurationTest, DerivedLengths) {
  EXPECT_EQ(Duration(129600, 0).days(), 1.5);
  // A year counts as 365 days, with no allowance for leap years.
  EXPECT_EQ(Duration(365 * 86400, 0).years(), 1.0);
  EXPECT_EQ(Duration(5400, 0).hours(), 1.5);
  EXPECT_EQ(Duration(90, 0).minutes(), 1.5);
  EXPECT_EQ(Duration(-1, -250000).seconds(), -1.25);
}

TEST(PlatTimeTest, PartsAndSecondsAreClamped) {
  // The parts constructor clamps each part alone and carries nothing: 75 seconds become 59 and the
  // minute stays 0. The seconds constructor rounds to microseconds, so 86399.9999996 reaches 86400
  // while 86399.9999994 stays at 23:59:59.999999.
  struct Row {
    const char* name;
    Time time;
    const char* expected;
  } rows[] = {
      {"parts 25, -3, 75, 2000000", Time(25, -3, 75, 2000000), "23:00:59.999999"},
      {"parts 13, 7, 9, 42", Time(13, 7, 9, 42), "13:07:09.000042"},
      {"3725.5 s", Time(3725.5), "01:02:05.500000"},
      {"-10 s", Time(-10.0), "00:00:00.000000"},
      {"86399.9999996 s", Time(86399.9999996), "00:00:00.000000"},
      {"90000 s", Time(90000.0), "00:00:00.000000"},
      {"86399.9999994 s", Time(86399.9999994), "23:59:59.999999"},
      {"default", Time(), "00:00:00.000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hmsu(row.time), row.expected);
  }
}

TEST(PlatTimeTest, TheEndOfTheDayReadsAsMidnightButIsNotMidnight) {
  // 86399.9999996 s carries into 1970-01-02 00:00:00, like 86400 s itself.
  for (double seconds : {86399.9999996, 86400.0, 90000.0}) {
    SCOPED_TRACE(seconds);
    const Time end(seconds);
    EXPECT_EQ(end.secondsSinceMidnight(), 0);
    EXPECT_EQ(end.hour(), 0);
    EXPECT_NE(end, Time());
    // 90000 s is held at the end of the day; wrapping would have given 01:00:00.
    EXPECT_EQ(end, Time(86400.0));
  }
}

TEST(PlatTimeTest, FormatsWriteTheTimesParts) {
  // The rows cover hours 0 and 12, which both read 12 on the 12-hour clock, a backslash that makes
  // the next letter literal, a lone trailing backslash that writes nothing, and characters without
  // a meaning, which are copied.
  struct Row {
    Time time;
    const char* format;
    const char* text;
  } rows[] = {
      {Time(12, 30, 5, 0), "g:i A", "12:30 PM"},   {Time(0, 30, 5, 0), "g:i A", "12:30 AM"},
      {Time(13, 7, 9, 0), "h:i:s a", "01:07:09 pm"}, {Time(22, 0, 0, 0), "h", "10"},
      {Time(0, 0, 0, 42), "u", "000042"},          {Time(9, 0, 0, 0), "\\H\\H H", "HH 09"},
      {Time(9, 5, 3, 0), "G g h a", "9 9 09 am"},   {Time(0, 0, 0, 0), "h G", "12 0"},
      {Time(11, 0, 0, 0), "h A", "11 AM"},         {Time(21, 0, 0, 0), "h", "09"},
      {Time(9, 0, 0, 0), "H\\", "09"},             {Time(9, 0, 0, 0), "x-y", "x-y"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(row.time.format(row.format), row.text);
  }
}

TEST(PlatTimeTest, MovingWrapsAroundMidnight) {
  // The 49-hour row needs more than one day added back: 36000 - 176400 = -140400 s, and two days
  // more give 32400 s, which is 09:00.
  struct Row {
    const char* name;
    Time result;
    const char* expected;
  } rows[] = {
      {"23:00 + 2 h", Time(23, 0, 0, 0) + Duration(7200, 0), "01:00:00.000000"},
      {"01:00 - 2 h", Time(1, 0, 0, 0) - Duration(7200, 0), "23:00:00.000000"},
      {"10:00 + 48 h", Time(10, 0, 0, 0) + Duration(172800, 0), "10:00:00.000000"},
      {"10:00 - 1.5 s", Time(10, 0, 0, 0) - Duration(1, 500000), "09:59:58.500000"},
      {"10:00 + 24 h", Time(10, 0, 0, 0) + Duration(86400, 0), "10:00:00.000000"},
      {"10:00 - 49 h", Time(10, 0, 0, 0) - Duration(49 * 3600, 0), "09:00:00.000000"},
      {"00:00 + -1 s", Time() + Duration(-1, 0), "23:59:59.000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hmsu(row.result), row.expected);
  }
  Time t(23, 0, 0, 0);
  t += Duration(3600, 0);
  EXPECT_EQ(hmsu(t), "00:00:00.000000");
  t -= Duration(1, 0);
  EXPECT_EQ(hmsu(t), "23:59:59.000000");
}

TEST(PlatTimeTest, DifferencesAreNotWrapped) {
  // The result is 3600 - 82800 = -79200 s, not the two hours forward across midnight.
  EXPECT_EQ(Time(1, 0, 0, 0).difference(Time(23, 0, 0, 0)), Duration(-79200, 0));
  EXPECT_EQ(Time(0, 0, 1, 250000).difference(Time(0, 0, 0, 500000)), Duration(0, 750000));
  EXPECT_EQ(Time(0, 0, 0, 500000).difference(Time(0, 0, 1, 250000)), Duration(0, -750000));
}

TEST(PlatTimeTest, SettersClampOnePartAndKeepTheOthers) {
  Time t(13, 7, 9, 42);
  t.setHour(30);
  EXPECT_EQ(hmsu(t), "23:07:09.000042");
  t.setMinute(-1);
  EXPECT_EQ(hmsu(t), "23:00:09.000042");
  t.setSecond(61);
  EXPECT_EQ(hmsu(t), "23:00:59.000042");
  t.setMicrosecond(-5);
  EXPECT_EQ(hmsu(t), "23:00:59.000000");
  // Unlike the setters above, this replaces all four parts at once: 3725.5 s is 1 h, 2 min and 5.5
  // s.
  t.setSecondsSinceMidnight(3725.5);
  EXPECT_EQ(hmsu(t), "01:02:05.500000");
  EXPECT_EQ(t.secondsSinceMidnight(), 3725.5);
  Time copy(t);
  copy.setHour(5);
  // Changing the copy's hour must leave the source at 1, so the two share no state.
  EXPECT_EQ(t.hour(), 1);
  t = copy;
  EXPECT_EQ(t, copy);
}

}  // namespace qdnplatTimeTest
}  // namespace
