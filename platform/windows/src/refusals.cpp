// Calls that the automation refuses (winauto::refuseCall), as Windows
// refuses them when a file is held by another program, memory, handles or
// the desktop heap run out, or a device fails: the function answers what
// Windows documents for its failure, with the error code it sets.

#include <dlfcn.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "winstate.h"

namespace {
// The file's own names, apart from those of the layer's other sources.
namespace refusals {

// Each function that can be refused, with the error code it sets when it
// fails so: the cause Windows gives most often for a call that was right.
struct Refusable {
  const char* function;
  DWORD error;
};
const Refusable kRefusable[] = {
    // Files: another program (a backup, a virus scanner) holds the file, a
    // device fails, the disk is full.
    {"CreateFileW", ERROR_SHARING_VIOLATION},
    {"ReadFile", ERROR_LOCK_VIOLATION},
    {"WriteFile", ERROR_DISK_FULL},
    {"GetFileSizeEx", ERROR_ACCESS_DENIED},
    {"GetFileType", ERROR_ACCESS_DENIED},
    {"FlushFileBuffers", ERROR_IO_DEVICE},
    {"SetFileTime", ERROR_ACCESS_DENIED},
    {"GetFinalPathNameByHandleW", ERROR_NOT_ENOUGH_MEMORY},
    {"DeleteFileW", ERROR_SHARING_VIOLATION},
    {"GetFileAttributesW", ERROR_ACCESS_DENIED},
    {"MoveFileExW", ERROR_SHARING_VIOLATION},
    {"FindFirstFileW", ERROR_ACCESS_DENIED},
    {"FindNextFileW", ERROR_ACCESS_DENIED},
    {"CreateDirectoryW", ERROR_ACCESS_DENIED},
    // Windows and their properties: the process or the desktop is out of
    // window handles or heap.
    {"CreateWindowExW", ERROR_NOT_ENOUGH_MEMORY},
    {"SetPropA", ERROR_NOT_ENOUGH_MEMORY},
    {"SetPropW", ERROR_NOT_ENOUGH_MEMORY},
    {"CWnd::CreateEx", ERROR_NOT_ENOUGH_MEMORY},
    {"CDialog::CreateFromTemplate", ERROR_NOT_ENOUGH_MEMORY},
    {"CEdit::Create", ERROR_NOT_ENOUGH_MEMORY},
    {"CButton::Create", ERROR_NOT_ENOUGH_MEMORY},
};

const Refusable* refusable(const std::string& function) {
  for (const Refusable& r : kRefusable)
    if (function == r.function) return &r;
  return nullptr;
}

struct Refusal {
  winauto::RefusalMode mode = winauto::RefusalMode::EveryCall;
  int nth = 1;
  DWORD error = 0;
  int calls = 0;
};

std::mutex gMutex;
// Set while a refusal is asked for or calls are logged: otherwise a call
// pays one load.
std::atomic<bool> gActive{false};
bool gLogging = false;
// The base of the module whose calls count; null: any module but the layer.
const void* gCallerModule = nullptr;
std::map<std::string, Refusal>& table() {
  static auto* refusals = new std::map<std::string, Refusal>;
  return *refusals;
}
std::vector<std::string>& logged() {
  static auto* names = new std::vector<std::string>;
  return *names;
}

const void* moduleOf(const void* address) {
  Dl_info info{};
  return address && dladdr(address, &info) ? info.dli_fbase : nullptr;
}

const void* layerModule() {
  static const void* const base = moduleOf(reinterpret_cast<const void*>(&moduleOf));
  return base;
}

// Lock held.
void updateActive() { gActive = gLogging || !table().empty(); }

}  // namespace refusals
}  // namespace

namespace qdnwin {

bool refusedCall(const char* function, const void* returnAddress) {
  using namespace refusals;
  if (!gActive.load(std::memory_order_relaxed)) return false;
  const void* caller = moduleOf(returnAddress);
  std::lock_guard<std::mutex> lock(gMutex);
  if (!caller || (gCallerModule ? caller != gCallerModule : caller == layerModule())) return false;
  if (gLogging && std::find(logged().begin(), logged().end(), function) == logged().end())
    logged().push_back(function);
  auto it = table().find(function);
  if (it == table().end()) return false;
  Refusal& r = it->second;
  ++r.calls;
  const bool refused = r.mode == winauto::RefusalMode::EveryCall || r.calls == r.nth;
  if (refused) setLastError(r.error);
  return refused;
}

}  // namespace qdnwin

namespace winauto {

bool refuseCall(const std::string& function, RefusalMode mode, int nth, DWORD error) {
  using namespace refusals;
  const Refusable* known = refusable(function);
  if (!known || (mode == RefusalMode::NthCall && nth < 1)) return false;
  std::lock_guard<std::mutex> lock(gMutex);
  Refusal& r = table()[function];
  r.mode = mode;
  r.nth = mode == RefusalMode::FirstCall ? 1 : nth;
  r.error = error ? error : known->error;
  r.calls = 0;
  updateActive();
  return true;
}

void clearRefusals() {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(gMutex);
  table().clear();
  updateActive();
}

void refuseCallsFrom(const void* addressInModule) {
  using namespace refusals;
  const void* module = moduleOf(addressInModule);
  std::lock_guard<std::mutex> lock(gMutex);
  gCallerModule = module;
}

std::vector<std::string> refusableFunctions() {
  std::vector<std::string> names;
  for (const refusals::Refusable& r : refusals::kRefusable) names.push_back(r.function);
  return names;
}

void setRefusableCallLogging(bool on) {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(gMutex);
  gLogging = on;
  if (on) logged().clear();
  updateActive();
}

std::vector<std::string> refusableCallsMade() {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(gMutex);
  return logged();
}

}  // namespace winauto
