/*
 * Carries paint between the simulation's own record, the host's colour record and dump text, and
 * gives each definition that paint can name a handle. A custom colour, gradient, pattern or style
 * enters its kind's table when it is constructed and leaves it when destroyed. A paint holds the
 * handle and not the object, so it can outlast its definition; the name is looked up only when the
 * text is written. The two conversions mirror each other and have to be changed together.
 */
#include "vhPaint.h"

#include <AIArt.h>

#include <cstring>

#include "vhArt.h"
#include "vhReport.h"

namespace vhost {

// Each table outlives every object of its kind.
HandleTable<CustomColor, AICustomColorHandle>& CustomColor::table() {
  // Made on first use and never deleted, so an object destroyed as late as program exit can still
  // take its handle out.
  static auto* table = new HandleTable<CustomColor, AICustomColorHandle>;
  return *table;
}
CustomColor::CustomColor(std::string n) : name(std::move(n)), handle_(table().add(this)) {}
CustomColor::~CustomColor() { table().remove(handle_); }
CustomColor* CustomColor::find(AICustomColorHandle handle) { return table().find(handle); }

HandleTable<Gradient, AIGradientHandle>& Gradient::table() {
  static auto* table = new HandleTable<Gradient, AIGradientHandle>;
  return *table;
}
Gradient::Gradient(std::string n) : name(std::move(n)), handle_(table().add(this)) {}
Gradient::~Gradient() { table().remove(handle_); }
Gradient* Gradient::find(AIGradientHandle handle) { return table().find(handle); }

HandleTable<Pattern, AIPatternHandle>& Pattern::table() {
  static auto* table = new HandleTable<Pattern, AIPatternHandle>;
  return *table;
}
// The constructor argument also fixes the kind: 30 for a symbol, 10 for a pattern. The art starts
// as an empty group of its own.
Pattern::Pattern(std::string n, bool isSymbol)
    : name(std::move(n)), symbol(isSymbol), kind(isSymbol ? 30 : 10), handle_(table().add(this)),
      art_(std::make_unique<Art>(kGroupArt)) {}
Pattern::~Pattern() {
  // The art goes while the handle still resolves. Left to the member's own destruction, it would
  // go after the handle had been removed.
  art_.reset();
  table().remove(handle_);
}
Pattern* Pattern::find(AIPatternHandle handle) { return table().find(handle); }

HandleTable<ArtStyle, AIArtStyleHandle>& ArtStyle::table() {
  static auto* table = new HandleTable<ArtStyle, AIArtStyleHandle>;
  return *table;
}
ArtStyle::ArtStyle() : handle_(table().add(this)) {}
ArtStyle::~ArtStyle() { table().remove(handle_); }
ArtStyle* ArtStyle::find(AIArtStyleHandle handle) { return table().find(handle); }

AIColor toHostColor(const Paint& paint) {
  AIColor color;
  // Gray writes one field and none writes no more than the kind, so the rest of the record must
  // already be zero.
  std::memset(&color, 0, sizeof color);
  color.kind = paint.kind;
  switch (paint.kind) {
    case Paint::kGray: color.c.gray.level = paint.values[0]; break;
    case Paint::kCMYK: color.c.cmyk = {paint.values[0], paint.values[1], paint.values[2], paint.values[3]}; break;
    case Paint::kRGB: color.c.rgb = {paint.values[0], paint.values[1], paint.values[2]}; break;
    case Paint::kCustom: color.c.custom = {paint.custom, paint.values[0]}; break;
    case Paint::kGradient: {
      const GradientStyle& g = paint.gradientStyle;
      // The values fill the host's structure by position, so their order must stay that of its
      // fields.
      color.c.gradient = {paint.gradient, g.origin, g.angle, g.length, g.matrix, g.highlightAngle, g.highlightLength};
      break;
    }
    case Paint::kPattern: {
      const PatternStyle& p = paint.patternStyle;
      color.c.pattern = {paint.pattern, p.shiftDistance, p.shiftAngle, AIRealPoint{p.scaleH, p.scaleV}, p.rotation,
                         p.reflect ? 1 : 0, p.reflectAngle, p.shearAngle, p.shearAxis, p.matrix};
      break;
    }
    // A kind outside the known ones, say 9, is passed on as none.
    default: color.kind = Paint::kNone; break;
  }
  return color;
}

// Fields the kind does not use keep the defaults of Paint: a gray paint still has a pattern scale
// of 100 percent, not 0.
Paint fromHostColor(const AIColor& color) {
  Paint paint;
  paint.kind = color.kind;
  switch (color.kind) {
    case Paint::kGray: paint.values[0] = color.c.gray.level; break;
    case Paint::kCMYK:
      paint.values[0] = color.c.cmyk.cyan, paint.values[1] = color.c.cmyk.magenta;
      paint.values[2] = color.c.cmyk.yellow, paint.values[3] = color.c.cmyk.black;
      break;
    case Paint::kRGB:
      paint.values[0] = color.c.rgb.red, paint.values[1] = color.c.rgb.green, paint.values[2] = color.c.rgb.blue;
      break;
    case Paint::kCustom:
      paint.custom = color.c.custom.color;
      paint.values[0] = color.c.custom.tint;
      break;
    case Paint::kGradient: {
      const AIGradientPaint& g = color.c.gradient;
      paint.gradient = g.gradient;
      paint.gradientStyle = {g.origin, g.angle, g.length, g.matrix, g.highlightAngle, g.highlightLength};
      break;
    }
    case Paint::kPattern: {
      const AIPatternPaint& p = color.c.pattern;
      paint.pattern = p.pattern;
      // Any nonzero reflect counts as true and goes back to the host as 1.
      paint.patternStyle = {p.shiftDistance, p.shiftAngle, p.scale.h, p.scale.v, p.rotation, p.reflect != 0,
                            p.reflectAngle, p.shearAngle, p.shearAxis, p.matrix};
      break;
    }
    // Replaces the kind copied above, so an unknown one never gets into a Paint.
    default: paint.kind = Paint::kNone; break;
  }
  return paint;
}

std::string paintText(const Paint& paint) {
  switch (paint.kind) {
    case Paint::kGray: return "gray(" + shortNumber(paint.values[0]) + ")";
    case Paint::kRGB: return "rgb(" + shortNumbers(paint.values, 3) + ")";
    case Paint::kCMYK: return "cmyk(" + shortNumbers(paint.values, 4) + ")";
    case Paint::kCustom: {
      // A handle that finds no object is written as "?", with the tint still after it.
      const CustomColor* custom = CustomColor::find(paint.custom);
      return "custom(" + (custom ? custom->name : std::string("?")) + "," + shortNumber(paint.values[0]) + ")";
    }
    case Paint::kGradient: {
      const Gradient* gradient = Gradient::find(paint.gradient);
      return "gradient(" + (gradient ? gradient->name : std::string("?")) + ")";
    }
    case Paint::kPattern: {
      const Pattern* pattern = Pattern::find(paint.pattern);
      return "pattern(" + (pattern ? pattern->name : std::string("?")) + ")";
    }
    default: return "none";
  }
}

}  // namespace vhost
