/*
 * Keeps a colour as four public doubles beside an owned internal colour. The doubles are the
 * truth: callers may change them at any time, and syncedImpl copies them into the internal colour
 * whenever that is needed. Lightening and darkening start from that refreshed copy and build a new
 * opaque colour, either by moving a gray's single value or by a round trip through hue, saturation
 * and lightness.
 */
#include "qdncoreColor.h"

#include <cmath>

#include "qdnaipColor.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace core {

namespace {

// Channels closer than this count as one gray.
constexpr double kGrayTolerance = 0.001;
constexpr double kHueTolerance = 1e-14;

struct Hsl {
  double h;  // 0 to 1
  double s;
  double l;
};

// Orange (1, 0.5, 0) gives l = 0.5, d = 1 and s = 1; red is the largest channel, so h = 0.5 / 6,
// about 0.083.
Hsl __rgbToHsl(double r, double g, double b) {
  double max = std::fmax(r, std::fmax(g, b)), min = std::fmin(r, std::fmin(g, b));
  Hsl hsl{0, 0, (max + min) * 0.5};
  // A gray has no hue, and leaving here avoids dividing by a zero d below.
  if (max == min) return hsl;
  double d = max - min;
  hsl.s = hsl.l > 0.5 ? d / (2 - max - min) : d / (max + min);
  if (utils::approxEqual(max, r, kHueTolerance))
    hsl.h = (g - b) / d + (g < b ? 6 : 0);
  else if (utils::approxEqual(max, g, kHueTolerance))
    hsl.h = (b - r) / d + 2;
  else if (utils::approxEqual(max, b, kHueTolerance))
    hsl.h = (r - g) / d + 4;
  // The branches above place the hue on a scale of six sectors; the 6 added in the red case keeps
  // it from going negative.
  hsl.h /= 6;
  return hsl;
}

// One channel from the hue: `t` is the hue shifted by up to a third either way, so a single wrap
// brings it back into 0 to 1.
double __hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

Color __hslToColor(const Hsl& hsl) {
  if (hsl.s <= 0) return Color(hsl.l, hsl.l, hsl.l, 1);
  // `q` is the highest channel and `p` the lowest. For h = 1/12, s = 1, l = 0.5 they are 1 and 0,
  // and the three shifted hues give back orange (1, 0.5, 0).
  double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
  double p = 2 * hsl.l - q;
  return Color(__hueToChannel(p, q, hsl.h + 1.0 / 3), __hueToChannel(p, q, hsl.h),
               __hueToChannel(p, q, hsl.h - 1.0 / 3), 1);
}

// Lightening moves towards 1 by the factor, darkening towards 0.
double shifted(double v, double factor, bool lighter) {
  return lighter ? v + (1 - v) * factor : (1 - factor) * v;
}

Color shiftedColor(const aip::Color& c, double factor, bool lighter) {
  // Written as a negated test so that a NaN factor also becomes 0.
  if (!(factor > 0)) factor = 0;
  if (factor > 1) factor = 1;
  if (std::fabs(c.r - c.g) < kGrayTolerance && std::fabs(c.g - c.b) < kGrayTolerance) {
    double v = shifted(c.r, factor, lighter);
    return Color(v, v, v, 1);
  }
  Hsl hsl = __rgbToHsl(c.r, c.g, c.b);
  // Only lightness moves, so hue and saturation carry over: 0.5 lightened by 0.2 becomes 0.6,
  // darkened by 0.2 becomes 0.4.
  hsl.l = shifted(hsl.l, factor, lighter);
  return __hslToColor(hsl);
}

}  // namespace

Color::Color() : red(0), green(0), blue(0), alpha(1), impl_(new aip::Color()) {}

Color::Color(double red, double green, double blue, double alpha)
    : red(red), green(green), blue(blue), alpha(alpha),
      impl_(new aip::Color(red, green, blue, alpha)) {}

Color::Color(const Color& c)
    : red(c.red), green(c.green), blue(c.blue), alpha(c.alpha),
      impl_(new aip::Color(c.red, c.green, c.blue, c.alpha)) {}

Color::Color(const aip::Color& c)
    : red(c.r), green(c.g), blue(c.b), alpha(c.a), impl_(new aip::Color(c)) {}

Color::~Color() { delete impl_; }

Color Color::lighten(double factor) const { return shiftedColor(syncedImpl(), factor, true); }

Color Color::darken(double factor) const { return shiftedColor(syncedImpl(), factor, false); }

// The internal colour is left stale on purpose; the next syncedImpl rewrites it from the channels.
Color& Color::operator=(const Color& c) {
  red = c.red;
  green = c.green;
  blue = c.blue;
  alpha = c.alpha;
  return *this;
}

bool Color::operator==(const Color& c) const {
  return utils::relativelyEqual(red, c.red) && utils::relativelyEqual(green, c.green) &&
         utils::relativelyEqual(blue, c.blue) && utils::relativelyEqual(alpha, c.alpha);
}

bool Color::operator!=(const Color& c) const { return !(*this == c); }

// The reference points into this object: it lasts as long as the colour does, and a later call
// overwrites what it shows.
const aip::Color& Color::syncedImpl() const {
  *impl_ = aip::Color(red, green, blue, alpha);
  return *impl_;
}

Color Color::black() { return Color(0, 0, 0, 1); }

Color Color::opaqueRed() { return Color(1, 0, 0, 1); }

}  // namespace core
}  // namespace qdn
