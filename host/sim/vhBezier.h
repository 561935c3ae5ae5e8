// Cubic Bezier maths of the simulated host, in host coordinates: the point at
// a parameter, division, length, the parameter at a length, reshaping through
// a point and the signed area a curve sweeps.
#pragma once

#include <AIRealBezier.h>

namespace vhost {

AIRealPoint bezierPoint(const AIRealBezier& b, double t);
// de Casteljau's division at t.
void bezierDivide(const AIRealBezier& b, double t, AIRealBezier& first, AIRealBezier& second);
// The length, to within `flatness` (a flatness of 0 or less taken as 0.01).
double bezierLength(const AIRealBezier& b, double flatness);
// The parameter at which the curve has run `length`, found by halving.
double bezierParameterAtLength(const AIRealBezier& b, double length, double flatness);
// Moves both control points by one offset so that the curve passes through p
// at t; false, unchanged, at t 0 or 1.
bool bezierAdjustThroughPoint(AIRealBezier& b, const AIRealPoint& p, double t);
// The integral of (x dy - y dx) / 2 along the curve: exact for a cubic.
double bezierSweptArea(const AIRealBezier& b);

}  // namespace vhost
