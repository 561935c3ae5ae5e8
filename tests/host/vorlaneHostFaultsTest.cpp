// vorlane-host given what it cannot use: each fault ends the run before the
// plug-in starts with one line naming it and status 2, and leaves the files
// it found as they were; a host preferences file it cannot make sense of is
// set aside and the run goes on.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSupport.h"

namespace {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

std::string host(const std::string& args) { return shellQuote(VORLANE_HOST_PATH) + " " + args; }

const char* kDocument = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

std::string documentWith(const std::string& art) {
  return R"({"name": "Doc", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

TEST(VorlaneHostFaults, WhatTheHostCannotReadEndsTheRunWithOneLine) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string fifo = dir.path() + "/fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.path() + "/folder.json";
  fs::create_directory(folder);
  // A sparse file past the limit: refused by its size, never read.
  const std::string large = dir.path() + "/large.json";
  {
    std::error_code error;
    dir.write("large.json", "");
    fs::resize_file(large, (size_t{256} << 20) + 1, error);
    ASSERT_FALSE(error);
  }
  const std::string missing = dir.path() + "/missing.json";
  // The host's preferences file, where the application-data folder keeps it,
  // is a folder.
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata + "/vorlane-host preferences.json");
  // A folder whose path is one character longer than Windows takes.
  std::string tooLong = dir.path();
  while (tooLong.size() + 62 < 260) tooLong += "/" + std::string(60, 'a');
  tooLong += "/" + std::string(259 - tooLong.size(), 'a');
  fs::create_directories(tooLong);

  struct Row {
    const char* name;
    std::string args;
    std::string line;
  };
  const std::vector<Row> rows = {
      {"a pipe", shellQuote(fifo), fifo + ": not a regular file"},
      {"a device", "/dev/zero", "/dev/zero: not a regular file"},
      {"a folder", shellQuote(folder), folder + ": not a regular file"},
      {"no such file", shellQuote(missing), missing + ": no such file"},
      {"larger than the limit", shellQuote(large), large + ": larger than 256 MiB"},
      {"host preferences that are a folder", "--appdata " + shellQuote(appdata) + " " + shellQuote(doc),
       appdata + "/vorlane-host preferences.json: cannot read the host's preferences file"},
      {"an application-data folder that cannot be written", "--appdata /proc/self " + shellQuote(doc),
       "--appdata: cannot write in the folder /proc/self"},
      {"an application-data folder whose path is too long", "--appdata " + shellQuote(tooLong) + " " + shellQuote(doc),
       "--appdata: path too long for Windows (at most 259 characters): " + tooLong},
      {"an empty host version", "--host-version '' " + shellQuote(doc),
       "bad host version \"\" (expected e.g. 25.1)"},
      {"a plug-in that is not there", "--plugin " + shellQuote(missing) + " " + shellQuote(doc),
       missing + ": no such file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = runCommand("timeout 60 " + host(row.args));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");  // the plug-in never started
    EXPECT_EQ(r.err, "vorlane-host: " + row.line + "\n");
  }
  EXPECT_TRUE(fs::is_directory(appdata + "/vorlane-host preferences.json"));
  EXPECT_TRUE(fs::is_empty(tooLong));
  EXPECT_EQ(fs::file_size(large), (size_t{256} << 20) + 1);
}

TEST(VorlaneHostFaults, NumbersBeyondWhatTheHostHoldsAreRefused) {
  qdntest::TempDir dir;
  struct Row {
    const char* name;
    std::string text;
    std::string problem;
  };
  const std::vector<Row> rows = {
      {"text size", documentWith(R"({"type": "text", "kind": "area", "name": "T", "size": 1.7e308})"),
       "layers[0].art[0].size: must be at most 1296"},
      {"document scale", R"({"name": "Doc", "scale": 1e308, "layers": [{"name": "L"}]})",
       "scale: must be at most 1000"},
      {"view zoom", R"({"name": "Doc", "views": [{"zoom": 1e308}], "layers": [{"name": "L"}]})",
       "views[0].zoom: must be at most 640"},
      {"bounds", documentWith(R"({"type": "path", "name": "P", "bounds": [0, 0, 1e308, 10]})"),
       "layers[0].art[0].bounds: numbers must be within -1e+07 .. 1e+07"},
      {"a point", documentWith(R"({"type": "path", "name": "P", "segments": [[0, 0], [-2e7, 5]]})"),
       "layers[0].art[0].segments[1]: numbers must be within -1e+07 .. 1e+07"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = dir.write("doc.json", row.text);
    const auto r = runCommand(host(shellQuote(file)));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "vorlane-host: " + file + ": " + row.problem + "\n");
  }
}

