// The host bridge's wrapper of one host document view: the part of the
// document it shows, its centre, zoom, display mode and rotation, and the
// conversions between artboard points and the view's pixels.
//
// Lengths pass through the current document's scale factor s: host values
// are multiplied by s on the way in and divided by it on the way out. The
// zoom is read divided by s and written multiplied by it, so that writing
// back what was read leaves the view as it was. The rotation and the
// unscaled conversions pass their points without s (the host applies it).
#pragma once

#include <AIDocumentView.h>
#include <AIHandleTypes.h>
#include <AITypes.h>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipGeometry.h"
#include "qdngeoAngle.h"

namespace qdn {
namespace aip {

class DocumentView {
 public:
  // Over the host view `view`, which it does not own, of the host document
  // `document` (null: not known). Acquires the document view and runtime
  // suites on first use.
  explicit DocumentView(AIDocumentViewHandle view);
  DocumentView(AIDocumentViewHandle view, AIDocumentHandle document);
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;
  // Releases nothing.
  virtual ~DocumentView();

  // The host view handle.
  virtual AIDocumentViewHandle viewHandle() const;
  // The host document the view was obtained from; null when not known.
  AIDocumentHandle documentHandle() const;
  // The part of the document the view shows.
  virtual ArtboardRect bounds() const;
  // The artboard point at the centre of the view. setCenter scrolls the
  // view. The host's refusal of these and of every reading, conversion and
  // setter below but `rotation` is raised (ai::Error) while the
  // view's document is open, current or not, as is a refused scale: no zero
  // is answered as the host's. Once the document is closed they answer the
  // zero values of an empty view. A view of an unknown document is taken as
  // open while the current document shows it.
  virtual ArtboardPoint center() const;
  virtual void setCenter(const ArtboardPoint& center);
  // The view's zoom divided by s. setZoom sends its value multiplied by s.
  virtual double zoom() const;
  virtual void setZoom(double zoom);
  // The zoom, as zoom(); the host's refusal (of the zoom or the scale) is
  // kept in `result` (as keptAnswer does) and answers 0.
  double hostZoom(AIErr* result) const;
  // The view's zoom level divided by s; setZoomLevel sends its value
  // multiplied by s. Refusals are answered as the zoom's are.
  double zoomLevel() const;
  void setZoomLevel(double level);
  // The host's display mode (0 preview, 1 outline, ...).
  virtual int32_t viewMode() const;
  virtual void setViewMode(int32_t mode);
  // The point the view turns about and its angle; true. When the host
  // cannot give them: the origin of `bounds` and 0, and false.
  virtual bool rotation(ArtboardPoint& point, geo::Angle& angle) const;
  virtual void setRotation(const ArtboardPoint& point, const geo::Angle& angle);
  virtual void resetRotation();
  // The view pixel that shows an artboard point, and the artboard point that
  // a view pixel (rounded half away from zero) shows.
  virtual Point artboardToViewPoint(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtboardPoint(const Point& point) const;
  // Rectangles through two corners: the origin and the bottom-right one.
  virtual Rect artboardToViewRect(const ArtboardRect& rect) const;
  virtual ArtboardRect viewToArtboardRect(const Rect& rect) const;
  // The same conversions with the points in the user's units, left for the
  // host to scale; where the host cannot, the scaled conversions above.
  virtual Point artboardToViewPointUnscaled(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtboardPointUnscaled(const Point& point) const;
  virtual Rect artboardToViewRectUnscaled(const ArtboardRect& rect) const;
  virtual ArtboardRect viewToArtboardRectUnscaled(const Rect& rect) const;

 private:
  // Sends `value` multiplied by s through the suite's setter `set`.
  void setScaled(double value, AIErr (*AIDocumentViewSuite::*set)(AIDocumentViewHandle, AIReal));

  AIDocumentViewHandle view_;
  AIDocumentHandle document_;
};

}  // namespace aip
}  // namespace qdn
