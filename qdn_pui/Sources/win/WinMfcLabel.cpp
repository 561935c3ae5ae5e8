/*
 * Paints the toolkit's labels as owner-drawn buttons and lets text be dragged from them and
 * dropped on them. The base class holds what both peers share: the drop target made when the
 * control is created, the drag object that is offered window messages first, and the test for a
 * rollover highlight. The image peer starts its drag on the press and the text peer on a later
 * move, both through dragLabelText. Each DrawItem works from back to front, and asks for the theme
 * and the label's state on every paint instead of keeping them in the peer.
 */
#include "WinMfcLabel.h"

#include <algorithm>

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"
#include "WinMfcImageWidget.h"
#include "WinMfcTheme.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiLabel.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

// --- Shared handling --------------------------------------------------------------------------

__WinMfcLabelBase::__WinMfcLabelBase(Label* label) : __WinMfcPeerBase(label), label_(label) {}

__WinMfcLabelBase::~__WinMfcLabelBase() {
  // The target would otherwise outlive its window and its label.
  delete dropTarget_;
}

BOOL __WinMfcLabelBase::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CButton::Create(caption, style, rect, parent, id);
  // Null on the first call; on a repeated call the old target goes before its pointer is
  // overwritten.
  delete dropTarget_;
  dropTarget_ = new WinMfcDragDropTarget;
  // Every label gets a target; its droppable flag decides whether a drop is
  // taken.
  dropTarget_->registerFor(label_);
  return created;
}

LRESULT __WinMfcLabelBase::PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The drag has first claim: a message it takes is answered with 0 and reaches neither the shared
  // peer handling nor the control.
  if (drag_.takes(message)) return 0;
  return __WinMfcPeerBase::PeerWindowProc(message, wParam, lParam);
}

bool __WinMfcLabelBase::highlighted() const {
  // The pointer alone is not enough: without a rollover background among the image or SVG ids the
  // label looks the same under the pointer.
  return label_->isMouseOver() && (label_->imageIDs().rolloverBackground || label_->svgIDs().rolloverBackground);
}

void __WinMfcLabelBase::dragLabelText() {
  if (!label_ || !label_->isDraggable()) return;
  std::string text = label_->dragData();
  if (text.empty()) text = label_->text();
  handPressToDrag();
  drag_.run(text);
}

void WinMfcImageLabel::leftPressed() { dragLabelText(); }

void WinMfcTextLabel::movedOn() {
  // Draggability is tested here although dragLabelText tests it too: otherwise the mouseUp below
  // would end the press of a label that cannot be dragged on its first move.
  if (!label_->isMouseDown() || !label_->isDraggable()) return;
  dragLabelText();
  // The drag took the release: end the press the label saw.
  label_->mouseUp(mouseModifiers(0));
}

// --- Drawing ---------------------------------------------------------------------------------

void WinMfcImageLabel::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  // Only this copy shrinks for the frame; the image is placed by the full item, so it does not
  // shift when the highlight comes and goes.
  RECT rect = item;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(label_);
  aip::Color background = __themeColor(surface, kBackgroundRole);
  if (highlighted()) {
    __fillRect(dc, rect, __themeColor(surface, kFrameRole));
    ::InflateRect(&rect, -1, -1);
    // Must come before the image is chosen, since the lightened colour is also what the image is
    // chosen for and what a disabled image fades into.
    background.lighten(dark ? 0.3 : 0.2);
  }
  __fillRect(dc, rect, background);
  const double s = label_->scaleFactor(label_->window());
  const ImageIDSet ids = label_->imageIDs();
  const bool over = label_->isMouseOver();
  // Without a rollover id for the current theme the normal image stays, even under the pointer.
  const bool rollover = over && ids.ids[dark ? ImageIDSet::kDarkRollover : ImageIDSet::kLightRollover] != 0;
  const int width = item.right - item.left;
  const int height = item.bottom - item.top;
  Gdiplus::Bitmap* bitmap = nullptr;
  double b = 1.0;
  if (label_->isEnabled()) {
    if (__chooseImage(label_, dark, rollover, s, background, bitmap, b))
      __drawImage(dc, bitmap, __imagePlace(bitmap, b, s, width, height));
  } else {
    // The normal image, over the colour that the veil turns into the
    // background.
    if (__chooseImage(label_, dark, false, s, __fadedBase(dark, background), bitmap, b))
      __drawFadedImage(dc, bitmap, __imagePlace(bitmap, b, s, width, height), dark, background);
  }
}

