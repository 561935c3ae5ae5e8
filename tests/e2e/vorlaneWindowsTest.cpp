// The product's windows worked through vorlane-host as a user works them,
// with the real plug-in library: the preferences dialog behind "Kelmore
// Plugins>Vorlane...", its controls as printed, the clicks and presses of
// the command line, and what the choice does to later runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "vorlaneHostRun.h"

namespace {
namespace vorlaneWindowsTest {

using vorle2e::host;
using vorle2e::HostRun;
using vorle2e::kFound;
using vorle2e::kWelcome;

const char kPreferences[] = "--menu \"Preferences Kelmore Plugins>Vorlane...\" ";
const char kSearch[] = "--menu \"Object Utilities>Vorlane...\" ";

// The preferences dialog as printed when it shows: the radio button and the
// check box that are on say so.
std::string preferencesDialog(bool oneAtATime, bool skip,
                              const std::string& menu = "Preferences Kelmore Plugins>Vorlane...") {
  const std::string on = " checked=1";
  return "menu: " + menu +
         "\n"
         "dialog: Vorlane Preferences\n"
         "control: button OK\n"
         "control: button Cancel\n"
         "control: box Reporting method:\n"
         "control: radio One at a time" +
         (oneAtATime ? on : "") +
         "\n"
         "control: radio All at once" +
         (oneAtATime ? "" : on) +
         "\n"
         "control: checkbox Skip locked or hidden items" +
         (skip ? on : "") + "\n";
}

// Four area frames: one that fits, then three whose text overflows, the
// second of them locked and hidden.
const char kFlyer[] = R"({"name": "Flyer", "layers": [{"name": "L", "art": [
  {"type": "text", "kind": "area", "name": "Title", "text": "Fits", "capacity": 10},
  {"type": "text", "kind": "area", "name": "Body", "text": "Far too long for its frame", "capacity": 8},
  {"type": "text", "kind": "area", "name": "Footnote", "text": "Also far too long", "capacity": 4,
   "locked": true, "hidden": true},
  {"type": "text", "kind": "area", "name": "Side", "text": "Far too long as well", "capacity": 4}]}]})";

// The same frames with the locked and hidden one first.
const char kHiddenFirst[] = R"({"name": "Flyer", "layers": [{"name": "L", "art": [
  {"type": "text", "kind": "area", "name": "Footnote", "text": "Also far too long", "capacity": 4,
   "locked": true, "hidden": true},
  {"type": "text", "kind": "area", "name": "Body", "text": "Far too long for its frame", "capacity": 8},
  {"type": "text", "kind": "area", "name": "Side", "text": "Far too long as well", "capacity": 4}]}]})";

class VorlaneWindows : public ::testing::Test {
 protected:
  void SetUp() override { flyer_ = qdntest::shellQuote(dir_.write("flyer.json", kFlyer)); }

  // A run sharing the application-data folder of the test (so each run is
  // the next start of the same host), on the flyer.
  HostRun run(const std::string& args) {
    return host("--appdata " + qdntest::shellQuote(appData_.path()) + " " + args + " " + flyer_);
  }
  std::string preferencesFile() const {
    return qdntest::readBytes(appData_.path() + "/Kelmore/Vorlane 23/Preferences");
  }
  bool fileHolds(const std::string& member) const { return preferencesFile().find(member) != std::string::npos; }
  const std::string& dir() const { return dir_.path(); }
  const std::string& appData() const { return appData_.path(); }

 private:
  qdntest::TempDir dir_;
  qdntest::TempDir appData_;
  std::string flyer_;
};

