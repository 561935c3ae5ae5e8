#include "qdnaipHostGeometry.h"

#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"

namespace qdn {
namespace aip {

double documentScaleFactor() {
  Illustrator* app = Illustrator::instance();
  const Document* document = app ? app->currentDocument() : nullptr;
  return document ? document->scaleFactor() : 1.0;
}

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
