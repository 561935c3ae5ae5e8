// "AI Path Suite" version 13: the anchors, closing, guide flag, area and
// length of path art.

#include <AIPath.h>

#include "vhBezier.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIPath {

constexpr const char* kSuite = kAIPathSuite;
constexpr int kVersion = kAIPathSuiteVersion;

// The path of a live path art, or null.
const PathData* livePath(AIArtHandle handle) {
  const Art* art = liveArt(handle);
  return art && art->type() == kPathArt ? art->path() : nullptr;
}

AIRealPoint hostPoint(const AIRealPoint& p) { return AIRealPoint{p.h, -p.v}; }

// The curve from segment a to segment b, in host coordinates.
AIRealBezier curve(const PathSegment& a, const PathSegment& b) {
  return AIRealBezier{hostPoint(a.p), hostPoint(a.out), hostPoint(b.in), hostPoint(b.p)};
}

// Calls f(curve) for each curve of the path; an open path of two anchors or
// more also gives its closing chord when `withChord`.
template <class F>
void eachCurve(const PathData& path, bool withChord, F&& f) {
  const auto& s = path.segments;
  if (s.size() < 2) return;
  for (size_t i = 0; i + 1 < s.size(); ++i) f(curve(s[i], s[i + 1]));
  if (path.closed) {
    f(curve(s.back(), s.front()));
  } else if (withChord) {
    const AIRealPoint from = hostPoint(s.back().p), to = hostPoint(s.front().p);
    f(AIRealBezier{from, from, to, to});
  }
}

AIErr getSegmentCount(AIArtHandle art, ai_int16* count) {
  VH_ENTER(kSuite, kVersion, 0);
  const PathData* path = livePath(art);
  if (!path || !count) return kSPBadParameterError;
  *count = static_cast<ai_int16>(path->segments.size());
  return kNoErr;
}

AIErr getSegments(AIArtHandle art, ai_int16 start, ai_int16 count, AIPathSegment* segments) {
  VH_ENTER(kSuite, kVersion, 2);
  const PathData* path = livePath(art);
  if (!path || !segments || start < 0 || count < 0 ||
      static_cast<size_t>(start) + static_cast<size_t>(count) > path->segments.size())
    return kSPBadParameterError;
  for (ai_int16 i = 0; i < count; ++i) {
    const PathSegment& s = path->segments[static_cast<size_t>(start + i)];
    segments[i] = AIPathSegment{hostPoint(s.p), hostPoint(s.in), hostPoint(s.out), s.corner ? 1 : 0};
  }
  return kNoErr;
}

AIErr getClosed(AIArtHandle art, AIBoolean* closed) {
  VH_ENTER(kSuite, kVersion, 6);
  const PathData* path = livePath(art);
  if (!path || !closed) return kSPBadParameterError;
  *closed = path->closed ? 1 : 0;
  return kNoErr;
}

AIErr getGuide(AIArtHandle art, AIBoolean* guide) {
  VH_ENTER(kSuite, kVersion, 8);
  const PathData* path = livePath(art);
  if (!path || !guide) return kSPBadParameterError;
  *guide = path->guide ? 1 : 0;
  return kNoErr;
}

// The area of the outline closed by its chord when open: positive when the
// anchors run counter-clockwise (y up).
AIErr getArea(AIArtHandle art, AIReal* area) {
  VH_ENTER(kSuite, kVersion, 16);
  const PathData* path = livePath(art);
  if (!path || !area) return kSPBadParameterError;
  double sum = 0;
  eachCurve(*path, true, [&](const AIRealBezier& b) { sum += bezierSweptArea(b); });
  *area = sum;
  return kNoErr;
}

AIErr getLength(AIArtHandle art, AIReal* length, AIReal flatness) {
  VH_ENTER(kSuite, kVersion, 17);
  const PathData* path = livePath(art);
  if (!path || !length) return kSPBadParameterError;
  double sum = 0;
  eachCurve(*path, false, [&](const AIRealBezier& b) { sum += bezierLength(b, flatness); });
  *length = sum;
  return kNoErr;
}

AIPathSuite makeSuite() {
  AIPathSuite s = unbuiltSuite<AIPathSuite>();
  s.GetPathSegmentCount = getSegmentCount;
  s.GetPathSegments = getSegments;
  s.GetPathClosed = getClosed;
  s.GetPathGuide = getGuide;
  s.GetPathArea = getArea;
  s.GetPathLength = getLength;
  return s;
}

const AIPathSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPath
}  // namespace
}  // namespace vhost
