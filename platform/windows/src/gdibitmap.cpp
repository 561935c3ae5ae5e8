// Bitmaps: compatible bitmaps, DIB sections, block transfers between
// contexts, and PNG files and pixels of surfaces for the automation API.

#include <windows.h>
#include <winauto.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdiinternal.h"
#include "gdisurface.h"
#include "winstate.h"

namespace qdnwin::gdi {

namespace {

// Longest side accepted by both creators below. At the limit a 32-bit bitmap needs 16384 * 4 *
// 16384 = 1073741824 bytes, so the int products for stride and image size still fit.
constexpr int kMaxSide = 16384;

// Wraps the memory without copying it, so drawing on the surface changes these bytes directly. The
// memory has to outlive the surface, and cairo does not free it.
cairo_surface_t* surfaceOver(unsigned char* memory, int width, int height) {
  return cairo_image_surface_create_for_data(memory, CAIRO_FORMAT_RGB24, width, height, width * 4);
}

}  // namespace

// The surface goes first, since it may be drawing on `memory`. The block came from calloc, hence
// free rather than delete.
Bitmap::~Bitmap() {
  if (surface) cairo_surface_destroy(surface);
  std::free(memory);
}

// Brings the program's own writes to the section's bits onto the surface that cairo draws on.
// Bitmaps whose surface already lies over the bits return at once. Call it before reading the
// surface; store() is the way back.
void Bitmap::load() {
  if (!separate || !surface) return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool topDown = header.biHeight < 0;
  const int step = bitsPixel / 8;
  for (int y = 0; y < height; ++y) {
    // A positive biHeight means the bottom row comes first in memory: with height 3, surface row 0
    // is read from row 2 of the bits. A negative one keeps the order.
    const unsigned char* src = bits + static_cast<ptrdiff_t>(topDown ? y : height - 1 - y) * bitsStride;
    auto* dst = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, src += step) {
      // The bits hold blue, green, red: bytes 10 20 30 (hex) become 0xFF302010. In a 32-bit
      // section the fourth byte is skipped by the step and its value is lost on the surface.
      dst[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Writes the surface back to the section's bits, with the same row order as load(). Three bytes
// are written per pixel, so the fourth byte of a 32-bit pixel and the padding at the end of a
// 24-bit row keep what the program put there.
void Bitmap::store() {
  if (!separate || !surface) return;
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool topDown = header.biHeight < 0;
  const int step = bitsPixel / 8;
  for (int y = 0; y < height; ++y) {
    unsigned char* dst = bits + static_cast<ptrdiff_t>(topDown ? y : height - 1 - y) * bitsStride;
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, dst += step) {
      dst[0] = static_cast<unsigned char>(src[x]);
      dst[1] = static_cast<unsigned char>(src[x] >> 8);
      dst[2] = static_cast<unsigned char>(src[x] >> 16);
    }
  }
}

// Makes a bitmap whose surface and memory are the same bytes, so it needs neither load() nor
// store(). The zeroed memory shows as black. The result has no handle until the caller passes it
// to add().
Bitmap* newBitmap(int width, int height) {
  auto* b = new Bitmap;
  b->width = width;
  b->height = height;
  b->memory = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(width) * height, 4));
  b->surface = surfaceOver(b->memory, width, height);
  return b;
}

}  // namespace qdnwin::gdi

QDNWIN_REFUSABLE HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreateCompatibleBitmap", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  Guard guard(mutex());
  if (!dc(hdc) || width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  // One zero side is enough to get the 1x1 bitmap: 0 by 50 gives 1 by 1, not 1 by 50.
  if (width == 0 || height == 0) width = height = 1;
  return static_cast<HBITMAP>(add(newBitmap(width, height)));
}

