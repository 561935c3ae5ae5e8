// "AI Font Suite": the host's font list.

#include <AIFont.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhObjects.h"
#include "vhTextEngine.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIFont {

// Lets the plug-in walk the host's fonts and typefaces, read their names, and move between a host
// font and the text engine's font. Font and typeface keys are pointers into data the Application
// owns, so each one received is checked with isFont or isTypeface before it is followed. Names are
// stored as strings and leave through three routes: giveUnicode for UTF-16 buffers, giveBytes for
// 8-bit buffers, and assignString for string objects. The two buffer routes cut a long name short
// and still report success.
constexpr const char* kSuite = kAIFontSuite;
constexpr int kVersion = kAIFontSuiteVersion;

vhost::Application& app() { return vhost::Application::instance(); }

AIErr countFonts(ai_int32* count) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!count) return kSPBadParameterError;
  *count = app().fontCount();
  return kNoErr;
}

// The shared lookup behind indexFontList and specialFont. It has no VH_ENTER of its own because
// each caller enters under its own function number.
AIErr fontAt(ai_int32 index, AIFontKey* font) {
  if (!font) return kSPBadParameterError;
  // The default index is a marker, not a position, so it must be tested before the list is asked.
  const AIFontKey found = index == kAIDefaultFontIndex ? app().defaultFont() : app().fontAt(index);
  if (!found) return kSPBadParameterError;
  *font = found;
  return kNoErr;
}

AIErr indexFontList(ai_int32 index, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 1);
  // Negative indexes are refused here, whereas specialFont hands them on to fontAt.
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

// The text engine's font of a host font: one counted object per font while
// it lives, handed out with one reference that the caller gives back through
// "ATE Font Suite".
AIErr textFontFromFont(AIFontKey font, AITextFontRef* textFont) {
  VH_ENTER(kSuite, kVersion, 26);
  if (!app().isFont(font) || !textFont) return kSPBadParameterError;
  *textFont = reinterpret_cast<AITextFontRef>(vhost::TextEngine::instance().fontOf(font)->ref);
  return kNoErr;
}

AIErr fontFromTextFont(AITextFontRef textFont, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 27);
  if (!font) return kSPBadParameterError;
  // The lookup is for a Font object in particular; a reference that finds none is an error and
  // leaves the output unwritten.
  const auto* object = vhost::TextEngine::instance().find<vhost::TextEngine::Font>(textFont);
  if (!object) return kSPBadParameterError;
  *font = object->font;
  return kNoErr;
}

// Copies a UTF-8 text as UTF-16 into a buffer of maxLength + 1 units.
AIErr giveUnicode(const std::string& text, ASUnicode* buffer, ai_int32 maxLength) {
  const std::u16string name = winauto::utf16(text);
  // maxLength counts UTF-16 units without the ending zero. With 5, "Helvetica" becomes "Helve"
  // plus a zero, which fills six units.
  const size_t length = std::min(name.size(), static_cast<size_t>(maxLength));
  std::memcpy(buffer, name.data(), length * sizeof(ASUnicode));
  buffer[length] = 0;
  return kNoErr;
}

AIErr getUserFontUIName(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 48);
  // A negative maxLength has to be stopped here, since giveUnicode casts it to size_t, where it
  // would become huge. Zero is allowed and writes just the ending zero.
  if (!app().isFont(font) || !buffer || maxLength < 0) return kSPBadParameterError;
  return giveUnicode(font->name, buffer, maxLength);
}

AIErr getUserFontUIFamilyName(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 49);
  if (!app().isFont(font) || !buffer || maxLength < 0) return kSPBadParameterError;
  return giveUnicode(font->familyName, buffer, maxLength);
}

AIErr getUserFontUIStyleName(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 50);
  if (!app().isFont(font) || !buffer || maxLength < 0) return kSPBadParameterError;
  return giveUnicode(font->styleName, buffer, maxLength);
}

AIErr countTypefaceStyles(AITypefaceKey typeface, ai_int32* count) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!app().isTypeface(typeface) || !count) return kSPBadParameterError;
  *count = static_cast<ai_int32>(typeface->styles.size());
  return kNoErr;
}

// Success does not promise a font: when nullAnswerDue says so, the call returns kNoErr with a null
// key.
AIErr indexTypefaceStyleList(AITypefaceKey typeface, ai_int32 style, AIFontKey* font) {
  VH_ENTER(kSuite, kVersion, 5);
  if (!app().isTypeface(typeface) || !font || style < 0 || static_cast<size_t>(style) >= typeface->styles.size())
    return kSPBadParameterError;
  *font = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 5) ? nullptr : typeface->styles[size_t(style)];
  return kNoErr;
}

// The typeface may likewise come back null with kNoErr; the style number is written in either
// case.
AIErr typefaceStyleFromFont(AIFontKey font, AITypefaceKey* typeface, ai_int32* style) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!app().isFont(font) || !typeface || !style) return kSPBadParameterError;
  *typeface = vhost::Host::instance().nullAnswerDue(kSuite, kVersion, 6) ? nullptr : font->typeface;
  *style = font->style;
  return kNoErr;
}

// Copies 8-bit text into a buffer of `size` bytes, NUL included.
AIErr giveBytes(const std::string& text, char* buffer, size_t size) {
  // Needs a size of at least 1: with 0 the subtraction would wrap round and the cut would no
  // longer limit the copy.
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return kNoErr;
}

AIErr getSystemFontName(AIFontKey font, char* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 11);
  // Here maxLength is the whole buffer, ending NUL included, so zero is refused along with
  // negative values. With 4, "Arial" becomes "Ari".
  if (!app().isFont(font) || !buffer || maxLength <= 0) return kSPBadParameterError;
  return giveBytes(font->systemName, buffer, static_cast<size_t>(maxLength));
}

AIErr getFontNativeName(AIFontKey font, char* buffer, ai_int32 maxLength) {
  VH_ENTER(kSuite, kVersion, 19);
  if (!app().isFont(font) || !buffer || maxLength < 0) return kSPBadParameterError;
  // Here maxLength leaves out the NUL, hence the added 1 and the acceptance of zero. With 4,
  // "Arial" becomes "Aria" in a buffer of five bytes. The cast comes before the addition, so the
  // largest maxLength does not overflow.
  return giveBytes(font->nativeName, buffer, static_cast<size_t>(maxLength) + 1);
}

AIErr isSubstituteFont(AIFontKey font, ai_int32* flag) {
  VH_ENTER(kSuite, kVersion, 28);
  if (!app().isFont(font) || !flag) return kSPBadParameterError;
  *flag = font->substitute;
  return kNoErr;
}

AIErr getTypefaceUnicodeName(AITypefaceKey typeface, ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 63);
  if (!app().isTypeface(typeface)) return kSPBadParameterError;
  // A string object grows as needed, so this name takes no length and is not cut here.
  vhost::assignString(name, typeface->name);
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
  table.GetUserFontUIFamilyName = &getUserFontUIFamilyName;
  table.GetUserFontUIStyleName = &getUserFontUIStyleName;
  table.CountTypefaceStyles = &countTypefaceStyles;
  table.IndexTypefaceStyleList = &indexTypefaceStyleList;
  table.TypefaceStyleFromFont = &typefaceStyleFromFont;
  table.GetSystemFontName = &getSystemFontName;
  table.GetFontNativeName = &getFontNativeName;
  table.IsSubstituteFont = &isSubstituteFont;
  table.GetTypefaceUnicodeName = &getTypefaceUnicodeName;
  return table;
}

// Built before the registration below, which takes its address; swapping the two would register a
// table not yet filled.
const AIFontSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIFont
}  // namespace
