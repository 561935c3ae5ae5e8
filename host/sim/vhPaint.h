// Paint of the simulated host: the colours of fills, strokes, gradient stops
// and artboards, in the kinds of the host's colour record, and the document's
// definitions that paint and art refer to by handle: custom colours,
// gradients, patterns, symbols and art styles.
#pragma once

#include <AIColor.h>
#include <AIHandleTypes.h>
#include <AITypes.h>

#include <memory>
#include <string>
#include <vector>

#include "vhHandles.h"

namespace vhost {

class Art;

// How a gradient paint lies on the art (host coordinates, y up).
struct GradientStyle {
  AIRealPoint origin{0, 0};
  double angle = 0;  // degrees
  double length = 0;
  AIRealMatrix matrix{1, 0, 0, 1, 0, 0};
  double highlightAngle = 0;  // degrees
  double highlightLength = 0;
};

// How a pattern paint tiles the art.
struct PatternStyle {
  double shiftDistance = 0;
  double shiftAngle = 0;  // degrees
  double scaleH = 100;    // percent
  double scaleV = 100;
  double rotation = 0;  // degrees
  bool reflect = false;
  double reflectAngle = 0;  // degrees
  double shearAngle = 0;
  double shearAxis = 0;
  AIRealMatrix matrix{1, 0, 0, 1, 0, 0};
};

// One paint, as the host's colour record holds it.
struct Paint {
  static constexpr int kGray = 0;
  static constexpr int kCMYK = 1;
  static constexpr int kPattern = 2;
  static constexpr int kCustom = 3;
  static constexpr int kGradient = 4;
  static constexpr int kRGB = 5;
  static constexpr int kNone = 6;

  int kind = kNone;
  // Gray: the level (0 no ink, 1 full black); CMYK: cyan, magenta, yellow,
  // black; RGB: red, green, blue; custom: the tint. All 0 .. 1.
  double values[4] = {0, 0, 0, 0};
  AICustomColorHandle custom = nullptr;
  AIGradientHandle gradient = nullptr;
  AIPatternHandle pattern = nullptr;
  GradientStyle gradientStyle;
  PatternStyle patternStyle;
};

// A named colour of the document, defined in CMYK, RGB or Lab.
class CustomColor {
 public:
  static constexpr int kCMYK = 0;
  static constexpr int kRGB = 1;
  static constexpr int kLab = 2;

  explicit CustomColor(std::string name);
  ~CustomColor();
  CustomColor(const CustomColor&) = delete;
  CustomColor& operator=(const CustomColor&) = delete;
  static CustomColor* find(AICustomColorHandle handle);
  AICustomColorHandle handle() const { return handle_; }

  std::string name;
  int kind = kCMYK;
  double values[4] = {0, 0, 0, 0};  // cyan, magenta, yellow, black; red, green, blue; or L, a, b
  ASUInt16 flags = 0;

 private:
  static HandleTable<CustomColor, AICustomColorHandle>& table();
  AICustomColorHandle handle_;
};

// One stop of a gradient: where it lies and where its ramp to the next stop
// is half way (both percent), its colour and opacity.
struct GradientStop {
  double position = 0;
  double midpoint = 50;
  Paint color;
  double opacity = 1;
};

class Gradient {
 public:
  static constexpr int kLinear = 0;
  static constexpr int kRadial = 1;

  explicit Gradient(std::string name);
  ~Gradient();
  Gradient(const Gradient&) = delete;
  Gradient& operator=(const Gradient&) = delete;
  static Gradient* find(AIGradientHandle handle);
  AIGradientHandle handle() const { return handle_; }

  std::string name;
  int type = kLinear;
  std::vector<GradientStop> stops;

 private:
  static HandleTable<Gradient, AIGradientHandle>& table();
  AIGradientHandle handle_;
};

// A pattern or a symbol: a definition whose art lies outside the layers (a
// group holding it), and the kind that decides which of the host's entry
// conversions accepts it (10, 20 or 30).
class Pattern {
 public:
  Pattern(std::string name, bool symbol);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  static Pattern* find(AIPatternHandle handle);
  AIPatternHandle handle() const { return handle_; }

  std::string name;
  bool symbol;
  int kind;
  // The group that holds the definition's art.
  Art& art() { return *art_; }
  const Art& art() const { return *art_; }

 private:
  static HandleTable<Pattern, AIPatternHandle>& table();
  AIPatternHandle handle_;
  std::unique_ptr<Art> art_;
};

// A graphic style, and what the host's style parser answers about it.
class ArtStyle {
 public:
  ArtStyle();
  ~ArtStyle();
  ArtStyle(const ArtStyle&) = delete;
  ArtStyle& operator=(const ArtStyle&) = delete;
  static ArtStyle* find(AIArtStyleHandle handle);
  AIArtStyleHandle handle() const { return handle_; }

  std::string name;  // "" for an unnamed style
  int kind = 1;
  ASUInt32 flags = 0;
  int paintFields = 0;
  int effectsA = 0;
  int effectsB = 0;
  bool blendField = false;
  bool parse = true;  // whether the parser can use it
  bool test = false;
  bool parserTests[4] = {false, false, false, false};

 private:
  static HandleTable<ArtStyle, AIArtStyleHandle>& table();
  AIArtStyleHandle handle_;
};

// A paint as the host's colour record holds it, and back.
AIColor toHostColor(const Paint& paint);
Paint fromHostColor(const AIColor& color);

// The paint as --dump writes it: none, gray(L), rgb(R,G,B), cmyk(C,M,Y,K),
// custom(NAME,TINT), gradient(NAME) or pattern(NAME).
std::string paintText(const Paint& paint);

}  // namespace vhost
