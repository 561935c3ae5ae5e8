// Drag and drop of text between widgets: the data source a drag carries its
// Unicode text in, the drop source that ends it, and the drop target that
// hands a drop to a droppable widget. Also the short texts that colours
// travel as.
#pragma once

#include <afxole.h>

#include <cstdint>
#include <string>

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

// The colour kinds of the colour texts.
enum class DragColorKind { kNone, kGray, kRGB, kCMYK, kLab, kHSB };

// A colour as it travels by drag and drop: gray level (0 white .. 1 black),
// red/green/blue, cyan/magenta/yellow/black (each 0..1), L (0..100) with a
// and b (-128..127), or hue (radians) with saturation and brightness.
struct DragColor {
  DragColorKind kind = DragColorKind::kNone;
  double values[4] = {};
};

// "Gray(g%)", "RGB(r,g,b)", "CMYK(c%,m%,y%,k%)", "Lab(L,a,b)",
// "HSB(h°,s%,v%)" or "None", each number rounded half away from zero.
std::string colorDragText(const DragColor& color);
// Reads the same forms exactly (digits only, the exact separators); false,
// `color` untouched, for any other text.
bool parseColorDragText(const std::string& text, DragColor& color);

}  // namespace pui
}  // namespace qdn
