/*
 * Finds the text for a key in the language of the host's user interface. A lookup runs from the
 * host's locale text through its numeric language code to a framework locale, and the base table
 * is then searched with that locale. Each step that fails yields an empty string or 0, which ends
 * at the default locale, so a text request still gets an answer. Built-in button texts are there
 * only after addBuiltinTexts has been called; the constructor leaves the table empty.
 */
#include "qdnaipLocalizer.h"

#include <AIStringFormatUtils.h>
#include <SPBlocks.h>

#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

const std::string kYesBtnTextKey("YesBtnTextKey");
const std::string kNoBtnTextKey("NoBtnTextKey");
const std::string kOKBtnTextKey("OKBtnTextKey");
const std::string kCancelBtnTextKey("CancelBtnTextKey");
const std::string kDontShowAgainBtnTextKey("DontShowAgainBtnTextKey");

namespace {

// Not owned: the first table made sets it and only that table's destructor clears it. A second
// table still alive then does not take its place.
Localizer* theLocalizer = nullptr;

// The built-in texts of one language, in the order of the keys.
struct ButtonTexts {
  const char* yes;
  const char* no;
  const char* ok;
  const char* cancel;
  const char* dontShowAgain;
};

const ButtonTexts kEnglish = {"Yes", "No", "OK", "Cancel", "Don't show again"};
const ButtonTexts kGerman = {"Ja", "Nein", "OK", "Stornieren", "Nicht mehr anzeigen"};
const ButtonTexts kFrench = {"Oui", "Non", "OK", "Annuler", "Ne plus afficher"};
const ButtonTexts kJapanese = {"はい", "なし", "OK", "キャンセル", "次から非表示"};
const ButtonTexts kChinese = {"是", "否", "确定", "取消", "不再显示"};
const ButtonTexts kChineseWithEnglish = {"是", "否", "OK", "取消", "Don't show again"};

// The locales that carry built-in texts, in the order they are added.
struct BuiltinLocale {
  plat::Locale locale;
  const ButtonTexts* texts;
};

// The entry for 210 also serves languages whose own locale is absent here, since lookups fall back
// to it.
const BuiltinLocale kBuiltinLocales[] = {
    {100, &kEnglish},  {110, &kEnglish},  {120, &kEnglish}, {130, &kEnglish},  {150, &kGerman},
    {140, &kGerman},   {160, &kEnglish},  {210, &kEnglish}, {190, &kEnglish},  {180, &kEnglish},
    {220, &kEnglish},  {230, &kEnglish},  {250, &kFrench},  {240, &kFrench},   {270, &kEnglish},
    {280, &kEnglish},  {290, &kEnglish},  {300, &kJapanese}, {310, &kEnglish}, {340, &kEnglish},
    {320, &kEnglish},  {330, &kEnglish},  {350, &kEnglish}, {370, &kEnglish},  {360, &kEnglish},
    {380, &kEnglish},  {390, &kEnglish},  {400, &kEnglish}, {410, &kEnglish},  {420, &kEnglish},
    {430, &kEnglish},  {440, &kEnglish},  {450, &kEnglish}, {460, &kEnglish},
    {480, &kChineseWithEnglish}, {470, &kChinese},
};

// Host UI language codes 4 to 41 to framework locales.
const int32_t kFirstMappedLanguage = 4;
// Indexed by language code minus 4, so the order is fixed and a gap would shift all later codes.
// Code 8 is index 4, locale 300, which has the Japanese texts. Codes 39 to 41 give 170, 200 and
// 260, which have no built-in texts and so show those of 210.
const plat::Locale kLanguageLocales[] = {
    190, 150, 250, 290, 300, 470, 480, 310, 100, 180,  //  4 to 13
    240, 400, 420, 370, 360, 350, 320, 130, 140, 340,  // 14 to 23
    330, 230, 120, 280, 160, 390, 380, 440, 430, 460,  // 24 to 33
    110, 270, 450, 410, 220, 170, 200, 260,            // 34 to 41
};

}  // namespace

