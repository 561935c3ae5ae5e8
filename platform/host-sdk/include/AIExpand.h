// "AI Expand Suite": expanding art into plain paths. Acquired by the framework;
// its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIExpandSuite "AI Expand Suite"
#define kAIExpandSuiteVersion 4

struct AIExpandSuite {
  void* reserved[64];
};
