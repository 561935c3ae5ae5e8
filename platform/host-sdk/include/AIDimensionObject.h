// "AI Dimension Object Suite": art that shows a measurement (host 28.1 and
// later).
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDimensionObjectSuite "AI Dimension Object Suite"
#define kAIDimensionObjectSuiteVersion 1

struct AIDimensionObjectSuite {
  // 0: whether the art is a dimension object.
  AIErr (*IsDimensionObject)(AIArtHandle art, ASBoolean* isDimension);
  void* reserved1[63];
};
SP_SUITE_FUNCTION(AIDimensionObjectSuite, IsDimensionObject, 0);
