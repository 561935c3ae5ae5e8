// The calls of the layer's exported functions as the automation watches
// them (QDNWIN_CAN_FAIL, QDNWIN_REFUSED, QDNWIN_CANNOT_FAIL in winstate.h):
// logged where the automation asks (winauto::setWindowsCallLogging), and
// refused where it asks (winauto::refuseCall), as Windows refuses them when
// a file is held by another program, memory, handles or the desktop heap
// run out, or a device fails: the function answers what Windows documents
// for its failure, with the error code it sets.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kernel.h"
#include "winstate.h"

// The watched functions: the descriptions that QDNWIN_CAN_FAIL,
// QDNWIN_REFUSED and QDNWIN_CANNOT_FAIL place in their section, which the
// linker bounds with these two symbols.
extern "C" const qdnwin::WatchedFunction __start_qdnwin_functions[] __attribute__((weak, visibility("hidden")));
extern "C" const qdnwin::WatchedFunction __stop_qdnwin_functions[] __attribute__((weak, visibility("hidden")));

namespace {
// The file's own names, apart from those of the layer's other sources.
namespace refusals {

// The function that can be refused of that name (a function with overloads
// has one description in each).
const qdnwin::WatchedFunction* refusable(const std::string& function) {
  for (const qdnwin::WatchedFunction* f = __start_qdnwin_functions; f != __stop_qdnwin_functions; ++f)
    if (f->canFail && function == f->name) return f;
  return nullptr;
}

// The names of the watched functions that can fail, or of those that
// cannot, in order, each once.
std::vector<std::string> watchedFunctions(bool canFail) {
  std::set<std::string> names;
  for (const qdnwin::WatchedFunction* f = __start_qdnwin_functions; f != __stop_qdnwin_functions; ++f)
    if (f->canFail == canFail) names.insert(f->name);
  return {names.begin(), names.end()};
}

struct Refusal {
  winauto::RefusalMode mode = winauto::RefusalMode::EveryCall;
  int nth = 1;
  DWORD error = 0;
  int calls = 0;
};

std::mutex gMutex;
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

const void* layerModule() {
  static const void* const base = qdnwin::moduleBase(reinterpret_cast<const void*>(&layerModule));
  return base;
}

// Lock held.
void updateActive() { qdnwin::gCallsWatched = gLogging || !table().empty(); }

}  // namespace refusals
}  // namespace

namespace qdnwin {

// Set while a refusal is asked for or calls are logged.
std::atomic<bool> gCallsWatched{false};

bool watchedCall(const WatchedFunction& function, const void* returnAddress) {
  using namespace refusals;
  const void* caller = qdnwin::moduleBase(returnAddress);
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  if (!caller || (gCallerModule ? caller != gCallerModule : caller == layerModule())) return false;
  if (gLogging && std::find(logged().begin(), logged().end(), function.name) == logged().end())
    logged().push_back(function.name);
  if (!function.canFail) return false;
  auto it = table().find(function.name);
  if (it == table().end()) return false;
  Refusal& r = it->second;
  ++r.calls;
  const bool refused = r.mode == winauto::RefusalMode::EveryCall || r.calls == r.nth;
  // A function that sets no error when it fails (GDI+) is given none.
  const DWORD error = r.error ? r.error : function.error;
  if (refused && error) setLastError(error);
  return refused;
}

}  // namespace qdnwin

namespace winauto {

bool refuseCall(const std::string& function, RefusalMode mode, int nth, DWORD error) {
  using namespace refusals;
  if (!refusable(function) || (mode == RefusalMode::NthCall && nth < 1)) return false;
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  Refusal& r = table()[function];
  r.mode = mode;
  r.nth = mode == RefusalMode::FirstCall ? 1 : nth;
  r.error = error;
  r.calls = 0;
  updateActive();
  return true;
}

void clearRefusals() {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  table().clear();
  updateActive();
}

void refuseCallsFrom(const void* addressInModule) {
  using namespace refusals;
  const void* module = qdnwin::moduleBase(addressInModule);
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  gCallerModule = module;
}

std::vector<std::string> refusableFunctions() { return refusals::watchedFunctions(true); }

std::vector<std::string> functionsThatCannotFail() { return refusals::watchedFunctions(false); }

void setWindowsCallLogging(bool on) {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  gLogging = on;
  if (on) logged().clear();
  updateActive();
}

std::vector<std::string> windowsCallsMade() {
  using namespace refusals;
  std::lock_guard<std::mutex> lock(refusals::gMutex);
  return logged();
}

}  // namespace winauto
