/*
 * Combines a display's vertical DPI with the host's UI scale through one shared rounding step, so
 * window scale and font resolution agree.
 */
#include "WinMfcUIScale.h"

#include "qdnaipIllustrator.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// LOGPIXELSY / 96 times the host's UI scale, to the nearest quarter.
double quarterScale(int logPixels) {
  aip::Illustrator* app = aip::Illustrator::instance();
  const double host = app ? app->uiScaleFactor() : 1.0;
  // 144 DPI at host scale 1.1 gives 6.6, rounded to 7, hence 1.75.
  return static_cast<double>(utils::round(logPixels / 96.0 * host * 4.0)) * 0.25;
}

}  // namespace

double windowUIScale(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return 1.0;
  HWND handle = window->GetSafeHwnd();
  HDC dc = ::GetDC(handle);
  if (!dc) return 1.0;
  const int logPixels = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(handle, dc);
  return quarterScale(logPixels);
}

int scaledLogPixels(HDC dc) {
  // A null context still gets the host's scale, unlike a null window above, which yields plain
  // 1.0.
  const int logPixels = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
  return static_cast<int>(utils::round(quarterScale(logPixels) * 96.0));
}

}  // namespace pui
}  // namespace qdn
