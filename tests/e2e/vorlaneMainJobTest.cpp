// The product's main job through vorlane-host and the real plug-in library:
// the "Vorlane..." command and the search of opened documents, the answers
// to its alerts, their pictures, and the check of the host's version.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "vorlaneHostRun.h"

namespace {

using vorle2e::example;
using vorle2e::host;
using vorle2e::HostRun;
using vorle2e::kFound;
using vorle2e::kWelcome;

// Three area frames: one that fits, then two whose text overflows, the
// second of them hidden and locked.
const char kThreeFrames[] = R"({"name": "Flyer", "layers": [{"name": "L", "art": [
  {"type": "text", "kind": "area", "name": "Title", "text": "Fits", "capacity": 10},
  {"type": "text", "kind": "area", "name": "Body", "text": "Far too long for its frame", "capacity": 8},
  {"type": "text", "kind": "area", "name": "Footnote", "text": "Also far too long", "capacity": 4,
   "locked": true, "hidden": true},
  {"type": "path", "name": "Rule", "selected": true}]}]})";

TEST(VorlaneMainJob, TheCommandOnTheSamplesSelectsTheFirstOverflowingFrameOfEach) {
  const HostRun r = host("--menu \"Object Utilities>Vorlane...\" " + example("brochure.json") + " " + example("magazine.json") + " " +
                         example("newsletter.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kWelcome + "open: Brochure\n" + kFound +
                       "selection: Price tag\n"
                       "open: Magazine\n" +
                       kFound +
                       "selection: Feature column 2\n"
                       "open: Newsletter\n" +
                       kFound +
                       "selection: News column 2\n"
                       "menu: Object Utilities>Vorlane...\n" +
                       kFound + "selection: News column 2\n");
}

// The framework's own work inside the document-opened notification ends
// alone: with the host's document question of the annotations' refresh
// (call 5) or of the document windows' tracking (call 7; call 8 while the
// document object asked for the document a second time as it was made)
// refused, the product's search still runs, with the clean run's alert and
// selection.
TEST(VorlaneMainJob, ARefusalInTheFrameworksOwnWorkOnOpeningLeavesTheSearchToRun) {
  const std::string clean = kWelcome + "open: Newsletter\n" + kFound + "selection: News column 2\n";
  const HostRun plain = host(example("newsletter.json"));
  ASSERT_EQ(plain.out, clean) << plain.err;
  for (const char* nth : {"5", "7"}) {
    SCOPED_TRACE(nth);
    const HostRun r = host("--fail-nth-call \"AI Document Suite/21/20/" + std::string(nth) + "\" " +
                           example("newsletter.json"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, clean);
  }
}

// A text frame's frame refused, its type refused beside it (every call):
// the search cannot tell whether the frame overflows, and ends told, on
// opening as by the command; it never reports that it found nothing. Each
// call of the frame read that the clean run makes is refused in a run of
// its own.
TEST(VorlaneMainJob, AFrameAndItsTypeRefusedEndTheSearchToldNeverAsNothingFound) {
  const std::string kMenu = "--menu \"Object Utilities>Vorlane...\" ";
  const HostRun clean = host("--calls " + kMenu + example("newsletter.json"));
  ASSERT_EQ(clean.status, 0) << clean.err;
  const std::string kCalls = "call: AI Text Frame Suite/4/14 ";
  const size_t at = clean.out.find(kCalls);
  ASSERT_NE(at, std::string::npos) << clean.out;
  const int frameReads = std::atoi(clean.out.c_str() + at + kCalls.size());
  ASSERT_GT(frameReads, 1);
  const std::string cleanOut = clean.out.substr(0, clean.out.find("call: "));
  for (int nth = 1; nth <= frameReads; ++nth) {
    SCOPED_TRACE("frame read " + std::to_string(nth));
    const HostRun r = host("--fail-nth-call \"AI Text Frame Suite/4/14/" + std::to_string(nth) +
                           "\" --fail-call \"AI Art Suite/21/6\" " + kMenu + example("newsletter.json"));
    EXPECT_EQ(r.out.find("alert: No text frames with overflow text were found."), std::string::npos) << r.out;
    if (r.status == 0) {
      EXPECT_EQ(r.out, cleanOut) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vorlane-host: the plug-in failed as it ran: General plugin error: 1178683724 on \""),
              std::string::npos)
        << r.err;  // 'FAIL'
    EXPECT_EQ(r.err.find("not given back"), std::string::npos) << r.err;
  }
}

// The product names the plug-in as it is made, before the start-up names it
// again: the host refusing that first naming costs the user nothing, and the
// run is the clean one. The start-up's own naming refused still fails the
// start-up, told, with no welcome.
TEST(VorlaneMainJob, AFirstNamingTheHostRefusesCostsTheUserNothing) {
  const std::string clean = kWelcome + "open: Newsletter\n" + kFound + "selection: News column 2\n";
  const HostRun first = host("--fail-first-call \"SP Plug-ins Suite/6/23\" " + example("newsletter.json"));
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, clean);
  const HostRun second = host("--fail-nth-call \"SP Plug-ins Suite/6/23/2\" " + example("newsletter.json"));
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("the plug-in failed as it started: General plugin error: 1010\n"), std::string::npos)
      << second.err;
  EXPECT_EQ(second.out.find(kWelcome), std::string::npos) << second.out;
}

