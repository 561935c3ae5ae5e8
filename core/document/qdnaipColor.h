// RGBA colours of the host bridge: four doubles, each 0 to 1 by convention
// (nothing clamps them on the way in). Not the document's paint colours.
#pragma once

#include <AITypes.h>

#include <cstdint>

namespace qdn {
namespace aip {

class Color {
 public:
  // Channel depths of the host's 16-bit records: 20 means full 16-bit
  // channels (0 to 65535); any other code, 8-bit values (0 to 255).
  enum Depth { Depth8Bit = 10, Depth16Bit = 20 };

  // Opaque black.
  Color();
  Color(double red, double green, double blue, double alpha);
  Color(const Color& c);
  // Each channel divided by 65535 for Depth16Bit, by 255 otherwise; alpha 1.
  Color(const AIRGBColor& rgb, int32_t depth);
  explicit Color(const AIUIThemeColor& theme);
  // From 0x00BBGGRR; alpha 1.
  explicit Color(uint32_t packed);
  virtual ~Color();

  // Each channel, taken within 0 to 1, times 65535 (Depth16Bit) or 255,
  // rounded half away from zero; alpha is not written.
  virtual AIRGBColor rgbTriple(int32_t depth) const;
  // Red, green and blue times (1 + factor), each capped at 1; alpha kept.
  virtual void lighten(double factor);
  // Red, green and blue times (1 - factor), each floored at 0; alpha kept.
  virtual void darken(double factor);
  virtual void copyTo(AIUIThemeColor& theme) const;
  virtual Color& operator=(const Color& c);
  // Red, green and blue from 0x00BBGGRR; alpha 1.
  virtual void setPackedRGB(uint32_t packed);
  virtual void assign(const AIUIThemeColor& theme);
  // 0x00BBGGRR, each byte the channel, taken within 0 to 1, times 255
  // truncated toward zero; alpha is not packed.
  virtual uint32_t packedRGB() const;

  static Color black();
  static Color darkGray();
  static Color red();

  double r;
  double g;
  double b;
  double a;
};

// A channel as it is packed or shown: within 0 to 1 (NaN 0). A gray level
// or channel a little out of range shows as the nearest colour, never as a
// byte wrapped around.
double packableChannel(double channel);

}  // namespace aip
}  // namespace qdn
