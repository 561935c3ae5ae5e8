// The public handle of one view of the host document: what it shows (bounds,
// centre, zoom, zoom level, display mode, rotation) and the conversions
// between artboard points and the view's pixels.
//
// All handles of one host view share one record; copying a handle shares
// it. An empty handle answers zero points and rectangles, 0 and false, and
// changes nothing; so does every call, the zoom level's among them, on a
// view held across its document's closing. The host's refusal on a view of
// the current document is raised (ai::Error).
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>

#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Document;
class DocumentView;
}  // namespace aip

namespace core {

class __IntDocViewData;

// Display modes of a view.
enum ViewMode : int32_t {
  ViewModePreview = 10,
  ViewModeOutline = 20,
  ViewModeRasterPreview = 30,
  ViewModeFastPreview = 40,
  ViewModeOverprintPreview = 50,
};

class DocumentView {
 public:
  // An empty handle.
  DocumentView();
  // The handle of the wrapper's host view. The handle takes the wrapper
  // over; when another handle of the same view exists, the record is shared
  // and `wrapper` (unless it is that record's own) is deleted and set to
  // null. Without the plug-in's registry, or for a wrapper without a host
  // view, the handle is empty and the wrapper stays the caller's.
  explicit DocumentView(aip::DocumentView*& wrapper);
  DocumentView(const DocumentView& other);
  virtual ~DocumentView();
  virtual DocumentView& operator=(const DocumentView& other);

  virtual AIDocumentViewHandle viewHandle() const;
  virtual bool isEmpty() const;
  // The part of the document the view shows.
  virtual ArtboardRect bounds() const;
  // The artboard point at the centre; setting it scrolls the view.
  virtual ArtboardPoint center() const;
  virtual void setCenter(const ArtboardPoint& center);
  // The zoom and the zoom level, each read divided by the document's scale
  // factor and written multiplied by it: writing back a value read leaves
  // the view as it was.
  virtual double zoom() const;
  virtual void setZoom(double zoom);
  virtual double zoomLevel() const;
  virtual void setZoomLevel(double level);
  // A ViewMode code; a host mode outside the table reads as 0, and a code
  // outside it is written as the outline mode.
  virtual int32_t viewMode() const;
  virtual void setViewMode(int32_t mode);
  // The point the view turns about and its angle (positive turns the art
  // counter-clockwise on screen). False, with the origin of the bounds and
  // a zero angle, when the host cannot give them; false without a view.
  virtual bool rotation(ArtboardPoint& point, Angle& angle) const;
  // Turns the view about `point`; `rotation` then reads the same angle.
  virtual void setRotation(const ArtboardPoint& point, const Angle& angle);
  virtual void resetRotation();
  // Artboard points to view pixels and back (view points rounded half away
  // from zero); rectangles through their origin and bottom-right corner.
  virtual Point artboardToViewPoint(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtboardPoint(const Point& point) const;
  virtual Rect artboardToViewRect(const ArtboardRect& rect) const;
  virtual ArtboardRect viewToArtboardRect(const Rect& rect) const;
  // The same with the host applying the document's scale factor; the
  // scaled conversions where the host cannot.
  virtual Point artboardToViewPointUnscaled(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtboardPointUnscaled(const Point& point) const;
  virtual Rect artboardToViewRectUnscaled(const ArtboardRect& rect) const;
  virtual ArtboardRect viewToArtboardRectUnscaled(const Rect& rect) const;

  // Handles of the same view are equal; so are two empty handles.
  bool operator==(const DocumentView& other) const;
  bool operator!=(const DocumentView& other) const;

 private:
  aip::DocumentView* wrapper() const;

  __SharedRecordRef<__IntDocViewData> data_;
};

// A new handle, owned by the caller, of the host view that `view` wraps,
// made over a new wrapper of its own: the document's cached current view
// (qdn::aip::Document::currentView) is replaced by the document's next
// call, so no handle may own it. Null for a null view.
DocumentView* documentViewOf(const aip::DocumentView* view);

// The handle of the current document's current view; null without one.
DocumentView* currentDocumentView();

}  // namespace core
}  // namespace qdn
