#include "qdnaipDocumentView.h"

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

// A refusal of a call on `view` as it is to be raised: none when the host
// answered, or when the view is no view of the current document any more
// (a view held across its document's closing answers zero values, as an
// empty handle does); the refusal of the document, the views' count or one
// view, asked to tell, is raised in its place.
AIErr liveRefusal(AIDocumentViewHandle view, AIErr answer) {
  const AIDocumentViewSuite* views = viewSuite();
  if (keptAnswer(answer, nullptr) || !views) return kNoErr;
  Illustrator* app = Illustrator::instance();
  AIErr refused = kNoErr;
  const Document* document = app ? app->currentDocument(&refused) : nullptr;
  raiseRefused(refused);
  if (!document) return kNoErr;
  ASInt32 count = 0;
  raiseRefused(views->CountDocumentViews(&count));
  for (ASInt32 index = 0; index < count; ++index) {
    AIDocumentViewHandle listed = nullptr;
    raiseRefused(views->GetNthDocumentView(index, &listed));
    if (listed == view) return answer;
  }
  return kNoErr;
}

}  // namespace

DocumentView::DocumentView(AIDocumentViewHandle view) : view_(view) {
  viewSuite();
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
}

DocumentView::~DocumentView() {}

AIDocumentViewHandle DocumentView::viewHandle() const { return view_; }

// At a scale the host refused the view's bounds are the empty rectangle,
// as art bounds are, rather than a rectangle wrong by the document's factor.
ArtboardRect DocumentView::bounds() const {
  AIRealRect host{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->GetDocumentViewBounds(view_, &host);
  AIErr refused = kNoErr;
  const double scale = documentScaleFactor(&refused);
  return refused == kNoErr ? artboardRectFromHost(host, scale) : ArtboardRect();
}

// A refusal of the view's centre, zoom or mode, or of a conversion, is no
// zero answer (a zoom read as 0 and written back, a click at the origin):
// it is raised, as a refused scale is. So is a setter's refusal.
ArtboardPoint DocumentView::center() const {
  AIRealPoint host{};
  const AIDocumentViewSuite* views = viewSuite();
  raiseRefused(liveRefusal(view_, views ? views->GetDocumentViewCenter(view_, &host) : kSPSuiteNotFoundError));
  return artboardPointFromHost(host, documentScaleFactor());
}

void DocumentView::setCenter(const ArtboardPoint& center) {
  const AIRealPoint host = hostPointFromArtboard(center, documentScaleFactor());
  if (const AIDocumentViewSuite* views = viewSuite()) raiseRefused(liveRefusal(view_, views->SetDocumentViewCenter(view_, &host)));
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
  const AIErr answer = views ? views->GetDocumentViewZoom(view_, &zoom) : kSPSuiteNotFoundError;
  try {
    if (keptAnswer(liveRefusal(view_, answer), &refused)) scale = documentScaleFactor(&refused);
  } catch (const ai::Error& error) {
    keptAnswer(error.code(), &refused);
  }
  return keptAnswer(refused, result) ? zoom / scale : 0;
}

void DocumentView::setZoom(double zoom) {
  const double scale = documentScaleFactor();
  if (const AIDocumentViewSuite* views = viewSuite()) raiseRefused(liveRefusal(view_, views->SetDocumentViewZoom(view_, zoom * scale)));
}

int32_t DocumentView::viewMode() const {
  AIDocumentViewMode mode = 0;
  const AIDocumentViewSuite* views = viewSuite();
  raiseRefused(liveRefusal(view_, views ? views->GetDocumentViewMode(view_, &mode) : kSPSuiteNotFoundError));
  return mode;
}

void DocumentView::setViewMode(int32_t mode) {
  if (const AIDocumentViewSuite* views = viewSuite()) raiseRefused(liveRefusal(view_, views->SetDocumentViewMode(view_, mode)));
}

bool DocumentView::rotation(ArtboardPoint& point, geo::Angle& angle) const {
  AIRealPoint host{};
  AIReal degrees = 0;
  const AIDocumentViewSuite* views = viewSuite();
  if (views && keptAnswer(views->GetDocumentViewRotation(view_, &host, &degrees), nullptr)) {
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
  if (const AIDocumentViewSuite* views = viewSuite())
    raiseRefused(liveRefusal(view_, views->SetDocumentViewRotation(view_, &host, angle.degrees())));
}

void DocumentView::resetRotation() {
  if (const AIDocumentViewSuite* views = viewSuite()) raiseRefused(liveRefusal(view_, views->ResetDocumentViewRotation(view_)));
}

Point DocumentView::artboardToViewPoint(const ArtboardPoint& point) const {
  const AIRealPoint host = hostPointFromArtboard(point, documentScaleFactor());
  AIPoint pixel{};
  const AIDocumentViewSuite* views = viewSuite();
  raiseRefused(liveRefusal(view_, views ? views->ArtworkPointToViewPoint(view_, &host, &pixel) : kSPSuiteNotFoundError));
  return Point(pixel);
}

ArtboardPoint DocumentView::viewToArtboardPoint(const Point& point) const {
  const AIPoint pixel = point.toIntegerPoint();
  AIRealPoint host{};
  const AIDocumentViewSuite* views = viewSuite();
  raiseRefused(liveRefusal(view_, views ? views->ViewPointToArtworkPoint(view_, &pixel, &host) : kSPSuiteNotFoundError));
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
  if (views && keptAnswer(views->ArtworkPointToViewPointUnscaled(view_, &host, &pixel), nullptr)) return Point(pixel);
  return artboardToViewPoint(point);
}

ArtboardPoint DocumentView::viewToArtboardPointUnscaled(const Point& point) const {
  const AIPoint pixel = point.toIntegerPoint();
  AIRealPoint host{};
  const AIDocumentViewSuite* views = viewSuite();
  if (views && keptAnswer(views->ViewPointToArtworkPointUnscaled(view_, &pixel, &host), nullptr))
    return ArtboardPoint(host);
  return viewToArtboardPoint(point);
}

Rect DocumentView::artboardToViewRectUnscaled(const ArtboardRect& rect) const {
  return viewRect(rect, [this](const ArtboardPoint& p) { return artboardToViewPointUnscaled(p); });
}

ArtboardRect DocumentView::viewToArtboardRectUnscaled(const Rect& rect) const {
  return artboardRect(rect, [this](const Point& p) { return viewToArtboardPointUnscaled(p); });
}

}  // namespace aip
}  // namespace qdn
