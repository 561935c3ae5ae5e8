/*
 * Holds one paint colour and answers its values as gray, RGB, CMYK, Lab or HSB. The colour lives
 * in a host record; Lab and HSB values, for which that record has no kind here, sit beside it
 * under two flags while the record stays at none. A getter first reduces this state to a model and
 * up to four numbers, then uses the host's conversion, or built-in formulas for HSB and for Lab
 * work without an open document. A custom colour holds a handle and a tint, so its values are read
 * from the host's definition at each question. Turning a colour into a custom one takes the
 * definition from the present values first and replaces the record afterwards.
 */
#include "qdnaipArtColor.h"

#include <AIColorConversion.h>
#include <AICustomColor.h>
#include <AIDocument.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qdnaipColor.h"
#include "qdnaipGradient.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipPattern.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdngeoAngle.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace aip {

namespace {

// Decides when two colour values count as equal, both in comparing colours and in finding an
// existing custom colour.
constexpr double kTolerance = 1e-6;
// The two gammas are reciprocals (1 / 2.19921875 = 0.454707), so that __labToRGB undoes
// __rgbToLab; change them together.
constexpr double kGamma = 2.19921875;
constexpr double kInverseGamma = 0.45470693;
// Where the cube root of the Lab formulas gives way to a straight line. Both pieces meet there:
// the cube root of 0.008856 is about 0.2069, and 7.787 * 0.008856 + 0.1379 is about 0.2069 too.
// Changing one of the three constants alone opens a step in the curve.
constexpr double kLabEpsilon = 0.008856;
constexpr double kLabKappa = 7.787;
constexpr double kLabOffset = 0.13793103448275862;  // 16 / 116

// A value as the host's 32-bit colour samples hold it.
double sample(double value) { return static_cast<double>(static_cast<float>(value)); }

// The result can be null, so the functions that call through it test it first.
const AICustomColorSuite* customColorSuite() {
  return suite(sAICustomColor, kAICustomColorSuite, kAICustomColorSuiteVersion);
}

// A colour that the host will not convert or define has no values: the
// none colour's (black in every model) would be stored, drawn and compared
// as the colour's own, so each refusal below is raised as ai::Error.

// Whether a document is open: the conversions of Lab need one. The host's
// refusal to say is raised: it would choose the other conversion.
bool hasDocument() {
  // Without the suite the answer is the same as for no open document, which sends Lab to the
  // built-in formulas.
  const AIDocumentSuite* documents = suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  AIDocumentHandle document = nullptr;
  if (!documents) return false;
  raiseRefused(documents->GetDocument(&document));
  return document != nullptr;
}

// One conversion of the host's colour conversion; false when the suite is
// missing. The host's refusal is raised.
bool convert(int32_t from, const double* in, int32_t to, double* out, ASUInt32 options) {
  const AIColorConversionSuite* conversion =
      suite(sAIColorConversion, kAIColorConversionSuite, kAIColorConversionSuiteVersion);
  if (!conversion) return false;
  // Four slots fit the widest space, CMYK; slots that a narrower space does not use stay 0.
  AISampleComponent source[4] = {0, 0, 0, 0};
  AISampleComponent result[4] = {0, 0, 0, 0};
  // One component for gray, four for CMYK, three for the rest (RGB and Lab). The counts also bound
  // what is written to `out`, so a caller's array of three is enough for RGB or Lab.
  const int inCount = from == kAIGraySpace ? 1 : from == kAICMYKSpace ? 4 : 3;
  const int outCount = to == kAIGraySpace ? 1 : to == kAICMYKSpace ? 4 : 3;
  for (int i = 0; i < inCount; ++i) source[i] = static_cast<AISampleComponent>(in[i]);
  // The host's call wants a place for its gamut answer. It is not looked at: an out-of-gamut
  // colour is taken as the host converted it.
  ASBoolean inGamut = 1;
  raiseRefused(conversion->ConvertSampleColor(from, source, to, result, options, &inGamut));
  for (int i = 0; i < outCount; ++i) out[i] = result[i];
  return true;
}

// What a colour is made of, read once per operation: the model its values
// are given in and those values (a custom colour's from its definition).
enum class Model { None, Gray, CMYK, RGB, CustomCMYK, CustomRGB, CustomLab, Lab, HSB };

// The values fill `v` from the front and the rest stays 0. Model::None stands for a colour without
// values of its own: none, a pattern, a gradient or a custom colour that cannot be read. The
// getters answer black for it.
struct Reading {
  Model model = Model::None;
  double v[4] = {0, 0, 0, 0};
};

// A custom colour's definition; false when the suite is missing. The host's
// refusal is raised: a zeroed record reads as "custom CMYK, black".
bool customRecord(AICustomColorHandle handle, AICustomColor& record) {
  const AICustomColorSuite* custom = customColorSuite();
  // Cleared before the suite is tested, because colorType looks at the record's kind without
  // checking the answer and must not read uninitialised memory.
  std::memset(&record, 0, sizeof record);
  if (!custom) return false;
  raiseRefused(custom->GetCustomColor(handle, &record));
  return true;
}

void setNone3(double& x, double& y, double& z) { x = y = z = 0; }

// The built-in HSB to RGB, each channel through the host's sample type. A
// hue that is no finite number (NaN, infinity) has no sector of the colour
// wheel and counts as 0.
void hsbToRGB(double hue, double s, double v, double& red, double& green, double& blue) {
  // Without saturation the hue has no effect, so the colour is a gray of the given brightness.
  if (s <= 0) {
    red = green = blue = sample(v);
    return;
  }
  if (!std::isfinite(hue)) hue = 0;
  // The hue comes in radians and is turned into sectors of 60 degrees: the whole part picks the
  // sector, the fraction the place in it. With hue 90 degrees, s 0.5 and v 0.8, h is 1.5, i is 1,
  // k and m are 0.4 and x is 0.2, which gives red 0.6, green 0.8 and blue 0.4.
  const double h = geo::Angle(hue, geo::Angle::Radians).normalized().degrees() / 60;
  const int i = static_cast<int>(h);
  const double k = v * s;
  const double m = v - k;
  // The middle channel, which rises through even sectors and falls through odd ones; `i % 2` keeps
  // the two halves joined at the sector borders.
  const double x = k * (1 - std::fabs((h - i) + (i % 2) - 1));
  double r = 0, g = 0, b = 0;
  switch (i) {
    case 0: r = k, g = x; break;
    case 1: r = x, g = k; break;
    case 2: g = k, b = x; break;
    case 3: g = x, b = k; break;
    case 4: r = x, b = k; break;
    // Sector 5, magenta back to red. Should rounding ever give h as exactly 6, it lands here as
    // well with x equal to 0, which is the red of hue 0.
    default: r = k, b = x; break;
  }
  red = sample(r + m);
  green = sample(g + m);
  blue = sample(b + m);
}

// Names that customDefinition refuses for a custom colour. The match is exact, upper and lower
// case included.
bool isReservedName(const std::string& name) {
  static const char* const kReserved[] = {"All", "None", "Cyan", "Magenta", "Yellow", "Black"};
  for (const char* reserved : kReserved)
    if (name == reserved) return true;
  return false;
}

}  // namespace

