// "AI Pattern Suite": the patterns of a document. Acquired by the framework;
// its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPatternSuite "AI Pattern Suite"
#define kAIPatternSuiteVersion 10

struct AIPatternSuite {
  void* reserved[64];
};
