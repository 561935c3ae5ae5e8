#include "vhColorConversion.h"

#include <algorithm>
#include <cmath>

#include "vhHost.h"
#include "vhPaint.h"

// The host's own conversions. Every space converts through RGB (0 .. 1 per
// channel):
//   gray (1 = white) to RGB: (g, g, g); RGB to gray: 0.299 r + 0.587 g + 0.114 b
//   CMYK to RGB: (1 - c)(1 - k), (1 - m)(1 - k), (1 - y)(1 - k)
//   RGB to CMYK: k = 1 - max(r, g, b); c = (1 - r - k) / (1 - k), and so on
//                (c = m = y = 0 for black)
//   Lab and RGB: the D65 formulas over RGB of gamma 2.19921875:
//     Lab to XYZ: fy = (L + 16) / 116, fx = a / 500 + fy, fz = fy - b / 200;
//                 t = f^3 above 0.008856, else (f - 16/116) / 7.787;
//                 X = 0.95047 tx, Y = ty, Z = 1.08883 tz
//     XYZ to RGB: r = 2.04137 X - 0.56495 Y - 0.34469 Z,
//                 g = -0.96927 X + 1.87601 Y + 0.04156 Z,
//                 b = 0.01345 X - 0.11839 Y + 1.01541 Z, each c^(1 / 2.19921875)
//                 (negative values count as 0)
//     RGB to Lab: the inverse, with X = (0.57667 r + 0.18555 g + 0.18819 b) / 0.95047,
//                 Y = 0.29738 r + 0.62735 g + 0.07527 b,
//                 Z = (0.02703 r + 0.07069 g + 0.99110 b) / 1.08883 over linear r, g, b;
//                 f = t^(1/3) above 0.008856, else 7.787 t + 16/116;
//                 L = 116 fy - 16, a = 500 (fx - fy), b = 200 (fy - fz)
// A conversion within one space keeps the values. Results are clamped into
// their ranges.

namespace vhost {
namespace {

constexpr double kGamma = 2.19921875;

int componentCount(int space) {
  switch (space) {
    case kAIGraySpace: return 1;
    case kAIRGBSpace:
    case kAILabSpace: return 3;
    case kAICMYKSpace: return 4;
    default: return 0;
  }
}

void toRGB(int from, const double* in, double* rgb) {
  switch (from) {
    case kAIGraySpace: rgb[0] = rgb[1] = rgb[2] = in[0]; break;
    case kAICMYKSpace:
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - in[i]) * (1 - in[3]);
      break;
    case kAILabSpace: {
      const double fy = (in[0] + 16) / 116;
      const double fx = in[1] / 500 + fy;
      const double fz = fy - in[2] / 200;
      auto t = [](double f) { return f * f * f > 0.008856 ? f * f * f : (f - 16.0 / 116) / 7.787; };
      const double x = t(fx) * 0.95047, y = t(fy), z = t(fz) * 1.08883;
      const double linear[3] = {2.04137 * x - 0.56495 * y - 0.34469 * z, -0.96927 * x + 1.87601 * y + 0.04156 * z,
                                0.01345 * x - 0.11839 * y + 1.01541 * z};
      for (int i = 0; i < 3; ++i) rgb[i] = std::pow(std::max(linear[i], 0.0), 1 / kGamma);
      break;
    }
    default:
      for (int i = 0; i < 3; ++i) rgb[i] = in[i];
      break;
  }
}

void fromRGB(const double* rgb, int to, double* out) {
  switch (to) {
    case kAIGraySpace: out[0] = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; break;
    case kAICMYKSpace: {
      const double k = 1 - std::max(rgb[0], std::max(rgb[1], rgb[2]));
      for (int i = 0; i < 3; ++i) out[i] = k < 1 ? (1 - rgb[i] - k) / (1 - k) : 0;
      out[3] = k;
      break;
    }
    case kAILabSpace: {
      double linear[3];
      for (int i = 0; i < 3; ++i) linear[i] = std::pow(std::max(rgb[i], 0.0), kGamma);
      auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
      const double fx = f((0.57667 * linear[0] + 0.18555 * linear[1] + 0.18819 * linear[2]) / 0.95047);
      const double fy = f(0.29738 * linear[0] + 0.62735 * linear[1] + 0.07527 * linear[2]);
      const double fz = f((0.02703 * linear[0] + 0.07069 * linear[1] + 0.99110 * linear[2]) / 1.08883);
      out[0] = 116 * fy - 16;
      out[1] = 500 * (fx - fy);
      out[2] = 200 * (fy - fz);
      break;
    }
    default:
      for (int i = 0; i < 3; ++i) out[i] = rgb[i];
      break;
  }
}

}  // namespace

bool convertSample(int from, const AISampleComponent* source, int to, AISampleComponent* destination,
                   bool& inGamut) {
  const int inCount = componentCount(from);
  const int outCount = componentCount(to);
  if (!inCount || !outCount || !source || !destination) return false;
  double in[4] = {0, 0, 0, 0};
  double out[4] = {0, 0, 0, 0};
  for (int i = 0; i < inCount; ++i) in[i] = source[i];
  if (from == to) {
    std::copy(in, in + 4, out);
  } else {
    double rgb[3];
    toRGB(from, in, rgb);
    fromRGB(rgb, to, out);
  }
  inGamut = true;
  for (int i = 0; i < outCount; ++i) {
    const bool labAxis = to == kAILabSpace && i > 0;
    const double lo = labAxis ? -128 : 0;
    const double hi = to == kAILabSpace ? (i == 0 ? 100 : 127) : 1;
    double value = out[i];
    if (std::isnan(value)) value = lo;
    const double clamped = std::min(std::max(value, lo), hi);
    if (clamped != out[i]) inGamut = false;
    destination[i] = static_cast<AISampleComponent>(clamped);
  }
  return true;
}

bool paintRGB(const Paint& paint, double rgb[3]) {
  switch (paint.kind) {
    case Paint::kGray: {
      const double light[1] = {1 - paint.values[0]};
      toRGB(kAIGraySpace, light, rgb);
      return true;
    }
    case Paint::kCMYK: toRGB(kAICMYKSpace, paint.values, rgb); return true;
    case Paint::kRGB: toRGB(kAIRGBSpace, paint.values, rgb); return true;
    case Paint::kCustom: {
      const CustomColor* custom = CustomColor::find(paint.custom);
      if (!custom) return false;
      const int space = custom->kind == CustomColor::kCMYK  ? kAICMYKSpace
                        : custom->kind == CustomColor::kRGB ? kAIRGBSpace
                                                            : kAILabSpace;
      toRGB(space, custom->values, rgb);
      return true;
    }
    default: return false;
  }
}

std::vector<ColorConversionCall>& colorConversionLog() {
  static auto* log = [] {
    auto* made = new std::vector<ColorConversionCall>;
    Host::instance().addResetHook([made] { made->clear(); });
    return made;
  }();
  return *log;
}

}  // namespace vhost
