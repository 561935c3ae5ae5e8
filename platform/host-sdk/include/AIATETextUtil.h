// "AI ATE Text Util Suite": helpers between art and the text engine. Acquired
// by the framework; its functions are declared as the system comes to call
// them.
#pragma once

#include "AITypes.h"

#define kAIATETextUtilSuite "AI ATE Text Util Suite"
#define kAIATETextUtilSuiteVersion 4

struct AIATETextUtilSuite {
  void* reserved[64];
};
