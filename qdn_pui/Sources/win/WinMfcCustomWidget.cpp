#include "WinMfcCustomWidget.h"

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcCustomWidget, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

// --- Creation and destruction ------------------------------------------------------------------

WinMfcCustomWidget::WinMfcCustomWidget(CustomWidget* widget) : widget_(widget) {}

WinMfcCustomWidget::~WinMfcCustomWidget() {
  // Deleting the target revokes it: it would otherwise outlive the window
  // and the widget it hands drops to.
  delete dropTarget_;
}

BOOL WinMfcCustomWidget::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, LPVOID param) {
  const BOOL created = CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id, param);
  delete dropTarget_;
  dropTarget_ = new WinMfcDragDropTarget;
  dropTarget_->registerFor(widget_);
  return created;
}

LRESULT WinMfcCustomWidget::PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A paint asked for from inside the draw callback (the client redrew the
  // widget while drawing it) would run the callback inside itself.
  if (widget_ && widget_->isDrawing()) {
    if (message == WM_PAINT) return 0;
    if (message == WM_ERASEBKGND) return 1;
  }
  if (drag_.takes(message)) return 0;
  return __WinMfcCountedWindow<CWnd>::PeerWindowProc(message, wParam, lParam);
}

// --- Painting ------------------------------------------------------------------------------------

template <class Tell>
void WinMfcCustomWidget::tell(UINT flags, Tell&& what) {
  if (press_.told(what) && widget_) widget_->pressLost(mouseModifiers(flags));
}

void WinMfcCustomWidget::OnPaint() {
  // The default handling validates the update area (and erases it first).
  Default();
  if (!widget_ || !uiGlobals() || !widget_->drawCallback()) return;
  // The whole window's context: the callback draws over its full extent.
  HDC dc = ::GetWindowDC(m_hWnd);
  widget_->setDrawingContext(dc);
  widget_->onDraw();
  ::ReleaseDC(m_hWnd, dc);
  widget_->setDrawingContext(nullptr);
}

BOOL WinMfcCustomWidget::OnEraseBkgnd(CDC* dc) {
  // Without the fill, what the callback drew stays until it draws over it.
  if (!widget_ || !widget_->erasesBackground() || !dc) return TRUE;
  RECT clip{};
  dc->GetClipBox(&clip);
  __fillRect(dc->GetSafeHdc(), clip, __themeColor(__themeSurface(widget_), kBackgroundRole));
  return TRUE;
}

// --- The mouse -------------------------------------------------------------------------------------

void WinMfcCustomWidget::OnLButtonDown(UINT flags, CPoint point) {
  __WinMfcPressHold::pressing(m_hWnd);
  if (widget_) {
    tell(flags, [&] {
      if (widget_->focusOnClick()) widget_->focus();
      widget_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
    });
  }
  CWnd::OnLButtonDown(flags, point);
  // A press inside a borderless panel closes every borderless panel.
  Window* window = widget_ ? widget_->window() : nullptr;
  if (window && window->kind() == Window::kBorderlessPanel) BorderlessPanel::hideAll();
}

void WinMfcCustomWidget::OnRButtonDown(UINT flags, CPoint point) {
  __WinMfcPressHold::pressing(m_hWnd);
  if (widget_) tell(flags, [&] { widget_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); });
  CWnd::OnRButtonDown(flags, point);
}

// A release after a press made elsewhere (the window's empty place, another
// control, a drag cancelled there) is no mouse-up of the widget's: its
// mixin would count it a click.
void WinMfcCustomWidget::OnLButtonUp(UINT flags, CPoint point) {
  const bool ownPress = __releaseEndsPressOn(m_hWnd);
  __WinMfcPressHold::released(m_hWnd);
  if (widget_ && ownPress) widget_->mouseUp(mouseModifiers(flags));
  CWnd::OnLButtonUp(flags, point);
}

void WinMfcCustomWidget::OnRButtonUp(UINT flags, CPoint point) {
  const bool ownPress = __releaseEndsPressOn(m_hWnd, true);
  __WinMfcPressHold::released(m_hWnd);
  if (widget_ && ownPress) widget_->mouseUp(mouseModifiers(flags));
  CWnd::OnRButtonUp(flags, point);
}

void WinMfcCustomWidget::OnCaptureChanged(CWnd* window) {
  CWnd::OnCaptureChanged(window);
  // The press ends without a release: no click.
  if (widget_ && press_.captureLost(m_hWnd)) widget_->pressLost(0);
}

void WinMfcCustomWidget::OnMouseMove(UINT flags, CPoint point) {
  if (!widget_ || !widget_->window()) {
    CWnd::OnMouseMove(flags, point);
    return;
  }
  const bool wasInside = mouse_.isInside();
  const aip::Point before = widget_->currentPoint();
  const int32_t modifiersBefore = widget_->lastModifiers();
  // Reports the move (or, as the pointer comes in, records it and asks for
  // the leave) when it changed the position or the modifiers.
  // A control made under the resting pointer takes it in without a move:
  // the widget, which the pointer never left, enters no second time.
  bool taken = false;
  tell(flags, [&] { taken = mouse_.mouseMove(this, widget_, flags, point); });
  const bool entered = taken && !wasInside && mouse_.isInside();
  const bool counted = entered || before.x != widget_->currentPoint().x || before.y != widget_->currentPoint().y ||
                       modifiersBefore != widget_->lastModifiers();
  if (entered) widget_->mouseEntered();
  CWnd::OnMouseMove(flags, point);
  if (counted) dragText();
}

void WinMfcCustomWidget::takePointerOver() { mouse_.takeOver(this, widget_); }

void WinMfcCustomWidget::OnMouseLeave() {
  if (widget_) {
    // One leave for each time the pointer came over the widget (a hidden
    // control's leave may come after Windows told it too).
    const bool wasOver = widget_->isMouseOver();
    mouse_.mouseLeave(this, widget_);
    if (wasOver) widget_->mouseLeft();
  }
  CWnd::OnMouseLeave();
}

void WinMfcCustomWidget::dragText() {
  if (!widget_->isMouseDown() || !widget_->isDraggable()) return;
  std::string text = widget_->dragData();
  if (text.empty()) text = widget_->text();
  __WinMfcPressHold::handToDrag(m_hWnd);
  drag_.run(text);
  // The drag took the release, or left it to be dropped: end the press the
  // widget saw.
  widget_->mouseUp(mouseModifiers(0));
}

// --- Focus -------------------------------------------------------------------------------------------

void WinMfcCustomWidget::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  if (widget_) widget_->focused();
}

void WinMfcCustomWidget::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (widget_) widget_->blurred();
}

}  // namespace pui
}  // namespace qdn