void WinMfcTextLabel::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  RECT item = draw->rcItem;
  const bool dark = __isDarkTheme();
  const int32_t surface = __themeSurface(label_);
  aip::Color background = __themeColor(surface, kBackgroundRole);
  aip::Color text = __themeColor(surface, IsWindowEnabled() ? kTextRole : kDisabledTextRole);
  aip::Color lightText, darkText;
  // The label's own colours replace the theme's, the disabled text colour included.
  if (label_->textColors(lightText, darkText)) text = dark ? darkText : lightText;

  RECT q = item;
  const int32_t style = label_->backgroundStyle();
  const bool highlight = highlighted();
  // Only a label without a background gets the one-pixel frame: the whole area is filled with the
  // frame colour, then the inner part is painted over it.
  if (style == Label::kNoBackground && highlight) {
    __fillRect(dc, q, __themeColor(surface, kFrameRole));
    ::InflateRect(&q, -1, -1);
  }
  if (highlight) background.lighten(dark ? 0.3 : 0.2);
  __fillRect(dc, q, background);

  aip::Color lightFill, darkFill;
  label_->backgroundColors(lightFill, darkFill);
  const aip::Color& fill = dark ? darkFill : lightFill;
  if (style == Label::kRectangle) {
    __fillRect(dc, q, fill);
  } else if (style == Label::kRoundedRectangle || style == Label::kCapsule) {
    // The shape leaves the last pixel row free, and its corners follow the reduced height: a
    // control 20 pixels high gives 19, so 4.75 for the rounded rectangle and 9.5, half the height,
    // for the capsule.
    q.bottom -= 1;
    const double height = q.bottom - q.top;
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    addRoundedRectToPath(path,
                         Gdiplus::RectF(static_cast<Gdiplus::REAL>(q.left), static_cast<Gdiplus::REAL>(q.top),
                                        static_cast<Gdiplus::REAL>(q.right - q.left),
                                        static_cast<Gdiplus::REAL>(height)),
                         height * (style == Label::kRoundedRectangle ? 0.25 : 0.5));
    path.CloseFigure();
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(__gdiplusColor(aip::Color(fill.r, fill.g, fill.b, 1.0)));
    graphics.FillPath(&brush, &path);
  }

  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, text.packedRGB());
  HGDIOBJ oldFont = nullptr;
  // A null answer means the control uses the system font; the device context then keeps its font
  // and there is nothing to put back at the end.
  if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
  const int32_t justification = label_->justification();
  const UINT horizontal = justification == TextWidget::kCenter  ? DT_CENTER
                          : justification == TextWidget::kRight ? DT_RIGHT
                                                                : DT_LEFT;
  const std::u16string wide = aip::toWideString(label_->shownText());
  LPCWSTR chars = reinterpret_cast<LPCWSTR>(wide.c_str());
  const int length = static_cast<int>(wide.size());
  // DT_CALCRECT only measures, on a copy. A text that fits on one line is centred vertically; a
  // wider one wraps from the top, because DT_VCENTER works only with DT_SINGLELINE. From left 0 in
  // an item 100 wide, a text of 130 wraps.
  RECT measured = item;
  ::DrawTextW(dc, chars, length, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | horizontal);
  if (measured.right <= item.right)
    ::DrawTextW(dc, chars, length, &item, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | horizontal);
  else
    ::DrawTextW(dc, chars, length, &item, DT_WORDBREAK | DT_NOPREFIX | horizontal);
  if (label_->popupPanel()) {
    // Under the text, but never below the control's last row: a text as
    // tall as the control would put the line outside it.
    const int y = std::min(measured.bottom, item.bottom - 1);
    // LineTo stops short of its end point, so SetPixel adds the last one. The old pen goes back
    // before the deletion, as a pen must not be deleted while selected.
    HPEN pen = ::CreatePen(PS_SOLID, 1, text.packedRGB());
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::MoveToEx(dc, measured.left, y, nullptr);
    ::LineTo(dc, measured.right, y);
    ::SetPixel(dc, measured.right, y, text.packedRGB());
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
  if (oldFont) ::SelectObject(dc, oldFont);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

}  // namespace pui
}  // namespace qdn
