// Drag and drop of text between widgets: the data source a drag carries its
// Unicode text in, the drop source that ends it, and the drop target that
// hands a drop to a droppable widget. Also the short texts that colours
// travel as.
#pragma once

#include <afxole.h>

#include <cstdint>
#include <string>

#include "qdnaipArtColor.h"

namespace qdn {
namespace pui {

class Widget;

class WinMfcDragDataSource : public COleDataSource {};

class WinMfcDragDropSource : public COleDropSource {};

class WinMfcDragDropTarget : public COleDropTarget {
 public:
  // Keeps the widget and registers the target on its peer window; false
  // for null, a widget without a peer, or a failed registration.
  bool registerFor(Widget* widget);

  // Copy when the drag offers Unicode text over the widget's own peer and
  // the widget is enabled and accepts drops; otherwise none.
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  // The same test; then the widget's dragOver at the point.
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  // The same test; then the widget's drop with the text (UTF-8) and point.
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  BOOL Register(CWnd* window) override;

  Widget* widget() const { return widget_; }

 private:
  bool accepts(CWnd* window, COleDataObject* data) const;

  Widget* widget_ = nullptr;
};

// Runs a drag of `text` (UTF-8) as Unicode text, copy only, until it ends.
void startTextDrag(const std::string& text);

// The drags a peer starts, and the release one leaves behind: a drag the
// user cancels (Escape) with the button still down ends the press its
// source saw, so the release that follows belongs to the drag and is no
// click on the source. A drop takes its release inside the drag.
class WinMfcTextDrag {
 public:
  // Runs a drag of `text` (startTextDrag); remembers the release still to
  // come when a button is down once it ended.
  void run(const std::string& text);
  // For the peer's window procedure, before its own handling: true for the
  // release the last drag left behind (the peer drops it); a press forgets
  // that release (it was made somewhere else).
  bool takes(UINT message);

 private:
  bool releaseLeft_ = false;
};

// The text a colour travels as: "Gray(g%)" (0 white .. 100 black),
// "RGB(r,g,b)" (each 0..255), "CMYK(c%,m%,y%,k%)", "Lab(L,a,b)" (L 0..100,
// a and b offset by 128 to 0..255), "HSB(h°,s%,v%)" (whole degrees,
// the degree sign in UTF-8) or "None"; each number rounded half away from
// zero and kept within its form's range. False, `text` untouched, for a
// pattern or a gradient, which have no text.
bool colorDragText(const aip::ArtColor& color, std::string& text);
// Reads the same forms by their first characters ("RGB", "Lab", "HSB",
// "Gray", "CMYK", "None", in that order, case kept): digits only (an empty
// run reads 0), the exact separators, nothing read after the closing
// parenthesis; any text that begins with "None" is the none colour. Each
// number is clamped to its form's range (the hue taken modulo 360). False,
// `color` untouched, for any other text.
bool parseColorDragText(const std::string& text, aip::ArtColor& color);

}  // namespace pui
}  // namespace qdn
