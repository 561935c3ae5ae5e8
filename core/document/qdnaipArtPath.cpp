#include "qdnaipArtPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
  const int16_t c = bezierCount();
  for (int16_t i = 0; i < c; ++i) {
    PathSegPoint ends[2];
    bezierSegments(i, 1, ends);
    sum += crossings(CubicCurve{{ends[0].p, ends[0].out, ends[1].in, ends[1].p}}, p, 0);
  }
  return sum / 2;
}

bool ArtPath::containsPoint(const ArtboardPoint& p) const {
  if (segmentCount() <= 0 || !art_->strokelessBoundsOrRaise().containsPoint(p)) return false;
  return windingNumber(p) % 2 != 0;
}

}  // namespace aip
}  // namespace qdn
