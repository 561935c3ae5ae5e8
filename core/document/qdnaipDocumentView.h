// The host bridge's wrapper of one host document view: the part of the
// document it shows and the conversion of artboard coordinates to the
// view's pixels. Lengths pass through the current document's scale factor.
#pragma once

#include <AIHandleTypes.h>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipGeometry.h"

namespace qdn {
namespace aip {

class DocumentView {
 public:
  // Over the host view `view`, which it does not own. Acquires the document
  // view and runtime suites on first use.
  explicit DocumentView(AIDocumentViewHandle view);
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;
  // Releases nothing.
  virtual ~DocumentView();

  // The host view handle.
  virtual AIDocumentViewHandle viewHandle() const;
  // The part of the document the view shows; a zero rectangle when the host
  // cannot give it.
  virtual ArtboardRect bounds() const;
  // The view pixel that shows an artboard point; (0, 0) when the host cannot
  // give it.
  virtual Point artboardToViewPoint(const ArtboardPoint& point) const;
  // The view rectangle from the pixels of the origin and the bottom-right
  // corner.
  virtual Rect artboardToViewRect(const ArtboardRect& rect) const;

 private:
  AIDocumentViewHandle view_;
};

}  // namespace aip
}  // namespace qdn
