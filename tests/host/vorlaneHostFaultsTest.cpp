// vorlane-host given what it cannot use: each fault ends the run before the
// plug-in starts with one line naming it and status 2, and leaves the files
// it found as they were; a host preferences file it cannot make sense of is
// set aside and the run goes on.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <windows.h>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"
#include "qdnutilsStrings.h"

namespace {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

std::string host(const std::string& args) { return shellQuote(VORLANE_HOST_PATH) + " " + args; }

const char* kDocument = R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})";

std::string documentWith(const std::string& art) {
  return R"({"name": "Doc", "layers": [{"name": "L", "art": [)" + art + "]}]}";
}

// A run's application-data folder with the product's preferences folder in
// it, and a document.
struct ProductFolder {
  ProductFolder() { fs::create_directories(folder); }
  qdntest::TempDir dir;
  std::string doc = dir.write("doc.json", kDocument);
  std::string folder = dir.path() + "/Kelmore/Vorlane 23";
};

// Makes a folder whose path has `length` characters, `start` and folders
// below it; its path.
std::string appdataOfLength(std::string start, size_t length) {
  while (start.size() + 1 < length) {
    const size_t left = length - start.size() - 1;  // after the next "/"
    start += "/" + std::string(left <= 60 ? left : left == 61 ? 59 : 60, 'a');
  }
  fs::create_directories(start);
  return start;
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
  // Folders whose paths leave the plug-in's files no room within Windows'
  // 259 characters, up to one character longer than Windows takes at all.
  const std::string longerThanTheFiles = appdataOfLength(dir.path() + "/x", 214);
  const std::string longestWindowsTakes = appdataOfLength(dir.path() + "/y", 259);
  const std::string tooLong = appdataOfLength(dir.path() + "/z", 260);
  const std::string tooLongLine = "--appdata: path too long for Windows (at most 213 characters, so that the plug-in's "
                                  "files in it stay within 259): ";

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
      {"an application-data folder that cannot be written", "--appdata /proc/self " + shellQuote(doc),
       "--appdata: cannot write in the folder /proc/self"},
      {"an application-data folder one character too long for the plug-in's files",
       "--appdata " + shellQuote(longerThanTheFiles) + " " + shellQuote(doc), tooLongLine + longerThanTheFiles},
      {"an application-data folder as long as Windows takes",
       "--appdata " + shellQuote(longestWindowsTakes) + " " + shellQuote(doc), tooLongLine + longestWindowsTakes},
      {"an application-data folder longer than Windows takes", "--appdata " + shellQuote(tooLong) + " " + shellQuote(doc),
       tooLongLine + tooLong},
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
  for (const std::string& folder : {longerThanTheFiles, longestWindowsTakes, tooLong}) EXPECT_TRUE(fs::is_empty(folder));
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
// on, keeps what it cannot read beside the new file (however many were
// kept before), and writes no more than a small file.
TEST(VorlaneHostFaults, ProductPreferencesThatCannotBeReadOrSaved) {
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
      {"120 files set aside before: the oldest gives way", "{", 120, "", "{", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProductFolder product;
    const qdntest::TempDir& dir = product.dir;
    const std::string& doc = product.doc;
    const std::string& folder = product.folder;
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

// The longest application-data folder taken leaves the plug-in room for its
// files: it saves there, and only its first start shows the welcome.
TEST(VorlaneHostFaults, TheLongestApplicationDataFolderTakenKeepsThePluginsFile) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string appdata = appdataOfLength(dir.path() + "/a", 213);
  for (const std::string& welcome : {vorle2e::kWelcome, std::string()}) {
    const auto r = runCommand(host("--appdata " + shellQuote(appdata) + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, welcome + "open: Doc\nselection: (none)\n");
  }
  EXPECT_NE(qdntest::readBytes(appdata + "/Kelmore/Vorlane 23/Preferences").find("\"serialReport\":true"),
            std::string::npos);
}

// The product's preferences file that is no file on a disk, or larger than
// a preferences file may be, is never read: the run goes on at once, the
// thing is set aside as "Preferences.unreadable", and a new file is written.
// Things in a preferences file's place that no reader may wait on.
struct NoFileKind {
  const char* name;
  std::function<void(const std::string&)> make;
  fs::file_type kind;  // of what is set aside
};
std::vector<NoFileKind> kindsThatAreNoFile() {
  return {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a link to a device without end", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       fs::file_type::symlink},
  };
}

TEST(VorlaneHostFaults, ProductPreferencesThatAreNoFileOrTooLargeAreSetAside) {
  std::vector<NoFileKind> rows = kindsThatAreNoFile();
  rows.push_back(
      {"a file of 1.5 GB",
       [](const std::string& path) {
         std::ofstream{path};
         fs::resize_file(path, uintmax_t{1536} << 20);
       },
       fs::file_type::regular});
  for (const NoFileKind& row : rows) {
    SCOPED_TRACE(row.name);
    const ProductFolder product;
    const qdntest::TempDir& dir = product.dir;
    const std::string& doc = product.doc;
    const std::string file = product.folder + "/Preferences";
    row.make(file);
    const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "open: Doc\nselection: (none)\n");
    EXPECT_EQ(fs::symlink_status(file + ".unreadable").type(), row.kind);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(qdntest::readBytes(file).find("\"serialReport\":true"), std::string::npos);
  }
}

// The host's own preferences file nested deeper than the plug-in's may be is
// set aside as one the host cannot make sense of, wherever the depth lies;
// the run goes on and writes a small file.
TEST(VorlaneHostFaults, HostPreferencesNestedTooDeepAreSetAside) {
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::vector<std::string> texts = {
      R"({"preferences": [{"prefix": "", "name": "A", "value": 1, "x": )" + nested(99997) + "}]}",
      R"({"x": )" + nested(19999) + R"(, "preferences": []})",
  };
  for (const std::string& text : texts) {
    qdntest::TempDir dir;
    const std::string doc = dir.write("doc.json", kDocument);
    const std::string file = dir.write("vorlane-host preferences.json", text);
    const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "vorlane-host: " + file + ": not a preferences file of the host; kept as " + file +
                         ".unreadable, and the host starts from its default preferences\n");
    EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), text);
    EXPECT_LT(qdntest::readBytes(file).size(), 4096u);
  }
}

