// "AI MdMemory Suite": memory handles that the host allocates for the plug-in.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 3

// A host memory handle: the address of the pointer to the block. Handles of
// arrays of host objects (AIArtHandle**) are passed here cast to this type.
typedef void** AIMdMemoryHandle;

struct AIMdMemorySuite {
  void* reserved0;
  // 1: frees a handle the host gave; a handle not (or no longer) given is an error.
  AIErr (*DisposeHandle)(AIMdMemoryHandle handle);
};
SP_SUITE_FUNCTION(AIMdMemorySuite, DisposeHandle, 1);
