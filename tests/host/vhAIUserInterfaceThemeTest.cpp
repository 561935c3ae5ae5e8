// "AI User Interface Theme Suite" of the simulated host.

#include <AIUserInterfaceTheme.h>

#include "vhApplication.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

class AIUserInterfaceThemeTest : public vhtest::SuiteTest {
 protected:
  const AIUIThemeSuite* theme = acquire<AIUIThemeSuite>(kAIUIThemeSuite, kAIUIThemeSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AIUserInterfaceThemeTest, TheDarkFlagAndBackgroundFollowTheTheme) {
  AIThemeColor dark{}, light{};
  EXPECT_TRUE(theme->IsUIThemeDark());
  ASSERT_EQ(theme->GetUIThemeColor(true, kAIThemeBackgroundColor, &dark), kNoErr);
  app.setDarkTheme(false);
  EXPECT_FALSE(theme->IsUIThemeDark());
  ASSERT_EQ(theme->GetUIThemeColor(true, kAIThemeBackgroundColor, &light), kNoErr);
  EXPECT_EQ(dark.alpha, 1.0);
  EXPECT_LT(dark.red, 0.5);
  EXPECT_GT(light.red, 0.5);
}

TEST_F(AIUserInterfaceThemeTest, PanelsAndDialogsHaveTheirOwnColours) {
  app.setThemeColor(true, 3, AIThemeColor{1, 0.1, 0.2, 0.3});
  app.setThemeColor(false, 3, AIThemeColor{0.5, 0.4, 0.5, 0.6});
  AIThemeColor panel{}, dialog{};
  ASSERT_EQ(theme->GetUIThemeColor(true, 3, &panel), kNoErr);
  ASSERT_EQ(theme->GetUIThemeColor(false, 3, &dialog), kNoErr);
  EXPECT_EQ(panel.green, 0.2);
  EXPECT_EQ(dialog.alpha, 0.5);
  EXPECT_EQ(dialog.blue, 0.6);
}

TEST_F(AIUserInterfaceThemeTest, AnUndefinedColourOrAFailureLeavesTheRecord) {
  const AIThemeColor preset{1, 0, 0, 0};
  for (ai_int32 color : {-1, 1, 5}) {
    SCOPED_TRACE(color);
    AIThemeColor out = preset;
    EXPECT_NE(theme->GetUIThemeColor(true, color, &out), kNoErr);
    EXPECT_EQ(out.red, 0.0);
  }
  host.failFunction(kAIUIThemeSuite, kAIUIThemeSuiteVersion, 0, kInjected, 1);
  AIThemeColor out = preset;
  EXPECT_EQ(theme->GetUIThemeColor(true, kAIThemeBackgroundColor, &out), kInjected);
  EXPECT_EQ(out.red, 0.0);
  host.failFunction(kAIUIThemeSuite, kAIUIThemeSuiteVersion, 1, kInjected, 1);
  EXPECT_FALSE(theme->IsUIThemeDark());
}

}  // namespace
