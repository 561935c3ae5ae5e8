// The simulated host's preferences file, kept between runs of vorlane-host.

#include "vhHostPreferences.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhHost.h"

namespace {

// Waits until a file changed now gets a later change time than the file at
// `path` has (the file system's clock moves in steps), so that files set
// aside from now on count as set aside after it; `probe` is the file changed.
void waitPastChangeTime(const std::string& path, const std::string& probe) {
  struct stat first {};
  ASSERT_EQ(::lstat(path.c_str(), &first), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    std::ofstream(probe) << "changed";
    struct stat now {};
    ASSERT_EQ(::lstat(probe.c_str(), &now), 0);
    if (now.st_ctim.tv_sec > first.st_ctim.tv_sec ||
        (now.st_ctim.tv_sec == first.st_ctim.tv_sec && now.st_ctim.tv_nsec > first.st_ctim.tv_nsec))
      break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file system's clock stands still";
  }
  std::filesystem::remove(probe);
}

class HostPreferencesFile : public ::testing::Test {
 protected:
  void TearDown() override { vhost::Host::instance().reset(); }
  // The host's preferences as the next run starts from the file: the file
  // is read without a warning, and the value under `name` (prefix "").
  double valueAfterReading(const std::string& file, const std::string& name) {
    app.reset();
    std::string problem;
    std::string warning;
    EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning)) << problem;
    EXPECT_EQ(warning, "");
    double value = 0;
    EXPECT_TRUE(app.preference("", name, value)) << name;
    return value;
  }
  vhost::Application& app = vhost::Application::instance();
  qdntest::TempDir dir;
};

TEST_F(HostPreferencesFile, WhatIsSavedIsReadBackByTheNextRun) {
  app.setPreference("KmVorlane-30", "launchedThisVersion", 1);
  app.setPreference("", "UIPreferences/appScaleFactor", 1.5);
  const std::string file = dir.path() + "/prefs.json";
  ASSERT_TRUE(vhost::saveHostPreferences(file));

  EXPECT_EQ(valueAfterReading(file, "UIPreferences/appScaleFactor"), 1.5);
  double value = 0;
  EXPECT_TRUE(app.preference("KmVorlane-30", "launchedThisVersion", value));
  EXPECT_EQ(value, 1);
}

TEST_F(HostPreferencesFile, AMissingFileIsNoneAndABadOneIsSetAsideWhole) {
  std::string problem;
  std::string warning;
  EXPECT_TRUE(vhost::loadHostPreferences(dir.path() + "/none.json", problem, warning));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(warning, "");
  const std::string file = dir.path() + "/prefs.json";
  const char* bad[] = {"not json", "", R"({"preferences": {}})",
                       R"({"preferences": [{"prefix": "", "name": "A", "value": 1}, {"name": "B", "value": 2}]})"};
  // Each bad file is set aside beside the earlier ones, none of which is lost.
  const std::vector<std::string> asides = {file + ".unreadable", file + ".unreadable-2", file + ".unreadable-3",
                                           file + ".unreadable-4"};
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i]);
    dir.write("prefs.json", bad[i]);
    EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning));
    EXPECT_EQ(warning, file + ": not a preferences file of the host; kept as " + asides[i] +
                           ", and the host starts from its default preferences");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(qdntest::readBytes(asides[i]), bad[i]);
    double value = 0;
    EXPECT_FALSE(app.preference("", "A", value));  // nothing of a bad file is taken
  }
  for (size_t i = 0; i < std::size(bad); ++i) EXPECT_EQ(qdntest::readBytes(asides[i]), bad[i]);
}

