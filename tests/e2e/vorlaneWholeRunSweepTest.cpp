// A user's whole run through vorlane-host, with one allocation refused at a
// time (--fail-allocation K, counted from the start-up: every allocation
// the plug-in's code makes on the host's thread, as it handles the host's
// messages and as its window and timer procedures run): the first start
// with its welcome, the search on opening a document of several layers and
// sublayers with overflowing text threaded across layers,
// the About box asked for twice with its update check against a local site,
// the preferences dialog changed and saved twice, the search by command
// twice, and the quit; a second run does the same with the help panel's
// browser on, and opens the help panel twice from the About box, presses
// each of its buttons and closes it. Whatever allocation fails, the run
// ends by itself, never aborts, and leaves the plug-in whole or told: a
// launch that failed shows no window; otherwise each dialog asked for twice
// shows at least once, each command asked for twice runs at least once,
// and the preferences file is whole.
//
// CI tries a share of a spread of points over each run's allocations
// (QDN_SWEEP_SHARE, tests/support/qdnTestSweepShare.h). By hand, every
// allocation from A to B, every S-th, of each run runs as
//   VORLANE_SWEEP_POINTS=A:B:S build-asan/bin/test_e2e --gtest_filter='Sweep/VorlaneWholeRun*'
// (a run's name in the filter, e.g. '*/HelpPanelAllocation*', takes that
// run only; GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX for processes side by
// side; VORLANE_SWEEP_DEADLINE=SECONDS for another deadline of a run).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"
#include "qdnTestSweepShare.h"
#include "qdnTestUserSees.h"
#include "vorlaneHostRun.h"
#include "vorlaneSite.h"

namespace {
namespace vorlaneWholeRunSweep {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;
using vorle2e::kSite;
using vorle2e::Site;
using vorle2e::SiteCertificates;

// Several layers with sublayers, the story of the overflowing frame
// threaded from one layer into a frame of another.
const char kDocument[] = R"({"name": "Flyer", "layers": [
  {"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "Body", "text": "Far too long for its frames", "capacity": 8,
     "next": "Body continued"},
    {"type": "layer", "name": "L below", "art": [{"type": "path", "name": "Rule", "bounds": [0, 0, 10, 10]}]}]},
  {"name": "M", "art": [
    {"type": "layer", "name": "M below", "art": [
      {"type": "layer", "name": "M deepest", "art": [
        {"type": "text", "kind": "area", "name": "Note", "text": "Short", "capacity": 40}]}]},
    {"type": "text", "kind": "area", "name": "Body continued", "capacity": 6}]},
  {"name": "N", "art": [{"type": "path", "name": "Frame", "bounds": [0, 0, 100, 100]}]}]})";

// What the user does after the start-up, in order.
const char kActions[] =
    "--menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Check for updates' "
    "--menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Check for updates' "
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' "
    "--press 'Vorlane Preferences>OK' "
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>One at a time' "
    "--press 'Vorlane Preferences>OK' "
    "--menu 'Object Utilities>Vorlane...' --menu 'Object Utilities>Vorlane...'";

// What the second run does besides: the help panel on the support page,
// "Home", "<" and ">" through its pages, "Open in browser" (which hides
// it), then on the documentation, "Close".
const char kHelpPanelActions[] =
    " --menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Support' --click 'Vorlane Help>Home' "
    "--click 'Vorlane Help><' --click 'Vorlane Help>>' --press 'Vorlane Help>Open in browser' "
    "--menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Documentation' --press 'Vorlane Help>Close'";

// The runs swept, each with the spread of points CI tries: the first
// allocation and points spread over the run's (a whole run makes fewer
// than `lastPoint`, and more than half of it: some 21,000 without the
// help panel, 23,000 with it), each apart from the last by a prime, so
// that the spread meets every stretch of the run. The second run's rows
// cost some four times the first's (its browser), and are fewer.
struct SweptRun {
  const char* name;
  // Whether the help panel's view has its browser (without, it stays
  // blank: a browser started at each run costs most of the run's time).
  bool browser;
  std::string actions;
  long lastPoint;
  long stride;
};
const SweptRun kRuns[] = {
    {"", false, kActions, 24000, 601},
    {"HelpPanel", true, std::string(kActions) + kHelpPanelActions, 30000, 1999},
};

// A run that takes this long (real time) hangs: a whole run takes seconds.
// VORLANE_SWEEP_DEADLINE gives another number of seconds, for a sweep by
// hand on a machine that is not busy.
int runDeadlineSeconds() {
  const char* given = std::getenv("VORLANE_SWEEP_DEADLINE");
  const int seconds = given ? std::atoi(given) : 0;
  return seconds > 0 ? seconds : 150;
}

