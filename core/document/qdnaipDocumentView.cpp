#include "qdnaipDocumentView.h"

#include <AIDocumentList.h>
#include <AIDocumentView.h>

#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIDocumentViewSuite* viewSuite() {
  return suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
}

// A rectangle from the images of its origin and bottom-right corner.
template <class Convert>
Rect viewRect(const ArtboardRect& rect, Convert convert) {
  const Point first = convert(rect.origin);
  const Point second = convert(rect.bottomRight());
  return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

template <class Convert>
ArtboardRect artboardRect(const Rect& rect, Convert convert) {
  return ArtboardRect(convert(Point(rect.topLeft())), convert(Point(rect.bottomRight())));
}

// Whether `view` is among the current document's views; the refusal of the
// document, the views' count or one view, asked to tell, is raised.
bool currentDocumentShows(const AIDocumentViewSuite* views, AIDocumentViewHandle view) {
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  const Document* document = app ? app->currentDocument(&refused) : nullptr;
  raiseRefused(refused);
  if (!document) return false;
  ASInt32 count = 0;
  raiseRefused(views->CountDocumentViews(&count));
  for (ASInt32 index = 0; index < count; ++index) {
    AIDocumentViewHandle listed = nullptr;
    raiseRefused(views->GetNthDocumentView(index, &listed));
    if (listed == view) return true;
  }
  return false;
}

// Whether `document` is among the open documents; the refusal of their
// count or of one of them, asked to tell, is raised.
bool documentOpen(const AIDocumentListSuite* list, AIDocumentHandle document) {
  ASInt32 count = 0;
  raiseRefused(list->Count(&count));
  for (ASInt32 index = 0; index < count; ++index) {
    AIDocumentHandle listed = nullptr;
    raiseRefused(list->GetNthDocument(&listed, index));
    if (listed == document) return true;
  }
  return false;
}

// A refusal of a call on `view` of `document` as it is to be raised: none
// when the host answered, or when the view's document is closed (a view
// held across its document's closing answers zero values, as an empty
// handle does). The view suite does not tell a view's document: a view of
// an unknown document is taken as closed unless the current document shows
// it. The refusal of a question asked to tell is raised in its place.
AIErr liveRefusal(AIDocumentViewHandle view, AIDocumentHandle document, AIErr answer) {
  const AIDocumentViewSuite* views = viewSuite();
  if (answer == kNoErr || !views) return kNoErr;
  const AIDocumentListSuite* list = suite(sAIDocumentList, kAIDocumentListSuite, kAIDocumentListSuiteVersion);
  const bool open = document && list ? documentOpen(list, document) : currentDocumentShows(views, view);
  return open ? answer : kNoErr;
}

}  // namespace

DocumentView::DocumentView(AIDocumentViewHandle view) : DocumentView(view, nullptr) {}

DocumentView::DocumentView(AIDocumentViewHandle view, AIDocumentHandle document)
    : view_(view), document_(document) {
  viewSuite();
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
}

DocumentView::~DocumentView() {}

AIDocumentViewHandle DocumentView::viewHandle() const { return view_; }

AIDocumentHandle DocumentView::documentHandle() const { return document_; }

