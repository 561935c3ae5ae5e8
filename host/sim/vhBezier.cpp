/*
 * Evaluates, splits, measures and reshapes cubic curves given by four control points. Measuring
 * rests on splitting: a length is summed over repeated halves, and the parameter at a length is
 * found by measuring the first piece of trial splits. Reshaping and area work on the curve's
 * polynomial directly.
 */
#include "vhBezier.h"

#include <cmath>

namespace vhost {
namespace {

AIRealPoint mid(const AIRealPoint& a, const AIRealPoint& b, double t) {
  return AIRealPoint{a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t};
}

double distance(const AIRealPoint& a, const AIRealPoint& b) { return std::hypot(b.h - a.h, b.v - a.v); }

double lengthWithin(const AIRealBezier& b, double flatness, int depth) {
  const double chord = distance(b.p0, b.p3);
  const double polygon = distance(b.p0, b.p1) + distance(b.p1, b.p2) + distance(b.p2, b.p3);
  // A curve is no shorter than its chord and no longer than its control polygon, so the mean is
  // off by at most half their difference. Each half below gets half the tolerance, which keeps the
  // summed error within the whole; the depth limit ends the recursion when rounding keeps the
  // tolerance out of reach.
  if (polygon - chord <= flatness || depth >= 24) return (chord + polygon) / 2;
  AIRealBezier first{}, second{};
  bezierDivide(b, 0.5, first, second);
  return lengthWithin(first, flatness / 2, depth + 1) + lengthWithin(second, flatness / 2, depth + 1);
}

}  // namespace

AIRealPoint bezierPoint(const AIRealBezier& b, double t) {
  const double u = 1 - t;
  const double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
  return AIRealPoint{w0 * b.p0.h + w1 * b.p1.h + w2 * b.p2.h + w3 * b.p3.h,
                     w0 * b.p0.v + w1 * b.p1.v + w2 * b.p2.v + w3 * b.p3.v};
}

void bezierDivide(const AIRealBezier& b, double t, AIRealBezier& first, AIRealBezier& second) {
  const AIRealPoint a = mid(b.p0, b.p1, t), c = mid(b.p1, b.p2, t), e = mid(b.p2, b.p3, t);
  const AIRealPoint ac = mid(a, c, t), ce = mid(c, e, t);
  const AIRealPoint at = mid(ac, ce, t);
  // first must not be the same object as b, because b.p3 is still read after this write.
  first = AIRealBezier{b.p0, a, ac, at};
  second = AIRealBezier{at, ce, e, b.p3};
}

double bezierLength(const AIRealBezier& b, double flatness) {
  return lengthWithin(b, flatness > 0 ? flatness : 0.01, 0);
}

double bezierParameterAtLength(const AIRealBezier& b, double length, double flatness) {
  double low = 0, high = 1;
  // The first piece grows with t, so halving closes in on the answer, and 40 halvings bring the
  // interval below 1e-12. A length of 0 or less ends near 0, one beyond the curve near 1.
  for (int i = 0; i < 50 && high - low > 1e-12; ++i) {
    const double t = (low + high) / 2;
    AIRealBezier first{}, second{};
    bezierDivide(b, t, first, second);
    (bezierLength(first, flatness) < length ? low : high) = t;
  }
  return (low + high) / 2;
}

bool bezierAdjustThroughPoint(AIRealBezier& b, const AIRealPoint& p, double t) {
  if (t <= 0 || t >= 1) return false;
  const AIRealPoint now = bezierPoint(b, t);
  // Shifting both control points by d moves the point at t by weight times d. At t 0.5 the weight
  // is 0.75, so a target 3 units away needs a shift of 4; at the ends it would be 0.
  const double weight = 3 * t * (1 - t);  // the two control points' weights summed
  const double dh = (p.h - now.h) / weight, dv = (p.v - now.v) / weight;
  b.p1.h += dh;
  b.p1.v += dv;
  b.p2.h += dh;
  b.p2.v += dv;
  return true;
}

double bezierSweptArea(const AIRealBezier& b) {
  // x y' - y x' is a polynomial of degree 5 in t: three Gauss-Legendre nodes
  // integrate it exactly.
  const double nodes[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)};
  // The weights sum to 1 because the nodes span 0 to 1 rather than -1 to 1.
  const double weights[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double t = nodes[i], u = 1 - t;
    const AIRealPoint p = bezierPoint(b, t);
    const double dh = 3 * (u * u * (b.p1.h - b.p0.h) + 2 * t * u * (b.p2.h - b.p1.h) + t * t * (b.p3.h - b.p2.h));
    const double dv = 3 * (u * u * (b.p1.v - b.p0.v) + 2 * t * u * (b.p2.v - b.p1.v) + t * t * (b.p3.v - b.p2.v));
    sum += weights[i] * (p.h * dv - p.v * dh);
  }
  return sum / 2;
}

}  // namespace vhost
