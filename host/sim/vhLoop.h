// The simulated host's message loop. It runs on the host's user-interface
// thread, dispatches the messages and timers that the Windows layer queues
// for that thread, and moves the layer's clock: tests advance it by a
// given time, vorlane-host jumps over idle time to the next due timer.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace vhost {

class Loop {
 public:
  // How far runUntilIdle looks ahead by default: past the plug-in's own
  // delayed start-up work.
  static constexpr uint64_t kIdleHorizonMs = 120000;

  // The one loop of the process; the thread that first asks for it is the
  // host's user-interface thread.
  static Loop& instance();
  DWORD uiThread() const { return uiThread_; }

  // Dispatches every message waiting for the calling thread and every timer
  // due now, without moving the clock; answers how many it dispatched.
  // WM_QUIT is not dispatched: it sets quitRequested.
  size_t pump();
  // Moves the clock on by `ms`, stopping at the moment each timer of the
  // calling thread falls due to dispatch it then; answers how many
  // messages and timers were dispatched.
  size_t advance(uint64_t ms);
  // Dispatches what is waiting, then jumps the clock to the next due timer
  // and dispatches again, for as long as a timer falls due within
  // `horizonMs` of now; answers the simulated time that passed.
  uint64_t runUntilIdle(uint64_t horizonMs = kIdleHorizonMs);
  // Waits for work of other threads (a request's worker), on the calling
  // (user-interface) thread: sleeps until the Windows layer's change count
  // is no longer `seen` (winauto::waitForChange), one of `threads` ends,
  // the thread's next timer falls due at the pace of real time, or `until`
  // has come; then moves the clock on by the real time since `paced`
  // (which it moves to now) in one step and dispatches what fell due: one
  // WM_TIMER of each timer however many of its periods passed.
  // Answers false when `until` has come.
  bool waitForWork(uint64_t seen, const std::vector<DWORD>& threads, std::chrono::steady_clock::time_point until,
                   std::chrono::steady_clock::time_point& paced);
  // On: a GetMessage loop of the plug-in (a modal loop) with nothing to do
  // jumps the clock to its thread's next due timer instead of waiting.
  void jumpOverIdleTime(bool on);
  // Run by runUntilIdle each time it has dispatched everything waiting,
  // before it moves the clock on (null: nothing).
  void setIdleTask(std::function<void()> task) { idleTask_ = std::move(task); }

  bool quitRequested() const { return quit_; }
  void clearQuit() { quit_ = false; }

  // The host's own timers: runs `task` on the calling (user-interface)
  // thread every `periodMs`, or once when `repeat` is false, through a
  // Windows thread timer, so that every message loop of that thread runs
  // it. Answers the timer's id, 0 when it could not be set.
  UINT_PTR setTimer(uint64_t periodMs, std::function<void()> task, bool repeat = true);
  bool killTimer(UINT_PTR id);

 private:
  Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  static void CALLBACK hostTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

  struct HostTimer {
    std::function<void()> task;
    bool repeat = true;
  };

  DWORD uiThread_ = 0;
  bool quit_ = false;
  std::mutex mutex_;
  std::map<UINT_PTR, HostTimer> hostTimers_;
  std::function<void()> idleTask_;
};

}  // namespace vhost
