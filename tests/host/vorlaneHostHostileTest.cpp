// vorlane-host given hostile options and files: a CA file that is no
// regular file of certificates, control numbers past any window, an empty
// button, pictures that cannot be written, stories threaded into
// definitions, and host preferences with a scale it cannot show or members
// it does not know.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestHttpServer.h"
#include "qdnTestSupport.h"
#include "vhDocument.h"
#include "vhDocumentReader.h"
#include "vhWindowDriver.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using qdntest::runCommand;
using qdntest::shellQuote;

// The text in `args` goes to the shell as it stands, so each caller quotes its own values.
// `timeout` ends a run after 60 seconds with status 124, so a host that hangs on a pipe or an
// endless device fails the status check instead of holding up the whole suite.
std::string hostileCommand(const std::string& args) { return "timeout 60 " + shellQuote(VORLANE_HOST_PATH) + " " + args; }

// A document that reads without a problem, with one layer and no art, so that what a run reports
// comes from the option or file under test.
const char* kEmptyDocument = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

TEST(VorlaneHostHostile, ACaFileIsARegularFileOfCertificatesOrTheRunEndsWithOneLine) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kEmptyDocument);
  const std::string fifo = dir.path() + "/ca-fifo.pem";
  // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer,
  // so the refusal has to come from the kind of the file and not from its contents.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.path() + "/ca-folder";
  fs::create_directory(folder);
  const std::string none = dir.write("none.pem", "no certificate here\n");
  // The BEGIN and END lines are in place but what lies between is no certificate. That separates
  // this case from `none`, which has no such lines and gets a different message.
  const std::string garbage =
      dir.write("garbage.pem", "-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n");
  const std::string large = dir.write("large.pem", "");
  // One byte past the limit: 1 << 20 is 1048576 bytes, or 1024 KiB, and the file has 1048577. The
  // added bytes read as zeros, so the file holds no certificate either; the row expects the
  // message about size, which must therefore win.
  fs::resize_file(large, (size_t{1} << 20) + 1);
  const std::string missing = dir.path() + "/missing.pem";
  struct Row {
    const char* name;
    std::string file;
    std::string line;
  };
  // `line` is what follows the option's name on stderr. The path comes first in it, except for the
  // missing file, where it comes last.
  const std::vector<Row> rows = {
      {"a pipe", fifo, fifo + ": not a regular file"},
      {"a device", "/dev/zero", "/dev/zero: not a regular file"},
      {"a folder", folder, folder + ": not a regular file"},
      {"no certificate", none, none + ": holds no PEM certificate"},
      {"only garbage between the lines", garbage, garbage + ": holds no PEM certificate that can be read"},
      {"larger than the limit", large, large + ": larger than 1024 KiB"},
      {"no such file", missing, "cannot read " + missing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = runCommand(hostileCommand("--ca-file " + shellQuote(row.file) + " " + shellQuote(doc)));
    // Status 2 stands for an option refused; runs that start and then fail end with 1 in the tests
    // below. Comparing the whole of stderr also proves that one line is printed and no more.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vorlane-host: --ca-file: " + row.line + "\n");
  }
  // The test authority's own file is taken.
  const auto r = runCommand(
      hostileCommand("--ca-file " + shellQuote(qdntest::TestCertificates::get().caFile()) + " " + shellQuote(doc)));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(VorlaneHostHostile, WindowActionsThatCannotNameAControlAreBadOptions) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kEmptyDocument);
  struct Row {
    std::string args;
    std::string line;
  };
  // The arguments carry their own single quotes, because the shell would take a bare > as a
  // redirection and a bare # as the start of a comment. The first number has 20 digits and
  // overflows even 64 bits. 1234567890 would fit a signed 32-bit integer and is refused all the
  // same, while 999999999 is accepted further down.
  const std::vector<Row> rows = {
      {"--click 'Vorlane Preferences>#99999999999999999999'",
       "--click: no window has that many controls: Vorlane Preferences>#99999999999999999999"},
      {"--alt-click '#1234567890'", "--alt-click: no window has that many controls: #1234567890"},
      {"--type '#99999999999=x'", "--type: no window has that many controls: #99999999999=x"},
      {"--press ''", "--press needs a button's text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    const auto r = runCommand(hostileCommand(row.args + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vorlane-host: " + row.line + "\n");
  }
  // The largest number still taken names no control of the dialog: the
  // run goes on, and says so at the end.
  const auto r = runCommand(hostileCommand("--menu 'Preferences Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>#999999999' " +
                                 shellQuote(doc)));
  // Status 1 and not 2: the option was well formed, and the control was missing only once the
  // dialog was there to search.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("#999999999"), std::string::npos) << r.err;
}

