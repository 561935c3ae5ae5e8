// The host bridge's text table: built-in button texts in the host's UI
// language.

#include "qdnaipLocalizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnaipIllustrator.h"
#include "vhApplication.h"
#include "vhObjects.h"

namespace {

using qdn::aip::Illustrator;
using qdn::aip::Localizer;

// SaveBtnTextKey is not among these, which lets a later test start from a key that has no text at
// all.
const std::vector<std::string> kKeys = {"YesBtnTextKey", "NoBtnTextKey", "OKBtnTextKey", "CancelBtnTextKey",
                                        "DontShowAgainBtnTextKey"};

// The simulated host comes up first, then the application object, then the localizer, and they go
// down in reverse. A lookup needs the application object to learn the host's language; without it
// the default locale answers.
class LocalizerTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    app = new Illustrator;
    localizer = new Localizer;
    localizer->addBuiltinTexts();
  }
  // A test may delete either object itself as long as it also nulls the pointer: deleting null
  // does nothing, while a stale pointer would be deleted twice here.
  void TearDown() override {
    delete localizer;
    delete app;
    TestHost::TearDown();
  }

  // Makes `code` the host's UI language.
  void setLanguage(int code) { vhost::Application::instance().setUILanguage("xx_" + std::to_string(code), code); }

  Illustrator* app = nullptr;
  Localizer* localizer = nullptr;
};

TEST_F(LocalizerTest, TheProcessWideInstanceIsTheFirstMade) {
  EXPECT_EQ(Localizer::instance(), localizer);
  EXPECT_EQ(localizer->defaultLocale(), 210);
  delete localizer;
  localizer = nullptr;
  EXPECT_EQ(Localizer::instance(), nullptr);
}

TEST_F(LocalizerTest, ThirtySixLocalesCarryEachBuiltinKey) {
  for (const std::string& key : kKeys) {
    SCOPED_TRACE(key);
    const Localizer::LocaleTexts* texts = localizer->stringsForKey(key);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->size(), 36u);
    // Codes 39 and 41 map to 170 and 260, so these missing entries are what sends such languages
    // to the default texts.
    for (int locale : {170, 200, 260}) EXPECT_FALSE(texts->contains(locale)) << locale;
  }
}

TEST_F(LocalizerTest, ButtonTextsFollowTheHostLanguage) {
  struct Row {
    int code;
    const char* key;
    const char* expected;
  };
  // Code 8 maps to locale 300 and so reads the Japanese texts. The language can differ by key
  // within one code: 10 gives a Chinese text for YesBtnTextKey but an English one for
  // DontShowAgainBtnTextKey.
  const std::vector<Row> rows = {
      {8, "CancelBtnTextKey", "キャンセル"},
      {8, "OKBtnTextKey", "OK"},
      {8, "NoBtnTextKey", "なし"},
      {10, "YesBtnTextKey", "是"},
      {10, "DontShowAgainBtnTextKey", "Don't show again"},
      {9, "OKBtnTextKey", "确定"},
      {9, "DontShowAgainBtnTextKey", "不再显示"},
      {5, "CancelBtnTextKey", "Stornieren"},
      {22, "CancelBtnTextKey", "Stornieren"},
      {22, "DontShowAgainBtnTextKey", "Nicht mehr anzeigen"},
      {6, "CancelBtnTextKey", "Annuler"},
      {14, "CancelBtnTextKey", "Annuler"},
      {14, "YesBtnTextKey", "Oui"},
      {12, "NoBtnTextKey", "No"},
      {34, "YesBtnTextKey", "Yes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.code << " " << row.key);
    setLanguage(row.code);
    EXPECT_EQ(localizer->text(row.key), row.expected);
  }
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 0u);
}

// Two routes end in English. Code 41 maps to 260, which has no texts, so the lookup falls back to
// 210; code 42 is already turned into 210 by the mapping.
TEST_F(LocalizerTest, LanguagesWithoutTextsOfTheirOwnGetTheEnglishTexts) {
  // 39, 40 and 41 map to locales without texts; 3, 0 and 42 to none at all.
  for (int code : {39, 40, 41, 3, 0, 42}) {
    SCOPED_TRACE(code);
    setLanguage(code);
    EXPECT_EQ(localizer->text("YesBtnTextKey"), "Yes");
    EXPECT_EQ(localizer->text("CancelBtnTextKey"), "Cancel");
    EXPECT_EQ(localizer->text("DontShowAgainBtnTextKey"), "Don't show again");
  }
}

TEST_F(LocalizerTest, TheLanguageIsAskedAtEveryLookup) {
  setLanguage(8);
  EXPECT_EQ(localizer->text("YesBtnTextKey"), "はい");
  setLanguage(6);
  EXPECT_EQ(localizer->text("YesBtnTextKey"), "Oui");
  // A language the host cannot tell is the default.
  host().failFunction("AI String Format Utils Suite", 3, 0, kSPBadParameterError, 1);
  // The host is still set to code 6, so "Oui" here would mean that the failed query was ignored or
  // an earlier answer reused.
  EXPECT_EQ(localizer->text("YesBtnTextKey"), "Yes");
}

TEST_F(LocalizerTest, WithoutTheApplicationObjectTheDefaultLocaleAnswers) {
  setLanguage(8);
  delete app;
  app = nullptr;
  EXPECT_EQ(localizer->text("CancelBtnTextKey"), "Cancel");
}

// The lookup tries the language's own locale, then 210, then gives an empty string. Code 8 (locale
// 300) passes through all three as texts are added; code 10 has no text of its own for this key
// and stays with 210.
TEST_F(LocalizerTest, ClientTextsFallBackToTheDefaultLocale) {
  setLanguage(8);
  EXPECT_EQ(localizer->text("SaveBtnTextKey"), "");
  localizer->addString("SaveBtnTextKey", 210, "Save");
  EXPECT_EQ(localizer->text("SaveBtnTextKey"), "Save");
  localizer->addString("SaveBtnTextKey", 300, "保存");
  EXPECT_EQ(localizer->text("SaveBtnTextKey"), "保存");
  setLanguage(10);
  EXPECT_EQ(localizer->text("SaveBtnTextKey"), "Save");
}

TEST(LocaleForLanguageTest, CodesOutsideTheTableGiveTheDefault) {
  struct Row {
    int32_t code;
    int32_t locale;
  };
  // The extremes check that no code is used as an index before its range is tested. 3 is a gap
  // below 4, the lowest code here with its own locale, and 42 lies just past 41, the highest.
  const std::vector<Row> rows = {
      {INT_MIN, 210}, {-1, 210}, {0, 210}, {3, 210}, {4, 190},     {8, 300},
      {21, 130},      {34, 110}, {39, 170}, {41, 260}, {42, 210}, {INT_MAX, 210},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(qdn::aip::localeForLanguage(row.code), row.locale);
  }
}

TEST_F(LocalizerTest, TheLocaleTextAndItsLanguageCodeComeFromTheHost) {
  vhost::Application::instance().setUILanguage("ja_JP", 8);
  EXPECT_EQ(qdn::aip::hostLocaleString(2), "ja_JP");
  EXPECT_EQ(qdn::aip::hostUILanguage(), 8);
  // A kind the host does not know gives no text.
  EXPECT_EQ(qdn::aip::hostLocaleString(5), "");
  EXPECT_EQ(vhost::Objects::instance().liveBlocks(), 0u);
}

}  // namespace
