// "AI Real Bezier Suite": cubic Bezier curves in the host's coordinates.
#pragma once

#include "AITypes.h"

#define kAIRealBezierSuite "AI Real Bezier Suite"
#define kAIRealBezierSuiteVersion 4

// One cubic curve: start anchor, the two control points, end anchor (y up).
struct AIRealBezier {
  AIRealPoint p0;
  AIRealPoint p1;
  AIRealPoint p2;
  AIRealPoint p3;
};
static_assert(sizeof(AIRealBezier) == 64, "four host points");

struct AIRealBezierSuite {
  void* reserved0[3];
  // 3: the point of the curve at parameter t (0 .. 1).
  AIErr (*Evaluate)(const AIRealBezier* b, AIReal t, AIRealPoint* out);
  void* reserved4[2];
  // 6: the curve divided at parameter t into the pieces before and after it.
  AIErr (*Divide)(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second);
  void* reserved7[1];
  // 8: the curve's length, measured to within `flatness`.
  AIErr (*Length)(const AIRealBezier* b, AIReal flatness, AIReal* out);
  void* reserved9[1];
  // 10: moves the two control points so that the curve passes through `p` at
  // parameter t; `changed` is false (and the curve unchanged) at t 0 or 1.
  AIErr (*AdjustThroughPoint)(AIRealBezier* b, const AIRealPoint* p, AIReal t, AIBoolean* changed);
  // 11: the parameter at which the curve, of length `total`, has run
  // `length`, measured to within `flatness`.
  AIErr (*TAtLength)(const AIRealBezier* b, AIReal length, AIReal total, AIReal flatness, AIReal* t);
  void* reserved12[52];
};
SP_SUITE_FUNCTION(AIRealBezierSuite, Evaluate, 3);
SP_SUITE_FUNCTION(AIRealBezierSuite, Divide, 6);
SP_SUITE_FUNCTION(AIRealBezierSuite, Length, 8);
SP_SUITE_FUNCTION(AIRealBezierSuite, AdjustThroughPoint, 10);
SP_SUITE_FUNCTION(AIRealBezierSuite, TAtLength, 11);
