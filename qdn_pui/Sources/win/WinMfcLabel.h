// The peers of the toolkit's label: owner-drawn button controls that paint
// the label in the host's theme (its background shape and colours, a
// rollover highlight, then a centred image or the justified text), take
// drops of text for the label and start drags of its text.
#pragma once

#include <afxwin.h>

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"

namespace qdn {
namespace pui {

class Label;
class WinMfcDragDropTarget;

// Shared by both label peers.
class __WinMfcLabelBase : public __WinMfcPeerBase {
 public:
  explicit __WinMfcLabelBase(Label* label);
  // Revokes and deletes the drop target.
  ~__WinMfcLabelBase() override;

  // Creates the control, then registers a drop target for the label.
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  Label* label() const { return label_; }
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }

 protected:
  // Drops the release a cancelled drag left behind (no click).
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Starts a drag of the label's drag data (its text when that is empty),
  // when the label is draggable.
  void dragLabelText();
  // Whether the background is highlighted under the pointer.
  bool highlighted() const;

  Label* label_;
  WinMfcDragDropTarget* dropTarget_ = nullptr;
  WinMfcTextDrag drag_;
};

// The peer of a label with images.
class WinMfcImageLabel : public __WinMfcLabelBase {
 public:
  explicit WinMfcImageLabel(Label* label) : __WinMfcLabelBase(label) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  // A drag starts on the press.
  void leftPressed() override;
};

// The peer of a label with a text.
class WinMfcTextLabel : public __WinMfcLabelBase {
 public:
  explicit WinMfcTextLabel(Label* label) : __WinMfcLabelBase(label) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  // A drag starts on the first move with the button down.
  void movedOn() override;
};

}  // namespace pui
}  // namespace qdn
