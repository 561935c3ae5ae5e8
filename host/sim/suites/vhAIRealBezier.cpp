// "AI Real Bezier Suite" version 4: cubic curves in host coordinates.

#include <AIRealBezier.h>

#include <algorithm>

#include "vhBezier.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIRealBezier {

// Checks the pointers of curve requests and hands the geometry to the bezier helpers. Evaluating
// and dividing clamp the parameter to 0 .. 1, while adjusting through a point passes it on as
// given.
constexpr const char* kSuite = kAIRealBezierSuite;
constexpr int kVersion = kAIRealBezierSuiteVersion;

AIErr evaluate(const AIRealBezier* b, AIReal t, AIRealPoint* out) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!b || !out) return kSPBadParameterError;
  *out = bezierPoint(*b, std::clamp(t, 0.0, 1.0));
  return kNoErr;
}

AIErr divide(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!b || !first || !second) return kSPBadParameterError;
  // A parameter of 1.5 divides at 1, the end of the curve.
  bezierDivide(*b, std::clamp(t, 0.0, 1.0), *first, *second);
  return kNoErr;
}

AIErr length(const AIRealBezier* b, AIReal flatness, AIReal* out) {
  VH_ENTER(kSuite, kVersion, 8);
  if (!b || !out) return kSPBadParameterError;
  *out = bezierLength(*b, flatness);
  return kNoErr;
}

AIErr adjustThroughPoint(AIRealBezier* b, const AIRealPoint* p, AIReal t, AIBoolean* changed) {
  VH_ENTER(kSuite, kVersion, 10);
  if (!b || !p) return kSPBadParameterError;
  const bool done = bezierAdjustThroughPoint(*b, *p, t);
  // The caller may pass null for changed. An adjustment that was not made is reported only here,
  // as the function still returns kNoErr.
  if (changed) *changed = done ? 1 : 0;
  return kNoErr;
}

AIErr tAtLength(const AIRealBezier* b, AIReal length, AIReal total, AIReal flatness, AIReal* t) {
  VH_ENTER(kSuite, kVersion, 11);
  // Lengths at or beyond the ends are answered without the helper. The lower end is tested first,
  // so a length of 0 on a curve with total 0 gives 0, not 1.
  if (!b || !t) return kSPBadParameterError;
  *t = length <= 0 ? 0 : length >= total ? 1 : bezierParameterAtLength(*b, length, flatness);
  return kNoErr;
}

AIRealBezierSuite makeSuite() {
  AIRealBezierSuite s = unbuiltSuite<AIRealBezierSuite>();
  s.Evaluate = evaluate;
  s.Divide = divide;
  s.Length = length;
  s.AdjustThroughPoint = adjustThroughPoint;
  s.TAtLength = tAtLength;
  return s;
}

const AIRealBezierSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIRealBezier
}  // namespace
}  // namespace vhost
