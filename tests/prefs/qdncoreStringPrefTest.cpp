// The text preference.

#include "qdncoreStringPref.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestCoreRegistry.h"

namespace {
namespace qdncoreStringPrefTest {

using namespace qdn;

// The handle holds no copy of the text: setValue writes through to the parsed node, so the node's
// own jsonText() already carries the new text.
TEST(StringPrefTest, ReadsAndWritesItsNodeAsStored) {
  qdntest::CoreRegistry registry;
  std::unique_ptr<core::PrefData> value(core::prefDataFromJSON(R"("2024-05-01")"));
  core::StringPref due(*value);
  EXPECT_EQ(due.value(), "2024-05-01");
  const std::string text = "caf\xc3\xa9 \"quoted\"\n";
  EXPECT_TRUE(due.setValue(text));
  EXPECT_EQ(due.value(), text);
  // Its JSON text gives the same text back.
  std::unique_ptr<core::PrefData> back(core::prefDataFromJSON(value->jsonText()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(core::StringPref(*back).value(), text);

  // A handle made over no node reads as empty text and refuses writes, since nothing could hold
  // them.
  core::StringPref empty;
  EXPECT_EQ(empty.value(), "");
  EXPECT_FALSE(empty.setValue("x"));
}

}  // namespace qdncoreStringPrefTest
}  // namespace
