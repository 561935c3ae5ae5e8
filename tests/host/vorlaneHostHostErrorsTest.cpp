// Every host suite function the product's roads call, made to fail through
// vorlane-host, on every call, on its first call only, and (for the
// questions for the document, its layers, its art and its selection, and
// the panel's) on each of its calls alone: the start-up and post-start-up,
// the search on open in both reporting methods over locked and hidden
// frames, a change of the preferences with OK, the About box and its help
// panel, the search by command, and quitting. Whatever the host refuses, a
// run ends by itself without a crash, its preferences file stays whole, and
// it ends with status 0 and nothing on standard error, or status 1 and the
// lines telling what failed. Each road of each run shows what the same road
// of a run with nothing refused shows, or the plug-in told a failure on
// that road: a refusal is never shown as a clean result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnTestSweepShare.h"
#include "qdnTestUserSees.h"

namespace {
// The file's own names, apart from those of the folder's other tests.
namespace vorlaneHostHostErrorsTest {

namespace fs = std::filesystem;
using qdntest::linesOf;
using qdntest::runCommand;
using qdntest::shellQuote;

// Overflowing frames that are open to the search, locked, hidden, and on a
// locked and hidden layer, and one whose text fits.
const char* kDocument = R"({"name": "Roads", "layers": [
  {"name": "Front", "art": [
    {"type": "text", "kind": "area", "name": "Open", "bounds": [0, 0, 80, 20], "text": "An overflowing story text",
     "capacity": 8},
    {"type": "text", "kind": "area", "name": "Locked", "bounds": [0, 30, 80, 20], "text": "Another overflowing text",
     "capacity": 8, "locked": true},
    {"type": "text", "kind": "area", "name": "Hidden", "bounds": [0, 60, 80, 20], "text": "A hidden overflowing text",
     "capacity": 8, "hidden": true},
    {"type": "text", "kind": "area", "name": "Fits", "bounds": [0, 90, 80, 20], "text": "Fits", "capacity": 40}]},
  {"name": "Back", "locked": true, "visible": false, "art": [
    {"type": "text", "kind": "area", "name": "Behind", "bounds": [0, 0, 80, 20], "text": "Overflowing behind it all",
     "capacity": 8}]}]})";

// The runs of one row, on one application-data folder: the first starts the
// product for the first time, searches on open one frame at a time, changes
// the preferences to all at once, skipping locked and hidden frames, with OK
// and shows the About box; the second searches on open with those choices.
const char* kFirstRun =
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' --click 'Vorlane "
    "Preferences>Skip locked or hidden items' --press 'Vorlane Preferences>OK' --menu 'About Kelmore "
    "Plugins>Vorlane...' --press 'About Vorlane>Documentation' --menu 'Object Utilities>Vorlane...'";
const char* kSecondRun = "--menu 'Object Utilities>Vorlane...'";

// A run that takes this long (real time) hangs: a whole run takes seconds.
constexpr int kRunDeadlineSeconds = 150;

