// Held host suites, acquired through the simulated host's basic suite.

#include "qdnaipSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnaipPluginGlobals.h"

namespace {
namespace qdnaipSuiteTest {

using qdn::aip::Suite;

// Suites with one function, offered only to this test.
struct ProbeSuite {
  SPErr (*Probe)(int* out);
};
// The 0 is the function number that the probes pass to VH_ENTER and that a test gives to wasCalled
// to ask for this function.
SP_SUITE_FUNCTION(ProbeSuite, Probe, 0);

// Each probe writes its own number, so a result tells which table was called, and a value still at
// 0 tells that none was.
SPErr probeA(int* out) {
  VH_ENTER("Test Probe A", 1, 0);
  *out = 1;
  return kSPNoError;
}
SPErr probeB(int* out) {
  VH_ENTER("Test Probe B", 2, 0);
  *out = 2;
  return kSPNoError;
}
SPErr probeC(int* out) {
  VH_ENTER("Test Probe C", 3, 0);
  *out = 3;
  return kSPNoError;
}
const ProbeSuite kProbeA = {&probeA};
const ProbeSuite kProbeB = {&probeB};
const ProbeSuite kProbeC = {&probeC};
// These objects register the tables during static initialization, before any test runs. The host
// hands out the address given here, which is why the tests compare pointers with &kProbeA and not
// the contents.
vhost::SuiteRegistration registerA("Test Probe A", 1, &kProbeA);
vhost::SuiteRegistration registerB("Test Probe B", 2, &kProbeB);
vhost::SuiteRegistration registerC("Test Probe C", 3, &kProbeC);

// The process-wide pointers of the probe suites.
const ProbeSuite* sProbeA = nullptr;
const ProbeSuite* sProbeB = nullptr;
const ProbeSuite* sProbeC = nullptr;

// Suite fills and clears its table pointer through an untyped address. Passing the variable by
// reference keeps that address the variable's own, so it has to outlive the Suite that is built on
// it.
const void** slot(const ProbeSuite*& pointer) { return reinterpret_cast<const void**>(&pointer); }

// The error the host is told to answer when a test makes an acquisition or a release fail.
constexpr SPErr kRefused = SPFourCC("NoNo");

class SuiteTest : public qdntest::TestHost {
 protected:
  // The pointers outlive a single test, so one left set would reach the next. They are checked
  // after the base teardown, and then cleared in any case, because a failed EXPECT does not stop
  // the run.
  void TearDown() override {
    TestHost::TearDown();
    EXPECT_EQ(sProbeA, nullptr);
    EXPECT_EQ(sProbeB, nullptr);
    EXPECT_EQ(sProbeC, nullptr);
    sProbeA = sProbeB = sProbeC = nullptr;
  }

