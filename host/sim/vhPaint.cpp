#include "vhPaint.h"

#include <AIArt.h>

#include "vhArt.h"
#include "vhReport.h"

namespace vhost {

// Each table outlives every object of its kind.
HandleTable<CustomColor, AICustomColorHandle>& CustomColor::table() {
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
Pattern::Pattern(std::string n, bool isSymbol)
    : name(std::move(n)), symbol(isSymbol), kind(isSymbol ? 30 : 10), handle_(table().add(this)),
      art_(std::make_unique<Art>(kGroupArt)) {}
Pattern::~Pattern() {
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

std::string paintText(const Paint& paint) {
  switch (paint.kind) {
    case Paint::kGray: return "gray(" + shortNumber(paint.values[0]) + ")";
    case Paint::kRGB: return "rgb(" + shortNumbers(paint.values, 3) + ")";
    case Paint::kCMYK: return "cmyk(" + shortNumbers(paint.values, 4) + ")";
    case Paint::kCustom: {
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
