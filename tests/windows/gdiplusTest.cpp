// GDI+: PNG bitmaps from streams, paths with Bézier curves filled with and
// without anti-aliasing, off-screen bitmaps, bitmaps from GDI bitmaps, and a
// drawing of every kind saved as a PNG file.

#include <gdiplus.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "qdnTestSupport.h"
#include "winTestCanvas.h"

namespace {
namespace gdiplusTest {

using namespace Gdiplus;
using wintest::GdiLeakCheck;
using wintest::hex;
using wintest::TestCanvas;

// Draws with GDI+ on GDI contexts and off-screen bitmaps and checks the outcome by pixels, status
// codes and path points. The fixture starts GDI+ before a test body runs and shuts it down
// afterwards, so GDI+ objects are kept local to the tests. PNG data travels in a circle: makePng
// paints with GDI and encodes, PngBitmap decodes from a memory stream, and a Graphics draws the
// result on a canvas. Many tests put the Graphics in an inner block, so that it is gone before the
// canvas or bitmap is read.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class GdiplusTest : public GdiLeakCheck {
 protected:
  void SetUp() override {
    GdiLeakCheck::SetUp();
    GdiplusStartupInput input;
    // A fatal failure here keeps the test body from running, so no test draws with GDI+ that did
    // not start.
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override {
    // Shutdown mirrors the order of SetUp: GDI+ lets go of what it holds before the base fixture
    // finishes its own work.
    GdiplusShutdown(token_);
    GdiLeakCheck::TearDown();
  }

 private:
  // Filled in by GdiplusStartup and handed back to GdiplusShutdown, which needs it to end the same
  // session.
  ULONG_PTR token_ = 0;
};

// A bitmap decoded from PNG bytes as the image widgets do it: a movable
// block, locked, a stream over it that does not own it.
struct PngBitmap {
  // If no stream can be made, bitmap stays null, which callers assert on. Bytes that do not decode
  // still give a Bitmap object, whose failure shows in GetLastStatus.
  explicit PngBitmap(const std::vector<unsigned char>& png) {
    block = GlobalAlloc(GMEM_MOVEABLE, png.size());
    void* memory = GlobalLock(block);
    // For an empty vector both the locked address and data() may be null, and memcpy must not be
    // given null pointers even for zero bytes.
    if (!png.empty()) std::memcpy(memory, png.data(), png.size());
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK) {
      bitmap.reset(Bitmap::FromStream(stream, FALSE));
      // Gives up this constructor's reference; a bitmap that still needs the stream holds one of
      // its own.
      stream->Release();
    }
  }
  ~PngBitmap() {
    // The bitmap must go first, because GDI+ may still read its pixels from the stream over the
    // block. Left to the member's own destruction, it would go after the block was already freed.
    bitmap.reset();
    GlobalUnlock(block);
    GlobalFree(block);
  }
  HGLOBAL block = nullptr;
  std::unique_ptr<Bitmap> bitmap;
};

// A PNG with a red square in the top-left quarter of a blue image.
std::vector<unsigned char> makePng(int width, int height) {
  TestCanvas canvas(width, height, RGB(0, 0, 255));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The halves are whole-number divisions and the right and bottom edges are excluded: a 16x8
  // image is red in columns 0 to 7 and rows 0 to 3.
  const RECT quarter{0, 0, width / 2, height / 2};
  FillRect(canvas.dc, &quarter, red);
  DeleteObject(red);
  return winauto::encodePng(canvas.bitmap);
}

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an empty
  // vector, which PngBitmap then turns into a failed bitmap.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The rounded rectangle outline of the toolkit: four Bézier corners with
// kappa 0.5522847498307935, joined by the path's lines, closed.
void addRoundedRect(GraphicsPath& path, RectF r, REAL radius) {
  // Distance of the control points from the ends of each curve: a radius of 12 gives about 6.63.
  // The product is taken in double and narrowed afterwards.
  const REAL k = REAL(radius * 0.5522847498307935);
  const REAL l = r.X, t = r.Y, rt = r.X + r.Width, b = r.Y + r.Height;
  // The corners run clockwise from the left edge, each curve starting where the next straight side
  // ends, so the path itself supplies the top, right and bottom sides.
  path.AddBezier(l, t + radius, l, t + radius - k, l + radius - k, t, l + radius, t);
  path.AddBezier(rt - radius, t, rt - radius + k, t, rt, t + radius - k, rt, t + radius);
  path.AddBezier(rt, b - radius, rt, b - radius + k, rt - radius + k, b, rt - radius, b);
  path.AddBezier(l + radius, b, l + radius - k, b, l, b - radius + k, l, b - radius);
  // Closing draws the remaining left side, from the end of the last curve up to the start of the
  // first.
  path.CloseFigure();
}

TEST_F(GdiplusTest, APngFromAStreamIsDecodedAndDrawn) {
  PngBitmap png(makePng(16, 8));
  ASSERT_TRUE(png.bitmap);
  ASSERT_EQ(png.bitmap->GetLastStatus(), Ok);
  EXPECT_EQ(png.bitmap->GetWidth(), 16u);
  EXPECT_EQ(png.bitmap->GetHeight(), 8u);
  EXPECT_EQ(png.bitmap->GetPixelFormat(), PixelFormat24bppRGB) << "an opaque PNG";

  TestCanvas canvas(40, 30);
  {
    Graphics g(canvas.dc);
    EXPECT_EQ(g.DrawImage(png.bitmap.get(), 10, 5, 16, 8), Ok);
  }
  // Placed at (10, 5), the image spans columns 10 to 25 and rows 5 to 12. Its red quarter ends at
  // (17, 8), so (18, 8) is the first blue column and (26, 12) lies just outside.
  EXPECT_EQ(hex(canvas.at(10, 5)), hex(RGB(255, 0, 0)));
  EXPECT_EQ(hex(canvas.at(17, 8)), hex(RGB(255, 0, 0)));
  EXPECT_EQ(hex(canvas.at(18, 8)), hex(RGB(0, 0, 255)));
  EXPECT_EQ(hex(canvas.at(25, 12)), hex(RGB(0, 0, 255)));
  EXPECT_EQ(canvas.at(26, 12), kWhite);
  EXPECT_EQ(canvas.at(9, 5), kWhite);
  const RECT ink = canvas.inkBounds();
  EXPECT_EQ(ink.right - ink.left, 16);
  EXPECT_EQ(ink.bottom - ink.top, 8);

  // Drawn at twice its size, as a 1x image at UI scale 2.
  canvas.clear(kWhite);
  {
    Graphics g(canvas.dc);
    g.DrawImage(png.bitmap.get(), Rect(0, 0, 32, 16));
  }
  // At double size the colours meet at x 16 and y 8. The samples stay a little away from there,
  // since scaling may blend the two colours along the border.
  EXPECT_EQ(canvas.at(14, 6), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(20, 10), RGB(0, 0, 255));
  EXPECT_EQ(canvas.inkBounds().right, 32);
}

TEST_F(GdiplusTest, StreamsThatHoldNoPngGiveAFailedBitmap) {
  const std::vector<unsigned char> good = makePng(4, 4);
  struct Row {
    const char* name;
    std::vector<unsigned char> bytes;
    Status status;
  };
  // The truncated row keeps the first half of a real PNG, so its format is recognised and the
  // decoding is what fails; that is why its status differs from the other two.
  const Row rows[] = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, UnknownImageFormat},
      {"empty", {}, UnknownImageFormat},
      {"truncated", std::vector<unsigned char>(good.begin(), good.begin() + long(good.size() / 2)), InvalidParameter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PngBitmap png(row.bytes);
    ASSERT_TRUE(png.bitmap);
    EXPECT_EQ(png.bitmap->GetLastStatus(), row.status);
    EXPECT_EQ(png.bitmap->GetWidth(), 0u);
    TestCanvas canvas(4, 4);
    Graphics g(canvas.dc);
    EXPECT_EQ(g.DrawImage(png.bitmap.get(), 0, 0), InvalidParameter);
  }
  Bitmap none(static_cast<IStream*>(nullptr));
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
}

