// Timers of the Windows layer on the clock that the host moves.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// Runs timers on a clock that moves only when a test advances it, so the exact millisecond of each
// firing can be checked. A test sets a timer, advances the clock and pumps messages; the timer
// then reaches recordTimer, which appends to gFired, or the window's log when it has no procedure.
// The shared list is guarded by gFiredMutex, and the fixture empties it before each test.
struct Fired {
  HWND window;
  UINT_PTR id;
  DWORD time;
  DWORD threadId;
};
std::mutex gFiredMutex;
std::vector<Fired> gFired;

// Notes the thread it runs on, which lets a test tell the window's thread from the one that set
// the timer.
void CALLBACK recordTimer(HWND window, UINT message, UINT_PTR id, DWORD time) {
  EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
  std::lock_guard<std::mutex> lock(gFiredMutex);
  gFired.push_back(Fired{window, id, time, GetCurrentThreadId()});
}

// Returns a copy made under the lock, so callers can index and iterate it without holding the
// mutex.
std::vector<Fired> fired() {
  std::lock_guard<std::mutex> lock(gFiredMutex);
  return gFired;
}

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pumps first: messages left over may still call recordTimer or reach the log, and both are
    // emptied afterwards.
    wintest::pumpAll();
    wintest::clearLog();
    std::lock_guard<std::mutex> lock(gFiredMutex);
    gFired.clear();
  }
  void TearDown() override {
    // A count of 0 drops an injected failure that a test did not use up, so it cannot hit the next
    // one.
    winauto::failNextCalls("SetTimer", 0);
  }
};

// Gives no value when the pair of window and id is not set; the id alone would not do, since
// windows number their timers separately.
std::optional<winauto::TimerInfo> timerOf(const std::vector<winauto::TimerInfo>& timers, HWND window, UINT_PTR id) {
  for (const winauto::TimerInfo& t : timers)
    if (t.window == window && t.id == id) return t;
  return std::nullopt;
}

TEST_F(TimersTest, ATimerIsDueWhenTheClockReachesItAndCallsItsProcedure) {
  TestWindow window;
  const uint64_t start = winauto::clockMs();
  ASSERT_EQ(SetTimer(window.handle(), 5, 100, &recordTimer), 5u);
  // One millisecond short of the 100, so nothing may fire yet.
  winauto::advanceClock(99);
  EXPECT_EQ(wintest::pumpAll(), 0);
  winauto::advanceClock(1);
  EXPECT_EQ(wintest::pumpAll(), 1);
  ASSERT_EQ(fired().size(), 1u);
  EXPECT_EQ(fired()[0].window, window.handle());
  EXPECT_EQ(fired()[0].id, 5u);
  EXPECT_EQ(fired()[0].time, static_cast<DWORD>(start + 100));
  // The window procedure does not see a timer that has a procedure.
  EXPECT_TRUE(wintest::loggedOf({WM_TIMER}).empty());
  KillTimer(window.handle(), 5);
}

TEST_F(TimersTest, IntervalsAreKeptWithinTheSystemsLimits) {
  TestWindow window;
  struct Row {
    UINT requested;
    UINT kept;
  };
  // 0 and 1 are raised to the minimum and the largest UINT is lowered to the maximum, while
  // requested still reports the value as passed in. The due time is counted from the kept
  // interval.
  const Row rows[] = {{0, USER_TIMER_MINIMUM}, {1, USER_TIMER_MINIMUM}, {10, 10}, {2500, 2500},
                      {0xFFFFFFFFu, USER_TIMER_MAXIMUM}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.requested);
    ASSERT_NE(SetTimer(window.handle(), 1, row.requested, nullptr), 0u);
    const std::optional<winauto::TimerInfo> t = timerOf(winauto::listTimers(), window.handle(), 1);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->elapse, row.kept);
    EXPECT_EQ(t->requested, row.requested);
    EXPECT_EQ(t->dueMs, winauto::clockMs() + row.kept);
  }
  KillTimer(window.handle(), 1);
}

TEST_F(TimersTest, ALateTimerFiresOnceAndRunsAFullIntervalAgain) {
  TestWindow window;
  SetTimer(window.handle(), 2, 10, nullptr);
  // 35 ms cover three intervals of 10 ms, yet one message comes. The next one is due at 35 + 10 =
  // 45, not at 40.
  winauto::advanceClock(35);
  EXPECT_EQ(wintest::pumpAll(), 1);
  EXPECT_EQ(wintest::loggedOf({WM_TIMER}).size(), 1u);  // no timer procedure: the window gets it
  const std::optional<winauto::TimerInfo> t = timerOf(winauto::listTimers(), window.handle(), 2);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->dueMs, winauto::clockMs() + 10);
  KillTimer(window.handle(), 2);
}

TEST_F(TimersTest, SettingAgainReplacesAndKillingStopsIt) {
  TestWindow window;
  SetTimer(window.handle(), 3, 50, &recordTimer);
  winauto::advanceClock(40);
  // Moves the due time from 50 to 40 + 50 = 90. The clock then stops at 80, so neither the old nor
  // the new time brings a message.
  SetTimer(window.handle(), 3, 50, &recordTimer);  // starts over
  winauto::advanceClock(40);
  EXPECT_EQ(wintest::pumpAll(), 0);
  EXPECT_TRUE(KillTimer(window.handle(), 3));
  winauto::advanceClock(100);
  EXPECT_EQ(wintest::pumpAll(), 0);
  // A second kill finds nothing and says so.
  EXPECT_FALSE(KillTimer(window.handle(), 3));
  EXPECT_TRUE(fired().empty());
}

