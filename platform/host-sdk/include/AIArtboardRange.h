// "AI Artboard Range Suite": ranges of artboards that file formats write.
// Acquired only; none of its functions is called.
#pragma once

#include "AITypes.h"

#define kAIArtboardRangeSuite "AI Artboard Range Suite"
#define kAIArtboardRangeSuiteVersion 4

struct AIArtboardRangeSuite {
  void* reserved[16];
};