// Asks for the suites ahead of use and drops the pointers. The functions that need one ask again
// through `suite` and handle a missing one themselves, so nothing is reported here.
void __acquireColorSuites() {
  customColorSuite();
  suite(sAIColorConversion, kAIColorConversionSuite, kAIColorConversionSuiteVersion);
  suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  suite(sAIOverrideColorConversion, kAIOverrideColorConversionSuite, kAIOverrideColorConversionSuiteVersion);
}

// Lab to linear XYZ (D65) to RGB. A colour outside the RGB gamut gives
// negative linear channels, whose power would be NaN: they count as 0.
// Channels above 1 stay as they are.
void __labToRGB(double l, double a, double b, double& red, double& green, double& blue) {
  // Undoes the last three lines of __rgbToLab. For white (100, 0, 0) fy, fx and fz are all 1, so
  // x, y and z are 0.95047, 1 and 1.08883, and red comes to about 1.
  const double fy = (l + 16) / 116;
  const double fx = a / 500 + fy;
  const double fz = fy - b / 200;
  // The inverse of `f` in __rgbToLab. For black f is 16 / 116, whose cube 0.0026 is below the
  // threshold, so the straight line applies and gives 0.
  auto linear = [](double f) {
    const double cube = f * f * f;
    return cube > kLabEpsilon ? cube : (f - kLabOffset) / kLabKappa;
  };
  const double x = linear(fx) * 95.047 / 100;
  const double y = linear(fy) * 100 / 100;
  const double z = linear(fz) * 108.883 / 100;
  auto encode = [](double c) { return std::pow(c > 0 ? c : 0, kInverseGamma); };
  red = encode(2.04137 * x - 0.56495 * y - 0.34469 * z);
  green = encode(-0.96927 * x + 1.87601 * y + 0.04156 * z);
  blue = encode(0.01345 * x - 0.11839 * y + 1.01541 * z);
}

// RGB to Lab without the host, for use when no document is open. The channels are made linear,
// weighted to XYZ on a scale of 100 and divided by the white point, so white (1, 1, 1) gives three
// ratios of about 1 and thus Lab (100, 0, 0), apart from rounding.
void __rgbToLab(double red, double green, double blue, double& l, double& a, double& b) {
  const double r = std::pow(red, kGamma) * 100;
  const double g = std::pow(green, kGamma) * 100;
  const double bl = std::pow(blue, kGamma) * 100;
  auto f = [](double t) { return t > kLabEpsilon ? std::cbrt(t) : kLabKappa * t + kLabOffset; };
  const double fx = f((0.57667 * r + 0.18555 * g + 0.18819 * bl) / 95.047);
  const double fy = f((0.29738 * r + 0.62735 * g + 0.07527 * bl) / 100);
  const double fz = f((0.02703 * r + 0.07069 * g + 0.99110 * bl) / 108.883);
  l = 116 * fy - 16;
  a = 500 * (fx - fy);
  b = 200 * (fy - fz);
}

