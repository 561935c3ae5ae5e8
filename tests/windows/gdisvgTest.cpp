// SVG documents rendered into a device context.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "qdnTestSupport.h"
#include "winTestCanvas.h"

namespace {
namespace gdisvgTest {

using wintest::GdiLeakCheck;
using wintest::hex;
using wintest::TestCanvas;

// The icon is rendered into memory canvases, and pixels are then read back at points whose colour
// follows from its geometry. The same canvases show the refusals: a call that must draw nothing
// has to leave every pixel white. Sizes are asked of the document itself, apart from drawing.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 16x16 icon: a red square in the top-left quarter and a blue circle in
// the bottom-right one.
const char kIcon[] =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)svg"
    R"svg(<rect x="0" y="0" width="8" height="8" fill="#ff0000"/>)svg"
    R"svg(<circle cx="12" cy="12" r="4" fill="rgb(0,0,255)"/></svg>)svg";

class GdiSvgTest : public GdiLeakCheck {};

TEST_F(GdiSvgTest, ShapesAreRasterisedWhereTheyLie) {
  struct Row {
    const char* name;
    RECT box;
    int scale;
  };
  // The boxes are the 16 x 16 view box times the scale; the last, 42 - 10 = 32 wide and 37 - 5 =
  // 32 high, also shows that the box's corner is added.
  const Row rows[] = {{"1x", {0, 0, 16, 16}, 1}, {"2x", {0, 0, 32, 32}, 2}, {"offset 2x", {10, 5, 42, 37}, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestCanvas canvas(50, 40);
    ASSERT_TRUE(winauto::drawSvg(canvas.dc, kIcon, row.box));
    const int s = row.scale, x0 = row.box.left, y0 = row.box.top;
    EXPECT_EQ(hex(canvas.at(x0 + 1 * s, y0 + 1 * s)), hex(RGB(255, 0, 0)));
    EXPECT_EQ(hex(canvas.at(x0 + 7 * s, y0 + 7 * s)), hex(RGB(255, 0, 0)));
    EXPECT_EQ(hex(canvas.at(x0 + 12 * s, y0 + 12 * s)), hex(RGB(0, 0, 255)));
    EXPECT_EQ(canvas.at(x0 + 12 * s, y0 + 3 * s), kWhite) << "the empty quarter";
    // From the centre (12, 12) the point (8, 15) lies 4 across and 3 down, so at distance 5,
    // beyond the radius of 4.
    EXPECT_EQ(canvas.at(x0 + 8 * s, y0 + 15 * s), kWhite) << "outside the circle";
    const RECT ink = canvas.inkBounds();
    EXPECT_EQ(ink.left, x0);
    EXPECT_EQ(ink.top, y0);
    EXPECT_LE(ink.right, row.box.right);
    EXPECT_LE(ink.bottom, row.box.bottom);
  }
}

TEST_F(GdiSvgTest, TheDocumentKeepsItsAspectInAWideBox) {
  TestCanvas canvas(64, 16);
  ASSERT_TRUE(winauto::drawSvg(canvas.dc, kIcon, RECT{0, 0, 64, 16}));
  const RECT ink = canvas.inkBounds();
  // The height allows a scale of 1 and the width 4; the smaller wins, so the icon stays 16 wide
  // and starts at (64 - 16) / 2 = 24.
  EXPECT_EQ(ink.right - ink.left, 16) << "scaled to fit and centred";
  EXPECT_EQ(ink.left, 24);
}

TEST_F(GdiSvgTest, TheDocumentTellsItsOwnSize) {
  double w = 0, h = 0;
  ASSERT_TRUE(winauto::svgSize(kIcon, &w, &h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  EXPECT_FALSE(winauto::svgSize(R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg", &w, &h)) << "no size given";
  EXPECT_FALSE(winauto::svgSize("not svg", &w, &h));
}

TEST_F(GdiSvgTest, TextThatIsNoSvgDocumentDrawsNothing) {
  TestCanvas canvas(16, 16);
  EXPECT_FALSE(winauto::drawSvg(canvas.dc, "<html>not an image</html>", RECT{0, 0, 16, 16}));
  EXPECT_FALSE(winauto::drawSvg(canvas.dc, "", RECT{0, 0, 16, 16}));
  // A box without width is refused like text that does not parse.
  EXPECT_FALSE(winauto::drawSvg(canvas.dc, kIcon, RECT{0, 0, 0, 16}));
  EXPECT_FALSE(winauto::drawSvg(nullptr, kIcon, RECT{0, 0, 16, 16}));
  EXPECT_EQ(canvas.count(kWhite), 256);
}

TEST_F(GdiSvgTest, ADocumentCannotReadOtherFiles) {
  // A red image on the disk, named by the document: it is left out.
  qdntest::TempDir dir;
  // Declared outside the block because the path is still needed after the red canvas is gone.
  std::string png;
  {
    TestCanvas red(8, 8, RGB(255, 0, 0));
    const std::vector<unsigned char> bytes = winauto::encodePng(red.bitmap);
    png = dir.write("red.png", std::string(bytes.begin(), bytes.end()));
  }
  const std::string linked =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" height="8">)svg"
      R"svg(<image width="8" height="8" xlink:href="file://)svg" + png + R"svg("/></svg>)svg";
  TestCanvas canvas(8, 8);
  // The result is not checked: the document itself is well formed, and only the untouched 8 x 8 =
  // 64 pixels matter.
  winauto::drawSvg(canvas.dc, linked, RECT{0, 0, 8, 8});
  EXPECT_EQ(canvas.count(kWhite), 64);
}

}  // namespace gdisvgTest
}  // namespace
