// Geometry crossing the host boundary. The host's coordinates are y-up and in
// the document's own units; the framework's are y-down and multiplied by the
// document's scale factor s: a host point (h, v) enters as the artboard point
// (h s, -v s) and an artboard point (x, y) leaves as the host point (x / s,
// -y / s). Matrices cross unchanged (qdn::aip::TransformMatrix).
#pragma once

#include <AITypes.h>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"

namespace qdn {
namespace aip {

// The current document's scale factor; 1.0 when there is no current
// document. The host's refusal of the current document or of its scale is no
// scale 1.0: geometry at that scale would be wrong by the document's factor.
// It is raised as ai::Error; the form with `result` keeps it there instead
// (answering 1.0), for a caller that fails in its own way.
double documentScaleFactor();
double documentScaleFactor(AIErr* result);

// A host point, multiplied by `scale`, as an artboard point; and back.
ArtboardPoint artboardPointFromHost(const AIRealPoint& p, double scale);
AIRealPoint hostPointFromArtboard(const ArtboardPoint& p, double scale);

// A host rectangle, its four coordinates multiplied by `scale`, as an artboard
// rectangle; and back.
ArtboardRect artboardRectFromHost(const AIRealRect& r, double scale);
AIRealRect hostRectFromArtboard(const ArtboardRect& r, double scale);

}  // namespace aip
}  // namespace qdn
