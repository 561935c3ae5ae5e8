// The number preference: integers and doubles in one JSON number.

#include "qdncoreNumberPref.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "qdnTestCoreRegistry.h"

namespace {
namespace qdncoreNumberPrefTest {

using namespace qdn;

// Checks one number handle from both sides, writing an integer or a double and reading it back as
// either. It fixes the rounding, the text form, the replacement of values that JSON cannot hold,
// and the zero answers of handles without a number. Most tests start from a fresh node holding 0.
class NumberPrefTest : public ::testing::Test {
 protected:
  qdntest::CoreRegistry registry;
  // A number handle over a new node holding 0.
  core::NumberPref made() {
    std::unique_ptr<core::PrefData> value(core::prefDataFromJSON("0"));
    // The returned handle shares the record, so the number outlives `value`, which is deleted on
    // return.
    return core::NumberPref(*value);
  }
};

TEST_F(NumberPrefTest, ADoubleReadsAsAnIntegerRoundedHalfAwayFromZero) {
  struct Row {
    double stored;
    int64_t asInt;
  };
  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The stored double is not rounded:
  // it still reads as 2.5 afterwards.
  const Row rows[] = {{2.5, 3}, {-2.5, -3}, {2.4, 2}, {-2.4, -2}, {0.5, 1}, {-0.0, 0}};
  core::NumberPref number = made();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    EXPECT_TRUE(number.setDouble(row.stored));
    EXPECT_EQ(number.intValue(), row.asInt);
    EXPECT_EQ(number.doubleValue(), row.stored);
  }
}

TEST_F(NumberPrefTest, AnIntegerReadsAsADoubleAndIsWrittenWithoutAFraction) {
  core::NumberPref number = made();
  EXPECT_TRUE(number.setInt(7));
  EXPECT_EQ(number.doubleValue(), 7.0);
  EXPECT_EQ(number.intValue(), 7);
  EXPECT_EQ(number.jsonText(), "7");
  EXPECT_TRUE(number.setDouble(0.25));
  EXPECT_EQ(number.jsonText(), "0.25");
}

TEST_F(NumberPrefTest, NaNAndInfinitiesAreStoredAsFiniteNumbers) {
  core::NumberPref number = made();
  // NaN becomes 0 and an infinity becomes the largest finite double of its sign, and the write
  // still answers true.
  EXPECT_TRUE(number.setDouble(std::nan("")));
  EXPECT_EQ(number.doubleValue(), 0.0);
  EXPECT_TRUE(number.setDouble(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(number.doubleValue(), DBL_MAX);
  EXPECT_TRUE(number.setDouble(-std::numeric_limits<double>::infinity()));
  EXPECT_EQ(number.doubleValue(), -DBL_MAX);
}

TEST_F(NumberPrefTest, AnEmptyHandleOrOneOfAnotherKindReadsZeroAndChangesNothing) {
  core::NumberPref empty;
  EXPECT_EQ(empty.intValue(), 0);
  EXPECT_EQ(empty.doubleValue(), 0.0);
  EXPECT_FALSE(empty.setInt(1));
  EXPECT_FALSE(empty.setDouble(1.0));

  // The JSON value is the text "5", quotes included. It must not be parsed as a number, so it
  // reads as 0 and refuses the write.
  std::unique_ptr<core::PrefData> text(core::prefDataFromJSON(R"("5")"));
  core::NumberPref other(*text);
  EXPECT_EQ(other.intValue(), 0);
  EXPECT_FALSE(other.setInt(1));
  EXPECT_EQ(other.dataType(), core::PrefTypeString);
  EXPECT_EQ(text->jsonText(), R"("5")");
}

}  // namespace qdncoreNumberPrefTest
}  // namespace