TEST(VorlaneMainJob, OneAtATimeStopsAtTheFirstAndFindsItAgain) {
  qdntest::TempDir dir;
  const std::string flyer = qdntest::shellQuote(dir.write("flyer.json", kThreeFrames));
  const HostRun r = host("--dump --menu \"Object Utilities>Vorlane...\" --menu \"Object Utilities>Vorlane...\" " + flyer);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kWelcome + "open: Flyer\n" + kFound + "selection: Body\n" +
                       "menu: Object Utilities>Vorlane...\n" + kFound + "selection: Body\n" +
                       "menu: Object Utilities>Vorlane...\n" + kFound + "selection: Body\n" +
                       "art: Title selected=0 locked=0 hidden=0\n"
                       "art: Body selected=1 locked=0 hidden=0\n"
                       "art: Footnote selected=0 locked=1 hidden=1\n"
                       "art: Rule selected=0 locked=0 hidden=0\n"
                       "text: Title shows=4 overflow=0\n"
                       "text: Body shows=8 overflow=18\n"
                       "text: Footnote shows=4 overflow=13\n"
                       "detail: Title bounds=0,0,0,0\n"
                       "detail: Body bounds=0,0,0,0\n"
                       "detail: Footnote bounds=0,0,0,0\n"
                       "detail: Rule bounds=0,0,0,0\n"
                       "layer: L parent=- visible=1 locked=0 preview=1 printed=1 dim=0 color=20303,32896,65535 "
                       "current=1\n"
                       "artboard: 0 Artboard 1 bounds=0,0,612,792 ruler=0,0 active=1 flagA=0 flagB=0 color=none\n"
                       "view: 0 bounds=0,0,612,792 center=306,396 zoom=1 level=1 mode=0 rotation=0\n");
  EXPECT_EQ(r.err, "") << "no text object left held";
}

