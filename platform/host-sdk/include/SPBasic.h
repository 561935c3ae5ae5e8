// "SP Basic Suite": the host's way to hand out every other suite.
#pragma once

#include "SPTypes.h"

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

struct SPBasicSuite {
  // Function 0: fills *suite with the table of (name, version); non-zero
  // when the host has no such suite (the pointer is then left null).
  SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  // Function 1: gives back one acquisition of (name, version).
  SPErr (*ReleaseSuite)(const char* name, int32_t version);
  void* reserved[8];
};
SP_SUITE_FUNCTION(SPBasicSuite, AcquireSuite, 0);
SP_SUITE_FUNCTION(SPBasicSuite, ReleaseSuite, 1);