TEST_F(VorlaneWindows, TheChoiceMadeInThePreferencesDialogRulesLaterSearchesAlsoAfterARestart) {
  // Run 1: the welcome leads on the new folder; the choice is stored.
  HostRun r = run(std::string(kPreferences) +
                  "--click \"All at once\" --click \"Skip locked or hidden items\" "
                  "--press \"Vorlane Preferences>OK\" " +
                  kSearch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kWelcome + "open: Flyer\n" + kFound + "selection: Body\n" + preferencesDialog(true, false) +
                       "click: Vorlane Preferences>All at once\n"
                       "click: Vorlane Preferences>Skip locked or hidden items\n"
                       "press: Vorlane Preferences>OK\n"
                       "selection: Body\n"
                       "menu: Object Utilities>Vorlane...\n" +
                       kFound + "selection: Body, Side\n");
  EXPECT_TRUE(fileHolds("\"serialReport\":false")) << preferencesFile();
  EXPECT_TRUE(fileHolds("\"skipLockedHidden\":true")) << preferencesFile();

  // Run 2: no welcome; the stored choice rules the search of opening.
  // "One at a time", then Cancel: nothing changes.
  const std::string shots = dir() + "/shots";
  r = run(std::string(kPreferences) +
          "--click \"One at a time\" --press \"Vorlane Preferences>Cancel\" --screenshots " +
          qdntest::shellQuote(shots));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("open: Flyer\n") + kFound + "selection: Body, Side\n" + preferencesDialog(false, true) +
                       "click: Vorlane Preferences>One at a time\n"
                       "press: Vorlane Preferences>Cancel\n"
                       "selection: Body, Side\n");
  EXPECT_TRUE(fileHolds("\"serialReport\":false"));
  // The alert's picture, then the dialog's as shown (before the click).
  EXPECT_EQ(qdntest::readBytes(shots + "/window-2.png").substr(1, 3), "PNG");
  EXPECT_FALSE(std::filesystem::exists(shots + "/window-3.png"));

  // Run 3: still "All at once"; the dialog ended without a press of its own
  // is ended by Enter, which stores what it shows: the check box cleared.
  r = run(std::string(kSearch) + kPreferences + "--click \"Skip locked or hidden items\" " + kSearch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("open: Flyer\n") + kFound + "selection: Body, Side\n" +
                       "menu: Object Utilities>Vorlane...\n" + kFound + "selection: Body, Side\n" +
                       preferencesDialog(false, true) +
                       "click: Vorlane Preferences>Skip locked or hidden items\n"
                       "press: Vorlane Preferences>Enter\n"
                       "selection: Body, Side\n"
                       "menu: Object Utilities>Vorlane...\n" +
                       kFound + "selection: Body, Footnote, Side\n");
  EXPECT_TRUE(fileHolds("\"skipLockedHidden\":false"));
}

// The preferences item answers to the text its submenu shows ("Kelmore
// Plugins"), as to the host's name of the group; the choice made is shown
// on the next showing.
TEST_F(VorlaneWindows, TheSubmenusOwnTextLeadsToTheDialogWhichShowsTheChoiceMade) {
  const std::string menu = "--menu \"Kelmore Plugins>Vorlane...\" ";
  HostRun r = run(menu + "--click \"Vorlane Preferences>All at once\" --press \"Vorlane Preferences>OK\" " + menu +
                  "--press \"Vorlane Preferences>Cancel\"");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(r.out.find("menu: ")), preferencesDialog(true, false) +
                                                    "click: Vorlane Preferences>All at once\n"
                                                    "press: Vorlane Preferences>OK\n"
                                                    "selection: Body\n" +
                                                    preferencesDialog(false, false) +
                                                    "press: Vorlane Preferences>Cancel\n"
                                                    "selection: Body\n");
  EXPECT_NE(r.out.find("control: radio All at once checked=1\n"), std::string::npos);
  EXPECT_TRUE(fileHolds("\"serialReport\":false")) << preferencesFile();

  // The next start shows the stored choice, through the host's name too.
  r = run(std::string(kPreferences) + "--press \"Vorlane Preferences>Cancel\"");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(preferencesDialog(false, false)), std::string::npos) << r.out;

  // The About box's submenu, by its text and by the host's name.
  for (const char* about : {"About Kelmore Plugins>Vorlane...", "About About Kelmore Plugins>Vorlane..."}) {
    SCOPED_TRACE(about);
    r = run(std::string("--menu \"") + about + "\" --press \"About Vorlane>Escape\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("menu: About About Kelmore Plugins>Vorlane...\ndialog: About Vorlane\n"), std::string::npos)
        << r.out;
  }
}

