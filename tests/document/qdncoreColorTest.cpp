// Public colours: the public channels as the truth, relative equality, and
// lightening and darkening through gray or HSL.

#include "qdncoreColor.h"

#include <gtest/gtest.h>

#include "qdnaipColor.h"

namespace {
namespace qdncoreColorTest {

using qdn::core::Color;

void expectColor(const Color& c, double r, double g, double b, double a) {
  EXPECT_NEAR(c.red, r, 1e-12);
  EXPECT_NEAR(c.green, g, 1e-12);
  EXPECT_NEAR(c.blue, b, 1e-12);
  EXPECT_EQ(c.alpha, a);
}

TEST(CoreColor, ValuesAndTheInternalColour) {
  expectColor(Color(), 0, 0, 0, 1);
  expectColor(Color::black(), 0, 0, 0, 1);
  expectColor(Color::opaqueRed(), 1, 0, 0, 1);
  expectColor(Color(qdn::aip::Color(0.1, 0.2, 0.3, 0.4)), 0.1, 0.2, 0.3, 0.4);

  Color c(0.1, 0.2, 0.3, 0.4);
  c.green = 0.9;  // changed directly: the internal colour follows when handed out
  const qdn::aip::Color& impl = c.syncedImpl();
  EXPECT_EQ(impl.g, 0.9);
  EXPECT_EQ(impl.a, 0.4);

  Color copy(c);
  copy.red = 0.5;
  EXPECT_EQ(c.red, 0.1);
  copy = c;
  expectColor(copy, 0.1, 0.9, 0.3, 0.4);
  copy = copy;
  expectColor(copy, 0.1, 0.9, 0.3, 0.4);
}

TEST(CoreColor, EqualityIsRelative) {
  struct Row {
    const char* name;
    Color a, b;
    bool equal;
  } rows[] = {
      {"same", {0.1, 0.2, 0.3, 1}, {0.1, 0.2, 0.3, 1}, true},
      {"1e-16 off a channel of 1", {1, 0, 0, 1}, {1 - 1e-16, 0, 0, 1}, true},
      {"1e-16 off a channel of 0", {0, 0, 0, 1}, {1e-16, 0, 0, 1}, false},
      {"alpha differs", {0, 0, 0, 1}, {0, 0, 0, 0.5}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a != row.b, !row.equal);
  }
}

TEST(CoreColor, LightenAndDarken) {
  struct Row {
    const char* name;
    Color color;
    bool lighten;
    double factor;
    double r, g, b;  // the result's alpha is always 1
  } rows[] = {
      {"gray lightened", {0.2, 0.2, 0.2, 0.5}, true, 0.5, 0.6, 0.6, 0.6},
      {"gray darkened", {0.8, 0.8, 0.8, 1}, false, 0.25, 0.6, 0.6, 0.6},
      {"nearly gray counts as gray", {0.5, 0.5005, 0.5, 1}, true, 0, 0.5, 0.5, 0.5},
      {"darkened by 2 is black", {0.3, 0.6, 0.9, 1}, false, 2, 0, 0, 0},
      {"lightened by 2 is white", {0.3, 0.6, 0.9, 1}, true, 2, 1, 1, 1},
      {"a negative factor is 0", {0.3, 0.6, 0.9, 1}, true, -1, 0.3, 0.6, 0.9},
      {"red darkened by half", {1, 0, 0, 1}, false, 0.5, 0.5, 0, 0},
      {"red lightened by half", {1, 0, 0, 1}, true, 0.5, 1, 0.5, 0.5},
      {"green, no change", {0, 1, 0, 0.2}, true, 0, 0, 1, 0},
      {"blue darkened", {0, 0, 1, 1}, false, 0.5, 0, 0, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Color result = row.lighten ? row.color.lighten(row.factor) : row.color.darken(row.factor);
    expectColor(result, row.r, row.g, row.b, 1);
  }
  // The colour itself does not change.
  Color c(0.2, 0.2, 0.2, 0.5);
  c.lighten(0.5);
  expectColor(c, 0.2, 0.2, 0.2, 0.5);
}

// Worked by hand: (0.2, 0.4, 0.6) lightened by 0.5. max 0.6, min 0.2, so
// l = 0.4 and d = 0.4; l <= 0.5 gives s = 0.4 / 0.8 = 0.5; max is blue, so
// h = ((0.2 - 0.4) / 0.4 + 4) / 6 = 3.5 / 6 = 7/12. Lightening: l = 0.4 +
// 0.6 * 0.5 = 0.7. Back: l >= 0.5 gives q = 0.7 + 0.5 - 0.35 = 0.85 and
// p = 1.4 - 0.85 = 0.55. red: t = 7/12 + 4/12 = 11/12, not below 2/3: p =
// 0.55. green: t = 7/12, between 1/2 and 2/3: 0.55 + 0.3 * (8/12 - 7/12) * 6
// = 0.7. blue: t = 3/12, between 1/6 and 1/2: q = 0.85.
TEST(CoreColor, LightenThroughHslWorkedExample) {
  expectColor(Color(0.2, 0.4, 0.6, 1).lighten(0.5), 0.55, 0.7, 0.85, 1);
}

}  // namespace qdncoreColorTest
}  // namespace
