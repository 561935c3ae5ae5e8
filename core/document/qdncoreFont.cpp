/*
 * Answers questions about one host font through the host's font suite, using the key held by a
 * counted bridge wrapper, and builds Windows fonts for drawing with it. A non-empty handle keeps
 * one count on its wrapper, given back on destruction or reassignment, and handles are compared by
 * wrapper pointer. A question put to the suite first checks the wrapper and the suite and gives an
 * empty answer when either is missing; the host's error code then goes through raiseRefused before
 * any output is used. Host numbers become framework codes through the small functions at the top,
 * which give 0 for a value outside their tables.
 */
#include "qdncoreFont.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreTypeface.h"
#include "qdnplatTimer.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

namespace {

// The longest names asked for; the buffers keep one more unit for the NUL.
constexpr ai_int32 kNameLimit = 4095;
// The platform face name's buffer.
constexpr ai_int32 kFaceNameSize = 1024;

const AIFontSuite* fontSuite() { return aip::suite(aip::sAIFont, kAIFontSuite, kAIFontSuiteVersion); }

// A name the host wrote into a zeroed buffer of kNameLimit + 1 units.
std::string unicodeName(ASUnicode* buffer) {
  // The last unit is set to NUL because the u16string constructor reads up to the first NUL and
  // must stop inside the buffer even when the host filled it completely.
  buffer[kNameLimit] = 0;
  return aip::fromWideString(std::u16string(buffer));
}

int32_t typeCodeOf(ai_int32 host) {
  switch (host) {
    case 0: return 10;
    case 1: return 20;
    default: return 0;
  }
}

// Host 2 gives 10 * (2 + 1) = 30, while -1 and 3 fall outside the range and give 0.
int32_t formatCodeOf(ai_int32 host) { return host >= 0 && host <= 2 ? 10 * (host + 1) : 0; }

int32_t kindCodeOf(ai_int32 host) { return host >= 0 && host <= 3 ? 10 * (host + 1) : 0; }

// The codes follow no arithmetic rule, so each pair is listed: host 2 gives 40, 25 gives 50 and 3
// gives 60. Host 0 is a real script with code 20, so the answer 0 marks only a value outside the
// table.
int32_t scriptCodeOf(ai_int32 host) {
  switch (host) {
    case -2: return 10;
    case 0: return 20;
    case 1: return 30;
    case 2: return 40;
    case 25: return 50;
    case 3: return 60;
    case 4: return 70;
    case 5: return 80;
    case 6: return 90;
    case 7: return 100;
    case 29: return 110;
    case 81: return 120;
    case 85: return 130;
    case 32: return 140;
    case 33: return 150;
    default: return 0;
  }
}

}  // namespace

Font::Font() : __font(nullptr) {}

// The wrapper is looked up again by its key instead of being kept, so that handles of one font
// meet on one wrapper and operator== can compare pointers.
Font::Font(aip::Font* font) : __font(font ? aip::fontForKey(font->handle()) : nullptr) {}

Font::Font(const Font& other) : __font(aip::retainFont(other.__font)) {}

Font::~Font() { aip::releaseFont(__font); }

Font& Font::operator=(const Font& other) {
  if (this == &other) return *this;
  // The new count is taken before the old one is released, so a wrapper shared by both handles
  // goes up by one and back down, and ends with its count unchanged.
  aip::Font* kept = aip::retainFont(other.__font);
  aip::releaseFont(__font);
  __font = kept;
  return *this;
}

bool Font::operator==(const Font& other) const { return __font == other.__font; }

bool Font::operator!=(const Font& other) const { return !(*this == other); }

AIFontKey Font::fontKey() const { return __font ? __font->handle() : nullptr; }

// The host's refusal answers the all-zero record, as no font does: the
// record it would leave is no font's.
Font::Info Font::info() const {
  Info info;
  if (!__font) return info;
  AIFontInfo host{};
  const AIFontSuite* fonts = aip::suite(aip::sAIFont, kAIFontSuite, kAIFontSuiteVersion);
  if (!fonts) return info;
  // A refusal must be raised before any field is read: in the zeroed record, type 0 would turn
  // into code 10 and script 0 into 20, which look like real answers.
  aip::raiseRefused(fonts->GetFontInfo(__font->handle(), &host));
  info.typeCode = typeCodeOf(host.type);
  info.formatCode = formatCodeOf(host.format);
  info.scriptCode = scriptCodeOf(host.script);
  info.flagsA[0] = host.flagsA0 != 0;
  info.flagsA[1] = host.flagsA1 != 0;
  info.flagsA[2] = host.flagsA2 != 0;
  info.flagsA[3] = host.flagsA3 != 0;
  info.kindCode = kindCodeOf(host.kind);
  info.flagsB[0] = host.flagsB0 != 0;
  info.flagsB[1] = host.flagsB1 != 0;
  info.flagsB[2] = host.flagsB2 != 0;
  info.flagsB[3] = host.flagsB3 != 0;
  info.flagsB[4] = host.flagsB4 != 0;
  return info;
}

