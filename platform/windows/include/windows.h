// The Windows API as this project uses it. Written from what the system's
// code expects of each call; every call behaves as documented on the paths
// the system uses.
#pragma once

#include "winplat.h"

// Files, folders, handles, tokens and local memory.
#include "fileapi.h"
#include "handleapi.h"
#include "processthreadsapi.h"
#include "securitybaseapi.h"
#include "winbase.h"
#include "winreg.h"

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

// The memory region that holds an address. For an address inside a loaded
// module, AllocationBase is the module's handle; for any other address it is
// the address's page, which names no module. Answers the number of bytes
// written (the record's size), 0 when `buffer` is null or too small.
typedef struct _MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
} MEMORY_BASIC_INFORMATION, *PMEMORY_BASIC_INFORMATION;
#define MEM_COMMIT 0x00001000
#define MEM_IMAGE 0x01000000
#define MEM_PRIVATE 0x00020000
#define PAGE_EXECUTE_READ 0x20
#define PAGE_READWRITE 0x04
WINBASEAPI SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length);
// Pages of memory: VirtualAlloc reserves and commits `size` bytes (rounded
// up to whole pages, zeroed) with MEM_COMMIT (MEM_RESERVE may be added) and
// PAGE_READWRITE at an address of its choice (`address` must be null);
// null otherwise. VirtualFree releases a whole block that VirtualAlloc gave
// (MEM_RELEASE, `size` 0); FALSE for anything else.
#define MEM_RESERVE 0x00002000
#define MEM_RELEASE 0x00008000
WINBASEAPI LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
WINBASEAPI BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);

// The debugger output. The layer keeps what is written, for the tests
// (winauto::debugOutput).
WINBASEAPI void OutputDebugStringA(LPCSTR text);
WINBASEAPI void OutputDebugStringW(LPCWSTR text);

// Code-page conversions: CP_UTF8, and CP_ACP (the layer's ANSI code page is
// Windows-1252). A length of -1 converts up to and with the terminating NUL;
// a capacity of 0 answers the length needed; invalid input becomes U+FFFD
// (UTF-8 to UTF-16) or '?' (to CP_ACP).
// MultiByteToWideChar also reads the Macintosh code pages 10000 (Roman),
// 10001 (Japanese), 10002 (traditional Chinese), 10003 (Korean), 10007
// (Cyrillic), 10008 (simplified Chinese), 10029 (central
// European) and the Windows code pages 932, 936, 950, 949, 20949 (Korean)
// and 1361 (Johab); input that is not valid in such a code page, and any
// other code page, answers 0.
#define CP_ACP 0
#define CP_UTF8 65001
WINBASEAPI int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR buffer,
                                   int capacity);
WINBASEAPI int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR buffer,
                                   int capacity, LPCSTR defaultChar, BOOL* usedDefaultChar);

// A Win32 error as a failing HRESULT (facility 7).
#define HRESULT_FROM_WIN32(error) \
  ((HRESULT)(error) <= 0 ? (HRESULT)(error) : (HRESULT)(((error) & 0x0000FFFF) | (7 << 16) | 0x80000000))

// Errors of the calling thread.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_FILE_EXISTS 80L
#define ERROR_DISK_FULL 112L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_PIPE_NOT_CONNECTED 233L
#define ERROR_IO_DEVICE 1117L
#define ERROR_NO_SYSTEM_RESOURCES 1450L
#define ERROR_CANT_RESOLVE_FILENAME 1921L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BAD_ARGUMENTS 160L
#define ERROR_OLD_WIN_VERSION 1150L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_INVALID_THREAD_ID 1444L
WINBASEAPI DWORD GetLastError(void);
WINBASEAPI void SetLastError(DWORD error);

// The system's text for an error number. FORMAT_MESSAGE_FROM_SYSTEM (or
// FROM_HMODULE, which reads the same table) with IGNORE_INSERTS; the text
// ends in CR LF. ALLOCATE_BUFFER stores a new buffer, freed with LocalFree,
// through `buffer` (then an LPWSTR*). Answers the length in characters
// without the NUL; 0 with ERROR_MR_MID_NOT_FOUND for a number that has no
// text, or ERROR_INSUFFICIENT_BUFFER when it does not fit.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(primary, sub) ((((WORD)(sub)) << 10) | (WORD)(primary))
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MORE_DATA 234L
#define ERROR_MR_MID_NOT_FOUND 317L
WINBASEAPI DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                DWORD size, void* arguments);
#define FormatMessage FormatMessageW

