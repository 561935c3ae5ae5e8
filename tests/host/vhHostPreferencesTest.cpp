// The simulated host's preferences file, kept between runs of vorlane-host.

#include "vhHostPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhHost.h"

namespace {

class HostPreferencesFile : public ::testing::Test {
 protected:
  void TearDown() override { vhost::Host::instance().reset(); }
  vhost::Application& app = vhost::Application::instance();
  qdntest::TempDir dir;
};

TEST_F(HostPreferencesFile, WhatIsSavedIsReadBackByTheNextRun) {
  app.setPreference("KmVorlane-30", "launchedThisVersion", 1);
  app.setPreference("", "UIPreferences/appScaleFactor", 1.5);
  const std::string file = dir.path() + "/prefs.json";
  ASSERT_TRUE(vhost::saveHostPreferences(file));

  app.reset();
  std::string problem;
  std::string warning;
  ASSERT_TRUE(vhost::loadHostPreferences(file, problem, warning)) << problem;
  EXPECT_EQ(warning, "");
  double value = 0;
  EXPECT_TRUE(app.preference("KmVorlane-30", "launchedThisVersion", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(app.preference("", "UIPreferences/appScaleFactor", value));
  EXPECT_EQ(value, 1.5);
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

TEST_F(HostPreferencesFile, AFileThatCannotBeReadIsAProblem) {
  std::string problem;
  std::string warning;
  const std::string folder = dir.path() + "/prefs.json";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(vhost::loadHostPreferences(folder, problem, warning));
  EXPECT_EQ(problem, folder + ": cannot read the host's preferences file");
  EXPECT_TRUE(std::filesystem::is_directory(folder));  // left as it is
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
