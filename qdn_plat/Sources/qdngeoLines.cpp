/*
 * Finds meeting points in three layers. lineIntersection solves for two infinite lines,
 * segmentIntersection adds a test that the point lies on both segments, and rectLineIntersections
 * runs that for the four edges of a turned rectangle. Results go to out parameters, and the return
 * value tells whether or how many of them were written.
 */
#include "qdngeoLines.h"

#include <cmath>

#include "qdngeoTransformMatrix.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace geo {

namespace {

constexpr double kParallelTolerance = 1e-14;
// Bounds of a segment's detour through a meeting point that still count as on
// the segment. The upper bound is 1.001, not 0.001.
constexpr double kOnSegmentLow = -0.001;
constexpr double kOnSegmentHigh = 1.001;
// Two crossings closer than this on both axes are one corner.
constexpr double kSameCorner = 0.001;

double distance(const Point& p, const Point& q) {
  double dx = q.x - p.x, dy = q.y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A point on the line but d beyond an end adds 2d to the detour. On a segment of length 10, a
// point at 10.4 gives 0.8 and counts, one at 10.6 gives 1.2 and does not.
bool onSegment(const Point& end1, const Point& end2, const Point& p) {
  double detour = distance(end1, p) + distance(end2, p) - distance(end1, end2);
  return detour >= kOnSegmentLow && detour <= kOnSegmentHigh;
}

bool equalWithin(const Point& p, const Point& q, double tolerance) {
  return utils::approxEqual(p.x, q.x, tolerance) && utils::approxEqual(p.y, q.y, tolerance);
}

}  // namespace

bool lineIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                      Point& out) {
  // The denominator is zero for parallel lines and also when either pair of points coincides, so a
  // segment of zero length meets nothing.
  double den = (b1.x - b2.x) * (a1.y - a2.y) - (b1.y - b2.y) * (a1.x - a2.x);
  if (utils::approxEqual(den, 0, kParallelTolerance)) return false;
  // t runs from 0 at a2 to 1 at a1. For a from (0,0) to (4,0) and b from (1,-1) to (1,1), den is
  // -8 and t is 0.75, which gives (1,0).
  double t = ((b2.y - a2.y) * (b1.x - b2.x) - (b2.x - a2.x) * (b1.y - b2.y)) / den;
  out = Point((1 - t) * a2.x + t * a1.x, (1 - t) * a2.y + t * a1.y);
  return true;
}

bool segmentIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                         Point& out, bool& onBoth) {
  onBoth = false;
  Point meet;
  if (!lineIntersection(a1, a2, b1, b2, meet)) return false;
  // Written before the ends are read again below, so `out` must not be one of the four end points.
  out = meet;
  onBoth = onSegment(a1, a2, meet) && onSegment(b1, b2, meet);
  return true;
}

int rectLineIntersections(const Rect& rect, const Point& p1, const Point& p2, const Angle& angle,
                          Point& out1, Point& out2) {
  const Point c = rect.center();
  const Point topLeft = rotateAbout(rect.topLeft(), c, angle);
  const Point topRight = rotateAbout(rect.topRight(), c, angle);
  const Point bottomLeft = rotateAbout(rect.bottomLeft(), c, angle);
  const Point bottomRight = rotateAbout(rect.bottomRight(), c, angle);
  const Point* edges[4][2] = {{&topLeft, &bottomLeft},
                              {&topLeft, &topRight},
                              {&topRight, &bottomRight},
                              {&bottomLeft, &bottomRight}};
  // Copies first: an out point may be one of the segment's ends.
  const Point from(p1), to(p2);
  bool haveFirst = false;
  Point first;
  for (const auto& edge : edges) {
    Point meet;
    bool onBoth = false;
    if (!segmentIntersection(from, to, *edge[0], *edge[1], meet, onBoth) || !onBoth) continue;
    if (!haveFirst) {
      haveFirst = true;
      first = meet;
      out1 = meet;
    } else if (!equalWithin(meet, first, kSameCorner)) {
      out2 = meet;
      return 2;
    }
  }
  return haveFirst ? 1 : 0;
}

}  // namespace geo
}  // namespace qdn
