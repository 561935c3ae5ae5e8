// "AI PathConstruction Suite": building paths from points. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPathConstructionSuite "AI PathConstruction Suite"
#define kAIPathConstructionSuiteVersion 5

struct AIPathConstructionSuite {
  void* reserved[64];
};
