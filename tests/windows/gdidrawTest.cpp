// GDI drawing: the pixels that rectangles, frames, lines, ellipses, polygons
// and figures cover.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestCanvas.h"

namespace {
namespace gdidrawTest {

using wintest::GdiLeakCheck;
using wintest::hex;
using wintest::TestCanvas;

// Draws shapes on small canvases and checks the covered pixels by counting a colour, by probing
// single points and by the bounds of the ink. The shared rule is that right and bottom edges are
// exclusive and that a line leaves out its last point, so the expected counts can be worked out by
// hand. Most tests with a pen use Tools, which selects a pen and a brush and cleans them up when
// the scope ends. It must be declared after its canvas, so that it is destroyed while the context
// still exists.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiDrawTest : public GdiLeakCheck {};

// Selects a pen and a brush for the test's life.
struct Tools {
  // Takes over the pen and the brush: callers pass freshly created objects inline and keep no
  // handle to delete.
  Tools(HDC dc, HPEN pen, HBRUSH brush) : dc_(dc), pen_(pen), brush_(brush) {
    oldPen_ = SelectObject(dc, pen);
    oldBrush_ = SelectObject(dc, brush);
  }
  // The old objects go back first, since a selected pen or brush can't be deleted. Deleting a
  // stock object, as the outline ellipse does with NULL_BRUSH, does no harm.
  ~Tools() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_, oldBrush_;
};

TEST_F(GdiDrawTest, FillRectCoversLeftToRightMinusOne) {
  struct Row {
    RECT rect;
    int filled;
  };
  // The first row covers 20 by 10 = 200 pixels. The last has 7 by 7, but just the 2 by 2 corner
  // with coordinates 0 and 1 lies on the bitmap.
  const Row rows[] = {
      {{2, 2, 22, 12}, 200},  // a custom widget's rectangle (1, 1, 10, 5) at UI scale 2
      {{0, 0, 1, 1}, 1},
      {{5, 5, 5, 9}, 0},     // empty
      {{9, 9, 3, 3}, 0},     // reversed: nothing
      {{-5, -5, 2, 2}, 4},   // cut by the bitmap
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.rect.left << "," << row.rect.top << "," << row.rect.right << ","
                                    << row.rect.bottom);
    TestCanvas canvas(30, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    EXPECT_TRUE(FillRect(canvas.dc, &row.rect, red));
    DeleteObject(red);
    EXPECT_EQ(canvas.count(kRed), row.filled);
    // Corner probes need a rectangle that is wholly on the canvas and not empty. For the first row
    // they find (21, 11) red, and (22, 11) and (21, 12) white.
    if (row.filled > 1 && row.rect.left >= 0) {
      EXPECT_EQ(canvas.at(row.rect.left, row.rect.top), kRed);
      EXPECT_EQ(canvas.at(row.rect.right - 1, row.rect.bottom - 1), kRed);
      EXPECT_EQ(canvas.at(row.rect.right, row.rect.bottom - 1), kWhite);
      EXPECT_EQ(canvas.at(row.rect.right - 1, row.rect.bottom), kWhite);
    }
  }
}

TEST_F(GdiDrawTest, FillRectRefusesABadBrushAndIgnoresTheNullBrush) {
  TestCanvas canvas(4, 4);
  const RECT r{0, 0, 4, 4};
  EXPECT_FALSE(FillRect(canvas.dc, &r, nullptr));
  // The null brush is a valid object that paints nothing, so the call succeeds; a null handle is
  // an error.
  EXPECT_TRUE(FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(canvas.count(kWhite), 16);
}

// The owner-drawn button of the toolkit: three one-pixel rings and a fill,
// each of a known colour, at the expected places.
TEST_F(GdiDrawTest, OwnerDrawnButtonRingsAndFill) {
  TestCanvas canvas(40, 21);
  const COLORREF ring1 = RGB(10, 20, 30), ring2 = RGB(40, 50, 60), ring3 = RGB(70, 80, 90),
                 fill = RGB(200, 210, 220);
  RECT r{0, 0, 40, 21};
  for (COLORREF c : {ring1, ring2, ring3}) {
    HBRUSH b = CreateSolidBrush(c);
    FrameRect(canvas.dc, &r, b);
    DeleteObject(b);
    // Shrinks by one pixel on each side, so the next ring touches the last. After three rings r is
    // (3, 3, 37, 18), which leaves 34 by 15 pixels for the fill.
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  HBRUSH b = CreateSolidBrush(fill);
  FillRect(canvas.dc, &r, b);
  DeleteObject(b);
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  const Probe probes[] = {{0, 0, ring1},  {39, 20, ring1}, {20, 0, ring1}, {0, 10, ring1}, {1, 1, ring2},
                          {38, 19, ring2}, {20, 1, ring2}, {2, 2, ring3},  {37, 18, ring3}, {3, 3, fill},
                          {36, 17, fill},  {20, 10, fill}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(hex(canvas.at(p.x, p.y)), hex(p.expected));
  }
  EXPECT_EQ(canvas.count(fill), 34 * 15);
  // No white left means there is no gap between the rings and the fill.
  EXPECT_EQ(canvas.count(kWhite), 0);
}

TEST_F(GdiDrawTest, ALineLeavesOutItsEndPoint) {
  TestCanvas canvas(20, 20);
  Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 10, 0);
  // Columns 0 to 9 are painted. The current position still moves on to 10, so a following LineTo
  // would paint that pixel.
  EXPECT_EQ(canvas.count(kRed), 10);
  EXPECT_EQ(canvas.at(10, 0), kWhite);
  // The custom widget draws the end point itself.
  SetPixel(canvas.dc, 10, 0, kRed);
  EXPECT_EQ(canvas.count(kRed), 11);
  POINT p{};
  GetCurrentPositionEx(canvas.dc, &p);
  EXPECT_EQ(p.x, 10);

  canvas.clear(kWhite);
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 9, 9);
  // A diagonal paints one pixel per step, from (0, 0) to (8, 8).
  EXPECT_EQ(canvas.count(kRed), 9);
  EXPECT_EQ(canvas.at(8, 8), kRed);
}

TEST_F(GdiDrawTest, TheNullPenDrawsNoLine) {
  TestCanvas canvas(10, 10);
  HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc, 0, 5, nullptr);
  LineTo(canvas.dc, 9, 5);
  SelectObject(canvas.dc, old);
  EXPECT_EQ(canvas.count(kWhite), 100);
}

TEST_F(GdiDrawTest, AnOpenPolygonIsTwoLinesAndAFilledOneIsClosed) {
  const POINT triangle[3] = {{2, 2}, {17, 2}, {2, 17}};
  {
    TestCanvas canvas(20, 20);
    Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    EXPECT_TRUE(Polyline(canvas.dc, triangle, 3));
    // The first segment paints columns 2 to 16, and the second runs from (17, 2) to (3, 16). Each
    // leaves out its end, so the shared corner is painted once and (2, 17) stays white.
    EXPECT_EQ(canvas.count(kRed), 15 + 15);
    EXPECT_EQ(canvas.at(9, 10), kRed) << "the second segment";
    EXPECT_EQ(canvas.at(2, 10), kWhite) << "the figure is not closed";
  }
  {
    TestCanvas canvas(20, 20);
    Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
    EXPECT_TRUE(Polygon(canvas.dc, triangle, 3));
    EXPECT_EQ(canvas.at(2, 10), kRed) << "the outline is closed";
    // The slanted side runs where x + y = 19, so (5, 5) lies inside and (15, 15) beyond it.
    EXPECT_EQ(canvas.at(5, 5), kBlue);
    EXPECT_EQ(canvas.at(15, 15), kWhite);
    const RECT ink = canvas.inkBounds();
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 2);
    // The ink bounds are exclusive: the last painted column is 17.
    EXPECT_EQ(ink.right, 18);
    EXPECT_EQ(ink.bottom, 18);
  }
  TestCanvas canvas(4, 4);
  // One point is too few for a polygon, and a missing point array is refused as well.
  EXPECT_FALSE(Polygon(canvas.dc, triangle, 1));
  EXPECT_FALSE(Polyline(canvas.dc, nullptr, 3));
}

