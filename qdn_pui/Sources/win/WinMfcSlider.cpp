#include "WinMfcSlider.h"

#include <gdiplus.h>

#include "WinMfcButton.h"
#include "WinMfcCheckbox.h"
#include "qdnpuiSlider.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

int px(double v) { return static_cast<int>(utils::round(v)); }

Gdiplus::REAL real(double v) { return static_cast<Gdiplus::REAL>(v); }

// Whether a trackbar notification tells a move of its own. The end of a
// gesture (the key's or the button's release: TB_ENDTRACK) and the thumb's
// release (TB_THUMBPOSITION, at the place its last track reported) move
// nothing, so that each change is reported once.
bool movesThumb(UINT code) { return code != TB_ENDTRACK && code != TB_THUMBPOSITION; }

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcSlider, CSliderCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

WinMfcSlider::WinMfcSlider(Slider* slider) : slider_(slider) {}

bool WinMfcSlider::attached() const { return slider_ && slider_->window(); }

// --- Drawing ---------------------------------------------------------------------------------

void WinMfcSlider::paintSlider(HDC dc) {
  if (!attached()) return;
  const double s = slider_->scaleFactor(slider_->window());
  const bool dark = __isDarkTheme();
  const aip::Color background = __themeColor(__themeSurface(slider_), kBackgroundRole);
  const aip::Rect frame = slider_->nativeFrame();
  const int W = px(frame.size.width * s);
  const int H = px(frame.size.height * s);
  __fillRect(dc, RECT{0, 0, W, H}, background);

  const double grey = dark ? 0.45 : 0.56;
  const int trackTop = px(H / 2.0 - 2 * s);
  __fillRect(dc, RECT{0, trackTop, W, trackTop + px(3 * s)}, aip::Color(grey, grey, grey, 1));

  const aip::Color ring = __checkMarkColor(slider_->hasFocus(), dark);
  const double d = 12 * s;
  const double x = utils::round((W - d) * slider_->value());
  const double y = utils::round(H / 2.0 - 6 * s);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::SolidBrush outer(__gdiplusColor(aip::Color(ring.r, ring.g, ring.b, 1)));
  graphics.FillEllipse(&outer, real(x), real(y), real(d), real(d));
  Gdiplus::SolidBrush inner(__gdiplusColor(aip::Color(background.r, background.g, background.b, 1)));
  graphics.FillEllipse(&inner, real(x + 2 * s), real(y + 2 * s), real(d - 4 * s), real(d - 4 * s));
}

// The trackbar redraws itself at once while the thumb moves; its own parts
// are skipped and the slider's look drawn over the whole control when it
// is done, so that both ways of drawing give the same picture.
template <class Tell>
void WinMfcSlider::tell(UINT flags, Tell&& what) {
  if (press_.told(what) && slider_) slider_->pressLost(mouseModifiers(flags));
}

void WinMfcSlider::OnCustomDraw(NMHDR* header, LRESULT* result) {
  *result = CDRF_DODEFAULT;
  if (!attached() || !header) return;
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      break;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPOSTPAINT:
      *result = CDRF_SKIPDEFAULT;
      break;
    case CDDS_POSTPAINT:
      paintSlider(draw->hdc);
      *result = CDRF_SKIPDEFAULT;
      break;
    default:
      break;
  }
}

BOOL WinMfcSlider::OnEraseBkgnd(CDC*) { return TRUE; }

void WinMfcSlider::OnPaint() {
  if (!attached()) {
    Default();
    return;
  }
  // Painting between BeginPaint and EndPaint validates the update region;
  // otherwise Windows would ask for the paint again at once.
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
  paintSlider(dc);
  ::EndPaint(GetSafeHwnd(), &ps);
}

// --- Events ----------------------------------------------------------------------------------

void WinMfcSlider::HScroll(UINT code, UINT) {
  if (slider_ && movesThumb(code)) slider_->valueChanging();
}

void WinMfcSlider::VScroll(UINT code, UINT) {
  if (slider_ && movesThumb(code)) slider_->valueChanging();
}

void WinMfcSlider::OnLButtonDown(UINT flags, CPoint point) {
  // The trackbar moves the thumb and takes the mouse first.
  Default();
  if (slider_) tell(flags, [&] { slider_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); });
}

void WinMfcSlider::OnLButtonUp(UINT flags, CPoint) {
  const bool ownPress = __releaseEndsPressOn(m_hWnd);
  Default();
  // A control that took a press over from the slider's earlier control
  // holds the pointer without tracking the press itself.
  __WinMfcPressHold::released(m_hWnd);
  if (!slider_ || !ownPress) return;
  slider_->mouseUp(mouseModifiers(flags));
  slider_->click();
}

void WinMfcSlider::OnLButtonDblClk(UINT, CPoint) {
  if (slider_) slider_->doubleClick();
  Default();
}

void WinMfcSlider::OnRButtonDown(UINT flags, CPoint point) {
  // The trackbar holds the pointer for its left button only.
  __WinMfcPressHold::pressing(m_hWnd);
  if (slider_) tell(flags, [&] { slider_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); });
  Default();
}

void WinMfcSlider::OnRButtonUp(UINT flags, CPoint) {
  const bool ownPress = __releaseEndsPressOn(m_hWnd, true);
  __WinMfcPressHold::released(m_hWnd);
  if (slider_ && ownPress) slider_->mouseUp(mouseModifiers(flags));
  Default();
}

void WinMfcSlider::OnCaptureChanged(CWnd*) {
  Default();
  // The press ends without a release: no click.
  if (slider_ && press_.captureLost(m_hWnd)) slider_->pressLost(0);
}

void WinMfcSlider::OnMouseMove(UINT flags, CPoint point) {
  Default();
  if (attached()) tell(flags, [&] { mouse_.mouseMove(this, slider_, flags, point); });
}

void WinMfcSlider::OnMouseLeave() {
  if (slider_) mouse_.mouseLeave(this, slider_);
  Default();
}

void WinMfcSlider::OnSetFocus(CWnd*) {
  Default();
  if (slider_) slider_->focused();
}

void WinMfcSlider::OnKillFocus(CWnd*) {
  Default();
  if (slider_) slider_->blurred();
}

}  // namespace pui
}  // namespace qdn
