// "AI Path Style Suite": the fill and stroke of paths.
#pragma once

#include "AIColor.h"
#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 14

// A dash pattern: `length` lengths of `array` used, starting `offset` in.
struct AIDashStyle {
  ai_int16 length;
  AIReal offset;
  AIReal array[6];
};

struct AIFillStyle {
  AIColor color;
  AIBoolean overprint;
};

// Caps: 0 butt, 1 round, 2 projecting. Joins: 0 miter, 1 round, 2 bevel.
struct AIStrokeStyle {
  AIColor color;
  AIBoolean overprint;
  AIReal width;
  AIDashStyle dash;
  ai_int32 cap;
  ai_int32 join;
  AIReal miterLimit;
};

// How a path is painted: whether it is filled and with what, whether it is
// stroked and how, its fill rule and its resolution.
struct AIPathStyle {
  AIBoolean fillPaint;
  AIFillStyle fill;
  AIBoolean strokePaint;
  AIStrokeStyle stroke;
  AIBoolean evenodd;
  AIReal resolution;
};

struct AIPathStyleSuite {
  // 0: the path's style; `advancedFill` tells whether the art's fill is more
  // than the record can say (may be null).
  AIErr (*GetPathStyle)(AIArtHandle path, AIPathStyle* style, AIBoolean* advancedFill);
  void* reserved1[63];
};
SP_SUITE_FUNCTION(AIPathStyleSuite, GetPathStyle, 0);
