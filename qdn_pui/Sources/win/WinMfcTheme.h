// The colours of the host's theme that owner-drawn peers paint with, and
// the rounded outline of their controls. The helpers read the host's theme
// on every call and keep nothing, so a theme change shows on the next paint.
#pragma once

#include <gdiplus.h>

#include "qdnaipColor.h"

namespace qdn {
namespace pui {

// Surfaces whose host colours a peer paints on.
constexpr int kDialogSurface = 0;
constexpr int kPanelSurface = 1;

struct __BoxColors {
  aip::Color background;
  aip::Color text;
  aip::Color frameLine;
  aip::Color frameHighlightLine;
};

struct __ControlColors {
  aip::Color base;
  aip::Color frame;
  aip::Color stateBorder;
  aip::Color stateFill;
};

// The slider paints its channel frame with the first colour, the channel
// fill with the second and the thumb with the fourth.
struct __SliderColors {
  aip::Color colors[5];
};

// States of controls: 1 disabled, 2 normal, 3 under the mouse, 4 selected
// or pressed.
constexpr int kControlDisabled = 1;
constexpr int kControlNormal = 2;
constexpr int kControlHover = 3;
constexpr int kControlPressed = 4;

// Each fills the record for the surface (and state) and answers whether
// the host's theme is dark.
bool themeBoxColors(int surface, __BoxColors& colors);
bool themeControlColors(int surface, int state, __ControlColors& colors);
// States 0 and 2 normal, 1 disabled, 3 and 4 focused; any other state
// leaves the record as it is.
bool themeSliderColors(int surface, int state, __SliderColors& colors);

// Red, green and blue of `color` become ((to - from) * t + from) / 255 +
// offset; alpha stays.
void setBlendedGray(double t, double offset, double from, double to, aip::Color& color);

// Adds the four corners of a rounded rectangle to the path's current
// figure (the straight edges join them); the caller closes the figure. The
// rectangle is normalised first and the radius kept within half of either
// side (a negative radius, or one that is no number, is 0).
void addRoundedRectToPath(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& rect, double radius);

}  // namespace pui
}  // namespace qdn