TEST_F(GdiplusTest, AnAntiAliasedBezierPathIsSmoothAtItsCorners) {
  struct Row {
    const char* name;
    SmoothingMode mode;
    bool smooth;
  };
  const Row rows[] = {{"anti-aliased", SmoothingModeAntiAlias, true}, {"aliased", SmoothingModeNone, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestCanvas canvas(60, 40);
    {
      Graphics g(canvas.dc);
      ASSERT_EQ(g.SetSmoothingMode(row.mode), Ok);
      GraphicsPath path(FillModeWinding);
      addRoundedRect(path, RectF(5, 5, 50, 30), 12);
      // Four curves of four points each make 16. A joining line adds no point of its own, as it
      // ends on the first point of the next curve.
      EXPECT_EQ(path.GetPointCount(), 16) << "four curves joined by lines";
      SolidBrush black(Color(255, 0, 0, 0));
      EXPECT_EQ(g.FillPath(&black, &path), Ok);
    }
    EXPECT_EQ(canvas.at(30, 20), kBlack);
    EXPECT_EQ(canvas.at(30, 7), kBlack) << "the straight top edge";
    // The corner's arc has its centre at (17, 17) and radius 12, while (6, 6) is about 15.6 away
    // and so outside the shape.
    EXPECT_EQ(canvas.at(6, 6), kWhite) << "the rounded corner";
    EXPECT_EQ(canvas.at(2, 2), kWhite);
    int grey = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        const COLORREF c = canvas.at(x, y);
        // A pixel that is neither white nor black can come from partial coverage alone, as black
        // on white is all that is drawn. Without smoothing there must be none.
        if (c != kWhite && c != kBlack) ++grey;
      }
    }
    if (row.smooth) {
      EXPECT_GT(grey, 20) << "edge pixels are partly covered";
    }
    else EXPECT_EQ(grey, 0);
  }
}

