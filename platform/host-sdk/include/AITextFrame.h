// "AI Text Frame Suite": text frames as art objects. Acquired by the framework;
// its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 4

struct AITextFrameSuite {
  void* reserved[64];
};
