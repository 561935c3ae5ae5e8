// "SP Access Suite": keeps a plug-in loaded while it holds an access
// reference.
#pragma once

#include "SPTypes.h"

#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3

// The host's record of one lock of a plug-in against unloading.
typedef struct SPAccess* SPAccessRef;

struct SPAccessSuite {
  // Function 0: locks `plugin` against unloading; *access receives the
  // reference that gives the lock back. On an error *access is left as it was.
  SPErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
  // Function 1: gives back the lock of `access`; the reference is invalid
  // afterwards, whatever the answer.
  SPErr (*ReleasePlugin)(SPAccessRef access);
  void* reserved[6];
};
SP_SUITE_FUNCTION(SPAccessSuite, AcquirePlugin, 0);
SP_SUITE_FUNCTION(SPAccessSuite, ReleasePlugin, 1);
