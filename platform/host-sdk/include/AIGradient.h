// "AI Gradient Suite": the gradients of a document, their type, name and
// stops, and the colour they give at a position.
#pragma once

#include "AIColor.h"
#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIGradientSuite "AI Gradient Suite"
#define kAIGradientSuiteVersion 10

// Types of a gradient.
enum AIGradientType : ASInt16 { kAILinearGradient = 0, kAIRadialGradient = 1 };

// One stop of a gradient: where it lies and where the ramp to the next stop
// is half way (both percent, 0 to 100), its colour and its opacity (0 to 1).
struct AIGradientStop {
  AIReal position;
  AIReal midpoint;
  AIColor color;
  AIReal opacity;
};
static_assert(sizeof(AIGradientStop) == 160, "gradient stop record");

struct AIGradientSuite {
  void* reserved0;
  // 1: deletes the gradient from its document.
  AIErr (*DeleteGradient)(AIGradientHandle gradient);
  void* reserved2[3];
  // 5, 6: the gradient's name.
  AIErr (*GetGradientName)(AIGradientHandle gradient, ai::UnicodeString& name);
  AIErr (*SetGradientName)(AIGradientHandle gradient, const ai::UnicodeString& name);
  // 7, 8: the gradient's type (an AIGradientType).
  AIErr (*GetGradientType)(AIGradientHandle gradient, ASInt16* type);
  AIErr (*SetGradientType)(AIGradientHandle gradient, ASInt16 type);
  // 9: the number of stops.
  AIErr (*GetGradientStopCount)(AIGradientHandle gradient, ASInt16* count);
  // 10, 11: the stop at `index`.
  AIErr (*GetNthGradientStop)(AIGradientHandle gradient, ASInt16 index, AIGradientStop* stop);
  AIErr (*SetNthGradientStop)(AIGradientHandle gradient, ASInt16 index, const AIGradientStop* stop);
  // 12: a new stop at `index` (up to the count: at the end), answered in
  // `stop`.
  AIErr (*InsertGradientStop)(AIGradientHandle gradient, ASInt16 index, AIGradientStop* stop);
  // 13: removes the stop at `index`, answered in `stop`.
  AIErr (*DeleteGradientStop)(AIGradientHandle gradient, ASInt16 index, AIGradientStop* stop);
  void* reserved14[3];
  // 17: whether the handle is a gradient of an open document.
  ASBoolean (*ValidateGradient)(AIGradientHandle gradient);
  // 18: the gradient's colour at `percent` (0 to 100) along it.
  AIErr (*GetGradientColorAtPercent)(AIGradientHandle gradient, AIReal percent, AIColor* color);
  void* reserved19[13];
};
SP_SUITE_FUNCTION(AIGradientSuite, DeleteGradient, 1);
SP_SUITE_FUNCTION(AIGradientSuite, GetGradientName, 5);
SP_SUITE_FUNCTION(AIGradientSuite, SetGradientName, 6);
SP_SUITE_FUNCTION(AIGradientSuite, GetGradientType, 7);
SP_SUITE_FUNCTION(AIGradientSuite, SetGradientType, 8);
SP_SUITE_FUNCTION(AIGradientSuite, GetGradientStopCount, 9);
SP_SUITE_FUNCTION(AIGradientSuite, GetNthGradientStop, 10);
SP_SUITE_FUNCTION(AIGradientSuite, SetNthGradientStop, 11);
SP_SUITE_FUNCTION(AIGradientSuite, InsertGradientStop, 12);
SP_SUITE_FUNCTION(AIGradientSuite, DeleteGradientStop, 13);
SP_SUITE_FUNCTION(AIGradientSuite, ValidateGradient, 17);
SP_SUITE_FUNCTION(AIGradientSuite, GetGradientColorAtPercent, 18);
