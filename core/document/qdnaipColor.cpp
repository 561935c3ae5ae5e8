/*
 * Keeps a colour as four unclamped doubles and converts it to and from the host's RGB records,
 * theme colours and packed integers. Values enter by plain division or copying, so a channel can
 * lie outside 0 to 1 while it is stored. The limit is applied on the way out, where rgbTriple and
 * packedRGB both pass each channel through packableChannel before casting to an integer.
 */
#include "qdnaipColor.h"

#include <cfloat>
#include <cmath>

#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {

double channelScale(int32_t depth) { return depth == Color::Depth16Bit ? 65535.0 : 255.0; }

// The channel times 255, truncated toward zero.
uint32_t packedByte(double channel) { return static_cast<uint32_t>(packableChannel(channel) * 255); }

double unpackedByte(uint32_t packed, int shift) { return ((packed >> shift) & 0xFF) / 255.0; }

}  // namespace

double packableChannel(double channel) {
  // Written as a negated test so that NaN, which fails every comparison, gives 0; with channel <=
  // 0 it would fall through and come out as 1.
  if (!(channel > 0)) return 0;
  return channel < 1 ? channel : 1;
}

Color::Color() : r(0), g(0), b(0), a(1) {}

Color::Color(double red, double green, double blue, double alpha)
    : r(red), g(green), b(blue), a(alpha) {}

Color::Color(const Color& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}

Color::Color(const AIRGBColor& rgb, int32_t depth)
    : r(rgb.red / channelScale(depth)),
      g(rgb.green / channelScale(depth)),
      b(rgb.blue / channelScale(depth)),
      a(1) {}

Color::Color(const AIUIThemeColor& theme) : r(0), g(0), b(0), a(1) { assign(theme); }

Color::Color(uint32_t packed) : r(0), g(0), b(0), a(1) { setPackedRGB(packed); }

Color::~Color() {}

AIRGBColor Color::rgbTriple(int32_t depth) const {
  double scale = channelScale(depth);
  auto channel = [scale](double c) { return static_cast<ASUInt16>(utils::round(packableChannel(c) * scale)); };
  return AIRGBColor{channel(r), channel(g), channel(b)};
}

void Color::lighten(double factor) {
  // Scaling leaves a channel of 0 at 0, so black cannot be lightened. Darkening by the same factor
  // does not undo it: 0.5 lightened by 0.5 is 0.75, then darkened is 0.375.
  r = utils::minOf(r + r * factor, 1.0, DBL_MAX);
  g = utils::minOf(g + g * factor, 1.0, DBL_MAX);
  b = utils::minOf(b + b * factor, 1.0, DBL_MAX);
}

void Color::darken(double factor) {
  r = utils::maxOf(r - r * factor, 0.0, -DBL_MAX);
  g = utils::maxOf(g - g * factor, 0.0, -DBL_MAX);
  b = utils::maxOf(b - b * factor, 0.0, -DBL_MAX);
}

void Color::copyTo(AIUIThemeColor& theme) const { theme = AIUIThemeColor{a, r, g, b}; }

Color& Color::operator=(const Color& c) {
  r = c.r;
  g = c.g;
  b = c.b;
  a = c.a;
  return *this;
}

void Color::setPackedRGB(uint32_t packed) {
  r = unpackedByte(packed, 0);
  g = unpackedByte(packed, 8);
  b = unpackedByte(packed, 16);
  a = 1;
}

void Color::assign(const AIUIThemeColor& theme) {
  a = theme.alpha;
  r = theme.red;
  g = theme.green;
  b = theme.blue;
}

uint32_t Color::packedRGB() const {
  // Truncation makes this differ from rgbTriple: a channel of 0.25 is 63.75, packed as 63 but
  // rounded to 64 in an 8-bit triple.
  return packedByte(r) | (packedByte(g) << 8) | (packedByte(b) << 16);
}

Color Color::black() { return Color(0, 0, 0, 1); }

Color Color::darkGray() { return Color(0.25, 0.25, 0.25, 1); }

Color Color::red() { return Color(1, 0, 0, 1); }

}  // namespace aip
}  // namespace qdn
