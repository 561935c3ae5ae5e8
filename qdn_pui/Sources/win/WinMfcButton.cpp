/*
 * Paints the toolkit's buttons and turns the native control's messages into calls on its widget.
 * In the peer base, the casts made by the constructor decide which callbacks a widget gets, press_
 * and __WinMfcPressHold follow the press, and releasing_ keeps one mouse release from counting as
 * two clicks. The DrawItem methods take their colours from the theme of the window's surface, then
 * draw the frame and, centred in it, an image or the caption. Images are chosen by theme, hover
 * and scale; a disabled one is faded off screen first.
 */
#include "WinMfcButton.h"

#include <cmath>

#include "WinMfcImageWidget.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// How far a disabled image is faded toward the theme.
constexpr double kFade = 0.4;

// Alpha comes through here as well as the colours: the veil's 0.4 becomes 102.
BYTE channel(double v) { return static_cast<BYTE>(utils::round(aip::packableChannel(v) * 255.0)); }

}  // namespace

// --- Painting helpers ---------------------------------------------------------------------------

Gdiplus::Color __gdiplusColor(const aip::Color& c) {
  return Gdiplus::Color(channel(c.a), channel(c.r), channel(c.g), channel(c.b));
}

int32_t __themeSurface(Widget* widget) { return __themeSurface(widget ? widget->window() : nullptr); }

// Only the two kinds of dialog get the dialog colours. A widget in no window counts as kBare and
// so gets the panel colours, as control bars and borderless panels do.
int32_t __themeSurface(Window* window) {
  const int32_t kind = window ? window->kind() : Window::kBare;
  return kind == Window::kModalDialog || kind == Window::kFloatingDialog ? aip::Illustrator::kDialogColors
                                                                         : aip::Illustrator::kPanelColors;
}

aip::Color __themeColor(int32_t surface, int32_t role) {
  aip::Illustrator* app = aip::Illustrator::instance();
  return app ? app->uiThemeColor(surface, role) : aip::Color();
}

bool __isDarkTheme() {
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkTheme();
}