QDNWIN_REFUSABLE HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
                           using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("CreateDIBSection", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  // Cleared before the checks, so that a refusal by one of them leaves the caller with null and
  // not with a stale pointer.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Longer headers pass, but just the BITMAPINFOHEADER fields are read from them.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return nullptr;
  if (h.biBitCount != 24 && h.biBitCount != 32) return nullptr;
  const int width = h.biWidth;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  Guard guard(mutex());
  if (hdc && !dc(hdc)) return nullptr;

  // Rows are padded to a multiple of four bytes. A 24-bit row of 5 pixels has 120 bits: (120 + 31)
  // / 32 = 4 words, so 16 bytes, of which 15 hold pixels.
  const int stride = ((width * h.biBitCount + 31) / 32) * 4;
  Bitmap* b = nullptr;
  // Top-down 32-bit rows are laid out just as cairo keeps RGB24, so one block can serve both.
  // Other layouts get a surface of their own and are marked `separate`, which turns load() and
  // store() on.
  if (h.biBitCount == 32 && h.biHeight < 0) {
    b = newBitmap(width, height);  // the section's memory is the surface's
    b->bits = b->memory;
  } else {
    b = new Bitmap;
    b->width = width;
    b->height = height;
    b->memory = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(stride) * height, 1));
    b->bits = b->memory;
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    b->separate = true;
  }
  b->dib = true;
  b->bitsPixel = h.biBitCount;
  b->bitsStride = stride;
  b->header = h;
  // The kept header describes what was made: the plain header size and the computed image size.
  // biHeight keeps its sign, because load() and store() take the row order from it.
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  b->header.biSizeImage = static_cast<DWORD>(stride * height);
  // Gives a separate surface the section's zeroed pixels as opaque black; does nothing for shared
  // memory.
  b->load();
  if (bits) *bits = b->bits;
  return static_cast<HBITMAP>(add(b));
}

BOOL GdiFlush(void) {
  return TRUE;  // drawing reaches a section's memory when each call returns
}

QDNWIN_REFUSABLE BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("BitBlt");
  Guard guard(mutex());
  Dc* to = dc(target);
  if (!to) return FALSE;
  const bool usesSource = rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
  const bool known = usesSource || rop == DSTINVERT || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS;
  Dc* from = dc(source);
  // An unknown operation fails even for an empty size, while a missing source matters just for the
  // operations that read one. DSTINVERT, PATCOPY, BLACKNESS and WHITENESS work with a null source.
  if (!known || (usesSource && !from)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;

  // Read the source first: source and target may share a surface.
  std::vector<COLORREF> pixels;
  std::vector<char> present;
  if (usesSource) {
    // This canvas has to end before `out` is opened: its destructor runs store() on a separate
    // bitmap, and `out` then loads from those same bits if the target is that bitmap.
    Canvas in(from);
    pixels.resize(static_cast<size_t>(width) * height);
    present.resize(pixels.size());
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) {
        const size_t k = static_cast<size_t>(j) * width + i;
        // Records whether the source pixel lies inside the source's clip and surface. Those
        // outside leave the target pixel as it was, instead of painting it black.
        present[k] = in.read(sourceX + i, sourceY + j, &pixels[k]);
      }
    }
  }
  Brush* pattern = to->state.brush;
  if (rop == PATCOPY && (!pattern || !pattern->visible())) return TRUE;

  Canvas out(to);
  if (!out.ok()) return TRUE;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const size_t k = static_cast<size_t>(j) * width + i;
      if (usesSource && !present[k]) continue;
      COLORREF d = 0;
      // Reading the target doubles as the clip test for it, so it is done even for operations that
      // ignore `d`.
      if (!out.read(x + i, y + j, &d)) continue;
      const COLORREF s = usesSource ? pixels[k] : 0;
      COLORREF r = 0;
      switch (rop) {
        case SRCCOPY: r = s; break;
        case SRCPAINT: r = d | s; break;
        case SRCAND: r = d & s; break;
        case SRCINVERT: r = d ^ s; break;
        case NOTSRCCOPY: r = ~s; break;
        case DSTINVERT: r = ~d; break;
        case PATCOPY: r = pattern->log.lbColor; break;
        case BLACKNESS: r = 0; break;
        case WHITENESS: r = 0xFFFFFF; break;
      }
      // The complement sets the unused high byte too: ~0x00FF0000 is 0xFF00FFFF, and the mask
      // leaves 0x0000FFFF.
      out.plot(x + i, y + j, r & 0x00FFFFFF);
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// PNG files and pixels

