// "AI Blend Style Suite": blending modes, opacity and knockout of art. Acquired
// by the framework; its functions are declared as the system comes to call
// them.
#pragma once

#include "AITypes.h"

#define kAIBlendStyleSuite "AI Blend Style Suite"
#define kAIBlendStyleSuiteVersion 5

struct AIBlendStyleSuite {
  void* reserved[64];
};
