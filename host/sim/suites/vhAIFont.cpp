// "AI Font Suite": the host's font list.

#include <AIFont.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhObjects.h"

namespace {

constexpr const char* kSuite = kAIFontSuite;
constexpr int kVersion = kAIFontSuiteVersion;

vhost::Application& app() { return vhost::Application::instance(); }

AIErr countFonts(ai_int32* count) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!count) return kSPBadParameterError;
  *count = app().fontCount();
  return kNoErr;
}

AIErr fontAt(ai_int32 index, AIFontKey* font) {
  if (!font) return kSPBadParameterError;
  const AIFontKey found = index == kAIDefaultFontIndex ? app().defaultFont() : app().fontAt(index);
  if (!found) return kSPBadParameterError;
  *font = found;
  return kNoErr;
}

AIErr indexFontList(ai_int32 index, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 1);
  if (index < 0) return kSPBadParameterError;
  return fontAt(index, font);
}

AIErr getFontInfo(AIFontKey font, AIFontInfo* info) {
  VH_ENTER(kSuite, kVersion, 13);
  if (!app().isFont(font) || !info) return kSPBadParameterError;
  *info = font->info;
  return kNoErr;
}

AIErr specialFont(ai_int32 index, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 17);
  return fontAt(index, font);
}

AIErr textFontFromFont(AIFontKey font, AITextFontRef* textFont) {
  VH_ENTER(kSuite, kVersion, 26);
  if (!app().isFont(font) || !textFont) return kSPBadParameterError;
  *textFont = app().textFont(font);
  return kNoErr;
}

AIErr fontFromTextFont(AITextFontRef textFont, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 27);
  if (!font) return kSPBadParameterError;
  const AIFontKey found = app().fontOfTextFont(textFont);
  if (!found) return kSPBadParameterError;
  *font = found;
  return kNoErr;
}

AIErr getUserFontUIName(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 48);
  if (!app().isFont(font) || !buffer || maxLength < 0) return kSPBadParameterError;
  const std::u16string name = winauto::utf16(font->name);
  const size_t length = std::min(name.size(), static_cast<size_t>(maxLength));
  std::memcpy(buffer, name.data(), length * sizeof(ASUnicode));
  buffer[length] = 0;
  return kNoErr;
}

AIFontSuite makeTable() {
  AIFontSuite table{};
  table.CountFonts = &countFonts;
  table.IndexFontList = &indexFontList;
  table.GetFontInfo = &getFontInfo;
  table.SpecialFont = &specialFont;
  table.TextFontFromFont = &textFontFromFont;
  table.FontFromTextFont = &fontFromTextFont;
  table.GetUserFontUIName = &getUserFontUIName;
  return table;
}

const AIFontSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace
