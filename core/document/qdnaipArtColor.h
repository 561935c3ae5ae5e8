// The host bridge's paint colour: the colour of a fill, a stroke, a gradient
// stop or an artboard. It holds the host's colour record (gray, CMYK, RGB, a
// named custom colour, a pattern, a gradient or no paint) and two extensions
// the record cannot express, a Lab and an HSB colour. Colours are read in
// every model through the host's colour conversion while a document is open;
// Lab and HSB have built-in formulas for when none is.
#pragma once

#include <AIColor.h>

#include <cstdint>
#include <string>

#include "qdnaipArtboardPoint.h"
#include "qdnaipTransformMatrix.h"
#include "qdngeoAngle.h"
#include "qdngeoSize.h"

namespace qdn {
namespace aip {

// Type codes of a paint colour.
enum ArtColorType : int32_t {
  ArtColorTypeNone = 0,
  ArtColorTypeGray = 1,
  ArtColorTypeRGB = 2,
  ArtColorTypeCMYK = 4,
  ArtColorTypeLab = 8,
  ArtColorTypeHSB = 16,
  ArtColorTypeCustomRGB = 0x400,
  ArtColorTypeCustomCMYK = 0x800,
  ArtColorTypeCustomLab = 0x1000,
  ArtColorTypePattern = 0x100000,
  ArtColorTypeGradient = 0x200000,
};

class Gradient;
class Pattern;

// Holds the custom colour, colour conversion, document and override colour
// conversion suites, acquiring each that is not held yet.
void __acquireColorSuites();

class ArtColor {
 public:
  // How a gradient paint lies on the art: its gradient (owned; null when the
  // colour is not a gradient), origin (artboard coordinates times the
  // document's scale factor), angle, length, matrix and highlight.
  class GradientStyle {
   public:
    GradientStyle();
    // A copy owns a wrapper of its own.
    GradientStyle(const GradientStyle& other);
    GradientStyle& operator=(const GradientStyle&) = delete;
    virtual ~GradientStyle();

    Gradient* gradient;
    ArtboardPoint origin;
    geo::Angle angle;
    double length;
    TransformMatrix matrix;
    geo::Angle highlightAngle;
    double highlightLength;
  };

  // The record copied; no extension.
  explicit ArtColor(const AIColor& host);
  ArtColor(const ArtColor& other);
  // Gray of `level` (0 no ink, 1 full black).
  explicit ArtColor(double level);
  ArtColor(double cyan, double magenta, double yellow, double black);
  // How a pattern paint tiles the art: its pattern (owned; null when the
  // colour is not a pattern), shift, scale (1 = 100 %), rotation, reflection,
  // shear and matrix, none of them scaled by the document.
  class PatternStyle {
   public:
    PatternStyle();
    // A copy owns a wrapper of its own.
    PatternStyle(const PatternStyle& other);
    PatternStyle& operator=(const PatternStyle&) = delete;
    virtual ~PatternStyle();

    Pattern* pattern;
    double shiftDistance;
    geo::Angle shiftAngle;
    geo::Size scale;
    geo::Angle rotation;
    bool reflect;
    geo::Angle reflectAngle;
    geo::Angle shearAngle;
    geo::Angle shearAxis;
    TransformMatrix matrix;
  };

  // The none colour.
  ArtColor();
  virtual ~ArtColor();

  // Copies the host record and both extensions.
  ArtColor& operator=(const ArtColor& other);

  static ArtColor none();
  static ArtColor black();
  static ArtColor fromRGB(double red, double green, double blue);
  // L 0 .. 100, a and b about -128 .. 127.
  static ArtColor fromLab(double l, double a, double b);
  // Hue in radians, saturation and brightness 0 .. 1.
  static ArtColor fromHSB(double hue, double saturation, double brightness);

