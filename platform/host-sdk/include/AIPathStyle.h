// "AI Path Style Suite": the fill and stroke of paths. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 14

struct AIPathStyleSuite {
  void* reserved[64];
};
