// "AI Toolbox Suite": acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIToolboxSuite "AI Toolbox Suite"
#define kAIToolboxSuiteVersion 7

struct AIToolboxSuite {
  void* reserved[64];
};
