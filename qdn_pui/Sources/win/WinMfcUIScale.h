// The UI scale by which the toolkit's points become the peers' pixels, and
// the resolution that font heights are computed for.
#pragma once

#include <afxwin.h>

namespace qdn {
namespace pui {

// LOGPIXELSY / 96 of a device context of `window`, times the host's UI
// scale, to the nearest multiple of 0.25; 1.0 for null or when no context
// can be had.
double windowUIScale(CWnd* window);

// The same multiple of 0.25 for the context, times 96 and rounded: the DPI
// of font heights, -MulDiv(points, scaledLogPixels, 72).
int scaledLogPixels(HDC dc);

}  // namespace pui
}  // namespace qdn
