/*
 * Turns the window messages of the stepper's control into calls on the Stepper and paints its two
 * buttons from the Stepper's state. OnPaint prepares an off-screen bitmap and drawButtons fills
 * it, reading enabled, hover and focus state afresh at each paint, so the handlers only invalidate
 * the window. Presses and moves reach the Stepper through tell, which lets press_ notice a press
 * that ended during the callback. Callbacks can detach the Stepper, so stepper_ is tested again
 * after them.
 */
#include "WinMfcStepper.h"

#include <gdiplus.h>

#include "WinMfcButton.h"
#include "WinMfcPixels.h"
#include "WinMfcTheme.h"
#include "qdnpuiStepper.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// A closed triangle through the three points, filled anti-aliased.
void fillTriangle(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush, const POINT (&p)[3]) {
  const Gdiplus::PointF points[3] = {
      Gdiplus::PointF(static_cast<Gdiplus::REAL>(p[0].x), static_cast<Gdiplus::REAL>(p[0].y)),
      Gdiplus::PointF(static_cast<Gdiplus::REAL>(p[1].x), static_cast<Gdiplus::REAL>(p[1].y)),
      Gdiplus::PointF(static_cast<Gdiplus::REAL>(p[2].x), static_cast<Gdiplus::REAL>(p[2].y))};
  graphics.FillPolygon(&brush, points, 3);
}

// A button's frame, its inner ring and its fill.
void drawBox(HDC dc, RECT box, const aip::Color& frame, const __ControlColors& colors) {
  // The box is a copy and shrinks by one pixel on each side per step, so a box 20 pixels high
  // leaves 16 rows for the fill.
  __frameRect(dc, box, frame);
  ::InflateRect(&box, -1, -1);
  __frameRect(dc, box, colors.stateBorder);
  ::InflateRect(&box, -1, -1);
  __fillRect(dc, box, colors.stateFill);
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcStepper, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

WinMfcStepper::WinMfcStepper(Stepper* stepper) : stepper_(stepper) {}

// --- Drawing ---------------------------------------------------------------------------------

BOOL WinMfcStepper::OnEraseBkgnd(CDC*) { return TRUE; }

template <class Tell>
void WinMfcStepper::tell(UINT flags, Tell&& what) {
  // The callback runs inside told(), and stepper_ is read only afterwards, since the callback may
  // have cleared it.
  if (press_.told(what) && stepper_) stepper_->pressLost(mouseModifiers(flags));
}

void WinMfcStepper::OnPaint() {
  if (!stepper_ || !stepper_->window()) {
    Default();
    return;
  }
  PAINTSTRUCT ps;
  // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT. The
  // matching EndPaint runs for an empty clip too.
  HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
  RECT clip{};
  ::GetClipBox(dc, &clip);
  const int w = clip.right - clip.left, h = clip.bottom - clip.top;
  if (w > 0 && h > 0) {
    // Everything goes to a bitmap first and reaches the screen in one copy.
    HDC memory = ::CreateCompatibleDC(dc);
    // Made compatible with the window's context, not the memory one: a fresh memory context holds
    // a monochrome bitmap, and the buttons would lose their colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::SetViewportOrgEx(memory, -clip.left, -clip.top, nullptr);
    // The shifted origin lets drawButtons work in client pixels: with a clip starting at (10, 5),
    // client pixel (10, 5) lands on bitmap pixel (0, 0). The origin is reset afterwards because
    // the copy reads from (0, 0).
    drawButtons(memory, clip);
    ::SetViewportOrgEx(memory, 0, 0, nullptr);
    ::BitBlt(dc, clip.left, clip.top, w, h, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
  }
  ::EndPaint(GetSafeHwnd(), &ps);
}

void WinMfcStepper::drawButtons(HDC dc, const RECT& r) {
  const double s = stepper_->scaleFactor(stepper_->window());
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(stepper_);
  // Disabled wins over hover, so a disabled stepper does not light up under the pointer.
  const int state = !stepper_->isEnabled() ? kControlDisabled : stepper_->isMouseOver() ? kControlHover : kControlNormal;
  __ControlColors colors;
  themeControlColors(__controlSurface(surface), state, colors);
  __fillRect(dc, r, __themeColor(surface, kBackgroundRole));
  const aip::Color frame = stepper_->hasFocus() ? __themeColor(surface, kAccentRole) : colors.frame;
  // The buttons meet at a fixed scaled row, not at half the height: at scale 2 the upper one ends
  // at 20 and the lower one takes the rest.
  const int middle = __wholePixels(10 * s);
  const RECT up{r.left, r.top, r.right, middle};
  const RECT down{r.left, middle, r.right, r.bottom};
  drawBox(dc, up, frame, colors);
  drawBox(dc, down, frame, colors);

  // Starts from the theme's frame colour, not from `frame`, so the arrows keep their colour when
  // focus turns the frames to the accent.
  aip::Color arrow = colors.frame;
  if (dark)
    arrow.lighten(0.3);
  else
    arrow.darken(0.3);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::SolidBrush brush(__gdiplusColor(aip::Color(arrow.r, arrow.g, arrow.b, 1)));
  // Half the arrow's width and half its height. At scale 1, in a box 14 wide and 20 high at the
  // origin, the up arrow is centred on (7, 5) with the corners (3, 7), (7, 3) and (11, 7); the
  // down arrow has (3, 13), (7, 17) and (11, 13).
  const int dx = __wholePixels(4 * s), dy = __wholePixels(2 * s);
  const int ux = (up.right - up.left) / 2, uy = up.top + (up.bottom - up.top) / 2;
  const POINT upArrow[3] = {{ux - dx, uy + dy}, {ux, uy - dy}, {ux + dx, uy + dy}};
  fillTriangle(graphics, brush, upArrow);
  const int lx = (down.right - down.left) / 2, ly = down.top + (down.bottom - down.top) / 2;
  const POINT downArrow[3] = {{lx - dx, ly - dy}, {lx, ly + dy}, {lx + dx, ly - dy}};
  fillTriangle(graphics, brush, downArrow);
}

// --- Events ----------------------------------------------------------------------------------

// The second press of a double click reports no mouse-down, so that a
// double click runs its callback once.
void WinMfcStepper::OnLButtonDblClk(UINT, CPoint) { Default(); }

void WinMfcStepper::OnLButtonDown(UINT flags, CPoint point) {
  Default();
  __WinMfcPressHold::pressing(m_hWnd);
  if (!stepper_) return;
  tell(flags, [&] { stepper_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); });
  // The press's callback may have taken the stepper out, made its control
  // again or hidden its window.
  if (stepper_) stepper_->focusShownControl();
}

void WinMfcStepper::OnLButtonUp(UINT flags, CPoint) {
  // Asked before the hold is released and the default handling runs; the mouse-up is told only
  // when this release ends a press on this window.
  const bool ownPress = __releaseEndsPressOn(m_hWnd);
  __WinMfcPressHold::released(m_hWnd);
  Default();
  if (stepper_ && ownPress) stepper_->mouseUp(mouseModifiers(flags));
}

void WinMfcStepper::OnRButtonDown(UINT flags, CPoint point) {
  __WinMfcPressHold::pressing(m_hWnd);
  // A right press goes to the same mouseDown as a left one, but does not move the focus.
  if (stepper_) tell(flags, [&] { stepper_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); });
  Default();
}