// Points where a run once failed, tried besides the spread: an update check
// whose request could not be made, which kept its service open, or whose
// worker could not be made, which left it running; the quit with
// the event dispatcher's timers and notifiers to take back, and a dialog's
// window destroyed as the quit releases the dialogs. They are points of
// the build without sanitizers: a sanitizer build's run counts its
// allocations otherwise, and the same numbers name other ones there.
// They are points of the first run.
constexpr long kOnceFailed[] = {14683, 14692, 18860, 18870};
// A point of the second run where it once failed in the sanitizer build
// (whose number it is): the help panel's page asked for, its browser's
// message left half made and its reply awaited for a message never sent.
// The browser's work is no longer counted (its talk, its replies and
// events as they come, its page's painting), so no point names that
// moment now, nor the others where a value of the JSON library was refused
// the memory it frees with. The number, kept, names an allocation of the
// plug-in's in the same stretch of the run (the help panel's, which starts
// near the 22,900th); the web view's own answer to a lack of memory in its
// talk is for the Windows layer's tests.
constexpr long kOnceFailedWithHelpPanelSanitized[] = {23430};

// One row of the sweep: a run and the allocation refused in it.
struct Point {
  const SweptRun* run;
  long allocation;
  bool onceFailed;
};

std::vector<Point> points() {
  std::vector<Point> out;
  const char* given = std::getenv("VORLANE_SWEEP_POINTS");
  for (const SweptRun& run : kRuns) {
    long from = 1, to = run.lastPoint, stride = run.stride;
    if (given && (std::sscanf(given, "%ld:%ld:%ld", &from, &to, &stride) != 3 || from < 1 || to < from || stride < 1)) {
      std::fprintf(stderr, "VORLANE_SWEEP_POINTS: expected A:B:S, got %s\n", given);
      return {};
    }
    for (long k = from; k <= to; k += stride) out.push_back(Point{&run, k, false});
  }
  if (!given && !qdntest::kSanitized)
    for (long k : kOnceFailed) out.push_back(Point{&kRuns[0], k, true});
  if (!given && qdntest::kSanitized)
    for (long k : kOnceFailedWithHelpPanelSanitized) out.push_back(Point{&kRuns[1], k, true});
  return out;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The lines of `out` from the first line that starts with `from` on.
std::string after(const std::string& out, const std::string& from) {
  const size_t at = out.find(from);
  return at == std::string::npos ? std::string() : out.substr(at);
}

// The command of a whole run of `run` against `site`, its application data
// in `appdata`, with `failing` given to --fail-allocation.
std::string hostCommand(const SweptRun& run, const Site& site, const std::string& appdata, const std::string& document,
                        const std::string& failing) {
  return std::string(run.browser ? "" : "QDNWIN_WEB_BROWSER=none ") + shellQuote(VORLANE_HOST_PATH) + " --appdata " +
         shellQuote(appdata) + " --today 2026-03-01 --internet-host " + kSite + ":443=127.0.0.1:" +
         std::to_string(site.port()) + " --ca-file " + shellQuote(SiteCertificates::get().caFile()) +
         " --fail-allocation " + failing + " " + run.actions + " " + shellQuote(document);
}

// The maker's site with its pages for the help panel.
void servePages(Site& site) {
  site.reply("25.2");
  site.page("/documentation/vorlane-documentation/", "<html><body><h1>Documentation</h1></body></html>");
  site.page("/support/", "<html><body><h1>Support</h1></body></html>");
}

// The choices the run saved in `appdata`: the "Prefs" of the product's
// preferences file, compact; "" where there is no whole file.
std::string savedPrefs(const std::string& appdata) {
  const std::string file = qdntest::vorlanePreferencesFile(appdata);
  if (!fs::exists(file)) return std::string();
  const auto saved = nlohmann::json::parse(qdntest::readBytes(file), nullptr, false);
  if (saved.is_discarded() || !saved.is_object() || !saved.contains("Prefs")) return std::string();
  return saved["Prefs"].dump();
}

// What a run shows and saves when all goes well.
struct CleanRun {
  qdntest::CommandResult result;
  std::string prefs;
};

// The whole run of `run` with no allocation refused, made once per process.
const CleanRun& cleanRun(const SweptRun& run) {
  static std::map<const SweptRun*, CleanRun> made;
  const auto found = made.find(&run);
  if (found != made.end()) return found->second;
  Site site;
  servePages(site);
  qdntest::TempDir dir;
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  CleanRun clean;
  clean.result =
      runCommand("env " + hostCommand(run, site, appdata, dir.write("flyer.json", kDocument), "100000000"));
  clean.prefs = savedPrefs(appdata);
  return made.emplace(&run, clean).first->second;
}

// What a run that ended with nothing said on its error stream (status 0)
// showed or saved otherwise than the clean run, with nothing told for it:
// each road that shows another result (a search that reports nothing, a
// dialog that never showed: qdntest::roadsNeitherCleanNorTold, as the host
// errors' sweep compares them), and choices saved otherwise (a dialog's
// choice silently not saved) where no failure was told. "" when the run is
// the clean run's.
std::string unlikeTheCleanRun(const qdntest::CommandResult& r, const std::string& prefs, const CleanRun& clean) {
  std::string found = qdntest::roadsNeitherCleanNorTold(r, clean.result);
  if (prefs != clean.prefs && !qdntest::pluginToldAFailure(r))
    found += "saved otherwise and nothing told: " + prefs + "\n  the clean run saved: " + clean.prefs + "\n";
  return found;
}

class VorlaneWholeRun : public ::testing::TestWithParam<Point> {};

TEST_P(VorlaneWholeRun, EndsWholeOrTold) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  const SweptRun& run = *GetParam().run;
  const long point = GetParam().allocation;
  Site site;
  servePages(site);
  qdntest::TempDir dir;
  const std::string document = dir.write("flyer.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const int deadline = runDeadlineSeconds();
  const qdntest::CommandResult r = runCommand("timeout " + std::to_string(deadline) + " env " +
                                              hostCommand(run, site, appdata, document, std::to_string(point)));
  SCOPED_TRACE("allocation " + std::to_string(point) + "\n" + r.out + r.err);
  EXPECT_NE(r.status, 124) << "the run did not end within " << deadline << " seconds";
  EXPECT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status;
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
    EXPECT_EQ(r.err.find(report), std::string::npos) << report;
  EXPECT_EQ(r.err.find("did not end on Enter or Escape"), std::string::npos);
  // The point is the plug-in's: vorlane-host's own work at its windows
  // (printing them, pressing their buttons as the road asks) is never
  // refused, and fails only where the host itself would.
  EXPECT_EQ(r.err.find("vorlane-host: the host failed while the plug-in ran"), std::string::npos);
  EXPECT_NE(r.out.find("open: Flyer\n"), std::string::npos);
  if (r.err.find("failed as it started") != std::string::npos) {
    // A launch that failed: no window of the plug-in, and no item.
    for (const char* window : {"dialog:", "alert:", "panel:"}) EXPECT_EQ(r.out.find(window), std::string::npos) << window;
    EXPECT_EQ(r.out.find("menu: "), std::string::npos);
  } else {
    // Each dialog asked for twice showed, and each command asked for twice
    // ran, at least once.
    EXPECT_GE(count(r.out, "dialog: About Vorlane\n"), 1u);
    EXPECT_GE(count(r.out, "dialog: Vorlane Preferences\n"), 1u);
    EXPECT_EQ(count(r.out, "menu: Object Utilities>Vorlane...\n"), 2u);
    EXPECT_GE(count(after(r.out, "menu: Object Utilities>Vorlane..."), vorle2e::kFound), 1u)
        << "the search by command ran";
  }
  // The product's preferences file, where there is one, is whole.
  const std::string file = qdntest::vorlanePreferencesFile(appdata);
  if (fs::exists(file)) {
    const auto saved = nlohmann::json::parse(qdntest::readBytes(file), nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << qdntest::readBytes(file);
    EXPECT_TRUE(saved.contains("Prefs") && saved["Prefs"].is_object()) << saved.dump();
  }
  // A run that ends as if all went well showed and saved what the clean run
  // did, but where the plug-in told what failed.
  if (r.status == 0) {
    const CleanRun& clean = cleanRun(run);
    ASSERT_EQ(clean.result.err.find("vorlane-host: the plug-in failed"), std::string::npos) << clean.result.err;
    EXPECT_EQ(unlikeTheCleanRun(r, savedPrefs(appdata), clean), "");
  }
}

// The comparison sees a wrong result that nothing tells: a second search
// that reports nothing, a choice not saved; a failure told on the road
// excuses it.
TEST(VorlaneWholeRunComparison, SeesAWrongResultThatNothingTells) {
  const std::string kStart = "open: Flyer\n" + std::string(vorle2e::kFound) + "selection: Open\n";
  const std::string kSearch = "menu: Object Utilities>Vorlane...\n" + std::string(vorle2e::kFound) + "selection: Open\n";
  CleanRun clean;
  clean.result.out = kStart + kSearch + kSearch;
  clean.prefs = R"({"serialReport":true,"skipLockedHidden":false})";
  qdntest::CommandResult same = clean.result;
  EXPECT_EQ(unlikeTheCleanRun(same, clean.prefs, clean), "");

  qdntest::CommandResult silentSearch = clean.result;
  silentSearch.out = kStart + kSearch + "menu: Object Utilities>Vorlane...\nselection: Open\n";
  EXPECT_NE(unlikeTheCleanRun(silentSearch, clean.prefs, clean), "");
  qdntest::CommandResult toldSearch = silentSearch;
  toldSearch.err = "vorlane-host: the plug-in failed as it ran: General plugin error: 1852794999 on \"menu: Object "
                   "Utilities>Vorlane...\"\n";
  EXPECT_EQ(unlikeTheCleanRun(toldSearch, clean.prefs, clean), "");

  const std::string notSaved = R"({"serialReport":false,"skipLockedHidden":false})";
  EXPECT_NE(unlikeTheCleanRun(same, notSaved, clean), "");
  qdntest::CommandResult toldSave = same;
  toldSave.out +=
      "alert: Vorlane: There was an error saving the preferences file. Changes to the preferences will be lost when "
      "the application quits.\n";
  EXPECT_EQ(unlikeTheCleanRun(toldSave, notSaved, clean), "");
}

INSTANTIATE_TEST_SUITE_P(Sweep, VorlaneWholeRun,
                         ::testing::ValuesIn(qdntest::sweepRows(points(), [](const Point& p) { return p.onceFailed; })),
                         [](const ::testing::TestParamInfo<Point>& info) {
                           return std::string(info.param.run->name) + "Allocation" +
                                  std::to_string(info.param.allocation);
                         });

// Each run's spread reaches past its last allocation: a whole run, with
// none refused, makes fewer than its last point, and takes every window
// and command; the second opens the help panel twice, walks its pages and
// opens the one shown in the browser.
TEST(VorlaneWholeRunSpread, TheSpreadCoversEachRun) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  for (const SweptRun& run : kRuns) {
    SCOPED_TRACE(run.name);
    Site site;
    servePages(site);
    qdntest::TempDir dir;
    const std::string appdata = dir.path() + "/appdata";
    fs::create_directories(appdata);
    const qdntest::CommandResult r =
        runCommand("env " + hostCommand(run, site, appdata, dir.write("flyer.json", kDocument), "100000000"));
    long made = 0;
    ASSERT_EQ(std::sscanf(after(r.err, "vorlane-host: --fail-allocation: no allocation").c_str(),
                          "vorlane-host: --fail-allocation: no allocation 100000000, %ld", &made),
              1)
        << r.err;
    std::cerr << "allocations of a whole run" << (run.browser ? " with the help panel: " : ": ") << made << "\n";
    EXPECT_LT(made, run.lastPoint);
    EXPECT_GT(made * 2, run.lastPoint) << "the spread is not far too wide";
    EXPECT_EQ(count(r.out, "dialog: About Vorlane\n"), run.browser ? 4u : 2u) << r.out;
    EXPECT_EQ(count(r.out, "dialog: Vorlane Preferences\n"), 2u) << r.out;
    EXPECT_EQ(count(r.out, "dialog: Update Vorlane\n"), 3u) << "the automatic check and two asked for\n" << r.out;
    EXPECT_EQ(count(r.out, vorle2e::kFound), 3u) << r.out;
    EXPECT_NE(r.out.find("dialog: Vorlane\ncontrol: textview text=Welcome to Vorlane!"), std::string::npos) << r.out;
    if (run.browser) {
      EXPECT_EQ(count(r.out, "panel: Vorlane Help\n"), 2u) << r.out;
      for (const char* click : {"click: Vorlane Help>Home", "click: Vorlane Help><", "click: Vorlane Help>>",
                                "press: Vorlane Help>Open in browser", "press: Vorlane Help>Close"})
        EXPECT_EQ(count(r.out, std::string(click) + "\n"), 1u) << click << "\n" << r.out;
      EXPECT_EQ(count(r.out, "url: https://" + std::string(kSite) + "/documentation/vorlane-documentation/\n"), 1u)
          << r.out;
      EXPECT_EQ(r.status, 0) << r.err;
    }
  }
}

}  // namespace vorlaneWholeRunSweep
}  // namespace
