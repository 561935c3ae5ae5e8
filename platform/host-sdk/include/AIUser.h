// "AI User Suite": the host's progress window for long operations, and other
// user services declared as the system comes to call them.
#pragma once

#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 21

struct AIUserSuite {
  void* reserved0;
  // Function 1: moves the progress bar to `current` of `maximum`, opening the
  // progress window when it is not shown.
  void (*UpdateProgress)(ai_int32 current, ai_int32 maximum);
  // Function 2: the text shown over the progress bar.
  void (*SetProgressText)(const ai::UnicodeString& text);
  // Function 3: closes the progress window; nothing when it is not shown.
  void (*CloseProgress)();
  void* reserved4[60];
};
SP_SUITE_FUNCTION(AIUserSuite, UpdateProgress, 1);
SP_SUITE_FUNCTION(AIUserSuite, SetProgressText, 2);
SP_SUITE_FUNCTION(AIUserSuite, CloseProgress, 3);
