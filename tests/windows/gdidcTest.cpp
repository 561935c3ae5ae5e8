// Device contexts: creation and deletion, attributes, the viewport origin,
// clipping, device capabilities and MulDiv.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "gdisurface.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnTestSupport.h"
#include "winTestCanvas.h"

namespace {

using wintest::GdiLeakCheck;
using wintest::TestCanvas;

// Checks device contexts from two sides: memory contexts made through the public API, and contexts
// that qdnwin makes over part of a cairo surface. The first tests cover handle lifetime,
// attributes, the origin and clipping, mostly by drawing on a canvas and reading pixels or boxes
// back. TargetDcTest then builds a surface and a context with an offset and bounds, and compares
// what is drawn with the surface's own memory. The last test runs in a child process, since it
// needs one where no context has been made. The screen's log pixels are shared between tests and
// must be put back.
class GdiDcTest : public GdiLeakCheck {};

TEST_F(GdiDcTest, AMemoryContextLivesUntilDeleted) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
  HDC like = CreateCompatibleDC(dc);
  EXPECT_NE(like, nullptr);
  EXPECT_TRUE(DeleteDC(like));
  EXPECT_TRUE(DeleteDC(dc));
  // The stale handle is used on purpose: it must be refused both for a second delete and as a
  // model.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(CreateCompatibleDC(dc), nullptr) << "a deleted context is no model";
}

TEST_F(GdiDcTest, AttributeSettersAnswerTheOldValue) {
  TestCanvas canvas(2, 2);
  EXPECT_EQ(SetTextColor(canvas.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(canvas.dc, RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(canvas.dc, 7), 0) << "an unknown mode is refused";
  EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT);
  EXPECT_EQ(SetPolyFillMode(canvas.dc, WINDING), ALTERNATE);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
}

TEST_F(GdiDcTest, LogPixelsFollowTheScreenSetting) {
  TestCanvas canvas(2, 2);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 96);
  winauto::setScreenLogPixels(144);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 144);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 144);
  // This also undoes the 144 set above, so later tests see 96 again.
  winauto::setScreenLogPixels(5);
  EXPECT_EQ(winauto::screenLogPixels(), 96) << "a value out of range puts back 96";
  EXPECT_EQ(GetDeviceCaps(canvas.dc, HORZRES), 2);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

TEST_F(GdiDcTest, TheViewportOriginMovesTheDrawing) {
  TestCanvas canvas(10, 10);
  POINT old{1, 1};
  EXPECT_TRUE(SetViewportOrgEx(canvas.dc, 3, 4, &old));
  EXPECT_EQ(old.x, 0);
  // The origin goes from (3, 4) to (2, 4), so logical (0, 0) lands on device pixel (2, 4), where
  // it is looked up once the origin is back at zero.
  EXPECT_TRUE(OffsetViewportOrgEx(canvas.dc, -1, 0, nullptr));
  SetPixel(canvas.dc, 0, 0, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 0, 0));
  SetViewportOrgEx(canvas.dc, 0, 0, nullptr);
  EXPECT_EQ(canvas.at(2, 4), RGB(255, 0, 0));
  EXPECT_EQ(canvas.count(RGB(255, 0, 0)), 1);
}

TEST_F(GdiDcTest, ClippingKeepsDrawingInsideTheIntersection) {
  TestCanvas canvas(20, 20);
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(IntersectClipRect(canvas.dc, 2, 2, 12, 12), SIMPLEREGION);
  // Clips add up by intersection: left max(2, 5) = 5, top max(2, 0) = 2, right min(12, 30) = 12,
  // bottom min(12, 10) = 10.
  EXPECT_EQ(IntersectClipRect(canvas.dc, 5, 0, 30, 10), SIMPLEREGION);
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 12);
  EXPECT_EQ(box.bottom, 10);
  const int level = SaveDC(canvas.dc);
  // The clear is held by the clip as well and paints 7 by 8 pixels. RestoreDC brings back the
  // clip, not the pixels, so the blue is still there to count.
  canvas.clear(RGB(0, 0, 255));
  EXPECT_EQ(IntersectClipRect(canvas.dc, 50, 50, 60, 60), NULLREGION);
  RestoreDC(canvas.dc, level);
  SelectClipRgn(canvas.dc, nullptr);
  EXPECT_EQ(canvas.count(RGB(0, 0, 255)), 7 * 8);
  EXPECT_EQ(canvas.at(5, 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(4, 2), RGB(255, 255, 255));
}

TEST_F(GdiDcTest, TheClipBoxIsInLogicalCoordinates) {
  TestCanvas canvas(20, 10);
  // Device columns 0 to 20 become -5 to 15 once the origin's 5 is taken off, and rows 0 to 10
  // become -5 to 5.
  SetViewportOrgEx(canvas.dc, 5, 5, nullptr);
  RECT box{};
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, -5);
  EXPECT_EQ(box.top, -5);
  EXPECT_EQ(box.right, 15);
  EXPECT_EQ(box.bottom, 5);
}

TEST(MulDivTest, RoundsHalfAwayFromZero) {
  struct Row {
    int a, b, c, expected;
  };
  // 8 * 96 / 72 = 10.67 gives 11, and 3 * -1 / 2 = -1.5 gives -2. A zero divisor or a result too
  // big for an int gives -1, which is also the true answer for -1 * 1 / 2. The last row needs a
  // product wider than 32 bits.
  const Row rows[] = {
      {9, 96, 72, 12},   {8, 96, 72, 11},  {7, 120, 72, 12}, {1, 1, 2, 1},  {-1, 1, 2, -1},
      {3, -1, 2, -2},    {5, 2, 0, -1},    {0, 5, 7, 0},     {10, 144, 72, 20},
      {0x7FFFFFFF, 2, 1, -1},  // does not fit
      {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.a << "*" << r.b << "/" << r.c);
    EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected);
  }
}

}  // namespace