// The host's own preferences file that is no file it can read starts the
// run all the same: the thing is set aside and a new file is written.
TEST(VorlaneHostFaults, HostPreferencesThatAreNoFileAreSetAside) {
  std::vector<NoFileKind> rows = kindsThatAreNoFile();
  rows.push_back({"a folder", [](const std::string& path) { fs::create_directory(path); }, fs::file_type::directory});
  for (const NoFileKind& row : rows) {
    SCOPED_TRACE(row.name);
    qdntest::TempDir dir;
    const std::string doc = dir.write("doc.json", kDocument);
    const std::string file = dir.path() + "/vorlane-host preferences.json";
    row.make(file);
    const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, vorle2e::kWelcome + "open: Doc\nselection: (none)\n");
    EXPECT_EQ(r.err, "vorlane-host: " + file + ": not a preferences file of the host; kept as " + file +
                         ".unreadable, and the host starts from its default preferences\n");
    EXPECT_EQ(fs::symlink_status(file + ".unreadable").type(), row.kind);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(qdntest::readBytes(file).find("\"preferences\""), std::string::npos);
  }
}

// The host's own preferences file that cannot be read now (here a device
// that fails each read, reached through a link) is told and kept as it is:
// nothing is set aside and the run does not save over it.
TEST(VorlaneHostFaults, HostPreferencesThatCannotBeReadNowAreKept) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string file = dir.path() + "/vorlane-host preferences.json";
  fs::create_symlink("/proc/self/mem", file);
  const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, vorle2e::kWelcome + "open: Doc\nselection: (none)\n");
  EXPECT_EQ(r.err, "vorlane-host: " + file +
                       ": cannot be read now (Input/output error); it is kept as it is, and the host runs on its "
                       "default preferences without saving them\n");
  std::error_code noLink;
  EXPECT_EQ(fs::read_symlink(file, noLink), "/proc/self/mem");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Kelmore", "doc.json", "vorlane-host preferences.json"}));
}

