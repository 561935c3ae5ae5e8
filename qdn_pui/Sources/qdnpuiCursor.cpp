#include "qdnpuiCursor.h"

#include <afxwin.h>

#include <cmath>

#include "WinMfcGdiPlusBitmap.h"
#include "WinMfcUIScale.h"
#include "qdnpuiBasePlugin.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kFactors[Cursor::kSizes] = {1.0, 1.5, 2.0, 3.0, 4.0};

// The sizes above 1x, largest first, with the UI scale each needs to pass.
struct Threshold {
  int size;
  double above;
};
constexpr Threshold kThresholds[] = {{4, 3.01}, {3, 2.01}, {2, 1.51}, {1, 1.01}};

// A cursor from a decoded image; null when Windows cannot make it.
HCURSOR makeCursor(Gdiplus::Bitmap* bitmap, const aip::Point& hotSpot, double factor) {
  // Transparent white behind the image: its own alpha stays.
  const Gdiplus::Color background(0x00FFFFFF);
  HBITMAP color = nullptr, mask = nullptr;
  HCURSOR cursor = nullptr;
  if (bitmap->GetHBITMAP(background, &color) == Gdiplus::Ok && bitmap->GetHBITMAP(background, &mask) == Gdiplus::Ok) {
    ICONINFO info{};
    info.fIcon = FALSE;
    // Halves round away from zero.
    info.xHotspot = static_cast<DWORD>(std::round(hotSpot.x * factor));
    info.yHotspot = static_cast<DWORD>(std::round(hotSpot.y * factor));
    info.hbmColor = color;
    info.hbmMask = mask;
    cursor = ::CreateIconIndirect(&info);
  }
  if (color) ::DeleteObject(color);
  if (mask) ::DeleteObject(mask);
  return cursor;
}

}  // namespace

Cursor::Cursor(const std::array<uint16_t, kSizes>& ids, const aip::Point& hotSpot) : ids_(ids), hotSpot_(hotSpot) {
  if (!BasePlugin::instance()) return;
  for (int i = 0; i < kSizes; ++i) {
    if (ids_[i] == 0) break;
    CGdiPlusBitmapResource image;
    if (!loadPNGResource(ids_[i], &image) || !image.m_pBitmap) break;
    cursors_[i] = makeCursor(image.m_pBitmap, hotSpot_, kFactors[i]);
    if (!cursors_[i]) break;
  }
}

Cursor::~Cursor() {
  for (HCURSOR& c : cursors_) {
    if (c) ::DestroyCursor(c);
    c = nullptr;
  }
}

void Cursor::set() {
  if (HWND active = ::GetActiveWindow()) {
    const double scale = windowUIScale(CWnd::FromHandle(active));
    for (const Threshold& t : kThresholds) {
      if (scale > t.above && cursors_[t.size]) {
        ::SetCursor(cursors_[t.size]);
        return;
      }
    }
  }
  if (cursors_[0]) ::SetCursor(cursors_[0]);
}

}  // namespace pui
}  // namespace qdn
