// Value records of the host's interface: points, rectangles, matrices,
// colours and the handles of host objects.
#pragma once

#include "SPTypes.h"

typedef int32_t ai_int32;
typedef int16_t ai_int16;
// A Boolean of the host's records and suite calls: 32 bits, non-zero is true.
typedef int32_t AIBoolean;

// A point and a rectangle in whole units (the window system's layout).
struct AIPoint {
  int32_t h;
  int32_t v;
};
struct AIRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A point, a size and a rectangle in the host's real coordinates (y up).
struct AIRealPoint {
  AIReal h;
  AIReal v;
};
typedef AIRealPoint AIRealSize;
struct AIRealRect {
  AIReal left;
  AIReal top;
  AIReal right;
  AIReal bottom;
};

// An affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
};

// A colour of three 16-bit channels.
struct AIRGBColor {
  ASUInt16 red;
  ASUInt16 green;
  ASUInt16 blue;
};

// A colour of the host's user-interface theme, each channel 0 to 1; alpha
// comes first.
struct AIUIThemeColor {
  AIReal alpha;
  AIReal red;
  AIReal green;
  AIReal blue;
};

static_assert(sizeof(AIPoint) == 8 && sizeof(AIRect) == 16, "integer records");
static_assert(sizeof(AIRealPoint) == 16 && sizeof(AIRealRect) == 32 && sizeof(AIRealMatrix) == 48,
              "real records");
static_assert(sizeof(AIRGBColor) == 6 && sizeof(AIUIThemeColor) == 32, "colour records");
