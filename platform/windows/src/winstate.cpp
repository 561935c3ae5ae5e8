// The window manager's shared state and the calling thread's identity and
// last error.

#include "winstate.h"

#include <winauto.h>

#include <afxwin.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "kernel.h"

namespace qdnwin {

namespace {

constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;

int64_t nowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

thread_local DWORD tLastError = 0;

std::atomic<winauto::RunObserver> gRunObserver{nullptr};

}  // namespace

State& State::get() {
  // Never destroyed: windows and timers may be reached while the process
  // exits.
  static State* state = new State;
  return *state;
}

State::State() {
  // The system time starts at the real time of day; from then on only the
  // host moves it.
  clock.systemTime = nowNs(CLOCK_REALTIME) / 100 + kUnixEpochAsFileTime;
  clock.anchorSystemTime = clock.systemTime;
  clock.anchorBootNs = nowNs(CLOCK_BOOTTIME);
  registerSystemClasses(*this);
}

CreationHook creationHook = nullptr;
DestructionHook destructionHook = nullptr;

WindowState* State::window(HWND handle) {
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : it->second.get();
}

ThreadQueue& State::queue(DWORD threadId) {
  return queues[threadId];
}

void State::wake(DWORD threadId) {
  ThreadQueue& q = queue(threadId);
  ++q.generation;
  q.wake.notify_all();
  noteChange();
}

void State::wakeAll() {
  for (auto& [id, q] : queues) {
    ++q.generation;
    q.wake.notify_all();
  }
  noteChange();
}

void State::killTimersOf(HWND window) {
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
               timers.end());
}

DWORD currentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

void setLastError(DWORD error) { tLastError = error; }

std::u16string foldCase(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

bool sameFolded(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size()) return false;
  const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::u16string nameText(LPCWSTR name) {
  if (!name) return std::u16string();
  if (IS_INTRESOURCE(name)) {
    const std::string digits = "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    return std::u16string(digits.begin(), digits.end());
  }
  return std::u16string(name);
}

LRESULT callProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  const ObservedRun run(reinterpret_cast<const void*>(proc));
  return proc(window, message, wParam, lParam);
}

}  // namespace qdnwin

QDNWIN_REFUSABLE DWORD GetLastError(void) {
  QDNWIN_CANNOT_FAIL("GetLastError");
  return qdnwin::tLastError;
}

void SetLastError(DWORD error) { qdnwin::tLastError = error; }

// --- Failures injected by tests ------------------------------------------------

namespace {

struct InjectedFailure {
  int times = 0;
  DWORD error = 0;
};

std::mutex gFailureMutex;
std::map<std::string, InjectedFailure>& failures() {
  static auto* table = new std::map<std::string, InjectedFailure>;
  return *table;
}

}  // namespace

namespace qdnwin {

bool injectedFailure(const char* function) {
  std::lock_guard<std::mutex> lock(gFailureMutex);
  auto it = failures().find(function);
  if (it == failures().end()) return false;
  setLastError(it->second.error);
  if (--it->second.times == 0) failures().erase(it);
  return true;
}

}  // namespace qdnwin

namespace winauto {

void setRunObserver(RunObserver observer) { qdnwin::gRunObserver.store(observer, std::memory_order_release); }

namespace {

// The innermost run on this thread; each run names the one it is within.
thread_local ObservedRun* tInnermostRun = nullptr;

// The caller's library; null: any but this one.
std::atomic<const void*> gCallersLibrary{nullptr};

bool callersCode(const void* code) {
  if (code == reinterpret_cast<const void*>(&AfxWndProc)) return true;
  static const void* const self = qdnwin::moduleBase(reinterpret_cast<const void*>(&callersCode));
  const void* callers = gCallersLibrary.load(std::memory_order_acquire);
  const void* library = qdnwin::moduleBase(code);
  return library && (callers ? library == callers : library != self);
}

}  // namespace

RunningCode runningCode() { return tInnermostRun ? tInnermostRun->running_ : RunningCode::kNone; }

void setCallersLibrary(const void* address) { gCallersLibrary.store(qdnwin::moduleBase(address), std::memory_order_release); }

// Within a run of the caller's code every run is the caller's: only the
// others ask whose code they run. The observer told at the run's end is the
// one told at its start.
ObservedRun::ObservedRun(const void* code)
    : code_(code),
      observer_(qdnwin::gRunObserver.load(std::memory_order_acquire)),
      running_(RunningCode::kOtherProcess),
      outer_(tInnermostRun) {
  if (code_) {
    running_ = outer_ ? outer_->running_ : RunningCode::kNone;
    if (running_ != RunningCode::kCallers && callersCode(code_)) running_ = RunningCode::kCallers;
  }
  tInnermostRun = this;
  if (observer_) observer_(code_, true);
}

ObservedRun::~ObservedRun() {
  if (observer_) observer_(code_, false);
  tInnermostRun = outer_;
}

void failNextCalls(const std::string& function, int times, DWORD error) {
  std::lock_guard<std::mutex> lock(gFailureMutex);
  if (times <= 0) failures().erase(function);
  else failures()[function] = InjectedFailure{times, error};
}

void failNoMoreCalls() {
  std::lock_guard<std::mutex> lock(gFailureMutex);
  failures().clear();
}

}  // namespace winauto
