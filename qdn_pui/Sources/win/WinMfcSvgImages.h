// SVG images of image widgets, rendered by a hidden HTML view: the SVG text
// goes into a page over the widget's background, the page is drawn into a
// bitmap, and the bitmap is kept for the life of the toolkit state, per
// image, background, theme brightness and pixel size.
#pragma once

#include <afxhtml.h>

#include <cstdint>

#include "WinMfcCountedWindow.h"
#include "qdnaipColor.h"
#include "qdnaipGeometry.h"

class CGdiPlusBitmapResource;

namespace qdn {
namespace pui {

class __UIGlobals;

// The HTML view that renders the pages: it records when its document is
// complete.
class __WinMfcHtmlSvgHelper : public __WinMfcCountedWindow<CHtmlView> {
 public:
  __WinMfcHtmlSvgHelper() = default;
  ~__WinMfcHtmlSvgHelper() override;

  void OnDocumentComplete(LPCWSTR url) override;
  // Clears documentComplete, then navigates.
  void Navigate2(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr, LPCWSTR headers = nullptr,
                 LPVOID postData = nullptr, DWORD postDataLength = 0);

  bool documentComplete = false;
};

// The bitmap of SVG resource `id` at `size` points and UI scale `scale`
// over `background` (the host's panel colour when null), rendered on first
// request and cached. False for id 0, no output, no plug-in object or
// toolkit state, a missing resource or a failed rendering.
bool rasterizeSVG(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource** out,
                  const aip::Color* background);

// The page an SVG image is rendered from: the SVG text in a box of w x h
// pixels at the top left, over the background (R, G, B) that fills the
// whole view of height h + pad.
std::string svgPage(const std::string& svg, int w, int h, int pad, int red, int green, int blue);

// Deletes the cached bitmaps, the HTML view and its hidden parent window of
// the toolkit state (when it goes).
void releaseSVGImages(__UIGlobals& globals);

}  // namespace pui
}  // namespace qdn
