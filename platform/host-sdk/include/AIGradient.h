// "AI Gradient Suite": the gradients of a document. Acquired by the framework;
// its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIGradientSuite "AI Gradient Suite"
#define kAIGradientSuiteVersion 10

struct AIGradientSuite {
  void* reserved[64];
};