// The newsletter's threaded story overflows only through its text's
// attributes: a larger run, a fixed leading and a space before.
TEST(VorlaneMainJob, TheNewslettersStoryOverflowsThroughItsAttributes) {
  const HostRun r = host("--menu \"Object Utilities>Vorlane...\" --dump " + example("newsletter.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const size_t from = r.out.find("text: ");
  const std::string text = r.out.substr(from, r.out.find("detail: ") - from);
  EXPECT_EQ(r.out.substr(0, r.out.find("art: ")), kWelcome + "open: Newsletter\n" + kFound +
                                                      "selection: News column 2\n"
                                                      "menu: Object Utilities>Vorlane...\n" +
                                                      kFound + "selection: News column 2\n");
  EXPECT_EQ(text,
            "text: Masthead shows=18 overflow=0\n"
            "text: Prices shows=44 overflow=0\n"
            "text: News column 1 shows=79 overflow=0\n"
            "text: News column 2 shows=50 overflow=27\n");
}

// "Vorlane..." stands in "Object Utilities" and in the shared "Kelmore
// Plugins" submenu: the bare text names no one item.
TEST(VorlaneMainJob, TheBareCommandTextIsRefusedNamingEachItem) {
  const HostRun r = host("--menu \"Vorlane...\" " + example("brochure.json"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kWelcome + "open: Brochure\n" + kFound + "selection: Price tag\n");
  EXPECT_EQ(r.err,
            "vorlane-host: --menu: more than one menu item \"Vorlane...\" (\"Preferences Kelmore Plugins>Vorlane...\", "
            "\"About About Kelmore Plugins>Vorlane...\", \"Object Utilities>Vorlane...\"); name its group as "
            "GROUP>TEXT\n");
}

TEST(VorlaneMainJob, WithoutOverflowOpeningIsSilentAndTheCommandReports) {
  qdntest::TempDir dir;
  const std::string fits = qdntest::shellQuote(dir.write("fits.json", R"({"name": "Fits", "layers": [{"name": "L",
    "art": [{"type": "text", "kind": "area", "name": "T", "text": "Short", "capacity": 10, "selected": true}]}]})"));
  const std::string shapes = qdntest::shellQuote(dir.write("shapes.json", R"({"name": "Shapes", "layers": [
    {"name": "L", "art": [{"type": "path", "name": "P", "selected": true}]}]})"));
  HostRun r = host("--menu \"Object Utilities>Vorlane...\" " + fits);
  // Opening searched (deselecting everything) and found nothing to report.
  EXPECT_EQ(r.out, kWelcome +
            "open: Fits\n"
            "selection: (none)\n"
            "menu: Object Utilities>Vorlane...\n"
            "alert: No text frames with overflow text were found.\n"
            "selection: (none)\n");
  r = host("--menu \"Object Utilities>Vorlane...\" " + shapes);
  EXPECT_EQ(r.out, kWelcome +
            "open: Shapes\n"
            "selection: P\n"
            "menu: Object Utilities>Vorlane...\n"
            "alert: No art objects were found to check for text overflow.\n"
            "selection: P\n");
}

