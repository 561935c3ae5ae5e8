/*
 * Paints radio buttons from their current state and turns them on when released. Neither DrawItem
 * keeps a picture of its own: each reads state, theme and scale afresh, so a change shows at the
 * next repaint. The text peer draws a round mark and a caption, while the image peer shows the
 * state through the colours of a framed tile.
 */
#include "WinMfcRadioButton.h"

#include "WinMfcCheckbox.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// Alpha is forced to 1 because shapes are painted over each other; a translucent hole would let
// the mark show through.
Gdiplus::Color opaqueColor(const aip::Color& c) { return __gdiplusColor(aip::Color(c.r, c.g, c.b, 1.0)); }

}  // namespace

__WinMfcRadioButtonBase::__WinMfcRadioButtonBase(RadioButton* button, bool hoverRedraws)
    : __WinMfcPeerBase(button, hoverRedraws), button_(button) {}

// Sets the state rather than toggling it, so a second release cannot turn the button off.
void __WinMfcRadioButtonBase::released() {
  if (button_) button_->setState(kCheckOn);
}

LRESULT __WinMfcRadioButtonBase::checkState() const {
  return __checkStateOf(button_ ? button_->state() : kCheckOff);
}

void WinMfcImageRadioButton::released() {
  __WinMfcRadioButtonBase::released();
  // Marks the whole control for repainting without an erase; DrawItem then reads the state set
  // above.
  InvalidateRgn(nullptr, FALSE);
}

void WinMfcTextRadioButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(button_);
  const aip::Color background = __themeColor(surface, kBackgroundRole);
  // Only the caption greys when the control is disabled; the mark's colour depends on focus and
  // theme.
  const aip::Color text = __themeColor(surface, IsWindowEnabled() ? kTextRole : kDisabledTextRole);
  const double s = button_->scaleFactor(button_->window());
  __fillRect(dc, item, background);

  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const auto x = static_cast<Gdiplus::REAL>(2 * s), y = static_cast<Gdiplus::REAL>(5 * s);
  const auto w = static_cast<Gdiplus::REAL>(12 * s), h = static_cast<Gdiplus::REAL>(12 * s);
  Gdiplus::SolidBrush mark(opaqueColor(__checkMarkColor(button_->hasFocus(), dark)));
  Gdiplus::SolidBrush cut(opaqueColor(background));
  switch (button_->state()) {
    case kCheckOn: {
      // A ring: the hole is the background.
      const auto inset = static_cast<Gdiplus::REAL>(4 * s);
      // At scale 1 the disc is 12 wide at (2, 5) and the hole 4 wide at (6, 9).
      graphics.FillEllipse(&mark, x, y, w, h);
      graphics.FillEllipse(&cut, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
      break;
    }
    case kCheckOff: {
      Gdiplus::Pen pen(opaqueColor(__checkMarkColor(button_->hasFocus(), dark)), static_cast<Gdiplus::REAL>(s));
      // The pen is centred on its path, so the path is drawn in by a pixel: at scale 1 it runs
      // from 3 to 13 across, and the line covers 2.5 to 13.5, within the mark's 2 to 14.
      graphics.DrawEllipse(&pen, x + 1, y + 1, w - 2, h - 2);
      break;
    }
    case kCheckMixed: {
      graphics.FillEllipse(&mark, x, y, w, h);
      Gdiplus::Pen pen(opaqueColor(background), static_cast<Gdiplus::REAL>(2 * s));
      // The dash spans the middle three fifths of the disc: at scale 1 from 4.4 to 11.6 across, at
      // height 11.
      graphics.DrawLine(&pen, x + w / 5, y + h / 2, x + 4 * w / 5, y + h / 2);
      break;
    }
    default:
      break;
  }
  __drawCheckCaption(this, dc, item, s, aip::toWideString(button_->shownText()), text);
}

// A mixed state gets no look of its own here: only an on button takes the pressed colours, so
// mixed is painted like off.
void WinMfcImageRadioButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(button_);
  const double s = button_->scaleFactor(button_->window());
  const bool over = button_->isMouseOver();
  // The rollover image only when the theme's 1x rollover PNG is set.
  const ImageIDSet ids = button_->imageIDs();
  const bool rollover = over && ids.ids[dark ? ImageIDSet::kDarkRollover : ImageIDSet::kLightRollover] != 0;
  if (!button_->isEnabled()) {
    __drawDisabledImageTile(dc, item, button_, surface, dark, rollover, s);
    return;
  }
  // An on button keeps the pressed colours under the pointer.
  const int state = button_->state() == kCheckOn ? kControlPressed : over ? kControlHover : kControlNormal;
  __ControlColors colors;
  themeControlColors(__controlSurface(surface), state, colors);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  RECT ring = item;
  ::InflateRect(&ring, -3, -3);
  // The fill starts three pixels in, leaving the rim to the three frames below.
  __fillRect(dc, ring, colors.stateFill);
  __drawCentredImage(dc, item, button_, dark, rollover, s, colors.stateFill);
  ring = item;
  // From the edge inwards at insets 0, 1 and 2, whatever the scale. They come after the image, so
  // they lie on top where it reaches the rim.
  for (const aip::Color& color : {colors.base, colors.frame, colors.stateBorder}) {
    __frameRect(dc, ring, color);
    ::InflateRect(&ring, -1, -1);
  }
  ::SetBkMode(dc, oldMode);
}

}  // namespace pui
}  // namespace qdn