// Nested deeper or larger than the plug-in's preferences file may be, a
// file is set aside as one of another format, however deep the excess lies;
// at the limits it is read and written back whole.
TEST_F(HostPreferencesFile, AFilePastTheLimitsIsSetAside) {
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::string entry = R"({"prefix": "", "name": "A", "value": 1)";
  struct Row {
    const char* name;
    std::string text;
    bool kept;
  };
  const std::vector<Row> rows = {
      {"an entry's member 100,000 deep", R"({"preferences": [)" + entry + R"(, "x": )" + nested(99997) + "}]}", false},
      {"a member 20,000 deep", R"({"x": )" + nested(19999) + R"(, "preferences": []})", false},
      {"an entry's member at the limit", R"({"preferences": [)" + entry + R"(, "x": )" + nested(197) + "}]}", true},
      {"brackets in strings count for nothing",
       R"({"preferences": [)" + entry + R"(, "x": ")" + std::string(300, '[') + R"(\"["}]})", true},
      {"one byte past 16 MiB", R"({"preferences": [], "x": ")" + std::string((16 << 20) - 27, 'x') + R"("})", false},
  };
  const std::string file = dir.path() + "/prefs.json";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app.reset();
    dir.write("prefs.json", row.text);
    std::string problem;
    std::string warning;
    ASSERT_TRUE(vhost::loadHostPreferences(file, problem, warning)) << problem;
    double value = 0;
    EXPECT_EQ(app.preference("", "A", value), row.kept);
    if (row.kept) {
      EXPECT_EQ(warning, "");
      ASSERT_TRUE(vhost::saveHostPreferences(file));
      const nlohmann::json saved = nlohmann::json::parse(qdntest::readBytes(file));
      EXPECT_EQ(saved["preferences"][0]["x"], nlohmann::json::parse(row.text)["preferences"][0]["x"]);
    } else {
      EXPECT_EQ(warning, file + ": not a preferences file of the host; kept as " + file +
                             ".unreadable, and the host starts from its default preferences");
      EXPECT_EQ(qdntest::readBytes(file + ".unreadable"), row.text);
      std::filesystem::remove(file + ".unreadable");
      // What stands in its place when the host saves is never read.
      dir.write("prefs.json", row.text);
      app.setPreference("", "B", 2);
      ASSERT_TRUE(vhost::saveHostPreferences(file));
      const std::string saved = qdntest::readBytes(file);
      EXPECT_LT(saved.size(), 4096u);
      EXPECT_EQ(saved.find("\"x\""), std::string::npos);
      EXPECT_NE(saved.find("\"B\""), std::string::npos);
    }
  }
}

// A save that fails leaves the file as it was and nothing beside it; a name
// that is no UTF-8 does not fail it.
TEST_F(HostPreferencesFile, ASaveThatFailsLeavesNothingBehind) {
  const std::string file = dir.write("prefs.json", R"({"preferences": []})");
  app.setPreference("", "A", 1);
  app.setPreference("", "B\xff", 2);
  {
    qdntest::FileSizeLimit limit(16);
    EXPECT_FALSE(vhost::saveHostPreferences(file));
  }
  EXPECT_EQ(qdntest::readBytes(file), R"({"preferences": []})");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});

  ASSERT_TRUE(vhost::saveHostPreferences(file));
  const nlohmann::json saved = nlohmann::json::parse(qdntest::readBytes(file));
  std::vector<std::string> savedNames;
  for (const nlohmann::json& entry : saved["preferences"]) savedNames.push_back(entry["name"]);
  EXPECT_NE(std::find(savedNames.begin(), savedNames.end(), "B\ufffd"), savedNames.end());
}

// The process may open no file while one lives: what runs out of
// descriptors meets.
class NoFileDescriptors {
 public:
  NoFileDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    struct rlimit none = saved_;
    none.rlim_cur = 0;
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  }
  ~NoFileDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }
  NoFileDescriptors(const NoFileDescriptors&) = delete;
  NoFileDescriptors& operator=(const NoFileDescriptors&) = delete;

 private:
  struct rlimit saved_ {};
};

// A file that cannot be read now is not a bad file: it is kept as it is,
// told, never saved over, and the next run that can read it has every
// choice it held.
TEST_F(HostPreferencesFile, AFileThatCannotBeReadNowIsKeptAndNotSavedOver) {
  const std::string text =
      R"({"preferences": [{"prefix": "", "name": "Mine", "value": 2, "kept": true}]})";
  const std::string file = dir.write("prefs.json", text);
  app.setPreference("", "Other", 7);
  std::string problem;
  std::string warning;
  bool replaceable = true;
  {
    NoFileDescriptors none;
    EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning, &replaceable));
    EXPECT_FALSE(vhost::saveHostPreferences(file));
  }
  EXPECT_FALSE(replaceable);
  EXPECT_EQ(warning, file + ": cannot be read now (Too many open files); it is kept as it is, and the host runs on "
                            "its default preferences without saving them");
  double value = 0;
  EXPECT_FALSE(app.preference("", "Mine", value));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(qdntest::readBytes(file), text);
  EXPECT_EQ(valueAfterReading(file, "Mine"), 2);
}

