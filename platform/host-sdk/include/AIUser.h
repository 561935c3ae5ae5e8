// "AI User Suite": acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 21

struct AIUserSuite {
  void* reserved[64];
};
