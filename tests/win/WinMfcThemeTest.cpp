// The host theme's colours for owner drawing, the grey blend and the
// rounded-rectangle outline.

#include "WinMfcTheme.h"

#include <gtest/gtest.h>

#include <vector>

#include "qdnTestWidgets.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Color;
using qdn::pui::__BoxColors;
using qdn::pui::__ControlColors;
using qdn::pui::__SliderColors;

// Compares the colours computed for owner drawing with values read straight from the test host,
// then checks the grey blend and the rounded outline. The theme functions fill a struct passed by
// reference and return whether the theme is dark. Each test sets the host's theme before asking,
// and works out its expectation from the host's raw background or text. Outlines are compared
// point by point through a Gdiplus path.
class WinMfcThemeTest : public qdntest::UIToolkitTest {
 protected:
  static void expectColor(const Color& c, double r, double g, double b) {
    EXPECT_NEAR(c.r, r, 1e-9);
    EXPECT_NEAR(c.g, g, 1e-9);
    EXPECT_NEAR(c.b, b, 1e-9);
    // Alpha is checked too, so every colour passed here must be opaque.
    EXPECT_NEAR(c.a, 1.0, 1e-9);
  }
  // The host's colour of a surface: 0 its background, 1 its text.
  static Color hostColor(bool panel, int color) {
    AIThemeColor value{};
    vhost::Application::instance().themeColor(panel, color, value);
    return Color(value.red, value.green, value.blue, value.alpha);
  }
  static Color hostBackground(bool panel) { return hostColor(panel, 0); }
};

TEST_F(WinMfcThemeTest, ControlColoursFollowTheStateAndTheTheme) {
  struct Row {
    bool dark;
    int state;
    double factor;  // of the state colour: >0 lightened, <0 darkened
  };
  // States 1 and 4 shift the colour by 0.15 and 0.35, lighter in the dark theme and darker in the
  // light one. A factor of 0 means the state uses the base colour unchanged.
  for (const Row& row : {Row{true, 1, 0.15}, Row{true, 2, 0}, Row{true, 3, 0}, Row{true, 4, 0.35},
                         Row{true, 7, 0}, Row{false, 1, -0.15}, Row{false, 2, 0}, Row{false, 4, -0.35}}) {
    SCOPED_TRACE(testing::Message() << (row.dark ? "dark" : "light") << ", state " << row.state);
    vhost::Application::instance().setDarkTheme(row.dark);
    __ControlColors colors;
    EXPECT_EQ(qdn::pui::themeControlColors(qdn::pui::kPanelSurface, row.state, colors), row.dark);
    Color base = hostBackground(true);
    // The light theme's base is already the background lightened by 0.09. The state's factor is
    // applied on top of that, so the order of the two steps matters.
    if (!row.dark) base.lighten(0.09);
    expectColor(colors.base, base.r, base.g, base.b);
    Color state = base;
    if (row.factor > 0) state.lighten(row.factor);
    if (row.factor < 0) state.darken(-row.factor);
    expectColor(colors.stateBorder, state.r, state.g, state.b);
    expectColor(colors.stateFill, state.r, state.g, state.b);
    // The frame's grey depends on the theme alone, not on the state.
    const double frame = row.dark ? 115 / 255.0 : 142 / 255.0;
    expectColor(colors.frame, frame, frame, frame);
  }
}

TEST_F(WinMfcThemeTest, BoxColoursTakeTheSurfacesBackgroundAndText) {
  for (bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    vhost::Application::instance().setDarkTheme(dark);
    __BoxColors colors;
    EXPECT_EQ(qdn::pui::themeBoxColors(qdn::pui::kDialogSurface, colors), dark);
    // The dialog surface is matched with the host's non-panel colours, hence false.
    Color background = hostBackground(false);
    if (!dark) background.lighten(0.09);
    expectColor(colors.background, background.r, background.g, background.b);
    // Unlike the background, the text is taken from the host unadjusted in both themes.
    const Color text = hostColor(false, 1);
    expectColor(colors.text, text.r, text.g, text.b);
    EXPECT_NEAR(text.r, dark ? 0.835 : 0.0, 1e-9);
    const double line = dark ? 0.4 : 137 / 255.0;
    const double highlight = dark ? 127 / 255.0 : 225 / 255.0;
    expectColor(colors.frameLine, line, line, line);
    expectColor(colors.frameHighlightLine, highlight, highlight, highlight);
  }
}

