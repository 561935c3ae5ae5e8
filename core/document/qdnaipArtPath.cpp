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


// --- The area a fill covers -----------------------------------------------------------

// A part of a curve along which y only rises or only falls: no two of its
// points are level, so it never crosses itself, and each y of its span is
// met once.
struct MonotoneRun {
  CubicCurve curve;
  double low, high;  // its span of y
  bool rising;       // y grows with t
};

// The parameters in (0, 1) where coordinate c of the curve turns, in order.
std::vector<double> turnsOf(double p0, double p1, double p2, double p3) {
  // The derivative over 3: a t^2 + b t + c.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
  std::vector<double> ts;
  const double scale = std::max({std::abs(a), std::abs(b), std::abs(c)});
  if (!(scale > 0)) return ts;
  if (std::abs(a) <= 1e-12 * scale) {
    if (std::abs(b) > 1e-12 * scale) ts.push_back(-c / b);
  } else {
    const double d = b * b - 4 * a * c;
    if (d >= 0) {
      // The root of the larger magnitude first, the other from the product
      // of the two: neither loses its digits to a cancellation.
      const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
      ts.push_back(q / a);
      if (q != 0) ts.push_back(c / q);
    }
  }
  std::vector<double> inside;
  for (const double t : ts)
    if (t > 0 && t < 1) inside.push_back(t);
  std::sort(inside.begin(), inside.end());
  return inside;
}

// Adds the runs of curve `c` to `runs`; level parts, which cover nothing
// between two values of y, are left out.
void addRuns(const CubicCurve& c, std::vector<MonotoneRun>& runs) {
  std::vector<double> cuts = turnsOf(c.p[0].y, c.p[1].y, c.p[2].y, c.p[3].y);
  cuts.push_back(1);
  double from = 0;
  for (const double to : cuts) {
    if (to > from) {
      const CubicCurve part = c.part(from, to);
      const double y0 = part.p[0].y, y1 = part.p[3].y;
      if (y0 != y1) runs.push_back(MonotoneRun{part, std::min(y0, y1), std::max(y0, y1), y1 > y0});
    }
    from = to;
  }
}

// Whether the curve lies along its chord within `tolerance`, its control
// points in order from its start to its end: it then runs along the chord
// and no further.
bool alongChord(const CubicCurve& c, double tolerance) {
  const ArtboardPoint chord = c.p[3] - c.p[0];
  const double span = std::sqrt(chord.dot(chord));
  if (!(span > tolerance)) return c.polygonLength() <= tolerance;
  const ArtboardPoint u = chord.dividedByScalar(span);
  double last = 0;
  for (int i = 1; i <= 2; ++i) {
    const ArtboardPoint d = c.p[i] - c.p[0];
    const double along = u.dot(d);
    if (std::abs(u.x * d.y - u.y * d.x) > tolerance || along < last - tolerance) return false;
    last = along;
  }
  return last <= span + tolerance;
}

// The work a search for the crossings of two runs may take: runs that lie
// one on the other along a stretch of the same curve are followed down to
// the tolerance at every point of that stretch.
constexpr int kCrossingDepth = 60;

// Adds to `ys` the y of each point where runs a and b cross, halving each
// until it lies along its chord within `tolerance`. Runs that lie along one
// line cross nowhere: where they lie one on the other, neither passes the
// other.
void crossingYs(const CubicCurve& a, const CubicCurve& b, double tolerance, int depth, long& budget,
                std::vector<double>& ys) {
  if (budget <= 0 || !a.controlBox().overlaps(b.controlBox())) return;
  --budget;
  const bool flatA = alongChord(a, tolerance), flatB = alongChord(b, tolerance);
  if ((flatA && flatB) || depth >= kCrossingDepth) {
    const ArtboardPoint da = a.p[3] - a.p[0], db = b.p[3] - b.p[0], gap = b.p[0] - a.p[0];
    const double den = da.x * db.y - da.y * db.x;
    if (!(std::abs(den) > 1e-14 * std::sqrt(da.dot(da) * db.dot(db)))) return;
    const double u = (gap.x * db.y - gap.y * db.x) / den, v = (gap.x * da.y - gap.y * da.x) / den;
    constexpr double kEnds = 1e-9;
    if (u >= -kEnds && u <= 1 + kEnds && v >= -kEnds && v <= 1 + kEnds) ys.push_back(a.p[0].y + u * da.y);
    return;
  }
  CubicCurve a1, a2, b1, b2;
  if (flatA) {
    b.halves(b1, b2);
    crossingYs(a, b1, tolerance, depth + 1, budget, ys);
    crossingYs(a, b2, tolerance, depth + 1, budget, ys);
  } else if (flatB) {
    a.halves(a1, a2);
    crossingYs(a1, b, tolerance, depth + 1, budget, ys);
    crossingYs(a2, b, tolerance, depth + 1, budget, ys);
  } else {
    a.halves(a1, a2);
    b.halves(b1, b2);
    for (const CubicCurve* x : {&a1, &a2})
      for (const CubicCurve* y : {&b1, &b2}) crossingYs(*x, *y, tolerance, depth + 1, budget, ys);
  }
}