  // One of ArtColorType. A custom colour reads its definition from the host;
  // an undefined custom kind gives CMYK.
  virtual int32_t colorType() const;
  // A custom colour's name; "" for every other colour. The host's refusal
  // of the name is raised (ai::Error): "" would be stored and compared as
  // the name of a colour that is no custom one.
  virtual std::string customName() const;
  // The record the host takes: a Lab or HSB colour gives its RGB conversion.
  virtual AIColor hostColor() const;

  // The colour in each model. Values pass through the host's 32-bit samples
  // except the built-in Lab formulas. A colour without a value in the model
  // (none, pattern, gradient), or one the host cannot convert, answers the
  // none colour's: gray 1, RGB and Lab 0, CMYK (0, 0, 0, 1).
  virtual double gray() const;
  virtual void rgb(double& red, double& green, double& blue) const;
  virtual void lab(double& l, double& a, double& b) const;
  // Hue in radians (0 .. 2 pi), saturation, brightness.
  virtual void hsb(double& hue, double& saturation, double& brightness) const;
  virtual void cmyk(double& cyan, double& magenta, double& yellow, double& black) const;

  virtual ArtColor asGray() const;
  virtual ArtColor asRGB() const;
  virtual ArtColor asLab() const;
  virtual ArtColor asHSB() const;
  virtual ArtColor asCMYK() const;

  // A gradient colour's paint; the default style for other colours.
  virtual GradientStyle gradientStyle() const;
  // A pattern colour's paint; the default style for other colours.
  virtual PatternStyle patternStyle() const;

  // Turns a gray, RGB, CMYK, Lab, HSB or custom colour into a new custom
  // colour of the document named `name`, with `tint` and the 16-bit `flags`.
  // Nothing happens for an empty name, a name the host reserves ("All",
  // "None", "Cyan", "Magenta", "Yellow", "Black"), another type, or when the
  // host does not make the colour.
  virtual void makeCustom(const std::string& name, double tint, uint16_t flags);
  // As makeCustom, but takes the document's custom colour of that name and
  // definition when it has one, making a new one only when it has none. The
  // host's refusal to give the document's custom colours, or to make the
  // colour, is raised (ai::Error).
  void useCustom(const std::string& name, double tint, uint16_t flags);
  // A custom colour's flags and tint; 0 for other colours.
  virtual uint16_t customFlags() const;
  virtual double tint() const;
  // 0x00BBGGRR, each byte the channel times 255 truncated; 0 for none,
  // pattern and gradient.
  virtual uint32_t packedRGB() const;

  // Same type and the same values within 1e-6 (and the same custom name);
  // pattern and gradient colours compare only their pattern or gradient.
  virtual bool operator==(const ArtColor& other) const;
  virtual bool operator!=(const ArtColor& other) const;

  // The host record as held (a Lab or HSB colour holds the none record).
  const AIColor& record() const { return color_; }
  bool hasLab() const { return hasLab_; }
  bool hasHSB() const { return hasHSB_; }

 private:
  // The custom colour record that makeCustom would make of this colour;
  // false when it makes none.
  bool customDefinition(const std::string& name, uint16_t flags, AICustomColor& record) const;
  // A new custom colour of the document, taken when the host makes it; the
  // host's refusal to make it is answered (kNoErr otherwise), the colour then
  // as it was.
  AIErr createCustom(const std::string& name, const AICustomColor& record, double tint);
  void becomeCustom(AICustomColorHandle handle, double tint);

  AIColor color_;
  bool hasLab_;
  double lab_[3];  // L, a, b
  bool hasHSB_;
  double hsb_[3];  // hue, saturation, brightness
};

// The built-in conversions between RGB (gamma 2.19921875, D65) and Lab.
// Lab to RGB takes negative linear channels as 0, so that a colour outside
// the RGB gamut still gives finite channels.
void __labToRGB(double l, double a, double b, double& red, double& green, double& blue);
void __rgbToLab(double red, double green, double blue, double& l, double& a, double& b);

}  // namespace aip
}  // namespace qdn