TEST(VorlaneMainJob, AlertsAreAnsweredByTheButtonNamedAndSavedAsPictures) {
  qdntest::TempDir dir;
  const std::string shots = dir.path() + "/shots";
  const HostRun r = host("--press OK --screenshots " + qdntest::shellQuote(shots) + " " + example("brochure.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kWelcome + "open: Brochure\n" + kFound + "selection: Price tag\n");
  // The welcome's picture, then the alert's.
  for (const char* name : {"/window-1.png", "/window-2.png"}) {
    const std::string png = qdntest::readBytes(shots + name);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
  EXPECT_FALSE(std::filesystem::exists(shots + "/window-3.png"));
}

// The product's options come from its preferences file in the
// application-data folder given: "All at once", passing over locked or
// hidden frames.
TEST(VorlaneMainJob, TheOptionsOfThePreferencesFileRuleTheSearch) {
  qdntest::TempDir appData;
  std::filesystem::create_directories(appData.path() + "/Kelmore/Vorlane 23");
  std::ofstream(appData.path() + "/Kelmore/Vorlane 23/Preferences")
      << R"({"Prefs": {"serialReport": false, "skipLockedHidden": true}})";
  const HostRun r = host("--appdata " + qdntest::shellQuote(appData.path()) +
                         " --dump --menu \"Object Utilities>Vorlane...\" " + example("brochure.json") + " " +
                         example("magazine.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("art: ")),
            std::string("open: Brochure\n") + kFound + "selection: Offer details\nopen: Magazine\n" + kFound +
                "selection: Feature column 2, Badge curve\nmenu: Object Utilities>Vorlane...\n" + kFound +
                "selection: Feature column 2, Badge curve\n");
  for (const char* art : {"art: Price tag selected=0 locked=1 hidden=0\n",
                          "art: Editor's note selected=0 locked=0 hidden=1\n"})
    EXPECT_NE(r.out.find(art), std::string::npos) << art;
}

// A layout as its user makes it: notes on a hidden layer, a frame on a
// locked layer and one on a hidden sublayer of the visible page, frames in
// a group (beside a hidden one), a clipping group, a locked group and a
// locked group inside a hidden one, and one on the page itself; every frame
// named so overflows, "Aside" fits.
const char kLayout[] = R"({"name": "Layout", "layers": [
  {"name": "Notes", "visible": false, "art": [
    {"type": "text", "kind": "area", "name": "Note", "text": "Far too long for its frame", "capacity": 4}]},
  {"name": "Frozen", "locked": true, "art": [
    {"type": "text", "kind": "area", "name": "Pinned", "text": "Far too long for its frame", "capacity": 4}]},
  {"name": "Page", "art": [
    {"type": "layer", "name": "Drafts", "visible": false, "art": [
      {"type": "text", "kind": "area", "name": "Draft", "text": "Far too long for its frame", "capacity": 4}]},
    {"type": "group", "name": "Box", "art": [
      {"type": "text", "kind": "area", "name": "Boxed", "text": "Far too long for its frame", "capacity": 4},
      {"type": "text", "kind": "area", "name": "Aside", "text": "Fits", "capacity": 10, "hidden": true}]},
    {"type": "group", "name": "Clip", "clip": true, "art": [
      {"type": "path", "name": "Mask", "clipMask": true},
      {"type": "text", "kind": "area", "name": "Clipped", "text": "Far too long for its frame", "capacity": 4}]},
    {"type": "group", "name": "Shut", "locked": true, "art": [
      {"type": "text", "kind": "area", "name": "Held", "text": "Far too long for its frame", "capacity": 4}]},
    {"type": "group", "name": "Veil", "hidden": true, "art": [
      {"type": "group", "name": "Inner", "locked": true, "art": [
        {"type": "text", "kind": "area", "name": "Deep", "text": "Far too long for its frame", "capacity": 4}]},
      {"type": "path", "name": "Shape"}]},
    {"type": "text", "kind": "area", "name": "Plain", "text": "Far too long for its frame", "capacity": 4}]}]})";

// The lines of a run's output that begin with `prefix`, in order.
std::string linesStartingWith(const std::string& out, const std::string& prefix) {
  std::string lines;
  for (size_t at = 0; at < out.size();) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    if (line.rfind(prefix, 0) == 0) lines += line;
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return lines;
}

// The user sets the options in the product's preferences dialog and runs
// the search on the layout: with locked or hidden items passed over, frames
// on hidden or locked layers and sublayers and in hidden or locked groups
// are passed over in both methods; without, every overflowing frame is
// selected and its layers and groups shown and unlocked, and nothing else.
TEST(VorlaneMainJob, TheSearchSeesAFrameAsItsLayersAndGroupsShowIt) {
  qdntest::TempDir dir;
  const std::string layout = qdntest::shellQuote(dir.write("layout.json", kLayout));
  const std::string appData = "--appdata " + qdntest::shellQuote(dir.path()) + " ";
  const std::string preferences = "--menu \"Kelmore Plugins>Vorlane...\" ";
  const std::string command = "--menu \"Object Utilities>Vorlane...\" ";
  const std::string skip = "--click \"Vorlane Preferences>Skip locked or hidden items\" ";
  const std::string ok = "--press \"Vorlane Preferences>OK\" ";

  // What the dump tells of the layers and of the art's bits: the layers
  // from the top down (visible, locked), and for each art its bits
  // (selected, locked, hidden), in document order.
  const auto dumped = [](const HostRun& run) {
    return linesStartingWith(run.out, "art: ") + linesStartingWith(run.out, "layer: ");
  };
  const auto layer = [](const std::string& name, const std::string& parent, bool visible, bool locked, bool current) {
    return "layer: " + name + " parent=" + parent + " visible=" + (visible ? "1" : "0") +
           " locked=" + (locked ? "1" : "0") + " preview=1 printed=1 dim=0 color=20303,32896,65535 current=" +
           (current ? "1" : "0") + "\n";
  };

  // Opening, as it comes: "One at a time" without passing over. The notes'
  // frame is selected and its layer shown, and nothing else changes; the
  // user then chooses to pass over locked and hidden items.
  HostRun r = host(appData + "--dump " + preferences + skip + ok + layout);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesStartingWith(r.out, "selection: "), "selection: Note\nselection: Note\n");
  EXPECT_EQ(dumped(r), "art: Note selected=1 locked=0 hidden=0\n"
                       "art: Pinned selected=0 locked=0 hidden=0\n"
                       "art: Draft selected=0 locked=0 hidden=0\n"
                       "art: Box selected=0 locked=0 hidden=0\n"
                       "art: Boxed selected=0 locked=0 hidden=0\n"
                       "art: Aside selected=0 locked=0 hidden=1\n"
                       "art: Clip selected=0 locked=0 hidden=0\n"
                       "art: Mask selected=0 locked=0 hidden=0\n"
                       "art: Clipped selected=0 locked=0 hidden=0\n"
                       "art: Shut selected=0 locked=1 hidden=0\n"
                       "art: Held selected=0 locked=0 hidden=0\n"
                       "art: Veil selected=0 locked=0 hidden=1\n"
                       "art: Inner selected=0 locked=1 hidden=0\n"
                       "art: Deep selected=0 locked=0 hidden=0\n"
                       "art: Shape selected=0 locked=0 hidden=0\n"
                       "art: Plain selected=0 locked=0 hidden=0\n" +
                           layer("Notes", "-", true, false, true) + layer("Frozen", "-", true, true, false) +
                           layer("Page", "-", true, false, false) + layer("Drafts", "Page", false, false, false));

  // The next run: the notes are passed over in either method; then every
  // overflowing frame is selected once the user stops passing them over,
  // and the layers and groups holding them are shown and unlocked; the
  // hidden frame beside one stays hidden.
  r = host(appData + "--dump " + preferences + "--click \"Vorlane Preferences>All at once\" " + ok + command +
           preferences + skip + ok + command + layout);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(linesStartingWith(r.out, "selection: "),
            "selection: Boxed\n"
            "selection: Boxed\n"
            "selection: Boxed, Clipped, Plain\n"
            "selection: Boxed, Clipped, Plain\n"
            "selection: Note, Pinned, Draft, Boxed, Clipped, Held, Deep, Plain\n");
  EXPECT_EQ(linesStartingWith(r.out, "alert: "), std::string(kFound) + kFound + kFound);
  EXPECT_EQ(dumped(r), "art: Note selected=1 locked=0 hidden=0\n"
                       "art: Pinned selected=1 locked=0 hidden=0\n"
                       "art: Draft selected=1 locked=0 hidden=0\n"
                       "art: Box selected=0 locked=0 hidden=0\n"
                       "art: Boxed selected=1 locked=0 hidden=0\n"
                       "art: Aside selected=0 locked=0 hidden=1\n"
                       "art: Clip selected=0 locked=0 hidden=0\n"
                       "art: Mask selected=0 locked=0 hidden=0\n"
                       "art: Clipped selected=1 locked=0 hidden=0\n"
                       "art: Shut selected=0 locked=0 hidden=0\n"
                       "art: Held selected=1 locked=0 hidden=0\n"
                       "art: Veil selected=0 locked=0 hidden=0\n"
                       "art: Inner selected=0 locked=0 hidden=0\n"
                       "art: Deep selected=1 locked=0 hidden=0\n"
                       "art: Shape selected=0 locked=0 hidden=0\n"
                       "art: Plain selected=1 locked=0 hidden=0\n" +
                           layer("Notes", "-", true, false, true) + layer("Frozen", "-", true, false, false) +
                           layer("Page", "-", true, false, false) + layer("Drafts", "Page", true, false, false));
}

