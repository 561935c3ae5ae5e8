/*
 * Only the scale is applied here; the y flip is left to the constructors and host accessors of
 * ArtboardPoint and ArtboardRect.
 */
#include "qdnaipHostGeometry.h"

#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"

namespace qdn {
namespace aip {

// A local gathers the refusal first, so the answer depends on this call alone even when `result`
// already holds an earlier refusal, which stays.
double documentScaleFactor(AIErr* result) {
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  const Document* document = app ? app->currentDocument(&refused) : nullptr;
  const double scale = document ? document->scaleFactor(&refused) : 1.0;
  return keptAnswer(refused, result) ? scale : 1.0;
}

double documentScaleFactor() {
  AIErr refused = kNoErr;
  const double scale = documentScaleFactor(&refused);
  raiseRefused(refused);
  return scale;
}

ArtboardPoint artboardPointFromHost(const AIRealPoint& p, double scale) {
  return ArtboardPoint(AIRealPoint{p.h * scale, p.v * scale});
}

// At scale 10 the artboard point (50, 20) leaves as (5, -2).
AIRealPoint hostPointFromArtboard(const ArtboardPoint& p, double scale) {
  AIRealPoint h = p.hostPoint();
  return AIRealPoint{h.h / scale, h.v / scale};
}

ArtboardRect artboardRectFromHost(const AIRealRect& r, double scale) {
  return ArtboardRect(
      AIRealRect{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
}

// Undoes artboardRectFromHost only with the same `scale`, which must not be zero.
AIRealRect hostRectFromArtboard(const ArtboardRect& r, double scale) {
  AIRealRect h = r.hostRect();
  return AIRealRect{h.left / scale, h.top / scale, h.right / scale, h.bottom / scale};
}

}  // namespace aip
}  // namespace qdn
