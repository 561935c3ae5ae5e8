#include "qdnaipFont.h"

#include <IAIUnicodeString.h>

#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

// The longest name asked for, in UTF-16 units; the buffer keeps one unit
// more for the NUL.
const ai_int32 kNameLimit = 4095;

const AIFontSuite* fontSuite() { return suite(sAIFont, kAIFontSuite, kAIFontSuiteVersion); }

}  // namespace

// A wrapper exists only after fontForKey acquired the font suite, so the
// operations of a wrapper use the pointer as it is; it is null only when the
// host never gave the suite or every suite was released at shutdown.
namespace {

// The host's name of the font (function 48) in `text`, read into a zeroed
// buffer, so that a host that writes nothing gives ""; the host's answer.
AIErr userFontName(AIFontKey key, std::string& text) {
  ASUnicode buffer[kNameLimit + 1] = {};
  AIErr answer = kNoErr;
  keptAnswer(sAIFont ? sAIFont->GetUserFontUIName(key, buffer, kNameLimit) : kSPSuiteNotFoundError, &answer);
  buffer[kNameLimit] = 0;
  text = fromWideString(std::u16string(buffer));
  return answer;
}

}  // namespace

std::string Font::name(AIErr* result) const {
  std::string text;
  return keptAnswer(userFontName(handle(), text), result) ? text : std::string();
}

std::string Font::postScriptName() const {
  std::string text;
  raiseRefused(userFontName(handle(), text));
  return text;
}

AIFontInfo& Font::fontInfo(AIFontInfo& info) const {
  // Read into a record of its own: a refusal, raised, leaves `info` as it
  // was, never half another font's.
  if (!sAIFont) return info;
  AIFontInfo read{};
  raiseRefused(sAIFont->GetFontInfo(handle(), &read));
  info = read;
  return info;
}

// A font applied to text through a reference the host refused would be
// dropped without a word: the refusal is raised.
AITextFontRef Font::textFontRef() const {
  AITextFontRef textFont = nullptr;
  if (!sAIFont) return nullptr;
  raiseRefused(sAIFont->TextFontFromFont(handle(), &textFont));
  return textFont;
}

Font* fontForKey(AIFontKey key) {
  if (!key) return nullptr;
  fontSuite();
  return internWrapper(&PluginGlobals::fonts, key);
}

// A text font the host answers with no font key has no font; the host's
// refusal to look it up is raised, never read as no font (a text's font
// would read as unassigned, an inspector's list of fonts as shorter).
Font* fontOfTextFont(AITextFontRef textFont) {
  if (!textFont) return nullptr;
  AIFontKey key = nullptr;
  if (const AIFontSuite* fonts = fontSuite()) raiseRefused(fonts->FontFromTextFont(textFont, &key));
  return key ? fontForKey(key) : nullptr;
}

Font* defaultFont(AIErr* result) {
  AIFontKey key = nullptr;
  const AIFontSuite* fonts = fontSuite();
  if (!keptAnswer(fonts ? fonts->SpecialFont(kAIDefaultFontIndex, &key) : kSPSuiteNotFoundError, result)) return nullptr;
  return key ? fontForKey(key) : nullptr;
}

Font* retainFont(Font* font) {
  retainWrapper(font);
  return font;
}

void releaseFont(Font* font) { releaseWrapper(&PluginGlobals::fonts, font); }

int32_t& orFlags(int32_t& flags, int32_t bits) {
  flags |= bits;
  return flags;
}

}  // namespace aip
}  // namespace qdn