TEST_F(GdiDrawTest, EllipseStaysInsideItsRectangle) {
  struct Row {
    const char* name;
    bool filled;
  };
  for (const Row& row : {Row{"filled", true}, Row{"outline", false}}) {
    SCOPED_TRACE(row.name);
    TestCanvas canvas(40, 30);
    Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed),
                row.filled ? CreateSolidBrush(kBlue) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_TRUE(Ellipse(canvas.dc, 5, 5, 35, 25));
    const RECT ink = canvas.inkBounds();
    // The outline must touch all four sides of the rectangle, so the ink covers columns 5 to 34
    // and rows 5 to 24.
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 35);
    EXPECT_EQ(ink.bottom, 25);
    EXPECT_EQ(canvas.at(20, 5), kRed);
    EXPECT_EQ(canvas.at(5, 15), kRed);
    EXPECT_EQ(canvas.at(5, 5), kWhite) << "corners stay free";
    EXPECT_EQ(canvas.at(20, 15), row.filled ? kBlue : kWhite);
  }
}

TEST_F(GdiDrawTest, RectangleFramesWithThePenAndFillsWithTheBrush) {
  TestCanvas canvas(20, 20);
  Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  EXPECT_TRUE(Rectangle(canvas.dc, 2, 3, 12, 13));
  // The figure is 10 by 10 pixels. Its border has 4 * 10 - 4 = 36 and the inside 8 * 8 = 64, so
  // pen and brush do not overlap.
  EXPECT_EQ(canvas.count(kRed), 36);
  EXPECT_EQ(canvas.count(kBlue), 64);
  EXPECT_EQ(canvas.at(11, 12), kRed);
  EXPECT_EQ(canvas.at(12, 12), kWhite);
}