  // In the host's basic suite, function 0 is the acquisition and function 1 the release. Refused
  // calls are counted too.
  size_t hostAcquires(const std::string& name) const { return basicCalls(0, name); }
  size_t hostReleases(const std::string& name) const { return basicCalls(1, name); }
  // Matches on the name alone and ignores the version, which is enough here because each probe
  // suite is registered under one version.
  size_t basicCalls(int function, const std::string& name) const {
    size_t n = 0;
    for (const auto& call : vhost::Host::instance().basicCalls())
      if (call.function == function && call.suite == name) ++n;
    return n;
  }
  // Copies the list into a vector, so that its contents and order can be compared with a literal.
  std::vector<Suite*> suiteList() const {
    const auto& suites = qdn::aip::pluginGlobals()->suites;
    return {suites.begin(), suites.end()};
  }
};

// The use count belongs to the pair of name and version, not to the object. Here two objects take
// it from 0 to 1, 2, 1 and 0, and the host hears of the first step up and the last step down.
TEST_F(SuiteTest, OnlyTheFirstAcquireAndTheLastReleaseReachTheHost) {
  Suite* first = new Suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_EQ(first->useCount(), 0);
  EXPECT_EQ(hostAcquires("Test Probe A"), 0u);  // constructing acquires nothing
  ASSERT_TRUE(first->acquire());
  EXPECT_EQ(sProbeA, &kProbeA);
  EXPECT_EQ(first->pointer(), &kProbeA);
  EXPECT_EQ(suiteList(), std::vector<Suite*>{first});

  Suite* second = new Suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_TRUE(second->acquire());
  EXPECT_EQ(first->useCount(), 2);
  EXPECT_EQ(hostAcquires("Test Probe A"), 1u);
  // The second object found the pair already held, so it is counted but not listed. The list keeps
  // the object whose acquisition reached the host.
  EXPECT_EQ(suiteList(), std::vector<Suite*>{first});

  EXPECT_TRUE(second->release());
  EXPECT_EQ(first->useCount(), 1);
  EXPECT_EQ(hostReleases("Test Probe A"), 0u);
  EXPECT_EQ(sProbeA, &kProbeA);

  EXPECT_TRUE(first->release());
  EXPECT_EQ(first->useCount(), 0);
  EXPECT_EQ(hostReleases("Test Probe A"), 1u);
  EXPECT_EQ(sProbeA, nullptr);
  EXPECT_TRUE(suiteList().empty());
  EXPECT_EQ(host().acquireCount("Test Probe A", 1), 0);

  // Off the list again, both objects are ours; at count 0 neither calls the host.
  delete second;
  delete first;
  EXPECT_EQ(hostReleases("Test Probe A"), 1u);
}

TEST_F(SuiteTest, ReleaseAtCountZeroOrWithoutTable) {
  // A table in the pointer but no acquisition counted: nothing goes below 0.
  Suite unheld("Test Probe B", 2, slot(sProbeB));
  // Set by hand, so that the release does not stop at a null pointer and has to deal with the
  // count of 0 itself.
  sProbeB = &kProbeB;
  EXPECT_TRUE(unheld.release());
  EXPECT_EQ(unheld.useCount(), 0);
  // Put back before unheld is destroyed and before the teardown, which expects null.
  sProbeB = nullptr;

  // The suite held through one pointer; released through a null one.
  Suite* held = new Suite("Test Probe A", 1, slot(sProbeA));
  ASSERT_TRUE(held->acquire());
  // The pair has a count of 1, but this pointer never received the table. Releasing through it has
  // to fail without taking away the use that held still has.
  const ProbeSuite* other = nullptr;
  Suite viaNull("Test Probe A", 1, slot(other));
  EXPECT_FALSE(viaNull.release());
  EXPECT_EQ(held->useCount(), 1);
  EXPECT_EQ(hostReleases("Test Probe B") + hostReleases("Test Probe A"), 0u);
  // held is on the suite list, so releaseAllSuites takes care of it and the test does not delete
  // it.
  qdn::aip::releaseAllSuites();
}

// The basic suite is what other suites are acquired with, so it is there from the start. Acquire
// and release answer true for it without a count, a list entry or a host call.
TEST_F(SuiteTest, TheBasicSuiteIsNeverCountedOrAcquired) {
  // A local copy, so that a release which cleared its pointer would show up in the last check
  // without harming the real one.
  const SPBasicSuite* basic = qdn::aip::basicSuite;
  {
    Suite suite(kSPBasicSuite, kSPBasicSuiteVersion, reinterpret_cast<const void**>(&basic));
    EXPECT_TRUE(qdn::aip::pluginGlobals()->suiteUseCounts.empty());
    EXPECT_TRUE(suite.acquire());
    EXPECT_TRUE(suite.release());
    EXPECT_EQ(suite.useCount(), 0);
  }
  EXPECT_TRUE(host().basicCalls().empty());
  EXPECT_EQ(basic, qdn::aip::basicSuite);
}

// The order B, A, C is neither alphabetical nor that of the declarations, so the releases C, A, B
// can only follow from the order of acquisition. The second use of A must not move it.
TEST_F(SuiteTest, ReleaseAllSuitesGivesThemBackLastAcquiredFirst) {
  ASSERT_NE(qdn::aip::suite(sProbeB, "Test Probe B", 2), nullptr);
  ASSERT_NE(qdn::aip::suite(sProbeA, "Test Probe A", 1), nullptr);
  ASSERT_NE(qdn::aip::suite(sProbeC, "Test Probe C", 3), nullptr);
  // Used again: already held, the host is not asked.
  ASSERT_EQ(qdn::aip::suite(sProbeA, "Test Probe A", 1), &kProbeA);
  EXPECT_EQ(suiteList().size(), 3u);

  qdn::aip::releaseAllSuites();
  std::vector<std::string> order;
  for (const auto& call : host().basicCalls()) order.push_back(std::to_string(call.function) + " " + call.suite);
  // Four uses make three acquisitions, because the repeated A is answered from its pointer.
  EXPECT_EQ(order, (std::vector<std::string>{"0 Test Probe B", "0 Test Probe A", "0 Test Probe C",
                                             "1 Test Probe C", "1 Test Probe A", "1 Test Probe B"}));
  EXPECT_EQ(sProbeA, nullptr);
  EXPECT_EQ(sProbeB, nullptr);
  EXPECT_EQ(sProbeC, nullptr);
  EXPECT_TRUE(qdn::aip::pluginGlobals()->suiteUseCounts.empty());
  EXPECT_TRUE(suiteList().empty());
}

// Both objects share the count and sProbeA, so destroying the temporary one takes the count from 1
// to 0 and clears the pointer under the object that acquired it.
TEST_F(SuiteTest, UseCountOfAnErasedEntryIsZero) {
  Suite* held = new Suite("Test Probe A", 1, slot(sProbeA));
  ASSERT_TRUE(held->acquire());
  // Deleting another object of the pair releases once and forgets the count.
  delete new Suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_EQ(held->useCount(), 0);
  // A count of 0 alone could not tell an erased entry from one that had merely reached 0, so the
  // map is asked as well.
  EXPECT_FALSE(qdn::aip::pluginGlobals()->suiteUseCounts.contains({"Test Probe A", 1}));
  EXPECT_EQ(sProbeA, nullptr);
  qdn::aip::releaseAllSuites();
}

// The near misses are another version, another name, a trailing space, other case and a mere
// prefix.
TEST_F(SuiteTest, EqualityIsSameNameAndVersion) {
  const ProbeSuite* pointer = nullptr;
  Suite suite("Test Probe A", 1, slot(pointer));
  struct Row {
    const char* name;
    int version;
    bool equal;
  };
  const Row rows[] = {{"Test Probe A", 1, true},  {"Test Probe A", 2, false}, {"Test Probe B", 1, false},
                      {"Test Probe A ", 1, false}, {"test probe a", 1, false}, {"Test Probe", 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.version));
    const ProbeSuite* otherPointer = nullptr;
    // Built on a pointer of its own, which shows that the pointer plays no part in the comparison.
    Suite other(row.name, row.version, slot(otherPointer));
    EXPECT_EQ(suite == &other, row.equal);
  }
  EXPECT_FALSE(suite == nullptr);
}

// Regression: a refused acquisition used to leave its count at 1 and its
// object on the suite list, so the next use answered "acquired" with a null
// table, and every retry added another object.
TEST_F(SuiteTest, ARefusedAcquisitionLeavesNothingBehindAndIsRetried) {
  // Function 0 is refused three times, once for each attempt of the loop, so the fourth request
  // goes through.
  host().failFunction(kSPBasicSuite, kSPBasicSuiteVersion, 0, kRefused, 3);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    int value = 0;
    if (const ProbeSuite* probe = qdn::aip::suite(sProbeA, "Test Probe A", 1)) probe->Probe(&value);
    EXPECT_EQ(value, 0);
    // The count grows by one with each attempt, so a refusal is not remembered and the host is
    // asked afresh.
    EXPECT_EQ(hostAcquires("Test Probe A"), size_t(attempt));
    EXPECT_TRUE(suiteList().empty());
    EXPECT_TRUE(qdn::aip::pluginGlobals()->suiteUseCounts.empty());
  }
  EXPECT_FALSE(host().wasCalled("Test Probe A", 1, 0));