// The host keeps its preferences in the application-data folder given, so
// that a second run is the next start of the same host.
TEST(VorlaneMainJob, TheHostVersionWarningComesOnceAndMarkTwoDisables) {
  qdntest::TempDir appData;
  const std::string common = "--appdata " + qdntest::shellQuote(appData.path()) + " ";
  const std::string warning =
      "alert: The Vorlane plugin was built for Adobe Illustrator version 30; you are running version 29. You may "
      "remove it from the plugins folder if it fails to function properly. It is recommended that you download the "
      "correct version of this plugin at:\\nhttps://www.kelmore.example/downloads/plugins.\n";

  HostRun r = host(common + "--host-version 30 " + example("brochure.json"));
  EXPECT_EQ(r.out, kWelcome + "open: Brochure\n" + kFound + "selection: Price tag\n");

  r = host(common + "--host-version 29 " + example("brochure.json"));
  EXPECT_EQ(r.out, warning + "open: Brochure\n" + kFound + "selection: Price tag\n");
  EXPECT_NE(qdntest::readBytes(appData.path() + "/vorlane-host preferences.json").find("\"value\": 1"),
            std::string::npos);
  r = host(common + "--host-version 29.2 " + example("brochure.json"));
  EXPECT_EQ(r.out, std::string("open: Brochure\n") + kFound + "selection: Price tag\n");

  qdntest::TempDir other;
  other.write("vorlane-host preferences.json", R"({"preferences": [
    {"prefix": "KmVorlane-30", "name": "launchedThisVersion", "value": 2}]})");
  r = host("--appdata " + qdntest::shellQuote(other.path()) + " --host-version 31 --menu \"Vorlane...\" " +
           example("brochure.json"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "open: Brochure\nselection: (none)\n");
  EXPECT_EQ(r.err, "vorlane-host: --menu: no menu item \"Vorlane...\"\n");
}

}  // namespace

