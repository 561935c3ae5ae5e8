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

// The current document's scale factor; 1.0 when there is no current document
// or the host cannot give it.
double documentScaleFactor();

// A host point, multiplied by `scale`, as an artboard point; and back.
ArtboardPoint artboardPointFromHost(const AIRealPoint& p, double scale);
AIRealPoint hostPointFromArtboard(const ArtboardPoint& p, double scale);

// A host rectangle, its four coordinates multiplied by `scale`, as an artboard
// rectangle; and back.
ArtboardRect artboardRectFromHost(const AIRealRect& r, double scale);
AIRealRect hostRectFromArtboard(const ArtboardRect& r, double scale);

}  // namespace aip
}  // namespace qdn
