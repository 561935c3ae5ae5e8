/*
 * Combines the host's light or dark flag with fixed greys and blues into the colour records that
 * peers paint with; boxes and controls also start from the host's own surface colours. Each record
 * function reads the flag once and returns it, so the answer matches the branch the colours came
 * from. The grey blend and the rounded outline read no theme and work only on what the caller
 * passes in.
 */
#include "WinMfcTheme.h"

#include <AIUserInterfaceTheme.h>

#include <algorithm>
#include <utility>

#include "WinMfcPixels.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// Roles of the host's surface colours.
constexpr int kHostBackgroundRole = 0;
constexpr int kHostTextRole = 1;

// The kappa of a quarter circle drawn as one cubic Bezier curve.
constexpr double kKappa = 0.5522847498307935;

// Without an application object the theme counts as light, so the callers take their light branch.
bool isDark() {
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkTheme();
}

// The host's colour of a surface and role; opaque black when the host
// cannot give it.
aip::Color hostColor(int surface, int role) {
  AIThemeColor record = {1.0, 0.0, 0.0, 0.0};
  // When the suite cannot be had the call is skipped and the start value above is what the caller
  // gets.
  if (const AIUIThemeSuite* theme = aip::suite(aip::sAIUITheme, kAIUIThemeSuite, kAIUIThemeSuiteVersion))
    aip::neutralAnswer(theme->GetUIThemeColor(static_cast<ASBoolean>(surface), role, &record),
                       aip::NeutralPlace::kThemeColor);
  return aip::Color(record.red, record.green, record.blue, record.alpha);
}

aip::Color gray(double level) { return aip::Color(level, level, level, 1.0); }

aip::Color rgb255(int r, int g, int b) { return aip::Color(r / 255.0, g / 255.0, b / 255.0, 1.0); }

}  // namespace

bool themeBoxColors(int surface, __BoxColors& colors) {
  const bool dark = isDark();
  colors.text = hostColor(surface, kHostTextRole);
  colors.background = hostColor(surface, kHostBackgroundRole);
  if (dark) {
    colors.frameLine = gray(0.4);
    colors.frameHighlightLine = gray(127 / 255.0);
  } else {
    // Only the background is lightened, and only in the light theme; the text keeps the host's
    // colour in both.
    colors.background.lighten(0.09);
    colors.frameLine = gray(137 / 255.0);
    colors.frameHighlightLine = gray(225 / 255.0);
  }
  return dark;
}

bool themeControlColors(int surface, int state, __ControlColors& colors) {
  const bool dark = isDark();
  colors.base = hostColor(surface, kHostBackgroundRole);
  if (!dark) colors.base.lighten(0.09);
  // Copied after the light theme's lightening, so the state's shift comes on top of it while
  // `base` stays unshifted. Normal and hover match neither test below, so their border and fill
  // equal `base`.
  aip::Color stateColor = colors.base;
  if (dark) {
    if (state == kControlDisabled) stateColor.lighten(0.15);
    if (state == kControlPressed) stateColor.lighten(0.35);
    colors.frame = gray(115 / 255.0);
  } else {
    // The shift goes away from the theme's own brightness: darker here, lighter in the dark theme,
    // and further for pressed than for disabled.
    if (state == kControlDisabled) stateColor.darken(0.15);
    if (state == kControlPressed) stateColor.darken(0.35);
    colors.frame = gray(142 / 255.0);
  }
  colors.stateBorder = stateColor;
  colors.stateFill = stateColor;
  return dark;
}

bool themeSliderColors(int /*surface*/, int state, __SliderColors& colors) {
  const bool dark = isDark();
  bool focused;
  switch (state) {
    case 0:
    case 1:
    case 2: focused = false; break;
    case 3:
    case 4: focused = true; break;
    // Leaves before the first write, so an unknown state keeps the caller's colours and still
    // learns the theme.
    default: return dark;
  }
  const aip::Color first = dark ? gray(0.45) : gray(0.56);
  // Focus changes only entries 2 to 4. In the dark theme state 3 gives 0.45 grey twice, then the
  // blue (50, 164, 241) three times.
  const aip::Color rest = focused ? (dark ? rgb255(50, 164, 241) : rgb255(0, 107, 206)) : (dark ? gray(0.56) : gray(0.37));
  colors.colors[0] = first;
  colors.colors[1] = first;
  colors.colors[2] = rest;
  colors.colors[3] = rest;
  colors.colors[4] = rest;
  return dark;
}

void setBlendedGray(double t, double offset, double from, double to, aip::Color& color) {
  // `from` and `to` are on the 0 to 255 scale, `offset` on the 0 to 1 scale. With t 0.5, from 100,
  // to 200 and offset 0.1 the level is 150 / 255 + 0.1, about 0.688; it is stored unclamped.
  const double level = ((to - from) * t + from) / 255.0 + offset;
  color.r = level;
  color.g = level;
  color.b = level;
}

void addRoundedRectToPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, double radius) {
  double left = rect.X, top = rect.Y, right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double width = right - left;
  const double height = bottom - top;
  // A negative radius, or one that is no number, rounds no corner; none
  // reaches past the middle of a side.
  if (!(radius > 0)) radius = 0;
  // Both tests only shrink the radius, so the second cannot undo the first. A 100 by 20 rectangle
  // with radius 15 ends up with radius 10, its short sides fully round.
  if (width < 2 * radius) radius = width / 2;
  if (height < 2 * radius) radius = height / 2;
  const double k = radius * kKappa;
  // Each corner from the end of one edge to the start of the next, its
  // controls k from its ends along the edges.
  path.AddBezier(__wholePixels(left), __wholePixels(top + radius), __wholePixels(left), __wholePixels(top + radius - k), __wholePixels(left + radius - k),
                 __wholePixels(top), __wholePixels(left + radius), __wholePixels(top));
  // The corners must follow in clockwise order: GDI+ joins each curve's start to the last point
  // with a straight line, and that line is the edge between them.
  path.AddBezier(__wholePixels(right - radius), __wholePixels(top), __wholePixels(right - radius + k), __wholePixels(top), __wholePixels(right),
                 __wholePixels(top + radius - k), __wholePixels(right), __wholePixels(top + radius));
  path.AddBezier(__wholePixels(right), __wholePixels(bottom - radius), __wholePixels(right), __wholePixels(bottom - radius + k),
                 __wholePixels(right - radius + k), __wholePixels(bottom), __wholePixels(right - radius), __wholePixels(bottom));
  path.AddBezier(__wholePixels(left + radius), __wholePixels(bottom), __wholePixels(left + radius - k), __wholePixels(bottom), __wholePixels(left),
                 __wholePixels(bottom - radius + k), __wholePixels(left), __wholePixels(bottom - radius));
}

}  // namespace pui
}  // namespace qdn
