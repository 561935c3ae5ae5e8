#include "qdnaipHitData.h"

#include <AIArt.h>
#include <AIExpand.h>
#include <AIGroup.h>
#include <AIMatchingArt.h>
#include <AIPath.h>
#include <AIPluginGroup.h>
#include <IText.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipArtPath.h"
#include "qdnaipBezier.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLayer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipTextRange.h"

namespace qdn {
namespace aip {

namespace {

// The starting "best" of every search: a point farther than any art.
constexpr double kFar = 3.4028234663852886e38;
// The parameters that an anchor of an open path reports: just inside its
// curve, so that a tool moving along the path stays on that curve.
constexpr double kFirstAnchorParameter = 9.999999999999999e-05;
constexpr double kLastAnchorParameter = 0.9999;
// The curve scan's step of t, and the narrowing search's limits.
constexpr double kScanStep = 9.999999999999999e-06;
constexpr double kNarrowestSpan = 1e-6;
// The tolerance (in screen points) of the hit test that finds a glyph.
constexpr double kGlyphTolerance = 2.0;

typedef std::vector<std::unique_ptr<HitData>> Results;

// Where the anchors and handles of the paths an art holds lie: a search for
// handles passes over the art when the point is farther than the tolerance
// from the box around them (a handle may stand outside the art's bounds,
// never outside this box). The box takes in locked and hidden art too,
// which no search finds: it may only be larger for them. Art whose results
// the host makes (plug-in groups) may hold them anywhere. Worked out once for each art per hit test, from the
// paths' segments, in the host's coordinates.
class ControlBoxes {
 public:
  // Whether the point lies within `tolerance` of the box of the art's
  // anchors and handles.
  bool near(const Art& art, const ArtboardPoint& p, double tolerance) {
    if (scale_ == 0) scale_ = documentScaleFactor();
    if (!std::isfinite(scale_) || scale_ == 0) return true;  // no box to measure by
    const Box box = of(art.artHandle());
    const AIRealPoint at = hostPointFromArtboard(p, scale_);
    const double reach = tolerance / std::abs(scale_);
    return at.h >= box.left - reach && at.h <= box.right + reach && at.v >= box.bottom - reach &&
           at.v <= box.top + reach;
  }

 private:
  struct Box {
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;  // none
    void add(double h, double v) {
      left = std::min(left, h);
      right = std::max(right, h);
      bottom = std::min(bottom, v);
      top = std::max(top, v);
    }
    void add(const Box& other) {
      left = std::min(left, other.left);
      right = std::max(right, other.right);
      bottom = std::min(bottom, other.bottom);
      top = std::max(top, other.top);
    }
  };
  Box of(AIArtHandle art);
  Box ofPath(AIArtHandle path);

