#include "qdnaipDocumentView.h"

#include <AIDocumentView.h>

#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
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

ArtboardPoint DocumentView::center() const {
  AIRealPoint host{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->GetDocumentViewCenter(view_, &host);
  return artboardPointFromHost(host, documentScaleFactor());
}

void DocumentView::setCenter(const ArtboardPoint& center) {
  const AIRealPoint host = hostPointFromArtboard(center, documentScaleFactor());
  if (const AIDocumentViewSuite* views = viewSuite()) views->SetDocumentViewCenter(view_, &host);
}

double DocumentView::zoom() const {
  AIReal zoom = 0;
  if (const AIDocumentViewSuite* views = viewSuite()) views->GetDocumentViewZoom(view_, &zoom);
  return zoom / documentScaleFactor();
}

void DocumentView::setZoom(double zoom) {
  if (const AIDocumentViewSuite* views = viewSuite()) views->SetDocumentViewZoom(view_, zoom * documentScaleFactor());
}

int32_t DocumentView::viewMode() const {
  AIDocumentViewMode mode = 0;
  if (const AIDocumentViewSuite* views = viewSuite()) views->GetDocumentViewMode(view_, &mode);
  return mode;
}

void DocumentView::setViewMode(int32_t mode) {
  if (const AIDocumentViewSuite* views = viewSuite()) views->SetDocumentViewMode(view_, mode);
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
  if (const AIDocumentViewSuite* views = viewSuite()) views->SetDocumentViewRotation(view_, &host, angle.degrees());
}

void DocumentView::resetRotation() {
  if (const AIDocumentViewSuite* views = viewSuite()) views->ResetDocumentViewRotation(view_);
}

Point DocumentView::artboardToViewPoint(const ArtboardPoint& point) const {
  const AIRealPoint host = hostPointFromArtboard(point, documentScaleFactor());
  AIPoint pixel{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->ArtworkPointToViewPoint(view_, &host, &pixel);
  return Point(pixel);
}

ArtboardPoint DocumentView::viewToArtboardPoint(const Point& point) const {
  const AIPoint pixel = point.toIntegerPoint();
  AIRealPoint host{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->ViewPointToArtworkPoint(view_, &pixel, &host);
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
