// "SP Suites Suite": the host's list of suites. The system only acquires it.
#pragma once

#include "SPTypes.h"

#define kSPSuitesSuite "SP Suites Suite"
#define kSPSuitesSuiteVersion 2

struct SPSuitesSuite {
  void* reserved[16];
};
