#include "qdnaipHostGeometry.h"

namespace qdn {
namespace aip {

// The bridge keeps no current document of its own, so there is no factor to
// read and values cross unscaled, as for a host without a document.
double documentScaleFactor() { return 1.0; }

ArtboardPoint artboardPointFromHost(const AIRealPoint& p, double scale) {
  return ArtboardPoint(AIRealPoint{p.h * scale, p.v * scale});
}

AIRealPoint hostPointFromArtboard(const ArtboardPoint& p, double scale) {
  AIRealPoint h = p.hostPoint();
  return AIRealPoint{h.h / scale, h.v / scale};
}

ArtboardRect artboardRectFromHost(const AIRealRect& r, double scale) {
  return ArtboardRect(
      AIRealRect{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
}

AIRealRect hostRectFromArtboard(const ArtboardRect& r, double scale) {
  AIRealRect h = r.hostRect();
  return AIRealRect{h.left / scale, h.top / scale, h.right / scale, h.bottom / scale};
}

}  // namespace aip
}  // namespace qdn
