#include "qdnplatTimer.h"

#include <tlhelp32.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qdnplatCrypto.h"
#include "qdnplatFailures.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsNeverFreed.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

HWND timerWindow = nullptr;

namespace {

// 365 days in milliseconds, added to the present as FILETIME units (100 ns):
// a bound that every thread of the process was created before.
constexpr uint64_t kThreadSearchBound = 31536000000ULL;

// The scheduler's state. Worker threads schedule and cancel while the
// user-interface thread fires timers, so the counter, the map and the
// callbacks in it are used only under the mutex. The mutex is never held
// while a callback runs or is deleted (either may schedule again), and the
// Windows layer never calls back into this code while holding its own locks.
// Never destroyed: a detached worker may still schedule while the process
// exits.
struct Scheduler {
  std::mutex mutex;
  uint64_t counter = 0;
  qdn::utils::Map<uint64_t, qdn::utils::Callback*> callbacks;  // null: cancelled
  std::u16string className;
  HINSTANCE instance = nullptr;
  // The thread that asked for the window last (createTimerWindow), while
  // the service is wanted: 0 after a shutdown. A window Windows refused to
  // make is made again when that thread schedules next.
  DWORD owner = 0;
};

// Posted to the hidden window for work due now whose timer Windows would
// not set; its WPARAM is the work's id.
constexpr UINT kRunScheduledMessage = WM_APP + 1;

Scheduler& scheduler() {
  static Scheduler* s = utils::neverFreed(new Scheduler);
  return *s;
}

// Shuts the service down; with `deleteCallbacks` false the pending
// callbacks are left alone (when the library is unloaded, what they point
// to may be gone already).
void shutDown(bool deleteCallbacks) {
  Scheduler& s = scheduler();
  HWND window = nullptr;
  std::u16string className;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.owner = 0;  // not made again from here on
    window = timerWindow;
    if (!window) return;
    // A cancelled entry's timer is still set: it goes too, so that no timer
    // of this code is left to fire once the code is unloaded.
    for (auto it = s.callbacks.begin(); it != s.callbacks.end(); ++it)
      KillTimer(window, static_cast<UINT_PTR>(it->first));
    timerWindow = nullptr;  // nothing is scheduled from here on
    className.swap(s.className);
  }
  // The callbacks are taken out one at a time and each deleted outside the
  // lock; nothing here allocates, for it runs in destructors.
  for (;;) {
    qdn::utils::Callback* callback = nullptr;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      auto first = s.callbacks.begin();
      if (first == s.callbacks.end()) break;
      callback = first->second;
      s.callbacks.erase(first);
    }
    if (deleteCallbacks) delete callback;
  }
  DestroyWindow(window);
  UnregisterClassW(className.c_str(), s.instance);
}

// Unloading the library (or the process ending) takes the window and its
// timers away before the code they point into goes.
struct UnloadGuard {
  ~UnloadGuard() { shutDown(false); }
} unloadGuard;

// The timer interval for a delay in seconds: 1 ms for a delay within 1e-6
// of 0, else its absolute value in whole milliseconds. A delay too long for
// a timer (or not a number) is kept within the timer's range.
UINT intervalFor(double delay) {
  if (qdn::utils::approxEqual(delay, 0.0, 1e-6)) return 1;
  const double ms = std::fabs(delay) * 1000.0;
  if (ms >= static_cast<double>(USER_TIMER_MAXIMUM)) return USER_TIMER_MAXIMUM;
  return ms > 0 ? static_cast<UINT>(ms) : 0;
}

uint64_t fileTimeValue(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

void createTimerWindow() {
  if (timerWindow) return;
  Scheduler& s = scheduler();
  // The name only has to be unique in the process: the scheduler's address
  // tells two copies of this library apart, the random number two windows of
  // one copy.
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "QDNplatformTimerWindow %p ", static_cast<void*>(&s));
  const std::string hex = sha1Hex(prefix + qdn::utils::doubleToString(qdn::utils::random01()));
  const std::u16string name(hex.begin(), hex.end());
  {
    // Kept before the window is made: memory running out leaves none.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.owner = GetCurrentThreadId();
    s.className = name;
  }

  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&timerWindowProc)), &module);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = 0;
  wc.lpfnWndProc = &timerWindowProc;
  wc.hInstance = module;
  wc.lpszClassName = name.c_str();
  if (!RegisterClassExW(&wc)) return;
  HWND window = CreateWindowExW(0, name.c_str(), name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
  // A window Windows refused leaves no class behind (the next try names its
  // own), and Windows' reason to be read.
  if (!window) {
    const DWORD refusal = GetLastError();
    UnregisterClassW(name.c_str(), module);
    SetLastError(refusal);
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instance = module;
  timerWindow = window;
}

void destroyTimerWindow() { shutDown(true); }

bool timerWindowReady() {
  Scheduler& s = scheduler();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (timerWindow) return true;
    if (s.owner == 0 || s.owner != GetCurrentThreadId()) return false;
  }
  createTimerWindow();
  std::lock_guard<std::mutex> lock(s.mutex);
  return timerWindow != nullptr;
}

