// The drawing primitives of the custom widget. Lines, rectangles, ellipses,
// polygons and text go through GDI, rounded rectangles and images through
// GDI+, each on the context the peer lends while it paints. Every pen,
// brush and font a primitive makes is selected out again and deleted before
// it returns.

#include <gdiplus.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WinMfcButton.h"
#include "WinMfcGdiPlusBitmap.h"
#include "WinMfcTheme.h"
#include "WinMfcUIScale.h"
#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiCustomWidget.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// The face-name buffer: 8192 bytes, of which the host may fill 4095 units
// and the zero after them.
constexpr ai_int32 kFaceNameLimit = 4095;
constexpr size_t kFaceNameUnits = 8192 / sizeof(ASUnicode);

AIPoint scaled(const aip::Point& p, double s) { return aip::Point(p.x * s, p.y * s).toIntegerPoint(); }

AIRect scaled(const aip::Rect& r, double s) {
  return aip::Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s).toIntegerRect();
}

// The family name the host gives the font, in UTF-8; empty when it gives
// none.
std::string faceName(const aip::Font* font) {
  if (!font) return std::string();
  const AIFontSuite* fonts = aip::suite(aip::sAIFont, kAIFontSuite, kAIFontSuiteVersion);
  std::vector<ASUnicode> buffer(kFaceNameUnits, 0);
  if (!fonts || !aip::neutralAnswer(fonts->GetUserFontUIFamilyName(font->handle(), buffer.data(), kFaceNameLimit),
                                    aip::NeutralPlace::kWidgetFont))
    return std::string();
  buffer[kFaceNameLimit] = 0;
  return aip::fromWideString(std::u16string(buffer.data()));
}

// A pen, brush or font selected into the context for the lifetime of this
// object: the previous one is selected back, then the object deleted
// (unless it is a stock object, which is never deleted).
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object, bool owned = true)
      : dc_(dc), object_(object), owned_(owned), previous_(::SelectObject(dc, object)) {}
  ~Selected() {
    ::SelectObject(dc_, previous_);
    if (owned_) ::DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  bool owned_;
  HGDIOBJ previous_;
};

HGDIOBJ solidPen(COLORREF color) { return ::CreatePen(PS_SOLID, 1, color); }

// A solid brush of the colour when `filled`, else the stock null brush.
HGDIOBJ brush(COLORREF color, bool filled) {
  return filled ? static_cast<HGDIOBJ>(::CreateSolidBrush(color)) : ::GetStockObject(NULL_BRUSH);
}

}  // namespace

HDC CustomWidget::paintingContext(double& scale) {
  if (!livePeer() || !window() || !drawingContext_) return nullptr;
  scale = scaleFactor(window());
  return drawingContext_;
}

void CustomWidget::setDrawColor(const aip::Color& color) {
  drawColor_.r = color.r;
  drawColor_.g = color.g;
  drawColor_.b = color.b;
  drawColor_.a = color.a;
}

void CustomWidget::drawLine(const aip::Point& from, const aip::Point& to) {
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  const COLORREF color = drawColor_.packedRGB();
  const AIPoint a = scaled(from, s), b = scaled(to, s);
  Selected pen(dc, solidPen(color));
  ::MoveToEx(dc, a.h, a.v, nullptr);
  ::LineTo(dc, b.h, b.v);
  // A line leaves out its end point.
  ::SetPixel(dc, b.h, b.v, color);
}

void CustomWidget::drawRect(const aip::Rect& rect, bool filled) {
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  const AIRect r = scaled(rect, s);
  const RECT box{r.left, r.top, r.right, r.bottom};
  if (filled)
    __fillRect(dc, box, drawColor_);
  else
    __frameRect(dc, box, drawColor_);
}

void CustomWidget::drawRoundedRect(const aip::Rect& rect, double radius, bool filled) {
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  const AIRect box = scaled(rect, s);
  // The path keeps the radius within the box (none for a negative radius
  // or one that is no number).
  Gdiplus::GraphicsPath path;
  addRoundedRectToPath(path,
                       Gdiplus::RectF(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                                      static_cast<Gdiplus::REAL>(box.right - box.left),
                                      static_cast<Gdiplus::REAL>(box.bottom - box.top)),
                       radius * s);
  path.CloseFigure();
  // The colour's alpha is not used: the shape is opaque.
  const aip::Color opaque(drawColor_.r, drawColor_.g, drawColor_.b, 1.0);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (filled) {
    Gdiplus::SolidBrush brush(__gdiplusColor(opaque));
    graphics.FillPath(&brush, &path);
  }
  Gdiplus::Pen pen(__gdiplusColor(opaque), 1.0f);
  graphics.DrawPath(&pen, &path);
}

void CustomWidget::drawEllipse(const aip::Rect& bounds, bool filled) {
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  const COLORREF color = drawColor_.packedRGB();
  const AIRect r = scaled(bounds, s);
  Selected pen(dc, solidPen(color));
  Selected fill(dc, brush(color, filled), filled);
  ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

void CustomWidget::drawPolygon(const aip::Point* points, uint32_t count, bool filled) {
  if (!points || count == 0) return;
  if (!filled) {
    for (uint32_t i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1]);
    return;
  }
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  std::vector<POINT> corners(count);
  for (uint32_t i = 0; i < count; ++i) {
    const AIPoint p = scaled(points[i], s);
    corners[i] = POINT{p.h, p.v};
  }
  const COLORREF color = drawColor_.packedRGB();
  Selected pen(dc, solidPen(color));
  Selected fill(dc, brush(color, true));
  ::Polygon(dc, corners.data(), static_cast<int>(count));
}

void CustomWidget::drawImage(const aip::Point& topLeft, uint16_t id) {
  if (id == 0 || !BasePlugin::instance()) return;
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  CGdiPlusBitmapResource image;
  if (!loadPNGResource(id, &image) || !image.m_pBitmap) return;
  const AIPoint at = scaled(topLeft, s);
  Gdiplus::Graphics graphics(dc);
  // At the bitmap's own pixel size: images are not scaled.
  graphics.DrawImage(image.m_pBitmap, static_cast<INT>(at.h), static_cast<INT>(at.v));
}

void CustomWidget::drawText(const aip::Point& topLeft, const std::string& text, const aip::Font* font, double size) {
  if (text.empty()) return;
  const std::u16string face = aip::toWideString(faceName(font));
  double s = 1.0;
  HDC dc = paintingContext(s);
  if (!dc) return;
  // A size without a Windows height (no number, or too large) draws
  // nothing.
  int32_t height = 0;
  if (!utils::fontHeight(size, scaledLogPixels(dc), height)) return;
  HFONT gdiFont = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                reinterpret_cast<LPCWSTR>(face.c_str()));
  // The text runs from the point to the widget's width and height (not
  // its far corner): what passes the widget's edge is clipped.
  const aip::Rect frame = nativeFrame();
  RECT box{static_cast<LONG>(utils::round(s * topLeft.x)), static_cast<LONG>(utils::round(s * topLeft.y)),
           static_cast<LONG>(utils::round(s * frame.size.width)), static_cast<LONG>(utils::round(s * frame.size.height))};
  Selected selectedFont(dc, gdiFont);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, drawColor_.packedRGB());
  const std::u16string wide = aip::toWideString(text);
  ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()), &box,
              DT_SINGLELINE | DT_NOPREFIX);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColor);
}

}  // namespace pui
}  // namespace qdn
