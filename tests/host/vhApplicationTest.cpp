// Settings of the simulated host application.

#include "vhApplication.h"

#include "vhSuiteTest.h"

namespace {

using ApplicationTest = vhtest::SuiteTest;

TEST_F(ApplicationTest, HostVersionsAreReadFromText) {
  struct Row { const char* text; bool ok; const char* version; };
  // Missing parts count as 0, so "30" reads as 30.0.0. A refused text returns false and leaves the
  // version as it was, hence 30.0.0 in the refused rows.
  const Row rows[] = {
      {"25.1", true, "25.1.0"}, {"25.1.3", true, "25.1.3"}, {"30", true, "30.0.0"},
      {"", false, "30.0.0"},    {"25.", false, "30.0.0"},   {"25.1.3.4", false, "30.0.0"},
      {"v25", false, "30.0.0"}, {"-1", false, "30.0.0"},    {"25 .1", false, "30.0.0"},
      {"1234567890", false, "30.0.0"},
  };
  vhost::Application& app = vhost::Application::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Without this a refused row would show the version of the row before: the first refused text
    // follows an accepted one.
    app.reset();
    EXPECT_EQ(app.setHostVersion(std::string(row.text)), row.ok);
    EXPECT_EQ(app.versionText(), row.version);
  }
}

TEST_F(ApplicationTest, HostResetBringsBackTheDefaults) {
  vhost::Application& app = vhost::Application::instance();
  app.setHostVersion(25, 1, 3);
  app.setUserName("Someone");
  app.setUILanguage("ja_JP", 8);
  app.setDarkTheme(false);
  app.setFolder(1, "/x/");
  app.setUIScale(2.0);
  app.setFonts({"Only"}, 0);
  app.openURL("https://example.com/");
  // The reset goes through the host, not the application object, and must reach that object's
  // state as well.
  host.reset();
  EXPECT_EQ(app.versionText(), "30.0.0");
  EXPECT_EQ(app.userName(), "Host User");
  EXPECT_EQ(app.uiLocaleText(), "en_US");
  int code = -1;
  // The code 8 was given together with ja_JP above; after the reset the lookup itself fails.
  EXPECT_FALSE(app.languageCode("ja_JP", code));
  EXPECT_TRUE(app.darkTheme());
  std::string path;
  EXPECT_FALSE(app.folder(1, path));
  double scale = 0;
  ASSERT_TRUE(app.preference("", "UIPreferences/appScaleFactor", scale));
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(app.fontCount(), 10);
  EXPECT_TRUE(app.openedURLs().empty());
}

TEST_F(ApplicationTest, UnloadingThePluginEndsItsContextsButKeepsTheRecord) {
  vhost::Application& app = vhost::Application::instance();
  SPPluginRef plugin = loadTestPlugin();
  app.pushContext(plugin);
  host.unloadPlugin();
  EXPECT_EQ(app.openContexts(), 0);
  // The one context pushed above is closed, yet the count of pushes stays 1.
  EXPECT_EQ(app.contextsPushed(), 1);
}

}  // namespace