// A preferences file holding `stored` (JSON), something other than a
// boolean, under the option `key`: the dialog shows the option's default,
// and OK writes the choice as a boolean in its place, so that the next start
// searches as chosen. A test for each option and value (two runs of
// vorlane-host each).
void anOptionOfAnotherKindIsReplacedByTheChoiceMade(const std::string& key, const std::string& stored) {
  SCOPED_TRACE(key + ": " + stored);
  qdntest::TempDir appData, dir;
  std::filesystem::create_directories(appData.path() + "/Kelmore/Vorlane 23");
  const std::string file = appData.path() + "/Kelmore/Vorlane 23/Preferences";
  std::ofstream(file) << "{\"Prefs\": {\"" + key + "\": " + stored + "}}";
  const std::string flyer = qdntest::shellQuote(dir.write("flyer.json", kFlyer));
  const std::string hiddenFirst = qdntest::shellQuote(dir.write("hidden-first.json", kHiddenFirst));
  const std::string options = "--appdata " + qdntest::shellQuote(appData.path()) + " ";
  const bool serial = key == "serialReport";
  // The user turns the option away from its default.
  HostRun r = host(options + kPreferences + "--click \"" + (serial ? "All at once" : "Skip locked or hidden items") +
                   "\" --press \"Vorlane Preferences>OK\" " + flyer);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(preferencesDialog(true, false)), std::string::npos) << r.out;
  const std::string written = qdntest::readBytes(file);
  EXPECT_NE(written.find("\"" + key + "\":" + (serial ? "false" : "true")), std::string::npos) << written;
  EXPECT_EQ(written.find("\"" + key + "\"", written.find("\"" + key + "\"") + 1), std::string::npos) << written;

  // The next start searches as chosen (by default it would stop at the
  // hidden frame alone): every overflowing frame at once, or the first
  // one that is neither locked nor hidden. The search of opening, then
  // the command.
  r = host(options + kSearch + hiddenFirst);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string selection = serial ? "selection: Footnote, Body, Side\n" : "selection: Body\n";
  EXPECT_EQ(r.out, "open: Flyer\n" + std::string(kFound) + selection + "menu: Object Utilities>Vorlane...\n" + kFound +
                       selection);
}

class VorlanePreferencesFile : public ::testing::TestWithParam<const char*> {};

TEST_P(VorlanePreferencesFile, AReportingMethodOfAnotherKindIsReplacedByTheChoiceMade) {
  anOptionOfAnotherKindIsReplacedByTheChoiceMade("serialReport", GetParam());
}

