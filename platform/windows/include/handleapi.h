// Kernel object handles.
#pragma once

#include "winplat.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Closes a handle given by CreateFileW, OpenProcessToken and the other
// calls that make kernel objects; FALSE for a handle that is not open.
WINBASEAPI BOOL CloseHandle(HANDLE object);
