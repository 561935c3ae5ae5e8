#include "qdnpuiTextWidget.h"

#include <cmath>

#include "WinMfcUIScale.h"
#include "qdnaipStrings.h"
#include "qdnplatTimer.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// Text is measured against the layout resolution, not the screen's.
constexpr int kMeasureDpi = 96;

// A Tahoma font of `pointSize` at 96 dpi, weight 400; the caller deletes it.
HFONT measuringFont(int32_t pointSize) {
  return ::CreateFontW(-::MulDiv(pointSize, kMeasureDpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       reinterpret_cast<LPCWSTR>(u"Tahoma"));
}

// Runs DrawText with DT_CALCRECT | `format` on `rect` in the measuring font,
// in a context of the hidden timer window; false without that window.
bool measure(const std::string& text, int32_t pointSize, UINT format, RECT& rect) {
  HWND window = plat::timerWindow;
  if (!window) return false;
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window, &paint);
  if (!dc) return false;
  HFONT font = measuringFont(pointSize);
  HGDIOBJ old = ::SelectObject(dc, font);
  const std::u16string wide = aip::toWideString(text);
  ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()), &rect,
              DT_CALCRECT | format);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::EndPaint(window, &paint);
  return true;
}

}  // namespace

TextWidget::TextWidget() = default;

// The virtual Widget base is made by the most-derived class (this class is
// abstract, so its initialiser of the base never runs); the text state
// starts afresh.
TextWidget::TextWidget(const TextWidget& other) : Widget(other) {}

TextWidget::~TextWidget() = default;

bool TextWidget::isBold() { return bold_; }

void TextWidget::setBold(bool bold) {
  bold_ = bold;
  updateFont();
  update();
}

bool TextWidget::isItalic() { return italic_; }

void TextWidget::setItalic(bool italic) {
  italic_ = italic;
  updateFont();
  update();
}

int32_t TextWidget::justification() { return justification_; }

void TextWidget::setJustification(int32_t justification) {
  justification_ = justification;
  // An edit control takes its alignment when it is made: a field or view
  // that has one is made again.
  // It stays in its window: the focus, text and caret pass to the new
  // control, which comes above its siblings as an added one does.
  if ((type() == kTextField || type() == kTextView) && livePeer()) {
    if (Window* w = window()) {
      createPlatformWidget(w);
      if (CWnd* peer = livePeer()) peer->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  update();
}

void TextWidget::updateFont() {
  CWnd* peer = livePeer();
  if (!window() || !peer) return;
  PAINTSTRUCT paint{};
  CDC* dc = peer->BeginPaint(&paint);
  const int dpi = dc ? scaledLogPixels(dc->GetSafeHdc()) : kMeasureDpi;
  font().DeleteObject();
  font().CreateFont(-::MulDiv(fontSize(), dpi, 72), 0, 0, 0, FW_NORMAL, italic_ ? TRUE : FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                    reinterpret_cast<LPCWSTR>(bold_ ? u"Tahoma Bold" : u"Tahoma"));
  peer->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font().GetSafeHandle()), TRUE);
  peer->EndPaint(&paint);
}

double TextWidget::measureTextHeight(const std::string& text, double width, int32_t pointSize) {
  RECT rect{0, 0, static_cast<LONG>(width), 7};
  if (!measure(text, pointSize, DT_WORDBREAK | DT_NOPREFIX, rect)) return 0.0;
  return rect.bottom - rect.top;
}

double TextWidget::measureTextWidth(const std::string& text, double availableHeight, int32_t pointSize) {
  RECT rect{0, 0, 7, static_cast<LONG>(availableHeight)};
  if (!measure(text, pointSize, DT_SINGLELINE | DT_NOPREFIX, rect)) return 0.0;
  const int width = rect.right - rect.left;
  const int lineHeight = rect.bottom - rect.top;
  if (lineHeight <= 0) return width;
  const double ratio = availableHeight / lineHeight;
  if (ratio < 2.5) return width;
  // Spread over the lines that fit with room between them.
  const int lines = static_cast<int>(ratio / 1.25);
  return lines > 0 ? width / lines : width;
}

}  // namespace pui
}  // namespace qdn