namespace {

// Frames whose text overflows only through the paragraph styles it takes: a
// space before, an indent, a tab stop and a fixed leading in the default
// character features. Size 10: 5 points a character, 12 a line.
const char kParagraphStyles[] = R"({"name": "Styled", "paragraphStyles": [
  {"name": "Spaced", "features": {"spaceBefore": 20}},
  {"name": "Indented", "features": {"startIndent": 30}},
  {"name": "Tabbed", "features": {"tabStops": [{"type": 0, "position": 48}]}},
  {"name": "Fixed", "features": {"defaultCharFeatures": {"autoLeading": false, "leading": 20}}}],
 "layers": [{"name": "L", "art": [
  {"type": "text", "kind": "area", "name": "Plain", "size": 10, "bounds": [0, 0, 50, 24], "text": "Spring sale"},
  {"type": "text", "kind": "area", "name": "Two", "size": 10, "bounds": [0, 0, 50, 36],
   "paragraphs": [{"text": "ab"}, {"style": "Spaced", "text": "cd"}]},
  {"type": "text", "kind": "area", "name": "Indented", "size": 10, "bounds": [0, 0, 50, 24],
   "paragraphs": [{"style": "Indented", "text": "Spring sale"}]},
  {"type": "text", "kind": "area", "name": "Tab", "size": 10, "bounds": [0, 0, 50, 12],
   "paragraphs": [{"style": "Tabbed", "text": "a\tb"}]},
  {"type": "text", "kind": "area", "name": "Leaded", "size": 10, "bounds": [0, 0, 50, 24],
   "paragraphs": [{"style": "Fixed", "text": "Spring sale"}]}]}]})";

TEST(VorlaneMainJob, ParagraphStylesMakeTheirFramesOverflow) {
  qdntest::TempDir dir;
  const std::string styled = qdntest::shellQuote(dir.write("styled.json", kParagraphStyles));
  const HostRun r = host("--menu \"Object Utilities>Vorlane...\" --dump " + styled);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Whatever the host prints before it opens the document.
  const size_t open = r.out.find("open: Styled\n");
  ASSERT_NE(open, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(open, r.out.find("art: ") - open), std::string("open: Styled\n") + kFound +
                                                                "selection: Two\n"
                                                                "menu: Object Utilities>Vorlane...\n" +
                                                                kFound + "selection: Two\n");
  const size_t from = r.out.find("text: ");
  EXPECT_EQ(r.out.substr(from, r.out.find("detail: ") - from),
            "text: Plain shows=11 overflow=0\n"
            "text: Two shows=3 overflow=2\n"
            "text: Indented shows=7 overflow=4\n"
            "text: Tab shows=2 overflow=1\n"
            "text: Leaded shows=7 overflow=4\n");
}

}  // namespace

