// vorlane-host runs in which every allocation past a bound fails, as in a
// host short of memory (--largest-allocation): the product's preferences
// file whose indented form would not fit is saved compact, and a save that
// runs out of memory is told as any failed save while the run, the choice
// in the preferences dialog and the quitting go on.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "qdnTestSupport.h"

namespace {
namespace vorlaneHostMemory {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

const char kDocument[] = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

// What the product shows when a save failed, in its window of held-back
// messages.
const std::string kSaveFailed =
    "dialog: Vorlane\n"
    "control: textview text=Vorlane: There was an error saving the preferences file. Changes to the preferences "
    "will be lost when the application quits.\n"
    "control: button OK\n";

// Choosing "All at once" in the preferences dialog.
const std::string kChooseAllAtOnce =
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' --press 'Vorlane Preferences>OK' ";

// The product's file holding, under "junk", arrays nested 160 deep side by
// side until the compact text has about `size` bytes (the indented form
// takes about 80 times that), beside the product's own values, compact.
std::string nestedArraysFile(size_t size) {
  const std::string one = std::string(160, '[') + "0" + std::string(160, ']');
  std::string junk = "[";
  while (junk.size() < size) junk += (junk.size() > 1 ? "," : "") + one;
  return R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","autoVCheck":false,"vCheckDue":"2099-01-01",)"
         R"("vCheckFreq":30,"serialReport":true,"skipLockedHidden":false,"junk":)" +
         junk + "]}}";
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

struct HostRun {
  int status;
  std::string out, err, file;
};

// A run with the product's file, allocations of more than `largest` bytes
// failing, and the "All at once" choice made; what the file holds after it.
HostRun runWith(const std::string& text, size_t largest) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  fs::create_directories(dir.path() + "/Kelmore/Vorlane 23");
  const std::string file = dir.write("Kelmore/Vorlane 23/Preferences", text);
  const auto r = runCommand("timeout 300 " + shellQuote(VORLANE_HOST_PATH) + " --largest-allocation " +
                            std::to_string(largest) + " " + kChooseAllAtOnce + "--appdata " +
                            shellQuote(dir.path()) + " " + shellQuote(doc));
  return HostRun{r.status, r.out, r.err, qdntest::readBytes(file)};
}

// A file of 1 MB whose indented form takes about 80 MB: the start-up and
// every save make no more than the compact form, which keeps the choice.
TEST(VorlaneHostMemory, AFileWhoseIndentedFormIsTooLargeIsSavedCompactWithoutRoomForThatForm) {
  const std::string text = nestedArraysFile(1000000);
  const HostRun run = runWith(text, size_t{8} << 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  EXPECT_NE(run.file.find(R"("serialReport":false)"), std::string::npos);
  EXPECT_LT(run.file.size(), text.size() + 100) << "written compact";
  EXPECT_NE(run.file.find(std::string(160, '[') + "0" + std::string(160, ']')), std::string::npos);
}

// A file whose indented form (about 8 MB) is within what a file may hold
// but does not fit the memory: each save fails and is told once, in the
// held-back messages; the preferences dialog closes, and the quit saves,
// destroys the dialogs and ends as any quit does. The file keeps what it
// held.
TEST(VorlaneHostMemory, ASaveThatRunsOutOfMemoryIsToldAndTheRunAndTheQuitGoOn) {
  const std::string text = nestedArraysFile(100000);
  const HostRun run = runWith(text, size_t{4} << 20);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind(kSaveFailed + "open: Doc\n", 0), 0u) << run.out;
  EXPECT_EQ(count(run.out, "There was an error saving"), 1u) << run.out;
  EXPECT_NE(run.out.find("press: Vorlane Preferences>OK\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.file, text);
}

// A run in a new application-data folder with the given options, which
// chooses the product's three items; a second run, whole, follows when
// `again`.
struct TwoRuns {
  HostRun first, second;
};
TwoRuns runTwice(const std::string& options, bool again, const std::string& environment = "") {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string command = environment + "timeout 300 " + shellQuote(VORLANE_HOST_PATH) +
                              " --menu 'Kelmore Plugins>Vorlane...' --menu 'About Kelmore Plugins>Vorlane...'"
                              " --menu 'Object Utilities>Vorlane...' --appdata " +
                              shellQuote(dir.path()) + " " + shellQuote(doc);
  const std::string file = dir.path() + "/Kelmore/Vorlane 23/Preferences";
  TwoRuns runs;
  auto r = runCommand(command + " " + options);
  runs.first = HostRun{r.status, r.out, r.err, fs::exists(file) ? qdntest::readBytes(file) : std::string()};
  if (again) {
    r = runCommand(command);
    runs.second = HostRun{r.status, r.out, r.err, qdntest::readBytes(file)};
  }
  return runs;
}

const char kStartFailed[] = "vorlane-host: the plug-in failed as it started: General plugin error: 558712141\n";
const char kNoItems[] =
    "vorlane-host: --menu: no menu item \"Kelmore Plugins>Vorlane...\"\n"
    "vorlane-host: --menu: no menu item \"About Kelmore Plugins>Vorlane...\"\n"
    "vorlane-host: --menu: no menu item \"Object Utilities>Vorlane...\"\n";
const char kWelcome[] = "control: textview text=Welcome to Vorlane!";

// The run stands whole (every item of the product shows its window) or the
// launch told its failure once and left no item. A point past the
// post-start-up may fall in the routing of a later message (the document's
// opening), whose failure is told as the plug-in runs.
void expectWholeOrNone(const HostRun& run) {
  if (run.err.find("failed as it started") != std::string::npos) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kStartFailed + std::string(kNoItems));
    EXPECT_EQ(run.out.find("dialog:"), std::string::npos) << run.out;
  } else if (run.err.find("failed as it ran") != std::string::npos) {
    EXPECT_EQ(run.status, 1);
    // One line, naming the road it failed on where it was one.
    const std::string told = "vorlane-host: the plug-in failed as it ran: General plugin error: 558712141";
    EXPECT_EQ(run.err.rfind(told, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* shown : {"dialog: Vorlane Preferences\n", "dialog: About Vorlane\n"})
      EXPECT_NE(run.out.find(shown), std::string::npos) << shown << " in\n" << run.out;
  }
}

// Bounds too small for the host's reading of the library, or for the
// plug-in's start-up: the run ends with one line, never an abort; the host's
// own work out of memory is status 2.
TEST(VorlaneHostMemory, ABoundTooSmallToStartEndsTheRunWithOneLine) {
  struct Row {
    size_t largest;
    int status;
    std::string err;
  };
  for (const Row& row : {Row{4096, 1, std::string(kStartFailed) + kNoItems}, Row{12000, 1, std::string(kStartFailed) + kNoItems},
                         Row{16, 2, "vorlane-host: out of memory in the host's own work\n"}}) {
    SCOPED_TRACE(row.largest);
    const HostRun run = runTwice("--largest-allocation " + std::to_string(row.largest), false).first;
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, row.err);
  }
}

// One allocation refused in the post-start-up (some 3,000 of them, the
// About box's, the held-back messages' and the update dialog's, and the
// preferences dialog's), at its first and at an even spread over it: the run
// is whole, or the launch is told and no item, window, notifier or suite is
// left (the quit finds nothing held). Blocks of memory that the plug-in's
// unwinding loses on the way are not looked for here.
TEST(VorlaneHostMemory, APostStartupThatRunsOutOfMemoryLeavesTheWholeProductOrNone) {
  int told = 0;
  for (size_t allocation = 1; allocation <= 3000; allocation += allocation == 1 ? 249 : 250) {
    SCOPED_TRACE(allocation);
    const HostRun run = runTwice("--fail-allocation post-start-up:" + std::to_string(allocation), false,
                                 "LSAN_OPTIONS=detect_leaks=0 ")
                            .first;
    expectWholeOrNone(run);
    told += run.status == 1;
  }
  EXPECT_GE(told, 2);
}

// A first launch that fails after the start-up wrote the file (the bound
// falls in the product's own start-up, after the shell's) leaves no file:
// the next run, whole, is the first and shows the welcome.
TEST(VorlaneHostMemory, AFirstLaunchThatFailsLeavesTheFirstRunToTheNext) {
  for (const std::string& options : {std::string("--largest-allocation 49152"), std::string("--fail-allocation post-start-up:1")}) {
    SCOPED_TRACE(options);
    const TwoRuns runs = runTwice(options, true);
    EXPECT_EQ(runs.first.err, kStartFailed + std::string(kNoItems));
    EXPECT_EQ(runs.first.file, "") << "no file after the failed launch";
    EXPECT_EQ(runs.second.status, 0) << runs.second.err;
    EXPECT_EQ(runs.second.out.find("dialog: Vorlane\n" + std::string(kWelcome)), 0u) << runs.second.out;
  }
}

// --fail-allocation's numbers, and a number no run reaches.
TEST(VorlaneHostMemory, TheFailingAllocationIsANumberAboveZeroThatARunMayNotReach) {
  for (const char* bad : {"0", "x", "post-start-up:", "post-start-up:0", "start-up:3", "-1", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    const auto r = runCommand(shellQuote(VORLANE_HOST_PATH) + " --fail-allocation " + shellQuote(bad) + " doc.json");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("vorlane-host: --fail-allocation: expected [post-start-up:]K, K a number above 0: ") +
                         bad + "\n");
  }
  const HostRun run = runTwice("--fail-allocation 100000000", false).first;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err.rfind("vorlane-host: --fail-allocation: no allocation 100000000, ", 0), 0u) << run.err;
}

// The allocations that --fail-allocation counts in a whole run with
// `actions` on the document (the help panel without its browser).
long countedAllocations(const std::string& actions) {
  qdntest::TempDir dir;
  const auto r = runCommand("QDNWIN_WEB_BROWSER=none " + shellQuote(VORLANE_HOST_PATH) + " --appdata " +
                            shellQuote(dir.path()) + " --fail-allocation 100000000 " + actions + " " +
                            shellQuote(dir.write("doc.json", kDocument)));
  long made = -1;
  const size_t at = r.err.find("vorlane-host: --fail-allocation: no allocation 100000000, ");
  EXPECT_NE(at, std::string::npos) << r.err;
  if (at != std::string::npos)
    std::sscanf(r.err.c_str() + at, "vorlane-host: --fail-allocation: no allocation 100000000, %ld", &made);
  return made;
}

// What the plug-in's code does as Windows runs its window procedures
// counts as what it does for a message of the host: a click in a modeless
// panel (the help panel's "Home", which leaves the panel as it was) makes
// allocations that a --fail-allocation point can name, so a second click
// makes the run count more than one.
TEST(VorlaneHostMemory, ThePluginsWorkForAPanelsClicksIsCounted) {
  const std::string panel = "--menu 'About Kelmore Plugins>Vorlane...' --press 'About Vorlane>Documentation' ";
  const std::string home = "--click 'Vorlane Help>Home' ";
  const long once = countedAllocations(panel + home + "--press 'Vorlane Help>Close'");
  const long twice = countedAllocations(panel + home + home + "--press 'Vorlane Help>Close'");
  ASSERT_GT(once, 0);
  EXPECT_GT(twice, once);
}

}  // namespace vorlaneHostMemory
}  // namespace
