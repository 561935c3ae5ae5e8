// "AI Document View Suite" version 16: the views of the current document
// and what they show (vhViews.h).

#include <AIDocument.h>
#include <AIDocumentView.h>

#include <cmath>

#include "vhSuiteSupport.h"
#include "vhViews.h"

namespace vhost {
namespace {
namespace vhAIDocumentView {

// Reads and changes what a document view shows: bounds, centre, zoom, mode and rotation, and
// converts points between artwork and view. The handle is first checked with Document::findByView,
// and only then is the view's state fetched from the Views instance, so a view of a document other
// than the current one is served too. Counting and indexing views are the exception, as they go
// through currentDocument. Plain values are written straight into the shared ViewState, while
// centre, zoom and point conversions are left to Views.
SPErr getDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 0);
  if (!Document::findByView(view) || !bounds) return kSPBadParameterError;
  *bounds = Views::instance().state(view).bounds;
  return kSPNoError;
}

SPErr getDocumentViewCenter(AIDocumentViewHandle view, AIRealPoint* center) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 1);
  if (!Document::findByView(view) || !center) return kSPBadParameterError;
  *center = Views::instance().center(view);
  return kSPNoError;
}

SPErr setDocumentViewCenter(AIDocumentViewHandle view, const AIRealPoint* center) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 2);
  // The point is passed on as given; unlike zoom and rotation, its coordinates are not checked for
  // being finite.
  if (!Document::findByView(view) || !center) return kSPBadParameterError;
  Views::instance().setCenter(view, *center);
  return kSPNoError;
}

SPErr getDocumentViewZoomLevel(AIDocumentViewHandle view, AIReal* level) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 3);
  if (!Document::findByView(view) || !level) return kSPBadParameterError;
  *level = Views::instance().state(view).zoomLevel;
  return kSPNoError;
}

SPErr getDocumentViewZoom(AIDocumentViewHandle view, AIReal* zoom) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 4);
  if (!Document::findByView(view) || !zoom) return kSPBadParameterError;
  *zoom = Views::instance().state(view).zoom;
  return kSPNoError;
}

// A zoom or zoom level must be a positive number.
bool usableZoom(AIReal zoom) { return std::isfinite(zoom) && zoom > 0; }

SPErr setDocumentViewZoom(AIDocumentViewHandle view, AIReal zoom) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 5);
  // usableZoom refuses zero, negative numbers, infinities and NaN before Views sees the value.
  if (!Document::findByView(view) || !usableZoom(zoom)) return kSPBadParameterError;
  // Goes through Views::setZoom rather than a plain write to the state's zoom field, unlike the
  // zoom level below.
  Views::instance().setZoom(view, zoom);
  return kSPNoError;
}

SPErr setDocumentViewZoomLevel(AIDocumentViewHandle view, AIReal level) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 6);
  if (!Document::findByView(view) || !usableZoom(level)) return kSPBadParameterError;
  // Only the zoomLevel field is written; the zoom that getDocumentViewZoom reads is not touched by
  // this line.
  Views::instance().state(view).zoomLevel = level;
  return kSPNoError;
}

SPErr artworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 7);
  if (!Document::findByView(view) || !point || !viewPoint) return kSPBadParameterError;
  *viewPoint = Views::instance().viewPoint(view, *point);
  return kSPNoError;
}

SPErr viewPointToArtworkPoint(AIDocumentViewHandle view, const AIPoint* viewPoint, AIRealPoint* point) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 8);
  if (!Document::findByView(view) || !point || !viewPoint) return kSPBadParameterError;
  *point = Views::instance().documentPoint(view, *viewPoint);
  return kSPNoError;
}

SPErr setDocumentViewMode(AIDocumentViewHandle view, AIDocumentViewMode mode) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 13);
  // Modes 0 to 4 are accepted; the stored value is what getDocumentViewMode later returns.
  if (!Document::findByView(view) || mode < 0 || mode > 4) return kSPBadParameterError;
  Views::instance().state(view).mode = mode;
  return kSPNoError;
}

SPErr getDocumentViewMode(AIDocumentViewHandle view, AIDocumentViewMode* mode) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 14);
  if (!Document::findByView(view) || !mode) return kSPBadParameterError;
  *mode = Views::instance().state(view).mode;
  return kSPNoError;
}

SPErr setDocumentViewRotation(AIDocumentViewHandle view, const AIRealPoint* point, AIReal degrees) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 51);
  // Any finite angle is kept exactly as given, so 450 is read back as 450 and not as 90. A NaN or
  // an infinity is refused before either field changes.
  if (!Document::findByView(view) || !point || !std::isfinite(degrees)) return kSPBadParameterError;
  // Must be a reference: the two writes below have to reach the state that Views keeps, not a copy
  // of it.
  ViewState& state = Views::instance().state(view);
  state.rotationPoint = *point;
  state.rotation = degrees;
  return kSPNoError;
}

