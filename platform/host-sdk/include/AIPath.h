// "AI Path Suite": the anchors and curves of path art.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 13

// One anchor of a path (host coordinates, y up): the anchor, the handle of the
// curve coming in and the handle of the curve going out; a corner's handles
// move independently.
struct AIPathSegment {
  AIRealPoint p;
  AIRealPoint in;
  AIRealPoint out;
  AIBoolean corner;
};
static_assert(sizeof(AIPathSegment) == 56, "a path segment is 56 bytes in host arrays");

struct AIPathSuite {
  // 0: the number of anchors.
  AIErr (*GetPathSegmentCount)(AIArtHandle path, ai_int16* count);
  void* reserved1[1];
  // 2: `count` segments from `start` into `segments`.
  AIErr (*GetPathSegments)(AIArtHandle path, ai_int16 start, ai_int16 count, AIPathSegment* segments);
  void* reserved3[3];
  // 6: whether the last anchor joins the first.
  AIErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
  void* reserved7[1];
  // 8: whether the path is a guide.
  AIErr (*GetPathGuide)(AIArtHandle path, AIBoolean* guide);
  void* reserved9[7];
  // 16: the signed area the path encloses (positive counter-clockwise, y up).
  AIErr (*GetPathArea)(AIArtHandle path, AIReal* area);
  // 17: the length of the path's curves, measured to within `flatness`.
  AIErr (*GetPathLength)(AIArtHandle path, AIReal* length, AIReal flatness);
  void* reserved18[46];
};
SP_SUITE_FUNCTION(AIPathSuite, GetPathSegmentCount, 0);
SP_SUITE_FUNCTION(AIPathSuite, GetPathSegments, 2);
SP_SUITE_FUNCTION(AIPathSuite, GetPathClosed, 6);
SP_SUITE_FUNCTION(AIPathSuite, GetPathGuide, 8);
SP_SUITE_FUNCTION(AIPathSuite, GetPathArea, 16);
SP_SUITE_FUNCTION(AIPathSuite, GetPathLength, 17);