// --- Construction -------------------------------------------------------------

ArtColor::ArtColor(const AIColor& host) : ArtColor() { color_ = host; }

// Goes through the default constructor so that the suites are asked for and the fields have values
// before the assignment copies over them.
ArtColor::ArtColor(const ArtColor& other) : ArtColor() { *this = other; }

// The level is an amount of ink, not of light: 0 is white and 1 is black. The code that needs
// light takes 1 - level.
ArtColor::ArtColor(double level) : ArtColor() {
  color_.kind = kAIGrayColorKind;
  color_.c.gray.level = level;
}

ArtColor::ArtColor(double cyan, double magenta, double yellow, double black) : ArtColor() {
  color_.kind = kAIFourColorKind;
  color_.c.cmyk = AIFourColorValues{cyan, magenta, yellow, black};
}

// The none colour, and the start of the other constructors and of the factories. The record is
// cleared as a whole, union included, and its kind is then set by name so that nothing depends on
// what a kind of 0 means.
ArtColor::ArtColor()
    : hasLab_(false), lab_{0, 0, 0}, hasHSB_(false), hsb_{0, 0, 0} {
  __acquireColorSuites();
  std::memset(&color_, 0, sizeof color_);
  color_.kind = kAINoneColorKind;
}

ArtColor::~ArtColor() {}

// Host handles in the record are copied as handles: both colours then refer to the same custom
// colour, pattern or gradient.
ArtColor& ArtColor::operator=(const ArtColor& other) {
  color_ = other.color_;
  hasLab_ = other.hasLab_;
  std::copy(other.lab_, other.lab_ + 3, lab_);
  hasHSB_ = other.hasHSB_;
  std::copy(other.hsb_, other.hsb_ + 3, hsb_);
  return *this;
}

ArtColor ArtColor::none() { return ArtColor(); }

ArtColor ArtColor::black() { return ArtColor(1.0); }

ArtColor ArtColor::fromRGB(double red, double green, double blue) {
  ArtColor color;
  color.color_.kind = kAIThreeColorKind;
  color.color_.c.rgb = AIThreeColorValues{red, green, blue};
  return color;
}

// The record's kind stays none here, so a kind of none means "no colour" only when neither flag is
// set. Code that looks at the kind must look at the flags too.
ArtColor ArtColor::fromLab(double l, double a, double b) {
  ArtColor color;
  color.hasLab_ = true;
  color.lab_[0] = l, color.lab_[1] = a, color.lab_[2] = b;
  return color;
}

// The hue is in radians, as hsbToRGB and sameHue take it. As with fromLab, the record itself stays
// at none.
ArtColor ArtColor::fromHSB(double hue, double saturation, double brightness) {
  ArtColor color;
  color.hasHSB_ = true;
  color.hsb_[0] = hue, color.hsb_[1] = saturation, color.hsb_[2] = brightness;
  return color;
}

// --- Reading --------------------------------------------------------------------

namespace {

// The host record decides first; the flags count only when its kind is none of those listed, and
// Lab goes before HSB. A custom colour costs a question to the host, whose refusal leaves here as
// ai::Error.
Reading readColor(const AIColor& color, bool hasLab, const double* lab, bool hasHSB, const double* hsb) {
  Reading r;
  switch (color.kind) {
    case kAIGrayColorKind:
      r.model = Model::Gray;
      r.v[0] = color.c.gray.level;
      return r;
    case kAIFourColorKind:
      r.model = Model::CMYK;
      r.v[0] = color.c.cmyk.cyan, r.v[1] = color.c.cmyk.magenta, r.v[2] = color.c.cmyk.yellow;
      r.v[3] = color.c.cmyk.black;
      return r;
    case kAIThreeColorKind:
      r.model = Model::RGB;
      r.v[0] = color.c.rgb.red, r.v[1] = color.c.rgb.green, r.v[2] = color.c.rgb.blue;
      return r;
    case kAICustomColorKind: {
      AICustomColor record;
      if (!customRecord(color.c.custom.color, record)) return r;
      if (record.kind == kAICustomFourColor) r.model = Model::CustomCMYK;
      else if (record.kind == kAICustomThreeColor) r.model = Model::CustomRGB;
      else if (record.kind == kAICustomLabColor) r.model = Model::CustomLab;
      else return r;  // a kind the host does not define has no values
      // Copied without regard to the kind, as the four slots always exist. For RGB and Lab the
      // fourth is not used later, since convert and the getters take three.
      for (int i = 0; i < 4; ++i) r.v[i] = record.c.values[i];
      return r;
    }
    case kAIPatternColorKind:
    case kAIGradientColorKind: return r;
    default:
      if (hasLab) {
        r.model = Model::Lab;
        for (int i = 0; i < 3; ++i) r.v[i] = lab[i];
      } else if (hasHSB) {
        r.model = Model::HSB;
        for (int i = 0; i < 3; ++i) r.v[i] = hsb[i];
      }
      return r;
  }
}

}  // namespace

