// The simulated host's message loop and the clock it moves.

#include "vhLoop.h"

#include <winauto.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

std::vector<uint64_t> gFiredAt;

void CALLBACK recordTime(HWND, UINT, UINT_PTR, DWORD) { gFiredAt.push_back(GetTickCount64()); }

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.pump();
    gFiredAt.clear();
  }
  vhost::Loop& loop = vhost::Loop::instance();
};

TEST_F(LoopTest, TheLoopRunsOnTheThreadThatFirstUsedIt) {
  EXPECT_EQ(loop.uiThread(), GetCurrentThreadId());
}

TEST_F(LoopTest, AdvanceDispatchesEachTimerAtTheMomentItFallsDue) {
  const uint64_t start = winauto::clockMs();
  const UINT_PTR fast = SetTimer(nullptr, 0, 30, &recordTime);
  const UINT_PTR slow = SetTimer(nullptr, 0, 50, &recordTime);
  loop.advance(100);
  EXPECT_EQ(winauto::clockMs(), start + 100);
  // 30, 50, 60, 90, 100: each firing at its own time, not all at the end.
  EXPECT_EQ(gFiredAt, (std::vector<uint64_t>{start + 30, start + 50, start + 60, start + 90, start + 100}));
  KillTimer(nullptr, fast);
  KillTimer(nullptr, slow);
}

// A loop that was busy while a periodic timer fell due many times gets one
// WM_TIMER when it looks again, as from Windows, not one for each period.
TEST_F(LoopTest, AWaitAfterBusyTimeGivesAPeriodicTimerOneMessage) {
  const uint64_t start = winauto::clockMs();
  const UINT_PTR tick = SetTimer(nullptr, 0, 16, &recordTime);
  winauto::advanceClock(16);  // due now: the wait does not sleep
  // The loop last kept pace 200 ms ago, and was busy since.
  auto paced = std::chrono::steady_clock::now() - std::chrono::milliseconds(200);
  const uint64_t seen = winauto::changeCount();
  EXPECT_TRUE(loop.waitForWork(seen, {}, std::chrono::steady_clock::now() + std::chrono::seconds(10), paced));
  const uint64_t now = winauto::clockMs();
  EXPECT_GE(now, start + 16 + 200);
  EXPECT_EQ(gFiredAt, std::vector<uint64_t>{now});
  // And the timer runs a full period again from then.
  EXPECT_EQ(winauto::nextTimerDue(GetCurrentThreadId()), now + 16);
  KillTimer(nullptr, tick);
}

TEST_F(LoopTest, PumpDispatchesWaitingMessagesWithoutMovingTheClock) {
  const uint64_t start = winauto::clockMs();
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  const UINT_PTR id = SetTimer(nullptr, 0, 10, &recordTime);
  // A thread message is taken (it has no window to go to).
  EXPECT_EQ(loop.pump(), 1u);
  EXPECT_EQ(winauto::clockMs(), start);
  EXPECT_TRUE(gFiredAt.empty());
  KillTimer(nullptr, id);
}

TEST_F(LoopTest, RunUntilIdleJumpsToEachDueTimerWithinTheHorizon) {
  const uint64_t start = winauto::clockMs();
  int runs = 0;
  loop.setTimer(90000, [&] { ++runs; }, false);
  loop.setTimer(30000, [&] { ++runs; }, false);
  EXPECT_EQ(loop.runUntilIdle(), 90000u);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(winauto::clockMs(), start + 90000);
  EXPECT_EQ(winauto::nextTimerDue(GetCurrentThreadId()), std::nullopt);  // one-shot timers are gone
  // A repeating timer keeps the loop busy only up to the horizon.
  const UINT_PTR tick = loop.setTimer(1000, [&] { ++runs; });
  EXPECT_EQ(loop.runUntilIdle(5500), 5000u);
  EXPECT_EQ(runs, 7);
  EXPECT_TRUE(loop.killTimer(tick));
  EXPECT_FALSE(loop.killTimer(tick));
  loop.advance(2000);
  EXPECT_EQ(runs, 7);
}

TEST_F(LoopTest, JumpingOverIdleTimeLetsAModalLoopReachItsTimer) {
  const uint64_t start = winauto::clockMs();
  bool done = false;
  loop.setTimer(250, [&] {
    done = true;
    PostQuitMessage(0);
  }, false);
  loop.jumpOverIdleTime(true);
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  loop.jumpOverIdleTime(false);
  EXPECT_TRUE(done);
  EXPECT_EQ(winauto::clockMs(), start + 250);
}

TEST_F(LoopTest, QuitIsNotedAndNotDispatched) {
  PostQuitMessage(4);
  EXPECT_EQ(loop.pump(), 0u);
  EXPECT_TRUE(loop.quitRequested());
  loop.clearQuit();
  EXPECT_FALSE(loop.quitRequested());
}

}  // namespace