// A refusal of the view's bounds, or of the scale (the rectangle would be
// wrong by the document's factor), is raised, as the view's other reads
// raise it: the empty rectangle would be taken for the view's.
ArtboardRect DocumentView::bounds() const {
  AIRealRect host{};
  AIErr answer = kNoErr;
  if (const AIDocumentViewSuite* views = viewSuite()) keptAnswer(views->GetDocumentViewBounds(view_, &host), &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return artboardRectFromHost(host, documentScaleFactor());
}

// A refusal of the view's centre, zoom or mode, or of a conversion, is no
// zero answer (a zoom read as 0 and written back, a click at the origin):
// it is raised, as a refused scale is. So is a setter's refusal.
ArtboardPoint DocumentView::center() const {
  AIRealPoint host{};
  AIErr answer = kNoErr;
  if (const AIDocumentViewSuite* views = viewSuite()) keptAnswer(views->GetDocumentViewCenter(view_, &host), &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return artboardPointFromHost(host, documentScaleFactor());
}

void DocumentView::setCenter(const ArtboardPoint& center) {
  const AIRealPoint host = hostPointFromArtboard(center, documentScaleFactor());
  if (const AIDocumentViewSuite* views = viewSuite()) {
    AIErr answer = kNoErr;
    keptAnswer(views->SetDocumentViewCenter(view_, &host), &answer);
    raiseRefused(liveRefusal(view_, document_, answer));
  }
}

double DocumentView::zoom() const {
  AIErr refused = kNoErr;
  const double zoom = hostZoom(&refused);
  raiseRefused(refused);
  return zoom;
}

double DocumentView::hostZoom(AIErr* result) const {
  AIReal zoom = 0;
  double scale = 1.0;
  AIErr refused = kNoErr;
  const AIDocumentViewSuite* views = viewSuite();
  AIErr answer = kNoErr;
  keptAnswer(views ? views->GetDocumentViewZoom(view_, &zoom) : kSPSuiteNotFoundError, &answer);
  try {
    if (keptAnswer(liveRefusal(view_, document_, answer), &refused)) scale = documentScaleFactor(&refused);
  } catch (const ai::Error& error) {
    // Refusal: kept.
    keptAnswer(error.code(), &refused);
  }
  return keptAnswer(refused, result) ? zoom / scale : 0;
}

void DocumentView::setZoom(double zoom) { setScaled(zoom, &AIDocumentViewSuite::SetDocumentViewZoom); }

double DocumentView::zoomLevel() const {
  AIReal level = 0;
  AIErr answer = kNoErr;
  if (const AIDocumentViewSuite* views = viewSuite())
    keptAnswer(views->GetDocumentViewZoomLevel(view_, &level), &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return level / documentScaleFactor();
}

void DocumentView::setZoomLevel(double level) { setScaled(level, &AIDocumentViewSuite::SetDocumentViewZoomLevel); }

void DocumentView::setScaled(double value, AIErr (*AIDocumentViewSuite::*set)(AIDocumentViewHandle, AIReal)) {
  const double scale = documentScaleFactor();
  if (const AIDocumentViewSuite* views = viewSuite()) {
    AIErr answer = kNoErr;
    keptAnswer((views->*set)(view_, value * scale), &answer);
    raiseRefused(liveRefusal(view_, document_, answer));
  }
}

int32_t DocumentView::viewMode() const {
  AIDocumentViewMode mode = 0;
  AIErr answer = kNoErr;
  if (const AIDocumentViewSuite* views = viewSuite()) keptAnswer(views->GetDocumentViewMode(view_, &mode), &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return mode;
}

void DocumentView::setViewMode(int32_t mode) {
  if (const AIDocumentViewSuite* views = viewSuite()) {
    AIErr answer = kNoErr;
    keptAnswer(views->SetDocumentViewMode(view_, mode), &answer);
    raiseRefused(liveRefusal(view_, document_, answer));
  }
}

bool DocumentView::rotation(ArtboardPoint& point, geo::Angle& angle) const {
  AIRealPoint host{};
  AIReal degrees = 0;
  const AIDocumentViewSuite* views = viewSuite();
  AIErr refused = views ? kNoErr : kSPSuiteNotFoundError;
  if (views) keptAnswer(views->GetDocumentViewRotation(view_, &host, &degrees), &refused);
  if (refused == kNoErr) {
    point = ArtboardPoint(host);
    angle = geo::Angle(degrees, geo::Angle::Degrees);
    return true;
  }
  point = bounds().origin;
  angle = geo::Angle();
  return false;
}

void DocumentView::setRotation(const ArtboardPoint& point, const geo::Angle& angle) {
  const AIRealPoint host = point.hostPoint();
  if (const AIDocumentViewSuite* views = viewSuite()) {
    AIErr answer = kNoErr;
    keptAnswer(views->SetDocumentViewRotation(view_, &host, angle.degrees()), &answer);
    raiseRefused(liveRefusal(view_, document_, answer));
  }
}

void DocumentView::resetRotation() {
  if (const AIDocumentViewSuite* views = viewSuite()) {
    AIErr answer = kNoErr;
    keptAnswer(views->ResetDocumentViewRotation(view_), &answer);
    raiseRefused(liveRefusal(view_, document_, answer));
  }
}

Point DocumentView::artboardToViewPoint(const ArtboardPoint& point) const {
  const AIRealPoint host = hostPointFromArtboard(point, documentScaleFactor());
  AIPoint pixel{};
  const AIDocumentViewSuite* views = viewSuite();
  AIErr answer = kNoErr;
  keptAnswer(views ? views->ArtworkPointToViewPoint(view_, &host, &pixel) : kSPSuiteNotFoundError, &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return Point(pixel);
}

ArtboardPoint DocumentView::viewToArtboardPoint(const Point& point) const {
  const AIPoint pixel = point.toIntegerPoint();
  AIRealPoint host{};
  const AIDocumentViewSuite* views = viewSuite();
  AIErr answer = kNoErr;
  keptAnswer(views ? views->ViewPointToArtworkPoint(view_, &pixel, &host) : kSPSuiteNotFoundError, &answer);
  raiseRefused(liveRefusal(view_, document_, answer));
  return artboardPointFromHost(host, documentScaleFactor());
}

Rect DocumentView::artboardToViewRect(const ArtboardRect& rect) const {
  return viewRect(rect, [this](const ArtboardPoint& p) { return artboardToViewPoint(p); });
}

ArtboardRect DocumentView::viewToArtboardRect(const Rect& rect) const {
  return artboardRect(rect, [this](const Point& p) { return viewToArtboardPoint(p); });
}

Point DocumentView::artboardToViewPointUnscaled(const ArtboardPoint& point) const {
  const AIRealPoint host = point.hostPoint();
  AIPoint pixel{};
  const AIDocumentViewSuite* views = viewSuite();
  // Refused, the scaled conversion answers (or raises) in its place.
  AIErr refused = views ? kNoErr : kSPSuiteNotFoundError;
  if (views) keptAnswer(views->ArtworkPointToViewPointUnscaled(view_, &host, &pixel), &refused);
  return refused == kNoErr ? Point(pixel) : artboardToViewPoint(point);
}

ArtboardPoint DocumentView::viewToArtboardPointUnscaled(const Point& point) const {
  const AIPoint pixel = point.toIntegerPoint();
  AIRealPoint host{};
  const AIDocumentViewSuite* views = viewSuite();
  AIErr refused = views ? kNoErr : kSPSuiteNotFoundError;
  if (views) keptAnswer(views->ViewPointToArtworkPointUnscaled(view_, &pixel, &host), &refused);
  return refused == kNoErr ? ArtboardPoint(host) : viewToArtboardPoint(point);
}

Rect DocumentView::artboardToViewRectUnscaled(const ArtboardRect& rect) const {
  return viewRect(rect, [this](const ArtboardPoint& p) { return artboardToViewPointUnscaled(p); });
}

ArtboardRect DocumentView::viewToArtboardRectUnscaled(const Rect& rect) const {
  return artboardRect(rect, [this](const Point& p) { return viewToArtboardPointUnscaled(p); });
}

}  // namespace aip
}  // namespace qdn
