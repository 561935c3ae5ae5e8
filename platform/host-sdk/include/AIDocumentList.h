// "AI Document List Suite": the open documents.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentListSuite "AI Document List Suite"
#define kAIDocumentListSuiteVersion 12

struct AIDocumentListSuite {
  // 0: the number of open documents.
  AIErr (*Count)(ASInt32* count);
  // 1: the open document at `index` (0 up to Count), in the order the
  // documents were opened.
  AIErr (*GetNthDocument)(AIDocumentHandle* document, ASInt32 index);
};
SP_SUITE_FUNCTION(AIDocumentListSuite, Count, 0);
SP_SUITE_FUNCTION(AIDocumentListSuite, GetNthDocument, 1);
