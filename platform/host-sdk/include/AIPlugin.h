// "AI Plugin Suite": the host's option flags of a plug-in.
#pragma once

#include "AITypes.h"

#define kAIPluginSuite "AI Plugin Suite"
#define kAIPluginSuiteVersion 5

struct AIPluginSuite {
  // Function 0: the plug-in's option flags in *options.
  AIErr (*GetPluginOptions)(SPPluginRef plugin, ai_int32* options);
  // Function 1: replaces the plug-in's option flags.
  AIErr (*SetPluginOptions)(SPPluginRef plugin, ai_int32 options);
  void* reserved[6];
};
SP_SUITE_FUNCTION(AIPluginSuite, GetPluginOptions, 0);
SP_SUITE_FUNCTION(AIPluginSuite, SetPluginOptions, 1);
