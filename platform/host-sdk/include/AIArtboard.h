// "AI Artboard Suite": the artboards of the current document.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIArtboardSuite "AI Artboard Suite"
#define kAIArtboardSuiteVersion 9

struct AIArtboardSuite {
  void* reserved0[11];
  // 11: a list of the current document's artboards; give it back with function 12.
  AIErr (*GetArtboardList)(AIArtboardListRef* list);
  // 12: gives a list back.
  AIErr (*ReleaseArtboardList)(AIArtboardListRef list);
  void* reserved13[2];
  // 15: the number of artboards in the list.
  AIErr (*GetCount)(AIArtboardListRef list, ASInt32* count);
  // 16: the index of the active artboard.
  AIErr (*GetActive)(AIArtboardListRef list, ASInt32* index);
};
SP_SUITE_FUNCTION(AIArtboardSuite, GetArtboardList, 11);
SP_SUITE_FUNCTION(AIArtboardSuite, ReleaseArtboardList, 12);
SP_SUITE_FUNCTION(AIArtboardSuite, GetCount, 15);
SP_SUITE_FUNCTION(AIArtboardSuite, GetActive, 16);