TEST_F(GdiplusTest, FillModesDecideWhetherNestedFiguresLeaveAHole) {
  struct Row {
    FillMode mode;
    COLORREF centre;
  };
  for (const Row& row : {Row{FillModeAlternate, kWhite}, Row{FillModeWinding, kBlack}}) {
    SCOPED_TRACE(row.mode);
    TestCanvas canvas(30, 30);
    Graphics g(canvas.dc);
    GraphicsPath path(row.mode);
    path.AddRectangle(Rect(2, 2, 26, 26));
    // Both rectangles run in the same direction, so (15, 15) has a winding number of 2: even,
    // hence a hole in alternate mode, but not zero, hence filled in winding mode. (5, 5) lies in
    // the outer one alone and is filled either way.
    path.AddRectangle(Rect(10, 10, 10, 10));
    SolidBrush black(Color(0, 0, 0));
    g.FillPath(&black, &path);
    EXPECT_EQ(canvas.at(15, 15), row.centre);
    EXPECT_EQ(canvas.at(5, 5), kBlack);
  }
}

TEST_F(GdiplusTest, OnePixelPensOnWholeCoordinatesDrawCrispLines) {
  TestCanvas canvas(20, 20);
  {
    Graphics g(canvas.dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(255, 255, 0, 0), 1.0f);
    EXPECT_EQ(g.DrawLine(&pen, 2, 10, 17, 10), Ok);
  }
  // Pixel centres lie on whole coordinates: the line covers row 10 alone,
  // its two end pixels half.
  EXPECT_EQ(canvas.count(RGB(255, 0, 0)), 14);
  // Rows 0 to 9 hold 10 x 20 = 200 pixels and rows 11 to 19 hold 9 x 20 = 180. All must still be
  // white, so the line has not spread into the rows beside it.
  EXPECT_EQ(canvas.count(kWhite, RECT{0, 0, 20, 10}), 200) << "no blurred neighbours";
  EXPECT_EQ(canvas.count(kWhite, RECT{0, 11, 20, 20}), 180);
  EXPECT_NE(canvas.at(2, 10), kWhite);
  EXPECT_NE(canvas.at(17, 10), kWhite);
}

