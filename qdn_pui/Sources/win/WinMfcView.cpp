#include "WinMfcView.h"

#include "WinMfcButton.h"
#include "qdnpuiBorderlessPanel.h"

namespace qdn {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcView, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void WinMfcView::setWindow(Window* window) { window_ = window; }

void WinMfcView::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  BorderlessPanel::pressedIn(window_);
}

BOOL WinMfcView::OnEraseBkgnd(CDC* dc) {
  if (!dc) return TRUE;
  RECT box{};
  dc->GetClipBox(&box);
  // The owner-drawn controls fill their rectangles in the colour of the
  // window's surface; the view erases in that same colour, so that no band
  // of another grey shows around them where the host's dialog and panel
  // colours differ.
  __fillRect(dc->GetSafeHdc(), box, __themeColor(__themeSurface(window_), kBackgroundRole));
  return TRUE;
}

}  // namespace pui
}  // namespace qdn
