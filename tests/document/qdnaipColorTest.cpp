// Bridge colours: the host's 16-bit and theme records, the packed integer,
// and lightening and darkening in place.

#include "qdnaipColor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qdn::aip::Color;

void expectColor(const Color& c, double r, double g, double b, double a) {
  EXPECT_DOUBLE_EQ(c.r, r);
  EXPECT_DOUBLE_EQ(c.g, g);
  EXPECT_DOUBLE_EQ(c.b, b);
  EXPECT_DOUBLE_EQ(c.a, a);
}

TEST(AipColor, ConstructorsAndFactories) {
  expectColor(Color(), 0, 0, 0, 1);
  expectColor(Color(0.1, 0.2, 0.3, 0.4), 0.1, 0.2, 0.3, 0.4);
  expectColor(Color(Color(0.1, 0.2, 0.3, 0.4)), 0.1, 0.2, 0.3, 0.4);
  expectColor(Color::black(), 0, 0, 0, 1);
  expectColor(Color::darkGray(), 0.25, 0.25, 0.25, 1);
  expectColor(Color::red(), 1, 0, 0, 1);
  // Nothing clamps the channels.
  expectColor(Color(2, -1, 0.5, 7), 2, -1, 0.5, 7);
  Color c;
  c = Color(0.5, 0.5, 0.5, 0.5);
  expectColor(c, 0.5, 0.5, 0.5, 0.5);
}

TEST(AipColor, SixteenBitRecords) {
  struct Row {
    const char* name;
    int32_t depth;
    Color color;
    ASUInt16 red, green, blue;
  } rows[] = {
      {"16-bit channels", Color::Depth16Bit, {1, 0.5, 0, 1}, 65535, 32768, 0},
      {"8-bit values", Color::Depth8Bit, {1, 0.5, 0, 1}, 255, 128, 0},
      {"any other code is 8-bit", 0, {1, 0.5, 0, 1}, 255, 128, 0},
      {"below a half", Color::Depth8Bit, {0.001, 0.002, 0.003, 1}, 0, 1, 1},
      {"taken within 0 to 1", Color::Depth16Bit, {1.5, -0.01, std::nan(""), 1}, 65535, 0, 0},
      {"taken within 0 to 1 at 8 bits", Color::Depth8Bit, {-0.01, 1.5, 1e300, 1}, 0, 255, 255},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AIRGBColor rgb = row.color.rgbTriple(row.depth);
    EXPECT_EQ(rgb.red, row.red);
    EXPECT_EQ(rgb.green, row.green);
    EXPECT_EQ(rgb.blue, row.blue);
  }
  expectColor(Color(AIRGBColor{65535, 0, 13107}, Color::Depth16Bit), 1, 0, 0.2, 1);
  expectColor(Color(AIRGBColor{255, 51, 0}, Color::Depth8Bit), 1, 0.2, 0, 1);
  expectColor(Color(AIRGBColor{255, 51, 0}, 99), 1, 0.2, 0, 1);
}

TEST(AipColor, ThemeRecordsPutAlphaFirst) {
  AIUIThemeColor theme = {0.5, 0.1, 0.2, 0.3};
  expectColor(Color(theme), 0.1, 0.2, 0.3, 0.5);
  Color c;
  c.assign(theme);
  expectColor(c, 0.1, 0.2, 0.3, 0.5);
  AIUIThemeColor out = {};
  Color(0.6, 0.7, 0.8, 0.9).copyTo(out);
  EXPECT_EQ(out.alpha, 0.9);
  EXPECT_EQ(out.red, 0.6);
  EXPECT_EQ(out.green, 0.7);
  EXPECT_EQ(out.blue, 0.8);
}

// Worked by hand: (1, 0.5, 0) packs red 1 * 255 = 255 = 0xFF in byte 0,
// green 0.5 * 255 = 127.5, truncated to 127 = 0x7F, in byte 1, and blue 0 in
// byte 2: 0x007FFF. Unpacking 0x336699 gives red 0x99 / 255 = 0.6, green
// 0x66 / 255 = 0.4 and blue 0x33 / 255 = 0.2.
TEST(AipColor, PackedRGBWorkedExample) {
  EXPECT_EQ(Color(1, 0.5, 0, 1).packedRGB(), 0x007FFFu);
  expectColor(Color(0x336699u), 0.6, 0.4, 0.2, 1);
}

TEST(AipColor, PackedRGB) {
  struct Row {
    const char* name;
    Color color;
    uint32_t packed;
  } rows[] = {
      {"alpha is not packed", {0, 0, 0, 0.5}, 0x000000},
      {"white", {1, 1, 1, 1}, 0xFFFFFF},
      {"blue in the third byte", {0, 0, 1, 1}, 0xFF0000},
      {"truncated, not rounded", {0.999, 0, 0, 1}, 0x0000FE},
      {"above 1 packs as 1", {1.5, 0, 0, 1}, 0x0000FF},
      {"below 0 packs as 0", {-0.01, 1, -1e300, 1}, 0x00FF00},
      {"out of every integer range", {1e300, 0, -1e300, 1}, 0x0000FF},
      {"NaN packs as 0", {std::nan(""), 1, 0, 1}, 0x00FF00},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.color.packedRGB(), row.packed);
  }
  Color c(0.1, 0.1, 0.1, 0.3);
  c.setPackedRGB(0xFF00FF);
  expectColor(c, 1, 0, 1, 1);  // alpha back to 1
  // Round trip through the packed form.
  EXPECT_EQ(Color(0x123456u).packedRGB(), 0x123456u);
}

TEST(AipColor, LightenAndDarkenInPlace) {
  Color c(0.8, 0.4, 0, 0.7);
  c.lighten(0.5);
  expectColor(c, 1, 0.6, 0, 0.7);  // capped at 1, alpha kept
  Color d(0.8, 0.4, 0.2, 0.7);
  d.darken(0.5);
  expectColor(d, 0.4, 0.2, 0.1, 0.7);
  d.darken(2);
  expectColor(d, 0, 0, 0, 0.7);  // floored at 0
  Color e(0.2, 0.4, 0.6, 1);
  e.lighten(-0.5);  // the factor is not clamped: a negative one darkens
  expectColor(e, 0.1, 0.2, 0.3, 1);
}

}  // namespace
