// "AI Custom Color Suite": the named colours of the current document.
#pragma once

#include "AIColor.h"
#include "IAIUnicodeString.h"

#define kAICustomColorSuite "AI Custom Color Suite"
#define kAICustomColorSuiteVersion 8

struct AICustomColorSuite {
  // 0: a new custom colour of the current document with this definition and
  // name.
  AIErr (*NewCustomColor)(const AICustomColor* color, const ai::UnicodeString& name, AICustomColorHandle* handle);
  void* reserved1;
  // 2: a custom colour's definition.
  AIErr (*GetCustomColor)(AICustomColorHandle handle, AICustomColor* color);
  void* reserved3;
  // 4: a custom colour's name.
  AIErr (*GetCustomColorName)(AICustomColorHandle handle, ai::UnicodeString& name);
  void* reserved5;
  // 6: how many custom colours the current document has.
  AIErr (*CountCustomColors)(ASInt32* count);
  // 7: the current document's custom colour at `n` (from 0).
  AIErr (*GetNthCustomColor)(ASInt32 n, AICustomColorHandle* handle);
  void* reserved8[8];
};
SP_SUITE_FUNCTION(AICustomColorSuite, NewCustomColor, 0);
SP_SUITE_FUNCTION(AICustomColorSuite, GetCustomColor, 2);
SP_SUITE_FUNCTION(AICustomColorSuite, GetCustomColorName, 4);
SP_SUITE_FUNCTION(AICustomColorSuite, CountCustomColors, 6);
SP_SUITE_FUNCTION(AICustomColorSuite, GetNthCustomColor, 7);
