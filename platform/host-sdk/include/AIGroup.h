// "AI Group Suite": groups and clipping groups. Acquired by the framework; its
// functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIGroupSuite "AI Group Suite"
#define kAIGroupSuiteVersion 5

struct AIGroupSuite {
  void* reserved[64];
};
