#include "qdnaipBezier.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "qdnaipArtPath.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {

constexpr double kBezierFlatness = 0.009999999776482582;
constexpr double kSameTolerance = 9.999999999999999e-05;
constexpr double kHalfPi = 1.5707963267948966;

const AIRealBezierSuite* bezierSuite() {
  return suite(sAIRealBezier, kAIRealBezierSuite, kAIRealBezierSuiteVersion);
}

double clampUnit(double t) { return std::clamp(t, 0.0, 1.0); }

double norm(const ArtboardPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A new curve of a host curve, its points multiplied by `scale`.
Bezier* scaledFromHost(const AIRealBezier& b, double scale) {
  return new Bezier(artboardPointFromHost(b.p0, scale), artboardPointFromHost(b.p1, scale),
                    artboardPointFromHost(b.p2, scale), artboardPointFromHost(b.p3, scale));
}

}  // namespace

Bezier::Bezier() { bezierSuite(); }

Bezier::Bezier(const Bezier& b) : p0_(b.p0_), p1_(b.p1_), p2_(b.p2_), p3_(b.p3_) {}

Bezier::Bezier(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3)
    : p0_(p0), p1_(p1), p2_(p2), p3_(p3) {
  bezierSuite();
}

Bezier::Bezier(const AIRealBezier& b) {
  bezierSuite();
  setFromHostBezier(b);
}

Bezier::Bezier(const PathSegPoint& a, const PathSegPoint& b) : p0_(a.p), p1_(a.out), p2_(b.in), p3_(b.p) {
  bezierSuite();
}

Bezier::~Bezier() = default;

ArtboardPoint Bezier::startPoint() const { return p0_; }
ArtboardPoint Bezier::controlPoint1() const { return p1_; }
ArtboardPoint Bezier::controlPoint2() const { return p2_; }
ArtboardPoint Bezier::endPoint() const { return p3_; }

void Bezier::set(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3) {
  p0_ = p0;
  p1_ = p1;
  p2_ = p2;
  p3_ = p3;
}

void Bezier::setFromHostBezier(const AIRealBezier& b) {
  set(ArtboardPoint(b.p0), ArtboardPoint(b.p1), ArtboardPoint(b.p2), ArtboardPoint(b.p3));
}

AIRealBezier Bezier::toHostBezier() const {
  const double scale = documentScaleFactor();
  return AIRealBezier{hostPointFromArtboard(p0_, scale), hostPointFromArtboard(p1_, scale),
                      hostPointFromArtboard(p2_, scale), hostPointFromArtboard(p3_, scale)};
}

// --- Host calls ------------------------------------------------------------------

// A computation the host refused has no answer: a point at the origin, an
// empty half or a length of 0 would be measured and built on as geometry,
// so the refusal is raised.

ArtboardPoint Bezier::pointAt(double t) const {
  const AIRealBezierSuite* beziers = bezierSuite();
  const AIRealBezier host = toHostBezier();
  AIRealPoint out{0, 0};
  if (!beziers) return ArtboardPoint();
  raiseRefused(beziers->Evaluate(&host, clampUnit(t), &out));
  return artboardPointFromHost(out, documentScaleFactor());
}

void Bezier::split(double t, Bezier*& outA, Bezier*& outB) const {
  const AIRealBezierSuite* beziers = bezierSuite();
  const AIRealBezier host = toHostBezier();
  AIRealBezier first{}, second{};
  if (beziers) raiseRefused(beziers->Divide(&host, clampUnit(t), &first, &second));
  const double scale = documentScaleFactor();
  std::unique_ptr<Bezier> a(scaledFromHost(first, scale));
  outB = scaledFromHost(second, scale);
  outA = a.release();
}

double Bezier::length() const {
  const AIRealBezierSuite* beziers = bezierSuite();
  const AIRealBezier host = toHostBezier();
  AIReal out = 0;
  if (!beziers) return 0;
  raiseRefused(beziers->Length(&host, kBezierFlatness, &out));
  return out * documentScaleFactor();
}

double Bezier::lengthBetween(double t1, double t2) const {
  const double a = clampUnit(std::min(t1, t2));
  const double b = clampUnit(std::max(t1, t2));
  Bezier *beforeA = nullptr, *afterA = nullptr, *beforeB = nullptr, *afterB = nullptr;
  split(a, beforeA, afterA);
  const std::unique_ptr<Bezier> heldBeforeA(beforeA), heldAfterA(afterA);
  split(b, beforeB, afterB);
  const std::unique_ptr<Bezier> heldBeforeB(beforeB), heldAfterB(afterB);
  return length() - beforeA->length() - afterB->length();
}

