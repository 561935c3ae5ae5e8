// "AI Modal Parent Suite": which window the host's own modal dialogs (its
// colour picker among them) take as their parent, for a plug-in that calls
// them from a modal dialog of its own.
#pragma once

#include "AIContext.h"
#include "AITypes.h"

#define kAIModalParentSuite "AI Modal Parent Suite"
#define kAIModalParentSuiteVersion 2

struct AIModalParentSuite {
  // Function 0: makes *window the parent of the host's modal dialogs.
  AIErr (*SetModalParent)(AIWindowRef* window);
  // Function 1: gives the host's modal dialogs their own parent back.
  AIErr (*ClearModalParent)();
  void* reserved[4];
};
SP_SUITE_FUNCTION(AIModalParentSuite, SetModalParent, 0);
SP_SUITE_FUNCTION(AIModalParentSuite, ClearModalParent, 1);