namespace {

// A spread as its user makes it, far from the origin: frames in a group in
// a clipping group in a group beside a compound path of crossing members
// and a symbol of them, a frame that is a clipping mask, a threaded story
// of mixed sizes and an empty paragraph running from a visible layer
// through a too narrow frame on a locked layer and a visible sublayer of a
// hidden one to a visible layer (its later frames give no size of their
// own), frames whose last line just fits or just does not, frames of only
// spaces, only line breaks or none, line breaks of two units, emoji,
// combining marks (each as wide as a letter in the host's layout), point
// text and path text. Size 10: 5 points a character, 12 a line.
std::string spread(const std::string& scale) {
  return R"({"name": "Spread", "scale": )" + scale + R"(,
 "artboards": [{"name": "Far", "bounds": [-9000000, -9000000, 612, 792]},
               {"name": "Farther", "bounds": [9000000, 9000000, 612, 792]}],
 "symbols": [{"name": "Badge", "art": [{"type": "group", "name": "Badge group", "art": [
   {"type": "compound-path", "name": "Badge ring", "art": [
     {"type": "path", "name": "Badge a", "segments": [[0, 0], [40, 40], [0, 40], [40, 0]], "closed": true},
     {"type": "path", "name": "Badge b", "segments": [[10, 10], [30, 10], [30, 30], [10, 30]], "closed": true}]},
   {"type": "text", "kind": "area", "name": "Badge text", "size": 10, "bounds": [0, 0, 20, 12],
    "text": "Far too long for it"}]}]}],
 "layers": [
  {"name": "Copy", "art": [
    {"type": "group", "name": "Spread", "art": [
      {"type": "group", "name": "Clip", "clip": true, "art": [
        {"type": "path", "name": "Mask", "clipMask": true, "closed": true,
         "segments": [[-9000000, -9000000], [-8999000, -9000000], [-8999000, -8999000]]},
        {"type": "group", "name": "Inner", "art": [
          {"type": "compound-path", "name": "Logo", "art": [
            {"type": "path", "name": "Logo a", "closed": true, "segments":
             [[-8999990, -8999990], [-8999900, -8999900], [-8999990, -8999900], [-8999900, -8999990]]},
            {"type": "path", "name": "Logo b", "closed": true,
             "segments": [[-8999950, -8999995], [-8999800, -8999995], [-8999800, -8999850]]}]},
          {"type": "text", "kind": "area", "name": "Deep fit", "size": 10, "bounds": [-8999900, -8999900, 50, 24],
           "text": "abcdefghijabcdefghij"},
          {"type": "text", "kind": "area", "name": "Deep over", "size": 10, "bounds": [-8999900, -8999800, 50, 24],
           "text": "abcdefghijabcdefghijk"},
          {"type": "symbol", "name": "Badge here", "symbol": "Badge", "bounds": [-8999700, -8999700, 40, 40]}]}]},
      {"type": "group", "name": "Text clip", "clip": true, "art": [
        {"type": "text", "kind": "area", "name": "Mask text", "clipMask": true, "size": 10,
         "bounds": [-8999500, -8999500, 50, 12], "text": "a mask that overflows"},
        {"type": "path", "name": "Under mask", "segments": [[-8999500, -8999500], [-8999400, -8999400]]}]}]},
    {"type": "text", "kind": "area", "name": "Story 1", "size": 10, "bounds": [-8999000, -8999000, 50, 24],
     "next": "Story 2", "paragraphs": [
       {"runs": [{"text": "Big ", "features": {"fontSize": 20}}, {"text": "small words here"}]},
       {"text": ""},
       {"features": {"spaceBefore": 6}, "text": "A  second   paragraph   with    spaces"}]},
    {"type": "text", "kind": "area", "name": "Just fits", "size": 10, "bounds": [-8998000, -8998000, 50, 24],
     "text": "aaaa bbbbb cccc"},
    {"type": "text", "kind": "area", "name": "Just over", "size": 10, "bounds": [-8998000, -8997000, 50, 23.99],
     "text": "aaaa bbbbb cccc"},
    {"type": "text", "kind": "area", "name": "Spaces only", "size": 10, "bounds": [-8998000, -8996000, 50, 12],
     "text": "                              "},
    {"type": "text", "kind": "area", "name": "Breaks only", "size": 10, "bounds": [-8998000, -8995000, 50, 24],
     "text": "\r\r\r"},
    {"type": "text", "kind": "area", "name": "Two breaks", "size": 10, "bounds": [-8998000, -8994000, 50, 24],
     "text": "\r\r"},
    {"type": "text", "kind": "area", "name": "Empty", "size": 10, "bounds": [-8998000, -8993000, 50, 24], "text": ""},
    {"type": "text", "kind": "area", "name": "CRLF", "size": 10, "bounds": [-8998000, -8992000, 50, 24],
     "text": "ab\r\ncd\r\nef"},
    {"type": "text", "kind": "area", "name": "Emoji fit", "capacity": 3, "text": "\ud83d\ude00\ud83d\udc4d\ud83c\udffd"},
    {"type": "text", "kind": "area", "name": "Emoji over", "capacity": 3,
     "text": "\ud83d\ude00\ud83d\udc4d\ud83c\udffd\ud83d\ude00"},
    {"type": "text", "kind": "area", "name": "Combining", "size": 10, "bounds": [-8998000, -8991000, 20, 12],
     "text": "e\u0301e\u0301"},
    {"type": "text", "kind": "point", "name": "Title", "bounds": [-8999000, -8999000, 10, 10],
     "text": "A very long title that no frame holds\rand a second line"},
    {"type": "text", "kind": "path", "name": "Curve", "size": 10, "points": [[0, 0], [30, 40], [60, 0]],
     "text": "along a curve that is longer than it"},
    {"type": "text", "kind": "path", "name": "Curve fit", "size": 10, "points": [[0, 0], [30, 40], [60, 0]],
     "text": "fits"}]},
  {"name": "Locked", "locked": true, "art": [
    {"type": "layer", "name": "Inside", "art": [
      {"type": "text", "kind": "area", "name": "Story 2", "bounds": [9000000, 9000000, 2, 200], "next": "Story 3"}]}]},
  {"name": "Hidden", "visible": false, "art": [
    {"type": "layer", "name": "Shown sub", "art": [
      {"type": "group", "name": "Hold", "art": [
        {"type": "text", "kind": "area", "name": "Story 3", "bounds": [9000100, 9000000, 50, 36],
         "next": "Story 4"}]}]}]},
  {"name": "Last", "art": [
    {"type": "text", "kind": "area", "name": "Story 4", "bounds": [9000200, 9000000, 50, 12]}]}]})";
}