void __fillRect(HDC dc, const RECT& rect, const aip::Color& color) {
  HBRUSH brush = ::CreateSolidBrush(color.packedRGB());
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

void __frameRect(HDC dc, const RECT& rect, const aip::Color& color) {
  HBRUSH brush = ::CreateSolidBrush(color.packedRGB());
  ::FrameRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

bool __chooseImage(ImageWidget* images, bool dark, bool rollover, double scale, const aip::Color& background,
                   Gdiplus::Bitmap*& bitmap, double& bitmapScale) {
  if (!images) return false;
  CGdiPlusBitmapResource* holder = nullptr;
  double b = 1.0;
  bool found;
  if (dark)
    found = rollover ? images->darkRolloverImage(scale, holder, b, &background)
                     : images->darkImage(scale, holder, b, &background);
  else
    found = rollover ? images->lightRolloverImage(scale, holder, b, &background)
                     : images->lightImage(scale, holder, b, &background);
  // The scale must be above zero because __imagePlace divides by it. The two outputs are written
  // only on success, and the bitmap stays with its holder: the callers here draw it and do not
  // delete it.
  if (!found || !holder || !holder->m_pBitmap || b <= 0) return false;
  bitmap = holder->m_pBitmap;
  bitmapScale = b;
  return true;
}

RECT __imagePlace(Gdiplus::Bitmap* bitmap, double bitmapScale, double scale, int itemWidth, int itemHeight) {
  // Dividing by the bitmap's own scale gives its size in units, and the wanted scale turns that
  // into pixels: a bitmap 40 pixels wide of scale 2, shown at 1.5, is 30 wide and starts at 10 in
  // an item of 50. The place counts from 0, 0, so it suits an item whose rectangle starts there.
  // An image larger than the item gets a negative start and sticks out on both sides.
  const int w = static_cast<int>(utils::round(bitmap->GetWidth() * scale / bitmapScale));
  const int h = static_cast<int>(utils::round(bitmap->GetHeight() * scale / bitmapScale));
  const int x = (itemWidth - w) / 2;
  const int y = (itemHeight - h) / 2;
  return RECT{x, y, x + w, y + h};
}

void __drawImage(HDC dc, Gdiplus::Bitmap* bitmap, const RECT& place) {
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(bitmap, static_cast<INT>(place.left), static_cast<INT>(place.top),
                     static_cast<INT>(place.right - place.left), static_cast<INT>(place.bottom - place.top));
}

aip::Color __fadedBase(bool dark, const aip::Color& background) {
  const double veil = dark ? 0.0 : 1.0;
  // Solves base * 0.6 + veil * 0.4 = background for the base, so that the veil laid on later
  // brings the background back. In the light theme a background of 0.94 gives (0.94 - 0.4) / 0.6 =
  // 0.9, and 0.9 * 0.6 + 0.4 is 0.94 again; in the dark theme 0.3 gives 0.5. A light background in
  // the dark theme, or a dark one in the light theme, gives values outside 0 to 1, which go
  // through packableChannel before they are packed.
  auto base = [veil](double v) { return (v - veil * kFade) / (1 - kFade); };
  return aip::Color(base(background.r), base(background.g), base(background.b), 1.0);
}

void __drawFadedImage(HDC dc, Gdiplus::Bitmap* bitmap, const RECT& place, bool dark,
                      const aip::Color& background) {
  const INT w = place.right - place.left;
  const INT h = place.bottom - place.top;
  // A bitmap needs a positive size, and a small image can round to nothing.
  if (w <= 0 || h <= 0) return;
  Gdiplus::Bitmap composed(w, h, PixelFormat32bppARGB);
  {
    // The inner block ends this Graphics, and with it the drawing into the bitmap, before the
    // bitmap is itself drawn.
    Gdiplus::Graphics off(&composed);
    off.Clear(Gdiplus::Color(0x00FFFFFF));
    off.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    // The order is base, image, veil. Where the image is transparent the base shows through, and
    // the veil turns it into the background, so the tile does not stand out from what surrounds
    // it.
    Gdiplus::SolidBrush base(__gdiplusColor(__fadedBase(dark, background)));
    off.FillRectangle(&base, 0, 0, w, h);
    off.DrawImage(bitmap, 0, 0, w, h);
    const double v = dark ? 0.0 : 1.0;
    Gdiplus::SolidBrush veil(__gdiplusColor(aip::Color(v, v, v, kFade)));
    off.FillRectangle(&veil, 0, 0, w, h);
  }
  __drawImage(dc, &composed, place);
}

int __controlSurface(int32_t themeSurface) {
  return themeSurface == aip::Illustrator::kPanelColors ? kPanelSurface : kDialogSurface;
}

void __drawCentredImage(HDC dc, const RECT& item, ImageWidget* images, bool dark, bool rollover, double s,
                        const aip::Color& background) {
  Gdiplus::Bitmap* bitmap = nullptr;
  double b = 1.0;
  if (__chooseImage(images, dark, rollover, s, background, bitmap, b))
    __drawImage(dc, bitmap, __imagePlace(bitmap, b, s, item.right - item.left, item.bottom - item.top));
}

void __drawDisabledImageTile(HDC dc, const RECT& item, ImageWidget* images, int32_t surface, bool dark,
                             bool rollover, double s) {
  const aip::Color background = __themeColor(surface, kBackgroundRole);
  // The whole item is filled with the frame colour and then all but its outer pixel with the
  // background, which leaves a border one pixel wide.
  __fillRect(dc, item, __themeColor(surface, kFrameRole));
  RECT inner = item;
  ::InflateRect(&inner, -1, -1);
  __fillRect(dc, inner, background);
  Gdiplus::Bitmap* bitmap = nullptr;
  double b = 1.0;
  // The place is worked out from the whole item, not from the inner rectangle, just as in
  // __drawCentredImage, so the image does not move when the button is disabled.
  if (__chooseImage(images, dark, rollover, s, background, bitmap, b))
    __drawFadedImage(dc, bitmap, __imagePlace(bitmap, b, s, item.right - item.left, item.bottom - item.top), dark,
                     background);
}

// --- Shared handling -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(__WinMfcPeerBase, CButton)
ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedReflect)
ON_CONTROL_REFLECT(BN_KILLFOCUS, OnKillFocusReflect)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

LRESULT __WinMfcPeerBase::OnGetCheck(WPARAM, LPARAM) { return checkState(); }

LRESULT __checkStateOf(int32_t state) {
  if (state == kCheckOn) return BST_CHECKED;
  return state == kCheckMixed ? BST_INDETERMINATE : BST_UNCHECKED;
}

// The casts are made once, and a widget without the interface leaves a null pointer that the
// handlers test. A dynamic_cast sees only the classes already constructed, so a peer made inside a
// base class constructor of the widget would miss the interfaces added further down.
__WinMfcPeerBase::__WinMfcPeerBase(Widget* widget, bool hoverRedraws)
    : widget_(widget),
      clicks_(dynamic_cast<ClickWidget*>(widget)),
      events_(dynamic_cast<CustomEventsWidget*>(widget)),
      mouse_(hoverRedraws) {}

bool __WinMfcPeerBase::attached() const { return widget_ && widget_->window(); }

void __WinMfcPeerBase::OnSetFocusReflect() {
  if (auto* focusable = dynamic_cast<FocusableWidget*>(widget_)) focusable->focused();
}

// The control tells each press it makes: the release of a mouse press on
// it, told by OnLButtonUp already, and Space let go while it has the focus
// (or BM_CLICK), which presses it here as the release of the mouse does.
BOOL __WinMfcPeerBase::OnClickedReflect() {
  // The BN_CLICKED that CButton sends while it handles a mouse release arrives with releasing_ set
  // and is dropped, as click() has run by then. Both returns are FALSE, which lets the parent
  // window have the notification too.
  if (releasing_ || !pressedByKeys() || !clicks_ || !attached() || !widget_->isEnabled()) return FALSE;
  released();
  clicks_->click();
  reported();
  return FALSE;
}

void __WinMfcPeerBase::OnKillFocusReflect() {
  if (auto* blurrable = dynamic_cast<BlurrableWidget*>(widget_)) blurrable->blurred();
}

// TRUE tells Windows that the background is done, so it is not painted just before the drawing
// covers it, which would flicker.
BOOL __WinMfcPeerBase::OnEraseBkgnd(CDC*) { return TRUE; }

void __WinMfcPeerBase::OnLButtonDblClk(UINT flags, CPoint point) {
  // The control takes the press (and the capture) first: a callback that
  // runs a modal loop then disables the window, which ends the press, instead
  // of the press beginning after the loop took the release.
  CButton::OnLButtonDblClk(flags, point);
  if (clicks_) {
    clicks_->doubleClick();
    reported();
  }
}

void __WinMfcPeerBase::OnLButtonDown(UINT flags, CPoint point) {
  __WinMfcPressHold::pressing(m_hWnd);
  // The widget hears of the press before CButton handles it, and leftPressed() runs after that, so
  // code in mouseDown must not count on the native button being down yet.
  if (events_) tellPress(flags, point);
  CButton::OnLButtonDown(flags, point);
  if (events_) leftPressed();
}

void __WinMfcPeerBase::OnRButtonDown(UINT flags, CPoint point) {
  // The control Windows draws holds the pointer for its left button only.
  __WinMfcPressHold::pressing(m_hWnd);
  if (events_) tellPress(flags, point);
  CButton::OnRButtonDown(flags, point);
}

void __WinMfcPeerBase::tellPress(UINT flags, const CPoint& point) {
  // When told answers true, the widget gets pressLost straight after its mouseDown, with the same
  // modifiers, and so is not left waiting for a mouse-up. OnMouseMove does the same.
  if (press_.told([&] { events_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags)); }))
    events_->pressLost(mouseModifiers(flags));
  reported();
}

