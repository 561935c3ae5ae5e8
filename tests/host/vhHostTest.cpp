// The simulated host's basic suite and plug-in loading, and the command line
// of vorlane-host.

#include "vhHost.h"

#include <gtest/gtest.h>

#include "qdnTestSupport.h"

namespace {

// A suite with one function, offered only by this test.
struct ProbeSuite {
  SPErr (*Probe)(int* out);
};
SP_SUITE_FUNCTION(ProbeSuite, Probe, 0);

SPErr probe(int* out) {
  VH_ENTER("Test Probe Suite", 3, 0);
  *out = 42;
  return kSPNoError;
}
const ProbeSuite kProbeSuite = {&probe};
vhost::SuiteRegistration registerProbe("Test Probe Suite", 3, &kProbeSuite);

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { vhost::Host::instance().reset(); }
  void TearDown() override { vhost::Host::instance().reset(); }
  vhost::Host& host = vhost::Host::instance();
};

TEST_F(HostTest, AcquireCountsEachSuiteAndReleaseGivesItBack) {
  SPBasicSuite* basic = host.basicSuite();
  const void* table = nullptr;
  ASSERT_EQ(basic->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  ASSERT_EQ(table, &kProbeSuite);
  ASSERT_EQ(basic->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  EXPECT_EQ(host.acquireCount("Test Probe Suite", 3), 2);
  EXPECT_EQ(basic->ReleaseSuite("Test Probe Suite", 3), kSPNoError);
  EXPECT_EQ(host.suitesStillAcquired().size(), 1u);
  EXPECT_EQ(basic->ReleaseSuite("Test Probe Suite", 3), kSPNoError);
  EXPECT_TRUE(host.suitesStillAcquired().empty());
  // A release with nothing acquired is refused.
  EXPECT_NE(basic->ReleaseSuite("Test Probe Suite", 3), kSPNoError);
}

TEST_F(HostTest, UnknownNameOrVersionIsAnErrorAndLeavesThePointerNull) {
  struct Row { const char* name; int version; };
  for (const Row& row : {Row{"Test Probe Suite", 2}, Row{"Test Probe Suite", 4}, Row{"No Such Suite", 3},
                         Row{"test probe suite", 3}}) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.version));
    const void* table = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(row.name, row.version, &table), kSPSuiteNotFoundError);
    EXPECT_EQ(table, nullptr);
  }
  EXPECT_TRUE(host.suitesStillAcquired().empty());
}

TEST_F(HostTest, InjectedFailuresAnswerTheChosenCodeAndAreLogged) {
  const void* table = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  const auto* suite = static_cast<const ProbeSuite*>(table);
  host.failFunction("Test Probe Suite", 3, 0, SPFourCC("FAIL"), 1);
  int value = 0;
  EXPECT_EQ(suite->Probe(&value), SPFourCC("FAIL"));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(suite->Probe(&value), kSPNoError);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(host.callCount("Test Probe Suite", 3, 0), 2u);
  host.basicSuite()->ReleaseSuite("Test Probe Suite", 3);
}

