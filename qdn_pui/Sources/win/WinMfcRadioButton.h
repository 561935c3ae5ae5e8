// The peers of the toolkit's radio button: owner-drawn button controls. The
// text peer paints a round mark (a ring when on, an outline when off, a
// dash when mixed) and the caption; the image peer paints the image on a
// themed tile that shows the on state. A left release turns the button on
// before the click.
#pragma once

#include <afxwin.h>

#include "WinMfcButton.h"

namespace qdn {
namespace pui {

class RadioButton;

// Shared by both radio button peers.
class __WinMfcRadioButtonBase : public __WinMfcPeerBase {
 public:
  __WinMfcRadioButtonBase(RadioButton* button, bool hoverRedraws);
  RadioButton* radioButton() const { return button_; }

 protected:
  // The button turns on, also when it was on already.
  void released() override;
  LRESULT checkState() const override;
  bool pressedByKeys() const override { return true; }

  RadioButton* button_;
};

// The peer of a radio button with images; it redraws for the pointer's
// moves, leaves and releases.
class WinMfcImageRadioButton : public __WinMfcRadioButtonBase {
 public:
  explicit WinMfcImageRadioButton(RadioButton* button) : __WinMfcRadioButtonBase(button, true) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  void released() override;
};

// The peer of a radio button with a caption; it draws no hover state.
class WinMfcTextRadioButton : public __WinMfcRadioButtonBase {
 public:
  explicit WinMfcTextRadioButton(RadioButton* button) : __WinMfcRadioButtonBase(button, false) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
};

}  // namespace pui
}  // namespace qdn
