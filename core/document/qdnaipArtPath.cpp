#include "qdnaipArtPath.h"

#include <AIArt.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipBezier.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

constexpr double kFlatness = 0.009999999776482582;

const AIPathSuite* pathSuite() { return suite(sAIPath, kAIPathSuite, kAIPathSuiteVersion); }
const AIPathStyleSuite* pathStyleSuite() { return suite(sAIPathStyle, kAIPathStyleSuite, kAIPathStyleSuiteVersion); }

// The signed weight of the chord from a to b crossing the ray from p toward
// negative x: 2 upward, -2 downward, half that when p is level with an end.
int chordCrossing(const ArtboardPoint& a, const ArtboardPoint& b, const ArtboardPoint& p) {
  if (a.y == b.y || p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) return 0;
  int weight = b.y > a.y ? 2 : -2;
  if (p.y == a.y || p.y == b.y) weight /= 2;
  if (p.x < std::min(a.x, b.x)) return 0;
  if (p.x > std::max(a.x, b.x)) return weight;
  const double chordX = (a.x - b.x) / (a.y - b.y) * (p.y - b.y) + b.x;
  return p.x > chordX ? weight : 0;
}

// The weighted crossings of the curve (c[0] .. c[3]) with the ray from p,
// halving the curve until it is flat enough to count as its chord.
int crossings(const CubicCurve& curve, const ArtboardPoint& p, int depth) {
  const ArtboardPoint (&c)[4] = curve.p;
  double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const ArtboardPoint& q : c) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  if (p.y < minY || p.y > maxY || p.x < minX) return 0;
  if (p.x > maxX || depth >= 40) return chordCrossing(c[0], c[3], p);
  const double v = (std::abs(maxX) + std::abs(minX) + std::abs(minY) + std::abs(maxY)) / 4e7;
  if (v == 0) return 0;
  if (c[0] != c[3]) {
    const ArtboardPoint chord = c[3] - c[0];
    const ArtboardPoint u = chord.dividedByScalar(std::sqrt(chord.dot(chord)));
    const ArtboardPoint n(u.y, -u.x);
    const bool monotonic = u.dot(c[3]) > u.dot(c[2]) && u.dot(c[2]) > u.dot(c[1]) && u.dot(c[1]) > u.dot(c[0]);
    if (monotonic && std::abs(n.dot(c[3]) - n.dot(c[1])) < v && std::abs(n.dot(c[3]) - n.dot(c[2])) < v)
      return chordCrossing(c[0], c[3], p);
  } else if (maxX - minX < v && maxY - minY < v) {
    return chordCrossing(c[0], c[3], p);
  }
  CubicCurve left, right;
  curve.halves(left, right);
  return crossings(right, p, depth + 1) + crossings(left, p, depth + 1);
}

}  // namespace

// --- PathSegPoint ------------------------------------------------------------------

PathSegPoint::PathSegPoint() : corner(false) {}

PathSegPoint::PathSegPoint(const PathSegPoint& s) : p(s.p), in(s.in), out(s.out), corner(s.corner) {}

PathSegPoint::~PathSegPoint() = default;

void PathSegPoint::setFromHostSegment(const AIPathSegment& s) {
  p = ArtboardPoint(s.p);
  in = ArtboardPoint(s.in);
  out = ArtboardPoint(s.out);
  corner = s.corner != 0;
}

PathSegPoint& PathSegPoint::operator=(const PathSegPoint& s) {
  p = s.p;
  in = s.in;
  out = s.out;
  corner = s.corner;
  return *this;
}

AIPathSegment PathSegPoint::hostSegment() const {
  return AIPathSegment{p.hostPoint(), in.hostPoint(), out.hostPoint(), corner ? 1 : 0};
}

bool PathSegPoint::isCurvedTo(const PathSegPoint& next) const {
  return !(p.equalWithin(out, 0.01) && next.p.equalWithin(next.in, 0.01));
}

// --- ArtPath ------------------------------------------------------------------------

ArtPath::ArtPath(const Art* art) : art_(art) {
  pathSuite();
  pathStyleSuite();
}

// The path's geometry is what hit tests, measures and curves are built on:
// an answer the host refused (no anchors, an open path, anchors at the
// origin) would find art where none lies and miss what is there, so each
// refusal is raised.

int16_t ArtPath::segmentCount() const {
  const AIPathSuite* paths = pathSuite();
  ai_int16 count = 0;
  if (!paths) return 0;
  raiseRefused(paths->GetPathSegmentCount(art_->artHandle(), &count));
  return count;
}

bool ArtPath::isClosed() const {
  const AIPathSuite* paths = pathSuite();
  AIBoolean closed = 0;
  if (!paths) return false;
  raiseRefused(paths->GetPathClosed(art_->artHandle(), &closed));
  return closed != 0;
}

