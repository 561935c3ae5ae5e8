// Bitmaps: DIB sections whose memory the program shares with the drawing,
// block transfers, and PNG files and pixels through the automation API.

#include <gdiplus.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstring>

#include "qdnTestSupport.h"
#include "winTestCanvas.h"

namespace {

using wintest::GdiLeakCheck;
using wintest::TestCanvas;

// Checks how bitmaps store pixels and pass them on. A DIB section is written through the context
// and through the raw pointer, and each change is read back from the other side. BitBlt runs
// against a table of raster operations and within one overlapping row, and a PNG encoded in memory
// goes back through GDI+ to colours. The tests share no state beyond the fixture's base, as they
// build their own contexts and canvases.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class GdiBitmapTest : public GdiLeakCheck {};

// The sign of height picks the row order: negative puts the top row first in memory, positive the
// bottom row. Fields not set here stay zero.
BITMAPINFO header(int width, int height, int bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bits);
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The DIB layouts: 24 and 32 bits, top-down and bottom-up. Drawing reaches
// the program's memory in the layout, and what the program writes there is
// what the context reads.
TEST_F(GdiBitmapTest, SectionMemoryAndDrawingAgree) {
  struct Row {
    const char* name;
    int bits;
    bool topDown;
  };
  const Row rows[] = {{"24 top-down", 24, true},
                      {"24 bottom-up", 24, false},
                      {"32 top-down", 32, true},
                      {"32 bottom-up", 32, false}};
  const int width = 5, height = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = header(width, row.topDown ? -height : height, row.bits);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    // Rows are padded to whole 32-bit units. Five pixels at 24 bits make 120 bits, so (120 + 31) /
    // 32 = 4 units or 16 bytes, one more than the 15 used; at 32 bits the row is 20 bytes.
    const int stride = ((width * row.bits + 31) / 32) * 4;
    const int step = row.bits / 8;
    // Takes top-left coordinates in either layout. Bottom-up, row y lies at height - 1 - y, so
    // with three rows (4, 2) is in the first row of memory.
    auto at = [&](int x, int y) {
      return static_cast<unsigned char*>(bits) + (row.topDown ? y : height - 1 - y) * stride + x * step;
    };
    EXPECT_EQ(at(4, 2)[0], 0) << "a section starts black";

    HGDIOBJ old = SelectObject(dc, section);
    SetPixel(dc, 4, 0, RGB(10, 20, 30));
    EXPECT_EQ(at(4, 0)[0], 30);  // blue, green, red in memory
    EXPECT_EQ(at(4, 0)[1], 20);
    EXPECT_EQ(at(4, 0)[2], 10);

    unsigned char* p = at(1, 2);
    p[0] = 200;
    p[1] = 100;
    p[2] = 50;
    EXPECT_EQ(GetPixel(dc, 1, 2), RGB(50, 100, 200));

    DIBSECTION ds{};
    EXPECT_EQ(GetObjectW(section, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, stride);
    EXPECT_EQ(ds.dsBmih.biBitCount, row.bits);
    // A bitmap can't be deleted while a context has it selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
  }
}

TEST_F(GdiBitmapTest, BadSectionRequestsAreRefused) {
  // The non-null start value shows that the refused call itself clears the pointer.
  void* bits = reinterpret_cast<void*>(1);
  BITMAPINFO info = header(4, 4, 8);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  info = header(0, 4, 32);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  info = header(100000, 4, 32);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
}

TEST_F(GdiBitmapTest, ACompatibleBitmapOfNoSizeIsOnePixel) {
  TestCanvas canvas(2, 2);
  // One zero dimension is enough to get 1 by 1; the height of 5 is dropped too.
  HBITMAP b = CreateCompatibleBitmap(canvas.dc, 0, 5);
  BITMAP bm{};
  GetObjectW(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  DeleteObject(b);
}

TEST_F(GdiBitmapTest, BitBltCopiesAndCombinesPixels) {
  TestCanvas source(10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT square{2, 2, 6, 6};
  FillRect(source.dc, &square, red);
  DeleteObject(red);

  struct Row {
    const char* name;
    DWORD rop;
    COLORREF inside;   // at a copied red pixel
    COLORREF outside;  // at a copied white pixel
  };
  // The colours follow bitwise from the source and the target's RGB(0, 128, 0). Under invert, red
  // gives (255^0, 0^128, 0^0) = (255, 128, 0) and white gives (255, 127, 255). Blackness and
  // dstinvert ignore the source, so their two columns agree.
  const Row rows[] = {{"copy", SRCCOPY, kRed, kWhite},
                      {"and", SRCAND, RGB(0, 0, 0), RGB(0, 128, 0)},
                      {"paint", SRCPAINT, RGB(255, 128, 0), kWhite},
                      {"invert", SRCINVERT, RGB(255, 128, 0), RGB(255, 127, 255)},
                      {"blackness", BLACKNESS, RGB(0, 0, 0), RGB(0, 0, 0)},
                      {"dstinvert", DSTINVERT, RGB(255, 127, 255), RGB(255, 127, 255)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestCanvas target(20, 20, RGB(0, 128, 0));
    EXPECT_TRUE(BitBlt(target.dc, 10, 10, 8, 8, source.dc, 0, 0, row.rop));
    EXPECT_EQ(target.at(12, 12), row.inside);
    EXPECT_EQ(target.at(10, 10), row.outside);
    EXPECT_EQ(target.at(9, 9), RGB(0, 128, 0)) << "outside the block";
  }
  TestCanvas target(4, 4);
  EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 0x12345678));
}

TEST_F(GdiBitmapTest, BitBltWithinOneContextReadsBeforeWriting) {
  TestCanvas canvas(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(canvas.dc, x, 0, RGB(x * 20, 0, 0));
  // Source and target overlap, shifted by one column. Copying left to right in place would smear
  // column 0 over the row; instead column 9 must get 160, the old value of column 8.
  BitBlt(canvas.dc, 1, 0, 9, 1, canvas.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 10; ++x) EXPECT_EQ(canvas.at(x, 0), RGB((x - 1) * 20, 0, 0)) << x;
}

TEST_F(GdiBitmapTest, PixelsAndPngFilesShowWhatWasDrawn) {
  TestCanvas canvas(6, 4);
  SetPixel(canvas.dc, 5, 3, RGB(1, 2, 3));
  // The automation API answers 0xAARRGGBB, while a COLORREF has red in its low byte. Its failure
  // value 0 differs from opaque black, 0xFF000000.
  EXPECT_EQ(winauto::pixel(canvas.dc, 5, 3), 0xFF010203u);
  EXPECT_EQ(winauto::pixel(canvas.bitmap, 5, 3), 0xFF010203u);
  EXPECT_EQ(winauto::pixel(canvas.dc, 6, 0), 0u);
  EXPECT_EQ(winauto::pixel(static_cast<HBITMAP>(nullptr), 0, 0), 0u);

  qdntest::TempDir dir;
  EXPECT_TRUE(winauto::savePng(canvas.dc, dir.path() + "/dc.png"));
  EXPECT_FALSE(winauto::savePng(canvas.dc, dir.path() + "/missing/dc.png"));
  EXPECT_FALSE(winauto::savePng(static_cast<HDC>(nullptr), dir.path() + "/x.png"));

  // The PNG bytes decode to the same pixels.
  const std::vector<unsigned char> png = winauto::encodePng(canvas.bitmap);
  ASSERT_GT(png.size(), 8u);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, png.size());
  std::memcpy(GlobalLock(block), png.data(), png.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it with its last reference, so there is no
  // GlobalFree here.
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  Gdiplus::Bitmap decoded(stream);
  stream->Release();
  ASSERT_EQ(decoded.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(decoded.GetWidth(), 6u);
  Gdiplus::Color c;
  decoded.GetPixel(5, 3, &c);
  EXPECT_EQ(c.GetValue(), 0xFF010203u);
  decoded.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
}

}  // namespace
