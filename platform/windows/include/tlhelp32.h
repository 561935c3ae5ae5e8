// Snapshots of the system's threads.
#pragma once

#include "winplat.h"

#define TH32CS_SNAPTHREAD 0x00000004

typedef struct tagTHREADENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ThreadID;
  DWORD th32OwnerProcessID;
  LONG tpBasePri;
  LONG tpDeltaPri;
  DWORD dwFlags;
} THREADENTRY32, *LPTHREADENTRY32;

// Every thread of every process the layer can see, each process's threads
// in the order they were created.
WINBASEAPI HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
WINBASEAPI BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry);
WINBASEAPI BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry);
