// The peer of the toolkit's stepper: a plain child window that paints an
// up and a down button stacked in the host's theme (double-buffered) and
// reports the mouse and focus changes; the stepper decides from the press
// point which callback runs.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"

namespace qdn {
namespace pui {

class Stepper;

class WinMfcStepper : public __WinMfcCountedWindow<CWnd> {
  DECLARE_MESSAGE_MAP()

 public:
  explicit WinMfcStepper(Stepper* stepper);
  Stepper* stepper() const { return stepper_; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 private:
  // Both buttons on `dc` over `box` (client pixels).
  void drawButtons(HDC dc, const RECT& box);

  Stepper* stepper_;
  // Moves are redrawn by the stepper itself, with an erase.
  __WinMfcMouseReporter mouse_{false};
  __WinMfcPressHold press_;

  // Tells the stepper something (`what`); a press that ended meanwhile (the
  // pointer lost inside its callbacks) is told as released after it.
  template <class Tell>
  void tell(UINT flags, Tell&& what);
};

}  // namespace pui
}  // namespace qdn
