// Global memory blocks: the movable and fixed blocks that clipboard data,
// drag data and image streams live in.
#pragma once

#include "winplat.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GMEM_SHARE GMEM_DDESHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A fixed block's handle is its memory; a movable block's memory is reached
// through GlobalLock, which counts locks. Calls with a handle that is not a
// live block answer null, 0 or FALSE (GlobalFree answers the handle back).
WINBASEAPI HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
WINBASEAPI HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
WINBASEAPI LPVOID GlobalLock(HGLOBAL block);
// Nonzero while the block stays locked, 0 once it is unlocked.
WINBASEAPI BOOL GlobalUnlock(HGLOBAL block);
// Null on success.
WINBASEAPI HGLOBAL GlobalFree(HGLOBAL block);
WINBASEAPI SIZE_T GlobalSize(HGLOBAL block);
// The handle of a block from its memory.
WINBASEAPI HGLOBAL GlobalHandle(LPCVOID memory);
