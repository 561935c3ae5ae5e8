// "AI Transform Art Suite": transforming art by a matrix.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAITransformArtSuite "AI Transform Art Suite"
#define kAITransformArtSuiteVersion 3

// Option bits of TransformArt. Bits without a name here have a meaning of the
// host's own.
constexpr ai_int32 kTransformObjects = 1;      // the art's geometry
constexpr ai_int32 kTransformScaleLines = 16;  // stroke widths times the line scale
constexpr ai_int32 kTransformChildren = 64;    // also everything inside the art

struct AITransformArtSuite {
  // 0: transforms the art by `matrix` (host coordinates, y up).
  AIErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 options);
  void* reserved1[63];
};
SP_SUITE_FUNCTION(AITransformArtSuite, TransformArt, 0);
