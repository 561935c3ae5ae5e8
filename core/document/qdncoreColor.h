// The public RGBA colour: four doubles, 0 to 1, that callers read and write
// directly. A value, not a shared handle. Not the document's paint colours.
#pragma once

namespace qdn {
namespace aip {
class Color;
}  // namespace aip

namespace core {

class Color {
 public:
  // Opaque black.
  Color();
  Color(double red, double green, double blue, double alpha);
  Color(const Color& c);
  explicit Color(const aip::Color& c);
  virtual ~Color();

  // New colours, lighter or darker by `factor` (clamped to 0..1): a gray
  // (channels within 0.001 of each other) moves its red channel towards white
  // or black, any other colour its lightness in HSL. The result is opaque;
  // this colour is unchanged.
  virtual Color lighten(double factor) const;
  virtual Color darken(double factor) const;
  virtual Color& operator=(const Color& c);
  // Each channel equal within the relative tolerance 2.220446049250313e-15:
  // abs(u - v) <= max(abs(u), abs(v)) * tolerance, so 0 equals only 0.
  virtual bool operator==(const Color& c) const;
  virtual bool operator!=(const Color& c) const;

  // The internal colour, brought up to date from the four public channels.
  const aip::Color& syncedImpl() const;

  static Color black();
  static Color opaqueRed();

  double red;
  double green;
  double blue;
  double alpha;

 private:
  aip::Color* impl_;
};

}  // namespace core
}  // namespace qdn