TEST_F(GdiplusTest, EllipsesAndPolygonsFillTheirShapes) {
  TestCanvas canvas(40, 40);
  {
    Graphics g(canvas.dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush green(Color(0, 200, 0));
    EXPECT_EQ(g.FillEllipse(&green, 0, 0, 20, 20), Ok);
    const Point triangle[3] = {Point(20, 20), Point(39, 20), Point(20, 39)};
    SolidBrush blue(Color(0, 0, 200));
    EXPECT_EQ(g.FillPolygon(&blue, triangle, 3), Ok);
    // Two points enclose no area. The refusal is also stored in the Graphics, which the next two
    // lines read.
    EXPECT_EQ(g.FillPolygon(&blue, triangle, 2), InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), Ok) << "reading the status clears it";
  }
  EXPECT_EQ(canvas.at(10, 10), RGB(0, 200, 0));
  // The circle's centre is (10, 10) and its radius 10, so (1, 1), nearly 13 away, stays white. The
  // triangle's long side runs along x + y = 59: (23, 23) sums to 46 and is inside, (36, 36) sums
  // to 72 and is not.
  EXPECT_EQ(canvas.at(1, 1), kWhite);
  EXPECT_EQ(canvas.at(23, 23), RGB(0, 0, 200));
  EXPECT_EQ(canvas.at(36, 36), kWhite);
}

// The disabled image button: an image faded 40 % toward white off screen,
// the transparent parts giving exactly the background.
TEST_F(GdiplusTest, AnOffScreenBitmapComposesSourceOver) {
  Bitmap image(8, 8, PixelFormat32bppARGB);
  ASSERT_EQ(image.GetLastStatus(), Ok);
  {
    Graphics g(&image);
    g.Clear(Color(0, 0, 0, 0));
    SolidBrush black(Color(255, 0, 0, 0));
    g.FillRectangle(&black, 0, 0, 4, 8);  // left half opaque black, right half transparent
  }
  // The light theme: a white veil at alpha 0.4 over base gives the background.
  const Color background(255, 200, 220, 240);
  const REAL veilAlpha = 0.4f;
  // Solves c = 255 * 0.4 + base * 0.6 for base. For 200 this is (200 - 102) / 0.6, rounded to 163,
  // and the veil brings it back to about 199.8. A background channel below 102 would give a
  // negative base, which a BYTE cannot hold.
  auto base = [&](BYTE c) { return BYTE(std::lround((c - 255 * veilAlpha) / (1 - veilAlpha))); };
  Bitmap composed(8, 8, PixelFormat32bppARGB);
  {
    Graphics g(&composed);
    g.Clear(Color(Color::Transparent));
    g.SetCompositingMode(CompositingModeSourceOver);
    SolidBrush baseBrush(Color(255, base(background.GetR()), base(background.GetG()), base(background.GetB())));
    g.FillRectangle(&baseBrush, 0, 0, 8, 8);
    // The order matters: the transparent half lets the base show, the black half hides it, and the
    // veil drawn last lightens both.
    g.DrawImage(&image, 0, 0, 8, 8);
    SolidBrush veil(Color(BYTE(255 * veilAlpha), 255, 255, 255));
    g.FillRectangle(&veil, 0, 0, 8, 8);
  }
  Color c;
  composed.GetPixel(6, 4, &c);
  // The base and the blended result are each rounded to whole bytes, so the channels may miss the
  // background by a little.
  EXPECT_NEAR(c.GetR(), background.GetR(), 3);
  EXPECT_NEAR(c.GetG(), background.GetG(), 3);
  EXPECT_NEAR(c.GetB(), background.GetB(), 3);
  EXPECT_EQ(c.GetA(), 255);
  composed.GetPixel(1, 4, &c);
  // Black under the veil gives 0 * 0.6 + 255 * 0.4 = 102.
  EXPECT_NEAR(c.GetR(), 102, 2) << "black faded 40 % toward white";

  TestCanvas canvas(8, 8);
  {
    Graphics g(canvas.dc);
    g.DrawImage(&composed, 0, 0, 8, 8);
  }
  // The base fill made every pixel of the composed bitmap opaque, so the white canvas adds nothing
  // and the value stays at 102.
  EXPECT_NEAR(GetRValue(canvas.at(1, 1)), 102, 2);
}