TEST_F(TimersTest, ATimerKilledAfterItsMessageWasTakenDoesNotRun) {
  TestWindow window;
  SetTimer(window.handle(), 4, 10, &recordTimer);
  winauto::advanceClock(10);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  KillTimer(window.handle(), 4);
  // The message is already out of the queue, so dispatching must check again that the timer is
  // still set before it calls the procedure.
  DispatchMessageW(&msg);
  EXPECT_TRUE(fired().empty());
}

TEST_F(TimersTest, ThreadTimersGetIdsOfTheirOwn) {
  const UINT_PTR a = SetTimer(nullptr, 0, 20, &recordTimer);
  const UINT_PTR b = SetTimer(nullptr, 777777, 30, &recordTimer);  // an id that is not set is not used
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, 777777u);
  // Both are due now, a since 20 ms and b just at 30. Firing at 30 puts a's next time at 50, so
  // the pump sees two messages and no third.
  winauto::advanceClock(30);
  EXPECT_EQ(wintest::pumpAll(), 2);
  ASSERT_EQ(fired().size(), 2u);
  EXPECT_EQ(fired()[0].id, a);  // the earlier due first
  EXPECT_EQ(fired()[0].window, nullptr);
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(TimersTest, PostedMessagesComeBeforeDueTimers) {
  TestWindow window;
  SetTimer(window.handle(), 6, 10, nullptr);
  winauto::advanceClock(10);
  // Posted after the timer became due, and still delivered before it.
  PostMessageW(window.handle(), WM_USER + 30, 0, 0);
  wintest::pumpAll();
  EXPECT_EQ(wintest::loggedOf({WM_USER + 30, WM_TIMER}),
            (std::vector<std::pair<HWND, UINT>>{{window.handle(), WM_USER + 30}, {window.handle(), WM_TIMER}}));
  KillTimer(window.handle(), 6);
}

TEST_F(TimersTest, SetTimerFailsForAMissingWindowOrAnInjectedFailure) {
  TestWindow window;
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x4), 1, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // Fails the next call only, with error 8; the one after it succeeds.
  winauto::failNextCalls("SetTimer", 1, 8);
  EXPECT_EQ(SetTimer(window.handle(), 1, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 8u);
  EXPECT_EQ(SetTimer(window.handle(), 1, 10, nullptr), 1u);
  KillTimer(window.handle(), 1);
}

TEST_F(TimersTest, TheClockMovesTickCountAndSystemTimeTogether) {
  FILETIME before{};
  GetSystemTimeAsFileTime(&before);
  const ULONGLONG ticks = GetTickCount64();
  winauto::advanceClock(1500);
  FILETIME after{};
  GetSystemTimeAsFileTime(&after);
  const auto value = [](const FILETIME& f) { return (static_cast<int64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  EXPECT_EQ(GetTickCount64(), ticks + 1500);
  // 1500 ms at 10,000 units of 100 ns each make 15,000,000.
  EXPECT_EQ(value(after) - value(before), 1500 * 10000);
  const int64_t y2001 = 126227808000000000LL;  // 2001-01-01 00:00 UTC
  const int64_t kept = winauto::systemTime();
  winauto::setSystemTime(y2001);
  GetSystemTimeAsFileTime(&after);
  EXPECT_EQ(value(after), y2001);
  // Setting the system time moves the wall clock alone; the tick count must not jump with it.
  EXPECT_EQ(GetTickCount64(), ticks + 1500);
  winauto::setSystemTime(kept);
}

// --- Across threads ------------------------------------------------------------

class TimersThreadTest : public TimersTest {};

TEST_F(TimersThreadTest, ATimerSetByAWorkerFiresOnTheWindowsThread) {
  TestWindow window;
  constexpr int kWorkers = 4;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] { SetTimer(window.handle(), 100 + w, 1, &recordTimer); });
  // Joined before the clock moves, so that all four timers exist by then.
  for (std::thread& t : workers) t.join();
  // The requested interval of 1 ms was raised to the minimum, so the clock has to move that far.
  winauto::advanceClock(USER_TIMER_MINIMUM);
  EXPECT_EQ(wintest::pumpAll(), kWorkers);
  ASSERT_EQ(fired().size(), static_cast<size_t>(kWorkers));
  // SetTimer ran on the workers, but the procedures must run on the thread that owns the window
  // and pumps.
  for (const Fired& f : fired()) EXPECT_EQ(f.threadId, GetCurrentThreadId());
  for (int w = 0; w < kWorkers; ++w) KillTimer(window.handle(), 100 + w);
}

TEST_F(TimersThreadTest, GetMessageWakesWhenAnotherThreadMovesTheClock) {
  TestWindow window;
  SetTimer(window.handle(), 9, 50, &recordTimer);
  std::thread host([] { winauto::advanceClock(50); });
  MSG msg{};
  // The host thread may move the clock before or during this wait. Either way the call must
  // return; a lost wake-up would hang the test here.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  host.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  // The message is taken but not dispatched, so the id is read from it and not from gFired.
  EXPECT_EQ(msg.wParam, 9u);
  KillTimer(window.handle(), 9);
}

}  // namespace