double Bezier::parameterAtLength(double length) const {
  if (length < 0) return 0;
  const double total = this->length();
  if (length > total) return 1;
  const AIRealBezierSuite* beziers = bezierSuite();
  const AIRealBezier host = toHostBezier();
  const double scale = documentScaleFactor();
  AIReal t = 0;
  if (!beziers) return 0;
  raiseRefused(beziers->TAtLength(&host, length / scale, total / scale, kBezierFlatness, &t));
  return t;
}

bool Bezier::adjustThroughPoint(const ArtboardPoint& point, double t) {
  const AIRealBezierSuite* beziers = bezierSuite();
  if (!beziers) return false;
  const double scale = documentScaleFactor();
  AIRealBezier host = toHostBezier();
  const AIRealPoint through = hostPointFromArtboard(point, scale);
  AIBoolean changed = 0;
  AIErr refused = kNoErr;
  keptAnswer(beziers->AdjustThroughPoint(&host, &through, clampUnit(t), &changed), &refused);
  if (refused != kNoErr) return false;
  for (AIRealPoint* p : {&host.p0, &host.p1, &host.p2, &host.p3}) {
    p->h *= scale;
    p->v *= scale;
  }
  setFromHostBezier(host);
  return changed != 0;
}

// --- Own formulas --------------------------------------------------------------------

Bezier* Bezier::subCurve(double t1, double t2) const {
  const double a = clampUnit(std::min(t1, t2));
  const double b = clampUnit(std::max(t1, t2));
  Bezier *l1 = nullptr, *r1 = nullptr, *l2 = nullptr, *r2 = nullptr;
  split(a, l1, r1);
  const std::unique_ptr<Bezier> heldL1(l1), heldR1(r1);
  split(b, l2, r2);
  const std::unique_ptr<Bezier> heldL2(l2), heldR2(r2);
  const double between = lengthBetween(a, b);
  const ArtboardPoint start = r1->p0_;
  const ArtboardPoint end = l2->p3_;
  // A piece of length 0 (a at the end, b at the start) has no handle length
  // to scale: its control point stays on its anchor.
  const double lengthR1 = r1->length();
  const double lengthL2 = l2->length();
  const ArtboardPoint first =
      lengthR1 > 0 ? start.move(r1->p0_.distanceTo(r1->p1_) * between / lengthR1, r1->p0_.angleTo(r1->p1_)) : start;
  const ArtboardPoint second =
      lengthL2 > 0 ? end.move(l2->p3_.distanceTo(l2->p2_) * between / lengthL2, l2->p3_.angleTo(l2->p2_)) : end;
  return new Bezier(start, first, second, end);
}

geo::Angle Bezier::tangentAngle(double t) const {
  t = clampUnit(t);
  if (t == 0) return p0_.equalWithin(p1_, kSameTolerance) ? p0_.angleTo(p2_) : p0_.angleTo(p1_);
  if (t == 1) return p2_.equalWithin(p3_, kSameTolerance) ? p1_.angleTo(p3_) : p2_.angleTo(p3_);
  const double u = 1 - t;
  const ArtboardPoint q = p0_.timesScalar(u * u * u) + p1_.timesScalar(3 * t * u * u) +
                          p2_.timesScalar(3 * t * t * u) + p3_.timesScalar(t * t * t);
  const ArtboardPoint d =
      (p1_ - p0_).timesScalar(u * u) + (p2_ - p1_).timesScalar(2 * t * u) + (p3_ - p2_).timesScalar(t * t);
  return q.angleTo(q + d);
}

geo::Angle Bezier::normalAngle(double t) const { return tangentAngle(t) + geo::Angle(kHalfPi, geo::Angle::Radians); }

bool Bezier::isCurved() const {
  // Straight only when both control points lie on the chord (within 0.01 of
  // its line) and in order along it, from the start anchor to the end: the
  // curve then runs along its chord from end to end and no further. A
  // control point beyond an anchor takes the curve past that anchor and
  // back, whichever way the chord points.
  constexpr double kOnLine = 0.01;
  const ArtboardPoint chord = p3_ - p0_;
  const double span = std::sqrt(chord.dot(chord));
  if (!(span > kOnLine)) return !(p0_.equalWithin(p1_, kOnLine) && p0_.equalWithin(p2_, kOnLine) &&
                                  p0_.equalWithin(p3_, kOnLine));
  const ArtboardPoint u = chord.dividedByScalar(span);
  const ArtboardPoint d1 = p1_ - p0_, d2 = p2_ - p0_;
  const double along1 = u.dot(d1), along2 = u.dot(d2);
  const double off1 = std::abs(u.x * d1.y - u.y * d1.x), off2 = std::abs(u.x * d2.y - u.y * d2.x);
  return off1 > kOnLine || off2 > kOnLine || along1 < -kOnLine || along2 < along1 - kOnLine ||
         along2 > span + kOnLine;
}

