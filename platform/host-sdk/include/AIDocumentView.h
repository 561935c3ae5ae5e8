// "AI Document View Suite": the views of the current document.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 16

struct AIDocumentViewSuite {
  // 0: the part of the document that `view` shows, in document coordinates
  // (y up: top above bottom).
  AIErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
  void* reserved1[6];
  // 7: the window pixel of `view` that shows the document point `point`.
  AIErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint);
  void* reserved8;
  // 9: the number of views of the current document.
  AIErr (*CountDocumentViews)(ASInt32* count);
  // 10: the view at `index` (0 is the frontmost).
  AIErr (*GetNthDocumentView)(ASInt32 index, AIDocumentViewHandle* view);
};
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetDocumentViewBounds, 0);
SP_SUITE_FUNCTION(AIDocumentViewSuite, ArtworkPointToViewPoint, 7);
SP_SUITE_FUNCTION(AIDocumentViewSuite, CountDocumentViews, 9);
SP_SUITE_FUNCTION(AIDocumentViewSuite, GetNthDocumentView, 10);
