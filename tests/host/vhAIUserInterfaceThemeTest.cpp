// "AI User Interface Theme Suite" of the simulated host.

#include <AIUserInterfaceTheme.h>

#include <cmath>
#include <map>
#include <string>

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

// The colours a plug-in's owner drawing asks for: -1 the disabled edit text,
// 0 the background, 1 the text, 2 to 4 the theme's others. Each is given on
// panels and dialogs in both themes, and text stands out from the surface's
// background by at least half the scale (so a caption is never drawn black
// on a dark dialog).
TEST_F(AIUserInterfaceThemeTest, EveryColourTheToolkitAsksForIsGivenInBothThemes) {
  auto level = [](const AIThemeColor& c) { return (c.red + c.green + c.blue) / 3; };
  for (bool dark : {true, false}) {
    app.setDarkTheme(dark);
    for (bool panel : {true, false}) {
      SCOPED_TRACE(std::string(dark ? "dark " : "light ") + (panel ? "panel" : "dialog"));
      std::map<ai_int32, AIThemeColor> given;
      for (ai_int32 color = kAIThemeDisabledEditTextColor; color <= 4; ++color) {
        AIThemeColor out{0, 0, 0, 0};
        ASSERT_EQ(theme->GetUIThemeColor(panel, color, &out), kNoErr) << color;
        EXPECT_EQ(out.alpha, 1.0) << color;
        given[color] = out;
      }
      const double background = level(given[kAIThemeBackgroundColor]);
      EXPECT_GE(std::abs(level(given[kAIThemeTextColor]) - background), 0.5);
      // Edit fields are light grey in both themes (darkened when disabled,
      // to about 0.53 and 0.83): their disabled text is dimmed from black yet
      // well apart from that ground.
      const double disabled = level(given[kAIThemeDisabledEditTextColor]);
      EXPECT_GT(disabled, 0.1);
      EXPECT_LE(disabled, (dark ? 0.53 : 0.83) - 0.3);
    }
  }
  // A theme change brings the other theme's text.
  AIThemeColor text{};
  app.changeTheme(true);
  ASSERT_EQ(theme->GetUIThemeColor(false, kAIThemeTextColor, &text), kNoErr);
  EXPECT_GT(level(text), 0.5);
}

TEST_F(AIUserInterfaceThemeTest, AnUndefinedColourOrAFailureLeavesTheRecord) {
  const AIThemeColor preset{1, 0, 0, 0};
  for (ai_int32 color : {-2, 5, 99}) {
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