// Tells the kind of colour, which for a custom colour needs its definition from the host and can
// therefore raise. A custom colour of an undefined kind answers CMYK though readColor finds no
// values in it, so a caller about to read the CMYK fields must check the record's kind as well.
int32_t ArtColor::colorType() const {
  switch (color_.kind) {
    case kAIGrayColorKind: return ArtColorTypeGray;
    case kAIFourColorKind: return ArtColorTypeCMYK;
    case kAIPatternColorKind: return ArtColorTypePattern;
    case kAIGradientColorKind: return ArtColorTypeGradient;
    case kAIThreeColorKind: return ArtColorTypeRGB;
    case kAICustomColorKind: {
      AICustomColor record;
      customRecord(color_.c.custom.color, record);
      if (record.kind == kAICustomFourColor) return ArtColorTypeCustomCMYK;
      if (record.kind == kAICustomThreeColor) return ArtColorTypeCustomRGB;
      if (record.kind == kAICustomLabColor) return ArtColorTypeCustomLab;
      return ArtColorTypeCMYK;
    }
    default: return hasLab_ ? ArtColorTypeLab : hasHSB_ ? ArtColorTypeHSB : ArtColorTypeNone;
  }
}

// An empty string means that the colour is not custom, is of an undefined kind, or that the suite
// is missing; a refusal by the host is raised instead. Comparison relies on this: two plain
// colours both have an empty name.
std::string ArtColor::customName() const {
  if (color_.kind != kAICustomColorKind) return std::string();
  const int32_t type = colorType();
  if (type != ArtColorTypeCustomRGB && type != ArtColorTypeCustomCMYK && type != ArtColorTypeCustomLab)
    return std::string();
  const AICustomColorSuite* custom = customColorSuite();
  ai::UnicodeString name;
  if (!custom) return std::string();
  raiseRefused(custom->GetCustomColorName(color_.c.custom.color, name));
  return fromUnicodeString(name);
}

// The host gets Lab and HSB colours as RGB, since here they exist only beside the record. The
// range test relies on the host's none kind lying outside gray to three-colour; otherwise such a
// colour would reach the host as none.
AIColor ArtColor::hostColor() const {
  const bool hostKind = color_.kind >= kAIGrayColorKind && color_.kind <= kAIThreeColorKind;
  if (!hostKind && (hasLab_ || hasHSB_)) return asRGB().color_;
  return color_;
}

// Without the conversion suite each getter answers the none colour's values
// for its model, as for a colour that has none; the host's refusal of a
// conversion is raised (see convert).

double ArtColor::gray() const {
  const Reading r = readColor(color_, hasLab_, lab_, hasHSB_, hsb_);
  double out = 0;
  switch (r.model) {
    case Model::Gray: return sample(r.v[0]);
    case Model::CMYK:
    // The host's gray counts light and this class's counts ink, hence 1 - out: a host gray of 0.25
    // is a level of 0.75. The fallback 1.0 is black.
    case Model::CustomCMYK: return convert(kAICMYKSpace, r.v, kAIGraySpace, &out, 0) ? sample(1 - out) : 1.0;
    case Model::RGB:
    case Model::CustomRGB: return convert(kAIRGBSpace, r.v, kAIGraySpace, &out, 0) ? sample(1 - out) : 1.0;
    case Model::Lab:
    case Model::CustomLab:
      // Lab cannot go to the host without a document, so it goes through rgb's built-in formula
      // first. The second call meets a plain RGB colour and ends there.
      if (!hasDocument()) return asRGB().gray();
      return convert(kAILabSpace, r.v, kAIGraySpace, &out, 0) ? sample(1 - out) : 1.0;
    case Model::HSB: return asRGB().gray();
    default: return 1.0;
  }
}

void ArtColor::rgb(double& red, double& green, double& blue) const {
  const Reading r = readColor(color_, hasLab_, lab_, hasHSB_, hsb_);
  double out[3] = {0, 0, 0};
  bool converted = false;
  switch (r.model) {
    case Model::Gray: {
      // A gray is handed over as black ink alone, so a level of 0.3 becomes CMYK (0, 0, 0, 0.3).
      const double ink[4] = {0, 0, 0, r.v[0]};
      converted = convert(kAICMYKSpace, ink, kAIRGBSpace, out, 1);
      break;
    }
    case Model::CMYK:
    case Model::CustomCMYK: converted = convert(kAICMYKSpace, r.v, kAIRGBSpace, out, 0); break;
    case Model::RGB:
    case Model::CustomRGB:
      // Rounded to the host's sample precision, so that values read directly are as coarse as
      // converted ones.
      red = sample(r.v[0]), green = sample(r.v[1]), blue = sample(r.v[2]);
      return;
    case Model::Lab:
    case Model::CustomLab:
      if (!hasDocument()) {
        __labToRGB(r.v[0], r.v[1], r.v[2], red, green, blue);
        return;
      }
      converted = convert(kAILabSpace, r.v, kAIRGBSpace, out, 0);
      break;
    case Model::HSB: hsbToRGB(r.v[0], r.v[1], r.v[2], red, green, blue); return;
    default: break;
  }
  // Reached for a colour without values and for a missing conversion suite; both answer black.
  if (!converted) return setNone3(red, green, blue);
  red = out[0], green = out[1], blue = out[2];
}

