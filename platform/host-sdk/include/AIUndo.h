// "AI Undo Suite": acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 12

struct AIUndoSuite {
  void* reserved[64];
};
