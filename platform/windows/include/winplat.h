// Shared declarations of the Windows layer: base types, calling conventions
// and the export marker. Included by the public Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define WINAPI_EXPORT __attribute__((visibility("default")))
// C linkage keeps each function's name unmangled, and default visibility keeps it exported even in
// a build that hides symbols.
#define WINBASEAPI extern "C" WINAPI_EXPORT

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits, because `unsigned long` is 64 bits wide on LP64 platforms and would change
// record layouts.
typedef uint32_t DWORD;
typedef uint64_t DWORD64;
typedef uint64_t UINT64;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORDLONG;
typedef int INT;
typedef unsigned int UINT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
// A 16-bit UTF-16 unit, so literals need the u"" prefix; L"" gives `wchar_t`, a different type.
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* PVOID;
typedef void* HANDLE;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#define TRUE 1
#define FALSE 0

// Each handle points to its own struct type, so the compiler rejects an HWND passed as an HMENU.
// Any of them still converts implicitly to HANDLE, but C++ needs a cast to go back.
#define DECLARE_WIN_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* name
DECLARE_WIN_HANDLE(HWND);
DECLARE_WIN_HANDLE(HINSTANCE);
DECLARE_WIN_HANDLE(HRSRC);
DECLARE_WIN_HANDLE(HICON);
DECLARE_WIN_HANDLE(HBRUSH);
#define QDNWIN_HBRUSH
DECLARE_WIN_HANDLE(HMENU);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef HANDLE HGLOBAL;
typedef WORD ATOM;

// All bits set, hence not null: a null test does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#define QDNWIN_POINT_RECT
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

// 100-nanosecond intervals since 1 January 1601 (UTC).
#define QDNWIN_FILETIME
// Joined as (high << 32) | low: high 1 and low 0 make 4294967296 intervals, about 429.5 seconds.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *LPFILETIME;

// 64-bit integers in the two halves that the older calls take.
#define QDNWIN_LARGE_INTEGER
// The halves overlay QuadPart in little-endian order: QuadPart -1 reads as LowPart 0xFFFFFFFF and
// HighPart -1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;
typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// Carries a 16-bit number in a pointer that must not be dereferenced; higher bits are dropped, so
// 65541 becomes 5.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
// Also true for a null pointer, which reads as number 0.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_RCDATA MAKEINTRESOURCEW(10)