// A file the user made read-only, or the one a link leads to, is read, told
// and kept as it is: never saved over, its mode unchanged.
TEST_F(HostPreferencesFile, AReadOnlyFileIsReadToldAndKept) {
  namespace fs = std::filesystem;
  const std::string text = R"({"preferences": [{"prefix": "", "name": "Mine", "value": 2}]})";
  const std::string kept = dir.write("kept.json", text);
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string link = dir.path() + "/link.json";
  fs::create_symlink(kept, link);
  for (const std::string& file : {kept, link}) {
    SCOPED_TRACE(file);
    std::string problem;
    std::string warning;
    bool replaceable = true;
    EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning, &replaceable));
    EXPECT_FALSE(replaceable);
    EXPECT_EQ(warning, file + ": read-only; it is kept as it is, and the preferences of this run are not saved");
    double value = 0;
    EXPECT_TRUE(app.preference("", "Mine", value));
    EXPECT_EQ(value, 2);
    app.setPreference("", "Other", 7);
    EXPECT_FALSE(vhost::saveHostPreferences(file));
    EXPECT_EQ(qdntest::readBytes(kept), text);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// What is no file the host can read (a folder, a pipe) is set aside as a
// file of another format is; only one that cannot be set aside is a problem.
TEST_F(HostPreferencesFile, WhatCannotBeReadIsSetAsideUnlessNoNameIsLeft) {
  namespace fs = std::filesystem;
  const std::string file = dir.path() + "/prefs.json";
  std::string problem;
  std::string warning;
  fs::create_directory(file);
  EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning));
  EXPECT_EQ(warning, file + ": not a preferences file of the host; kept as " + file +
                         ".unreadable, and the host starts from its default preferences");
  EXPECT_TRUE(fs::is_directory(file + ".unreadable"));
  EXPECT_FALSE(fs::exists(file));
  // Every name it could be kept under is a folder, which is never replaced.
  for (int n = 2; n <= 100; ++n) fs::create_directory(file + ".unreadable-" + std::to_string(n));
  fs::create_directory(file);
  EXPECT_FALSE(vhost::loadHostPreferences(file, problem, warning));
  EXPECT_EQ(problem, file + ": not a preferences file of the host, and it cannot be set aside as " + file +
                         ".unreadable");
  EXPECT_TRUE(fs::is_directory(file));  // left as it is
}

// At most a hundred files are kept set aside; past that the one set aside
// longest ago gives way (when it was last written says nothing of that),
// and names past the hundredth are not looked at.
TEST_F(HostPreferencesFile, PastAHundredFilesSetAsideTheOldestGivesWay) {
  namespace fs = std::filesystem;
  const std::string file = dir.path() + "/prefs.json";
  const auto now = fs::file_time_type::clock::now();
  auto nameOf = [](int n) { return "prefs.json.unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n)); };
  // -101 and then -64 were set aside first, the others after them; -5 was
  // written longest ago.
  const std::vector<int> order = [] {
    std::vector<int> numbers = {101, 64};
    for (int n = 1; n <= 120; ++n)
      if (n != 101 && n != 64) numbers.push_back(n);
    return numbers;
  }();
  for (const int n : order) {
    const std::string name = dir.path() + "/" + nameOf(n);
    dir.write(nameOf(n), std::to_string(n));
    fs::last_write_time(name, now - std::chrono::hours(n == 5 ? 9000 : n));
    if (n == 64) waitPastChangeTime(name, dir.path() + "/probe");
  }
  dir.write("prefs.json", "bad");
  std::string problem;
  std::string warning;
  EXPECT_TRUE(vhost::loadHostPreferences(file, problem, warning)) << problem;
  EXPECT_EQ(warning, file + ": not a preferences file of the host; kept as " + file +
                         ".unreadable-64, and the host starts from its default preferences");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable-64"), "bad");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable-101"), "101");
  EXPECT_EQ(qdntest::readBytes(file + ".unreadable-5"), "5");
}

