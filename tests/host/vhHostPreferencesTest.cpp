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
