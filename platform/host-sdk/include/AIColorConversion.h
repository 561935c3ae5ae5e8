// "AI Color Conversion Suite": converts a colour sample between colour
// spaces; and its override suite, which the host offers beside it.
#pragma once

#include "AITypes.h"

#define kAIColorConversionSuite "AI Color Conversion Suite"
#define kAIColorConversionSuiteVersion 10
#define kAIOverrideColorConversionSuite "Override AI Color Conversion Suite"
#define kAIOverrideColorConversionSuiteVersion 9

// One component of a colour sample, 0 .. 1 except Lab (L 0 .. 100, a and b
// -128 .. 127).
typedef float AISampleComponent;

// Colour spaces of a sample.
enum AIColorSpace : int32_t {
  kAIGraySpace = 1,  // one component, 1 = white
  kAIRGBSpace = 2,   // red, green, blue
  kAICMYKSpace = 4,  // cyan, magenta, yellow, black
  kAILabSpace = 7,   // L, a, b
};

struct AIColorConversionSuite {
  void* reserved0[2];
  // 2: converts `source` of space `sourceSpace` into `destination` of space
  // `destinationSpace`; `inGamut` (may be null) tells whether the colour fit
  // the destination without clamping.
  AIErr (*ConvertSampleColor)(int32_t sourceSpace, const AISampleComponent* source, int32_t destinationSpace,
                              AISampleComponent* destination, ASUInt32 options, ASBoolean* inGamut);
  void* reserved3[13];
};
SP_SUITE_FUNCTION(AIColorConversionSuite, ConvertSampleColor, 2);

struct AIOverrideColorConversionSuite {
  void* reserved[16];
};
