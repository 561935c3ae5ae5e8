// The Boolean preference.

#include "qdncoreBoolPref.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestCoreRegistry.h"
#include "qdncoreStringPref.h"

namespace {
namespace qdncoreBoolPrefTest {

using namespace qdn;

// Checks the Boolean handle over values parsed from JSON. It shares the value's data, so a write
// through it changes the text of the original. Without a value, or over one of another kind, it
// reads false and refuses writes.
TEST(BoolPrefTest, ReadsAndWritesItsNode) {
  qdntest::CoreRegistry registry;
  std::unique_ptr<core::PrefData> value(core::prefDataFromJSON("false"));
  core::BoolPref flag(*value);
  EXPECT_FALSE(flag.value());
  EXPECT_TRUE(flag.setValue(true));
  EXPECT_TRUE(flag.value());
  EXPECT_EQ(value->jsonText(), "true");

  core::BoolPref empty;
  EXPECT_FALSE(empty.value());
  EXPECT_FALSE(empty.setValue(true));
  EXPECT_FALSE(empty.value());
}

TEST(BoolPrefTest, AHandleOverATextReadsFalseAndKeepsItsType) {
  qdntest::CoreRegistry registry;
  std::unique_ptr<core::PrefData> value(core::prefDataFromJSON(R"("true")"));
  core::BoolPref flag(*static_cast<core::StringPref*>(value.get()));
  EXPECT_FALSE(flag.value());
  // The text spells true, yet nothing is converted: the stored kind decides.
  EXPECT_FALSE(flag.setValue(true));
  EXPECT_EQ(flag.dataType(), core::PrefTypeString);
  EXPECT_EQ(value->jsonText(), R"("true")");
}

}  // namespace qdncoreBoolPrefTest
}  // namespace
