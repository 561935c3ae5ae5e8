// The peer of the toolkit's custom widget: a plain child window (the
// default window class) that lends its device context to the widget's draw
// callback while it paints, fills its background in the host's theme
// colour when the widget asks for it, turns mouse messages into the
// widget's mouse events (enter, move, drag, leave, down, up), starts a drag
// of the widget's text, takes text drops and reports focus changes.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"
#include "WinMfcDragDrop.h"
#include "WinMfcMouse.h"

namespace qdn {
namespace pui {

class CustomWidget;
class WinMfcDragDropTarget;

class WinMfcCustomWidget : public __WinMfcCountedWindow<CWnd> {
  DECLARE_MESSAGE_MAP()

 public:
  explicit WinMfcCustomWidget(CustomWidget* widget);
  // Revokes and deletes the drop target.
  ~WinMfcCustomWidget() override;

  // Creates the window as CWnd does, then registers a drop target for the
  // widget (its droppable flag decides whether a drop is taken).
  using CWnd::CreateEx;
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr) override;
  // While the draw callback runs, a paint is swallowed (nothing drawn, no
  // second draw) and an erase answered without erasing. The release a
  // cancelled drag left behind is dropped: the drag ended the press.
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CustomWidget* widget() const { return widget_; }
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }
  // The control made for a widget the pointer was over (made again under
  // it) takes the pointer in: no enter, but its leave is told.
  void takePointerOver();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 private:
  // Starts a drag of the widget's drag data (its text when that is empty)
  // when the widget is draggable and its button is down.
  void dragText();
  // Tells the widget something (`tell`); a press that ended meanwhile (the
  // pointer lost inside its callbacks) is told as released after it.
  template <class Tell>
  void tell(UINT flags, Tell&& what);

  CustomWidget* widget_;
  WinMfcDragDropTarget* dropTarget_ = nullptr;
  WinMfcTextDrag drag_;
  __WinMfcPressHold press_;
  // The widget draws no hover state: moves and leaves redraw nothing.
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