  // The host gives it now.
  const ProbeSuite* probe = qdn::aip::suite(sProbeA, "Test Probe A", 1);
  ASSERT_EQ(probe, &kProbeA);
  // Three refused requests and the one that was granted.
  EXPECT_EQ(hostAcquires("Test Probe A"), 4u);
  EXPECT_EQ(suiteList().size(), 1u);
  EXPECT_EQ(suiteList().front()->useCount(), 1);
}

TEST_F(SuiteTest, ARefusedFirstAcquireIsUndoneAndLaterAcquiresAskAgain) {
  host().failFunction(kSPBasicSuite, kSPBasicSuiteVersion, 0, kRefused, 1);
  Suite* suite = new Suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_FALSE(suite->acquire());
  EXPECT_EQ(sProbeA, nullptr);
  EXPECT_EQ(suite->useCount(), 0);
  EXPECT_TRUE(suiteList().empty());
  // The pointer is null, so the answer is false, as for a release through a pointer that never got
  // the table.
  EXPECT_FALSE(suite->release());  // nothing held: the host is not called
  EXPECT_EQ(hostReleases("Test Probe A"), 0u);

  // Another object of the pair asks the host again instead of answering
  // true on a count without table.
  Suite* second = new Suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_TRUE(second->acquire());
  EXPECT_EQ(sProbeA, &kProbeA);
  EXPECT_EQ(hostAcquires("Test Probe A"), 2u);
  EXPECT_EQ(second->useCount(), 1);
  EXPECT_TRUE(second->release());
  // The release took the count to 0 and the object off the list, so both can be deleted here
  // without a further host call.
  delete second;
  delete suite;
  EXPECT_EQ(hostReleases("Test Probe A"), 1u);
}

