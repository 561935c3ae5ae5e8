// Files and folders. Paths may use "\" or "/" as separators.
#pragma once

#include "winplat.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_WRITE_ATTRIBUTES 0x0100

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// A link: its own attributes, whether it leads anywhere or not (with
// FILE_ATTRIBUTE_DIRECTORY where it leads to a folder).
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
// Opens a link itself rather than what it leads to. The layer cannot open a
// link itself: such an open fails.
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// Asynchronous input and output is not offered: every call that takes one
// needs a null OVERLAPPED pointer.
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// Opens or creates a file (never a folder); INVALID_HANDLE_VALUE on failure.
// The open never waits: a pipe without a writer opens for reading at once,
// one without a reader is refused for writing.
WINBASEAPI HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                              LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                              DWORD flagsAndAttributes, HANDLE templateFile);
WINBASEAPI BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
WINBASEAPI BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                          LPOVERLAPPED overlapped);
// Writes what the file holds through to the disk.
WINBASEAPI BOOL FlushFileBuffers(HANDLE file);
// Sets the times of an open file (FILE_WRITE_ATTRIBUTES or GENERIC_WRITE);
// a null time, or one of 0, leaves that time as it is. A file keeps its
// creation time through renames, and FindFirstFileW reports it; one never
// set is when the file came to be. FALSE for a handle that is no file, or a
// time the file cannot keep (a pipe, a device).
WINBASEAPI BOOL SetFileTime(HANDLE file, const FILETIME* creationTime, const FILETIME* lastAccessTime,
                            const FILETIME* lastWriteTime);

#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003
// What an open handle reaches: a file on a disk, a character device, a pipe
// or socket, or FILE_TYPE_UNKNOWN (with GetLastError set for a handle that
// is no file).
WINBASEAPI DWORD GetFileType(HANDLE file);
// The size of the file an open handle reaches, in bytes (0 for a pipe or a
// device); FALSE for a handle that is no file.
WINBASEAPI BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
WINBASEAPI BOOL DeleteFileW(LPCWSTR fileName);
// The attributes of a file, folder or link (the link's own, links not
// followed); INVALID_FILE_ATTRIBUTES when there is none at the path.
WINBASEAPI DWORD GetFileAttributesW(LPCWSTR fileName);
// With unique 0: creates a new empty file named prefix (up to three
// characters) + four hexadecimal digits + ".TMP" in the folder and writes its
// path into tempFileName (MAX_PATH characters); the number used, 0 on failure
// (no such folder, no free name, a path too long). A non-zero unique number
// names the file without creating it.
WINBASEAPI UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName);
#define FILE_NAME_NORMALIZED 0x0
// The path of the file that an open handle reaches, links followed, into
// `path` (`size` characters), in the long form: "\\?\C:\..." on a drive,
// "\\?\UNC\server\share\..." in a network folder (the layer names a file
// on no mapped drive so, with its POSIX path: "\\?\UNC\tmp\x" is
// "/tmp/x"). Its length without the terminator, or the size needed with it
// when `path` is too small; 0 on failure.
WINBASEAPI DWORD GetFinalPathNameByHandleW(HANDLE file, LPWSTR path, DWORD size, DWORD flags);
// Creates one folder (never its parents). With a security descriptor from
// ConvertStringSecurityDescriptorToSecurityDescriptorW the folder's access
// list is the descriptor's; without one it inherits the default.
WINBASEAPI BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);

typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;

// Lists a folder: the pattern is the folder and a last part that may hold
// "*" and "?" (letter case ignored). Entries come sorted by name, "." and
// ".." first as in any folder but a drive's root; the first fills `data`.
// A link is listed as itself (its attributes and times), wherever it leads.
// INVALID_HANDLE_VALUE with ERROR_PATH_NOT_FOUND for no such folder, or
// ERROR_FILE_NOT_FOUND when nothing matches.
WINBASEAPI HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW data);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
WINBASEAPI BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
WINBASEAPI BOOL FindClose(HANDLE find);

#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW
#define CreateFile CreateFileW
#define DeleteFile DeleteFileW
#define GetFileAttributes GetFileAttributesW
#define GetTempFileName GetTempFileNameW
#define GetFinalPathNameByHandle GetFinalPathNameByHandleW
#define CreateDirectory CreateDirectoryW