TEST(VorlaneHostHostile, AFailureOfTheHostWhileThePluginRunsFailsTheRun) {
  std::ostringstream out;
  std::ostringstream err;
  vhost::WindowDriver driver({}, "", "", out, err);
  // `guarded` has to catch the exception, since one that escaped would fail the test here. The
  // failure is remembered until `finish`, which returns false for it, and the exception's own text
  // ends the line on stderr.
  driver.guarded([] { throw std::out_of_range("stoul"); });
  EXPECT_FALSE(driver.finish());
  EXPECT_EQ(err.str(), "vorlane-host: the host failed while the plug-in ran: stoul\n");
  EXPECT_EQ(out.str(), "");
}

TEST(VorlaneHostHostile, APictureThatCannotBeWrittenFailsTheRun) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kEmptyDocument);
  // The first picture's name is taken by a folder.
  const std::string pictures = dir.path() + "/pictures";
  // A folder of that name cannot be opened as a file for writing, whatever rights the user running
  // the tests has; taking away write permission would not stop root.
  fs::create_directories(pictures + "/window-1.png");
  const auto r = runCommand(hostileCommand("--screenshots " + shellQuote(pictures) + " --menu 'Preferences Kelmore Plugins>Vorlane...' " +
                                 shellQuote(doc)));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("vorlane-host: cannot write " + pictures + "/window-1.png\n"), std::string::npos) << r.err;
  // The folder is still there, so the host did not clear it away to make room for its picture.
  EXPECT_TRUE(fs::is_directory(pictures + "/window-1.png"));
}

