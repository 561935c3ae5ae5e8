// The peer of the toolkit's check box: an owner-drawn button control that
// paints a rounded box (a tick when on, a dash when mixed, an outline when
// off) and the caption to its right in the host's theme, and turns a left
// release into the next state before the click. Also the drawing that the
// text radio button shares with it.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "WinMfcButton.h"

namespace qdn {
namespace pui {

class Checkbox;

// The colour of a check box's or radio button's mark: the accent when
// focused, else the panel background doubled (dark theme) or times 0.4
// (light theme), whatever the window.
aip::Color __checkMarkColor(bool focused, bool dark);
// The caption of a check box or radio button, right of its mark: from
// round(18 s) to the right edge, reaching round(s) below the item, in the
// control's font and `color`.
void __drawCheckCaption(CButton* peer, HDC dc, const RECT& item, double s, const std::u16string& text,
                        const aip::Color& color);

class WinMfcCheckbox : public __WinMfcPeerBase {
 public:
  explicit WinMfcCheckbox(Checkbox* checkbox);
  Checkbox* checkbox() const { return checkbox_; }
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  // On becomes off; off and mixed become on.
  void released() override;
  LRESULT checkState() const override;
  bool pressedByKeys() const override { return true; }

 private:
  Checkbox* checkbox_;
};

}  // namespace pui
}  // namespace qdn