// The host's own preferences file that the user made read-only is read,
// told and kept: the run saves nothing over it and its mode stays.
TEST(VorlaneHostFaults, ReadOnlyHostPreferencesAreReadToldAndKept) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string text = R"({"preferences": [{"prefix": "", "name": "Mine", "value": 2}]})";
  const std::string file = dir.write("vorlane-host preferences.json", text);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto r = runCommand("timeout 120 " + host("--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc)));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, vorle2e::kWelcome + "open: Doc\nselection: (none)\n");
  EXPECT_EQ(r.err, "vorlane-host: " + file +
                       ": read-only; it is kept as it is, and the preferences of this run are not saved\n");
  EXPECT_EQ(qdntest::readBytes(file), text);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Files that the reader takes keep what they hold over runs, however much
// room their indented form would take: a product file whose indented form
// passes the 16 MiB bound that its compact form keeps well within (zeros
// nested 190 arrays deep, each on a line of 190 tabs and more when
// indented) and a host file one byte short of 16 MiB, each in a test of its
// own. The first run makes both files; the test then makes one of them
// large and runs vorlane-host twice more, checking after each run. The
// host's file of megabytes leaves the suite out of the thread sanitizer's
// build (qdntest::kLargeFiles).
class VorlaneHostSettingsNearTheReadLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qdntest::kLargeFiles) GTEST_SKIP() << "no files of megabytes in this build";
    ASSERT_EQ(runCommand(host(args)).status, 0);
  }
  // Two more runs, each followed by `check` of what the files hold then.
  void runTwice(const std::function<void()>& check) {
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      const auto r = runCommand("timeout 300 " + host(args));
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, "open: Doc\nselection: (none)\n");
      EXPECT_LE(fs::file_size(productFile), size_t{16} << 20);
      EXPECT_LE(fs::file_size(hostFile), size_t{16} << 20);
      check();
    }
  }
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", kDocument);
  const std::string args = "--appdata " + shellQuote(dir.path()) + " " + shellQuote(doc);
  const std::string productFile = dir.path() + "/Kelmore/Vorlane 23/Preferences";
  const std::string hostFile = dir.path() + "/vorlane-host preferences.json";
};

TEST_F(VorlaneHostSettingsNearTheReadLimit, AProductFileWhoseIndentedFormPassesTheBoundLastsOverRuns) {
  // Indented, each zero takes a line of at least its depth in tabs; the
  // depth keeps within the 200 levels that the reader takes.
  constexpr size_t kDepth = 190, kZeros = 120000;
  static_assert(kDepth * kZeros > (size_t{20} << 20), "the indented form passes the bound by megabytes");
  std::string zeros(kDepth, '[');
  for (size_t i = 0; i < kZeros; ++i) zeros += i ? ",0" : "0";
  zeros.append(kDepth, ']');
  dir.write("Kelmore/Vorlane 23/Preferences",
            R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","autoVCheck":false,"vCheckDue":"2099-01-01","vCheckFreq":7,)"
            R"("serialReport":false,"skipLockedHidden":true,"junk":)" + zeros + "}}");
  ASSERT_LT(fs::file_size(productFile), size_t{1} << 20);
  runTwice([&] {
    const std::string product = qdntest::readBytes(productFile);
    for (const char* kept : {R"("autoVCheck":false)", R"("vCheckDue":"2099-01-01")", R"("vCheckFreq":7)",
                             R"("serialReport":false)", R"("skipLockedHidden":true)"})
      EXPECT_NE(product.find(kept), std::string::npos) << kept;
    EXPECT_NE(product.find(zeros), std::string::npos);
  });
}

TEST_F(VorlaneHostSettingsNearTheReadLimit, AHostFileOneByteShortOf16MiBLastsOverRuns) {
  nlohmann::json hostPrefs = nlohmann::json::parse(qdntest::readBytes(hostFile));
  const nlohmann::json scale = {{"prefix", ""}, {"name", "UIPreferences/appScaleFactor"}, {"value", 2.0}};
  nlohmann::json entries = nlohmann::json::array({scale});
  for (const nlohmann::json& entry : hostPrefs["preferences"])
    if (entry["name"] != scale["name"]) entries.push_back(entry);
  hostPrefs["preferences"] = entries;
  hostPrefs["x"] = "";
  const size_t hostSize = (size_t{16} << 20) - 1;
  hostPrefs["x"] = std::string(hostSize - hostPrefs.dump().size(), 'x');
  dir.write("vorlane-host preferences.json", hostPrefs.dump());
  ASSERT_EQ(fs::file_size(hostFile), hostSize);
  runTwice([&] {
    const std::string host = qdntest::readBytes(hostFile);
    ASSERT_LE(host.size(), size_t{16} << 20);
    const nlohmann::json saved = nlohmann::json::parse(host);
    EXPECT_NE(std::find(saved["preferences"].begin(), saved["preferences"].end(), scale), saved["preferences"].end());
    EXPECT_EQ(saved["x"], hostPrefs["x"]);
  });
}

