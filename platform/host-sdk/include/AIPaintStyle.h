// "AI Paint Style Suite": the paint styles of art. Acquired by the framework;
// its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPaintStyleSuite "AI Paint Style Suite"
#define kAIPaintStyleSuiteVersion 10

struct AIPaintStyleSuite {
  void* reserved[64];
};
