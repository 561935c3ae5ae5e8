// "SP Blocks Suite": memory blocks that the host allocates for a plug-in.
#pragma once

#include "SPTypes.h"

#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2

struct SPBlocksSuite {
  // Function 0: a new block of `size` bytes in *block (null on an error).
  SPErr (*AllocateBlock)(size_t size, void** block);
  // Function 1: frees a block that the host allocated; a block the host does
  // not know is refused and left alone.
  SPErr (*FreeBlock)(void* block);
  void* reserved[6];
};
SP_SUITE_FUNCTION(SPBlocksSuite, AllocateBlock, 0);
SP_SUITE_FUNCTION(SPBlocksSuite, FreeBlock, 1);

// A host-allocated buffer handed to a plug-in: `count` bytes at `data`, a
// block that the plug-in frees with FreeBlock.
struct AIHostBuffer {
  size_t count;
  char* data;
};
static_assert(offsetof(AIHostBuffer, count) == 0 && offsetof(AIHostBuffer, data) == 8 &&
                  sizeof(AIHostBuffer) == 16,
              "host buffer layout");
