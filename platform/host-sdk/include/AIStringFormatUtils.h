// "AI String Format Utils Suite": the host's locale texts and the language
// code of its user interface.
#pragma once

#include "AITypes.h"
#include "SPBlocks.h"

#define kAIStringFormatUtilsSuite "AI String Format Utils Suite"
#define kAIStringFormatUtilsSuiteVersion 3

// Kinds of locale text (GetLocaleText).
constexpr ai_int32 kAIUILocaleText = 2;  // the locale of the user interface, e.g. "ja_JP"

struct AIStringFormatUtilsSuite {
  // Function 0: the locale text of `kind` in a host-allocated buffer: the
  // characters and a NUL, all counted; the caller frees `data` with
  // "SP Blocks Suite" FreeBlock.
  AIErr (*GetLocaleText)(ai_int32 kind, AIHostBuffer* text);
  // Function 1: the host's language code of a locale text.
  AIErr (*GetLanguageCode)(const char* localeText, ai_int32* code);
  void* reserved[8];
};
SP_SUITE_FUNCTION(AIStringFormatUtilsSuite, GetLocaleText, 0);
SP_SUITE_FUNCTION(AIStringFormatUtilsSuite, GetLanguageCode, 1);