void WinMfcStepper::OnRButtonUp(UINT flags, CPoint) {
  const bool ownPress = __releaseEndsPressOn(m_hWnd, true);
  __WinMfcPressHold::released(m_hWnd);
  if (stepper_ && ownPress) stepper_->mouseUp(mouseModifiers(flags));
  Default();
}

// This message carries no key flags, so the lost press is told with 0 as its modifiers.
void WinMfcStepper::OnCaptureChanged(CWnd*) {
  Default();
  // The press ends without a release: no click.
  if (stepper_ && press_.captureLost(m_hWnd)) stepper_->pressLost(0);
}

void WinMfcStepper::OnMouseMove(UINT flags, CPoint point) {
  Default();
  if (!stepper_ || !stepper_->window()) return;
  bool taken = false;
  tell(flags, [&] { taken = mouse_.mouseMove(this, stepper_, flags, point); });
  // A null region means the whole client area, as hovering recolours both buttons. The erase
  // paints nothing, because OnEraseBkgnd only returns TRUE.
  if (taken) InvalidateRgn(nullptr, TRUE);
}

void WinMfcStepper::OnMouseLeave() {
  if (stepper_) mouse_.mouseLeave(this, stepper_);
  Default();
  InvalidateRgn(nullptr, TRUE);
}

void WinMfcStepper::OnSetFocus(CWnd*) {
  Default();
  if (stepper_) stepper_->focused();
}

void WinMfcStepper::OnKillFocus(CWnd*) {
  Default();
  // This only marks the window; the focus frame is chosen when the paint message is handled.
  InvalidateRgn(nullptr, TRUE);
  if (stepper_) stepper_->blurred();
}

}  // namespace pui
}  // namespace qdn
