// "AI Document Suite": the current document.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 21

// Answered by functions that need a current document when none is open.
constexpr AIErr kNoDocumentErr = SPFourCC("!Doc");

struct AIDocumentSuite {
  void* reserved0[20];
  // 20: the current document; null (and no error) when no document is open.
  AIErr (*GetDocument)(AIDocumentHandle* document);
  void* reserved21[16];
  // 37: deselects every art object of the current document (each one's own selection bits).
  AIErr (*DeselectAll)();
  void* reserved38[40];
  // 78: the current document's scale factor (host values times it give the user's units).
  AIErr (*GetDocumentScale)(AIReal* scale);
};
SP_SUITE_FUNCTION(AIDocumentSuite, GetDocument, 20);
SP_SUITE_FUNCTION(AIDocumentSuite, DeselectAll, 37);
SP_SUITE_FUNCTION(AIDocumentSuite, GetDocumentScale, 78);
