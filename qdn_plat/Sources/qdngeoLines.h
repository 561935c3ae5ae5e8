// Where lines, segments and rectangle edges meet.
#pragma once

#include "qdngeoAngle.h"
#include "qdngeoPoint.h"
#include "qdngeoRect.h"

namespace qdn {
namespace geo {

// The meeting point of the infinite lines through a1, a2 and through b1, b2.
// Lines whose denominator lies within 1e-14 of zero count as parallel: false,
// and `out` is left as it was.
bool lineIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                      Point& out);

// As lineIntersection; `onBoth` is set to false first and, when the lines
// meet, to whether the point lies on both segments: for each segment the
// detour |end1 X| + |end2 X| - |end1 end2| lies in [-0.001, 1.001], so a point
// up to about half a unit beyond either end still counts.
bool segmentIntersection(const Point& a1, const Point& a2, const Point& b1, const Point& b2,
                         Point& out, bool& onBoth);

// How many edges of `rect`, turned about its centre by `angle`, the segment
// p1–p2 crosses: 0, 1 or 2. The edges are tried left, top, right, bottom; the
// first crossing goes to out1, a later one within 0.001 of it (a corner met
// twice) is dropped, and the next other one goes to out2 and ends the search.
// An out point that receives no crossing keeps its value.
int rectLineIntersections(const Rect& rect, const Point& p1, const Point& p2, const Angle& angle,
                          Point& out1, Point& out2);

}  // namespace geo
}  // namespace qdn