// The capture of an SVG page: a 24-bit section becomes a GDI+ bitmap whose
// top-left area is cloned in the bitmap's own format.
TEST_F(GdiplusTest, ABitmapFromASectionClonesAnArea) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 20;
  // A negative height stores the rows from the top down.
  info.bmiHeader.biHeight = -10;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, section);
  HBRUSH brush = CreateSolidBrush(RGB(30, 60, 90));
  const RECT all{0, 0, 20, 10};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // One pixel of another colour marks a position, so the clone can be checked for an offset as
  // well as for its fill.
  SetPixel(dc, 3, 2, RGB(250, 0, 0));
  // The section is taken out of the context before GDI+ reads it, and it has to be out for the
  // deletion at the end to succeed.
  SelectObject(dc, old);

  Bitmap full(section, nullptr);
  ASSERT_EQ(full.GetLastStatus(), Ok);
  EXPECT_EQ(full.GetPixelFormat(), PixelFormat24bppRGB);
  // Clone returns a new object that the caller owns, or null on failure, hence the unique_ptr.
  std::unique_ptr<Bitmap> area(full.Clone(Rect(0, 0, 12, 6), full.GetPixelFormat()));
  ASSERT_TRUE(area);
  EXPECT_EQ(area->GetWidth(), 12u);
  EXPECT_EQ(area->GetPixelFormat(), PixelFormat24bppRGB);
  Color c;
  area->GetPixel(3, 2, &c);
  EXPECT_EQ(c.GetValue(), Color(250, 0, 0).GetValue());
  area->GetPixel(11, 5, &c);
  EXPECT_EQ(c.GetValue(), Color(30, 60, 90).GetValue());
  EXPECT_EQ(area->GetPixel(12, 0, &c), InvalidParameter);
  // Columns 15 to 24 are asked for, but the bitmap ends at column 19; the area is refused as a
  // whole and not trimmed.
  EXPECT_EQ(full.Clone(Rect(15, 0, 10, 5), PixelFormat24bppRGB), nullptr) << "the area leaves the bitmap";
  EXPECT_EQ(full.Clone(Rect(0, 0, 5, 5), 12345), nullptr);

  Bitmap bad(static_cast<HBITMAP>(nullptr), nullptr);
  EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
  DeleteObject(section);
  DeleteDC(dc);
}

TEST_F(GdiplusTest, GetHBITMAPComposesOverTheBackground) {
  Bitmap image(2, 1, PixelFormat32bppARGB);
  image.SetPixel(0, 0, Color(255, 10, 20, 30));
  image.SetPixel(1, 0, Color(0, 0, 0, 0));
  HBITMAP out = nullptr;
  // The background is white with alpha 0, so a transparent source pixel should come out with
  // colour bytes of 255 and an alpha byte of 0.
  ASSERT_EQ(image.GetHBITMAP(Color(0x00FFFFFF), &out), Ok);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectW(out, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  // Bytes lie in the order blue, green, red, alpha, so colour (10, 20, 30) reads as 30, 20, 10.
  // The second pixel starts at byte 4. The memory belongs to the section and is gone once out is
  // deleted.
  const auto* px = static_cast<const unsigned char*>(ds.dsBm.bmBits);
  EXPECT_EQ(px[0], 30);
  EXPECT_EQ(px[1], 20);
  EXPECT_EQ(px[2], 10);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[4], 255) << "a transparent pixel takes the background";
  EXPECT_EQ(px[7], 0) << "and keeps its transparency";
  DeleteObject(out);
}

