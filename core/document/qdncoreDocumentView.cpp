/*
 * Forwards each operation on a view to the internal wrapper held in a shared record, translating
 * points, rectangles, angles and display modes between the public types and the internal ones on
 * the way. The wrapper is reached through one private accessor, and a null wrapper is what makes a
 * handle empty: each call tests for it first and then answers a default value or does nothing.
 * Handles are made from a wrapper, whose host view handle is the key under which the record is
 * shared.
 */
#include "qdncoreDocumentView.h"

#include <AIDocumentView.h>

#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreDocumentViewData.h"

namespace qdn {
namespace core {

namespace {

// ViewMode codes and the host's display modes, in the same order.
constexpr int32_t kViewModes[] = {ViewModePreview, ViewModeOutline, ViewModeRasterPreview, ViewModeFastPreview,
                                  ViewModeOverprintPreview};

// The host's mode is an index into the table, so 2 reads as ViewModeRasterPreview. 0 is no
// ViewMode code and marks a host mode that the table lacks.
int32_t viewModeFromHost(int32_t host) {
  return host >= 0 && host < 5 ? kViewModes[host] : 0;
}

// The reverse search: the position of the code is the host's mode, so ViewModeFastPreview is
// written as 3.
int32_t viewModeToHost(int32_t code) {
  for (int32_t host = 0; host < 5; ++host)
    if (kViewModes[host] == code) return host;
  // Index 1 is the outline mode in the table above.
  return 1;
}

// These overloads let the forwarding methods below convert any geometry argument by one name. Each
// returns a value of its own, so the wrapper never works on the caller's object.
aip::ArtboardPoint internal(const ArtboardPoint& p) { return aip::ArtboardPoint(p.x, p.y); }
aip::Point internal(const Point& p) { return aip::Point(p.x, p.y); }
aip::ArtboardRect internal(const ArtboardRect& r) { return r.syncedImpl(); }
aip::Rect internal(const Rect& r) { return r.syncedImpl(); }

}  // namespace

DocumentView* documentViewOf(const aip::DocumentView* view) {
  if (!view) return nullptr;
  return __handleOfWrapper<DocumentView>(new aip::DocumentView(view->viewHandle(), view->documentHandle()));
}

// Without an application object or an open document the view is never asked for. The question for
// the view itself is made through raisedRead, which supplies the place for the host's error.
DocumentView* currentDocumentView() {
  aip::Illustrator* app = aip::Illustrator::instance();
  aip::Document* document = app ? app->currentDocument() : nullptr;
  return document ? documentViewOf(aip::raisedRead([document](AIErr* refused) { return document->currentView(refused); }))
                  : nullptr;
}

DocumentView::DocumentView() = default;

DocumentView::DocumentView(aip::DocumentView*& wrapper) {
  // Read before `adopt`, which may delete the wrapper and null the caller's pointer. A null
  // wrapper and one without a host view both end as a null handle here, and then nothing is
  // adopted.
  const AIDocumentViewHandle handle = wrapper ? wrapper->viewHandle() : nullptr;
  if (handle) data_.adopt(wrapper, handle, &__IntDocViewData::wrapper);
}

DocumentView::DocumentView(const DocumentView& other) = default;

DocumentView::~DocumentView() {}

DocumentView& DocumentView::operator=(const DocumentView& other) {
  // Only the reference to the record changes: both handles then work on the same wrapper, and no
  // host view is copied.
  data_ = other.data_;
  return *this;
}

// `data_` is followed without a test, so it must give a record even for an empty handle; that
// record's wrapper is null, which is what the callers check.
aip::DocumentView* DocumentView::wrapper() const { return data_->wrapper; }

AIDocumentViewHandle DocumentView::viewHandle() const { return wrapper() ? wrapper()->viewHandle() : nullptr; }
bool DocumentView::isEmpty() const { return !wrapper(); }

ArtboardRect DocumentView::bounds() const { return wrapper() ? ArtboardRect(wrapper()->bounds()) : ArtboardRect(); }

ArtboardPoint DocumentView::center() const {
  return wrapper() ? ArtboardPoint(wrapper()->center()) : ArtboardPoint();
}

void DocumentView::setCenter(const ArtboardPoint& center) {
  if (wrapper()) wrapper()->setCenter(internal(center));
}

double DocumentView::zoom() const { return wrapper() ? wrapper()->zoom() : 0; }

void DocumentView::setZoom(double zoom) {
  if (wrapper()) wrapper()->setZoom(zoom);
}

double DocumentView::zoomLevel() const { return wrapper() ? wrapper()->zoomLevel() : 0; }

void DocumentView::setZoomLevel(double level) {
  if (wrapper()) wrapper()->setZoomLevel(level);
}

// An empty handle and an unlisted host mode both read as 0.
int32_t DocumentView::viewMode() const { return wrapper() ? viewModeFromHost(wrapper()->viewMode()) : 0; }

// Writing back a 0 that viewMode returned does not restore the earlier mode; it selects outline.
void DocumentView::setViewMode(int32_t mode) {
  if (wrapper()) wrapper()->setViewMode(viewModeToHost(mode));
}

// Without a wrapper both outputs keep the caller's values. With one they are written even when the
// answer is false, so the result has to be checked before they are used.
bool DocumentView::rotation(ArtboardPoint& point, Angle& angle) const {
  if (!wrapper()) return false;
  aip::ArtboardPoint at;
  geo::Angle turned;
  const bool found = wrapper()->rotation(at, turned);
  point = ArtboardPoint(at);
  // The internal angle runs the other way from the public one: an internal 30 degrees is reported
  // as -30.
  angle = Angle(turned.negated());
  return found;
}

// Negates the angle just as `rotation` does; the two must change together, or an angle read and
// written back would turn the view the opposite way.
void DocumentView::setRotation(const ArtboardPoint& point, const Angle& angle) {
  if (wrapper()) wrapper()->setRotation(internal(point), angle.impl().negated());
}

void DocumentView::resetRotation() {
  if (wrapper()) wrapper()->resetRotation();
}

// For this and the conversions below, an empty handle gives a default point or rectangle, which
// looks like a real result; check isEmpty where the difference matters.
Point DocumentView::artboardToViewPoint(const ArtboardPoint& point) const {
  return wrapper() ? Point(wrapper()->artboardToViewPoint(internal(point))) : Point();
}

ArtboardPoint DocumentView::viewToArtboardPoint(const Point& point) const {
  return wrapper() ? ArtboardPoint(wrapper()->viewToArtboardPoint(internal(point))) : ArtboardPoint();
}

Rect DocumentView::artboardToViewRect(const ArtboardRect& rect) const {
  return wrapper() ? Rect(wrapper()->artboardToViewRect(internal(rect))) : Rect();
}

ArtboardRect DocumentView::viewToArtboardRect(const Rect& rect) const {
  return wrapper() ? ArtboardRect(wrapper()->viewToArtboardRect(internal(rect))) : ArtboardRect();
}

// From here on the wrapper's unscaled variants are used; arguments and empty handles are treated
// as in the four conversions above.
Point DocumentView::artboardToViewPointUnscaled(const ArtboardPoint& point) const {
  return wrapper() ? Point(wrapper()->artboardToViewPointUnscaled(internal(point))) : Point();
}

ArtboardPoint DocumentView::viewToArtboardPointUnscaled(const Point& point) const {
  return wrapper() ? ArtboardPoint(wrapper()->viewToArtboardPointUnscaled(internal(point))) : ArtboardPoint();
}

Rect DocumentView::artboardToViewRectUnscaled(const ArtboardRect& rect) const {
  return wrapper() ? Rect(wrapper()->artboardToViewRectUnscaled(internal(rect))) : Rect();
}

ArtboardRect DocumentView::viewToArtboardRectUnscaled(const Rect& rect) const {
  return wrapper() ? ArtboardRect(wrapper()->viewToArtboardRectUnscaled(internal(rect))) : ArtboardRect();
}

// Compares the records, not the wrappers' contents, which works because handles of one host view
// share a record.
bool DocumentView::operator==(const DocumentView& other) const { return data_ == other.data_; }

bool DocumentView::operator!=(const DocumentView& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qdn
