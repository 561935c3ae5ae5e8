// "AI Live Effect Suite": the host's live effects. The suite's functions are
// declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAILiveEffectSuite "AI Live Effect Suite"
#define kAILiveEffectSuiteVersion 8

struct AILiveEffectSuite {
  void* reserved[64];
};
