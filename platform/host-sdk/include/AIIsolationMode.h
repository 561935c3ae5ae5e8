// "AI Isolation Mode": editing one group of the current document on its own.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

// The suite's name has no "Suite" in it.
#define kAIIsolationModeSuite "AI Isolation Mode"
#define kAIIsolationModeSuiteVersion 6

struct AIIsolationModeSuite {
  void* reserved0[2];
  // 2: the isolated art (null when none); `parents` must be null here.
  AIErr (*GetIsolatedArtAndParents)(AIArtHandle* isolatedArt, void* parents);
  // 3: whether the current document is in isolation mode (a flag, not an error code).
  ASBoolean (*IsInIsolationMode)();
};
SP_SUITE_FUNCTION(AIIsolationModeSuite, GetIsolatedArtAndParents, 2);
SP_SUITE_FUNCTION(AIIsolationModeSuite, IsInIsolationMode, 3);
