// "AI Path Style Suite": the fill and stroke of paths.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 14

// A paint colour as path styles hold it, in the layout of the host's colour
// record: the kind (0 gray, 1 CMYK, 2 pattern, 3 custom, 4 gradient, 5 RGB,
// 6 none) and a payload whose meaning depends on it.
struct AIPathStyleColor {
  ai_int32 kind;
  ai_int32 reserved;
  unsigned char payload[128];
};
static_assert(sizeof(AIPathStyleColor) == 136, "the host's colour record");

// A dash pattern: `length` lengths of `array` used, starting `offset` in.
struct AIDashStyle {
  ai_int16 length;
  AIReal offset;
  AIReal array[6];
};

struct AIFillStyle {
  AIPathStyleColor color;
  AIBoolean overprint;
};

// Caps: 0 butt, 1 round, 2 projecting. Joins: 0 miter, 1 round, 2 bevel.
struct AIStrokeStyle {
  AIPathStyleColor color;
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