void ArtColor::lab(double& l, double& a, double& b) const {
  const Reading r = readColor(color_, hasLab_, lab_, hasHSB_, hsb_);
  // The document is asked for only where it changes the path. None needs no conversion, and HSB
  // turns into RGB first, whose own call of lab asks then.
  const bool document = r.model != Model::None && r.model != Model::HSB && hasDocument();
  double out[3] = {0, 0, 0};
  bool converted = false;
  switch (r.model) {
    case Model::Gray: {
      if (!document) {
        // The level is ink, so a level of 0.3 becomes light 0.7 in all three channels and a
        // neutral Lab colour.
        const double light = 1 - r.v[0];
        return __rgbToLab(light, light, light, l, a, b);
      }
      const double ink[4] = {0, 0, 0, r.v[0]};
      converted = convert(kAICMYKSpace, ink, kAILabSpace, out, 1);
      break;
    }
    case Model::CMYK:
    case Model::CustomCMYK:
      // CMYK has no built-in formula: the host converts it to RGB, and the second call takes that
      // to Lab with __rgbToLab.
      if (!document) return asRGB().lab(l, a, b);
      converted = convert(kAICMYKSpace, r.v, kAILabSpace, out, 0);
      break;
    case Model::RGB:
    case Model::CustomRGB:
      if (!document) return __rgbToLab(r.v[0], r.v[1], r.v[2], l, a, b);
      converted = convert(kAIRGBSpace, r.v, kAILabSpace, out, 0);
      break;
    case Model::Lab:
    case Model::CustomLab:
      if (!document) {
        l = r.v[0], a = r.v[1], b = r.v[2];
        return;
      }
      out[0] = r.v[0], out[1] = r.v[1], out[2] = r.v[2];
      converted = true;
      break;
    case Model::HSB: return asRGB().lab(l, a, b);
    default: break;
  }
  if (!converted) return setNone3(l, a, b);
  l = sample(out[0]), a = sample(out[1]), b = sample(out[2]);
}

// A colour made from HSB gives back its stored values unrounded. Any other goes through rgb, so a
// colour without values answers as black: hue 0, saturation 0, brightness 0.
void ArtColor::hsb(double& hue, double& saturation, double& brightness) const {
  if (colorType() == ArtColorTypeHSB) {
    hue = hsb_[0], saturation = hsb_[1], brightness = hsb_[2];
    return;
  }
  double r = 0, g = 0, b = 0;
  rgb(r, g, b);
  const double max = std::max(r, std::max(g, b));
  const double min = std::min(r, std::min(g, b));
  const double d = max - min;
  brightness = max;
  // A gray, black included, has no hue. Leaving here also keeps the divisions below away from a
  // spread of 0.
  if (d <= 0) {
    hue = saturation = 0;
    return;
  }
  saturation = d / max;
  // The largest channel picks a third of the wheel, and the difference of the other two gives the
  // place in it. For (0.6, 0.8, 0.4) d is 0.4, the saturation 0.5 and h = (0.4 - 0.6) / 0.4 + 2 =
  // 1.5, so 90 degrees. With red largest and blue above green h is negative; normalizing brings it
  // into the turn.
  const double h = r >= max ? (g - b) / d : g >= max ? (b - r) / d + 2 : (r - g) / d + 4;
  hue = geo::Angle(h * 60, geo::Angle::Degrees).normalized().radians();
}

void ArtColor::cmyk(double& cyan, double& magenta, double& yellow, double& black) const {
  const Reading r = readColor(color_, hasLab_, lab_, hasHSB_, hsb_);
  double out[4] = {0, 0, 0, 1};
  bool converted = false;
  switch (r.model) {
    case Model::Gray: {
      // Gray stands as black ink here too and still passes through the host, so without the
      // conversion suite a gray of any level answers full black.
      const double ink[4] = {0, 0, 0, r.v[0]};
      converted = convert(kAICMYKSpace, ink, kAICMYKSpace, out, 0);
      break;
    }
    case Model::CMYK:
    case Model::CustomCMYK:
      for (int i = 0; i < 4; ++i) out[i] = r.v[i];
      converted = true;
      break;
    case Model::RGB:
    case Model::CustomRGB: converted = convert(kAIRGBSpace, r.v, kAICMYKSpace, out, 0); break;
    case Model::Lab:
    case Model::CustomLab:
      // The built-in route is Lab to RGB; the host then does RGB to CMYK, which is not made to
      // wait for a document.
      if (!hasDocument()) {
        double rgbValues[3];
        __labToRGB(r.v[0], r.v[1], r.v[2], rgbValues[0], rgbValues[1], rgbValues[2]);
        return fromRGB(rgbValues[0], rgbValues[1], rgbValues[2]).cmyk(cyan, magenta, yellow, black);
      }
      converted = convert(kAILabSpace, r.v, kAICMYKSpace, out, 0);
      break;
    case Model::HSB: return asRGB().cmyk(cyan, magenta, yellow, black);
    default: break;
  }
  // In CMYK black is full black ink, not four zeros, which would be white. That is why setNone3
  // does not serve here.
  if (!converted) {
    cyan = magenta = yellow = 0;
    black = 1;
    return;
  }
  cyan = sample(out[0]), magenta = sample(out[1]), yellow = sample(out[2]), black = sample(out[3]);
}

