// Moving files and local memory.
#pragma once

#include "winplat.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

typedef HANDLE HLOCAL;

// Renames a file; with MOVEFILE_REPLACE_EXISTING an existing file at the
// new name is replaced in one step (readers see the old or the new file,
// never a part of one). MOVEFILE_WRITE_THROUGH returns once the new name is
// on the disk.
WINBASEAPI BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
#define MoveFileEx MoveFileExW

// Frees memory that the layer allocated for the caller (SID texts, security
// descriptors); NULL on success, the argument again when it is not such
// memory.
WINBASEAPI HLOCAL LocalFree(HLOCAL memory);