TEST_F(GdiplusTest, PathsJoinTheirSegmentsAndKnowTheirBounds) {
  GraphicsPath path;
  path.AddLine(0, 0, 10, 0);
  path.AddLine(10, 0, 10, 10);  // starts where the last ended: no joining line
  path.AddBezier(20, 10, 20, 20, 30, 20, 30, 10);  // starts elsewhere: joined by a line
  // The two lines give three points, (0, 0), (10, 0) and (10, 10), and the curve four. The curve's
  // first point is the end of the joining line, which is why entry 3 below is a line and the
  // curve's type starts at entry 4.
  EXPECT_EQ(path.GetPointCount(), 7);
  BYTE types[7] = {};
  ASSERT_EQ(path.GetPathTypes(types, 7), Ok);
  EXPECT_EQ(types[0], PathPointTypeStart);
  EXPECT_EQ(types[3], PathPointTypeLine);
  EXPECT_EQ(types[4], PathPointTypeBezier);
  path.CloseFigure();
  ASSERT_EQ(path.GetPathTypes(types, 7), Ok);
  EXPECT_EQ(types[6], PathPointTypeBezier | PathPointTypeCloseSubpath);
  RectF bounds;
  path.GetBounds(&bounds);
  EXPECT_FLOAT_EQ(bounds.X, 0);
  EXPECT_FLOAT_EQ(bounds.GetRight(), 30);
  // The curve's heights are 10, 20, 20, 10, and it is lowest on screen halfway along: (10 + 3 * 20
  // + 3 * 20 + 10) / 8 = 17.5.
  EXPECT_NEAR(bounds.GetBottom(), 17.5, 0.01) << "the curve's extent, not its control points";
  EXPECT_EQ(path.GetPathTypes(types, 3), InsufficientBuffer);
  path.AddLine(0, 50, 5, 50);
  EXPECT_EQ(path.GetPointCount(), 9) << "a closed figure makes the next one start afresh";
}

TEST_F(GdiplusTest, GraphicsOnNothingReportsInvalidParameter) {
  Graphics g(static_cast<HDC>(nullptr));
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  SolidBrush brush(Color(0, 0, 0));
  // Construction cannot report failure by itself, so the object carries the status and later
  // drawing calls are refused too.
  EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 5, 5), InvalidParameter);
  TestCanvas canvas(4, 4);
  Graphics ok(canvas.dc);
  EXPECT_EQ(ok.FillRectangle(static_cast<Brush*>(nullptr), 0, 0, 5, 5), InvalidParameter);
  EXPECT_EQ(ok.FillPath(&brush, nullptr), InvalidParameter);
  EXPECT_EQ(ok.SetSmoothingMode(SmoothingModeInvalid), InvalidParameter);
  // What is refused here is a width of zero.
  Bitmap tooBig(0, 5);
  EXPECT_EQ(tooBig.GetLastStatus(), InvalidParameter);
}

