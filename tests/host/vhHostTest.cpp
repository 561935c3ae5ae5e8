// The simulated host's basic suite and plug-in loading, and the command line
// of vorlane-host.

#include "vhHost.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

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
  // The user's application-data folder, as every machine has one: without
  // it the product tells that its preferences cannot be kept.
  qdntest::TempDir appData;
  winauto::setLocalAppDataFolder(appData.path());
  struct Unset {
    ~Unset() { winauto::setLocalAppDataFolder(""); }
  } unset;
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

// The suite functions as the SDK's headers declare them, read from the
// headers' text: every function pinned to its number in its suite's table,
// with its suite's name and version and the type it answers. The headers'
// one-parameter macros that declare suite tables are expanded where they
// are used; a pin whose suite, version or declaration cannot be found is
// listed apart.
namespace vhHostTest {

struct DeclaredFunction {
  std::string suite;
  int version = 0;
  int function = 0;
  std::string member;  // Table::Member
  std::string answers;
};

// The text without its comments, its continued lines joined.
std::string withoutComments(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      const size_t end = text.find('"', i + 1);
      out += text.substr(i, end - i + 1);
      i = end;
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i) - 1;
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i) + 1;
      out += ' ';
    } else if (text.compare(i, 2, "\\\n") == 0) {
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\n");
  const size_t last = text.find_last_not_of(" \t\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<DeclaredFunction> declaredFunctions(std::vector<std::string>& unread) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(VORLANE_SOURCE_DIR "/platform/host-sdk/include"))
    if (entry.path().extension() == ".h") all += withoutComments(qdntest::readBytes(entry.path().string())) + "\n";
  // The macros of one parameter that declare tables, expanded where used
  // (a line of their own that names the macro and its argument).
  std::map<std::string, std::pair<std::string, std::string>> macros;
  std::stringstream lines(all);
  std::vector<std::string> expanded;
  for (std::string line; std::getline(lines, line);) {
    const std::string text = trimmed(line);
    const size_t open = text.find('('), close = text.find(')');
    if (text.rfind("#define ", 0) == 0 && open != std::string::npos && close != std::string::npos &&
        text.find("struct", close) != std::string::npos) {
      const std::string name = trimmed(text.substr(8, open - 8));
      const std::string parameter = text.substr(open + 1, close - open - 1);
      if (parameter.find_first_of(", ") == std::string::npos) macros[name] = {parameter, text.substr(close + 1)};
    }
    const auto macro = open == std::string::npos ? macros.end() : macros.find(text.substr(0, open));
    if (macro != macros.end() && close == text.size() - 1) {
      const auto& [parameter, body] = macro->second;
      const std::regex pasted(parameter + "##|##" + parameter + "|\\b" + parameter + "\\b");
      line = std::regex_replace(body, pasted, text.substr(open + 1, close - open - 1));
    }
    expanded.push_back(line);
  }
  all.clear();
  for (const std::string& line : expanded) all += line + "\n";
  // The suites' names and versions: kTableName and kTableNameVersion, or
  // the text engine's list.
  std::map<std::string, std::string> defined;
  const std::regex define(R"re(#define\s+(k\w+)\s+("[^"]*"|\d+))re");
  for (std::sregex_iterator m(all.begin(), all.end(), define), end; m != end; ++m) {
    const std::string value = (*m)[2];
    defined[(*m)[1]] = value[0] == '"' ? value.substr(1, value.size() - 2) : value;
  }
  const std::regex listed(R"re(X\((\w+),\s*"([^"]*)",\s*(\d+)\))re");
  for (std::sregex_iterator m(all.begin(), all.end(), listed), end; m != end; ++m) {
    const std::string table = (*m)[1].str() + "Suite";
    if (!defined.count("k" + table)) defined["k" + table] = (*m)[2];
    if (!defined.count("k" + table + "Version")) defined["k" + table + "Version"] = (*m)[3];
  }
  // Each table's members and the types they answer.
  std::map<std::string, std::string> answers;
  const std::regex table(R"(struct\s+(\w+Suite)\s*\{)");
  const std::regex member(R"(\(\s*\*\s*(\w+)\s*\)\s*\()");
  for (std::sregex_iterator t(all.begin(), all.end(), table), end; t != end; ++t) {
    const size_t open = static_cast<size_t>(t->position() + t->length());
    std::stringstream declarations(all.substr(open, all.find('}', open) - open));
    for (std::string declaration; std::getline(declarations, declaration, ';');) {
      std::smatch m;
      if (std::regex_search(declaration, m, member))
        answers[(*t)[1].str() + "::" + m[1].str()] = trimmed(m.prefix().str());
    }
  }
  std::vector<DeclaredFunction> out;
  const std::regex pin(R"(SP_SUITE_FUNCTION\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\d+)\s*\))");
  for (std::sregex_iterator m(all.begin(), all.end(), pin), end; m != end; ++m) {
    const std::string tableName = (*m)[1];
    DeclaredFunction f;
    f.member = tableName + "::" + (*m)[2].str();
    f.function = std::stoi((*m)[3]);
    if (!defined.count("k" + tableName) || !defined.count("k" + tableName + "Version") || !answers.count(f.member)) {
      unread.push_back(f.member);
      continue;
    }
    f.suite = defined["k" + tableName];
    f.version = std::stoi(defined["k" + tableName + "Version"]);
    f.answers = answers[f.member];
    out.push_back(f);
  }
  return out;
}

}  // namespace vhHostTest

// A host function can be refused only when it answers an error code: the
// host's list of those that answer a value or nothing is the one the SDK's
// declarations give.
TEST(HostSuiteDeclarations, AFunctionAnswersAnErrorExactlyWhenTheSdkDeclaresItSo) {
  std::vector<std::string> unread;
  const std::vector<vhHostTest::DeclaredFunction> declared = vhHostTest::declaredFunctions(unread);
  EXPECT_EQ(unread, std::vector<std::string>()) << "pinned functions whose suite or declaration was not found";
  const std::set<std::string> errorTypes = {"AIErr", "ATEErr", "SPErr"};
  std::set<std::tuple<std::string, int, int>> answeringNoError;
  for (const vhHostTest::DeclaredFunction& f : declared) {
    const bool answersAnError = errorTypes.count(f.answers) != 0;
    EXPECT_EQ(vhost::Host::answersAnError(f.suite, f.version, f.function), answersAnError)
        << f.suite << "/" << f.version << "/" << f.function << " (" << f.member << ") answers " << f.answers;
    if (!answersAnError) answeringNoError.insert({f.suite, f.version, f.function});
  }
  // Nothing listed that the SDK does not declare so.
  for (const vhost::SuiteCall& f : vhost::Host::functionsListedAsAnsweringNoError())
    EXPECT_TRUE(answeringNoError.count({f.suite, f.version, f.function}))
        << f.suite << "/" << f.version << "/" << f.function << " is listed as answering no error";
  // The reading found the tables: the version numbers beside their errors,
  // a text-engine flag from a table made by a macro.
  EXPECT_TRUE(answeringNoError.count({"AI Runtime Suite", 14, 11}));
  EXPECT_FALSE(answeringNoError.count({"AI Runtime Suite", 14, 15}));
  EXPECT_TRUE(answeringNoError.count({"ATE ParaStyle Suite", 1, 2}));
  EXPECT_FALSE(answeringNoError.count({"ATE ParaStyle Suite", 1, 3}));
}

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

// The switches a text names: in --help, each that opens a line of the list;
// in the manual, each that opens a row of its table of switches.
std::set<std::string> switchesIn(const std::string& text, const std::regex& line) {
  std::set<std::string> switches;
  std::istringstream lines(text);
  std::smatch found;
  for (std::string l; std::getline(lines, l);)
    if (std::regex_search(l, found, line)) switches.insert(found[1]);
  return switches;
}

TEST(VorlaneHostCommand, TheManualListsEverySwitchTheHelpPrintsAndNoOther) {
  const auto r = qdntest::runCommand(hostCommand("--help"));
  ASSERT_EQ(r.status, 0);
  const std::set<std::string> help = switchesIn(r.out, std::regex("^  (--[a-z][a-z-]*)"));
  const std::set<std::string> manual =
      switchesIn(qdntest::readBytes(VORLANE_SOURCE_DIR "/docs/vorlane-host.md"), std::regex("^\\| `(--[a-z][a-z-]*)"));
  ASSERT_FALSE(help.empty());
  for (const auto& s : help) EXPECT_TRUE(manual.count(s)) << s << " is in --help but not in docs/vorlane-host.md";
  for (const auto& s : manual) EXPECT_TRUE(help.count(s)) << s << " is in docs/vorlane-host.md but not in --help";
}

TEST(VorlaneHostCommand, BadInvocationsExitWithStatus2AndOneLine) {
  qdntest::TempDir dir;
  const std::string good = dir.write("good.json", "{\"name\": \"Good\"}");
  const std::string bad = dir.write("bad.json", "{\n  \"name\": \"Bad\",\n  oops\n}");
  struct Row { std::string args; std::string expect; };
  std::vector<Row> rows = {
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
  // Every path the command takes, naming a loop of symbolic links or a path
  // under one: the system cannot follow it, and the command says so in one
  // line.
  const std::string loop = dir.path() + "/loop";
  std::filesystem::create_symlink(dir.path() + "/round", loop);
  std::filesystem::create_symlink(loop, dir.path() + "/round");
  for (const std::string& path : {loop, loop + "/under"}) {
    const std::string q = qdntest::shellQuote(path),
                      document = " " + qdntest::shellQuote(VORLANE_SOURCE_DIR "/examples/brochure.json");
    rows.insert(rows.end(), {
                                {q, path + ": no such file"},
                                {"--plugin " + q + document, path + ": no such file"},
                                {"--appdata " + q + document, "--appdata: cannot reach the folder " + path + ": "},
                                {"--screenshots " + q + document, "--screenshots: cannot make the folder " + path},
                                {"--ca-file " + q + document, "--ca-file: cannot read " + path},
                            });
  }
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