TEST_F(GdiDrawTest, PolyDrawDrawsLinesCurvesAndClosedFigures) {
  TestCanvas canvas(40, 40);
  Tools tools(canvas.dc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kBlue));
  // A box outline as the toolkit's group box draws it: a move, then four lines.
  const POINT box[5] = {{0, 6}, {39, 6}, {39, 39}, {0, 39}, {0, 6}};
  const BYTE boxTypes[5] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO};
  EXPECT_TRUE(PolyDraw(canvas.dc, box, boxTypes, 5));
  EXPECT_EQ(canvas.at(0, 6), kRed);
  EXPECT_EQ(canvas.at(39, 6), kRed);
  EXPECT_EQ(canvas.at(39, 39), kRed);
  EXPECT_EQ(canvas.at(0, 39), kRed);
  // Each line leaves out its end point, but the next one starts there, and the last returns to the
  // first pixel. That makes 39 + 33 + 39 + 33 = 144 with no corner missing.
  EXPECT_EQ(canvas.count(kRed), 39 * 2 + 33 * 2);

  canvas.clear(kWhite);
  const POINT curve[5] = {{5, 30}, {5, 5}, {35, 5}, {35, 30}, {5, 30}};
  // A curve takes three points after the current one: two controls and an end. Halfway along, y =
  // (30 + 3*5 + 3*5 + 30) / 8 = 11.25, hence the probe at (20, 11). The close flag adds the line
  // back to (5, 30) along row 30.
  const BYTE curveTypes[5] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE, PT_LINETO};
  EXPECT_TRUE(PolyDraw(canvas.dc, curve, curveTypes, 5));
  EXPECT_EQ(canvas.at(20, 11), kRed) << "the curve's top";
  EXPECT_EQ(canvas.at(20, 30), kRed) << "the closing line";
  EXPECT_EQ(canvas.at(20, 20), kWhite) << "nothing is filled";

  // A curve with one point instead of three makes the whole list invalid, the leading move
  // included.
  const BYTE bad[2] = {PT_MOVETO, PT_BEZIERTO};
  canvas.clear(kWhite);
  EXPECT_FALSE(PolyDraw(canvas.dc, curve, bad, 2));
  EXPECT_EQ(canvas.count(kWhite), 1600) << "a bad list draws nothing";
}

TEST_F(GdiDrawTest, WidePensDrawWiderLines) {
  TestCanvas canvas(20, 20);
  Tools tools(canvas.dc, CreatePen(PS_SOLID, 3, kRed), CreateSolidBrush(kBlue));
  MoveToEx(canvas.dc, 2, 10, nullptr);
  LineTo(canvas.dc, 17, 10);
  // Three pixels of width are centred on row 10, so they cover rows 9 to 11.
  EXPECT_EQ(canvas.at(10, 9), kRed);
  EXPECT_EQ(canvas.at(10, 10), kRed);
  EXPECT_EQ(canvas.at(10, 11), kRed);
  EXPECT_EQ(canvas.at(10, 13), kWhite);
}

TEST_F(GdiDrawTest, PixelsOutsideTheContextAreRefused) {
  TestCanvas canvas(5, 5);
  EXPECT_EQ(SetPixel(canvas.dc, 2, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 2), RGB(1, 2, 3));
  // Column 5 is one past the last column of a canvas 5 wide.
  EXPECT_EQ(SetPixel(canvas.dc, 5, 2, kRed), COLORREF(-1));
  EXPECT_EQ(GetPixel(canvas.dc, -1, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST_F(GdiDrawTest, AFocusRectangleDrawnTwiceGoesAway) {
  TestCanvas canvas(10, 10, RGB(0, 128, 0));
  const RECT r{1, 1, 9, 9};
  DrawFocusRect(canvas.dc, &r);
  // The rectangle inverts what lies under it: (0, 128, 0) xor white is (255, 127, 255). A second
  // xor gives the first colour back, so the two calls must use the same rectangle.
  EXPECT_GT(canvas.count(RGB(255, 127, 255)), 10);
  EXPECT_EQ(canvas.at(5, 5), RGB(0, 128, 0));
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(canvas.count(RGB(0, 128, 0)), 100);
}

}  // namespace gdidrawTest
}  // namespace
