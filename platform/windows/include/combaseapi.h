// COM functions of the layer: streams over global memory and the task
// allocator.
#pragma once

#include "objidl.h"
#include "winglobal.h"

// A stream over the block (a new empty movable block when `block` is null),
// positioned at 0, as long as the block's size. It writes into the block and
// grows a movable block; with `deleteOnRelease` the block is freed with the
// last stream over it. E_INVALIDARG for a handle that is not a live block.
WINBASEAPI HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream);
// The block under a stream made by CreateStreamOnHGlobal.
WINBASEAPI HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* block);

WINBASEAPI LPVOID CoTaskMemAlloc(SIZE_T bytes);
WINBASEAPI LPVOID CoTaskMemRealloc(LPVOID memory, SIZE_T bytes);
WINBASEAPI void CoTaskMemFree(LPVOID memory);
