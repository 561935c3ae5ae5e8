// "AI Cursor Snap Suite": snapping the pointer of a tool event to the
// document's guides, grid and art.
#pragma once

#include "AIHandleTypes.h"
#include "AITool.h"
#include "AITypes.h"

#define kAICursorSnapSuite "AI Cursor Snap Suite"
#define kAICursorSnapSuiteVersion 16

struct AICursorSnapSuite {
  // 0: whether snapping to art and guides is on for `view` (non-zero: on).
  ASBoolean (*SnappingOn)(AIDocumentViewHandle view);
  void* reserved1[3];
  // 4: the point `start` snapped in `view` for the event, as the control text
  // asks (letters of the kinds of snapping to try, then options); the result
  // in document coordinates (y up) in *result.
  AIErr (*TrackPoint)(AIDocumentViewHandle view, const AIRealPoint* start, const AIEvent* event, const char* control,
                 AIRealPoint* result);
  void* reserved5[11];
};
SP_SUITE_FUNCTION(AICursorSnapSuite, SnappingOn, 0);
SP_SUITE_FUNCTION(AICursorSnapSuite, TrackPoint, 4);