TEST_P(VorlanePreferencesFile, ASkipOptionOfAnotherKindIsReplacedByTheChoiceMade) {
  anOptionOfAnotherKindIsReplacedByTheChoiceMade("skipLockedHidden", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Stored, VorlanePreferencesFile,
                         ::testing::Values("\"yes\"", "\"\"", "0", "1", "[true]", "{\"on\": false}"));

// --ui-scale holds for its run: the scale the host keeps in its
// preferences (1 on a new folder) is written back as it was.
TEST_F(VorlaneWindows, TheUIScaleOfTheCommandLineHoldsForItsRunOnly) {
  const std::string hostFile = appData() + "/vorlane-host preferences.json";
  HostRun r = run("--ui-scale 2 --theme light");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qdntest::readBytes(hostFile).find("appScaleFactor\",\n      \"prefix\": \"\",\n      \"value\": 1.0"),
            std::string::npos)
      << qdntest::readBytes(hostFile);
  std::ofstream(hostFile) << R"({"preferences": [{"prefix": "", "name": "UIPreferences/appScaleFactor", "value": 1.5}]})";
  r = run("--ui-scale 2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qdntest::readBytes(hostFile).find("1.5"), std::string::npos) << qdntest::readBytes(hostFile);
}

// Each showing of a window takes its own actions, in order, up to its next
// press: the second showing gets the second click; "#N" names the Nth
// control line.
TEST_F(VorlaneWindows, EachShowingTakesItsActionsUpToItsPress) {
  const HostRun r = run(std::string(kPreferences) + kPreferences +
                        "--click \"Vorlane Preferences>#5\" --press \"Vorlane Preferences>Escape\" "
                        "--click \"Vorlane Preferences>#6\" --press \"Vorlane Preferences>Enter\"");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string out = r.out.substr(r.out.find("menu: "));
  EXPECT_EQ(out, preferencesDialog(true, false) +
                     "click: Vorlane Preferences>#5\n"
                     "press: Vorlane Preferences>Escape\n"
                     "selection: Body\n" +
                     preferencesDialog(true, false) +
                     "click: Vorlane Preferences>#6\n"
                     "press: Vorlane Preferences>Enter\n"
                     "selection: Body\n");
  EXPECT_TRUE(fileHolds("\"serialReport\":true")) << "Escape kept \"One at a time\"";
  EXPECT_TRUE(fileHolds("\"skipLockedHidden\":true"));
}

// What the user asked for but could not be done: a line on standard error
// each, and status 1; the run goes on.
TEST_F(VorlaneWindows, ActionsThatCannotBeDoneAreNamedAndFailTheRun) {
  struct Case {
    std::string args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {std::string(kPreferences) + "--click \"Vorlane Preferences>All at twice\"",
       "vorlane-host: --click: no control \"All at twice\" in \"Vorlane Preferences\"\n"},
      {std::string(kPreferences) + "--click \"Vorlane Preferences>#7\"",
       "vorlane-host: --click: no control \"#7\" in \"Vorlane Preferences\"\n"},
      {"--press \"Vorlane Settings>OK\"", "vorlane-host: --press: no window \"Vorlane Settings\" was shown\n"},
      {"--alt-click \"Never there\"", "vorlane-host: --alt-click: no window of the plug-in showed \"Never there\"\n"},
      {std::string(kPreferences) + "--press \"Vorlane Preferences>Apply\"",
       "vorlane-host: --press: no button \"Apply\" in \"Vorlane Preferences\"\n"},
      {std::string(kPreferences) + "--type \"Vorlane Preferences>One at a time=x\"",
       "vorlane-host: --type: \"One at a time\" in \"Vorlane Preferences\" is no field one can type in\n"},
      {"--press Apply", "vorlane-host: --press: no dialog had a button \"Apply\"\n"},
      // Taken by a showing that a click of its own closed first.
      {"--menu \"About Kelmore Plugins>Vorlane...\" --click \"About Vorlane>Documentation\" "
       "--click \"About Vorlane>Support\"",
       "vorlane-host: --click: \"About Vorlane\" closed before Support\n"},
      {"--menu \"About Kelmore Plugins>Vorlane...\" --click \"About Vorlane>Documentation\" "
       "--press \"About Vorlane>OK\"",
       "vorlane-host: --press: \"About Vorlane\" closed before OK\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const HostRun r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(r.out.find("selection: Body\n"), std::string::npos) << r.out;
  }
}

TEST(VorlaneHostOptions, BadValuesOfTheWindowAndNetworkOptionsAreRefused) {
  qdntest::TempDir dir;
  const std::string doc = qdntest::shellQuote(dir.write("empty.json", R"({"name": "E", "layers": [{"name": "L", "art": []}]})"));
  struct Case {
    std::string args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"--type \"Days\"", "vorlane-host: --type needs [TITLE>]LABEL=TEXT: Days\n"},
      {"--today 2026-02-30", "vorlane-host: --today: expected an existing day as YYYY-MM-DD: 2026-02-30\n"},
      {"--today 26-3-1", "vorlane-host: --today: expected an existing day as YYYY-MM-DD: 26-3-1\n"},
      {"--internet-host www.kelmore.example=192.168.1.1",
       "vorlane-host: --internet-host: not a loopback address: 192.168.1.1\n"},
      {"--internet-host www.kelmore.example:443",
       "vorlane-host: --internet-host: expected NAME[:PORT]=ADDRESS[:PORT]: www.kelmore.example:443\n"},
      {"--internet-host www.kelmore.example:0=127.0.0.1",
       "vorlane-host: --internet-host: expected NAME[:PORT]=ADDRESS[:PORT]: www.kelmore.example:0=127.0.0.1\n"},
      {"--ca-file " + qdntest::shellQuote(dir.path() + "/none.pem"),
       "vorlane-host: --ca-file: cannot read " + dir.path() + "/none.pem\n"},
      {"--theme blue", "vorlane-host: --theme: expected dark or light: blue\n"},
      {"--ui-scale 9", "vorlane-host: --ui-scale: expected a scale from 0.5 to 4: 9\n"},
      {"--ui-scale 2x", "vorlane-host: --ui-scale: expected a scale from 0.5 to 4: 2x\n"},
      {"--ui-scale \"\"", "vorlane-host: --ui-scale: expected a scale from 0.5 to 4: \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const HostRun r = host(c.args + " " + doc);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // A title needs text on both sides of its ">": these name a control.
  HostRun r = host("--click \"Title>\" " + doc);
  EXPECT_EQ(r.err, "vorlane-host: --click: no window of the plug-in showed \"Title>\"\n");
  r = host("--press \">OK\" " + std::string(kSearch) + doc);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorlane-host: --press: no dialog had a button \">OK\"\n");
  EXPECT_NE(r.out.find("alert: No art objects were found to check for text overflow.\n"), std::string::npos);
}

}  // namespace vorlaneWindowsTest
}  // namespace