void __WinMfcPeerBase::OnCaptureChanged(CWnd* window) {
  CButton::OnCaptureChanged(window);
  // Only a change that captureLost accepts reaches the widget. WM_CAPTURECHANGED carries no key
  // state, so the modifiers are given as 0.
  if (!events_ || !press_.captureLost(m_hWnd)) return;
  events_->pressLost(0);
  reported();
}

void __WinMfcPeerBase::handPressToDrag() { __WinMfcPressHold::handToDrag(m_hWnd); }

void __WinMfcPeerBase::OnLButtonUp(UINT flags, CPoint point) {
  // The control captured the mouse on the press: a release outside it still
  // arrives here and counts as a click. A release after a press made
  // elsewhere is none, nor a mouse-up of this control's.
  if (events_ && clicks_ && __releaseEndsPressOn(m_hWnd)) {
    // The widget hears mouseUp before click, and both before CButton ends its own press. The three
    // calls after mouseUp are those of OnClickedReflect, in the same order, so keep the two in
    // step.
    events_->mouseUp(mouseModifiers(flags));
    released();
    clicks_->click();
    reported();
  }
  {
    // Marks the time CButton handles the release, and ends the mark even if an exception passes.
    // It puts back the earlier value instead of false, so a release handled inside another one
    // leaves the outer one marked. The reference must be declared before outer, since members are
    // initialised in that order and outer reads through it.
    struct Releasing {
      bool& flag;
      const bool outer = flag;
      explicit Releasing(bool& f) : flag(f) { flag = true; }
      ~Releasing() { flag = outer; }
    } releasing(releasing_);
    CButton::OnLButtonUp(flags, point);
  }
  // A control that took a press over from the widget's earlier control
  // holds the pointer without tracking the press itself.
  __WinMfcPressHold::released(m_hWnd);
}

