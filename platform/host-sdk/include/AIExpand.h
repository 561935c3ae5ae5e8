// "AI Expand Suite": expanding art into plain art.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIExpandSuite "AI Expand Suite"
#define kAIExpandSuiteVersion 4

// Expand flags.
constexpr ASInt32 kExpandText = 0x0002;  // text becomes outlines, one path per glyph

struct AIExpandSuite {
  // 0: replaces `art`, in its place, by a group of its expanded pieces; the
  // group carries the art's UID. `flags` choose what is expanded; `steps`
  // is the number of steps for gradients and blends.
  AIErr (*Expand)(AIArtHandle art, ASInt32 flags, ASInt32 steps);
  void* reserved1[15];
};
SP_SUITE_FUNCTION(AIExpandSuite, Expand, 0);
