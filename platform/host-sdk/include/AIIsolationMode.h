// "AI Isolation Mode": editing one group of the current document on its own.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

// The suite's name has no "Suite" in it.
#define kAIIsolationModeSuite "AI Isolation Mode"
#define kAIIsolationModeSuiteVersion 6

struct AIIsolationModeSuite {
  // 0: isolates `art` for editing; `flag` is passed on as the host takes it.
  AIErr (*EnterIsolationMode)(AIArtHandle art, ASBoolean flag);
  void* reserved1;
  // 2: the isolated art (null when none); `parents` must be null here.
  AIErr (*GetIsolatedArtAndParents)(AIArtHandle* isolatedArt, void* parents);
  // 3: whether the current document is in isolation mode (a flag, not an error code).
  ASBoolean (*IsInIsolationMode)();
  // 4: whether `art` is the isolated art (a flag).
  ASBoolean (*IsIsolatedArt)(AIArtHandle art);
  void* reserved5;
  // 6: whether `art` can be isolated (a flag).
  ASBoolean (*CanIsolateArt)(AIArtHandle art);
  void* reserved7[9];
};
SP_SUITE_FUNCTION(AIIsolationModeSuite, EnterIsolationMode, 0);
SP_SUITE_FUNCTION(AIIsolationModeSuite, GetIsolatedArtAndParents, 2);
SP_SUITE_FUNCTION(AIIsolationModeSuite, IsInIsolationMode, 3);
SP_SUITE_FUNCTION(AIIsolationModeSuite, IsIsolatedArt, 4);
SP_SUITE_FUNCTION(AIIsolationModeSuite, CanIsolateArt, 6);
