// "AI Art Style Suite": the art styles of a document. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIArtStyleSuite "AI Art Style Suite"
#define kAIArtStyleSuiteVersion 8

struct AIArtStyleSuite {
  void* reserved[64];
};
