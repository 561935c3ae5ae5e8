#include "vhLoop.h"

#include <winauto.h>

#include <algorithm>

namespace vhost {

namespace {

// A message that posts itself again for ever would keep pump busy; it gives
// up after this many dispatches.
constexpr size_t kMaxDispatchesPerPump = 1000000;

// Moves the clock to `due` when that is later than now.
void moveClockTo(uint64_t due) {
  const uint64_t now = winauto::clockMs();
  if (due > now) winauto::advanceClock(due - now);
}

}  // namespace

Loop& Loop::instance() {
  // Never destroyed: the plug-in's timers may be reached while the process
  // exits.
  static Loop* loop = new Loop;
  return *loop;
}

Loop::Loop() : uiThread_(GetCurrentThreadId()) {}

size_t Loop::pump() {
  size_t count = 0;
  MSG msg{};
  while (count < kMaxDispatchesPerPump && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_ = true;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++count;
  }
  return count;
}

size_t Loop::advance(uint64_t ms) {
  const DWORD thread = GetCurrentThreadId();
  const uint64_t end = winauto::clockMs() + ms;
  size_t count = pump();
  for (auto next = winauto::nextTimerDue(thread); next && *next <= end; next = winauto::nextTimerDue(thread)) {
    moveClockTo(*next);
    count += pump();
  }
  moveClockTo(end);
  return count + pump();
}

// While another thread works, the simulated clock keeps pace with the real
// one. A request's worker hands its outcome over through a timer on the
// plug-in's hidden window, which falls due only as the clock moves; and a
// time-out the plug-in sets in simulated time must fall due if it waits on
// one, after as much real time as it asked for, as against a real server
// (jumping to it would end the wait before the worker had its time). The
// clock is moved when something happened or the next timer is due, not on
// a tick: the wait sleeps until then.
bool Loop::waitForWork(uint64_t seen, const std::vector<DWORD>& threads, std::chrono::steady_clock::time_point until,
                       std::chrono::steady_clock::time_point& paced) {
  const auto now = std::chrono::steady_clock::now();
  if (now >= until) return false;
  uint64_t waitMs =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1);
  if (const auto due = winauto::nextTimerDue(GetCurrentThreadId())) {
    const uint64_t clock = winauto::clockMs();
    waitMs = std::min<uint64_t>(waitMs, *due > clock ? *due - clock : 0);
  }
  if (waitMs > 0) winauto::waitForChange(seen, static_cast<uint32_t>(std::min<uint64_t>(waitMs, UINT32_MAX)), threads);
  // The time since the last pace, the wait's and the work's before it, is
  // one step of the clock: a periodic timer that fell due several times
  // meanwhile gives one WM_TIMER, as Windows posts one however many periods
  // passed, and runs a full period again from now.
  const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - paced);
  paced += passed;
  moveClockTo(winauto::clockMs() + static_cast<uint64_t>(passed.count()));
  pump();
  return true;
}

uint64_t Loop::runUntilIdle(uint64_t horizonMs) {
  const DWORD thread = GetCurrentThreadId();
  const uint64_t start = winauto::clockMs();
  const uint64_t end = start + horizonMs;
  auto dispatch = [this] {
    pump();
    while (idleTask_) {
      idleTask_();
      if (pump() == 0) break;
    }
  };
  dispatch();
  for (auto next = winauto::nextTimerDue(thread); next && *next <= end; next = winauto::nextTimerDue(thread)) {
    moveClockTo(*next);
    dispatch();
  }
  return winauto::clockMs() - start;
}

void Loop::jumpOverIdleTime(bool on) {
  if (!on) {
    winauto::setIdleHandler(nullptr);
    return;
  }
  winauto::setIdleHandler([] {
    const auto next = winauto::nextTimerDue(GetCurrentThreadId());
    if (!next) return false;
    moveClockTo(*next);
    return true;
  });
}

UINT_PTR Loop::setTimer(uint64_t periodMs, std::function<void()> task, bool repeat) {
  const UINT elapse = static_cast<UINT>(std::min<uint64_t>(periodMs, USER_TIMER_MAXIMUM));
  const UINT_PTR id = SetTimer(nullptr, 0, elapse, &Loop::hostTimerProc);
  if (!id) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  hostTimers_[id] = HostTimer{std::move(task), repeat};
  return id;
}

bool Loop::killTimer(UINT_PTR id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (hostTimers_.erase(id) == 0) return false;
  }
  KillTimer(nullptr, id);
  return true;
}

void CALLBACK Loop::hostTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  Loop& loop = instance();
  std::function<void()> task;
  bool once = false;
  {
    std::lock_guard<std::mutex> lock(loop.mutex_);
    auto it = loop.hostTimers_.find(id);
    if (it == loop.hostTimers_.end()) return;
    task = it->second.task;
    once = !it->second.repeat;
    if (once) loop.hostTimers_.erase(it);
  }
  // A one-shot timer is gone before its task runs.
  if (once) KillTimer(nullptr, id);
  if (task) task();
}

}  // namespace vhost
