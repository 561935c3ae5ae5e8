// The registry, for reading: keys and their text values from a table that
// the automation API fills (winauto::setRegistryValue).
#pragma once

#include "winplat.h"

DECLARE_WIN_HANDLE(HKEY);
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define KEY_QUERY_VALUE 0x0001
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_READ 0x20019
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200

#define REG_NONE 0
#define REG_SZ 1

#ifndef ERROR_MORE_DATA
#define ERROR_MORE_DATA 234L
#endif

// Opens a key below one of the predefined roots (or below an open key):
// ERROR_SUCCESS and a handle for RegCloseKey, ERROR_FILE_NOT_FOUND when
// the key does not exist. Only reading access is offered (ERROR_ACCESS_DENIED
// otherwise). Key names ignore letter case.
WINBASEAPI LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM samDesired, PHKEY result);
// Reads a value (REG_SZ: UTF-16 text with its terminating null, its size in
// bytes). With no buffer: its size. With a buffer too small: ERROR_MORE_DATA
// and the size needed. ERROR_FILE_NOT_FOUND for a value the key lacks.
WINBASEAPI LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD dataSize);
WINBASEAPI LSTATUS RegCloseKey(HKEY key);

#define RegOpenKeyEx RegOpenKeyExW
#define RegQueryValueEx RegQueryValueExW
