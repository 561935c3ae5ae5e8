// The host's paint colour record: a kind and a payload whose meaning depends
// on it (a gray level, CMYK or RGB values, a custom colour with its tint, or
// the placement of a pattern or gradient paint), and the record of a named
// custom colour.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

// Kinds of the colour record.
enum AIColorKind : int32_t {
  kAIGrayColorKind = 0,
  kAIFourColorKind = 1,  // CMYK
  kAIPatternColorKind = 2,
  kAICustomColorKind = 3,
  kAIGradientColorKind = 4,
  kAIThreeColorKind = 5,  // RGB
  kAINoneColorKind = 6,
};

struct AIGrayValues {
  AIReal level;  // 0 no ink, 1 full black ink
};
struct AIFourColorValues {
  AIReal cyan, magenta, yellow, black;
};
struct AIThreeColorValues {
  AIReal red, green, blue;
};
struct AICustomColorPaint {
  AICustomColorHandle color;
  AIReal tint;
};
struct AIPatternPaint {
  AIPatternHandle pattern;
  AIReal shiftDistance;
  AIReal shiftAngle;  // degrees
  AIRealPoint scale;  // horizontal and vertical, percent
  AIReal rotation;    // degrees
  int32_t reflect;
  AIReal reflectAngle;  // degrees
  AIReal shearAngle;    // degrees
  AIReal shearAxis;     // degrees
  AIRealMatrix matrix;
};
struct AIGradientPaint {
  AIGradientHandle gradient;
  AIRealPoint origin;
  AIReal angle;  // degrees
  AIReal length;
  AIRealMatrix matrix;
  AIReal highlightAngle;  // degrees
  AIReal highlightLength;
};

union AIColorPayload {
  AIGrayValues gray;
  AIFourColorValues cmyk;
  AIThreeColorValues rgb;
  AICustomColorPaint custom;
  AIPatternPaint pattern;
  AIGradientPaint gradient;
  unsigned char bytes[128];
};

struct AIColor {
  int32_t kind;  // an AIColorKind
  AIColorPayload c;
};

static_assert(sizeof(AIPatternPaint) == 128 && sizeof(AIGradientPaint) == 104, "paint payloads");
static_assert(sizeof(AIColor) == 136 && offsetof(AIColor, c) == 8, "the colour record is 136 bytes");

// Kinds of a custom colour's definition.
enum AICustomColorKind : int32_t {
  kAICustomFourColor = 0,   // CMYK
  kAICustomThreeColor = 1,  // RGB
  kAICustomLabColor = 2,
};

union AICustomColorValues {
  AIFourColorValues cmyk;
  AIThreeColorValues rgb;
  struct {
    AIReal l, a, b;
  } lab;
  AIReal values[4];
};

// A custom colour's definition: its kind, its values and the host's flags.
struct AICustomColor {
  int32_t kind;  // an AICustomColorKind
  AICustomColorValues c;
  ASUInt16 flags;
};

static_assert(offsetof(AICustomColor, c) == 8 && offsetof(AICustomColor, flags) == 40, "custom colour record");
