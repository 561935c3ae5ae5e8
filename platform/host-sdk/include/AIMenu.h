// "AI Menu Suite": acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 11

struct AIMenuSuite {
  void* reserved[64];
};
