// "AI Cursor Snap Suite": acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AITypes.h"

#define kAICursorSnapSuite "AI Cursor Snap Suite"
#define kAICursorSnapSuiteVersion 16

struct AICursorSnapSuite {
  void* reserved[64];
};
