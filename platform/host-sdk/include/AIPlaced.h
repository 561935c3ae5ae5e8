// "AI Placed Suite": placed files. Acquired by the framework; its functions are
// declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPlacedSuite "AI Placed Suite"
#define kAIPlacedSuiteVersion 11

struct AIPlacedSuite {
  void* reserved[64];
};
