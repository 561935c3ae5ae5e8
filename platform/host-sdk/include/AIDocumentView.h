// "AI Document View Suite": the views of the current document.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 16

struct AIDocumentViewSuite {
  void* reserved0[9];
  // 9: the number of views of the current document.
  AIErr (*CountDocumentViews)(ASInt32* count);
  // 10: the view at `index` (0 is the frontmost).
  AIErr (*GetNthDocumentView)(ASInt32 index, AIDocumentViewHandle* view);
};
SP_SUITE_FUNCTION(AIDocumentViewSuite, CountDocumentViews, 9);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetNthDocumentView, 10);
