#include "qdnaipDocumentView.h"

#include <AIDocumentView.h>

#include "qdnaipHostGeometry.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIDocumentViewSuite* viewSuite() {
  return suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
}

}  // namespace

DocumentView::DocumentView(AIDocumentViewHandle view) : view_(view) {
  viewSuite();
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
}

DocumentView::~DocumentView() {}

AIDocumentViewHandle DocumentView::viewHandle() const { return view_; }

ArtboardRect DocumentView::bounds() const {
  AIRealRect host{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->GetDocumentViewBounds(view_, &host);
  return artboardRectFromHost(host, documentScaleFactor());
}

Point DocumentView::artboardToViewPoint(const ArtboardPoint& point) const {
  const AIRealPoint host = hostPointFromArtboard(point, documentScaleFactor());
  AIPoint pixel{};
  if (const AIDocumentViewSuite* views = viewSuite()) views->ArtworkPointToViewPoint(view_, &host, &pixel);
  return Point(pixel);
}

Rect DocumentView::artboardToViewRect(const ArtboardRect& rect) const {
  const Point first = artboardToViewPoint(rect.origin);
  const Point second = artboardToViewPoint(rect.bottomRight());
  return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

}  // namespace aip
}  // namespace qdn