TEST_F(WinMfcThemeTest, AColourTheHostDoesNotGiveIsOpaqueBlack) {
  // With the theme suite's call refused, both colours must fall back to black with alpha 1 rather
  // than to a transparent colour.
  host().failFunction("AI User Interface Theme Suite", 2, 0, qdntest::kRefused);
  __BoxColors colors;
  qdn::pui::themeBoxColors(qdn::pui::kPanelSurface, colors);
  expectColor(colors.background, 0, 0, 0);
  expectColor(colors.text, 0, 0, 0);
}

TEST_F(WinMfcThemeTest, SliderColoursByStateAndAnUnknownStateChangesNothing) {
  vhost::Application::instance().setDarkTheme(true);
  __SliderColors colors;
  // A marker colour in every slot shows that state 5 writes none of them. The return value still
  // reports the dark theme.
  for (Color& c : colors.colors) c = Color(0.1, 0.2, 0.3, 1.0);
  EXPECT_TRUE(qdn::pui::themeSliderColors(qdn::pui::kPanelSurface, 5, colors));
  for (const Color& c : colors.colors) expectColor(c, 0.1, 0.2, 0.3);

  qdn::pui::themeSliderColors(qdn::pui::kPanelSurface, 3, colors);
  expectColor(colors.colors[1], 0.45, 0.45, 0.45);
  expectColor(colors.colors[3], 50 / 255.0, 164 / 255.0, 241 / 255.0);
  vhost::Application::instance().setDarkTheme(false);
  // The same struct is reused, so these values must overwrite those of the dark theme; false
  // reports the light one.
  EXPECT_FALSE(qdn::pui::themeSliderColors(qdn::pui::kDialogSurface, 0, colors));
  expectColor(colors.colors[0], 0.56, 0.56, 0.56);
  expectColor(colors.colors[4], 0.37, 0.37, 0.37);
  qdn::pui::themeSliderColors(qdn::pui::kDialogSurface, 4, colors);
  expectColor(colors.colors[2], 0, 107 / 255.0, 206 / 255.0);
}

TEST_F(WinMfcThemeTest, BlendedGrayKeepsAlpha) {
  Color c(0, 0, 0, 0.5);
  qdn::pui::setBlendedGray(0.5, 0.1, 0, 255, c);
  EXPECT_NEAR(c.r, 0.6, 1e-9);
  EXPECT_NEAR(c.g, 0.6, 1e-9);
  EXPECT_NEAR(c.b, 0.6, 1e-9);
  // Compared exactly, because the blend must leave alpha untouched while it sets all three
  // channels to the same grey, 0.6 for these arguments.
  EXPECT_EQ(c.a, 0.5);
}

// Returns the path's raw points, Bezier control points included, in the order they were added.
std::vector<Gdiplus::PointF> outline(const Gdiplus::RectF& rect, double radius) {
  Gdiplus::GraphicsPath path;
  qdn::pui::addRoundedRectToPath(path, rect, radius);
  std::vector<Gdiplus::PointF> points(static_cast<size_t>(path.GetPointCount()));
  path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
  return points;
}

// A height of 20 allows a radius of at most 10, so the 15 asked for is cut down.
TEST_F(WinMfcThemeTest, ARoundedRectangleClampsItsRadiusToHalfTheShorterSide) {
  const std::vector<Gdiplus::PointF> points = outline(Gdiplus::RectF(0, 0, 100, 20), 15);
  ASSERT_GE(points.size(), 4u);
  // The top-left corner runs from (0, 10) to (10, 0): radius 10.
  EXPECT_EQ(points.front().X, 0);
  EXPECT_EQ(points.front().Y, 10);
  // A quarter arc is one Bezier curve of four points: start, two controls and end. Index 3 is
  // therefore where the first corner ends.
  EXPECT_EQ(points[3].X, 10);
  EXPECT_EQ(points[3].Y, 0);
  // The last corner ends at (0, 10) again; the figure stays open.
  EXPECT_EQ(points.back().X, 0);
  EXPECT_EQ(points.back().Y, 10);
}

TEST_F(WinMfcThemeTest, ARectangleWithNegativeSidesGivesTheSameOutline) {
  const std::vector<Gdiplus::PointF> normal = outline(Gdiplus::RectF(0, 0, 100, 40), 8);
  // Starting at (100, 40) with sides of -100 and -40 covers the same area as the normal rectangle.
  // The points must also come in the same order, since they are compared index by index.
  const std::vector<Gdiplus::PointF> flipped = outline(Gdiplus::RectF(100, 40, -100, -40), 8);
  ASSERT_EQ(normal.size(), flipped.size());
  for (size_t i = 0; i < normal.size(); ++i) {
    EXPECT_EQ(normal[i].X, flipped[i].X) << i;
    EXPECT_EQ(normal[i].Y, flipped[i].Y) << i;
  }
}

}  // namespace
