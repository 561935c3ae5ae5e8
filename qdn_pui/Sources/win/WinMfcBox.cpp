/*
 * Draws a titled frame or a divider straight onto the erase device context, in the theme colours
 * of the surface the box's window stands for. OnEraseBkgnd takes its coordinates from the clip box
 * and answers TRUE on every path, so Windows erases nothing itself and what is not drawn over
 * stays as it was. A mouse press goes to the base class first and then to the borderless panels,
 * with the box's window or null.
 */
#include "WinMfcBox.h"

#include "WinMfcButton.h"
#include "WinMfcTheme.h"
#include "WinMfcUIScale.h"
#include "qdnaipIllustrator.h"
#include "qdnaipStrings.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiBox.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

LONG pixels(double v) { return static_cast<LONG>(utils::round(v)); }

// A one-pixel solid line through the points (a move to the first, lines to
// the rest) in the colour.
void polyline(HDC dc, const POINT* points, int count, const aip::Color& color) {
  // PolyDraw reads one type for each point, so count may be at most 5: a divider line passes 2
  // points, a frame 5, the fifth repeating the first to close it.
  BYTE types[5] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO};
  HPEN pen = ::CreatePen(PS_SOLID, 1, color.packedRGB());
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::PolyDraw(dc, points, types, count);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void WinMfcBox::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  BorderlessPanel::pressedIn(box_ ? box_->window() : nullptr);
}

BOOL WinMfcBox::OnEraseBkgnd(CDC* cdc) {
  if (!box_ || !box_->window() || !cdc) return TRUE;
  HDC dc = cdc->GetSafeHdc();
  const int32_t surface = __themeSurface(box_);
  __BoxColors colors;
  themeBoxColors(__controlSurface(surface), colors);
  // Only the title takes the disabled colour; the frame and divider lines keep theirs.
  if (!IsWindowEnabled()) colors.text = __themeColor(surface, kDisabledTextRole);
  RECT clip{};
  ::GetClipBox(dc, &clip);
  const COLORREF oldText = ::SetTextColor(dc, colors.text.packedRGB());
  const COLORREF oldBack = ::SetBkColor(dc, colors.background.packedRGB());
  if (box_->isDivider()) {
    const aip::Size size = box_->frame().size;
    if (box_->isHorizontal()) {
      const POINT line[2] = {{clip.left, clip.top}, {clip.right, clip.top}};
      polyline(dc, line, 2, colors.frameLine);
      // A divider of height 1 has room for the one line; from 2 up the highlight line goes a pixel
      // below it.
      if (size.height >= 2) {
        const POINT below[2] = {{clip.left, clip.top + 1}, {clip.right, clip.top + 1}};
        polyline(dc, below, 2, colors.frameHighlightLine);
      }
    } else {
      const POINT line[2] = {{clip.left, clip.top}, {clip.left, clip.bottom}};
      polyline(dc, line, 2, colors.frameLine);
      if (size.width >= 2) {
        const POINT right[2] = {{clip.left + 1, clip.top}, {clip.left + 1, clip.bottom}};
        polyline(dc, right, 2, colors.frameHighlightLine);
      }
    }
  } else {
    const double s = box_->scaleFactor(box_->window());
    // The top line lies 6 units down, which leaves room for the title above it. With s = 2 and a
    // clip box of 0, 0, 200, 100 this gives l = 0, t = 12, r = 198 and b = 98.
    const LONG l = clip.left, t = clip.top + pixels(6 * s), r = clip.right - pixels(s), b = clip.bottom - pixels(s);
    const POINT outer[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    polyline(dc, outer, 5, colors.frameHighlightLine);
    // One pixel further up at the top and one further in on the other sides: in the same example
    // it runs from 1, 11 to 197, 97. It is drawn second, so it wins where the two outlines cross.
    const POINT inner[5] = {{l + 1, t - 1}, {r - 1, t - 1}, {r - 1, b - 1}, {l + 1, b - 1}, {l + 1, t - 1}};
    polyline(dc, inner, 5, colors.frameLine);

    // The title, on the background colour, interrupts the top lines.
    HFONT font = ::CreateFontW(-::MulDiv(box_->fontSize(), scaledLogPixels(dc), 72), 0, 0, 0, FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH, reinterpret_cast<LPCWSTR>(u"Tahoma"));
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const std::u16string title = aip::toWideString(box_->text());
    RECT cell{l + pixels(5 * s), t - pixels(6 * s), r - pixels(5 * s), t + pixels(4 * s)};
    ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(title.c_str()), static_cast<int>(title.size()), &cell,
                DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // The measuring call kept the cell's left edge and moved its right edge to the end of the
    // title. The 4 extra units, with centring, shift the title by 2: at s = 1 and l = 0, a title
    // 40 wide has a cell from 5 to 49 and starts at 7.
    cell.right += pixels(4 * s);
    ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(title.c_str()), static_cast<int>(title.size()), &cell,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
  }
  ::SetBkColor(dc, oldBack);
  ::SetTextColor(dc, oldText);
  return TRUE;
}

}  // namespace pui
}  // namespace qdn
