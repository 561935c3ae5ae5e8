// "AI Plugin Group Suite": plug-in groups and their art. Acquired by the
// framework; its functions are declared as the system comes to call them.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIPluginGroupSuite "AI Plugin Group Suite"
#define kAIPluginGroupSuiteVersion 6

// Registration data of a plug-in group.
struct AIAddPluginGroupData {
  ai_int32 major;
  ai_int32 minor;
  const char* desc;
};

struct AIPluginGroupSuite {
  // Function 0: registers a group of plug-in art named `name` for `self`,
  // with `data` and option bits; *group is the new group.
  AIErr (*AddAIPluginGroup)(SPPluginRef self, const char* name, AIAddPluginGroupData* data, ai_int32 options,
                            AIPluginGroupHandle* group);
  void* reserved1[14];
  // Function 15: the result art of a plug-in group (the art it shows).
  AIErr (*GetPluginArtResultArt)(AIArtHandle art, AIArtHandle* result);
  void* reserved16[48];
};
SP_SUITE_FUNCTION(AIPluginGroupSuite, AddAIPluginGroup, 0);
SP_SUITE_FUNCTION(AIPluginGroupSuite, GetPluginArtResultArt, 15);