bool Font::typefaceAndStyle(Typeface& typeface, int32_t& style) const {
  const AIFontSuite* fonts = fontSuite();
  if (!__font || !fonts) return false;
  AITypefaceKey key = nullptr;
  ai_int32 index = 0;
  aip::raiseRefused(fonts->TypefaceStyleFromFont(__font->handle(), &key, &index));
  // A call that succeeds without a typeface is an ordinary false. Both outputs are written only
  // after this check.
  if (!key) return false;
  typeface = Typeface(key);
  style = index;
  return true;
}

bool Font::hostFlag() const {
  const AIFontSuite* fonts = fontSuite();
  ai_int32 flag = 0;
  if (!__font || !fonts) return false;
  aip::raiseRefused(fonts->IsSubstituteFont(__font->handle(), &flag));
  return flag != 0;
}

std::string Font::name() const {
  return __font ? aip::raisedRead([this](AIErr* refused) { return __font->name(refused); }) : std::string();
}

std::string Font::secondName() const {
  const AIFontSuite* fonts = fontSuite();
  ASUnicode buffer[kNameLimit + 1] = {};
  // The suite entry itself is tested too, so a suite that leaves it null gives an empty name
  // instead of a call through a null pointer.
  if (!__font || !fonts || !fonts->GetUserFontUIFamilyName) return std::string();
  aip::raiseRefused(fonts->GetUserFontUIFamilyName(__font->handle(), buffer, kNameLimit));
  return unicodeName(buffer);
}

std::string Font::thirdName() const {
  const AIFontSuite* fonts = fontSuite();
  ASUnicode buffer[kNameLimit + 1] = {};
  if (!__font || !fonts || !fonts->GetUserFontUIStyleName) return std::string();
  aip::raiseRefused(fonts->GetUserFontUIStyleName(__font->handle(), buffer, kNameLimit));
  return unicodeName(buffer);
}

std::string Font::nativeName() const {
  const AIFontSuite* fonts = fontSuite();
  if (!__font || !fonts) return std::string();
  char buffer[kNameLimit + 1] = {};
  aip::raiseRefused(fonts->GetFontNativeName(__font->handle(), buffer, kNameLimit));
  return std::string(buffer, strnlen(buffer, kNameLimit));
}

// Tries the description listed under the full name, then the platform face with weight and slant
// read from that name, then the same face plain. Without the timer window or the core globals the
// answer is null.
HFONT Font::platformFont(double size) const {
  CoreGlobals* globals = coreGlobals();
  if (!__font || !plat::timerWindow || !globals) return nullptr;
  // A size that is no number, or whose height Windows cannot hold, gives
  // no font.
  int32_t height = 0;
  if (!utils::fontHeight(size, 72, height)) return nullptr;
  const std::string fullName = name();
  auto listed = globals->fontList.find(fullName);
  if (listed != globals->fontList.end() && listed->second) {
    // The size is changed in a copy, so the shared list entry stays as it was. Width 0 lets GDI
    // choose the width that suits the new height.
    LOGFONTW description = *listed->second;
    description.lfWidth = 0;
    description.lfHeight = height;
    return CreateFontIndirectW(&description);
  }
  const AIFontSuite* fonts = fontSuite();
  if (!fonts) return nullptr;
  // The buffer keeps a NUL after the longest face name the host may give.
  char face[kFaceNameSize + 1] = {};
  aip::raiseRefused(fonts->GetSystemFontName(__font->handle(), face, kFaceNameSize));
  // GDI given an empty face name would pick some font by the other attributes, so this counts as
  // no font.
  if (!face[0]) return nullptr;
  const CStringW faceName = utils::utf8ToCString(std::string(face, strnlen(face, kFaceNameSize)));
  // The words are looked for anywhere in the lowered name, so a name with "SemiBold" in it also
  // asks for FW_BOLD.
  const std::string lowered = utils::toLower(fullName);
  const bool italic = utils::countOccurrences(lowered, "italic") != 0;
  const bool bold = utils::countOccurrences(lowered, "bold") != 0;
  HFONT made = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                           0, faceName);
  if (!made) made = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, faceName);
  return made;
}

}  // namespace core
}  // namespace qdn