// Processes, threads and handles.
#define THREAD_QUERY_INFORMATION 0x0040
#define THREAD_QUERY_LIMITED_INFORMATION 0x0800
WINBASEAPI DWORD GetCurrentProcessId(void);
WINBASEAPI DWORD GetCurrentThreadId(void);
WINBASEAPI HANDLE OpenThread(DWORD desiredAccess, BOOL inheritHandle, DWORD threadId);
// Creation time on the layer's clock; exit time 0 for a running thread.
WINBASEAPI BOOL GetThreadTimes(HANDLE thread, LPFILETIME creationTime, LPFILETIME exitTime,
                               LPFILETIME kernelTime, LPFILETIME userTime);
WINBASEAPI BOOL CloseHandle(HANDLE object);

// Time. Both clocks are the layer's simulated clock, moved by the host
// (winauto::advanceClock, winauto::setSystemTime).
WINBASEAPI void GetSystemTimeAsFileTime(LPFILETIME systemTime);
WINBASEAPI DWORD GetTickCount(void);
WINBASEAPI ULONGLONG GetTickCount64(void);

// The time zone (set by winauto::setTimeZone; UTC in standard time at
// first). Biases are minutes west of UTC; the local time is UTC minus Bias
// plus StandardBias or DaylightBias, whichever period is in force.
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;
typedef struct _TIME_ZONE_INFORMATION {
  LONG Bias;
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
} TIME_ZONE_INFORMATION, *LPTIME_ZONE_INFORMATION;
#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2
#define TIME_ZONE_ID_INVALID ((DWORD)0xFFFFFFFF)
// TIME_ZONE_ID_STANDARD or TIME_ZONE_ID_DAYLIGHT for the period in force;
// TIME_ZONE_ID_INVALID (the last error set) for a null argument or an
// injected failure.
WINBASEAPI DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION timeZone);

// The Windows version (set by winauto::setWindowsVersion).
#define VER_MINORVERSION 0x0000001
#define VER_MAJORVERSION 0x0000002
#define VER_BUILDNUMBER 0x0000004
#define VER_PLATFORMID 0x0000008
#define VER_SERVICEPACKMINOR 0x0000010
#define VER_SERVICEPACKMAJOR 0x0000020
#define VER_SUITENAME 0x0000040
#define VER_PRODUCT_TYPE 0x0000080
#define VER_EQUAL 1
#define VER_GREATER 2
#define VER_GREATER_EQUAL 3
#define VER_LESS 4
#define VER_LESS_EQUAL 5
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
typedef struct _OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXW, *LPOSVERSIONINFOEXW;
WINBASEAPI ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition);
WINBASEAPI BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW versionInfo, DWORD typeMask, DWORDLONG conditionMask);
#define VER_SET_CONDITION(mask, type, condition) ((mask) = VerSetConditionMask((mask), (type), (condition)))

// Keyboard state (set by winauto::setKeyDown).
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
WINBASEAPI SHORT GetAsyncKeyState(int key);
WINBASEAPI SHORT GetKeyState(int key);

// Window classes.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_GLOBALCLASS 0x4000
typedef struct tagWNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXW, *LPWNDCLASSEXW;
typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *LPWNDCLASSW;
#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
WINBASEAPI ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
WINBASEAPI ATOM RegisterClassW(const WNDCLASSW* windowClass);
WINBASEAPI BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
WINBASEAPI BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW windowClass);
WINBASEAPI int GetClassNameW(HWND window, LPWSTR className, int maxCount);
// The class name in the ANSI code page.
WINBASEAPI int GetClassNameA(HWND window, LPSTR className, int maxCount);
#define RegisterClassEx RegisterClassExW
#define RegisterClass RegisterClassW