// The host suite functions the roads call (vorlane-host --calls) that can
// be refused, by suite: those that answer an error code. The others answer
// a value or nothing (vorlane-host --calls marks them), which no host can
// refuse.
struct Function {
  const char* suite;
  int version;
  int function;
  // For a question for the document, its layers, its art or its selection,
  // or the panel's: the most calls either run makes of it when nothing is
  // refused, each of which is refused alone in a row of its own.
  int calls = 0;
};
const Function kFunctions[] = {
    {"AI Annotator Suite", 6, 7},
    {"AI Art Suite", 21, 4, 4},
    {"AI Art Suite", 21, 5, 14},
    {"AI Art Suite", 21, 7, 14},
    {"AI Art Suite", 21, 8, 3},
    {"AI Art Suite", 21, 9, 8},
    {"AI Context Suite", 10, 0},
    {"AI Context Suite", 10, 1},
    {"AI Context Suite", 10, 2},
    {"AI Data Filter Suite", 11, 1},
    {"AI Data Filter Suite", 11, 2},
    {"AI Data Filter Suite", 11, 4},
    {"AI Data Filter Suite", 11, 16},
    {"AI Document List Suite", 12, 0, 3},
    {"AI Document Suite", 21, 20, 17},  // the document object asks no second time as it is made
    {"AI Document Suite", 21, 37, 2},
    {"AI Document Suite", 21, 78, 7},
    {"AI Document View Suite", 16, 0},
    {"AI Document View Suite", 16, 7},
    {"AI Document View Suite", 16, 9},
    {"AI Document View Suite", 16, 10},
    {"AI File Path Suite", 8, 0},
    {"AI File Path Suite", 8, 1},
    {"AI File Path Suite", 8, 2},
    {"AI File Path Suite", 8, 3},
    {"AI File Path Suite", 8, 17},
    {"AI File Path Suite", 8, 20},
    {"AI Layer Suite", 13, 4, 2},
    {"AI Layer Suite", 13, 5, 4},
    {"AI Layer Suite", 13, 27, 4},
    {"AI Layer Suite", 13, 31, 2},
    {"AI Layer Suite", 13, 34, 4},
    {"AI Matching Art Suite", 7, 1, 2},
    {"AI MdMemory Suite", 3, 1},
    {"AI Menu Suite", 11, 0},
    {"AI Menu Suite", 11, 2},
    {"AI Menu Suite", 11, 6},
    {"AI Menu Suite", 11, 7},
    {"AI Menu Suite", 11, 11},
    {"AI Menu Suite", 11, 13},
    {"AI Menu Suite", 11, 19},
    {"AI Menu Suite", 11, 20},
    {"AI Menu Suite", 11, 24},
    {"AI Menu Suite", 11, 25},
    {"AI Menu Suite", 11, 32},
    {"AI Notifier Suite", 4, 0},
    {"AI Notifier Suite", 4, 1},
    {"AI Notifier Suite", 4, 2},
    {"AI Notifier Suite", 4, 4},
    {"AI Panel Suite", 4, 0, 1},
    {"AI Panel Suite", 4, 1, 1},
    {"AI Panel Suite", 4, 2, 2},
    {"AI Panel Suite", 4, 3, 3},
    {"AI Panel Suite", 4, 4, 3},
    {"AI Panel Suite", 4, 10, 1},
    {"AI Panel Suite", 4, 12, 1},
    {"AI Panel Suite", 4, 13, 2},
    {"AI Panel Suite", 4, 15, 1},
    {"AI Panel Suite", 4, 32, 1},
    {"AI Panel Suite", 4, 33, 1},
    {"AI Panel Suite", 4, 34, 1},
    {"AI Panel Suite", 4, 35, 1},
    {"AI Panel Suite", 4, 36, 1},
    {"AI Plugin Group Suite", 6, 0},
    {"AI Preference Suite", 7, 4},
    {"AI Runtime Suite", 14, 15},
    {"AI Runtime Suite", 14, 16},
    {"AI String Format Utils Suite", 3, 0},
    {"AI String Format Utils Suite", 3, 1},
    {"AI Text Frame Suite", 4, 14},
    {"AI Unicode String Suite", 10, 0},
    {"AI Unicode String Suite", 10, 1},
    {"AI Unicode String Suite", 10, 4},
    {"AI Unicode String Suite", 10, 8},
    {"AI Unicode String Suite", 10, 38},
    {"AI User Interface Theme Suite", 2, 0},
    {"ATE TextFrame Suite", 102, 1},
    {"ATE TextFrame Suite", 102, 4},
    {"ATE TextRange Suite", 2, 1},
    {"ATE TextRange Suite", 2, 7},
    {"SP Access Suite", 3, 0},
    {"SP Access Suite", 3, 1},
    {"SP Basic Suite", 4, 0},
    {"SP Basic Suite", 4, 1},
    {"SP Blocks Suite", 2, 0},
    {"SP Blocks Suite", 2, 1},
    {"SP Plug-ins Suite", 6, 8},
    {"SP Plug-ins Suite", 6, 22},
    {"SP Plug-ins Suite", 6, 23},
    {"AI Panel Suite", 4, 5, 2},
};

