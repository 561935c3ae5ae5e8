// "AI Font Suite" of the simulated host.

#include <AIFont.h>
#include <winauto.h>

#include "vhApplication.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks the host's font list and the ways to reach a font in it: by index, as the default font,
// and through a text engine font. The application object holds the list, which tests replace with
// setFonts, and font keys point to its records. Names come back as UTF-16 in a buffer of the
// caller's and are compared as UTF-8.
class AIFontTest : public vhtest::SuiteTest {
 protected:
  std::string nameOf(AIFontKey font) {
    // The limit of 4095 passed below leaves the last of the 4096 units for the closing NUL.
    std::vector<ASUnicode> buffer(4096, 0);
    EXPECT_EQ(fonts->GetUserFontUIName(font, buffer.data(), 4095), kNoErr);
    return winauto::utf8(buffer.data());
  }

  const AIFontSuite* fonts = acquire<AIFontSuite>(kAIFontSuite, kAIFontSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AIFontTest, TheListHoldsNamesThatDifferOnlyInCaseAndADefaultFont) {
  ai_int32 count = 0;
  ASSERT_EQ(fonts->CountFonts(&count), kNoErr);
  std::vector<std::string> names;
  for (ai_int32 k = 0; k < count; ++k) {
    AIFontKey font = nullptr;
    ASSERT_EQ(fonts->IndexFontList(k, &font), kNoErr);
    names.push_back(nameOf(font));
  }
  // Both spellings of Quill Gothic have to be present, so fonts cannot be told apart by a
  // comparison that ignores case.
  for (const char* name : {"Tahoma", "Tahoma Bold", "Verdana Italic", "Verdana Bold Italic", "Quill Gothic",
                           "QUILL GOTHIC"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  AIFontKey font = nullptr;
  ASSERT_EQ(fonts->SpecialFont(kAIDefaultFontIndex, &font), kNoErr);
  EXPECT_EQ(nameOf(font), "Sans");
  EXPECT_EQ(font, app.defaultFont());
}

TEST_F(AIFontTest, IndexesOutsideTheListAreRefused) {
  app.setFonts({"A", "B"}, 1);
  // With two fonts the valid indexes are 0 and 1. The default font's special index works only with
  // SpecialFont, not here.
  for (ai_int32 index : {-1, 2, kAIDefaultFontIndex}) {
    SCOPED_TRACE(index);
    AIFontKey font = nullptr;
    EXPECT_NE(fonts->IndexFontList(index, &font), kNoErr);
    EXPECT_EQ(font, nullptr);
  }
  AIFontKey font = nullptr;
  ASSERT_EQ(fonts->SpecialFont(kAIDefaultFontIndex, &font), kNoErr);
  EXPECT_EQ(nameOf(font), "B");
}

TEST_F(AIFontTest, ANameIsCutAtTheLimitAndAlwaysEndedByANul) {
  app.setFonts({std::string(5000, 'F'), "\xC3\xA9t\xC3\xA9"}, 0);
  // The filler shows that the NUL in the last unit was written by the call: 4095 of the 5000
  // letters fit before it.
  std::vector<ASUnicode> buffer(4096, u'#');
  ASSERT_EQ(fonts->GetUserFontUIName(app.fontAt(0), buffer.data(), 4095), kNoErr);
  EXPECT_EQ(std::u16string(buffer.data()), std::u16string(4095, u'F'));
  EXPECT_EQ(buffer[4095], 0);
  // Accented letters take two bytes in UTF-8 but one unit in UTF-16, so this checks the conversion
  // both ways.
  EXPECT_EQ(nameOf(app.fontAt(1)), "\xC3\xA9t\xC3\xA9");
  host.failFunction(kAIFontSuite, kAIFontSuiteVersion, 48, kInjected, 1);
  std::fill(buffer.begin(), buffer.end(), 0);
  EXPECT_EQ(fonts->GetUserFontUIName(app.fontAt(1), buffer.data(), 4095), kInjected);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(AIFontTest, TextEngineFontsLeadBackToTheirFont) {
  AIFontKey font = app.fontNamed("Tahoma");
  ASSERT_NE(font, nullptr);
  AITextFontRef textFont = nullptr;
  ASSERT_EQ(fonts->TextFontFromFont(font, &textFont), kNoErr);
  ASSERT_NE(textFont, nullptr);
  AIFontKey back = nullptr;
  ASSERT_EQ(fonts->FontFromTextFont(textFont, &back), kNoErr);
  EXPECT_EQ(back, font);
  // Clearing back keeps the earlier answer from hiding a write by the refused call.
  back = nullptr;
  EXPECT_NE(fonts->FontFromTextFont(nullptr, &back), kNoErr);
  EXPECT_EQ(back, nullptr);
}

TEST_F(AIFontTest, FontInformationComesFromTheFontsRecord) {
  AIFontKey font = app.fontNamed("Serif");
  font->info.type = 1;
  font->info.script = 25;
  font->info.flagsB4 = 1;
  AIFontInfo info{};
  ASSERT_EQ(fonts->GetFontInfo(font, &info), kNoErr);
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.script, 25);
  EXPECT_EQ(info.flagsB4, 1);
  // The address is valid but belongs to no font, so the key has to be refused rather than read as
  // a record.
  int notAFont = 0;
  EXPECT_NE(fonts->GetFontInfo(reinterpret_cast<AIFontKey>(&notAFont), &info), kNoErr);
}

TEST_F(AIFontTest, FontsStayValidWhenTheListChanges) {
  // The key is taken before the list is replaced. The name can no longer be looked up afterwards,
  // but the key still leads to its font.
  AIFontKey old = app.fontNamed("Tahoma");
  app.setFonts({"Other"}, 0);
  EXPECT_EQ(app.fontNamed("Tahoma"), nullptr);
  EXPECT_EQ(nameOf(old), "Tahoma");
}

}  // namespace
