// The peer of the toolkit's slider: a trackbar that keeps its mouse and
// keyboard behaviour but is drawn in the host's theme, a thin track across
// the control and a round thumb at the value. Every scroll notification of
// the trackbar fires the slider's value changing.
#pragma once

#include <afxcmn.h>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"

namespace qdn {
namespace pui {

class Slider;

class WinMfcSlider : public __WinMfcCountedWindow<CSliderCtrl> {
  DECLARE_MESSAGE_MAP()

 public:
  explicit WinMfcSlider(Slider* slider);
  Slider* slider() const { return slider_; }

  // Draws the slider as it looks at its value on `dc` (client pixels):
  // the background, the track and the thumb's ring. Both painting and the
  // trackbar's own redraws (through custom draw) draw with it.
  void paintSlider(HDC dc);

  // Reflected scroll notifications.
  void HScroll(UINT code, UINT position);
  void VScroll(UINT code, UINT position);

 protected:
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 private:
  bool attached() const;

  Slider* slider_;
  __WinMfcMouseReporter mouse_{false};
  __WinMfcPressHold press_;

  // Tells the slider something (`what`); a press that ended meanwhile (the
  // pointer lost inside its callbacks) is told as released after it.
  template <class Tell>
  void tell(UINT flags, Tell&& what);
};

}  // namespace pui
}  // namespace qdn