bool ArtPath::isGuide() const {
  const AIPathSuite* paths = pathSuite();
  AIBoolean guide = 0;
  if (!paths) return false;
  raiseRefused(paths->GetPathGuide(art_->artHandle(), &guide));
  return guide != 0;
}

int16_t ArtPath::bezierCount() const {
  const int16_t n = segmentCount();
  if (isClosed()) return n;
  return n > 0 ? static_cast<int16_t>(n - 1) : 0;
}

void ArtPath::segments(int16_t start, int16_t count, PathSegPoint* out) const {
  const int16_t n = segmentCount();
  const AIPathSuite* paths = pathSuite();
  if (n <= 0 || !paths || !out) return;
  start = std::clamp<int16_t>(start, 0, static_cast<int16_t>(n - 1));
  count = std::clamp<int16_t>(count, 0, n);
  std::vector<AIPathSegment> host(static_cast<size_t>(count));
  if (count == 0) return;
  raiseRefused(paths->GetPathSegments(art_->artHandle(), start, count, host.data()));
  const double scale = documentScaleFactor();
  for (int16_t i = 0; i < count; ++i) {
    out[i].setFromHostSegment(host[static_cast<size_t>(i)]);
    out[i].p.timesScalarInPlace(scale);
    out[i].in.timesScalarInPlace(scale);
    out[i].out.timesScalarInPlace(scale);
  }
}

void ArtPath::bezierSegments(int16_t i, int16_t count, PathSegPoint* out) const {
  const int16_t n = segmentCount();
  const int16_t c = bezierCount();
  if (n <= 0 || !out) return;
  if (c == 0) {
    // An open path of one anchor: the curve that stays on it.
    segments(0, 1, out);
    out[1] = out[0];
    return;
  }
  const bool closed = isClosed();
  i = std::clamp<int16_t>(i, closed ? -1 : 0, static_cast<int16_t>(c - 1));
  if (closed && (i == -1 || (count == 1 && i == c - 1))) {
    segments(static_cast<int16_t>(n - 1), 1, out);
    segments(0, 1, out + 1);
    return;
  }
  const int16_t counted = std::clamp<int16_t>(count, 1, static_cast<int16_t>(c - i));
  if (!closed) {
    segments(i, static_cast<int16_t>(counted + 1), out);
    return;
  }
  if (i + counted < c) {
    segments(i, static_cast<int16_t>(counted + 1), out);
  } else {
    // The run ends with the closing curve, which ends on the first anchor.
    segments(i, counted, out);
    segments(0, 1, out + counted);
  }
}

Bezier* ArtPath::bezier(int16_t i) const {
  const int16_t c = bezierCount();
  if (i > c - 1) i = static_cast<int16_t>(c - 1);
  PathSegPoint ends[2];
  bezierSegments(i, 1, ends);
  return new Bezier(ends[0], ends[1]);
}

double ArtPath::area() const {
  const AIPathSuite* paths = pathSuite();
  AIReal area = 0;
  if (!paths) return 0;
  raiseRefused(paths->GetPathArea(art_->artHandle(), &area));
  const double scale = documentScaleFactor();
  return area * scale * scale;
}

double ArtPath::length() const {
  const AIPathSuite* paths = pathSuite();
  AIReal length = 0;
  if (!paths) return 0;
  raiseRefused(paths->GetPathLength(art_->artHandle(), &length, kFlatness));
  return length * documentScaleFactor();
}

void ArtPath::pathStyle(AIPathStyle& out) const {
  std::memset(&out, 0, sizeof out);
  out.fill.color.kind = 6;
  out.stroke.color.kind = 6;
  out.resolution = 800.0;
  const AIPathStyleSuite* styles = pathStyleSuite();
  AIBoolean advancedFill = 0;
  if (styles) raiseRefused(styles->GetPathStyle(art_->artHandle(), &out, &advancedFill));
  out.stroke.width *= documentScaleFactor();
}

int32_t ArtPath::windingNumber(const ArtboardPoint& p) const {
  const int16_t n = segmentCount();
  if (n < 1) return 0;
  if (n == 1) {
    PathSegPoint only;
    segments(0, 1, &only);
    return p.equalWithin(only.p, 1e-6) ? 1 : 0;
  }
  int32_t sum = 0;
  for (const CubicCurve& c : curves(false)) sum += crossings(c, p, 0);
  return sum / 2;
}

bool ArtPath::containsPoint(const ArtboardPoint& p) const {
  if (segmentCount() <= 0 || !art_->strokelessBoundsOrRaise().containsPoint(p)) return false;
  return windingNumber(p) % 2 != 0;
}

