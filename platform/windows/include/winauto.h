// Automation of the Windows layer, for the simulated host and the tests.
// Not part of the Windows surface: the system's own code never includes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wingdi.h"
#include "winplat.h"

namespace Gdiplus {
class Bitmap;
}

namespace winauto {

// One resource of a library file.
struct Resource {
  std::string type;   // the type's name, or "#N" for a numeric type
  uint32_t id = 0;
  std::vector<unsigned char> data;
};

// The resources compiled into the library file at `path` (its "qdn_rsrc"
// section); empty when the file cannot be read or has none.
WINAPI_EXPORT std::vector<Resource> readLibraryResources(const std::string& path);

// The resource type name the layer uses for a Windows type argument:
// "#5" for MAKEINTRESOURCE(5), the UTF-8 text otherwise.
WINAPI_EXPORT std::string resourceTypeName(LPCWSTR type);

// Every text written to the debugger output (OutputDebugStringA/W, the
// latter as UTF-8), in order, since the last clear.
WINAPI_EXPORT std::vector<std::string> debugOutput();
WINAPI_EXPORT void clearDebugOutput();

// ---------------------------------------------------------------------------
// Drawing

// LOGPIXELSX/Y of the screen and of contexts made without a window (96 at
// start; values outside 24..960 reset it to 96).
WINAPI_EXPORT void setScreenLogPixels(int dpi);
WINAPI_EXPORT int screenLogPixels();

// The installed font family that fonts of a face draw with ("Tahoma" and the
// other Windows faces stand for a sans, serif or monospace family installed
// from the distribution's packages). An empty family removes the face's entry.
WINAPI_EXPORT void setFontSubstitute(const std::string& face, const std::string& family);
WINAPI_EXPORT std::string fontSubstitute(const std::string& face);
// The family a font draws with; empty for a bad handle.
WINAPI_EXPORT std::string fontFamily(HFONT font);

// A pixel as 0xAARRGGBB (not premultiplied): of a context at logical (x, y)
// inside its drawable area, or of a bitmap; 0 outside or for a bad handle.
WINAPI_EXPORT uint32_t pixel(HDC dc, int x, int y);
WINAPI_EXPORT uint32_t pixel(HBITMAP bitmap, int x, int y);

// Writes what a context shows (its bitmap, or its part of a window's
// surface) or a bitmap as a PNG file; false when it cannot.
WINAPI_EXPORT bool savePng(HDC dc, const std::string& path);
WINAPI_EXPORT bool savePng(HBITMAP bitmap, const std::string& path);
WINAPI_EXPORT bool savePng(Gdiplus::Bitmap& bitmap, const std::string& path);
// A bitmap encoded as PNG bytes; empty for a bad handle.
WINAPI_EXPORT std::vector<unsigned char> encodePng(HBITMAP bitmap);

// Live GDI objects and contexts, stock objects left out: a drawing call that
// deletes what it makes leaves the count as it was.
WINAPI_EXPORT size_t gdiObjectCount();

// Renders an SVG document into the box of a context, scaled to fit the box
// with its aspect kept (the rendering behind the layer's HTML view). False
// when the text is not an SVG document or the context cannot be drawn on.
WINAPI_EXPORT bool drawSvg(HDC dc, const std::string& svg, const RECT& box);
// The size in pixels an SVG document gives itself (its width and height, or
// its view box); false when it gives none or is no SVG document.
WINAPI_EXPORT bool svgSize(const std::string& svg, double* width, double* height);

}  // namespace winauto
