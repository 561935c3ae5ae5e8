// "AIATE Paint Suite": between the host's colour records and dash patterns
// and the text engine's paints and arrays.
#pragma once

#include <cstddef>

#include "AIColor.h"
#include "ATETypes.h"
#include "SPTypes.h"

#define kAIATEPaintSuite "AIATE Paint Suite"
#define kAIATEPaintSuiteVersion 3

// A dash pattern as the text engine takes it: `length` (at most 6) lengths of
// `values` used, starting `offset` in.
struct AIATEDash {
  int16_t length;
  float offset;
  float values[6];
};

struct AIATEPaintSuite {
  // Function 0: the host colour record of a text paint.
  AIErr (*GetAIColor)(ATE::ApplicationPaintRef paint, AIColor* color);
  void* reserved1[3];
  // Function 4: a new text paint of a colour record (gray, RGB, CMYK or none).
  AIErr (*GetATEApplicationPaint)(const AIColor* color, ATE::ApplicationPaintRef* paint);
  void* reserved5[2];
  // Function 7: a new array of the dash pattern's first `length` lengths.
  AIErr (*GetATERealArray)(const AIATEDash* dash, ATE::ArrayRealRef* array);
};
SP_SUITE_FUNCTION(AIATEPaintSuite, GetAIColor, 0);
SP_SUITE_FUNCTION(AIATEPaintSuite, GetATEApplicationPaint, 4);
SP_SUITE_FUNCTION(AIATEPaintSuite, GetATERealArray, 7);
