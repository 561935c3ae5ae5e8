/*
 * Paints a tooltip entirely while its background is erased: fill and frame first, then the
 * widget's text over them. The text is fetched from the widget at each paint rather than kept
 * here.
 */
#include "WinMfcTooltip.h"

#include "WinMfcUIScale.h"
#include "qdnaipStrings.h"
#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

namespace {

const COLORREF kBackground = RGB(241, 242, 248);
// Grey 0.25 as a Windows colour.
const COLORREF kInk = RGB(63, 63, 63);
// The text's inset from the window's edges, in pixels.
constexpr int kInsetX = 6;
constexpr int kInsetY = 4;

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcTooltip, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcTooltip::WinMfcTooltip(CWnd* parent) : __WinMfcCountedWindow<CDialog>(kTemplateId, parent) {}

// Repaints nothing by itself. The pointer is used at every later erase, so it must stay valid
// until it is replaced or set to null.
void WinMfcTooltip::setWidget(Widget* widget) { widget_ = widget; }

BOOL WinMfcTooltip::OnEraseBkgnd(CDC* dc) {
  // TRUE on every path tells Windows the background is done, so no default erase covers the
  // drawing.
  if (!dc) return TRUE;
  HDC hdc = dc->GetSafeHdc();
  RECT box{};
  ::GetClipBox(hdc, &box);

  HBRUSH fill = ::CreateSolidBrush(kBackground);
  ::FillRect(hdc, &box, fill);
  ::DeleteObject(fill);
  HBRUSH frame = ::CreateSolidBrush(kInk);
  ::FrameRect(hdc, &box, frame);
  ::DeleteObject(frame);

  if (!widget_) return TRUE;
  // A negative height asks for the character height without internal leading. At 96 pixels per
  // inch, 8 points give 8 * 96 / 72, rounded to 11.
  HFONT font = ::CreateFontW(-::MulDiv(8, scaledLogPixels(hdc), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                             reinterpret_cast<LPCWSTR>(u"Tahoma"));
  HGDIOBJ oldFont = ::SelectObject(hdc, font);
  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(hdc, kInk);
  RECT text = {box.left + kInsetX, box.top + kInsetY, box.right - kInsetX, box.bottom - kInsetY};
  std::u16string wide;
  // A failure to get the text leaves an empty box, and the device context is still restored below.
  try {
    wide = aip::toWideString(widget_->tooltip());
  } catch (...) {
    // Refusal: neutral kShownInControl.
    wide.clear();
  }
  RECT measured = text;
  ::DrawTextW(hdc, reinterpret_cast<LPCWSTR>(wide.c_str()), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::DrawTextW(hdc, reinterpret_cast<LPCWSTR>(wide.c_str()), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
  ::SetTextColor(hdc, oldColor);
  ::SelectObject(hdc, oldFont);
  ::SetBkMode(hdc, oldMode);
  ::DeleteObject(font);
  return TRUE;
}

}  // namespace pui
}  // namespace qdn