Localizer::Localizer() : plat::Localizer(kDefaultLocale) {
  if (!theLocalizer) theLocalizer = this;
}

Localizer::~Localizer() {
  if (theLocalizer == this) theLocalizer = nullptr;
}

Localizer* Localizer::instance() { return theLocalizer; }

// The host's language is asked at every lookup, so a change of the host's
// language shows at the next text.
std::string Localizer::text(const std::string& key) {
  const Illustrator* app = Illustrator::instance();
  // Code 0 lies below the first mapped code, so a missing application object leads to locale 210.
  return lookup(key, localeForLanguage(app ? app->uiLanguage() : 0));
}

void Localizer::addBuiltinTexts() {
  // Runs parallel to kKeys: position k in both must mean the same button, and a new text needs an
  // entry in each.
  const char* ButtonTexts::*const kKeyFields[] = {&ButtonTexts::yes, &ButtonTexts::no, &ButtonTexts::ok,
                                                  &ButtonTexts::cancel, &ButtonTexts::dontShowAgain};
  const std::string* const kKeys[] = {&kYesBtnTextKey, &kNoBtnTextKey, &kOKBtnTextKey, &kCancelBtnTextKey,
                                      &kDontShowAgainBtnTextKey};
  for (size_t k = 0; k < sizeof(kKeys) / sizeof(kKeys[0]); ++k)
    for (const BuiltinLocale& entry : kBuiltinLocales) addString(*kKeys[k], entry.locale, entry.texts->*kKeyFields[k]);
}

plat::Locale localeForLanguage(int32_t hostLanguage) {
  const int32_t count = static_cast<int32_t>(sizeof(kLanguageLocales) / sizeof(kLanguageLocales[0]));
  // With 38 entries the accepted codes are 4 to 41; 3 and 42 both give the default.
  if (hostLanguage < kFirstMappedLanguage || hostLanguage >= kFirstMappedLanguage + count)
    return Localizer::kDefaultLocale;
  return kLanguageLocales[hostLanguage - kFirstMappedLanguage];
}

int32_t hostUILanguage() {
  const std::string locale = hostLocaleString(kAIUILocaleText);
  ai_int32 code = 0;
  const AIStringFormatUtilsSuite* utils =
      suite(sAIStringFormatUtils, kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion);
  // A refusal returns 0 rather than whatever the call may have left in code.
  if (!utils || !neutralAnswer(utils->GetLanguageCode(locale.c_str(), &code), NeutralPlace::kInterfaceLanguage))
    return 0;
  return code;
}

// The host allocates the buffer; it is given back through the blocks suite
// whatever it held.
std::string hostLocaleString(int32_t kind) {
  const AIStringFormatUtilsSuite* utils =
      suite(sAIStringFormatUtils, kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion);
  if (!utils) return std::string();
  // Starts out null so that the release below is skipped when the host allocated nothing.
  AIHostBuffer buffer = {0, nullptr};
  std::string text;
  if (neutralAnswer(utils->GetLocaleText(kind, &buffer), NeutralPlace::kInterfaceLanguage) && buffer.data &&
      buffer.count > 0) {
    size_t length = buffer.count;
    // The count may include the terminator: "ja_JP" counted as 6 is cut to 5, while a count of 5
    // is kept whole.
    if (buffer.data[length - 1] == '\0') --length;
    text.assign(buffer.data, length);
  }
  // Outside the check above, so a block that came with a refusal or a zero count is freed too; the
  // text is already copied.
  if (buffer.data)
    if (const SPBlocksSuite* blocks = suite(sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion))
      neutralAnswer(blocks->FreeBlock(buffer.data), NeutralPlace::kHostObjectGivenBack);
  return text;
}

}  // namespace aip
}  // namespace qdn
