// The simulated host's preferences file, kept between runs of vorlane-host.

#include "vhHostPreferences.h"

#include <gtest/gtest.h>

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
  ASSERT_TRUE(vhost::loadHostPreferences(file, problem)) << problem;
  double value = 0;
  EXPECT_TRUE(app.preference("KmVorlane-30", "launchedThisVersion", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(app.preference("", "UIPreferences/appScaleFactor", value));
  EXPECT_EQ(value, 1.5);
}

TEST_F(HostPreferencesFile, AMissingFileIsNoneAndABadOneIsRefusedWhole) {
  std::string problem;
  EXPECT_TRUE(vhost::loadHostPreferences(dir.path() + "/none.json", problem));
  EXPECT_EQ(problem, "");
  for (const char* text : {"not json", R"({"preferences": {}})",
                           R"({"preferences": [{"prefix": "", "name": "A", "value": 1}, {"name": "B", "value": 2}]})"}) {
    SCOPED_TRACE(text);
    const std::string file = dir.write("bad.json", text);
    EXPECT_FALSE(vhost::loadHostPreferences(file, problem));
    EXPECT_EQ(problem, file + ": not a preferences file of the host");
    double value = 0;
    EXPECT_FALSE(app.preference("", "A", value));  // nothing of a bad file is taken
  }
}

}  // namespace