  const AIArtSuite* arts_ = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  const AIPathSuite* paths_ = suite(sAIPath, kAIPathSuite, kAIPathSuiteVersion);
  double scale_ = 0;  // the document's, once asked for
  std::unordered_map<AIArtHandle, Box> known_;
  std::vector<AIPathSegment> segments_;
};

ControlBoxes::Box ControlBoxes::of(AIArtHandle art) {
  const auto found = known_.find(art);
  if (found != known_.end()) return found->second;
  Box box;
  ASInt16 type = kUnknownArt;
  if (!arts_) return Box{-HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL};
  raiseRefused(arts_->ArtType(art, &type));
  switch (type) {
    // A path is read once more when the search comes to it, rather than
    // kept: the search comes to few of them.
    case kPathArt: return ofPath(art);
    case kGroupArt:
    case kMeshArt:
    case kCompoundPathArt: {
      AIArtHandle child = nullptr;
      raiseRefused(arts_->FirstChild(art, &child));
      while (child) {
        box.add(of(child));
        raiseRefused(arts_->NextSibling(child, &child));
      }
      break;
    }
    case kPluginGroupArt: box = Box{-HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL}; break;
    default: break;
  }
  known_.emplace(art, box);
  return box;
}

ControlBoxes::Box ControlBoxes::ofPath(AIArtHandle path) {
  Box box;
  ai_int16 count = 0;
  if (!paths_) return Box{-HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL};
  raiseRefused(paths_->GetPathSegmentCount(path, &count));
  if (count <= 0) return box;
  segments_.resize(static_cast<size_t>(count));
  raiseRefused(paths_->GetPathSegments(path, 0, count, segments_.data()));
  for (const AIPathSegment& seg : segments_) {
    box.add(seg.p.h, seg.p.v);
    box.add(seg.in.h, seg.in.v);
    box.add(seg.out.h, seg.out.v);
  }
  return box;
}

struct Search {
  ArtboardPoint p;
  uint32_t request;
  double tolerance;
  bool firstOnly;
  ControlBoxes* controls;
};

ArtboardPoint far() { return ArtboardPoint(kFar, kFar); }

// The questions a hit test decides by: a refusal read as "unlocked",
// "visible", "no group" or "no box" would hit art that cannot be hit or miss
// art that lies under the point, so each is raised.
bool lockedOrHidden(const Art& art) {
  AIErr refused = kNoErr;
  const bool answer = art.hostAttribute(kArtLocked | kArtHidden, &refused);
  raiseRefused(refused);
  return answer;
}

int32_t typeOf(const Art& art) {
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  raiseRefused(refused);
  return type;
}

bool layerGroup(const Art& art) {
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  ASBoolean layer = false;
  if (!arts) return false;
  raiseRefused(arts->IsLayerGroup(art.artHandle(), &layer));
  return layer != 0;
}

bool clipGroup(const Art& art, int32_t type) {
  const AIGroupSuite* groups = suite(sAIGroup, kAIGroupSuite, kAIGroupSuiteVersion);
  ASBoolean clipped = false;
  if (type != kGroupArt || !groups) return false;
  raiseRefused(groups->GetGroupClipped(art.artHandle(), &clipped));
  return clipped != 0;
}

// Whether clipping mask `mask`, found inside clip group `group`, is one of
// that group's own masks: a mask of a clip group nested inside `group`
// clips only what that group holds, and a path inside a compound path that
// is itself a mask is tested with the compound as a whole.
bool ownMaskOf(const Art& mask, const Art& group) {
  AIErr refused = kNoErr;
  const bool path = typeOf(mask) == kPathArt;
  std::unique_ptr<Art> a(mask.parent());
  while (a && !(*a == &group)) {
    const int32_t type = typeOf(*a);
    if (clipGroup(*a, type)) return false;
    if (path && type == kCompoundPathArt && a->hostAttribute(kArtIsClipMask, &refused)) return false;
    raiseRefused(refused);
    a.reset(a->parent());
  }
  return true;
}

// Whether `p` is inside every clipping mask of clip group `group`.
bool insideMasksOf(const Art& group, const ArtboardPoint& p, double tolerance) {
  const AIMatchingArtSpec specs[] = {{kPathArt, 0, kArtIsClipMask, kArtIsClipMask},
                                     {kCompoundPathArt, 0, kArtIsClipMask, kArtIsClipMask},
                                     {kTextFrameArt, 0, kArtIsClipMask, kArtIsClipMask}};
  // The masks the host would not name are no absence of masks.
  AIErr refused = kNoErr;
  const MatchedArt masks = group.matchingArt(specs, 3, &refused);
  raiseRefused(refused);
  if (masks)
    for (Art* mask : *masks)
      if (ownMaskOf(*mask, group) && !HitData::clipMaskContains(mask, p, tolerance)) return false;
  return true;
}

// Whether `p` is inside the masks of each clip group that holds `art`, on
// its way up to its layer: a clip group's masks clip what that group holds,
// and nothing beside it.
bool passesClip(const Art& art, const ArtboardPoint& p, double tolerance) {
  std::unique_ptr<Art> a(art.parent());
  while (a && !layerGroup(*a)) {
    if (clipGroup(*a, typeOf(*a)) && !insideMasksOf(*a, p, tolerance)) return false;
    a.reset(a->parent());
  }
  return true;
}

// A result of `kind` over a new clone of `art`, which it owns from the
// start: a failure on the way leaves neither behind.
std::unique_ptr<HitData> newHit(int32_t kind, const ArtboardPoint& p, const Art& art, int16_t pointIndex,
                                int16_t segmentIndex, double parameter) {
  std::unique_ptr<Art> clone(art.clone());
  std::unique_ptr<HitData> hit(new HitData(1, kind, p, clone.get(), pointIndex, segmentIndex, parameter));
  clone.release();
  return hit;
}

std::unique_ptr<HitData> wholeObjectHit(const Art& art, const ArtboardPoint& p) {
  return newHit(kHitFill, p, art, 0, 0, 0);
}

// The nearest point of curve `b` to `p` within the tolerance; false when the
// curve does not come that near. Every part of the curve whose control box
// meets the tolerance box is followed down by exact halves (each held by its
// own control box), so that a curve that passes near the point more than
// once, as a loop does, is searched at each pass; a part whose control
// polygon is no longer than the tolerance is scanned at the fixed step of t
// for the nearest point of the curve. The points are the curve's own,
// computed here from its polynomial.
bool nearestOnCurve(const Bezier& b, const Search& s, const ArtboardRect& box, ArtboardPoint& outPoint,
                    double& outT) {
  struct Part {
    CubicCurve curve;
    double from, to;
  };
  const CubicCurve whole{{b.startPoint(), b.controlPoint1(), b.controlPoint2(), b.endPoint()}};
  // B(t) = ((c3 t + c2) t + c1) t + c0 per coordinate, relative to p.
  const ArtboardPoint(&q)[4] = whole.p;
  const double c0x = q[0].x - s.p.x, c1x = 3 * (q[1].x - q[0].x), c2x = 3 * (q[0].x - 2 * q[1].x + q[2].x),
               c3x = q[3].x - q[0].x + 3 * (q[1].x - q[2].x);
  const double c0y = q[0].y - s.p.y, c1y = 3 * (q[1].y - q[0].y), c2y = 3 * (q[0].y - 2 * q[1].y + q[2].y),
               c3y = q[3].y - q[0].y + 3 * (q[1].y - q[2].y);
  const double reach = s.tolerance * s.tolerance;
  double best = kFar;  // squared distances from here on
  bool found = false;
  std::vector<Part> pending{{whole, 0, 1}};
  while (!pending.empty()) {
    const Part part = pending.back();
    pending.pop_back();
    if (!part.curve.controlBox().overlaps(box)) continue;
    if (part.curve.polygonLength() > s.tolerance && part.to - part.from > kNarrowestSpan) {
      // The first half is taken first: the parts are scanned in order of t.
      const double mid = (part.from + part.to) / 2;
      Part first{{}, part.from, mid}, second{{}, mid, part.to};
      part.curve.halves(first.curve, second.curve);
      pending.push_back(second);
      pending.push_back(first);
      continue;
    }
    // Along the part up to the point where the curve turns away again.
    double nearest = kFar;
    for (double t = part.from; t < part.to; t += kScanStep) {
      const double dx = ((c3x * t + c2x) * t + c1x) * t + c0x, dy = ((c3y * t + c2y) * t + c1y) * t + c0y;
      const double d = dx * dx + dy * dy;
      if (d > reach) continue;
      if (!(d < nearest)) break;
      nearest = d;
      if (d < best) {
        best = d;
        outPoint = ArtboardPoint(s.p.x + dx, s.p.y + dy);
        outT = t;
        found = true;
      }
    }
  }
  return found;
}

// The point of the straight curve `b` nearest to `p`, when that is within the
// tolerance: where its line crosses the normal through `p`, or, where they
// cross beyond an end, that end (the line goes on, the curve does not).
bool nearestOnLine(const Bezier& b, const Search& s, ArtboardPoint& outPoint, double& outT) {
  const ArtboardPoint q = s.p.move(10, b.normalAngle(0.5));
  ArtboardPoint x;
  if (!b.startPoint().lineIntersection(b.endPoint(), s.p, q, x)) return false;
  const double span = b.startPoint().distanceTo(b.endPoint());
  if (x.distanceTo(b.endPoint()) > span)
    x = b.startPoint();
  else if (x.distanceTo(b.startPoint()) > span)
    x = b.endPoint();
  if (x.distanceTo(s.p) > s.tolerance) return false;
  outPoint = x;
  outT = b.parameterAtLength(b.startPoint().distanceTo(x));
  return true;
}

// The path test: its nearest anchor or handle, else its nearest curve, else
// its fill. A member of a compound path has no fill of its own: the compound
// path's fill is tested whole (compoundFillHit).
HitData* hitPath(const Art& art, const Search& s, bool clip, bool member) {
  const ArtPath path(&art);
  if (path.isGuide() && !(s.request & kHitGuides)) return nullptr;
  const double tol = s.tolerance;
  ArtboardPoint anchor = far(), in = far(), out = far();
  int16_t anchorIndex = -1, inIndex = -1, outIndex = -1;
  if (s.request & (kHitAnchors | kHitInHandles | kHitOutHandles)) {
    // All of them in one read: a search for handles reads the paths whose
    // bounds miss the point too.
    std::vector<PathSegPoint> all(static_cast<size_t>(std::max<int16_t>(path.segmentCount(), 0)));
    if (!all.empty()) path.segments(0, static_cast<int16_t>(all.size()), all.data());
    for (int16_t i = 0; i < static_cast<int16_t>(all.size()); ++i) {
      const PathSegPoint& seg = all[static_cast<size_t>(i)];
      const double d = seg.p.distanceTo(s.p);
      if ((s.request & kHitAnchors) && d < tol && d < anchor.distanceTo(s.p)) {
        anchor = seg.p;
        anchorIndex = i;
      }
      const double dIn = seg.in.distanceTo(s.p);
      if (seg.in.distanceTo(seg.p) >= tol && (s.request & kHitInHandles) && dIn < tol && dIn < in.distanceTo(s.p)) {
        in = seg.in;
        inIndex = i;
      }
      const double dOut = seg.out.distanceTo(s.p);
      if (seg.out.distanceTo(seg.p) >= tol && (s.request & kHitOutHandles) && dOut < tol &&
          dOut < out.distanceTo(s.p)) {
        out = seg.out;
        outIndex = i;
      }
    }
  }
  ArtboardPoint onCurve = far();
  int16_t curveIndex = -1;
  double curveT = 0;
  if (anchorIndex < 0 && (s.request & kHitCurves)) {
    const ArtboardRect box(s.p.x - tol, s.p.y - tol, s.p.x + tol, s.p.y + tol);
    const int16_t count = path.bezierCount();
    for (int16_t i = 0; i < count && curveIndex < 0; ++i) {
      const std::unique_ptr<Bezier> b(path.bezier(i));
      if (!b || !b->bounds().overlaps(box)) continue;
      const bool found = b->isCurved() ? nearestOnCurve(*b, s, box, onCurve, curveT) : nearestOnLine(*b, s, onCurve, curveT);
      if (found) curveIndex = i;
    }
  }
  bool inside = false;
  if (!member && (s.request & kHitFills)) {
    const FilledOutline shape(art);
    inside = shape.painted() && shape.contains(s.p);
  }

  ArtboardPoint chosen = far();
  int32_t kind = kHitNone;
  int16_t index = 0;
  auto consider = [&](int16_t found, const ArtboardPoint& point, int32_t candidateKind) {
    if (found >= 0 && point.distanceTo(s.p) < chosen.distanceTo(s.p)) {
      chosen = point;
      kind = candidateKind;
      index = found;
    }
  };
  consider(outIndex, out, kHitOutHandle);
  consider(inIndex, in, kHitInHandle);
  consider(anchorIndex, anchor, kHitAnchor);
  consider(curveIndex, onCurve, kHitCurve);
  if (kind == kHitNone) {
    if (!inside) return nullptr;
    kind = kHitFill;
    chosen = s.p;
  }
  if (clip && !passesClip(art, s.p, tol)) return nullptr;
  const bool onAnchor = kind == kHitAnchor || kind == kHitInHandle || kind == kHitOutHandle;
  return newHit(kind, chosen, art, onAnchor ? index : 0, kind == kHitCurve ? index : 0, kind == kHitCurve ? curveT : 0)
      .release();
}

void hitTestArt(const Art* art, const Search& s, bool clip, Results& results, bool member = false);

// Tests `first` and the siblings that follow it, collecting as a group does;
// `members` when they are the members of a compound path.
void hitTestSiblings(const Art* first, const Search& s, bool clip, Results& results, bool members = false) {
  const Art* child = first;
  std::unique_ptr<Art> held;
  while (child) {
    Results found;
    hitTestArt(child, s, clip, found, members);
    if (!found.empty()) {
      if (s.firstOnly) {
        results.push_back(std::move(found.front()));
        return;
      }
      for (auto& r : found) results.push_back(std::move(r));
    }
    held.reset(child->nextSibling());
    child = held.get();
  }
}

// A hit on the fill of compound path `art` at the point, by its fill rule
// over all its members: the result holds the first member that winds around
// the point; null outside the fill.
std::unique_ptr<HitData> compoundFillHit(const Art& art, const Search& s, bool clip) {
  const FilledOutline shape(art);
  if (!shape.painted() || !shape.contains(s.p)) return nullptr;
  size_t index = 0;
  for (std::unique_ptr<Art> child(art.firstChild()); child; child.reset(child->nextSibling())) {
    if (typeOf(*child) != kPathArt) continue;
    if (index < shape.memberCount() && shape.memberWinding(index, s.p) != 0) {
      if (clip && !passesClip(*child, s.p, s.tolerance)) return nullptr;
      return newHit(kHitFill, s.p, *child, 0, 0, 0);
    }
    ++index;
  }
  return nullptr;
}

// Whether art of `type` may hold paths: their handles may stand outside
// the art's bounds, which hold the curves alone.
bool mayHoldPaths(int32_t type) {
  switch (type) {
    case kGroupArt:
    case kMeshArt:
    case kCompoundPathArt:
    case kPathArt:
    case kPluginGroupArt: return true;
    default: return false;
  }
}

void hitTestArt(const Art* art, const Search& search, bool clip, Results& results, bool member) {
  if (!art || lockedOrHidden(*art)) return;
  // Outside the bounds only the handles of the paths the art holds are
  // searched for: the bounds hold everything else, but not the handles.
  Search s = search;
  if (!art->strokelessBoundsOrRaise().inset(-s.tolerance, -s.tolerance).containsPoint(s.p)) {
    s.request &= kHitInHandles | kHitOutHandles | kHitGuides;
    if (!(s.request & (kHitInHandles | kHitOutHandles)) || !mayHoldPaths(typeOf(*art))) return;
    if (!s.controls->near(*art, s.p, s.tolerance)) return;
  }
  const int32_t type = typeOf(*art);
  clip = clip || clipGroup(*art, type);
  switch (type) {
    case kGroupArt:
    case kMeshArt: {
      const std::unique_ptr<Art> first(art->firstChild());
      hitTestSiblings(first.get(), s, clip, results);
      return;
    }
    case kCompoundPathArt: {
      // One shape: its members' anchors, handles and curves first, then its
      // fill as a whole.
      const size_t before = results.size();
      const std::unique_ptr<Art> first(art->firstChild());
      hitTestSiblings(first.get(), s, clip, results, true);
      if ((s.firstOnly && results.size() > before) || !(s.request & kHitFills)) return;
      if (std::unique_ptr<HitData> hit = compoundFillHit(*art, s, clip)) results.push_back(std::move(hit));
      return;
    }
    case kPathArt:
      if (std::unique_ptr<HitData> hit{hitPath(*art, s, clip, member)}) results.push_back(std::move(hit));
      return;
    case kPlacedArt:
    case kRasterArt:
    case kTextFrameArt:
    case kSymbolArt:
      if (!clip || passesClip(*art, s.p, s.tolerance)) results.emplace_back(wholeObjectHit(*art, s.p));
      return;
    case kPluginGroupArt: {
      const AIPluginGroupSuite* groups = suite(sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
      AIArtHandle result = nullptr;
      if (!groups) return;
      raiseRefused(groups->GetPluginArtResultArt(art->artHandle(), &result));
      if (!result) return;
      const Art shown(result);
      hitTestSiblings(&shown, s, clip, results);
      return;
    }
    default: return;
  }
}

// The current document's current view's zoom; 0 without a view. The host's
// refusal of the view count, the view or the zoom is no view, and is raised.
double currentZoom(Document& document) {
  AIErr refused = kNoErr;
  const DocumentView* view = document.currentView(&refused);
  const double zoom = view ? view->hostZoom(&refused) : 0;
  raiseRefused(refused);
  return zoom;
}

bool drawsNoGlyph(uint32_t c, int length) {
  if (length == 1) return c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0);
  return (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x2060 || c == 0x3000;
}

}  // namespace

// --- Construction ---------------------------------------------------------------------

void HitData::clear() {
  request_ = 0;
  hit_ = 0;
  kind_ = kHitNone;
  point_ = ArtboardPoint();
  art_ = nullptr;
  pointIndex_ = 0;
  segmentIndex_ = 0;
  parameter_ = 0;
  bezier_ = nullptr;
  textRange_ = nullptr;
}

void HitData::copyResult(const HitData& other) {
  hit_ = other.hit_;
  kind_ = other.kind_;
  point_ = other.point_;
  art_ = other.art_ ? other.art_->clone() : nullptr;
  pointIndex_ = other.pointIndex_;
  segmentIndex_ = other.segmentIndex_;
  parameter_ = other.parameter_;
}

HitData::HitData(const Art* art, const ArtboardPoint& point, uint32_t request, double tolerance, bool scaleByZoom) {
  clear();
  request_ = request;
  point_ = point;
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  Document* document = app ? app->currentDocument(&refused) : nullptr;
  raiseRefused(refused);
  if (!document) return;
  tolerance = std::abs(tolerance);
  if (scaleByZoom) {
    // Without a view (or a zoom), the tolerance stays as given.
    const double zoom = currentZoom(*document);
    if (zoom > 0) tolerance /= zoom;
  }
  ControlBoxes controls;
  const Search search{point, request, tolerance, true, &controls};
  Results results;
  if (art) {
    hitTestArt(art, search, false, results);
  } else {
    // A layer the host would not give is no layer without art under the
    // point: it is raised.
    const int32_t count = document->layerCount(&refused);
    raiseRefused(refused);
    for (int32_t i = 0; i < count && results.empty(); ++i) {
      const std::unique_ptr<Layer> layer(document->layer(i, &refused));
      raiseRefused(refused);
      if (layer) hitTestArt(layer->groupArt(), search, false, results);
    }
  }
  if (results.empty()) return;
  copyResult(*results.front());
}

HitData::HitData(int32_t hit, int32_t kind, const ArtboardPoint& point, Art* art, int16_t pointIndex,
                 int16_t segmentIndex, double parameter) {
  clear();
  hit_ = hit;
  kind_ = kind;
  point_ = point;
  art_ = art;
  pointIndex_ = pointIndex;
  segmentIndex_ = segmentIndex;
  parameter_ = parameter;
}

HitData::HitData(const HitData& other) {
  clear();
  request_ = other.request_;
  // The curve's copy is held until the art's clone, the last allocation, is
  // made: a failure leaves neither.
  std::unique_ptr<Bezier> bezier(other.bezier_ ? new Bezier(*other.bezier_) : nullptr);
  copyResult(other);
  bezier_ = bezier.release();
  textRange_ = other.textRange_;
  retainWrapper(textRange_);
}

HitData::~HitData() {
  delete art_;
  delete bezier_;
  if (textRange_) textRange_->release();
}

// --- The result ---------------------------------------------------------------------

uint32_t HitData::request() const { return request_; }

bool HitData::isHit() const { return hit_ != 0 && art_ != nullptr; }

int32_t HitData::hitKind() const { return kind_; }

Art* HitData::art() const { return art_; }

int16_t HitData::pointIndex() const {
  if (!isHit()) return -1;
  switch (kind_) {
    case kHitAnchor:
    case kHitInHandle:
    case kHitOutHandle: return pointIndex_;
    case kHitCurve: return segmentIndex_;
    default: return -1;
  }
}

int16_t HitData::segmentIndex() const {
  if (!isHit()) return -1;
  switch (kind_) {
    case kHitAnchor:
    case kHitInHandle:
    case kHitOutHandle: {
      // The last anchor of an open path ends the curve before it.
      const ArtPath path(art_);
      if (path.isClosed() || pointIndex_ < path.segmentCount() - 1) return pointIndex_;
      return static_cast<int16_t>(pointIndex_ - 1);
    }
    case kHitCurve: return segmentIndex_;
    default: return -1;
  }
}

double HitData::parameter() const {
  if (!isHit()) return 0;
  switch (kind_) {
    case kHitAnchor:
    case kHitInHandle:
    case kHitOutHandle: {
      const ArtPath path(art_);
      if (path.isClosed()) return 0;
      if (pointIndex_ == 0) return kFirstAnchorParameter;
      if (pointIndex_ + 1 == path.segmentCount()) return kLastAnchorParameter;
      return 0;
    }
    case kHitCurve: return parameter_;
    default: return 0;
  }
}

ArtboardPoint HitData::hitPoint() const { return point_; }

// A hit on a fill or on a whole object is on no curve (its segment index is
// -1): it has no curve to give, rather than one of the art's made up from
// that index.
Bezier* HitData::bezier() {
  delete bezier_;
  bezier_ = nullptr;
  if (!isHit() || segmentIndex() < 0) return nullptr;
  bezier_ = art_->path()->bezier(segmentIndex());
  return bezier_;
}

bool HitData::hitPointIfHit(ArtboardPoint& out) const {
  if (!isHit()) return false;
  out = point_;
  return true;
}

bool HitData::hitPointIfKind(int32_t kind, ArtboardPoint& out) const {
  return kind == kind_ && hitPointIfHit(out);
}

bool HitData::clipMaskContains(const Art* art, const ArtboardPoint& p, double tolerance) {
  if (!art) return false;
  // The mask's type and the text frame's bounds, refused, are raised: a
  // neutral answer would make the clipped art under the point a hit.
  switch (raisedRead([art](AIErr* refused) { return art->hostArtType(refused); })) {
    // A mask clips to its shape by its fill rule; a compound mask to the
    // shape all its members make.
    case kPathArt:
    case kCompoundPathArt: return FilledOutline(*art).contains(p);
    case kTextFrameArt: return art->strokelessBoundsOrRaise().inset(-tolerance, -tolerance).containsPoint(p);
    default: return true;
  }
}

// --- The character under the point -----------------------------------------------------

int32_t HitData::glyphIndex(const Art& outlines) const {
  // The glyph whose fill holds the point is the one under it; only where
  // none does, the first whose outline passes within the tolerance: small
  // glyphs lie within the tolerance of their neighbours.
  std::unique_ptr<const HitData> under(new HitData(&outlines, point_, kHitFills, 0, false));
  if (!under->isHit()) under.reset(new HitData(&outlines, point_, kHitAllButGuides, kGlyphTolerance, true));
  const HitData& hit = *under;
  int32_t position = 0;
  int32_t nearest = -1;
  ArtboardPoint nearestCentre = far();
  // Glyphs count from the last child backward.
  for (std::unique_ptr<Art> child(outlines.lastChild()); child; child.reset(child->previousSibling()), ++position) {
    if (hit.isHit()) {
      if (*child == hit.art()) return position;
      AIErr refused = kNoErr;
      const int32_t type = child->hostArtType(&refused);
      raiseRefused(refused);
      if (type != kCompoundPathArt) continue;
      for (std::unique_ptr<Art> part(child->firstChild()); part; part.reset(part->nextSibling()))
        if (*part == hit.art()) return position;
    } else {
      const ArtboardPoint centre = child->strokelessBoundsOrRaise().center();
      if (centre.distanceTo(point_) < nearestCentre.distanceTo(point_)) {
        nearestCentre = centre;
        nearest = position;
      }
    }
  }
  return hit.isHit() ? -1 : nearest;
}

// Every host question on the way is the character's: one the host refused
// is raised, never read as "no character".
TextRange* HitData::textRange() {
  if (textRange_) return textRange_;
  if (!isHit()) return nullptr;
  AIErr refused = kNoErr;
  const int32_t type = art_->hostArtType(&refused);
  raiseRefused(refused);
  if (type != kTextFrameArt) return nullptr;
  // The outlines are made from a copy just above the frame, so that the
  // document keeps its layers (placing the copy above all art may have to
  // add a layer when every layer is locked or hidden) and its order; the
  // copy is disposed of before this returns, on every way out. A disposal
  // the host refused is asked once more; refused again, it is raised, as
  // the copy is still in the user's document.
  DocumentCopy outlines(art_->hostDuplicate(kPlaceAbove, art_, &refused));
  raiseRefused(refused);
  if (!outlines) return nullptr;
  int32_t glyph = -1;
  if (outlines->hostExpand(kExpandText, 1, &refused) && outlines->hostArtType(&refused) == kGroupArt) {
    const std::unique_ptr<Art> last(outlines->lastChild());
    if (last) glyph = glyphIndex(*outlines.get());
  }
  raiseRefused(refused);
  if (!outlines.dispose(&refused) && !outlines.dispose(&refused)) raiseRefused(refused);
  if (glyph < 0) return nullptr;
  struct GiveBack {
    void operator()(TextRange* range) const noexcept { range->release(); }
  };
  std::unique_ptr<TextRange, GiveBack> whole(art_->textArt()->textRange(&refused));
  raiseRefused(refused);
  if (!whole) return nullptr;
  // The glyph's character is found in the frame's text as the host keeps
  // it, so that its place is the host's offset from where the frame's text
  // starts in its story (a pair's two units and a break's two counted as the
  // host counts them), and the range set over it is one of its own: the
  // frame's whole text may be one host range that others hold too, which
  // keeps its stretch.
  const std::u16string units = whole->units();
  const auto [first, second] = unitsOfCharacter(units, characterOfGlyph(fromWideString(units).c_str(), glyph));
  const int32_t shown = whole->sdk().GetStart();
  std::unique_ptr<TextRange, GiveBack> range(whole->duplicate());
  if (!range) return nullptr;
  range->setRange(shown + first, shown + second);
  textRange_ = range.release();
  return textRange_;
}

int32_t characterOfGlyph(const char* text, int32_t glyph) {
  int32_t c = glyph;
  const size_t size = text ? std::strlen(text) : 0;
  size_t at = 0;
  for (int32_t index = 0; at < size && index <= c; ++index) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    if (at + length > size) length = static_cast<int>(size - at);
    uint32_t code = lead;
    if (length > 1) {
      code = lead & (0x7F >> length);
      for (int i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    if (drawsNoGlyph(code, length)) ++c;
    at += length;
  }
  return c;
}

}  // namespace aip
}  // namespace qdn