bool Bezier::radiusOfCurvature(double t, double& outRadius) const {
  ArtboardPoint centre;
  return curvature(t, outRadius, centre);
}

bool Bezier::centerOfCurvature(double t, ArtboardPoint& outCentre) const {
  double radius = 0;
  return curvature(t, radius, outCentre);
}

bool Bezier::curvature(double t, double& outRadius, ArtboardPoint& outCentre) const {
  outRadius = 0;
  outCentre = ArtboardPoint(0, 0);
  if (!isCurved()) return false;
  const ArtboardPoint target = pointAt(t);

  // B(k) = b0 + c1 k + c2 k^2 + c3 k^3.
  const ArtboardPoint c1 = (p1_ - p0_).timesScalar(3);
  const ArtboardPoint c2 = (p0_ - p1_.timesScalar(2) + p2_).timesScalar(3);
  const ArtboardPoint c3 = p1_.timesScalar(3) - p0_ - p2_.timesScalar(3) + p3_;
  auto at = [&](double k) { return p0_ + c1.timesScalar(k) + c2.timesScalar(k * k) + c3.timesScalar(k * k * k); };
  auto firstDerivative = [&](double k) { return c1 + c2.timesScalar(2 * k) + c3.timesScalar(3 * k * k); };

  // The centre of the circle through both ends, tangent to both end handles;
  // the curve is an arc of it when its points keep its radius.
  ArtboardPoint centre;
  double r0 = 0;
  bool arc = false;
  if (endNormalsMeet(centre)) {
    r0 = p0_.distanceTo(centre);
    const double tolerance = r0 / 24;
    arc = std::abs(r0 - p3_.distanceTo(centre)) <= tolerance &&
          std::abs(at(0.25).distanceTo(centre) - r0) <= tolerance &&
          std::abs(at(0.5).distanceTo(centre) - r0) <= tolerance &&
          std::abs(at(0.75).distanceTo(centre) - r0) <= tolerance;
  }

  // The curve is measured at t itself: B is the curve's own polynomial, so
  // B(t) is the point at t, on a curve of any size. (A walk toward the point
  // by units of length would stop short by up to two units: on a small
  // curve, or at a small scale, at its start whatever t was asked.)
  const double k = clampUnit(t);
  const ArtboardPoint d1 = firstDerivative(k);
  const ArtboardPoint d2 = c2.timesScalar(2) + c3.timesScalar(6 * k);
  const double r = d1.dot(d1);
  const double cross = d1.dot(d2);
  const double u = d2.dot(d2) * r - cross * cross;
  if (u < 1e-12) return false;
  const double radius = arc ? r0 : std::sqrt(r * r * r / u);
  const double speed = std::sqrt(r);
  const ArtboardPoint turn = d2.dividedByScalar(speed) - d1.timesScalar(cross / (speed * speed * speed));
  const ArtboardPoint on = target;
  outRadius = radius;
  outCentre = on.move(radius, on.angleTo(on + turn));
  return true;
}

// Where the normals at the two ends meet: the line through p0 across its
// handle and the line through p3 across its handle (a handle on its anchor
// points along the x axis, as its angle is 0). Worked out from differences
// of the points alone, so that it moves with the curve: parallel normals
// meet nowhere, unless they are one line, where the circle through both
// ends tangent to both handles has its centre halfway between the ends.
bool Bezier::endNormalsMeet(ArtboardPoint& outCentre) const {
  constexpr double kParallel = 1e-12;
  auto normal = [](const ArtboardPoint& from, const ArtboardPoint& to) {
    const ArtboardPoint d = to - from;
    const double n = norm(d);
    return n > 0 ? ArtboardPoint(-d.y / n, d.x / n) : ArtboardPoint(0, 1);
  };
  const ArtboardPoint n0 = normal(p0_, p1_), n3 = normal(p3_, p2_);
  const ArtboardPoint between = p3_ - p0_;
  const auto cross = [](const ArtboardPoint& a, const ArtboardPoint& b) { return a.x * b.y - a.y * b.x; };
  const double sine = cross(n0, n3);
  if (std::abs(sine) > kParallel) {
    outCentre = p0_ + n0.timesScalar(cross(between, n3) / sine);
    return true;
  }
  if (std::abs(cross(between, n0)) > kParallel * norm(between)) return false;
  outCentre = (p0_ + p3_).dividedByScalar(2);
  return true;
}

