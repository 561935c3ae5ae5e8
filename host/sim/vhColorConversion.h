// The simulated host's colour conversion between its colour spaces (gray,
// RGB, CMYK and Lab), on the 32-bit samples of "AI Color Conversion Suite",
// and the log of the conversions plug-ins asked for.
#pragma once

#include <AIColorConversion.h>

#include <vector>

namespace vhost {

// Converts `source` of space `from` into `destination` of space `to`; false
// for a space the host does not know. Each result is clamped into its range
// (0 .. 1; Lab L 0 .. 100, a and b -128 .. 127), and `inGamut` tells whether
// nothing had to be clamped.
bool convertSample(int from, const AISampleComponent* source, int to, AISampleComponent* destination,
                   bool& inGamut);

struct Paint;

// The RGB values of a gray, CMYK, RGB or custom paint by the conversions
// above (a custom colour's tint is not applied); false for other paint.
bool paintRGB(const Paint& paint, double rgb[3]);

// One conversion a plug-in asked for: the spaces and the options word.
struct ColorConversionCall {
  int from;
  int to;
  ASUInt32 options;
};
std::vector<ColorConversionCall>& colorConversionLog();

}  // namespace vhost
