// The public paint colour: the colour of a fill, a stroke or a gradient stop
// as client code, the path styles and the preferences hold it. Each object
// owns its own bridge colour, so copies are independent values. Besides the
// conversions between models it gives the colour's values in every model at
// once (Channels).
//
// An empty object (one without a bridge colour) answers 0, "", false, the
// default Channels, and black from each conversion.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreAngle.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreTransformMatrix.h"

namespace qdn {
namespace aip {
class ArtColor;
}  // namespace aip

namespace core {

class Gradient;
class Pattern;

// Type codes of a public paint colour.
enum ArtColorType : int32_t {
  ArtColorTypeUnknown = 0,  // empty, or not recognised
  ArtColorTypeNone = 1,
  ArtColorTypeGray = 2,
  ArtColorTypeRGB = 4,
  ArtColorTypeCMYK = 8,
  ArtColorTypeLab = 16,
  ArtColorTypeHSB = 32,
  ArtColorTypeCustomRGB = 0x400,
  ArtColorTypeCustomCMYK = 0x800,
  ArtColorTypeCustomLab = 0x1000,
  ArtColorTypePattern = 0x100000,
  ArtColorTypeGradient = 0x200000,
};

class ArtColor {
 public:
  // A colour's values in every model. Gray is the host's level (1 full black
  // ink); Lab is normalised (L / 100, a / 128, b / 128); the hue is an angle.
  class Channels {
   public:
    // The nested records' common base: a virtual destructor. (They do not
    // declare their own: Windows defines RGB as a macro.)
    struct Record {
      virtual ~Record() {}
    };
    struct RGB : Record {
      double red = 0, green = 0, blue = 0;
    };
    struct CMYK : Record {
      double cyan = 0, magenta = 0, yellow = 0, black = 0;
    };
    struct Lab : Record {
      double l = 0, a = 0, b = 0;
    };
    struct HSB : Record {
      Angle hue;
      double saturation = 0, brightness = 0;
    };

    virtual ~Channels() {}

    int32_t type = ArtColorTypeUnknown;
    double gray = 0;
    RGB rgb;
    CMYK cmyk;
    Lab lab;
    HSB hsb;
  };

  // How a gradient paint lies on the art: its gradient (owned; null when the
  // colour is not a gradient), origin, angle, length, matrix and highlight.
  class GradientStyle {
   public:
    GradientStyle();
    // A copy holds a handle of its own to the same gradient.
    GradientStyle(const GradientStyle& other);
    GradientStyle& operator=(const GradientStyle&) = delete;
    virtual ~GradientStyle();

    Gradient* gradient;
    ArtboardPoint origin;
    Angle angle;
    double length;
    TransformMatrix matrix;
    Angle highlightAngle;
    double highlightLength;
  };

  // How a pattern paint tiles the art: its pattern (owned; null when the
  // colour is not a pattern), shift, scale (1 = 100 %), rotation, reflection,
  // shear and matrix.
  class PatternStyle {
   public:
    PatternStyle();
    // A copy holds a handle of its own to the same pattern.
    PatternStyle(const PatternStyle& other);
    PatternStyle& operator=(const PatternStyle&) = delete;
    virtual ~PatternStyle();

    Pattern* pattern;
    double shiftDistance;
    Angle shiftAngle;
    double scaleX;
    double scaleY;
    Angle rotation;
    bool reflect;
    Angle reflectAngle;
    Angle shearAngle;
    Angle shearAxis;
    TransformMatrix matrix;
  };

  // The none colour.
  ArtColor();
  // Holds a copy of `color`; the caller keeps its own.
  explicit ArtColor(const aip::ArtColor& color);
  ArtColor(const ArtColor& other);
  // Gray of `level` (0 no ink, 1 full black ink).
  explicit ArtColor(double level);
  virtual ~ArtColor();

  static ArtColor black();

  // One of ArtColorType.
  virtual int32_t colorType() const;
  // A custom colour's name; "" for other colours. The host's refusal is
  // raised (ai::Error).
  virtual std::string customName() const;
  virtual ArtColor asGray() const;
  virtual ArtColor asRGB() const;
  virtual ArtColor asLab() const;
  virtual ArtColor asHSB() const;
  virtual ArtColor asCMYK() const;
  // The values in every model; the default record for a pattern, a gradient
  // or an empty object.
  virtual Channels channels() const;
  // A gradient colour's paint, its gradient a handle shared with every other
  // handle of that gradient; the default style for other colours.
  virtual GradientStyle gradientStyle() const;
  // A pattern colour's paint, its pattern a handle shared with every other
  // handle of that pattern; the default style for other colours.
  virtual PatternStyle patternStyle() const;
  // Turns a gray, RGB, CMYK, Lab or HSB colour into a new custom colour of
  // the document; `flags` keeps its two low bits. True when the colour is a
  // custom colour afterwards: false for an empty or reserved name, a colour
  // of another type, or when the host did not make it.
  virtual bool makeCustom(const std::string& name, double tint, uint16_t flags);
  virtual double tint() const;
  // The two low bits of a custom colour's flags; 0 for other colours.
  virtual uint16_t customFlags() const;
  // Copies the other's colour into this one; nothing happens when either is
  // empty.
  virtual ArtColor& operator=(const ArtColor& other);
  // Two empty objects are equal, an empty and a full one unequal; otherwise
  // the colours compare as the bridge compares them.
  virtual bool operator==(const ArtColor& other) const;
  virtual bool operator!=(const ArtColor& other) const;

  // The bridge colour, for the framework's own code; null when empty.
  const aip::ArtColor* impl() const { return impl_; }

 protected:
  // An empty object.
  explicit ArtColor(std::nullptr_t);

 private:
  aip::ArtColor* impl_;
};

}  // namespace core
}  // namespace qdn
