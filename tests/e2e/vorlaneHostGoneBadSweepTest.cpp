// The main job through vorlane-host with a host that goes bad at one call
// of the plug-in's and stays so (--fail-calls-from K: every host suite call
// from the plug-in's Kth on that can be refused is refused, as a crashed
// text engine or a closing document leaves a host): the sample documents
// opened and searched, the About box's "Documentation" and the help panel's
// "Open in browser", a setting changed in the preferences dialog and OK,
// the search by command, and the quit. The sweep needs no list of roads: it
// tries every call of the run as the one the host goes bad at. Whatever K
// is, the run ends by itself without a crash, tells a failure (status 1) or
// prints exactly the lines of the run with nothing refused, and gives back
// every suite and every text-engine object it was handed (a host that has
// gone bad still takes them back). A run that printed the clean lines kept
// the setting: the next run on its folder, nothing refused, reads it back
// as the next run after the clean one does (a save lost untold would show
// the old setting there).
//
// CI runs a share of the rows (QDN_SWEEP_SHARE,
// tests/support/qdnTestSweepShare.h); scripts/sweeps and scripts/test run
// every row. By hand, every call from A to B, every S-th, runs as
//   VORLANE_SWEEP_CALLS=A:B:S build-asan/bin/test_e2e --gtest_filter='Sweep/VorlaneHostGoneBad*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnTestSweepShare.h"
#include "qdnTestUserSees.h"

