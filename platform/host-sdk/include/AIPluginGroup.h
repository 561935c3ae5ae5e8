// "AI Plugin Group Suite": plug-in groups and their art. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIPluginGroupSuite "AI Plugin Group Suite"
#define kAIPluginGroupSuiteVersion 6

struct AIPluginGroupSuite {
  void* reserved[64];
};