// A drawing of every kind, saved as a PNG in the temporary folder (look at
// it when the drawing code changes): text in two fonts, shapes, a rounded
// anti-aliased path, a PNG image drawn twice, and its reading back.
TEST_F(GdiplusTest, ADrawingOfEveryKindIsSavedAsPng) {
  TestCanvas canvas(320, 160, RGB(240, 240, 240));
  HDC dc = canvas.dc;

  // An owner-drawn button: rings, fill and a centred caption.
  HFONT font = CreateFontW(-MulDiv(9, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HFONT bold = CreateFontW(-MulDiv(12, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma Bold");
  RECT button{10, 10, 110, 35};
  // Each ring is framed one pixel inside the last. After three rounds the rectangle has shrunk
  // from (10, 10, 110, 35) to (13, 13, 107, 32), which the fill then covers.
  for (COLORREF c : {RGB(0, 107, 206), RGB(0, 107, 206), RGB(200, 200, 200)}) {
    HBRUSH b = CreateSolidBrush(c);
    FrameRect(dc, &button, b);
    DeleteObject(b);
    button = RECT{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
  }
  HBRUSH fill = CreateSolidBrush(RGB(225, 225, 225));
  FillRect(dc, &button, fill);
  DeleteObject(fill);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // The button rectangle has shrunk by now, so the caption is centred in the original outline.
  RECT caption{10, 10, 110, 35};
  DrawTextW(dc, u"OK", -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  // A word-wrapped message in a bold face, with its measured box framed.
  SelectObject(dc, bold);
  const std::u16string message = u"This document contains text frames with overflow text!";
  RECT measured{130, 10, 310, 17};
  // Measuring draws nothing: it keeps the width of 180 for wrapping and replaces the bottom, so
  // the initial 17 is just a placeholder. The drawing below works on a copy, leaving the measured
  // box intact for the frame.
  DrawTextW(dc, message.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  RECT text = measured;
  DrawTextW(dc, message.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
  HBRUSH frame = CreateSolidBrush(RGB(255, 160, 160));
  FrameRect(dc, &measured, frame);
  DeleteObject(frame);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteObject(bold);

  // GDI shapes: an ellipse, a polygon and a line.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH yellow = CreateSolidBrush(RGB(250, 210, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, yellow);
  Ellipse(dc, 10, 50, 70, 90);
  const POINT star[5] = {{100, 50}, {112, 88}, {80, 64}, {120, 64}, {88, 88}};
  // The star's edges cross one another; winding mode fills its middle, which alternate mode would
  // leave open.
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  MoveToEx(dc, 10, 100, nullptr);
  LineTo(dc, 120, 100);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(yellow);

  // GDI+: a capsule and a PNG image at 1x and 2x.
  PngBitmap png(makePng(16, 16));
  {
    Graphics g(dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath capsule(FillModeWinding);
    // A radius of 15 is half the height of 30, so the corner curves meet at the left and right
    // ends and no straight side remains there.
    addRoundedRect(capsule, RectF(10, 115, 110, 30), 15);
    SolidBrush teal(Color(255, 0, 150, 150));
    g.FillPath(&teal, &capsule);
    Pen outline(Color(255, 0, 60, 60), 1.0f);
    g.DrawPath(&outline, &capsule);
    g.DrawImage(png.bitmap.get(), 140, 110, 16, 16);
    g.DrawImage(png.bitmap.get(), Rect(170, 110, 32, 32));
  }
  EXPECT_EQ(canvas.at(60, 130), RGB(0, 150, 150));
  EXPECT_EQ(canvas.at(140, 110), RGB(255, 0, 0));
  // The doubled image spans columns 170 to 201 and rows 110 to 141, which puts (200, 140) in its
  // blue lower right.
  EXPECT_EQ(canvas.at(200, 140), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(40, 70), RGB(250, 210, 0));

  const std::string path = qdntest::screenshotFile("qdnwin_drawing.png");
  ASSERT_TRUE(winauto::savePng(dc, path));
  PngBitmap back(readFile(path));
  ASSERT_TRUE(back.bitmap);
  ASSERT_EQ(back.bitmap->GetLastStatus(), Ok);
  EXPECT_EQ(back.bitmap->GetWidth(), 320u);
  // The points fall on the capsule, the small image, the button and the message area. Each is
  // compared with the live canvas, so the check holds however the fonts render.
  for (const POINT p : {POINT{60, 130}, POINT{140, 110}, POINT{15, 20}, POINT{250, 30}}) {
    Color c;
    back.bitmap->GetPixel(p.x, p.y, &c);
    EXPECT_EQ(hex(c.ToCOLORREF()), hex(canvas.at(p.x, p.y))) << p.x << "," << p.y;
  }
}

}  // namespace gdiplusTest
}  // namespace
