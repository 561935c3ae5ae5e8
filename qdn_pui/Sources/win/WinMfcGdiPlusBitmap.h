// Holders of GDI+ bitmaps decoded from the plug-in's PNG resources, for the
// image widgets and the cursors.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

// A GDI+ bitmap, owned.
class CGdiPlusBitmap {
 public:
  CGdiPlusBitmap() = default;
  CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
  CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;
  virtual ~CGdiPlusBitmap();

  // Deletes the bitmap held.
  void Empty();

  Gdiplus::Bitmap* m_pBitmap = nullptr;
};

// A bitmap decoded from PNG bytes, with the locked global block that holds
// the bytes for as long as the bitmap lives. A bitmap rendered from an SVG
// image has no block.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
 public:
  CGdiPlusBitmapResource() = default;
  // Deletes the bitmap, then unlocks and frees the block.
  ~CGdiPlusBitmapResource() override;

  // Deletes the bitmap and gives back the block.
  void Empty();

  HGLOBAL m_hBuffer = nullptr;
};

namespace qdn {
namespace pui {

// Reads the "PNGI" resource `id` of the plug-in into `holder` (its old
// bitmap and block given back first). False for id 0, no holder, no
// plug-in object, a missing resource, or memory for its bytes that Windows
// would not give now; true when the resource was read, even when it did
// not decode (the holder is then empty).
bool loadPNGResource(uint16_t id, CGdiPlusBitmapResource* holder);

}  // namespace pui
}  // namespace qdn