// The radius sampled along the curve is the same everywhere. A sample with no
// radius (a straight curve, or a straight stretch of one) is no arc: a
// straight curve has no radius at all.
bool Bezier::isCircularArc() const {
  if (p0_.equalWithin(p1_, kSameTolerance) || p3_.equalWithin(p2_, kSameTolerance)) return false;
  const double start = utils::randomInRange(0.02, 0.12);
  double first = 0;
  for (int i = 0; i < 10; ++i) {
    const double k = start + i * (1 - start) / 10;
    if (k >= 1) break;
    double radius = 0;
    if (!radiusOfCurvature(k, radius)) return false;
    if (i == 0)
      first = radius;
    else if (std::abs(radius - first) >= kSameTolerance)
      return false;
  }
  return true;
}

// The box of the four control points, from its least to its greatest
// coordinates whichever way the curve runs: a rectangle grown point by point
// from the empty one at p0 would take the first point to its left or above
// as a move of its right or bottom edge, and come out inverted.
ArtboardRect Bezier::bounds() const { return CubicCurve{{p0_, p1_, p2_, p3_}}.controlBox(); }

bool Bezier::operator==(const Bezier* b) const {
  return b && p0_.equalWithin(b->p0_, kSameTolerance) && p1_.equalWithin(b->p1_, kSameTolerance) &&
         p2_.equalWithin(b->p2_, kSameTolerance) && p3_.equalWithin(b->p3_, kSameTolerance);
}

// --- The curve's own points ------------------------------------------------------------

ArtboardPoint CubicCurve::at(double t) const {
  const double u = 1 - t;
  return p[0].timesScalar(u * u * u) + p[1].timesScalar(3 * t * u * u) + p[2].timesScalar(3 * t * t * u) +
         p[3].timesScalar(t * t * t);
}

ArtboardPoint CubicCurve::derivativeAt(double t) const {
  const double u = 1 - t;
  return ((p[1] - p[0]).timesScalar(u * u) + (p[2] - p[1]).timesScalar(2 * t * u) +
          (p[3] - p[2]).timesScalar(t * t))
      .timesScalar(3);
}

void CubicCurve::halves(CubicCurve& first, CubicCurve& second) const {
  const ArtboardPoint m = (p[0] + p[1].timesScalar(3) + p[2].timesScalar(3) + p[3]).dividedByScalar(8);
  first = CubicCurve{{p[0], (p[0] + p[1]).dividedByScalar(2), (p[0] + p[1].timesScalar(2) + p[2]).dividedByScalar(4), m}};
  second = CubicCurve{{m, (p[1] + p[2].timesScalar(2) + p[3]).dividedByScalar(4), (p[2] + p[3]).dividedByScalar(2), p[3]}};
}

CubicCurve CubicCurve::part(double from, double to) const {
  // De Casteljau at `from` keeps the second piece; that piece, cut at the
  // matching parameter of `to`, keeps its first.
  auto cut = [](const CubicCurve& c, double t, bool keepFirst) {
    const auto mix = [t](const ArtboardPoint& a, const ArtboardPoint& b) { return a + (b - a).timesScalar(t); };
    const ArtboardPoint a = mix(c.p[0], c.p[1]), b = mix(c.p[1], c.p[2]), d = mix(c.p[2], c.p[3]);
    const ArtboardPoint ab = mix(a, b), bd = mix(b, d), m = mix(ab, bd);
    return keepFirst ? CubicCurve{{c.p[0], a, ab, m}} : CubicCurve{{m, bd, d, c.p[3]}};
  };
  const CubicCurve after = from > 0 ? cut(*this, from, false) : *this;
  return to < 1 ? cut(after, from < 1 ? (to - from) / (1 - from) : 0, true) : after;
}

ArtboardRect CubicCurve::controlBox() const {
  const double xs[] = {p[0].x, p[1].x, p[2].x, p[3].x}, ys[] = {p[0].y, p[1].y, p[2].y, p[3].y};
  const auto x = std::minmax_element(std::begin(xs), std::end(xs));
  const auto y = std::minmax_element(std::begin(ys), std::end(ys));
  return ArtboardRect(*x.first, *y.first, *x.second, *y.second);
}

double CubicCurve::polygonLength() const {
  return p[0].distanceTo(p[1]) + p[1].distanceTo(p[2]) + p[2].distanceTo(p[3]);
}

double CubicCurve::xdy() const {
  // x(t) y'(t) is a polynomial of degree 5: three Gauss-Legendre points
  // integrate it exactly.
  constexpr double kNode = 0.7745966692414834;  // sqrt(3/5)
  const double nodes[] = {0.5 * (1 - kNode), 0.5, 0.5 * (1 + kNode)};
  const double weights[] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += weights[i] * at(nodes[i]).x * derivativeAt(nodes[i]).y;
  return sum;
}

}  // namespace aip
}  // namespace qdn
