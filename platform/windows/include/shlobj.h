// The shell's special folders.
#pragma once

#include "winplat.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define CSIDL_LOCAL_APPDATA 0x001c
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif

// The folder of a CSIDL (only CSIDL_LOCAL_APPDATA, the folder that
// winauto::setLocalAppDataFolder chose) written into path (MAX_PATH
// characters) with "\" separators. E_FAIL when no folder was chosen or it
// does not fit; path is then empty.
WINBASEAPI HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
#define SHGetFolderPath SHGetFolderPathW
