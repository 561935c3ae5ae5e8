// "AI Document List Suite": the open documents.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentListSuite "AI Document List Suite"
#define kAIDocumentListSuiteVersion 12

struct AIDocumentListSuite {
  // 0: the number of open documents.
  AIErr (*Count)(ASInt32* count);
};
SP_SUITE_FUNCTION(AIDocumentListSuite, Count, 0);
