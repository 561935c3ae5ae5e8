// How the window core gives device contexts a surface to draw on: a window
// owns an image surface, and GetDC, GetWindowDC and BeginPaint make a context
// over the part of it that the context may draw in. Not public API: private
// to platform/windows/src (exported only for the layer's tests).
#pragma once

#include <wingdi.h>

#include <cairo.h>

#include <string>

namespace qdnwin {

struct DrawTarget {
  cairo_surface_t* surface = nullptr;  // an ARGB32 or RGB24 image surface
  POINT origin{};                      // where the context's (0, 0) lies on the surface
  RECT bounds{};                       // the area the context may draw in, context coordinates
  HWND window = nullptr;               // the window the context belongs to
  int logPixels = 0;                   // LOGPIXELSX/Y of the context; 0: the screen setting
  bool holdFills = false;              // plain fills wait on the surface until it is used (gdi::fillRect)
};

// A context drawing onto the target; it keeps its own reference to the
// surface. DeleteDC ends it (ReleaseDC and EndPaint call that). Null when the
// target has no surface.
WINAPI_EXPORT HDC createTargetDC(const DrawTarget& target);
// The window of a context made by createTargetDC; null for any other.
WINAPI_EXPORT HWND targetWindow(HDC dc);

// A new RGB24 surface filled with the colour; null for a size above 16384
// or below 1.
WINAPI_EXPORT cairo_surface_t* createSurface(int width, int height, COLORREF fill);
// Writes the area of the surface (all of it when null) as a PNG file.
WINAPI_EXPORT bool writePng(cairo_surface_t* surface, const RECT* area, const std::string& path);

}  // namespace qdnwin
