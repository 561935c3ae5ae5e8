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

// Code-page conversions: CP_UTF8, and CP_ACP (the layer's ANSI code page is
// Windows-1252). A length of -1 converts up to and with the terminating NUL;
// a capacity of 0 answers the length needed; invalid input becomes U+FFFD
// (UTF-8 to UTF-16) or '?' (to CP_ACP).
#define CP_ACP 0
#define CP_UTF8 65001
WINBASEAPI int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR buffer,
                                   int capacity);
WINBASEAPI int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR buffer,
                                   int capacity, LPCSTR defaultChar, BOOL* usedDefaultChar);

// Processes.
WINBASEAPI DWORD GetCurrentProcessId();