// Windows.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_NOACTIVATE 0x08000000L
#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
WINBASEAPI HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                LPVOID param);
#define CreateWindowW(className, windowName, style, x, y, width, height, parent, menu, instance, param) \
  CreateWindowExW(0L, className, windowName, style, x, y, width, height, parent, menu, instance, param)
WINBASEAPI BOOL DestroyWindow(HWND window);
WINBASEAPI BOOL IsWindow(HWND window);
WINBASEAPI DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// A child's parent, a top-level window's owner; null for message-only windows.
WINBASEAPI HWND GetParent(HWND window);
WINBASEAPI BOOL IsChild(HWND parent, HWND window);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
WINBASEAPI HWND GetWindow(HWND window, UINT relation);
// With parent HWND_MESSAGE, searches the message-only windows.
WINBASEAPI HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
WINBASEAPI HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
WINBASEAPI LONG_PTR GetWindowLongPtrW(HWND window, int index);
WINBASEAPI LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
#define GetWindowLongPtr GetWindowLongPtrW
// The same values: every window of the layer is a Unicode window.
WINBASEAPI LONG_PTR GetWindowLongPtrA(HWND window, int index);
// True for every window: classes are registered with Unicode procedures.
WINBASEAPI BOOL IsWindowUnicode(HWND window);

// Window enumeration. EnumWindows calls `proc` for each top-level window
// (message-only windows left out), the top-most first; EnumChildWindows for
// each descendant of `parent`, each child followed by its own descendants.
// Both stop when `proc` answers FALSE. Windows destroyed while the
// enumeration runs are skipped; windows made while it runs are not seen.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
WINBASEAPI BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
WINBASEAPI BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
#define SetWindowLongPtr SetWindowLongPtrW

WINBASEAPI BOOL SetWindowTextW(HWND window, LPCWSTR text);
WINBASEAPI int GetWindowTextW(HWND window, LPWSTR text, int maxCount);
WINBASEAPI int GetWindowTextLengthW(HWND window);

WINBASEAPI BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data);
WINBASEAPI HANDLE GetPropW(HWND window, LPCWSTR name);
WINBASEAPI HANDLE RemovePropW(HWND window, LPCWSTR name);
#define SetProp SetPropW
#define GetProp GetPropW
#define RemoveProp RemovePropW

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOSENDCHANGING 0x0400
WINBASEAPI BOOL ShowWindow(HWND window, int command);
// Visible when it and all its ancestors have WS_VISIBLE.
WINBASEAPI BOOL IsWindowVisible(HWND window);
WINBASEAPI BOOL EnableWindow(HWND window, BOOL enable);
WINBASEAPI BOOL IsWindowEnabled(HWND window);
// A top-level window's rectangle is in screen coordinates, a child's in its
// parent's client coordinates; windows have no frame, so the client area is
// the whole window.
WINBASEAPI BOOL GetWindowRect(HWND window, LPRECT rect);
WINBASEAPI BOOL GetClientRect(HWND window, LPRECT rect);
WINBASEAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
WINBASEAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCACTIVATE 0x0086
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_USER 0x0400
#define WM_APP 0x8000
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
#define SIZE_RESTORED 0
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
WINBASEAPI LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINBASEAPI LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// From another thread, waits until the window's thread has handled the
// message (while handling messages sent to the waiting thread).
WINBASEAPI LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Safe from any thread: the message joins the queue of the window's thread.
WINBASEAPI BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINBASEAPI BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
WINBASEAPI void PostQuitMessage(int exitCode);
// Waits for a message of the calling thread; 0 for WM_QUIT, -1 for a bad
// window filter.
WINBASEAPI BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
WINBASEAPI BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
WINBASEAPI BOOL TranslateMessage(const MSG* message);
WINBASEAPI LRESULT DispatchMessageW(const MSG* message);
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW

// Timers. A timer's WM_TIMER goes to the thread of its window (the calling
// thread for a timer without window); SetTimer is safe from any thread.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
WINBASEAPI UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc);
WINBASEAPI BOOL KillTimer(HWND window, UINT_PTR id);
#include "wingdi.h"
#include "winuser.h"