uint64_t scheduleCallback(qdn::utils::Callback* callback, double delay) {
  if (!callback) return 0;
  // Declared before the lock, so that a callback that cannot be scheduled is
  // deleted after the lock is released.
  std::unique_ptr<qdn::utils::Callback> owned(callback);
  const UINT interval = intervalFor(delay);
  Scheduler& s = scheduler();
  timerWindowReady();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!timerWindow) return 0;
  const uint64_t id = ++s.counter;
  // Kept before its timer is set: memory running out leaves neither.
  s.callbacks.add(id, owned.get());
  // For a timer on a window, SetTimer answers the id it was given.
  UINT_PTR answer = 0;
  try {
    answer = SetTimer(timerWindow, static_cast<UINT_PTR>(id), interval, &onTimer);
  } catch (...) {
    s.callbacks.erase(id);
    throw;
  }
  // Work for now (a worker's hand-over of its outcome) has a second way to
  // the window's thread where Windows sets no timer: a posted message.
  if (!answer && interval == intervalFor(0.0) &&
      PostMessageW(timerWindow, kRunScheduledMessage, static_cast<WPARAM>(id), 0))
    answer = static_cast<UINT_PTR>(id);
  if (!answer) {
    s.callbacks.erase(id);
    return 0;
  }
  owned.release();
  return answer;
}

bool cancelScheduledCallback(uint64_t id) {
  std::unique_ptr<qdn::utils::Callback> cancelled;  // deleted after the lock is released
  Scheduler& s = scheduler();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (id == 0) return false;
  qdn::utils::Map<uint64_t, qdn::utils::Callback*>::iterator entry;
  if (!s.callbacks.find(id, entry)) return false;
  // The entry stays, empty, until its timer fires once more and is killed:
  // only the window's own thread may kill it, and a worker may cancel. It
  // goes then.
  cancelled.reset(entry->second);
  entry->second = nullptr;
  return true;
}

void CALLBACK onTimer(HWND window, UINT, UINT_PTR id, DWORD) {
  if (!window) return;
  std::unique_ptr<qdn::utils::Callback> callback;
  {
    Scheduler& s = scheduler();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (window != timerWindow) return;
    KillTimer(window, id);
    qdn::utils::Map<uint64_t, qdn::utils::Callback*>::iterator entry;
    if (!s.callbacks.find(static_cast<uint64_t>(id), entry)) return;
    // A cancelled id's entry was kept for its timer, killed now: it goes.
    if (!entry->second) {
      s.callbacks.erase(entry);
      return;
    }
    // Taken out before it runs: a worker's cancel meanwhile finds nothing to
    // delete under the running callback.
    callback.reset(entry->second);
    s.callbacks.erase(entry);
  }
  // Delayed work is no part of what may run below (a loop nested in a
  // message): a failure ends here, told, whoever runs the loop.
  const __EnteredPluginCode entered;
  try {
    callback->call();
  } catch (...) {
    tellCurrentFailure();
  }
}

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) return 0;
  // Work for now posted where no timer could be set: it runs as its timer
  // would have.
  if (message == kRunScheduledMessage) {
    onTimer(window, WM_TIMER, static_cast<UINT_PTR>(wParam), 0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool mainThreadId(DWORD& threadId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  uint64_t bound = fileTimeValue(now) + kThreadSearchBound;
  const DWORD process = GetCurrentProcessId();
  bool found = false;
  DWORD candidate = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    // A thread that ended since the snapshot was taken is no candidate. Any
    // other that cannot be read may be the earliest: then the earliest
    // cannot be told, and naming a later thread in its place would run the
    // user interface's work on that thread.
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    if (!thread) {
      if (GetLastError() == ERROR_INVALID_PARAMETER) continue;
      CloseHandle(snapshot);
      return false;
    }
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    const BOOL read = GetThreadTimes(thread, &created, &exited, &kernel, &user);
    const DWORD refusal = read ? ERROR_SUCCESS : GetLastError();
    CloseHandle(thread);
    if (!read) {
      if (refusal == ERROR_INVALID_HANDLE) continue;
      CloseHandle(snapshot);
      return false;
    }
    // Of threads created at the same moment, the first listed wins.
    if (fileTimeValue(created) < bound) {
      bound = fileTimeValue(created);
      candidate = entry.th32ThreadID;
      found = true;
    }
  }
  CloseHandle(snapshot);
  if (found) threadId = candidate;
  return found;
}

int32_t modifierKeys() {
  int32_t keys = 0;
  if (GetAsyncKeyState(VK_SHIFT)) keys |= 1;
  if (GetAsyncKeyState(VK_MENU)) keys |= 2;
  if (GetAsyncKeyState(VK_CONTROL)) keys |= 4;
  return keys;
}

bool isWindowsVersionOrGreater(WORD major, WORD minor, WORD servicePackMajor) {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.wServicePackMajor = servicePackMajor;
  ULONGLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

int32_t osVersion() {
  struct Step {
    WORD major, minor, servicePack;
    int32_t code;
  };
  static const Step kSteps[] = {{10, 0, 0, 100000}, {6, 3, 0, 60300}, {6, 2, 0, 60200}, {6, 1, 1, 60101},
                                {6, 1, 0, 60100},   {6, 0, 2, 60002}, {6, 0, 1, 60001}};
  for (const Step& step : kSteps)
    if (isWindowsVersionOrGreater(step.major, step.minor, step.servicePack)) return step.code;
  return 60000;
}

}  // namespace plat
}  // namespace qdn