namespace {
namespace vorlaneHostGoneBadSweep {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

// What the user does once the documents are open, after the README's
// command: the About box's documentation in the help panel, handed on to
// the browser; a setting changed in the preferences dialog, ended with OK;
// the search by command.
const char kActions[] =
    "--menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Documentation' "
    "--press 'Vorlane Help>Open in browser' "
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>Skip locked or hidden items' "
    "--press 'Vorlane Preferences>OK' "
    "--menu 'Object Utilities>Vorlane...'";

// The next run on the same folder, nothing refused: the preferences dialog
// shows the settings read back (cancelled), and the search of the sample
// documents follows them.
const char kReadBack[] = "--menu 'Kelmore Plugins>Vorlane...' --press 'Vorlane Preferences>Cancel'";

// More calls than a whole run with nothing refused makes (and not twice
// as many: VorlaneHostGoneBadSpread checks both), so that the rows reach
// every call of the run.
constexpr long kLastCall = 3600;

// A run that takes this long (real time) hangs: a whole run takes a second
// or two.
constexpr int kRunDeadlineSeconds = 150;

// The sample documents, as the README's command gives them (examples/*.json,
// in the shell's order).
std::string sampleDocuments() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(VORLANE_SOURCE_DIR "/examples"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += " " + shellQuote(name);
  return out;
}

// The command of one run on the application-data folder `appdata`, the host
// going bad at the plug-in's call `from` (with `actions`). The help panel's
// view has no browser: the pages it is asked for are known without one, and
// a browser started at each run would cost most of the sweep's time.
std::string hostCommand(const std::string& appdata, long from, const char* actions = kActions) {
  return "QDNWIN_WEB_BROWSER=none timeout " + std::to_string(kRunDeadlineSeconds) + " " +
         shellQuote(VORLANE_HOST_PATH) + " --appdata " + shellQuote(appdata) + " --today 2026-03-01 " +
         "--fail-calls-from " + std::to_string(from) + " " + actions + sampleDocuments();
}

// A call number past any run's last: nothing is refused.
constexpr long kNoCall = 100000000;

// The run with the host going bad at call `from`, and the number of calls
// it made where that is past its last (0 otherwise); the line that tells
// that number is taken out of its error stream. `readBack` takes, when the
// run ended with status 0, the next run on its folder (kReadBack, nothing
// refused).
qdntest::CommandResult runFrom(long from, long* made = nullptr, qdntest::CommandResult* readBack = nullptr) {
  qdntest::TempDir dir;
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  qdntest::CommandResult r = runCommand(hostCommand(appdata, from));
  const std::string kLine = "vorlane-host: --fail-calls-from: no call " + std::to_string(from) + ", ";
  const size_t at = r.err.find(kLine);
  if (at != std::string::npos) {
    if (made) *made = std::atol(r.err.c_str() + at + kLine.size());
    r.err.erase(at, r.err.find('\n', at) + 1 - at);
  }
  if (readBack && r.status == 0) {
    *readBack = runCommand(hostCommand(appdata, kNoCall, kReadBack));
    const size_t line = readBack->err.find("vorlane-host: --fail-calls-from: no call ");
    if (line != std::string::npos) readBack->err.erase(line, readBack->err.find('\n', line) + 1 - line);
  }
  return r;
}

// The run with nothing refused, made once per process, the number of host
// calls it made, and the next run's reading back of what it saved.
struct CleanRun {
  qdntest::CommandResult result;
  long calls = 0;
  qdntest::CommandResult readBack;
};
const CleanRun& cleanRun() {
  static const CleanRun clean = [] {
    CleanRun made;
    made.result = runFrom(kNoCall, &made.calls, &made.readBack);
    return made;
  }();
  return clean;
}

std::vector<long> calls() {
  long from = 1, to = kLastCall, stride = 1;
  if (const char* given = std::getenv("VORLANE_SWEEP_CALLS")) {
    if (std::sscanf(given, "%ld:%ld:%ld", &from, &to, &stride) != 3 || from < 1 || to < from || stride < 1) {
      std::fprintf(stderr, "VORLANE_SWEEP_CALLS: expected A:B:S, got %s\n", given);
      return {};
    }
  }
  std::vector<long> out;
  for (long k = from; k <= to; k += stride) out.push_back(k);
  return out;
}

// What a run whose host went bad showed otherwise than it may: "" when it
// ended by itself, whole, and either told a failure or showed exactly what
// the clean run showed; otherwise one line for each fault.
std::string faultsOf(const qdntest::CommandResult& r, const CleanRun& clean) {
  std::string faults;
  if (r.status == 124) return "the run did not end within " + std::to_string(kRunDeadlineSeconds) + " seconds\n";
  if (r.status != 0 && r.status != 1) faults += "status " + std::to_string(r.status) + "\n";
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
    if (r.err.find(report) != std::string::npos) faults += std::string("reported: ") + report + "\n";
  // Nothing the host handed out is left with the plug-in: it never refuses
  // to take these back.
  for (const char* left : {"not given back", "suite still acquired at exit"})
    if (r.err.find(left) != std::string::npos) faults += std::string("left with the plug-in: ") + left + "\n";
  if (r.status == 0 && (r.out != clean.result.out || !r.err.empty()))
    faults += "status 0 with lines other than the clean run's\n";
  if (r.status == 1 && !qdntest::pluginToldAFailure(r)) faults += "status 1 with no failure of the plug-in's told\n";
  return faults;
}

// What the next run read back of a run that showed the clean lines: ""
// when it shows what the next run after the clean one shows.
std::string readBackFaultsOf(const qdntest::CommandResult& next, const CleanRun& clean) {
  if (next.status == clean.readBack.status && next.out == clean.readBack.out && next.err == clean.readBack.err)
    return "";
  return "the next run read back other settings than after the clean run (a save lost untold)\n";
}

class VorlaneHostGoneBad : public ::testing::TestWithParam<long> {};

TEST_P(VorlaneHostGoneBad, EachRunTellsAFailureOrIsTheCleanRun) {
  const CleanRun& clean = cleanRun();
  ASSERT_EQ(clean.result.status, 0) << clean.result.err;
  ASSERT_EQ(clean.result.err, "");
  ASSERT_EQ(clean.readBack.status, 0) << clean.readBack.err;
  qdntest::CommandResult next;
  const qdntest::CommandResult r = runFrom(GetParam(), nullptr, &next);
  const std::string faults = faultsOf(r, clean);
  EXPECT_EQ(faults, "") << "host gone bad from call " << GetParam() << "\n" << r.out << r.err;
  if (faults.empty() && r.status == 0)
    EXPECT_EQ(readBackFaultsOf(next, clean), "") << "host gone bad from call " << GetParam() << "\n"
                                                   << next.out << next.err;
}

INSTANTIATE_TEST_SUITE_P(Sweep, VorlaneHostGoneBad,
                         ::testing::ValuesIn(qdntest::sweepRows(calls(), [](long) { return false; })),
                         [](const ::testing::TestParamInfo<long>& info) {
                           return "Call" + std::to_string(info.param);
                         });

// The rows reach every call of the run, and not far past its last; the run
// with nothing refused takes every road of the job.
TEST(VorlaneHostGoneBadSpread, TheRowsCoverEveryCallOfTheRun) {
  const CleanRun& clean = cleanRun();
  ASSERT_EQ(clean.result.status, 0) << clean.result.err;
  std::cerr << "host calls of the main job: " << clean.calls << "\n";
  EXPECT_GT(clean.calls, 0) << clean.result.err;
  EXPECT_LT(clean.calls, kLastCall);
  EXPECT_GT(clean.calls * 2, kLastCall) << "the rows are not far too many";
  for (const char* road : {"open: Brochure\n", "open: Newsletter\n", "dialog: About Vorlane\n",
                           "panel: Vorlane Help\n", "press: Vorlane Help>Open in browser\n",
                           "dialog: Vorlane Preferences\n", "click: Vorlane Preferences>Skip locked or hidden items\n",
                           "press: Vorlane Preferences>OK\n", "menu: Object Utilities>Vorlane...\n"})
    EXPECT_NE(clean.result.out.find(road), std::string::npos) << road << clean.result.out;
  EXPECT_NE(clean.result.out.find("url: "), std::string::npos) << clean.result.out;
  // The next run reads the changed setting back.
  EXPECT_NE(clean.readBack.out.find("checkbox Skip locked or hidden items checked=1\n"), std::string::npos)
      << clean.readBack.out;
}

// The comparison: a run that ends as the clean one, or tells; a clean
// result after a failure that nothing told, or something left with the
// plug-in, is a fault.
TEST(VorlaneHostGoneBadComparison, ACleanResultUntoldOrAnObjectLeftIsAFault) {
  CleanRun clean;
  clean.result.out = "open: Newsletter\nalert: This document contains text frames with overflow text!\n"
                     "selection: News column 2\n";
  clean.result.status = 0;
  clean.result.err.clear();
  qdntest::CommandResult same = clean.result;
  EXPECT_EQ(faultsOf(same, clean), "");
  qdntest::CommandResult silent = clean.result;
  silent.out = "open: Newsletter\nselection: (none)\n";
  EXPECT_NE(faultsOf(silent, clean), "");
  qdntest::CommandResult told = silent;
  told.status = 1;
  told.err = "vorlane-host: the plug-in failed as it ran: General plugin error: 1178683724 on \"open: Newsletter\"\n";
  EXPECT_EQ(faultsOf(told, clean), "");
  qdntest::CommandResult left = told;
  left.err += "vorlane-host: text objects not given back: 1 frame\n";
  EXPECT_NE(faultsOf(left, clean), "");
  qdntest::CommandResult untold = silent;
  untold.status = 1;
  untold.err = "vorlane-host: suite still acquired at exit: \"AI Art Suite\" version 21 (1)\n";
  EXPECT_NE(faultsOf(untold, clean), "");
  // A run that showed the clean lines but whose save was lost untold.
  clean.readBack.out = "control: checkbox Skip locked or hidden items checked=1\n";
  qdntest::CommandResult kept = clean.readBack;
  EXPECT_EQ(readBackFaultsOf(kept, clean), "");
  qdntest::CommandResult lost = clean.readBack;
  lost.out = "control: checkbox Skip locked or hidden items\n";
  EXPECT_NE(readBackFaultsOf(lost, clean), "");
}

}  // namespace vorlaneHostGoneBadSweep
}  // namespace
