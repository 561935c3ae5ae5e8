// "AI File Format Suite": the host's file formats. The suite's functions are
// declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIFileFormatSuite "AI File Format Suite"
#define kAIFileFormatSuiteVersion 16

struct AIFileFormatSuite {
  void* reserved[64];
};