TEST(VorlaneHostHostile, AStoryRunsWithinTheDocumentsArtOrWithinOneDefinition) {
  // Builds the JSON of an area text frame whose `next` names the frame its story runs on into.
  // With an empty `next` the member is left out.
  auto text = [](const std::string& name, const std::string& next) {
    return R"({"type": "text", "kind": "area", "name": ")" + name + R"(", "bounds": [0, 0, 50, 20])" +
           (next.empty() ? std::string(R"(, "text": "Overflowing story text"})")
                         : R"(, "text": "Overflowing story text", "next": ")" + next + R"("})");
  };
  // The end of a story: a frame with neither text nor `next` of its own.
  auto follower = [](const std::string& name) {
    return R"({"type": "text", "kind": "area", "name": ")" + name + R"(", "bounds": [0, 0, 50, 20]})";
  };
  struct Row {
    const char* name;
    std::string document;
    std::string problem;  // empty: read
    std::vector<std::string> threaded = {};  // frames of the document's art read as one story, in order
  };
  // The path at the start of a problem leads to the frame that holds `next`, not to the one it
  // names: a link from the artwork into "Badge" is reported at layers[0].art[0]. The definitions
  // and layers differ in which comes first, so a link may point forward or back in the text.
  const std::vector<Row> rows = {
      {"from the artwork into a symbol",
       R"({"name": "Doc", "symbols": [{"name": "Badge", "art": [)" + follower("Inside") +
           R"(]}], "layers": [{"name": "L", "art": [)" + text("Out", "Inside") + "]}]}",
       "layers[0].art[0].next: \"Inside\" lies in the symbol \"Badge\" and this frame in the document's art: a "
       "story runs within the document's art or within one definition"},
      {"from a pattern into the artwork",
       R"({"name": "Doc", "patterns": [{"name": "Tile", "art": [)" + text("Inside", "Out") +
           R"(]}], "layers": [{"name": "L", "art": [)" + follower("Out") + "]}]}",
       "patterns[0].art[0].next: \"Out\" lies in the document's art and this frame in the pattern \"Tile\": a story "
       "runs within the document's art or within one definition"},
      {"from a symbol into a pattern",
       R"({"name": "Doc", "patterns": [{"name": "Tile", "art": [)" + follower("Inside") +
           R"(]}], "symbols": [{"name": "Badge", "art": [)" + text("A", "Inside") +
           R"(]}], "layers": [{"name": "L", "art": []}]})",
       "symbols[0].art[0].next: \"Inside\" lies in the pattern \"Tile\" and this frame in the symbol \"Badge\": a "
       "story runs within the document's art or within one definition"},
      {"within one symbol",
       R"({"name": "Doc", "symbols": [{"name": "Badge", "art": [)" + text("A", "B") + "," + follower("B") +
           R"(]}], "layers": [{"name": "L", "art": []}]})",
       ""},
      {"from one layer into a sublayer of another",
       R"({"name": "Doc", "layers": [{"name": "Top", "art": [)" + text("Out", "Deep") +
           R"(]}, {"name": "Bottom", "art": [{"type": "layer", "name": "Sub", "art": [)" + follower("Deep") + "]}]}]}",
       "", {"Out", "Deep"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string problem;
    // Runs in the test's own process without a file; "doc.json" only serves as the name put before
    // a problem.
    const auto document = vhost::readDocumentText(row.document, "doc.json", problem);
    if (row.problem.empty()) {
      ASSERT_NE(document, nullptr) << problem;
      // Rows that give no frames, such as the one within a symbol, check only that the document is
      // read.
      for (const std::string& frame : row.threaded) {
        const vhost::Art* art = document->findArt(frame);
        ASSERT_TRUE(art && art->textFrame()) << frame;
        // Asked from either end, the story must be the same: for "Out" and "Deep" both frames
        // report two frames with "Out" in front, although they lie in different layers and at
        // different depths.
        const vhost::Story& story = *art->textFrame()->story;
        EXPECT_EQ(story.frames.size(), row.threaded.size()) << frame;
        EXPECT_EQ(story.frames.front(), document->findArt(row.threaded.front())) << frame;
      }
    } else {
      EXPECT_EQ(document, nullptr);
      EXPECT_EQ(problem, "doc.json: " + row.problem);
    }
  }
}

TEST(VorlaneHostHostile, HostPreferencesWithAScaleTheHostCannotShowAreSetAside) {
  const std::vector<double> scales = {1e308, 0.0, -1.0, 0.25, 4.5};
  for (double scale : scales) {
    SCOPED_TRACE(scale);
    // A new folder for each scale, so that the file set aside for one value does not already
    // occupy the ".unreadable" name the next one expects.
    qdntest::TempDir dir;
    const std::string doc = dir.write("doc.json", kEmptyDocument);
    const std::string file = dir.path() + "/vorlane-host preferences.json";
    // Kept as a string because the file set aside is compared with it byte for byte. The extra
    // pair of braces makes "preferences" an array holding one object.
    const std::string text =
        json{{"preferences", {{{"prefix", ""}, {"name", "UIPreferences/appScaleFactor"}, {"value", scale}}}}}.dump();
    dir.write("vorlane-host preferences.json", text);
    const auto r = runCommand(hostileCommand("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
    // Unusable preferences do not fail the run; they cost one line on stderr.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vorlane-host: " + file + ": not a preferences file of the host; kept as " + file +
                         ".unreadable, and the host starts from its default preferences\n");
    EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), text);
  }
}

TEST(VorlaneHostHostile, HostPreferencesKeepWhatTheHostDoesNotKnowAndTheirLink) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kEmptyDocument);
  fs::create_directories(dir.path() + "/app");
  fs::create_directories(dir.path() + "/kept");
  // The scale of 2.0 is one the host accepts, so the file is not set aside. "note" within the
  // entry and "other" at the top are the members it does not know.
  const json stored = {{"preferences",
                        {{{"prefix", ""},
                          {"name", "UIPreferences/appScaleFactor"},
                          {"value", 2.0},
                          {"note", "set by hand"}}}},
                       {"other", 1}};
  dir.write("kept/host.json", stored.dump());
  fs::create_symlink(dir.path() + "/kept/host.json", dir.path() + "/app/vorlane-host preferences.json");
  const auto r = runCommand(hostileCommand("--appdata " + shellQuote(dir.path() + "/app") + " " + shellQuote(doc)));
  ASSERT_EQ(r.status, 0) << r.err;
  // Renaming a new file over this path would replace the link with a regular file; a save has to
  // reach the target instead.
  EXPECT_TRUE(fs::is_symlink(dir.path() + "/app/vorlane-host preferences.json"));
  const json saved = json::parse(qdntest::readBytes(dir.path() + "/kept/host.json"));
  EXPECT_EQ(saved["other"], 1);
  bool found = false;
  // Looked up by name, since the host may store further entries or another order. `found` keeps
  // the loop from passing when the entry is gone.
  for (const json& entry : saved["preferences"]) {
    if (entry["name"] != "UIPreferences/appScaleFactor") continue;
    found = true;
    EXPECT_EQ(entry["value"], 2.0);
    EXPECT_EQ(entry["note"], "set by hand");
  }
  EXPECT_TRUE(found) << saved.dump();
}

}  // namespace
