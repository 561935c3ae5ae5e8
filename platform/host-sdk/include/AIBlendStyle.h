// "AI Blend Style Suite": blending modes, opacity and knockout of art.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIBlendStyleSuite "AI Blend Style Suite"
#define kAIBlendStyleSuiteVersion 5

// Knockout states of art.
constexpr ai_int32 kAIKnockoutOff = 0;
constexpr ai_int32 kAIKnockoutOn = 1;
constexpr ai_int32 kAIKnockoutInherited = 2;

// The getters answer their value (for a bad art: mode 0, opacity 1, knockout
// off); the setters answer 0 on success.
struct AIBlendStyleSuite {
  // 0: the blend mode, 0 (normal) .. 15.
  ai_int32 (*GetBlendingMode)(AIArtHandle art);
  // 1: sets the blend mode; a mode outside 0 .. 15 is an error.
  AIErr (*SetBlendingMode)(AIArtHandle art, ai_int32 mode);
  // 2: the opacity, 0 .. 1.
  AIReal (*GetOpacity)(AIArtHandle art);
  // 3: sets the opacity; outside 0 .. 1 is an error.
  AIErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
  void* reserved4[2];
  // 6: the art's own knockout state.
  ai_int32 (*GetKnockout)(AIArtHandle art);
  // 7: the knockout state in effect: an inherited state is its parent's.
  ai_int32 (*GetInheritedKnockout)(AIArtHandle art);
  // 8: sets the knockout state.
  AIErr (*SetKnockout)(AIArtHandle art, ai_int32 knockout);
  void* reserved9[55];
};
SP_SUITE_FUNCTION(AIBlendStyleSuite, GetBlendingMode, 0);
SP_SUITE_FUNCTION(AIBlendStyleSuite, SetBlendingMode, 1);
SP_SUITE_FUNCTION(AIBlendStyleSuite, GetOpacity, 2);
SP_SUITE_FUNCTION(AIBlendStyleSuite, SetOpacity, 3);
SP_SUITE_FUNCTION(AIBlendStyleSuite, GetKnockout, 6);
SP_SUITE_FUNCTION(AIBlendStyleSuite, GetInheritedKnockout, 7);
SP_SUITE_FUNCTION(AIBlendStyleSuite, SetKnockout, 8);
