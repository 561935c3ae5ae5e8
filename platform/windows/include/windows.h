// The Windows API as this project uses it. Written from what the system's
// code expects of each call; every call behaves as documented on the paths
// the system uses.
#pragma once

#include "winplat.h"

// Resources of a module (a loaded library file).
WINBASEAPI HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
WINBASEAPI HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WINBASEAPI DWORD SizeofResource(HMODULE module, HRSRC resource);
WINBASEAPI LPVOID LockResource(HGLOBAL data);
#define FindResource FindResourceW

// Modules.
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004
WINBASEAPI BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module);
WINBASEAPI DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// The debugger output. The layer keeps what is written, for the tests
// (winauto::debugOutput).
WINBASEAPI void OutputDebugStringA(LPCSTR text);
WINBASEAPI void OutputDebugStringW(LPCWSTR text);

#include "wingdi.h"