std::vector<CubicCurve> ArtPath::curves(bool closed) const {
  const int16_t n = segmentCount();
  std::vector<CubicCurve> out;
  if (n <= 0) return out;
  std::vector<PathSegPoint> s(static_cast<size_t>(n));
  segments(0, n, s.data());
  const bool ownClosing = isClosed();
  for (size_t i = 0; i + 1 < s.size(); ++i) out.push_back(CubicCurve{{s[i].p, s[i].out, s[i + 1].in, s[i + 1].p}});
  if (n > 1 && (closed || ownClosing)) {
    const PathSegPoint& last = s.back();
    const PathSegPoint& first = s.front();
    // An open path is closed by a straight curve; a closed path by its own.
    out.push_back(ownClosing ? CubicCurve{{last.p, last.out, first.in, first.p}}
                             : CubicCurve{{last.p, last.p, first.p, first.p}});
  }
  return out;
}

// --- FilledOutline --------------------------------------------------------------------

FilledOutline::FilledOutline(const Art& art) {
  AIErr refused = kNoErr;
  const int32_t type = art.hostArtType(&refused);
  raiseRefused(refused);
  bool styled = false;
  auto add = [&](const Art& path) {
    const ArtPath facet(&path);
    if (!styled) {
      AIPathStyle style{};
      facet.pathStyle(style);
      painted_ = style.fillPaint != 0;
      evenOdd_ = style.evenodd != 0;
      styled = true;
    }
    Member member;
    member.single = facet.segmentCount() == 1;
    if (member.single) {
      PathSegPoint only;
      facet.segments(0, 1, &only);
      member.curves.push_back(CubicCurve{{only.p, only.p, only.p, only.p}});
    } else {
      member.curves = facet.curves(true);
    }
    members_.push_back(std::move(member));
  };
  if (type == kPathArt) {
    add(art);
  } else if (type == kCompoundPathArt) {
    for (std::unique_ptr<Art> child(art.firstChild()); child; child.reset(child->nextSibling())) {
      const int32_t childType = child->hostArtType(&refused);
      raiseRefused(refused);
      if (childType == kPathArt) add(*child);
    }
  }
}

int32_t FilledOutline::memberWinding(size_t i, const ArtboardPoint& p) const {
  const Member& member = members_[i];
  if (member.single) return p.equalWithin(member.curves.front().p[0], 1e-6) ? 1 : 0;
  int32_t sum = 0;
  for (const CubicCurve& c : member.curves) sum += crossings(c, p, 0);
  return sum / 2;
}

int32_t FilledOutline::winding(const ArtboardPoint& p) const {
  int32_t sum = 0;
  for (size_t i = 0; i < members_.size(); ++i) sum += memberWinding(i, p);
  return sum;
}

bool FilledOutline::contains(const ArtboardPoint& p) const { return filledBy(winding(p)); }

// The area is the integral of x dy around the boundary of what the fill
// covers: along every piece of every member across which the fill starts or
// stops (filled on its left and not on its right, or the other way), and
// along no piece that has the fill, or no fill, on both sides (a member
// inside a filled part of another under non-zero, or the shared edge of two
// members that touch). Each curve is taken in pieces, so that a piece that
// another member crosses counts only in part wrong.
double FilledOutline::area() const {
  constexpr int kPieces = 8;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const Member& member : members_)
    for (const CubicCurve& c : member.curves)
      for (const ArtboardPoint& q : c.p) {
        left = any ? std::min(left, q.x) : q.x;
        right = any ? std::max(right, q.x) : q.x;
        top = any ? std::min(top, q.y) : q.y;
        bottom = any ? std::max(bottom, q.y) : q.y;
        any = true;
      }
  const double extent = std::max(right - left, bottom - top);
  if (!(extent > 0)) return 0;
  double sum = 0;
  for (const Member& member : members_) {
    if (member.single) continue;
    for (const CubicCurve& c : member.curves)
      for (int k = 0; k < kPieces; ++k) {
        const CubicCurve piece = c.part(static_cast<double>(k) / kPieces, static_cast<double>(k + 1) / kPieces);
        const ArtboardPoint mid = piece.at(0.5);
        ArtboardPoint d = piece.derivativeAt(0.5);
        if (d.x == 0 && d.y == 0) d = piece.p[3] - piece.p[0];
        const double length = std::sqrt(d.dot(d));
        if (!(length > 0)) continue;
        // A step off the piece, clear of the flattening that the winding
        // number's crossings allow themselves at this distance from the
        // origin, and small beside the shape.
        const double step = std::max(1e-7 * extent, (std::abs(mid.x) + std::abs(mid.y)) / 5e6);
        const ArtboardPoint across(-d.y / length * step, d.x / length * step);
        const bool onLeft = contains(mid + across), onRight = contains(mid - across);
        if (onLeft != onRight) sum += onLeft ? piece.xdy() : -piece.xdy();
      }
  }
  return std::abs(sum);
}

}  // namespace aip
}  // namespace qdn
