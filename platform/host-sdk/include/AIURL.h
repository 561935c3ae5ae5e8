// "AI URL Suite": opening web addresses in the user's default browser.
#pragma once

#include "AITypes.h"

#define kAIURLSuite "AI URL Suite"
#define kAIURLSuiteVersion 3

struct AIURLSuite {
  // Function 0: non-zero when the host can open addresses.
  ASBoolean (*IsURLSuiteUsable)();
  // Function 1: opens the address (platform code page) in the default
  // browser; non-zero when it did.
  ASBoolean (*OpenURL)(const char* url);
  void* reserved[6];
};
SP_SUITE_FUNCTION(AIURLSuite, IsURLSuiteUsable, 0);
SP_SUITE_FUNCTION(AIURLSuite, OpenURL, 1);
