// "AI Raster Suite": raster images. Acquired by the framework; its functions
// are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIRasterSuite "AI Raster Suite"
#define kAIRasterSuiteVersion 10

struct AIRasterSuite {
  void* reserved[64];
};