void __WinMfcPeerBase::OnRButtonUp(UINT flags, CPoint point) {
  __WinMfcPressHold::released(m_hWnd);
  // The right button gives a mouse-up but no click, and unlike on the left the hold has ended
  // before the widget is told.
  if (events_ && __releaseEndsPressOn(m_hWnd, true)) {
    events_->mouseUp(mouseModifiers(flags));
    reported();
  }
  CButton::OnRButtonUp(flags, point);
}

void __WinMfcPeerBase::OnMouseMove(UINT flags, CPoint point) {
  if (!attached() || !events_) {
    CButton::OnMouseMove(flags, point);
    return;
  }
  // Taken before the move is told, as that can change both. Windows also sends WM_MOUSEMOVE when
  // the pointer has not moved, and such a repeat must not reach movedOn(); a move from 10, 10 to
  // 10, 10 counts only if the modifiers differ.
  const aip::Point before = events_->currentPoint();
  const int32_t modifiersBefore = events_->lastModifiers();
  if (press_.told([&] { mouse_.mouseMove(this, widget_, flags, point); })) {
    events_->pressLost(mouseModifiers(flags));
    reported();
  }
  CButton::OnMouseMove(flags, point);
  if (before.x != events_->currentPoint().x || before.y != events_->currentPoint().y ||
      modifiersBefore != events_->lastModifiers())
    movedOn();
}

void __WinMfcPeerBase::OnMouseLeave() {
  // Asks for the widget alone, not for its window as OnMouseMove does, so a leave that arrives
  // after the widget has left its window is still passed on.
  if (widget_) mouse_.mouseLeave(this, widget_);
  CButton::OnMouseLeave();
}