// --- Conversions ----------------------------------------------------------------

ArtColor ArtColor::asGray() const { return ArtColor(gray()); }

// The result is always a plain RGB colour: a custom colour loses its name and tint, and none, a
// pattern or a gradient becomes black.
ArtColor ArtColor::asRGB() const {
  double r = 0, g = 0, b = 0;
  rgb(r, g, b);
  return fromRGB(r, g, b);
}

ArtColor ArtColor::asLab() const {
  double l = 0, a = 0, b = 0;
  lab(l, a, b);
  return fromLab(l, a, b);
}

ArtColor ArtColor::asHSB() const {
  double h = 0, s = 0, v = 0;
  hsb(h, s, v);
  return fromHSB(h, s, v);
}

ArtColor ArtColor::asCMYK() const {
  double c = 0, m = 0, y = 0, k = 0;
  cmyk(c, m, y, k);
  return ArtColor(c, m, y, k);
}

// --- Paint styles -------------------------------------------------------------

ArtColor::GradientStyle::GradientStyle() : gradient(nullptr), length(0), highlightLength(0) {}

// The gradient's copy is made last, once nothing else can fail, so that no
// copy is left without its owner.
ArtColor::GradientStyle::GradientStyle(const GradientStyle& other)
    : gradient(nullptr), origin(other.origin), angle(other.angle), length(other.length), matrix(other.matrix),
      highlightAngle(other.highlightAngle), highlightLength(other.highlightLength) {
  if (other.gradient) gradient = other.gradient->clone();
}

// A style owns its gradient wrapper; the copy constructor clones it so that two styles never
// delete the same one.
ArtColor::GradientStyle::~GradientStyle() { delete gradient; }

// The origin is geometry and crosses at the document's scale; the length
// and the matrix pass as the host keeps them.
ArtColor::GradientStyle ArtColor::gradientStyle() const {
  GradientStyle style;
  if (color_.kind != kAIGradientColorKind) return style;
  const AIGradientPaint& paint = color_.c.gradient;
  // Owned by the style from here on, so an exception in a later line deletes it with the style.
  // For a colour that is no gradient the pointer stays null.
  style.gradient = new Gradient(paint.gradient);
  style.origin = artboardPointFromHost(paint.origin, documentScaleFactor());
  style.angle = geo::Angle(paint.angle, geo::Angle::Degrees);
  style.length = paint.length;
  style.matrix = TransformMatrix(paint.matrix.a, paint.matrix.b, paint.matrix.c, paint.matrix.d, paint.matrix.tx,
                                 paint.matrix.ty);
  style.highlightAngle = geo::Angle(paint.highlightAngle, geo::Angle::Degrees);
  style.highlightLength = paint.highlightLength;
  return style;
}

ArtColor::PatternStyle::PatternStyle() : pattern(nullptr), shiftDistance(0), scale(0, 0), reflect(false) {}

// The pattern's copy is made last, as the gradient's of a gradient style.
ArtColor::PatternStyle::PatternStyle(const PatternStyle& other)
    : pattern(nullptr), shiftDistance(other.shiftDistance), shiftAngle(other.shiftAngle), scale(other.scale),
      rotation(other.rotation), reflect(other.reflect), reflectAngle(other.reflectAngle),
      shearAngle(other.shearAngle), shearAxis(other.shearAxis), matrix(other.matrix) {
  if (other.pattern) pattern = other.pattern->clone();
}

ArtColor::PatternStyle::~PatternStyle() { delete pattern; }

ArtColor::PatternStyle ArtColor::patternStyle() const {
  PatternStyle style;
  if (color_.kind != kAIPatternColorKind) return style;
  const AIPatternPaint& paint = color_.c.pattern;
  auto degrees = [](double value) { return geo::Angle(value, geo::Angle::Degrees); };
  style.pattern = new Pattern(paint.pattern);
  style.shiftDistance = paint.shiftDistance;
  style.shiftAngle = degrees(paint.shiftAngle);
  // The host's scale is divided by 100 to make a factor: 150 becomes 1.5. The angles of the paint
  // are in degrees.
  style.scale = geo::Size(paint.scale.h / 100, paint.scale.v / 100);
  style.rotation = degrees(paint.rotation);
  style.reflect = paint.reflect != 0;
  style.reflectAngle = degrees(paint.reflectAngle);
  style.shearAngle = degrees(paint.shearAngle);
  style.shearAxis = degrees(paint.shearAxis);
  style.matrix = TransformMatrix(paint.matrix.a, paint.matrix.b, paint.matrix.c, paint.matrix.d, paint.matrix.tx,
                                 paint.matrix.ty);
  return style;
}

// --- Custom colours ---------------------------------------------------------

