// The peer of the toolkit's colour well: an owner-drawn button control that
// paints the swatch (a one-pixel frame showing focus and the enabled state,
// the colour inside, or white crossed by a red diagonal for no colour),
// runs the host's colour picker when the left button is released on it,
// drags its colour as a colour text and takes dropped colour texts.
#pragma once

#include <afxwin.h>

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"

namespace qdn {
namespace pui {

class ColorWell;
class WinMfcDragDropTarget;

class WinMfcColorWell : public __WinMfcPeerBase {
  DECLARE_MESSAGE_MAP()

 public:
  explicit WinMfcColorWell(ColorWell* well);
  // Revokes and deletes the drop target.
  ~WinMfcColorWell() override;

  // Creates the control, then registers a drop target for the well.
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  ColorWell* well() const { return well_; }
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_; }

 protected:
  // A move far enough with the button down drags the colour's text.
  void movedOn() override;

  // Drops the release a cancelled drag left behind (no picker).
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnLButtonUp(UINT flags, CPoint point);

 private:
  ColorWell* well_;
  WinMfcDragDropTarget* dropTarget_ = nullptr;
  WinMfcTextDrag drag_;
};

}  // namespace pui
}  // namespace qdn