namespace {

// A window's context as the window core makes it: a part of the window's
// surface, with its own origin and drawable area.
class TargetDcTest : public GdiLeakCheck {
 protected:
  void SetUp() override {
    GdiLeakCheck::SetUp();
    surface = qdnwin::createSurface(40, 30, RGB(200, 200, 200));
    ASSERT_NE(surface, nullptr);
    qdnwin::DrawTarget target;
    target.surface = surface;
    // Logical (0, 0) is surface pixel (10, 5), and the 20 by 15 bounds end at pixel (29, 19). The
    // surface is larger on every side, so drawing that strays would show.
    target.origin = POINT{10, 5};
    target.bounds = RECT{0, 0, 20, 15};
    // The address of a member serves as a unique handle value; there is no real window behind it.
    target.window = reinterpret_cast<HWND>(&windowTag);
    target.logPixels = 120;
    dc = qdnwin::createTargetDC(target);
    ASSERT_NE(dc, nullptr);
  }
  // Undoes SetUp in reverse: the context goes before its surface, and the base's TearDown comes
  // last so that its span covers both.
  void TearDown() override {
    EXPECT_TRUE(DeleteDC(dc));
    cairo_surface_destroy(surface);
    GdiLeakCheck::TearDown();
  }
  // Reads the surface's memory without going through the context under test. Cairo must be flushed
  // before its data is read, and the stride counts bytes, so the row is found before the cast to
  // 32-bit pixels. Coordinates are not checked and must lie inside the surface.
  COLORREF surfacePixel(int x, int y) {
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  int windowTag = 0;
  cairo_surface_t* surface = nullptr;
  HDC dc = nullptr;
};

TEST_F(TargetDcTest, DrawsAtItsOriginInsideItsBounds) {
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));
  EXPECT_EQ(qdnwin::targetWindow(dc), reinterpret_cast<HWND>(&windowTag));
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 15);

  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT everything{-100, -100, 100, 100};
  FillRect(dc, &everything, red);
  DeleteObject(red);
  EXPECT_EQ(surfacePixel(10, 5), RGB(255, 0, 0));
  EXPECT_EQ(surfacePixel(29, 19), RGB(255, 0, 0));
  EXPECT_EQ(surfacePixel(30, 19), RGB(200, 200, 200)) << "right of the bounds";
  EXPECT_EQ(surfacePixel(29, 20), RGB(200, 200, 200)) << "below the bounds";
  EXPECT_EQ(surfacePixel(9, 5), RGB(200, 200, 200)) << "left of the origin";

  SetPixel(dc, 0, 0, RGB(0, 0, 255));
  EXPECT_EQ(surfacePixel(10, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(winauto::pixel(dc, 0, 0), 0xFF0000FFu);
  // Column 20 would be surface pixel (30, 5), which exists, but the bounds decide and not the
  // surface.
  EXPECT_EQ(GetPixel(dc, 20, 0), CLR_INVALID);
}

TEST_F(TargetDcTest, SavesOnlyItsOwnArea) {
  qdntest::TempDir dir;
  const std::string path = dir.path() + "/window.png";
  ASSERT_TRUE(winauto::savePng(dc, path));
  cairo_surface_t* saved = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(saved), 20);
  EXPECT_EQ(cairo_image_surface_get_height(saved), 15);
  cairo_surface_destroy(saved);
  // A null rectangle stands for the whole surface; one that misses the 40 by 30 surface altogether
  // is refused.
  EXPECT_TRUE(qdnwin::writePng(surface, nullptr, dir.path() + "/all.png"));
  const RECT outside{50, 50, 60, 60};
  EXPECT_FALSE(qdnwin::writePng(surface, &outside, dir.path() + "/none.png"));
}

TEST_F(TargetDcTest, ASurfaceOutOfRangeIsRefused) {
  EXPECT_EQ(qdnwin::createSurface(0, 10, 0), nullptr);
  EXPECT_EQ(qdnwin::createSurface(10, 20000, 0), nullptr);
  EXPECT_EQ(qdnwin::createTargetDC(qdnwin::DrawTarget{}), nullptr);
  EXPECT_EQ(qdnwin::targetWindow(nullptr), nullptr);
}

// The first context of a process makes the stock objects, and its first
// text the table of substitute faces: with each of their allocations
// refused in turn, what failed leaves nothing behind (the leak checker of
// the sanitizer build looks as the process ends) and the next try goes on.
TEST(GdiFirstPaint, TheFirstContextAndTextOutOfMemoryLeaveNothingBehind) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, without stock objects yet
  EXPECT_EXIT(
      {
        bool whole = false;
        for (long nth = 1; nth < 100000; ++nth) {
          const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
          // Declared outside the try so that whatever was made before a bad_alloc can still be
          // deleted.
          HDC dc = nullptr;
          HFONT font = nullptr;
          try {
            dc = CreateCompatibleDC(nullptr);
            font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
            if (dc && font) {
              SelectObject(dc, font);
              SIZE size{};
              GetTextExtentPoint32W(dc, u"Vorlane", 7, &size);
            }
          } catch (const std::bad_alloc&) {
          }
          // The context goes first because the font may still be selected into it.
          if (dc) DeleteDC(dc);
          if (font) DeleteObject(font);
          if (!refused.reached()) {
            whole = dc && font;
            break;
          }
        }
        std::exit(whole ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