bool ArtColor::customDefinition(const std::string& name, uint16_t flags, AICustomColor& record) const {
  // Tested before the record is touched: an empty or reserved name leaves it as it was, and the
  // caller must not use it after false.
  if (name.empty() || isReservedName(name)) return false;
  std::memset(&record, 0, sizeof record);
  record.flags = flags;
  switch (colorType()) {
    case ArtColorTypeGray: {
      // A gray is defined as RGB with three equal channels of light: a level of 0.25 gives 0.75
      // for each.
      const double light = 1 - color_.c.gray.level;
      record.kind = kAICustomThreeColor;
      record.c.rgb = AIThreeColorValues{light, light, light};
      return true;
    }
    case ArtColorTypeRGB:
      record.kind = kAICustomThreeColor;
      record.c.rgb = color_.c.rgb;
      return true;
    case ArtColorTypeCustomRGB:
    case ArtColorTypeHSB:
      record.kind = kAICustomThreeColor;
      // These two have no RGB fields in the record (one holds a handle, the other only its flag
      // and values), so the getter supplies them.
      rgb(record.c.rgb.red, record.c.rgb.green, record.c.rgb.blue);
      return true;
    case ArtColorTypeCMYK:
      // A custom colour of an undefined kind reads as CMYK but has no values
      // to define a new colour with.
      if (color_.kind != kAIFourColorKind) return false;
      record.kind = kAICustomFourColor;
      record.c.cmyk = color_.c.cmyk;
      return true;
    case ArtColorTypeCustomCMYK:
      record.kind = kAICustomFourColor;
      cmyk(record.c.cmyk.cyan, record.c.cmyk.magenta, record.c.cmyk.yellow, record.c.cmyk.black);
      return true;
    case ArtColorTypeLab:
    case ArtColorTypeCustomLab:
      record.kind = kAICustomLabColor;
      lab(record.c.lab.l, record.c.lab.a, record.c.lab.b);
      return true;
    // None, patterns and gradients have no values to define a custom colour with.
    default: return false;
  }
}

// Replaces the whole colour. The record is cleared first so that nothing of the former kind stays
// in the union, and the flags are dropped with it. A definition based on the old colour must
// therefore be taken before this call.
void ArtColor::becomeCustom(AICustomColorHandle handle, double tint) {
  std::memset(&color_, 0, sizeof color_);
  color_.kind = kAICustomColorKind;
  color_.c.custom.color = handle;
  color_.c.custom.tint = tint;
  hasLab_ = hasHSB_ = false;
}

// kNoErr does not prove that the colour was made: it is also the answer when the suite is missing.
AIErr ArtColor::createCustom(const std::string& name, const AICustomColor& record, double tint) {
  const AICustomColorSuite* custom = customColorSuite();
  AICustomColorHandle handle = nullptr;
  AIErr refused = kNoErr;
  // The colour changes only when the host made the custom colour: a refused
  // creation leaves it as it was instead of pointing at no colour.
  if (!custom || !keptAnswer(custom->NewCustomColor(&record, toUnicodeString(name), &handle), &refused) || !handle)
    return refused;
  becomeCustom(handle, tint);
  return kNoErr;
}

// A colour the host does not make stays as it was: the caller tells by its
// type (the handle's makeCustom answers false).
void ArtColor::makeCustom(const std::string& name, double tint, uint16_t flags) {
  AICustomColor record;
  if (customDefinition(name, flags, record)) static_cast<void>(createCustom(name, record, tint));
}

namespace {

// The current document's custom colour named `name` with the definition of
// `wanted` (the same kind and flags, the values within the tolerance); null
// when it has none. The host's refusal of any answer on the way is raised:
// a search that passed over a colour it could not read would make a second
// colour of the user's name.
AICustomColorHandle findCustom(const std::string& name, const AICustomColor& wanted) {
  const AICustomColorSuite* custom = customColorSuite();
  ASInt32 count = 0;
  if (!custom || !custom->CountCustomColors || !custom->GetNthCustomColor) return nullptr;
  raiseRefused(custom->CountCustomColors(&count));
  // Only CMYK uses the fourth value; for RGB and Lab it is left out of the comparison.
  const int used = wanted.kind == kAICustomFourColor ? 4 : 3;
  for (ASInt32 i = 0; i < count; ++i) {
    AICustomColorHandle handle = nullptr;
    AICustomColor record;
    raiseRefused(custom->GetNthCustomColor(i, &handle));
    if (!handle || !customRecord(handle, record)) continue;
    // Kind, flags and values come first and the name last, so the host is asked for a name only
    // when the definition already fits. A colour of the same name with other values is no match.
    if (record.kind != wanted.kind || record.flags != wanted.flags) continue;
    bool same = true;
    for (int v = 0; v < used && same; ++v) same = utils::approxEqual(record.c.values[v], wanted.c.values[v], kTolerance);
    if (!same) continue;
    ai::UnicodeString stored;
    raiseRefused(custom->GetCustomColorName(handle, stored));
    if (fromUnicodeString(stored) == name) return handle;
  }
  return nullptr;
}

}  // namespace

