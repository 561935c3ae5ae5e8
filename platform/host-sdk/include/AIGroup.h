// "AI Group Suite": groups and clipping groups.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIGroupSuite "AI Group Suite"
#define kAIGroupSuiteVersion 5

// Every function answers 0 on success; art that is not a group is an error.
struct AIGroupSuite {
  // 0: whether the group clips its art to its clipping mask.
  AIErr (*GetGroupClipped)(AIArtHandle group, ASBoolean* clipped);
  // 1: makes the group a clipping group, or a plain one.
  AIErr (*SetGroupClipped)(AIArtHandle group, ASBoolean clipped);
  void* reserved2[62];
};
SP_SUITE_FUNCTION(AIGroupSuite, GetGroupClipped, 0);
SP_SUITE_FUNCTION(AIGroupSuite, SetGroupClipped, 1);
