// "AI Transform Art Suite": transforming art by a matrix. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAITransformArtSuite "AI Transform Art Suite"
#define kAITransformArtSuiteVersion 3

struct AITransformArtSuite {
  void* reserved[64];
};