// Like makeCustom, but shares a custom colour that already has this name and definition, and
// raises the host's refusal to make a new one. With a name or colour that customDefinition does
// not accept, the colour stays unchanged and nothing is raised.
void ArtColor::useCustom(const std::string& name, double tint, uint16_t flags) {
  AICustomColor record;
  if (!customDefinition(name, flags, record)) return;
  if (AICustomColorHandle existing = findCustom(name, record))
    becomeCustom(existing, tint);
  else
    raiseRefused(createCustom(name, record, tint));
}

// 0 is the answer for a colour that is not custom and for a missing suite, as well as for a custom
// colour without flags.
uint16_t ArtColor::customFlags() const {
  if (color_.kind != kAICustomColorKind) return 0;
  AICustomColor record;
  return customRecord(color_.c.custom.color, record) ? record.flags : 0;
}

double ArtColor::tint() const { return color_.kind == kAICustomColorKind ? color_.c.custom.tint : 0; }

// What a colour well paints: only shown, so a colour the host will not
// convert or define shows as black rather than raising in the painting.
uint32_t ArtColor::packedRGB() const {
  try {
    switch (colorType()) {
      case ArtColorTypeGray: {
        // Gray and RGB are painted from the record's own values without a host conversion, so they
        // can be shown even when the host would refuse one. The other models go through rgb.
        const double light = 1 - color_.c.gray.level;
        return Color(light, light, light, 1).packedRGB();
      }
      case ArtColorTypeRGB: return Color(color_.c.rgb.red, color_.c.rgb.green, color_.c.rgb.blue, 1).packedRGB();
      case ArtColorTypeCMYK:
      case ArtColorTypeLab:
      case ArtColorTypeHSB:
      case ArtColorTypeCustomRGB:
      case ArtColorTypeCustomCMYK:
      case ArtColorTypeCustomLab: {
        double r = 0, g = 0, b = 0;
        rgb(r, g, b);
        return Color(r, g, b, 1).packedRGB();
      }
      // None, patterns and gradients answer 0, the same as a refusal.
      default: return 0;
    }
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl.
    return 0;
  }
}

// --- Comparison ---------------------------------------------------------------

namespace {

bool allWithin(const double* x, const double* y, int count) {
  for (int i = 0; i < count; ++i)
    if (!utils::approxEqual(x[i], y[i], kTolerance)) return false;
  return true;
}

// A hue is an angle: hues a whole turn apart (-90 and 270 degrees, 0 and 360)
// are one hue.
bool sameHue(double a, double b) {
  // A hue that is not finite has no difference that could be taken round the circle, so the two
  // are compared as plain numbers.
  if (!std::isfinite(a) || !std::isfinite(b)) return utils::approxEqual(a, b, kTolerance);
  // The signed form puts a difference just below a whole turn close to 0 from below, and the
  // absolute value then accepts it: 0 and 359.99999999 degrees are one hue.
  return std::fabs(geo::Angle(a - b, geo::Angle::Radians).normalizedSigned().radians()) <= kTolerance;
}

}  // namespace

// The types must agree before the values count, so a plain RGB colour never equals a custom one of
// the same channels. Reading custom colours asks the host, so a comparison can raise.
bool ArtColor::operator==(const ArtColor& other) const {
  const int32_t type = colorType();
  if (type != other.colorType()) return false;
  double x[4] = {0, 0, 0, 0};
  double y[4] = {0, 0, 0, 0};
  switch (type) {
    case ArtColorTypeNone: return true;
    case ArtColorTypeGray: return utils::approxEqual(gray(), other.gray(), kTolerance);
    case ArtColorTypeRGB:
    case ArtColorTypeCustomRGB:
      rgb(x[0], x[1], x[2]);
      other.rgb(y[0], y[1], y[2]);
      // For plain RGB both names are empty, so the values alone decide; custom colours must also
      // have the same name.
      return allWithin(x, y, 3) && customName() == other.customName();
    case ArtColorTypeCMYK:
    case ArtColorTypeCustomCMYK:
      cmyk(x[0], x[1], x[2], x[3]);
      other.cmyk(y[0], y[1], y[2], y[3]);
      return allWithin(x, y, 4) && customName() == other.customName();
    case ArtColorTypeLab:
    case ArtColorTypeCustomLab:
      lab(x[0], x[1], x[2]);
      other.lab(y[0], y[1], y[2]);
      return allWithin(x, y, 3) && customName() == other.customName();
    case ArtColorTypeHSB:
      hsb(x[0], x[1], x[2]);
      other.hsb(y[0], y[1], y[2]);
      // The hue is compared as an angle; `x + 1` passes saturation and brightness on as ordinary
      // numbers.
      return sameHue(x[0], y[0]) && allWithin(x + 1, y + 1, 2);
    // Patterns, like gradients below, are compared by the host's handle and not by their content.
    case ArtColorTypePattern: return color_.c.pattern.pattern == other.color_.c.pattern.pattern;
    case ArtColorTypeGradient: return color_.c.gradient.gradient == other.color_.c.gradient.gradient;
    default: return false;
  }
}

bool ArtColor::operator!=(const ArtColor& other) const { return !(*this == other); }

}  // namespace aip
}  // namespace qdn