// A row refuses every call of its function (nth 0), or its nth call alone.
struct Row {
  Function function;
  int nth;
};

std::string nameOf(const Function& f) {
  return std::string(f.suite) + "/" + std::to_string(f.version) + "/" + std::to_string(f.function);
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << nameOf(row.function) << (row.nth ? ", call " + std::to_string(row.nth) : std::string(", every call"));
}

std::vector<Row> rows() {
  std::vector<Row> out;
  for (const Function& f : kFunctions)
    for (int nth = 0; nth <= std::max(f.calls, 1); ++nth) out.push_back({f, nth});
  return out;
}

// The rows whose runs once failed, run in every share of the sweep: each
// leaked what the plug-in had made when the host refused, on every call,
// AddNotifier or GetNotifierType, or GetUTF16 of the Unicode strings; or
// the plug-in ran on without its dialogs and told nothing when the host
// would not lock it or take its name, or without a menu item the host
// would not add; or it ran on without its post-start-up when the host
// refused its first notifier, or without the search on opening when the
// host would not name its current document, and told nothing.
// ... or the search read a refused question for the document as "no
// document" (its 9th, 10th and 13th calls, as the roads ran then), or the
// help panel's showing was refused and nothing told, or its size was
// refused and it showed empty; or the About box showed a registered user
// the host would not name as none, nothing told; or the panels' handlers
// raised into the host when it refused a panel's user data, and the About
// box's panel was never let go.
const Row kOnceFailed[] = {
    {{"AI Notifier Suite", 4, 0}, 0},
    {{"AI Notifier Suite", 4, 0}, 1},
    {{"AI Document Suite", 21, 20}, 0},
    {{"AI Notifier Suite", 4, 2}, 0},
    {{"AI Unicode String Suite", 10, 38}, 0},
    {{"SP Access Suite", 3, 0}, 1},
    {{"SP Plug-ins Suite", 6, 23}, 0},
    {{"AI Menu Suite", 11, 0}, 1},
    {{"AI Menu Suite", 11, 19}, 0},
    {{"AI Document Suite", 21, 20}, 9},
    {{"AI Document Suite", 21, 20}, 10},
    {{"AI Document Suite", 21, 20}, 13},
    {{"AI Panel Suite", 4, 3}, 0},
    {{"AI Panel Suite", 4, 5}, 0},
    {{"AI Panel Suite", 4, 12}, 0},
    {{"AI Panel Suite", 4, 12}, 1},
    {{"AI Runtime Suite", 14, 15}, 0},
    {{"AI Runtime Suite", 14, 15}, 1},
};

bool onceFailed(const Row& row) {
  for (const Row& failed : kOnceFailed)
    if (nameOf(failed.function) == nameOf(row.function) && failed.nth == row.nth) return true;
  return false;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (char c : std::string(info.param.function.suite))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name + "_" + std::to_string(info.param.function.version) + "_" + std::to_string(info.param.function.function) +
         (info.param.nth ? "_Call" + std::to_string(info.param.nth) : "_Every");
}

// The command of one run. Without `browser` the machine has no browser for
// the help panel's view, which then stays blank: the roads show no web
// content, a browser started at each run would cost most of the sweep's
// time, and the view's own failures are tested apart.
std::string hostCommand(const std::string& appdata, const std::string& args, const std::string& document,
                        bool browser) {
  return std::string(browser ? "" : "QDNWIN_WEB_BROWSER=none ") + "timeout " + std::to_string(kRunDeadlineSeconds) +
         " " + shellQuote(VORLANE_HOST_PATH) + " --appdata " + shellQuote(appdata) + " " + args + " " +
         shellQuote(document);
}