SPErr getDocumentViewRotation(AIDocumentViewHandle view, AIRealPoint* point, AIReal* degrees) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 52);
  // Both outputs are required; a caller that wants only the angle must still pass a point.
  if (!Document::findByView(view) || !point || !degrees) return kSPBadParameterError;
  const ViewState& state = Views::instance().state(view);
  *point = state.rotationPoint;
  *degrees = state.rotation;
  return kSPNoError;
}

SPErr resetDocumentViewRotation(AIDocumentViewHandle view) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 53);
  if (!Document::findByView(view)) return kSPBadParameterError;
  // Only the angle goes back to 0. The rotation point stays, so a later getDocumentViewRotation
  // gives the last point set together with 0 degrees.
  Views::instance().state(view).rotation = 0;
  return kSPNoError;
}

// The scale factor of a view's document (user's units per document unit).
double scaleOf(AIDocumentViewHandle view) {
  const Document* document = Document::findByView(view);
  // Falls back to 1.0 for a view without a document and for a scale that is not positive, which
  // keeps the division in artworkPointToViewPointUnscaled away from zero.
  return document && document->scale() > 0 ? document->scale() : 1.0;
}

SPErr artworkPointToViewPointUnscaled(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 54);
  if (!Document::findByView(view) || !point || !viewPoint) return kSPBadParameterError;
  // The point arrives in the user's units and is divided by the scale to get document units before
  // the usual conversion. With a scale of 10, the point (50, 20) is converted as (5, 2).
  const double scale = scaleOf(view);
  *viewPoint = Views::instance().viewPoint(view, AIRealPoint{point->h / scale, point->v / scale});
  return kSPNoError;
}

SPErr viewPointToArtworkPointUnscaled(AIDocumentViewHandle view, const AIPoint* viewPoint, AIRealPoint* point) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 55);
  if (!Document::findByView(view) || !point || !viewPoint) return kSPBadParameterError;
  // The reverse of artworkPointToViewPointUnscaled: the view point is converted to document units
  // first and multiplied by the scale afterwards. With a scale of 10, a document point (5, 2) is
  // given as (50, 20).
  const double scale = scaleOf(view);
  const AIRealPoint at = Views::instance().documentPoint(view, *viewPoint);
  *point = AIRealPoint{at.h * scale, at.v * scale};
  return kSPNoError;
}

SPErr countDocumentViews(ASInt32* count) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 9);
  if (!count) return kSPBadParameterError;
  // Counts the views of the current document only, and getNthDocumentView indexes that same set.
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  *count = static_cast<ASInt32>(document->viewCount());
  return kSPNoError;
}

SPErr getNthDocumentView(ASInt32 index, AIDocumentViewHandle* view) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10);
  if (!view) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  // Checking for a negative index first keeps the cast to size_t meaningful. With one view, only
  // index 0 passes.
  if (index < 0 || static_cast<size_t>(index) >= document->viewCount()) return kSPBadParameterError;
  return answerHandle(view, document->viewAt(static_cast<size_t>(index)), kAIDocumentViewSuite,
                      kAIDocumentViewSuiteVersion, 10);
}

AIDocumentViewSuite makeSuite() {
  AIDocumentViewSuite s{};
  s.GetDocumentViewBounds = getDocumentViewBounds;
  s.GetDocumentViewCenter = getDocumentViewCenter;
  s.SetDocumentViewCenter = setDocumentViewCenter;
  s.GetDocumentViewZoomLevel = getDocumentViewZoomLevel;
  s.GetDocumentViewZoom = getDocumentViewZoom;
  s.SetDocumentViewZoom = setDocumentViewZoom;
  s.SetDocumentViewZoomLevel = setDocumentViewZoomLevel;
  s.ArtworkPointToViewPoint = artworkPointToViewPoint;
  s.ViewPointToArtworkPoint = viewPointToArtworkPoint;
  s.CountDocumentViews = countDocumentViews;
  s.GetNthDocumentView = getNthDocumentView;
  s.SetDocumentViewMode = setDocumentViewMode;
  s.GetDocumentViewMode = getDocumentViewMode;
  s.SetDocumentViewRotation = setDocumentViewRotation;
  s.GetDocumentViewRotation = getDocumentViewRotation;
  s.ResetDocumentViewRotation = resetDocumentViewRotation;
  s.ArtworkPointToViewPointUnscaled = artworkPointToViewPointUnscaled;
  s.ViewPointToArtworkPointUnscaled = viewPointToArtworkPointUnscaled;
  return s;
}

// Defined before the registration so that the table is complete when its address is handed over.
const AIDocumentViewSuite kSuite = makeSuite();
SuiteRegistration registration(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kSuite);

}  // namespace vhAIDocumentView
}  // namespace
}  // namespace vhost
