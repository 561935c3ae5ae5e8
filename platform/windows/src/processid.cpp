// The identity of the current process.

#include <windows.h>
#include <unistd.h>

DWORD GetCurrentProcessId() {
  return static_cast<DWORD>(getpid());
}