bool sameCurve(const CubicCurve& a, const CubicCurve& b, double tolerance) {
  bool forward = true, backward = true;
  for (int i = 0; i < 4; ++i) {
    forward = forward && a.p[i].equalWithin(b.p[i], tolerance);
    backward = backward && a.p[i].equalWithin(b.p[3 - i], tolerance);
  }
  return forward || backward;
}

// The parameter of run r where its y is `y` (within its span).
double parameterAtY(const MonotoneRun& r, double y) {
  const CubicCurve& c = r.curve;
  if (y == c.p[0].y) return 0;
  if (y == c.p[3].y) return 1;
  double lo = 0, hi = 1;
  for (int i = 0; i < 64 && lo < hi; ++i) {
    const double t = (lo + hi) / 2, u = 1 - t;
    const double at = u * u * u * c.p[0].y + 3 * u * u * t * c.p[1].y + 3 * u * t * t * c.p[2].y + t * t * t * c.p[3].y;
    if ((at < y) == r.rising) lo = t;
    else hi = t;
  }
  return (lo + hi) / 2;
}

// The area that the runs (the outlines of a shape, each closed) cover where
// `filled` holds for the winding number, with its sign. Between two values
// of y at which a run starts, ends or crosses another, the runs lie side by
// side in one order; across such a band the area covered is that between
// each run where the fill starts and the next where it stops, each run's
// part the integral of x dy along it, exact for a cubic.
template <class Filled>
double coveredArea(const std::vector<MonotoneRun>& runs, double extent, const Filled& filled) {
  const double tolerance = 1e-9 * extent;
  std::vector<double> ys;
  for (const MonotoneRun& r : runs) {
    ys.push_back(r.low);
    ys.push_back(r.high);
  }
  long budget = 4000000;
  for (size_t i = 0; i < runs.size(); ++i)
    for (size_t j = i + 1; j < runs.size(); ++j)
      if (!sameCurve(runs[i].curve, runs[j].curve, tolerance))
        crossingYs(runs[i].curve, runs[j].curve, tolerance, 0, budget, ys);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // The runs across each band.
  std::vector<std::vector<size_t>> across(ys.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t from = static_cast<size_t>(std::lower_bound(ys.begin(), ys.end(), runs[i].low) - ys.begin());
    for (size_t k = from; k + 1 < ys.size() && ys[k + 1] <= runs[i].high; ++k) across[k].push_back(i);
  }
  struct Crossing {
    double x;       // where the run is at the middle of the band
    int direction;  // its part of the winding number of what lies right of it
    double xdy;     // the integral of x dy along it over the band, y rising
  };
  double sum = 0;
  std::vector<Crossing> band;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const double y0 = ys[k], y1 = ys[k + 1], middle = (y0 + y1) / 2;
    band.clear();
    for (const size_t i : across[k]) {
      const MonotoneRun& r = runs[i];
      const double t0 = parameterAtY(r, y0), t1 = parameterAtY(r, y1);
      const double x = r.curve.at(parameterAtY(r, middle)).x;
      const double along = r.curve.part(std::min(t0, t1), std::max(t0, t1)).xdy();
      band.push_back(Crossing{x, r.rising ? 1 : -1, r.rising ? along : -along});
    }
    std::sort(band.begin(), band.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int32_t winding = 0;
    for (const Crossing& c : band) {
      const bool was = filled(winding);
      winding += c.direction;
      const bool is = filled(winding);
      if (!was && is) sum -= c.xdy;
      else if (was && !is) sum += c.xdy;
    }
  }
  return sum;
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

double FilledOutline::area() const {
  // Every curve, moved so that the shape's corner is the origin (the sums
  // below then stay as exact far from the origin as near it), cut where its
  // y turns into runs along which y only rises or only falls.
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
  if (!(extent > 0) || !std::isfinite(extent)) return 0;
  const ArtboardPoint corner(left, top);
  std::vector<MonotoneRun> runs;
  for (const Member& member : members_) {
    if (member.single) continue;
    for (const CubicCurve& c : member.curves) {
      const CubicCurve moved{{c.p[0] - corner, c.p[1] - corner, c.p[2] - corner, c.p[3] - corner}};
      addRuns(moved, runs);
    }
  }
  return std::abs(coveredArea(runs, extent, [this](int32_t winding) { return filledBy(winding); }));
}

}  // namespace aip
}  // namespace qdn
