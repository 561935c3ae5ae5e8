// Timers and the layer's clock. A timer is due when the clock, which only
// the host moves, reaches it; the thread that owns it then finds its
// WM_TIMER when it looks for messages, after the posted ones.

#include <windows.h>
#include <winauto.h>

#include <algorithm>

#include "winstate.h"

using qdnwin::State;
using qdnwin::Timer;

namespace {

std::vector<Timer>::iterator findTimer(State& s, HWND window, UINT_PTR id, DWORD threadId) {
  return std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) {
    return t.window == window && t.id == id && (window || t.threadId == threadId);
  });
}

}  // namespace

namespace qdnwin {

bool takeDueTimer(State& s, DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG& out) {
  if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax)) return false;
  Timer* due = nullptr;
  for (Timer& t : s.timers) {
    if (t.threadId != threadId || t.dueMs > s.clock.tickMs || !passesWindowFilter(s, t.window, filter)) continue;
    if (!due || t.dueMs < due->dueMs || (t.dueMs == due->dueMs && t.serial < due->serial)) due = &t;
  }
  if (!due) return false;
  out = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(s.clock.tickMs),
            POINT{}};
  // However late it is taken, a timer gives one WM_TIMER and then runs a
  // full interval again.
  if (remove) due->dueMs = s.clock.tickMs + due->elapse;
  return true;
}

bool timerIsSet(State& s, HWND window, UINT_PTR id, TIMERPROC proc, DWORD threadId) {
  auto it = findTimer(s, window, id, threadId);
  return it != s.timers.end() && it->proc == proc;
}

}  // namespace qdnwin

QDNWIN_REFUSABLE UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
  QDNWIN_CAN_FAIL("SetTimer", 0, ERROR_NO_SYSTEM_RESOURCES);
  if (qdnwin::injectedFailure("SetTimer")) return 0;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  DWORD threadId = qdnwin::currentThreadId();
  if (window) {
    qdnwin::WindowState* w = s.window(window);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    threadId = w->threadId;
  }
  const UINT requested = elapse;
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto it = (window || id) ? findTimer(s, window, id, threadId) : s.timers.end();
  if (it == s.timers.end()) {
    Timer t;
    t.window = window;
    if (!window) {
      // A thread timer gets an id of its own.
      do {
        id = s.nextThreadTimerId++;
      } while (!id || findTimer(s, nullptr, id, threadId) != s.timers.end());
    }
    t.id = id;
    t.threadId = threadId;
    s.timers.push_back(t);
    it = s.timers.end() - 1;
  }
  // Setting an existing timer again replaces it.
  it->elapse = elapse;
  it->requested = requested;
  it->proc = timerProc;
  it->dueMs = s.clock.tickMs + elapse;
  it->serial = s.nextTimerSerial++;
  s.wake(threadId);
  return window && id == 0 ? 1 : id;
}

QDNWIN_REFUSABLE BOOL KillTimer(HWND window, UINT_PTR id) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("KillTimer");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (window && !s.window(window)) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto it = findTimer(s, window, id, qdnwin::currentThreadId());
  if (it == s.timers.end()) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  s.timers.erase(it);
  return TRUE;
}

QDNWIN_REFUSABLE void GetSystemTimeAsFileTime(LPFILETIME systemTime) {
  QDNWIN_CANNOT_FAIL("GetSystemTimeAsFileTime");
  if (!systemTime) return;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  const auto t = static_cast<uint64_t>(s.clock.systemTime);
  systemTime->dwLowDateTime = static_cast<DWORD>(t);
  systemTime->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

ULONGLONG GetTickCount64(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.clock.tickMs;
}

QDNWIN_REFUSABLE DWORD GetTickCount(void) {
  QDNWIN_CANNOT_FAIL("GetTickCount");
  return static_cast<DWORD>(GetTickCount64());
}

namespace winauto {

uint64_t clockMs() { return GetTickCount64(); }

void advanceClock(uint64_t ms) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.clock.tickMs += ms;
  s.clock.systemTime += static_cast<int64_t>(ms) * 10000;
  s.wakeAll();
}

int64_t systemTime() {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.clock.systemTime;
}

void setSystemTime(int64_t fileTime) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Thread creation times move with the system time.
  s.clock.anchorSystemTime += fileTime - s.clock.systemTime;
  s.clock.systemTime = fileTime;
  s.wakeAll();
}

std::vector<TimerInfo> listTimers() {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<TimerInfo> out;
  for (const Timer& t : s.timers) out.push_back(TimerInfo{t.window, t.id, t.elapse, t.requested, t.dueMs, t.proc, t.threadId});
  std::sort(out.begin(), out.end(), [](const TimerInfo& a, const TimerInfo& b) { return a.dueMs < b.dueMs; });
  return out;
}

std::optional<uint64_t> nextTimerDue(DWORD threadId) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::optional<uint64_t> next;
  for (const Timer& t : s.timers)
    if (t.threadId == threadId && (!next || t.dueMs < *next)) next = t.dueMs;
  return next;
}

}  // namespace winauto
