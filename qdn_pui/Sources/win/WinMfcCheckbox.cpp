/*
 * Draws the check box and hands its state between the toolkit and Windows, without keeping a copy
 * of its own. A left release runs released(), which sets the new state on the widget before the
 * click is reported, so a click handler reads the new value. Later paints and BM_GETCHECK answers
 * read the state back from the widget. DrawItem paints in layers, background, then box, then
 * caption, each over the one before.
 */
#include "WinMfcCheckbox.h"

#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// Replaces the colour's own alpha with 1, so that shapes painted in it fully cover what lies under
// them, apart from their smoothed edges.
Gdiplus::Color opaque(const aip::Color& c) { return __gdiplusColor(aip::Color(c.r, c.g, c.b, 1.0)); }

Gdiplus::REAL whole(double v) { return static_cast<Gdiplus::REAL>(utils::round(v)); }

}  // namespace

aip::Color __checkMarkColor(bool focused, bool dark) {
  if (focused) return __themeColor(aip::Illustrator::kPanelColors, kAccentRole);
  aip::Color mark = __themeColor(aip::Illustrator::kPanelColors, kBackgroundRole);
  if (dark)
    mark.lighten(1.0);
  else
    mark.darken(0.6);
  return mark;
}

void __drawCheckCaption(CButton* peer, HDC dc, const RECT& item, double s, const std::u16string& text,
                        const aip::Color& color) {
  // At s = 2 the caption starts 36 pixels right of the item and reaches 2 below it. As DT_VCENTER
  // centres in this rectangle, the extra height lowers the text by about half as much.
  RECT caption{item.left + static_cast<LONG>(utils::round(18 * s)), item.top, item.right,
               item.bottom + static_cast<LONG>(utils::round(s))};
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, color.packedRGB());
  HGDIOBJ oldFont = nullptr;
  // A null answer means that no font was set on the control: the DC then keeps the font it has,
  // and nothing is restored afterwards.
  if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(peer->SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
  ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) ::SelectObject(dc, oldFont);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

// The check box draws no hover state: moves and leaves do not redraw it.
WinMfcCheckbox::WinMfcCheckbox(Checkbox* checkbox) : __WinMfcPeerBase(checkbox, false), checkbox_(checkbox) {}

void WinMfcCheckbox::released() {
  if (checkbox_) checkbox_->setState(checkbox_->state() == kCheckOn ? kCheckOff : kCheckOn);
}

LRESULT WinMfcCheckbox::checkState() const { return __checkStateOf(checkbox_ ? checkbox_->state() : kCheckOff); }

void WinMfcCheckbox::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(checkbox_);
  const aip::Color background = __themeColor(surface, kBackgroundRole);
  // The enabled state changes the caption's colour alone; the mark's colour depends on focus and
  // theme.
  const aip::Color text = __themeColor(surface, IsWindowEnabled() ? kTextRole : kDisabledTextRole);
  const double s = checkbox_->scaleFactor(checkbox_->window());
  // The base peer erases nothing, so this fill has to cover the whole item first, or the previous
  // tick or caption would show through.
  __fillRect(dc, item, background);

  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const double x = 2 * s, y = 4 * s, w = 12 * s, h = 12 * s, radius = 2 * s;
  const Gdiplus::Color mark = opaque(__checkMarkColor(checkbox_->hasFocus(), dark));
  // The tick and the dash are drawn in the background's colour over the filled box, so they look
  // cut out of it.
  const Gdiplus::Color cut = opaque(background);
  auto roundedBox = [radius](Gdiplus::GraphicsPath& path, double bx, double by, double bw, double bh) {
    addRoundedRectToPath(path,
                         Gdiplus::RectF(static_cast<Gdiplus::REAL>(bx), static_cast<Gdiplus::REAL>(by),
                                        static_cast<Gdiplus::REAL>(bw), static_cast<Gdiplus::REAL>(bh)),
                         radius);
    path.CloseFigure();
  };
  const int32_t state = checkbox_->state();
  if (state == kCheckOn || state == kCheckMixed) {
    Gdiplus::GraphicsPath box(Gdiplus::FillModeWinding);
    roundedBox(box, x, y, w, h);
    Gdiplus::SolidBrush brush(mark);
    graphics.FillPath(&brush, &box);
    Gdiplus::Pen pen(cut, static_cast<Gdiplus::REAL>(2 * s));
    if (state == kCheckOn) {
      // The tick: two straight segments, each a Bezier on its own ends.
      const Gdiplus::PointF p1(whole(x + w / 5), whole(y + 3 * h / 5 - s));
      // At s = 1 the box spans 2 to 14 across and 4 to 16 down, and the tick's points round to (4,
      // 10), (7, 13) and (12, 8).
      const Gdiplus::PointF p2(whole(x + 2 * w / 5), whole(y + 4 * h / 5 - s));
      const Gdiplus::PointF p3(whole(x + 4 * w / 5), whole(y + 2 * h / 5 - s));
      Gdiplus::GraphicsPath tick;
      tick.AddBezier(p1, p1, p2, p2);
      tick.AddBezier(p2, p2, p3, p3);
      graphics.DrawPath(&pen, &tick);
    } else {
      graphics.DrawLine(&pen, static_cast<Gdiplus::REAL>(x + w / 5), static_cast<Gdiplus::REAL>(y + h / 2),
                        static_cast<Gdiplus::REAL>(x + 4 * w / 5), static_cast<Gdiplus::REAL>(y + h / 2));
    }
  } else if (state == kCheckOff) {
    Gdiplus::GraphicsPath box(Gdiplus::FillModeWinding);
    // The outline's path is inset by one pixel at any scale, because the pen straddles it: at s =
    // 2 the pen is 2 wide and its outer edge meets the bounds of the filled box.
    roundedBox(box, x + 1, y + 1, w - 2, h - 2);
    Gdiplus::Pen pen(mark, static_cast<Gdiplus::REAL>(s));
    graphics.DrawPath(&pen, &box);
  }
  __drawCheckCaption(this, dc, item, s, aip::toWideString(checkbox_->shownText()), text);
}

}  // namespace pui
}  // namespace qdn
