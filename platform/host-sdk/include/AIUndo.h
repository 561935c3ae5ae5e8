// "AI Undo Suite": the host's undo of document changes.
#pragma once

#include "AITypes.h"

#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 12

struct AIUndoSuite {
  void* reserved0[4];
  // 4: takes back the document changes made since the current tool step
  // began.
  AIErr (*UndoChanges)();
  void* reserved5[11];
};
SP_SUITE_FUNCTION(AIUndoSuite, UndoChanges, 4);
