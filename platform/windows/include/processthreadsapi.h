// The current process and its access token.
#pragma once

#include "winplat.h"

#define TOKEN_QUERY 0x0008

// A pseudo handle for the current process; it needs no closing.
WINBASEAPI HANDLE GetCurrentProcess(void);
// Opens the access token of a process (only the current one); the token
// handle is closed with CloseHandle.
WINBASEAPI BOOL OpenProcessToken(HANDLE processHandle, DWORD desiredAccess, HANDLE* tokenHandle);