// The frames whose story the dump tells leaves text over, in document
// order: what the user sees overflow.
std::vector<std::string> overflowingAsDumped(const std::string& out) {
  std::vector<std::string> frames;
  std::istringstream lines(linesStartingWith(out, "text: "));
  for (std::string line; std::getline(lines, line);) {
    const size_t shows = line.rfind(" shows=");
    if (line.substr(line.rfind(" overflow=")) != " overflow=0") frames.push_back(line.substr(6, shows - 6));
  }
  return frames;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The search, either method, on the user's spread at the scale factors 1,
// 10 and 0.1, selects what the host's own layout leaves overflowing: every
// such frame, or the first in the document's order.
TEST(VorlaneMainJob, TheSearchOfAUsersSpreadSelectsWhatTheHostsLayoutLeavesOverflowing) {
  qdntest::TempDir dir;
  for (const char* scale : {"1", "10", "0.1"}) {
    const std::string document = qdntest::shellQuote(dir.write(std::string("spread ") + scale + ".json", spread(scale)));
    for (const bool allAtOnce : {false, true}) {
      SCOPED_TRACE(std::string("scale ") + scale + (allAtOnce ? ", all at once" : ", one at a time"));
      const HostRun r = host("--dump --menu \"Kelmore Plugins>Vorlane...\" " +
                             std::string(allAtOnce ? "--click \"Vorlane Preferences>All at once\" " : "") +
                             "--press \"Vorlane Preferences>OK\" --menu \"Object Utilities>Vorlane...\" " + document);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      const std::vector<std::string> overflowing = overflowingAsDumped(r.out);
      ASSERT_EQ(overflowing, (std::vector<std::string>{"Deep over", "Mask text", "Just over", "Breaks only", "CRLF",
                                                       "Emoji over", "Curve", "Story 4"}));
      // The selection after the command: the last one told.
      const std::string selected = linesStartingWith(r.out, "selection: ");
      const size_t lastLine = selected.rfind("selection: ");
      const std::string last = lastLine == std::string::npos ? "" : selected.substr(lastLine);
      EXPECT_EQ(last, "selection: " + (allAtOnce ? joined(overflowing) : overflowing.front()) + "\n");
      EXPECT_EQ(linesStartingWith(r.out, "alert: "), std::string(kFound) + kFound);
    }
  }
}

}  // namespace
