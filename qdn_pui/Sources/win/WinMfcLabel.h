// The peers of the toolkit's label: owner-drawn button controls that paint
// the label in the host's theme (its background shape and colours, a
// rollover highlight, then a centred image or the justified text), take
// drops of text for the label and start drags of its text.
#pragma once

#include <afxwin.h>

#include "WinMfcMouse.h"

namespace qdn {
namespace pui {

class Label;
class WinMfcDragDropTarget;

// Shared by both label peers.
class __WinMfcLabelBase : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  explicit __WinMfcLabelBase(Label* label) : label_(label) {}
  // Revokes and deletes the drop target.
  ~__WinMfcLabelBase() override;

  // Creates the control, then registers a drop target for the label.
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  Label* label() const { return label_; }
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }

 protected:
  bool attached() const;
  // Starts a drag of the label's drag data (its text when that is empty),
  // when the label is draggable.
  void dragLabelText();
  // The image label starts a drag on the press, the text label on the first
  // move with the button down.
  virtual bool dragsOnPress() const = 0;
  // Whether the background is highlighted under the pointer.
  bool highlighted() const;

  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();

  Label* label_;
  WinMfcDragDropTarget* dropTarget_ = nullptr;
  __WinMfcMouseReporter mouse_;
};

// The peer of a label with images.
class WinMfcImageLabel : public __WinMfcLabelBase {
 public:
  explicit WinMfcImageLabel(Label* label) : __WinMfcLabelBase(label) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  bool dragsOnPress() const override { return true; }
};

// The peer of a label with a text.
class WinMfcTextLabel : public __WinMfcLabelBase {
 public:
  explicit WinMfcTextLabel(Label* label) : __WinMfcLabelBase(label) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  bool dragsOnPress() const override { return false; }
};

}  // namespace pui
}  // namespace qdn
