// The host bridge's text table: texts in the language of the host's user
// interface, with the framework's built-in button texts.
#pragma once

#include <cstdint>
#include <string>

#include "qdnplatLocalizer.h"

namespace qdn {
namespace aip {

// Keys of the built-in button texts.
extern const std::string kYesBtnTextKey;            // "YesBtnTextKey"
extern const std::string kNoBtnTextKey;             // "NoBtnTextKey"
extern const std::string kOKBtnTextKey;             // "OKBtnTextKey"
extern const std::string kCancelBtnTextKey;         // "CancelBtnTextKey"
extern const std::string kDontShowAgainBtnTextKey;  // "DontShowAgainBtnTextKey"

// The process-wide text table. Its default locale is 210; texts are looked up
// in the locale of the host's UI language, asked anew at every lookup.
class Localizer : public plat::Localizer {
 public:
  static constexpr plat::Locale kDefaultLocale = 210;

  // An empty table with default locale 210. The first one made becomes the
  // process-wide instance.
  Localizer();
  // Clears the process-wide instance when it is this table.
  ~Localizer() override;

  // The process-wide instance; null before it is made and after it is
  // deleted.
  static Localizer* instance();

  // The key's text in the locale of the host's current UI language, else in
  // locale 210, else "". Without the host-application object the language
  // is unknown and locale 210 is used.
  virtual std::string text(const std::string& key);

  // Adds the five built-in button texts in their 36 locales (180 texts).
  void addBuiltinTexts();
};

// The framework locale of a host UI language code (codes 4 to 41); 210 for
// every other code.
plat::Locale localeForLanguage(int32_t hostLanguage);

// The host's current UI language code; 0 when the host cannot tell it.
int32_t hostUILanguage();
// The host's locale text of `kind` (2: the user interface's, e.g. "ja_JP");
// "" when the host cannot give it.
std::string hostLocaleString(int32_t kind);

}  // namespace aip
}  // namespace qdn
