// What the toolkit's dialog containers (modal and floating dialogs) share:
// the dialog font, the content view with its toolkit window, and the
// placement of the dialog around it.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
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
// the dialog on the primary screen. Answers the window; null when Windows
// would not make the view.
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
// the peer (once the running callbacks have returned), and the font.
// `window` is cleared; the caller forgets `peer`.
void __destroyDialogWindows(Window*& window, CWnd* peer, CFont& font);

// Whether a container's content stands whole: its toolkit window with the
// view's window, and each widget of `widgets` whole in it (its control,
// holding its text: Widget::isWhole). A window, control or text that
// Windows would not make leaves it in part; its showing makes it again.
bool __contentWhole(Window* window, const utils::List<Widget*>& widgets);

// Whether a dialog stands whole: its peer's window and its content
// (`widgets` being the dialog's own list).
bool __dialogWhole(CWnd* peer, Window* window, const utils::List<Widget*>& widgets);

// A dialog's showing: unless the dialog stands whole, its title `title`
// included, `remake` takes its windows down and makes them again (answering
// the new peer, `window` being the dialog's own member), and every widget
// of `widgets` gets its control in the new window, where its stored frame,
// text and state put it. Throws __WindowNotMade when the dialog still does
// not stand whole.
void __makeDialogWhole(CWnd* peer, Window*& window, const utils::List<Widget*>& widgets, const std::string& title,
                       const std::function<CWnd*()>& remake);

// What the showing of a dialog, panel or pop-up throws when Windows would
// not make one of its windows or controls, or give one its text (no window
// handles or desktop heap left): the showing fails as a whole and the
// failure goes on to the message's handling, which tells it.
class __WindowNotMade : public std::runtime_error {
 public:
  __WindowNotMade();
};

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