// The plug-in's folder reached through a relative --appdata, or through a
// link, may lie deeper than the 213 characters that the folder's path as
// given keeps within: the saves land there all the same, and a choice made
// in the second run is kept.
TEST(VorlaneHostFaults, AFolderReachedThroughARelativePathOrALinkKeepsTheSecondRunsChoice) {
  struct Row {
    const char* name;
    bool link;
  };
  const std::vector<Row> rows = {{"a relative folder", false}, {"a link to a folder", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qdntest::TempDir dir;
    const std::string doc = dir.write("doc.json", kDocument);
    const std::string root = fs::canonical(dir.path()).string();
    const std::string deep = appdataOfLength(root + "/d", 240);
    ASSERT_EQ(deep.size(), 240u);
    // Run from two folders above it, or given a link beside the document.
    const std::string from = fs::path(deep).parent_path().parent_path().string();
    std::string appdata = deep.substr(from.size() + 1);
    if (row.link) {
      appdata = root + "/link";
      fs::create_symlink(deep, appdata);
    }
    ASSERT_LE(appdata.size(), 213u);
    const std::string prefix = "cd " + shellQuote(from) + " && timeout 120 ";
    const std::string args = "--appdata " + shellQuote(appdata) + " " + shellQuote(doc);
    const auto first = runCommand(prefix + host(args));
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    const auto second = runCommand(prefix + host("--menu 'Kelmore Plugins>Vorlane...' --click "
                                                 "'Vorlane Preferences>All at once' --press 'Vorlane Preferences>OK' " +
                                                 args));
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out.find("error"), std::string::npos) << second.out;
    const std::string saved = qdntest::readBytes(deep + "/Kelmore/Vorlane 23/Preferences");
    EXPECT_NE(saved.find(R"("serialReport":false)"), std::string::npos) << saved;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(deep + "/Kelmore/Vorlane 23"))
      if (entry.is_regular_file()) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"Preferences"});
  }
}

// A run that chooses "All at once" in the preferences dialog ends well,
// tells no error, and the choice is in the product's file at `file`.
void expectChoiceSaved(const ProductFolder& product, const std::string& file) {
  const auto r = runCommand("timeout 120 " +
                            host("--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' "
                                 "--press 'Vorlane Preferences>OK' --appdata " +
                                 shellQuote(product.dir.path()) + " " + shellQuote(product.doc)));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
  EXPECT_NE(qdntest::readBytes(file).find(R"("serialReport":false)"), std::string::npos);
}

// Files set aside by earlier runs never stop a save: with 120 of them, an
// unreadable file is set aside over the oldest and the choice is saved.
TEST(VorlaneHostFaults, ManyFilesSetAsideBeforeStopNoChoice) {
  const ProductFolder product;
  const std::string file = product.dir.write("Kelmore/Vorlane 23/Preferences", "{");
  for (int n = 1; n <= 120; ++n)
    product.dir.write("Kelmore/Vorlane 23/Preferences.unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n)),
                      std::to_string(n));
  {
    // -7 was set aside first: a day ago.
    HANDLE aside = CreateFileW(qdn::utils::utf8ToWide(file + ".unreadable-7").c_str(), FILE_WRITE_ATTRIBUTES,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(aside, INVALID_HANDLE_VALUE);
    FILETIME at;
    GetSystemTimeAsFileTime(&at);
    const uint64_t dayAgo = ((uint64_t{at.dwHighDateTime} << 32) | at.dwLowDateTime) - 24ull * 3600 * 10000000;
    at = FILETIME{static_cast<DWORD>(dayAgo), static_cast<DWORD>(dayAgo >> 32)};
    EXPECT_TRUE(SetFileTime(aside, &at, nullptr, nullptr));
    CloseHandle(aside);
  }
  expectChoiceSaved(product, file);
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable-7"), "{");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), "1");
}

// A link among the names of files set aside never stops a save: whether it
// leads nowhere or round a loop, the unreadable file is set aside under the
// next name, the link stays, and the choice is saved.
TEST(VorlaneHostFaults, ALinkAmongTheFilesSetAsideStopsNoChoice) {
  struct Row {
    const char* name;
    std::string target;  // in the preferences folder
  };
  const Row rows[] = {{"a link to nothing", "nowhere"}, {"a link to itself", "Preferences.unreadable"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProductFolder product;
    const std::string file = product.dir.write("Kelmore/Vorlane 23/Preferences", "{");
    fs::create_symlink(row.target, file + ".unreadable");
    expectChoiceSaved(product, file);
    EXPECT_EQ(qdntest::readBytes(file + ".unreadable-2"), "{");
    EXPECT_EQ(fs::read_symlink(file + ".unreadable"), row.target);
  }
}

}  // namespace
