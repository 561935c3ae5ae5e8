// The peers of the toolkit's text field and text view: MFC edit controls
// that paint a two-ring border and a margin band in the host's theme around
// the text, colour the edit's background and text, and turn the edit's
// notifications and the keyboard into the widget's events.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "WinMfcCountedWindow.h"
#include "qdnaipColor.h"

namespace qdn {
namespace pui {

class BlurrableWidget;
class FocusableWidget;
class TextField;
class ValueChangedWidget;
class ValueChangingWidget;
class Widget;
class WinMfcDragDropTarget;

// What both edit peers share: the reflected edit notifications (focus,
// blur, value changing), value changed on losing the focus, the colours,
// the border after every paint and print, tooltips and hover tracking.
class __WinMfcEditBase : public __WinMfcCountedWindow<CEdit> {
  DECLARE_MESSAGE_MAP()

 public:
  // `widget` is not owned; null leaves every message to the edit control.
  explicit __WinMfcEditBase(Widget* widget);
  // Deletes the background brush.
  ~__WinMfcEditBase() override;

  Widget* widget() const { return widget_; }

  // The background the control paints with: a grey of the dark theme or
  // white, darkened when disabled.
  aip::Color background() const;
  // The border over `rect` (window coordinates) in `dc`.
  void paintBorder(HDC dc, const RECT& rect);

 protected:
  // Handles what the peer does before the control (answers TRUE when the
  // message was taken), then the control, then what follows it.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Shrinks the client area WM_NCCALCSIZE proposes.
  virtual void shrinkClient(RECT& client) = 0;
  // The width of the margin band at UI scale `s`.
  virtual int bandWidth(double s) const = 0;
  // WM_GETDLGCODE and the keys before the control sees them; true when
  // taken.
  virtual bool dialogCode(LRESULT* result);
  virtual bool keyDown(UINT key, LRESULT* result);
  virtual bool character(UINT ch, LRESULT* result);
  // Clears the widget's last key once a key message was handled: the key
  // was the last key of the change it made meanwhile, if any.
  virtual void forgetKey() {}
  // The UI scale of the widget's window.
  double scale() const;

  afx_msg BOOL OnChangeReflect();
  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnPaint();

  Widget* widget_;
  FocusableWidget* focusable_;
  BlurrableWidget* blurrable_;
  ValueChangingWidget* changing_;
  ValueChangedWidget* changed_;
  bool hover_ = false;
  HBRUSH brush_ = nullptr;
};

// The text field's peer: a single line, vertically centred by the client
// area, with Tab, Enter and Escape routed and a drop target for text.
class WinMfcTextField : public __WinMfcEditBase {
 public:
  explicit WinMfcTextField(TextField* field);
  // Revokes and deletes the drop target.
  ~WinMfcTextField() override;

  // Creates the control, then registers a drop target for the field.
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  TextField* field() const { return field_; }
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }

 protected:
  void shrinkClient(RECT& client) override;
  int bandWidth(double s) const override;
  bool keyDown(UINT key, LRESULT* result) override;
  bool character(UINT ch, LRESULT* result) override;
  void forgetKey() override;
  bool dialogCode(LRESULT* result) override;

 private:
  TextField* field_;
  WinMfcDragDropTarget* dropTarget_ = nullptr;
  bool created_ = false;
};

}  // namespace pui
}  // namespace qdn