TEST(VorlaneHostFaults, ProblemLinesShowNamesAndPathsCutShort) {
  qdntest::TempDir dir;
  const std::string longKey(100000, 'k');
  std::string deep = "null";
  for (int i = 0; i < 150; ++i) deep = "[" + deep + "]";
  struct Row {
    const char* name;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"an unknown key of 100,000 letters", R"({"name": "Doc", "layers": [{"name": "L"}], ")" + longKey + R"(": 1})"},
      {"a path 150 arrays deep", R"({"name": "Doc", "layers": [{"name": "L"}], "dictionary": {"d": )" + deep + "}}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = dir.write("doc.json", row.text);
    const auto r = runCommand(host(shellQuote(file)));
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 600);
    EXPECT_NE(r.err.find("\u2026"), std::string::npos) << r.err.substr(0, 600);
    EXPECT_EQ(r.err.rfind("vorlane-host: " + file + ": ", 0), 0u);
    EXPECT_EQ(r.err.back(), '\n');
  }
}

TEST(VorlaneHostFaults, UnreadableHostPreferencesAreSetAsideAndTheRunGoesOn) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string file = dir.path() + "/vorlane-host preferences.json";
  // An earlier file set aside stays.
  dir.write("vorlane-host preferences.json.unreadable", "first");
  dir.write("vorlane-host preferences.json", "{\"preferences\": [");
  const auto r = runCommand(host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, vorle2e::kWelcome + "open: Doc\nselection: (none)\n");
  EXPECT_EQ(r.err, "vorlane-host: " + file + ": not a preferences file of the host; kept as " + file +
                       ".unreadable-2, and the host starts from its default preferences\n");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), "first");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable-2"), "{\"preferences\": [");
  // The run saved the host's preferences afresh, and the next run reads them.
  EXPECT_NE(qdntest::readBytes(file).find("\"preferences\""), std::string::npos);
  const auto next = runCommand(host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.err, "");
}

// The product's preferences file as a hostile user leaves it: a run goes
// on, keeps what it cannot read beside the new file, writes no more than
// a small file, and says once when it cannot save.
TEST(VorlaneHostFaults, ProductPreferencesThatCannotBeReadOrSaved) {
  const std::string cannotSave =
      "dialog: Vorlane\n"
      "control: textview text=Vorlane: There was an error saving the preferences file. Changes to the preferences "
      "will be lost when the application quits.\n"
      "control: button OK\n";
  const std::string deep =
      R"({"Prefs": {"junk": )" + std::string(30000, '[') + std::string(30000, ']') + "}}";
  struct Row {
    const char* name;
    std::string text;
    int setAside;         // files set aside by earlier runs
    std::string told;     // what the run shows before the document
    std::string aside;    // what "Preferences.unreadable" holds afterwards
    bool written;         // a new file was written
  };
  const std::vector<Row> rows = {
      {"nested deeper than the reader takes", deep, 0, "", deep, true},
      {"a Prefs that is a number", R"({"Prefs": 5})", 0, "", R"({"Prefs": 5})", true},
      {"a Prefs that is an array", R"({"Prefs": []})", 0, "", R"({"Prefs": []})", true},
      {"a hundred files set aside before", "{", 100, cannotSave, "1", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qdntest::TempDir dir;
    const std::string doc = dir.write("doc.json", kDocument);
    const std::string folder = dir.path() + "/Kelmore/Vorlane 23";
    fs::create_directories(folder);
    const std::string file = dir.write("Kelmore/Vorlane 23/Preferences", row.text);
    for (int n = 1; n <= row.setAside; ++n)
      dir.write("Kelmore/Vorlane 23/Preferences.unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n)),
                std::to_string(n));
    const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, row.told + "open: Doc\nselection: (none)\n");
    EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), row.aside);
    const std::string now = qdntest::readBytes(file);
    if (row.written) {
      EXPECT_NE(now.find("\"serialReport\":true"), std::string::npos) << now;
      EXPECT_LT(now.size(), 4096u);
    } else {
      EXPECT_EQ(now.find("serialReport"), std::string::npos) << now;
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u + (row.aside.empty() ? 0 : std::max(row.setAside, 1)));
  }
}

}  // namespace
