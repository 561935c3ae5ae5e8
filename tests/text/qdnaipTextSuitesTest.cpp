// The text-engine suite set.

#include "qdnaipTextSuites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTextFixture.h"

namespace {

using qdntest::TestHost;

class TextSuitesTest : public TestHost {
 protected:
  // Function 0 of the basic log is the acquire, so releases drop out. An entry is the suite name,
  // a space and the version asked for.
  std::vector<std::string> hostAcquires() {
    std::vector<std::string> names;
    for (const auto& call : host().basicCalls())
      if (call.function == 0) names.push_back(call.suite + " " + std::to_string(call.version));
    return names;
  }
};

TEST_F(TextSuitesTest, TheWholeSetIsAcquiredOnceInOrderAfterTheExtraSuite) {
  size_t count = 0;
  const qdn::aip::TextEngineSuite* suites = qdn::aip::textEngineSuites(count);
  ASSERT_EQ(count, 91u);
  EXPECT_EQ(std::string(suites[0].name), "ATE ApplicationPaint Suite");
  EXPECT_EQ(std::string(suites[86].name), "ATE WordsIterator Suite");
  EXPECT_EQ(std::string(suites[90].name), "ATE ListStyleSet Suite");

  // The suite passed in is asked for ahead of the set, which is why the expected list begins with
  // it and the table's entries follow in table order.
  qdn::aip::acquireTextEngineSuites(&qdn::aip::textFrameSuite());
  std::vector<std::string> expected{"AI Text Frame Suite 4"};
  for (size_t i = 0; i < count; ++i) expected.push_back(std::string(suites[i].name) + " " + std::to_string(suites[i].version));
  EXPECT_EQ(hostAcquires(), expected);
  for (size_t i = 0; i < count; ++i) EXPECT_NE(*suites[i].pointer, nullptr) << suites[i].name;
  EXPECT_NE(ATE::sTextRange, nullptr);

  host().clearLog();
  qdn::aip::acquireTextEngineSuites(&qdn::aip::textFrameSuite());
  EXPECT_TRUE(host().basicCalls().empty()) << "held suites cost no host call";
}

// A suite that the host does not give was once left behind as one Suite
// object per attempt; now each attempt leaves nothing, and asks again.
TEST_F(TextSuitesTest, AMissingSuiteLeavesNothingBehindAndIsAskedForAgain) {
  host().withdrawSuite("ATE Spell Suite", 102);
  qdn::aip::acquireTextEngineSuites();
  // The second pass asks only for what is still missing, so the withdrawn suite is requested twice
  // while the 90 held ones stay as they are.
  qdn::aip::acquireTextEngineSuites();
  EXPECT_EQ(ATE::sSpell, nullptr);
  size_t spellRequests = 0;
  for (const auto& call : host().basicCalls())
    if (call.suite == "ATE Spell Suite") ++spellRequests;
  EXPECT_EQ(spellRequests, 2u);
  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(globals->suites.size(), 90u);
  // A use count left for a suite that was not obtained would make it look held.
  EXPECT_FALSE(globals->suiteUseCounts.contains({"ATE Spell Suite", 102}));

  host().restoreSuite("ATE Spell Suite", 102);
  qdn::aip::acquireTextEngineSuites();
  // One more pass is enough to fill the gap: the pointer is set and the registry grows from 90 to
  // 91.
  EXPECT_NE(ATE::sSpell, nullptr);
  EXPECT_EQ(globals->suites.size(), 91u);
}

TEST_F(TextSuitesTest, ReleasingAllSuitesUnsetsTheSetsPointers) {
  qdn::aip::acquireTextEngineSuites(&qdn::aip::textFrameSuite());
  qdn::aip::releaseAllSuites();
  size_t count = 0;
  const qdn::aip::TextEngineSuite* suites = qdn::aip::textEngineSuites(count);
  // The table holds the addresses of the global suite pointers, so this reads the globals
  // themselves. One left set would point at a suite already given back.
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(*suites[i].pointer, nullptr) << suites[i].name;
  EXPECT_EQ(qdn::aip::sAITextFrame, nullptr);
  EXPECT_TRUE(host().suitesStillAcquired().empty());
}

}  // namespace