namespace qdnwin {

namespace {

// A copy of an area of a surface as an image surface of its own.
cairo_surface_t* copyArea(cairo_surface_t* surface, const RECT* area) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  RECT r{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  if (area) r = gdi::intersect(r, *area);
  if (gdi::isEmpty(r)) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24
                                    ? CAIRO_FORMAT_RGB24
                                    : CAIRO_FORMAT_ARGB32;
  cairo_surface_t* copy = cairo_image_surface_create(format, r.right - r.left, r.bottom - r.top);
  cairo_t* cr = cairo_create(copy);
  // SOURCE replaces the pixels of the copy, alpha included, where the default operator would blend
  // them over it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The offset moves the area's corner to 0,0: with r.left 10, surface column 10 lands in column
  // 0. The copy belongs to the caller.
  cairo_set_source_surface(cr, surface, -r.left, -r.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The surface and area a context shows, without the program's clipping.
cairo_surface_t* contextArea(gdi::Dc* d, RECT* area) {
  cairo_surface_t* s = d->surface();
  if (!s) return nullptr;
  // Held fills are part of what the surface shows but are not in its pixels yet; without this a
  // picture or a pixel read would miss them.
  gdi::drawHeldFills(s);
  if (d->memory) {
    *area = RECT{0, 0, d->state.bitmap->width, d->state.bitmap->height};
  } else {
    *area = RECT{d->bounds.left + d->origin.x, d->bounds.top + d->origin.y, d->bounds.right + d->origin.x,
                 d->bounds.bottom + d->origin.y};
  }
  return s;
}

// Answers 0xAARRGGBB. A point outside gives 0, which differs from opaque black, 0xFF000000.
uint32_t pixelOf(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) {
    return 0;
  }
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  // cairo leaves the top byte of an RGB24 pixel undefined, so it is set to opaque here.
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) return p | 0xFF000000u;
  const COLORREF c = gdi::colorOf(p);
  // A COLORREF has red in its low byte, so the channels are put back in order: 0x00332211 becomes
  // 0x112233 below the pixel's own alpha.
  return (p & 0xFF000000u) | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

bool writePng(cairo_surface_t* surface, const RECT* area, const std::string& path) {
  cairo_surface_t* copy = copyArea(surface, area);
  if (!copy) return false;
  const bool ok = cairo_surface_write_to_png(copy, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(copy);
  return ok;
}

}  // namespace qdnwin

namespace winauto {

bool savePng(HDC hdc, const std::string& path) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return false;
  // The program may have written to the bits since the last drawing, and contextArea() does not
  // load them.
  if (d->memory && d->state.bitmap && d->state.bitmap->separate) d->state.bitmap->load();
  RECT area{};
  cairo_surface_t* s = qdnwin::contextArea(d, &area);
  return s && qdnwin::writePng(s, &area, path);
}

bool savePng(HBITMAP handle, const std::string& path) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Bitmap* b = bitmap(handle);
  if (!b) return false;
  b->load();
  return qdnwin::writePng(b->surface, nullptr, path);
}

std::vector<unsigned char> encodePng(HBITMAP handle) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  std::vector<unsigned char> out;
  Bitmap* b = bitmap(handle);
  if (!b) return out;
  b->load();
  cairo_surface_t* copy = qdnwin::copyArea(b->surface, nullptr);
  if (!copy) return out;
  // A failed encoding may already have appended some chunks; they are dropped, so an empty result
  // stands for failure.
  if (cairo_surface_write_to_png_stream(copy, qdnwin::appendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
  cairo_surface_destroy(copy);
  return out;
}

uint32_t pixel(HDC hdc, int x, int y) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Dc* d = dc(hdc);
  if (!d) return 0;
  if (d->memory && d->state.bitmap && d->state.bitmap->separate) d->state.bitmap->load();
  RECT area{};
  cairo_surface_t* s = qdnwin::contextArea(d, &area);
  if (!s) return 0;
  // Takes logical coordinates to the surface: x 5 with viewport 10 and origin 100 reads column
  // 115. A bitmap has no origin to add. The program's clip does not count, just the context's
  // area.
  const int sx = x + d->state.viewport.x + (d->memory ? 0 : d->origin.x);
  const int sy = y + d->state.viewport.y + (d->memory ? 0 : d->origin.y);
  if (sx < area.left || sy < area.top || sx >= area.right || sy >= area.bottom) return 0;
  return qdnwin::pixelOf(s, sx, sy);
}

uint32_t pixel(HBITMAP handle, int x, int y) {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  Bitmap* b = bitmap(handle);
  if (!b) return 0;
  b->load();
  return qdnwin::pixelOf(b->surface, x, y);
}

}  // namespace winauto