// A save writes what the next run reads: indented where that keeps within
// 16 MiB, compact where only that does; a file that would be larger even so
// is not written, and the file keeps what it held.
TEST_F(HostPreferencesFile, ASaveWritesWhatTheNextRunReads) {
  const size_t limit = size_t{16} << 20;
  const std::string file = dir.path() + "/prefs.json";
  app.setPreference("", "UIPreferences/appScaleFactor", 2);
  ASSERT_TRUE(vhost::saveHostPreferences(file));
  // The compact text of a file holding also "x" as a text of n letters
  // has this many bytes and n more.
  const size_t base = nlohmann::json::parse(qdntest::readBytes(file)).dump().size() + std::string(R"(,"x":"")").size();
  // Nested arrays, whose indented form takes many times the room.
  auto nested = [](size_t depth, size_t count) {
    std::string inner = "0";
    for (size_t i = 0; i < depth; ++i) inner = "[" + inner + "]";
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + inner;
    return text + "]";
  };
  struct Row {
    const char* name;
    std::string x;
    bool saved;
    bool indented;
  };
  std::vector<Row> rows = {{"small", nested(3, 10), true, true}};
  if (qdntest::kLargeFiles)
    rows.insert(rows.end(), {
        {"nested arrays of 1 MiB", nested(150, (size_t{1} << 20) / 302), true, false},
        {"a file one byte short of the limit, its line end counted", "\"" + std::string(limit - 2 - base, 'x') + "\"",
         true, false},
        {"a file at the limit without its line end", "\"" + std::string(limit - base, 'x') + "\"", true, false},
        {"a file one byte past the limit", "\"" + std::string(limit + 1 - base, 'x') + "\"", false, false},
    });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = R"({"preferences": [], "x": )" + row.x + "}";
    dir.write("prefs.json", before);
    const bool saved = vhost::saveHostPreferences(file);
    EXPECT_EQ(saved, row.saved);
    const std::string text = qdntest::readBytes(file);
    EXPECT_LE(text.size(), limit);
    if (!row.saved) {
      EXPECT_EQ(text, before);
      continue;
    }
    EXPECT_EQ(text.find("\n  "), row.indented ? 1u : std::string::npos);
    EXPECT_EQ(valueAfterReading(file, "UIPreferences/appScaleFactor"), 2);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

// A save killed midway leaves its temporary file beside the file: the next
// run removes it once nobody has written it for a minute, and nothing else.
TEST_F(HostPreferencesFile, TemporaryFilesOfKilledSavesAreRemoved) {
  namespace fs = std::filesystem;
  const std::string file = dir.write("prefs.json", R"({"preferences": []})");
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const char* name : {"prefs.json.saving-Ab3xZ9", "prefs.json.saving-000000", "prefs.json.saving-fresh1",
                           "prefs.json.backup", "prefs.json.saving-toolong1", "other.json.saving-Ab3xZ9"}) {
    dir.write(name, "x");
    if (std::string(name) != "prefs.json.saving-fresh1") fs::last_write_time(dir.path() + "/" + name, old);
  }
  std::string problem;
  std::string warning;
  ASSERT_TRUE(vhost::loadHostPreferences(file, problem, warning));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.json.saving-Ab3xZ9", "prefs.json", "prefs.json.backup",
                                             "prefs.json.saving-fresh1", "prefs.json.saving-toolong1"}));
}

TEST_F(HostPreferencesFile, ASaveKeepsWhatItDoesNotKnowAndReplacesTheFileWhole) {
  const std::string file = dir.write("prefs.json", R"({"comment": "kept", "preferences": [], "version": 3})");
  app.setPreference("", "A", 2);
  ASSERT_TRUE(vhost::saveHostPreferences(file));
  const nlohmann::json saved = nlohmann::json::parse(qdntest::readBytes(file));
  EXPECT_EQ(saved["comment"], "kept");
  EXPECT_EQ(saved["version"], 3);
  const nlohmann::json a = {{"prefix", ""}, {"name", "A"}, {"value", 2}};
  EXPECT_NE(std::find(saved["preferences"].begin(), saved["preferences"].end(), a), saved["preferences"].end());
  // Nothing is left beside the file.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  // A folder where the file should be: the save fails and writes nothing.
  const std::string folder = dir.path() + "/folder.json";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(vhost::saveHostPreferences(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
