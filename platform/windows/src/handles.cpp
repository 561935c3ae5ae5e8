// Kernel object handles.

#include "handles.h"

#include <windows.h>

#include <map>
#include <mutex>

#include "winstate.h"

namespace {

std::mutex gHandleTableMutex;
uintptr_t gNext = 1;
std::map<HANDLE, std::shared_ptr<qdnwin::KernelObject>>& handleTable() {
  static auto* handles = new std::map<HANDLE, std::shared_ptr<qdnwin::KernelObject>>;
  return *handles;
}

}  // namespace

namespace qdnwin {

HANDLE openHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> lock(gHandleTableMutex);
  HANDLE handle = reinterpret_cast<HANDLE>(0x1000 + 4 * gNext++);
  handleTable().emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<KernelObject> handleObject(HANDLE handle) {
  std::lock_guard<std::mutex> lock(gHandleTableMutex);
  auto it = handleTable().find(handle);
  return it == handleTable().end() ? nullptr : it->second;
}

}  // namespace qdnwin

QDNWIN_REFUSABLE BOOL CloseHandle(HANDLE object) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("CloseHandle");
  std::lock_guard<std::mutex> lock(gHandleTableMutex);
  if (handleTable().erase(object) == 0) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
