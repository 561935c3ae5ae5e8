// "AI Font Suite": the host's font list, the default font, font information
// and names, and the link between host fonts and the text engine's fonts.
#pragma once

#include "AITypes.h"
#include "AIUnicodeStringRef.h"
#include "IAIUnicodeString.h"

#define kAIFontSuite "AI Font Suite"
#define kAIFontSuiteVersion 6

// A host font, stable while the host runs.
typedef struct __AIFontKey* AIFontKey;
// A host typeface (a font family), stable while the host runs.
typedef struct __AITypefaceKey* AITypefaceKey;
// The text engine's reference of a host font.
typedef struct _t_AITextFontOpaque* AITextFontRef;

// The special index of SpecialFont that names the host's default font.
constexpr ai_int32 kAIDefaultFontIndex = -2;

// What the host tells of a font (GetFontInfo).
struct AIFontInfo {
  int64_t reserved0;   // 0
  ai_int32 type;       // 8: -1, 0 or 1
  ai_int32 format;     // 12: 0, 1 or 2
  ai_int32 script;     // 16: the script code of the font's encoding
  ai_int32 flagsA0;    // 20: four flags (non-zero: set) ...
  ai_int32 flagsA1;    // 24
  ai_int32 reserved28; // 28
  ai_int32 flagsA2;    // 32
  ai_int32 flagsA3;    // 36
  ai_int32 kind;       // 40: 0 to 3
  ai_int32 flagsB0;    // 44: ... and five more
  ai_int32 flagsB1;    // 48
  ai_int32 flagsB2;    // 52
  ai_int32 flagsB3;    // 56
  ai_int32 flagsB4;    // 60
};
static_assert(offsetof(AIFontInfo, type) == 8 && offsetof(AIFontInfo, script) == 16 &&
                  offsetof(AIFontInfo, flagsA2) == 32 && offsetof(AIFontInfo, kind) == 40 &&
                  offsetof(AIFontInfo, flagsB4) == 60 && sizeof(AIFontInfo) == 64,
              "font information layout");

struct AIFontSuite {
  // Function 0: the number of fonts in the host's list.
  AIErr (*CountFonts)(ai_int32* count);
  // Function 1: the font at `index` (0 to count - 1) of the list.
  AIErr (*IndexFontList)(ai_int32 index, AIFontKey* font);
  void* reserved2[2];
  // Function 4: the number of styles of a typeface.
  AIErr (*CountTypefaceStyles)(AITypefaceKey typeface, ai_int32* count);
  // Function 5: the font of style `style` (0 to count - 1) of a typeface.
  AIErr (*IndexTypefaceStyleList)(AITypefaceKey typeface, ai_int32 style, AIFontKey* font);
  // Function 6: the typeface of a font and the font's style index in it.
  AIErr (*TypefaceStyleFromFont)(AIFontKey font, AITypefaceKey* typeface, ai_int32* style);
  void* reserved7[4];
  // Function 11: the face name the platform knows the font by, in the
  // platform's 8-bit text: at most maxLength - 1 bytes and a NUL.
  AIErr (*GetSystemFontName)(AIFontKey font, char* buffer, ai_int32 maxLength);
  void* reserved12[1];
  // Function 13: fills *info for the font.
  AIErr (*GetFontInfo)(AIFontKey font, AIFontInfo* info);
  void* reserved14[3];
  // Function 17: the font of a special index (kAIDefaultFontIndex: the
  // default font), or of an index of the list.
  AIErr (*SpecialFont)(ai_int32 index, AIFontKey* font);
  void* reserved18[1];
  // Function 19: the font's name in the font's own script, as the bytes of
  // its encoding: at most maxLength bytes and a NUL after them.
  AIErr (*GetFontNativeName)(AIFontKey font, char* buffer, ai_int32 maxLength);
  void* reserved20[6];
  // Function 26: the text engine's reference of the font.
  AIErr (*TextFontFromFont)(AIFontKey font, AITextFontRef* textFont);
  // Function 27: the font behind a text engine's font reference.
  AIErr (*FontFromTextFont)(AITextFontRef textFont, AIFontKey* font);
  // Function 28: *flag non-zero when the font stands in for one the host
  // does not have.
  AIErr (*IsSubstituteFont)(AIFontKey font, ai_int32* flag);
  void* reserved29[19];
  // Function 48: the font's name as the user sees it, in UTF-16: at most
  // `maxLength` units and a NUL after them (the buffer holds maxLength + 1
  // units); a longer name is cut.
  AIErr (*GetUserFontUIName)(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength);
  // Functions 49 and 50: the names of the font's family and of its style as
  // the user sees them, in UTF-16, as function 48.
  AIErr (*GetUserFontUIFamilyName)(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength);
  AIErr (*GetUserFontUIStyleName)(AIFontKey font, ASUnicode* buffer, ai_int32 maxLength);
  void* reserved51[12];
  // Function 63: the typeface's name.
  AIErr (*GetTypefaceUnicodeName)(AITypefaceKey typeface, ai::UnicodeString& name);
};
SP_SUITE_FUNCTION(AIFontSuite, CountFonts, 0);
SP_SUITE_FUNCTION(AIFontSuite, IndexFontList, 1);
SP_SUITE_FUNCTION(AIFontSuite, CountTypefaceStyles, 4);
SP_SUITE_FUNCTION(AIFontSuite, IndexTypefaceStyleList, 5);
SP_SUITE_FUNCTION(AIFontSuite, TypefaceStyleFromFont, 6);
SP_SUITE_FUNCTION(AIFontSuite, GetSystemFontName, 11);
SP_SUITE_FUNCTION(AIFontSuite, GetFontInfo, 13);
SP_SUITE_FUNCTION(AIFontSuite, SpecialFont, 17);
SP_SUITE_FUNCTION(AIFontSuite, TextFontFromFont, 26);
SP_SUITE_FUNCTION(AIFontSuite, FontFromTextFont, 27);
SP_SUITE_FUNCTION(AIFontSuite, GetFontNativeName, 19);
SP_SUITE_FUNCTION(AIFontSuite, IsSubstituteFont, 28);
SP_SUITE_FUNCTION(AIFontSuite, GetUserFontUIName, 48);
SP_SUITE_FUNCTION(AIFontSuite, GetUserFontUIFamilyName, 49);
SP_SUITE_FUNCTION(AIFontSuite, GetUserFontUIStyleName, 50);
SP_SUITE_FUNCTION(AIFontSuite, GetTypefaceUnicodeName, 63);
