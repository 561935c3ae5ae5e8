// The identity of the current process.

#include <windows.h>
#include <unistd.h>

#include "winstate.h"

QDNWIN_REFUSABLE DWORD GetCurrentProcessId() {
  QDNWIN_CANNOT_FAIL("GetCurrentProcessId");
  return static_cast<DWORD>(getpid());
}