// The count says held, but sProbeA has no table. Answering true would give the caller a null
// table, so the use is refused, the count stays at 1 and the host is not asked again.
TEST_F(SuiteTest, ASuiteHeldThroughAnotherPointerIsNotAcquiredAgain) {
  const ProbeSuite* other = nullptr;
  ASSERT_EQ(qdn::aip::suite(other, "Test Probe A", 1), &kProbeA);
  EXPECT_EQ(qdn::aip::suite(sProbeA, "Test Probe A", 1), nullptr);
  Suite second("Test Probe A", 1, slot(sProbeA));
  EXPECT_FALSE(second.acquire());
  EXPECT_EQ(second.useCount(), 1);
  EXPECT_EQ(hostAcquires("Test Probe A"), 1u);
  // This has to come before other goes out of scope, because the release writes null through its
  // address.
  qdn::aip::releaseAllSuites();
  EXPECT_EQ(other, nullptr);
}

TEST_F(SuiteTest, AMissingSuiteAnswersNull) {
  host().withdrawSuite("Test Probe C", 3);
  EXPECT_EQ(qdn::aip::suite(sProbeC, "Test Probe C", 3), nullptr);
  // The same request in the form that answers with a bool instead of the table.
  EXPECT_FALSE(qdn::aip::acquireSuite(slot(sProbeC), "Test Probe C", 3));
  // A name that was never registered is answered like a suite that was withdrawn.
  EXPECT_EQ(qdn::aip::suite(sProbeC, "No Such Suite", 3), nullptr);
  EXPECT_TRUE(suiteList().empty());
  EXPECT_TRUE(host().suitesStillAcquired().empty());
}

TEST_F(SuiteTest, NothingIsAcquiredWithoutBasicSuite) {
  qdn::aip::basicSuite = nullptr;
  EXPECT_EQ(qdn::aip::suite(sProbeA, "Test Probe A", 1), nullptr);
  Suite suite("Test Probe A", 1, slot(sProbeA));
  EXPECT_FALSE(suite.acquire());
  // Without a basic suite a release answers true even though the pointer is null. With one, the
  // same state answers false, as after a refused acquisition.
  EXPECT_TRUE(suite.release());
  EXPECT_TRUE(host().basicCalls().empty());
  EXPECT_FALSE(qdn::aip::acquireSuite(nullptr, "Test Probe A", 1));
  // Restored before suite is destroyed and the fixture torn down, since the variable is shared by
  // the whole process.
  qdn::aip::basicSuite = host().basicSuite();
}

TEST_F(SuiteTest, ARefusedLastReleaseStillClearsThePointer) {
  Suite* suite = new Suite("Test Probe A", 1, slot(sProbeA));
  ASSERT_TRUE(suite->acquire());
  // Function 1 is the release, refused once.
  host().failFunction(kSPBasicSuite, kSPBasicSuiteVersion, 1, kRefused, 1);
  // The caller learns of the refusal, but the plug-in's side is cleared all the same: a null
  // pointer, a count of 0 and no list entry, so deleting the object does not release again.
  EXPECT_FALSE(suite->release());
  EXPECT_EQ(sProbeA, nullptr);
  EXPECT_EQ(suite->useCount(), 0);
  EXPECT_TRUE(suiteList().empty());
  delete suite;
  // The host still counts the acquisition it refused to give back.
  ASSERT_EQ(host().acquireCount("Test Probe A", 1), 1);
  // The plug-in no longer counts this acquisition, so the test gives it back to the host directly.
  // The one refusal is used up by now.
  host().basicSuite()->ReleaseSuite("Test Probe A", 1);
}

}  // namespace qdnaipSuiteTest
}  // namespace
