// Large pages. VirtualAlloc (windows.h) with MEM_LARGE_PAGES, together with
// MEM_RESERVE | MEM_COMMIT and a size that is a multiple of
// GetLargePageMinimum(), gives a block aligned to the large page size for
// which the layer asks the kernel for transparent huge pages. Where the
// kernel offers none, GetLargePageMinimum() is 0 and such a call fails with
// ERROR_PRIVILEGE_NOT_HELD, as Windows refuses a process that may not lock
// pages in memory.
#pragma once

#include "windows.h"

#define MEM_LARGE_PAGES 0x20000000
#ifndef ERROR_PRIVILEGE_NOT_HELD
#define ERROR_PRIVILEGE_NOT_HELD 1314L
#endif

WINBASEAPI SIZE_T GetLargePageMinimum(void);
