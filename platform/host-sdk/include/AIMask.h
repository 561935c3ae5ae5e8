// "AI Mask Suite": opacity masks of art. Acquired by the framework; its
// functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIMaskSuite "AI Mask Suite"
#define kAIMaskSuiteVersion 5

struct AIMaskSuite {
  void* reserved[64];
};