// --- Buttons -----------------------------------------------------------------------------------------

__WinMfcButtonBase::__WinMfcButtonBase(Button* button) : __WinMfcPeerBase(button), button_(button) {}

// A null region means the whole client area. It is not erased, because DrawItem fills the item
// itself.
void WinMfcTextButton::reported() { InvalidateRgn(nullptr, FALSE); }

void __WinMfcButtonBase::drawFrame(HDC dc, RECT rect, const __ControlColors& colors, const aip::Color& accent) {
  const bool focused = button_->hasFocus();
  // Three rings of one pixel lie around the fill, so an item of 100 by 24 has a fill of 94 by 18.
  // The second ring shows the focus in the accent colour. A default button repeats that colour in
  // the outermost ring, which makes the line two pixels thick; other buttons have the base colour
  // there. The rectangle is a copy, so the caller's stays whole for the caption or image.
  const aip::Color& ring2 = focused ? accent : colors.frame;
  __frameRect(dc, rect, button_->style() == Button::kDefault ? ring2 : colors.base);
  ::InflateRect(&rect, -1, -1);
  __frameRect(dc, rect, ring2);
  ::InflateRect(&rect, -1, -1);
  __frameRect(dc, rect, colors.stateBorder);
  ::InflateRect(&rect, -1, -1);
  __fillRect(dc, rect, colors.stateFill);
}

// --- Drawing ---------------------------------------------------------------------------------------

void WinMfcImageButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(button_);
  const int controlSurface = __controlSurface(surface);
  const aip::Color accent = __themeColor(surface, kAccentRole);
  const double s = button_->scaleFactor(button_->window());
  if (!button_->hasImage()) return;
  const bool over = button_->isMouseOver();
  const bool rollover = over && button_->hasRolloverImage();
  if (button_->isEnabled()) {
    // Hovering lights up the frame only when the button has a rollover background among its image
    // or SVG numbers; without one, only the image may change.
    const bool highlight = over && (button_->imageIDs().rolloverBackground || button_->svgIDs().rolloverBackground);
    __ControlColors colors;
    themeControlColors(controlSurface, highlight ? kControlHover : kControlNormal, colors);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    drawFrame(dc, item, colors, accent);
    // The image is chosen for the colour it will lie on, the fill of the current state, and not
    // for the window's background.
    __drawCentredImage(dc, item, button_, dark, rollover, s, colors.stateFill);
    ::SetBkMode(dc, oldMode);
  } else {
    __drawDisabledImageTile(dc, item, button_, surface, dark, rollover, s);
  }
}

void WinMfcTextButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  RECT item = draw->rcItem;
  const int32_t surface = __themeSurface(button_);
  const int controlSurface = __controlSurface(surface);
  const aip::Color background = __themeColor(surface, kBackgroundRole);
  const aip::Color text = __themeColor(surface, IsWindowEnabled() ? kTextRole : kDisabledTextRole);
  const aip::Color accent = __themeColor(surface, kAccentRole);
  // Disabled comes before hover, so a disabled button under the pointer does not light up.
  const int state = !button_->isEnabled() ? kControlDisabled : button_->isMouseOver() ? kControlHover : kControlNormal;
  __fillRect(dc, item, background);
  __ControlColors colors;
  themeControlColors(controlSurface, state, colors);
  drawFrame(dc, item, colors, accent);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, text.packedRGB());
  HGDIOBJ oldFont = nullptr;
  // WM_GETFONT answers null when the control uses the system font; the context then keeps its own
  // font and there is nothing to put back. The font was not made here, so it is only taken out of
  // the context afterwards, not deleted.
  if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
  const std::u16string caption = aip::toWideString(button_->shownText());
  ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(caption.c_str()), static_cast<int>(caption.size()), &item,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) ::SelectObject(dc, oldFont);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

}  // namespace pui
}  // namespace qdn
