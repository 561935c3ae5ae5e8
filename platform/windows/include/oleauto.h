// Automation strings: BSTR, a counted UTF-16 string with a terminating NUL,
// made and freed by the system.
#pragma once

#include "winplat.h"

typedef WCHAR* BSTR;
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// A new string of the text up to its NUL (null for null text).
WINBASEAPI BSTR SysAllocString(const WCHAR* text);
// A new string of `length` characters (NULs included; uninitialised when
// `text` is null).
WINBASEAPI BSTR SysAllocStringLen(const WCHAR* text, UINT length);
WINBASEAPI void SysFreeString(BSTR text);
WINBASEAPI UINT SysStringLen(BSTR text);
