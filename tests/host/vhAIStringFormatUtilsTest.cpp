// "AI String Format Utils Suite" of the simulated host: the UI language.

#include <AIStringFormatUtils.h>

#include "vhApplication.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks how the simulated host reports its UI language: as locale text in a block the caller must
// free, and as a numeric code looked up from such text. The application singleton supplies the
// language, while the object store counts the live blocks, so leaks show up as a count other than
// zero.
class AIStringFormatUtilsTest : public vhtest::SuiteTest {
 protected:
  const AIStringFormatUtilsSuite* utils =
      acquire<AIStringFormatUtilsSuite>(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion);
  const SPBlocksSuite* blocks = acquire<SPBlocksSuite>(kSPBlocksSuite, kSPBlocksSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AIStringFormatUtilsTest, TheLocaleTextComesInAHostBlockWithItsNulCounted) {
  app.setUILanguage("ja_JP", 8);
  AIHostBuffer text{};
  ASSERT_EQ(utils->GetLocaleText(kAIUILocaleText, &text), kNoErr);
  // Five characters of "ja_JP" and the terminating NUL make 6.
  ASSERT_EQ(text.count, 6u);
  EXPECT_EQ(std::string(text.data, text.count), std::string("ja_JP", 6));
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 1u);
  // The block belongs to the caller, who gives it back through the SP blocks suite; the live count
  // then falls from 1 to 0.
  EXPECT_EQ(blocks->FreeBlock(text.data), kSPNoError);
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 0u);
}

TEST_F(AIStringFormatUtilsTest, TheLanguageCodeOfALocaleText) {
  app.setUILanguage("de_DE", 5);
  // A second language does not displace the first: the rows below still find de_DE as 5 beside
  // zh_CN as 9, and en_US is known as 0 without being set here.
  app.setUILanguage("zh_CN", 9);
  struct Row { const char* text; AIErr error; ai_int32 code; };
  const Row rows[] = {{"en_US", kNoErr, 0}, {"de_DE", kNoErr, 5}, {"zh_CN", kNoErr, 9},
                      {"xx_XX", kSPBadParameterError, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Preset to -1, which the unknown "xx_XX" must leave in place.
    ai_int32 code = -1;
    EXPECT_EQ(utils->GetLanguageCode(row.text, &code), row.error);
    EXPECT_EQ(code, row.code);
  }
}

TEST_F(AIStringFormatUtilsTest, FailuresAllocateNothing) {
  AIHostBuffer text{};
  // A selector other than the UI locale is refused, and no block may be left behind by the
  // attempt.
  EXPECT_NE(utils->GetLocaleText(1, &text), kNoErr);
  host.failFunction(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(utils->GetLocaleText(kAIUILocaleText, &text), kInjected);
  EXPECT_EQ(text.data, nullptr);
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 0u);
  host.failFunction(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, 1, kInjected, 1);
  ai_int32 code = 3;
  EXPECT_EQ(utils->GetLanguageCode("en_US", &code), kInjected);
  EXPECT_EQ(code, 3);
}

}  // namespace
