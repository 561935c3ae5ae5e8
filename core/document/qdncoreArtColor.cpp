/*
 * Gives callers a colour value over an aip::ArtColor that each object owns alone, so copies never
 * share state. Queries go to that inner colour and come back in this layer's own types: Lab
 * numbers are rescaled, angles wrapped, and gradients and patterns cloned into handles that the
 * returned style owns. A colour can also be empty, with no inner object, and every method tests
 * for that before it reads. Type codes are sorted out in colorType, on which channels relies to
 * choose the colour space it reports.
 */
#include "qdncoreArtColor.h"

#include "qdnaipArtColor.h"
#include "qdnaipGradient.h"
#include "qdncoreGradient.h"
#include "qdnaipPattern.h"
#include "qdncorePattern.h"

namespace qdn {
namespace core {

namespace {

// The bits that callers may pass or see. The mask is applied both on the way in and on the way
// out: flags of 6 reach the inner colour as 2.
constexpr uint16_t kPublicCustomFlags = 3;

}  // namespace

ArtColor::ArtColor() : impl_(new aip::ArtColor()) {}

ArtColor::ArtColor(const aip::ArtColor& color) : impl_(new aip::ArtColor(color)) {}

// A deep copy; a copy of an empty colour is empty too.
ArtColor::ArtColor(const ArtColor& other) : impl_(other.impl_ ? new aip::ArtColor(*other.impl_) : nullptr) {}

ArtColor::ArtColor(double level) : impl_(new aip::ArtColor(level)) {}

// The only constructor that makes an empty colour; the default one allocates an inner colour.
ArtColor::ArtColor(std::nullptr_t) : impl_(nullptr) {}

ArtColor::~ArtColor() { delete impl_; }

ArtColor ArtColor::black() { return ArtColor(1.0); }

int32_t ArtColor::colorType() const {
  if (!impl_) return ArtColorTypeUnknown;
  // The none colour: no record of the host's and no Lab or HSB values (a
  // type question asks the host for no conversion).
  if (impl_->record().kind == kAINoneColorKind && impl_->colorType() == aip::ArtColorTypeNone)
    return ArtColorTypeNone;
  // The plain types are translated one by one, but the custom, pattern and gradient codes are
  // returned as they are, so those five must have the same values in both enums.
  switch (const int32_t type = impl_->colorType()) {
    case aip::ArtColorTypeGray: return ArtColorTypeGray;
    case aip::ArtColorTypeRGB: return ArtColorTypeRGB;
    case aip::ArtColorTypeCMYK: return ArtColorTypeCMYK;
    case aip::ArtColorTypeLab: return ArtColorTypeLab;
    case aip::ArtColorTypeHSB: return ArtColorTypeHSB;
    case aip::ArtColorTypeCustomRGB:
    case aip::ArtColorTypeCustomCMYK:
    case aip::ArtColorTypeCustomLab:
    case aip::ArtColorTypePattern:
    case aip::ArtColorTypeGradient: return type;
    default: return ArtColorTypeUnknown;
  }
}

std::string ArtColor::customName() const { return impl_ ? impl_->customName() : std::string(); }

// An empty colour converts to black rather than to another empty one, here and in the four
// conversions below, so the result always has an inner colour.
ArtColor ArtColor::asGray() const { return impl_ ? ArtColor(impl_->asGray()) : black(); }

ArtColor ArtColor::asRGB() const { return impl_ ? ArtColor(impl_->asRGB()) : black(); }

ArtColor ArtColor::asLab() const { return impl_ ? ArtColor(impl_->asLab()) : black(); }

ArtColor ArtColor::asHSB() const { return impl_ ? ArtColor(impl_->asHSB()) : black(); }

ArtColor ArtColor::asCMYK() const { return impl_ ? ArtColor(impl_->asCMYK()) : black(); }

ArtColor::Channels ArtColor::channels() const {
  Channels result;
  if (!impl_) return result;
  // The type is settled before any value is read. Custom colours report the space they are defined
  // in, while patterns, gradients and unknown types leave with the default Channels.
  switch (colorType()) {
    case ArtColorTypeNone:
    case ArtColorTypeGray: result.type = colorType(); break;
    case ArtColorTypeRGB:
    case ArtColorTypeCustomRGB: result.type = ArtColorTypeRGB; break;
    case ArtColorTypeCMYK:
    case ArtColorTypeCustomCMYK: result.type = ArtColorTypeCMYK; break;
    case ArtColorTypeLab:
    case ArtColorTypeCustomLab: result.type = ArtColorTypeLab; break;
    case ArtColorTypeHSB: result.type = ArtColorTypeHSB; break;
    default: return result;
  }
  result.gray = impl_->gray();
  impl_->rgb(result.rgb.red, result.rgb.green, result.rgb.blue);
  impl_->cmyk(result.cmyk.cyan, result.cmyk.magenta, result.cmyk.yellow, result.cmyk.black);
  impl_->lab(result.lab.l, result.lab.a, result.lab.b);
  // Lab is handed out as fractions: an l of 50 becomes 0.5 and an a of -64 becomes -0.5.
  result.lab.l /= 100;
  result.lab.a /= 128;
  result.lab.b /= 128;
  // The hue needs a local because the result holds an Angle, which is built from the radians read
  // here.
  double hue = 0;
  impl_->hsb(hue, result.hsb.saturation, result.hsb.brightness);
  result.hsb.hue = Angle(hue, Angle::Radians);
  return result;
}

// The null pointer marks a style without a gradient and lets the destructor run on it harmlessly.
ArtColor::GradientStyle::GradientStyle() : gradient(nullptr), length(0), highlightLength(0) {}

// The gradient's copy is made last, once nothing else can fail, so that no
// copy is left without its owner.
ArtColor::GradientStyle::GradientStyle(const GradientStyle& other)
    : gradient(nullptr), origin(other.origin), angle(other.angle), length(other.length), matrix(other.matrix),
      highlightAngle(other.highlightAngle), highlightLength(other.highlightLength) {
  if (other.gradient) gradient = new Gradient(*other.gradient);
}

ArtColor::GradientStyle::~GradientStyle() { delete gradient; }

ArtColor::GradientStyle ArtColor::gradientStyle() const {
  GradientStyle style;
  if (!impl_) return style;
  const aip::ArtColor::GradientStyle bridge = impl_->gradientStyle();
  // Without a gradient the whole style stays at its defaults; no other field is filled in.
  if (!bridge.gradient) return style;
  // The style gets a clone of its own, which its destructor deletes, also when a later conversion
  // throws.
  style.gradient = __handleOfWrapper<Gradient>(bridge.gradient->clone());
  style.origin = ArtboardPoint(bridge.origin);
  style.angle = Angle(bridge.angle);
  style.length = bridge.length;
  style.matrix = TransformMatrix(bridge.matrix);
  style.highlightAngle = Angle(bridge.highlightAngle);
  style.highlightLength = bridge.highlightLength;
  return style;
}

// The scales start at 0, not 1, so test the pattern for null before using them.
ArtColor::PatternStyle::PatternStyle()
    : pattern(nullptr), shiftDistance(0), scaleX(0), scaleY(0), reflect(false) {}

// The pattern's copy is made last, as the gradient's of a gradient style.
ArtColor::PatternStyle::PatternStyle(const PatternStyle& other)
    : pattern(nullptr), shiftDistance(other.shiftDistance), shiftAngle(other.shiftAngle), scaleX(other.scaleX),
      scaleY(other.scaleY), rotation(other.rotation), reflect(other.reflect), reflectAngle(other.reflectAngle),
      shearAngle(other.shearAngle), shearAxis(other.shearAxis), matrix(other.matrix) {
  if (other.pattern) pattern = new Pattern(*other.pattern);
}

ArtColor::PatternStyle::~PatternStyle() { delete pattern; }

ArtColor::PatternStyle ArtColor::patternStyle() const {
  PatternStyle style;
  if (!impl_) return style;
  const aip::ArtColor::PatternStyle bridge = impl_->patternStyle();
  if (!bridge.pattern) return style;
  style.pattern = __handleOfWrapper<Pattern>(bridge.pattern->clone());
  style.shiftDistance = bridge.shiftDistance;
  style.shiftAngle = Angle(bridge.shiftAngle);
  // The bridge keeps both scales in one size: width is the horizontal factor, height the vertical.
  style.scaleX = bridge.scale.width;
  style.scaleY = bridge.scale.height;
  style.rotation = Angle(bridge.rotation);
  style.reflect = bridge.reflect;
  style.reflectAngle = Angle(bridge.reflectAngle);
  style.shearAngle = Angle(bridge.shearAngle);
  style.shearAxis = Angle(bridge.shearAxis);
  style.matrix = TransformMatrix(bridge.matrix);
  return style;
}

// The answer is whether the colour became a custom colour, not only whether
// it was of a type that can become one: an empty or reserved name, or a
// refusal of the host, leaves it as it was.
bool ArtColor::makeCustom(const std::string& name, double tint, uint16_t flags) {
  if (!impl_) return false;
  // Colours that are already custom are turned away here with patterns, gradients and none, so a
  // custom kind found after the call below is this call's doing.
  switch (impl_->colorType()) {
    case aip::ArtColorTypeGray:
    case aip::ArtColorTypeRGB:
    case aip::ArtColorTypeCMYK:
    case aip::ArtColorTypeLab:
    case aip::ArtColorTypeHSB: break;
    default: return false;
  }
  impl_->makeCustom(name, tint, flags & kPublicCustomFlags);
  return impl_->record().kind == kAICustomColorKind;
}

double ArtColor::tint() const { return impl_ ? impl_->tint() : 0; }

uint16_t ArtColor::customFlags() const { return impl_ ? impl_->customFlags() & kPublicCustomFlags : 0; }

ArtColor& ArtColor::operator=(const ArtColor& other) {
  // The value is copied into the existing inner object. If either side is empty nothing changes,
  // so assignment neither fills an empty colour nor empties a filled one.
  if (this != &other && impl_ && other.impl_) *impl_ = *other.impl_;
  return *this;
}

bool ArtColor::operator==(const ArtColor& other) const {
  // Two empty colours are equal, but an empty one differs from black() even though it converts to
  // black.
  if (!impl_ || !other.impl_) return !impl_ && !other.impl_;
  return *impl_ == *other.impl_;
}

bool ArtColor::operator!=(const ArtColor& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qdn
