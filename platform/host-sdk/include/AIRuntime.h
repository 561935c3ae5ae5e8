// "AI Runtime Suite": the running host's version and the user it is
// registered to.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIRuntimeSuite "AI Runtime Suite"
#define kAIRuntimeSuiteVersion 14

struct AIRuntimeSuite {
  void* reserved0[11];
  // Functions 11, 12, 13: the host's major and minor version numbers and its
  // revision.
  ai_int32 (*GetAppMajorVersion)();
  ai_int32 (*GetAppMinorVersion)();
  ai_int32 (*GetAppRevisionVersion)();
  void* reserved14;
  // Function 15: the registered user's name, written into `name`.
  AIErr (*GetUserName)(ai::UnicodeString& name);
  // Function 16: the registered user's organisation, written into
  // `organization`.
  AIErr (*GetUserOrganization)(ai::UnicodeString& organization);
  void* reserved17[8];
};
SP_SUITE_FUNCTION(AIRuntimeSuite, GetAppMajorVersion, 11);
SP_SUITE_FUNCTION(AIRuntimeSuite, GetAppMinorVersion, 12);
SP_SUITE_FUNCTION(AIRuntimeSuite, GetAppRevisionVersion, 13);
SP_SUITE_FUNCTION(AIRuntimeSuite, GetUserName, 15);
SP_SUITE_FUNCTION(AIRuntimeSuite, GetUserOrganization, 16);