// What every run must be, whatever failed in it.
void expectWholeRun(const qdntest::CommandResult& r, const std::string& appdata) {
  EXPECT_NE(r.status, 124) << "the run did not end within " << kRunDeadlineSeconds << " seconds\n" << r.out;
  EXPECT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << "\n" << r.err;
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
    EXPECT_EQ(r.err.find(report), std::string::npos) << r.err;
  // Status 1 exactly when something is told, each told on a line of its own.
  EXPECT_EQ(r.status == 0, r.err.empty()) << r.err;
  for (const std::string& line : linesOf(r.err)) EXPECT_EQ(line.rfind("vorlane-host: ", 0), 0u) << line;
  EXPECT_EQ(r.err.find("did not end on Enter or Escape"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("open: Roads\n"), std::string::npos) << r.out;
  // The product's preferences file, where there is one, is whole.
  const std::string file = qdntest::vorlanePreferencesFile(appdata);
  if (fs::exists(file)) {
    const auto saved = nlohmann::json::parse(qdntest::readBytes(file), nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << qdntest::readBytes(file);
    EXPECT_TRUE(saved.contains("Prefs") && saved["Prefs"].is_object()) << saved.dump();
  }
}

// The two runs with nothing refused, made once per process: what each road
// shows when all goes well.
const std::vector<qdntest::CommandResult>& cleanRuns() {
  static const std::vector<qdntest::CommandResult> runs = [] {
    qdntest::TempDir dir;
    const std::string document = dir.write("roads.json", kDocument);
    const std::string appdata = dir.path() + "/appdata";
    fs::create_directories(appdata);
    std::vector<qdntest::CommandResult> out;
    for (const char* args : {kFirstRun, kSecondRun}) out.push_back(runCommand(hostCommand(appdata, args, document, false)));
    return out;
  }();
  return runs;
}

class VorlaneHostHostErrors : public ::testing::TestWithParam<Row> {};

TEST_P(VorlaneHostHostErrors, EachRunEndsWholeAndTellsWhatFailed) {
  const Row& row = GetParam();
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const std::string fail = row.nth ? "--fail-nth-call " + shellQuote(nameOf(row.function) + "/" + std::to_string(row.nth))
                                   : "--fail-call " + shellQuote(nameOf(row.function));
  const std::vector<qdntest::CommandResult>& clean = cleanRuns();
  ASSERT_EQ(clean[0].status, 0) << clean[0].err;
  ASSERT_EQ(clean[1].status, 0) << clean[1].err;
  // The choices, once lost, are told in the run that lost them.
  bool kept = true;
  for (const char* args : {kFirstRun, kSecondRun}) {
    const bool first = args == kFirstRun;
    SCOPED_TRACE(first ? "first run" : "second run");
    const qdntest::CommandResult r = runCommand(hostCommand(appdata, fail + " " + args, document, false));
    expectWholeRun(r, appdata);
    // A refusal is never followed by a clean result: each road shows what
    // it shows when nothing fails, or the plug-in told a failure on it.
    // (A second run after choices lost, and told, searches otherwise.)
    if (kept) EXPECT_EQ(qdntest::roadsNeitherCleanNorTold(r, clean[first ? 0 : 1]), "") << r.out << r.err;
    EXPECT_EQ(qdntest::cleanResultsAfterAFailure(r, {}, qdntest::kWrongSearchSights), "") << r.out << r.err;
    if (!kept) continue;
    kept = qdntest::allAtOnceSkippingKept(appdata);
    EXPECT_TRUE(kept || qdntest::pluginToldAFailure(r))
        << "the choices were lost without a word\n" << r.out << r.err
        << qdntest::readBytes(qdntest::vorlanePreferencesFile(appdata));
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, VorlaneHostHostErrors, ::testing::ValuesIn(qdntest::sweepRows(rows(), onceFailed)),
                         rowName);

// The sweep's list is the roads' own: a host function the product starts
// to call on them gets its rows before a user meets its failure.
TEST(VorlaneHostRoadFunctions, TheSweepCoversEveryHostFunctionTheRoadsCall) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  std::set<std::string> swept;
  for (const Function& f : kFunctions) swept.insert(nameOf(f));
  // Each function called, with the most calls either run makes of it; and
  // those called that answer no error.
  std::map<std::string, int> called;
  std::set<std::string> answeringNoError;
  const std::string kMark = " (answers no error)";
  for (const char* args : {kFirstRun, kSecondRun}) {
    const auto r = runCommand(hostCommand(appdata, std::string("--calls ") + args, document, false));
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::string line : linesOf(r.out)) {
      if (line.rfind("call: ", 0) != 0) continue;
      const bool marked = line.size() > kMark.size() && line.compare(line.size() - kMark.size(), kMark.size(), kMark) == 0;
      if (marked) line.resize(line.size() - kMark.size());
      const size_t space = line.rfind(' ');
      const std::string function = line.substr(6, space - 6);
      if (marked) {
        answeringNoError.insert(function);
        continue;
      }
      int& most = called[function];
      most = std::max(most, std::atoi(line.c_str() + space + 1));
    }
  }
  ASSERT_FALSE(called.empty());
  ASSERT_FALSE(answeringNoError.empty());
  for (const auto& [function, calls] : called) EXPECT_TRUE(swept.count(function)) << "not swept: " << function;
  for (const std::string& function : swept) EXPECT_TRUE(called.count(function)) << "no longer called: " << function;
  for (const std::string& function : answeringNoError)
    EXPECT_FALSE(swept.count(function)) << "swept, though it answers no error: " << function;
  // The questions for the document, its layers, its art and its selection,
  // and the panel's, have each of their calls refused alone.
  for (const Function& f : kFunctions) {
    const std::string suite = f.suite;
    const bool eachCall = suite == "AI Document Suite" || suite == "AI Document List Suite" ||
                          suite == "AI Layer Suite" || suite == "AI Matching Art Suite" || suite == "AI Art Suite" ||
                          suite == "AI Panel Suite";
    if (eachCall && called.count(nameOf(f))) EXPECT_EQ(f.calls, called[nameOf(f)]) << nameOf(f);
    if (!eachCall) EXPECT_EQ(f.calls, 0) << nameOf(f);
  }
}

// The sweeps' comparison of a run's roads with the clean run's: every road
// and its selection compared, a telling excusing its own road only.
TEST(VorlaneHostRoadComparison, EachRoadAndItsSelectionIsComparedAndATellingExcusesItsOwnRoad) {
  const std::string welcome = "dialog: Vorlane\ncontrol: textview text=Welcome to Vorlane!\ncontrol: button OK\n";
  const std::string found = "alert: This document contains text frames with overflow text!\n";
  const std::string preferences = "dialog: Vorlane Preferences\ncontrol: button OK\npress: Vorlane Preferences>OK\n";
  const std::string open = "open: Roads\n", prefs = "menu: Preferences Kelmore Plugins>Vorlane...\n",
                    command = "menu: Object Utilities>Vorlane...\n";
  const std::string opened = "the plug-in failed as it ran: General plugin error: 1 on \"open: Roads\"";
  qdntest::CommandResult clean;
  clean.out = welcome + open + found + "selection: Open\n" + prefs + preferences + "selection: Open\n" + command + found +
              "selection: Open\n";
  struct Case {
    const char* what;
    std::string out;
    std::string told;  // the failure line vorlane-host printed, if any
    std::vector<std::string> notClean;
  };
  const Case cases[] = {
      {"the clean run", clean.out, "", {}},
      {"the command selecting more than the clean run",
       welcome + open + found + "selection: Open\n" + prefs + preferences + "selection: Open\n" + command + found +
           "selection: Open, Locked, Hidden\n",
       "",
       {"menu: Object Utilities>Vorlane..."}},
      {"the selection of a failure told on opening, left as it was by the preferences",
       welcome + open + "selection: (none)\n" + prefs + preferences + "selection: (none)\n" + command + found +
           "selection: Open\n",
       opened,
       {}},
      {"the preferences changing the selection after a failure told on opening",
       welcome + open + "selection: (none)\n" + prefs + preferences + "selection: Open, Locked, Hidden\n" + command +
           found + "selection: Open\n",
       opened,
       {"menu: Preferences Kelmore Plugins>Vorlane..."}},
      {"a failure told on the start-up, the command selecting more than the clean run",
       welcome + open + found + "selection: Open\n" + prefs + preferences + "selection: Open\n" + command + found +
           "selection: Open, Locked, Hidden\n",
       "the plug-in failed as it started: General plugin error: 1",
       {"menu: Object Utilities>Vorlane..."}},
      {"a failure told on the start-up that left the plug-in without its preferences' dialog",
       welcome + open + found + "selection: Open\n" + prefs + "selection: Open\n" + command + found +
           "selection: Open, Locked, Hidden\n",
       "the plug-in failed as it started: General plugin error: 1", {}},
      {"a failure told on the start-up that left the plug-in without its search on opening",
       welcome + open + "selection: (none)\n" + prefs + preferences + "selection: (none)\n" + command + found +
           "selection: Open\n",
       "the plug-in failed as it started: General plugin error: 1", {}},
      {"a failure told on opening, the command's result missing",
       welcome + open + found + "selection: Open\n" + prefs + preferences + "selection: Open\n" + command +
           "selection: Open\n",
       opened,
       {"menu: Object Utilities>Vorlane..."}},
      {"a launch that failed, told: no command of the plug-in's", open + "selection: (none)\n",
       "the plug-in failed as it started: General plugin error: 558712141", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qdntest::CommandResult r;
    r.out = c.out;
    r.status = c.told.empty() ? 0 : 1;
    r.err = c.told.empty() ? "" : "vorlane-host: " + c.told + "\n";
    std::vector<std::string> notClean;
    const std::string kStart = "not the clean run's and nothing told on ";
    for (const std::string& line : linesOf(qdntest::roadsNeitherCleanNorTold(r, clean)))
      if (line.rfind(kStart, 0) == 0) notClean.push_back(line.substr(kStart.size(), line.size() - kStart.size() - 1));
    EXPECT_EQ(notClean, c.notClean);
  }
}

TEST(VorlaneHostRoadFunctions, AHostFunctionIsNamedBySuiteVersionAndNumberOrTheRunEndsWithOneLine) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  struct Row {
    const char* args;
    const char* line;
  };
  const Row rows[] = {
      {"--fail-call 'AI Context Suite'", "--fail-call: expected SUITE/VERSION/FUNCTION: AI Context Suite"},
      {"--fail-first-call 'AI Context Suite/10/x'",
       "--fail-first-call: expected SUITE/VERSION/FUNCTION: AI Context Suite/10/x"},
      {"--fail-call /10/0", "--fail-call: expected SUITE/VERSION/FUNCTION: /10/0"},
      {"--fail-call 'AI Context Suite/-1/0'", "--fail-call: expected SUITE/VERSION/FUNCTION: AI Context Suite/-1/0"},
      {"--fail-call 'AI Context Suite/10/99999999999'",
       "--fail-call: expected SUITE/VERSION/FUNCTION: AI Context Suite/10/99999999999"},
      // A function that answers a value or nothing has no error to answer.
      {"--fail-call 'AI Runtime Suite/14/11'",
       "--fail-call: no host suite function that answers an error: AI Runtime Suite/14/11"},
      {"--fail-first-call 'ATE TextFrame Suite/102/2'",
       "--fail-first-call: no host suite function that answers an error: ATE TextFrame Suite/102/2"},
      {"--fail-nth-call 'AI User Suite/21/1/2'",
       "--fail-nth-call: no host suite function that answers an error: AI User Suite/21/1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    const auto r = runCommand(shellQuote(VORLANE_HOST_PATH) + " " + row.args + " " + shellQuote(document));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("vorlane-host: ") + row.line + "\n");
  }
}

// A host that refuses to destroy the help panel at the quit keeps it in its
// window: the plug-in tells so with its failure line, and the run is whole.
TEST(VorlaneHostPanelRelease, ADestroyRefusedAtTheQuitIsTold) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const qdntest::CommandResult r =
      runCommand(hostCommand(appdata, "--fail-call 'AI Panel Suite/4/1' " + std::string(kFirstRun), document, false));
  expectWholeRun(r, appdata);
  EXPECT_NE(r.err.find("vorlane-host: the plug-in failed as it quit: General plugin error: 1178683724\n"),
            std::string::npos)
      << r.err;  // 'FAIL'
}

}  // namespace vorlaneHostHostErrorsTest
}  // namespace