// With the log off (as outside the test programs) no call is kept, and an
// injected failure still answers.
TEST_F(HostTest, WithTheLogOffCallsAreNotKeptButFailuresStillAnswer) {
  ASSERT_TRUE(host.callLogging());  // test programs turn it on
  host.setCallLogging(false);
  const void* table = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  const auto* suite = static_cast<const ProbeSuite*>(table);
  int value = 0;
  EXPECT_EQ(suite->Probe(&value), kSPNoError);
  host.failFunction("Test Probe Suite", 3, 0, SPFourCC("FAIL"), 1);
  EXPECT_EQ(suite->Probe(&value), SPFourCC("FAIL"));
  host.basicSuite()->ReleaseSuite("Test Probe Suite", 3);
  host.setCallLogging(true);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_TRUE(host.basicCalls().empty());
  EXPECT_EQ(host.acquireCount("Test Probe Suite", 3), 0);
  // A call through the suite given back is logged, refused and kept; one
  // after the suite is acquired again is answered.
  EXPECT_EQ(suite->Probe(&value), kSPBadParameterError);
  EXPECT_EQ(host.callCount("Test Probe Suite", 3, 0), 1u);
  EXPECT_EQ(host.callsThroughReleasedSuites(), (std::vector<vhost::SuiteCall>{{"Test Probe Suite", 3, 0}}));
  ASSERT_EQ(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  EXPECT_EQ(suite->Probe(&value), kSPNoError);
  host.basicSuite()->ReleaseSuite("Test Probe Suite", 3);
}

TEST_F(HostTest, AFailedAcquisitionCanBeInjectedAndAWithdrawnSuiteIsMissing) {
  const void* table = nullptr;
  host.failFunction(kSPBasicSuite, kSPBasicSuiteVersion, 0, kSPSuiteNotFoundError, 1);
  EXPECT_NE(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  EXPECT_EQ(table, nullptr);
  host.withdrawSuite("Test Probe Suite", 3);
  EXPECT_NE(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  host.restoreSuite("Test Probe Suite", 3);
  EXPECT_EQ(host.basicSuite()->AcquireSuite("Test Probe Suite", 3, &table), kSPNoError);
  host.basicSuite()->ReleaseSuite("Test Probe Suite", 3);
}

TEST_F(HostTest, LoadsThePluginFromItsPropertyList) {
  std::string error;
  ASSERT_TRUE(host.loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
  EXPECT_EQ(host.pluginName(), "VORL");
  EXPECT_EQ(host.startup(), kSPNoError);
  EXPECT_EQ(host.shutdown(), kSPNoError);
  host.unloadPlugin();
  EXPECT_TRUE(host.suitesStillAcquired().empty());
}

TEST_F(HostTest, HooksRunAtResetAndWhenThePluginIsUnloaded) {
  // Hooks stay for the life of the process: count through statics.
  static int resets = 0, unloads = 0;
  static bool hooked = false;
  if (!hooked) {
    host.addResetHook([] { ++resets; });
    host.addUnloadHook([] { ++unloads; });
    hooked = true;
  }
  const int resetsBefore = resets, unloadsBefore = unloads;
  std::string error;
  ASSERT_TRUE(host.loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  // Loading another plug-in unloads the first.
  ASSERT_TRUE(host.loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  EXPECT_EQ(unloads, unloadsBefore + 1);
  host.unloadPlugin();
  host.unloadPlugin();  // nothing loaded: no hook
  EXPECT_EQ(unloads, unloadsBefore + 2);
  host.reset();
  EXPECT_EQ(resets, resetsBefore + 1);
}

TEST_F(HostTest, RefusesAFileWithoutPropertyList) {
  qdntest::TempDir dir;
  std::string error;
  EXPECT_FALSE(host.loadPlugin(dir.write("plain.aip", "not a library"), error));
  EXPECT_NE(error.find("no plug-in property list"), std::string::npos) << error;
  EXPECT_FALSE(host.pluginLoaded());
}

// --- vorlane-host ------------------------------------------------------------

std::string hostCommand(const std::string& args) {
  return qdntest::shellQuote(VORLANE_HOST_PATH) + " " + args;
}

TEST(VorlaneHostCommand, HelpListsEveryOption) {
  const auto r = qdntest::runCommand(hostCommand("--help"));
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--plugin", "--appdata", "--menu", "--press", "--dump", "--screenshots",
                             "--host-version"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(VorlaneHostCommand, BadInvocationsExitWithStatus2AndOneLine) {
  qdntest::TempDir dir;
  const std::string good = dir.write("good.json", "{\"name\": \"Good\"}");
  const std::string bad = dir.write("bad.json", "{\n  \"name\": \"Bad\",\n  oops\n}");
  struct Row { std::string args; std::string expect; };
  const Row rows[] = {
      {"--frobnicate " + qdntest::shellQuote(good), "unknown option --frobnicate"},
      {"--plugin", "needs a value"},
      {"", "no document"},
      {qdntest::shellQuote(dir.path() + "/missing.json"), "missing.json: no such file"},
      {qdntest::shellQuote(bad), "bad.json:3: malformed JSON"},
      {"--host-version 25.x " + qdntest::shellQuote(good), "bad host version \"25.x\""},
      {"--appdata " + qdntest::shellQuote(dir.path() + "/none") + " " +
           qdntest::shellQuote(VORLANE_SOURCE_DIR "/examples/brochure.json"),
       "--appdata: no such folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    const auto r = qdntest::runCommand(hostCommand(row.args));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(row.expect), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(VorlaneHostCommand, AcceptsAHostVersion) {
  const auto r = qdntest::runCommand(
      hostCommand("--host-version 25.1 " + qdntest::shellQuote(VORLANE_SOURCE_DIR "/examples/brochure.json")));
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(VorlaneHostCommand, StartsAndStopsThePluginLeavingNoSuiteAcquired) {
  const auto r = qdntest::runCommand(hostCommand(qdntest::shellQuote(VORLANE_SOURCE_DIR "/examples/brochure.json")));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

}  // namespace
