// What the toolkit's dialog containers (modal and floating dialogs) share:
// the dialog font, the content view with its toolkit window, and the
// placement of the dialog around it.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "qdnaipGeometry.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class __UIGlobals;
class Widget;
class Window;

// The toolkit state while the plug-in's registry exists too; null else.
__UIGlobals* __liveUIGlobals();

// The dialogs' font size: 9 points, 10 for the host languages that need
// larger text, unless the toolkit state overrides the choice.
int32_t __dialogFontSize();

// The suites a dialog's parenting and theme need ("AI Context Suite",
// "AI User Interface Theme Suite"), acquired when not held yet.
void __acquireDialogSuites();

// The dialog's outer size in pixels (not rounded) for a content of `size`
// points at UI scale `s`: the scaled content plus the frame and caption.
aip::Size __dialogOuterSize(CWnd* dialog, double s, const aip::Size& size);

// Makes the Tahoma dialog font for the peer's pixels per inch, keeps it in
// `font` and gives it to the peer.
void __setDialogFont(CWnd* peer, CFont& font);

// Fills a made dialog peer: its title, the Tahoma dialog font (kept in
// `font`), a content view of `size` points named by `container` through
// "QDN_PUI_WINDOW_ID", the toolkit window of `kind` over it; then centres
// the dialog on the primary screen. Answers the window.
Window* __fillDialog(CWnd* peer, void* container, int32_t kind, const std::string& title, const aip::Size& size,
                     CFont& font);

// The dialog's title: the peer's window text, `stored` without a peer.
std::string __dialogTitle(CWnd* peer, const std::string& stored);
// Sets the peer's window text; nothing without a peer.
void __setDialogTitle(CWnd* peer, const std::string& title);
// The peer's client area in points, `stored` without a peer.
aip::Size __dialogClientSize(CWnd* peer, const aip::Size& stored);
// Resizes the dialog around a content of `size` points, keeping its
// top-left corner, and the window's view to that content.
void __resizeDialog(CWnd* peer, Window* window, const aip::Size& size);

// Takes a container's windows down: the toolkit window (which destroys the
// view's native window) and the view object, then the peer's window and
// the peer, and the font. `window` is cleared; the caller forgets `peer`.
void __destroyDialogWindows(Window*& window, CWnd* peer, CFont& font);

// A dialog's addWidget: lists the widget in `listed` (the dialog's own list)
// and adds it to the dialog's toolkit window, when it has one. A widget the
// window could not take (memory ran out) is not listed either.
void __addDialogWidget(utils::List<Widget*>& listed, Window* window, Widget* widget);

// Re-themes a container's window: its view is redrawn with erasing (its
// background is painted only when it is erased, and a redraw without it
// would keep the old theme's colour around the widgets), then every widget
// hears that the brightness changed. Nothing for null.
void __rethemeWindow(Window* window);

}  // namespace pui
}  // namespace qdn
