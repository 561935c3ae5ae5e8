// "AI Symbol Suite": the symbols of a document and their instances. Acquired by
// the framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAISymbolSuite "AI Symbol Suite"
#define kAISymbolSuiteVersion 8

struct AISymbolSuite {
  void* reserved[64];
};
