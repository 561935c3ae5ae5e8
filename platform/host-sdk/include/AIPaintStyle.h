// "AI Paint Style Suite": the paint styles of art and the host's colour
// picker. Acquired by the framework; its functions are declared as the
// system comes to call them.
#pragma once

#include "AIColor.h"
#include "AITypes.h"

#define kAIPaintStyleSuite "AI Paint Style Suite"
#define kAIPaintStyleSuiteVersion 10

struct AIPaintStyleSuite {
  void* reserved0[19];
  // Function 19: runs the host's modal colour picker starting from *color;
  // when the user accepts a colour it is written to *color and the answer
  // is non-zero, a cancel answers 0 and leaves *color as it was.
  ASBoolean (*RunColorPicker)(AIColor* color);
  void* reserved20[44];
};
SP_SUITE_FUNCTION(AIPaintStyleSuite, RunColorPicker, 19);
