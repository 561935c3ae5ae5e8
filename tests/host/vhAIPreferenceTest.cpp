// "AI Preference Suite" of the simulated host.

#include <AIPreference.h>

#include "vhApplication.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// The suite is the plug-in's view of the preferences, and app is the host's side of the same
// store. Tests set values on one side and check them on the other.
class AIPreferenceTest : public vhtest::SuiteTest {
 protected:
  const AIPreferenceSuite* prefs = acquire<AIPreferenceSuite>(kAIPreferenceSuite, kAIPreferenceSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AIPreferenceTest, TheUIScaleIsTheRealPreferenceWithoutPrefix) {
  AIReal scale = 0;
  ASSERT_EQ(prefs->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), kNoErr);
  EXPECT_EQ(scale, 1.0);
  app.setUIScale(1.5);
  ASSERT_EQ(prefs->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), kNoErr);
  EXPECT_EQ(scale, 1.5);
  // A null prefix and an empty one must lead to the same entry.
  ASSERT_EQ(prefs->GetRealPreference("", "UIPreferences/appScaleFactor", &scale), kNoErr);
  EXPECT_EQ(scale, 1.5);
}

TEST_F(AIPreferenceTest, AMissingPreferenceIsAnErrorAndLeavesTheValue) {
  // The scale is there by default, so it has to be removed before its absence can be tested. A
  // caller may then preset a fallback, which an error leaves as it was.
  app.removePreference("", "UIPreferences/appScaleFactor");
  AIReal scale = 1.0;
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), kAIPreferenceNotFoundErr);
  EXPECT_EQ(scale, 1.0);
  ai_int32 value = 7;
  EXPECT_EQ(prefs->GetIntegerPreference("KmVorlane-30", "launchedThisVersion", &value), kAIPreferenceNotFoundErr);
  EXPECT_EQ(value, 7);
  EXPECT_NE(prefs->GetIntegerPreference("KmVorlane-30", nullptr, &value), kNoErr);
}

TEST_F(AIPreferenceTest, ValuesAreKeptByPrefixAndNameAndReadInTheKindAsked) {
  ASSERT_EQ(prefs->PutIntegerPreference("KmVorlane-30", "launchedThisVersion", 1), kNoErr);
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, "AiFastExit", false), kNoErr);
  // This is set on the host's side because 1e12 does not fit into 32 bits. Read as an integer it
  // must stop at INT32_MAX and not wrap round; read as a boolean it is 1.
  app.setPreference("", "Big", 1e12);
  struct Row { const char* prefix; const char* name; ai_int32 integer; ai_int32 boolean; };
  // The two "AiFastExit" rows read a value that was written with a null prefix, once with null and
  // once with an empty prefix.
  const Row rows[] = {{"KmVorlane-30", "launchedThisVersion", 1, 1},
                      {nullptr, "AiFastExit", 0, 0},
                      {"", "AiFastExit", 0, 0},
                      {"", "Big", INT32_MAX, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ai_int32 value = -1;
    ASSERT_EQ(prefs->GetIntegerPreference(row.prefix, row.name, &value), kNoErr);
    EXPECT_EQ(value, row.integer);
    ASSERT_EQ(prefs->GetBooleanPreference(row.prefix, row.name, &value), kNoErr);
    EXPECT_EQ(value, row.boolean);
  }
  ai_int32 value = 0;
  // The name exists, but under another prefix, so it must not be found here.
  EXPECT_NE(prefs->GetIntegerPreference("Other", "launchedThisVersion", &value), kNoErr);
}

TEST_F(AIPreferenceTest, ReadsAndWritesCanBeMadeToFail) {
  // Position 3 in the suite's table is PutIntegerPreference. The failed write must not reach the
  // store, which is checked on the host's side.
  host.failFunction(kAIPreferenceSuite, kAIPreferenceSuiteVersion, 3, kInjected, 1);
  EXPECT_EQ(prefs->PutIntegerPreference("P", "N", 2), kInjected);
  double stored = 0;
  EXPECT_FALSE(app.preference("P", "N", stored));
  // Position 4 is GetRealPreference. The preset 0.5 differs from the stored scale of 1.0, so a
  // value written despite the error would be noticed.
  host.failFunction(kAIPreferenceSuite, kAIPreferenceSuiteVersion, 4, kInjected, 1);
  AIReal scale = 0.5;
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), kInjected);
  EXPECT_EQ(scale, 0.5);
}

}  // namespace
