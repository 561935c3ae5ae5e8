// One-shot timers on the hidden window, run by the simulated host's loop,
// and the thread, keyboard and version helpers.

#include "qdnplatTimer.h"

#include <winauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "qdncoreSystem.h"
#include "vhLoop.h"

namespace {
namespace qdnplatTimerTest {

using qdn::plat::cancelScheduledCallback;
using qdn::plat::scheduleCallback;
using qdn::plat::timerWindow;

// Counts what happens to the callbacks made with it.
struct Probe {
  std::atomic<int> runs{0};
  std::atomic<int> deletes{0};
  std::atomic<DWORD> thread{0};
};

class ProbeCallback : public qdn::utils::Callback {
 public:
  explicit ProbeCallback(Probe& probe) : probe_(probe) {}
  ~ProbeCallback() override { ++probe_.deletes; }
  void call() override {
    ++probe_.runs;
    probe_.thread = GetCurrentThreadId();
  }
  Callback* clone() const override { return new ProbeCallback(probe_); }

 private:
  Probe& probe_;
};

std::optional<winauto::TimerInfo> timerOf(const std::vector<winauto::TimerInfo>& timers, uint64_t id) {
  for (const winauto::TimerInfo& t : timers)
    if (t.window == timerWindow && t.id == id) return t;
  return std::nullopt;
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdn::plat::createTimerWindow();
    loop.pump();
  }
  void TearDown() override {
    qdn::plat::destroyTimerWindow();
    winauto::failNextCalls("SetTimer", 0);
    winauto::failNextCalls("CreateToolhelp32Snapshot", 0);
    winauto::failNextCalls("OpenThread", 0);
    winauto::releaseAllKeys();
    winauto::setWindowsVersion(winauto::WindowsVersion{});
  }
  vhost::Loop& loop = vhost::Loop::instance();
};

TEST_F(TimerTest, TheHiddenWindowIsAMessageOnlyWindowOfItsOwnClass) {
  ASSERT_NE(timerWindow, nullptr);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(timerWindow, info));
  EXPECT_TRUE(info.messageOnly);
  EXPECT_EQ(info.className.size(), 40u);
  EXPECT_EQ(info.className.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(info.text, info.className);
  EXPECT_EQ(info.procedure, &qdn::plat::timerWindowProc);
  EXPECT_EQ(info.style, 0u);
  EXPECT_EQ(qdn::plat::timerWindowProc(nullptr, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(qdn::plat::timerWindowProc(timerWindow, WM_GETTEXTLENGTH, 0, 0), 40);
  // Asking again makes no second window.
  const HWND first = timerWindow;
  qdn::plat::createTimerWindow();
  EXPECT_EQ(timerWindow, first);
}

// A hidden window that Windows refuses (its class or the window itself)
// leaves none and schedules nothing while Windows refuses; the next
// scheduling from the thread that asked for it makes it again, and then
// the callback runs. A worker's scheduling does not make it (the window
// belongs to the user-interface thread).
TEST_F(TimerTest, ARefusedWindowIsMadeAgainWhenTheUserInterfaceThreadSchedulesNext) {
  for (const char* refused : {"RegisterClassExW", "CreateWindowExW"}) {
    SCOPED_TRACE(refused);
    qdn::plat::destroyTimerWindow();
    winauto::failNextCalls(refused, 1000);
    qdn::plat::createTimerWindow();
    EXPECT_EQ(timerWindow, nullptr);
    Probe probe;
    EXPECT_EQ(scheduleCallback(new ProbeCallback(probe), 1.0), 0u);
    EXPECT_EQ(probe.deletes, 1);
    EXPECT_FALSE(qdn::plat::timerWindowReady());
    winauto::failNextCalls(refused, 0);
    uint64_t fromWorker = 1;
    std::thread([&] { fromWorker = scheduleCallback(new ProbeCallback(probe), 1.0); }).join();
    EXPECT_EQ(fromWorker, 0u);
    EXPECT_EQ(timerWindow, nullptr);
    EXPECT_NE(scheduleCallback(new ProbeCallback(probe), 1.0), 0u);
    ASSERT_NE(timerWindow, nullptr);
    loop.advance(1000);
    EXPECT_EQ(probe.runs, 1);
  }
}

// Once the service is ended, nothing makes the window again.
TEST_F(TimerTest, AfterTheEndNothingMakesTheWindowAgain) {
  qdn::plat::destroyTimerWindow();
  Probe probe;
  EXPECT_FALSE(qdn::plat::timerWindowReady());
  EXPECT_EQ(scheduleCallback(new ProbeCallback(probe), 1.0), 0u);
  EXPECT_EQ(timerWindow, nullptr);
}

TEST_F(TimerTest, TheFirstIdOfTheProcessIsOneAndSchedulingWithoutWindowUsesNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process, whose counter starts at 0
  EXPECT_EXIT(
      {
        Probe probe;
        qdn::plat::destroyTimerWindow();
        const uint64_t without = scheduleCallback(new ProbeCallback(probe), 1.0);
        qdn::plat::createTimerWindow();
        const uint64_t first = scheduleCallback(new ProbeCallback(probe), 1.0);
        std::exit(without == 0 && probe.deletes == 1 && first == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TimerTest, IntervalsComeFromTheDelay) {
  struct Row {
    const char* name;
    double delay;
    UINT interval;  // as asked of SetTimer
  };
  const Row rows[] = {
      {"zero", 0.0, 1},
      {"within 1e-6 of zero", 0.0000005, 1},
      {"negative within 1e-6 of zero", -0.0000005, 1},
      {"1.5 ms, truncated", 0.0015, 1},
      {"negative, its absolute value", -2.5, 2500},
      {"half a millisecond truncates to 0", 0.0005, 0},
      {"too long for a timer", 1e12, USER_TIMER_MAXIMUM},
      {"not a number", std::nan(""), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Probe probe;
    const uint64_t id = scheduleCallback(new ProbeCallback(probe), row.delay);
    ASSERT_NE(id, 0u);
    const std::optional<winauto::TimerInfo> t = timerOf(winauto::listTimers(), id);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->requested, row.interval);
    // Windows raises an interval below its smallest one.
    EXPECT_EQ(t->elapse, std::max<UINT>(row.interval, USER_TIMER_MINIMUM));
    EXPECT_TRUE(cancelScheduledCallback(id));
  }
}

TEST_F(TimerTest, ACallbackRunsOnceWhenTheHostsLoopReachesItsTime) {
  Probe probe;
  const uint64_t id = scheduleCallback(new ProbeCallback(probe), 0.25);
  ASSERT_NE(id, 0u);
  loop.advance(249);
  EXPECT_EQ(probe.runs, 0);
  loop.advance(1);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.deletes, 1);
  EXPECT_EQ(probe.thread, GetCurrentThreadId());
  EXPECT_FALSE(timerOf(winauto::listTimers(), id).has_value());  // one-shot: its timer is gone
  loop.advance(1000);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_FALSE(cancelScheduledCallback(id));  // it has run
}

TEST_F(TimerTest, IdsFollowOneAnotherAndAFailedSetTimerUsesOneUp) {
  Probe probe;
  EXPECT_EQ(scheduleCallback(nullptr, 1.0), 0u);
  const uint64_t a = scheduleCallback(new ProbeCallback(probe), 1.0);
  winauto::failNextCalls("SetTimer", 1);
  EXPECT_EQ(scheduleCallback(new ProbeCallback(probe), 1.0), 0u);
  EXPECT_EQ(probe.deletes, 1);  // deleted at once, never run
  const uint64_t c = scheduleCallback(new ProbeCallback(probe), 1.0);
  EXPECT_EQ(c, a + 2);
  // Without the window nothing is scheduled and no id is used.
  qdn::plat::destroyTimerWindow();
  EXPECT_EQ(scheduleCallback(new ProbeCallback(probe), 1.0), 0u);
  qdn::plat::createTimerWindow();
  EXPECT_EQ(scheduleCallback(new ProbeCallback(probe), 1.0), c + 1);
  EXPECT_EQ(probe.runs, 0);
}

TEST_F(TimerTest, CancellingAnswersForPendingAndCancelledIdsOnly) {
  Probe probe;
  const uint64_t id = scheduleCallback(new ProbeCallback(probe), 0.1);
  ASSERT_NE(id, 0u);
  struct Row {
    const char* name;
    uint64_t id;
    bool expected;
    int deletes;
  };
  const Row rows[] = {
      {"pending", id, true, 1},
      {"cancelled already", id, true, 1},  // the callback is deleted once
      {"zero", 0, false, 1},
      {"never issued", id + 1000, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cancelScheduledCallback(row.id), row.expected);
    EXPECT_EQ(probe.deletes, row.deletes);
  }
  // Its timer still fires once, and is then killed; the callback never runs.
  ASSERT_TRUE(timerOf(winauto::listTimers(), id).has_value());
  loop.advance(100);
  EXPECT_EQ(probe.runs, 0);
  EXPECT_FALSE(timerOf(winauto::listTimers(), id).has_value());
  // The cancelled entry went with its timer: nothing of it is kept.
  EXPECT_FALSE(cancelScheduledCallback(id));
}

TEST_F(TimerTest, ShutdownKillsEveryTimerSoNoneRunsIntoUnloadedCode) {
  Probe pending;
  Probe cancelled;
  const uint64_t a = scheduleCallback(new ProbeCallback(pending), 0.5);
  const uint64_t b = scheduleCallback(new ProbeCallback(cancelled), 0.5);
  const uint64_t c = scheduleCallback(new ProbeCallback(pending), 0.01);
  ASSERT_TRUE(cancelScheduledCallback(b));
  // c's WM_TIMER is already taken from the queue when the plug-in shuts down.
  winauto::advanceClock(10);
  MSG taken{};
  ASSERT_TRUE(PeekMessageW(&taken, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  ASSERT_EQ(taken.wParam, c);

  const HWND window = timerWindow;
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(window, info));
  qdn::plat::destroyTimerWindow();
  EXPECT_EQ(timerWindow, nullptr);
  EXPECT_FALSE(IsWindow(window));
  for (const std::string& name : winauto::listClasses()) EXPECT_NE(name, info.className);
  for (const winauto::TimerInfo& t : winauto::listTimers()) EXPECT_NE(t.window, window);
  EXPECT_EQ(pending.deletes, 2);  // deleted, not run
  EXPECT_EQ(cancelled.deletes, 1);

  DispatchMessageW(&taken);
  loop.advance(1000);
  EXPECT_EQ(pending.runs, 0);
  EXPECT_EQ(cancelled.runs, 0);
  EXPECT_FALSE(cancelScheduledCallback(a));
  Probe late;
  EXPECT_EQ(scheduleCallback(new ProbeCallback(late), 0), 0u);
  EXPECT_EQ(late.deletes, 1);
  // Started again (a plug-in loaded again), the service works as before.
  qdn::plat::createTimerWindow();
  ASSERT_NE(timerWindow, nullptr);
  EXPECT_NE(scheduleCallback(new ProbeCallback(late), 0), 0u);
  loop.advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(late.runs, 1);
}

TEST_F(TimerTest, ModifierKeysGiveTheirBits) {
  struct Row {
    const char* name;
    std::vector<int> held;
    int32_t expected;
  };
  const Row rows[] = {
      {"none", {}, 0},
      {"shift", {VK_SHIFT}, 1},
      {"alt", {VK_MENU}, 2},
      {"ctrl", {VK_CONTROL}, 4},
      {"shift and ctrl", {VK_SHIFT, VK_CONTROL}, 5},
      {"left shift and right alt", {VK_LSHIFT, VK_RMENU}, 3},
      {"all three", {VK_SHIFT, VK_MENU, VK_CONTROL}, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winauto::releaseAllKeys();
    for (int key : row.held) winauto::setKeyDown(key, true);
    EXPECT_EQ(qdn::plat::modifierKeys(), row.expected);
  }
}

TEST_F(TimerTest, VersionCodesComeFromTheLayersVersion) {
  struct Row {
    winauto::WindowsVersion version;
    int32_t code;
  };
  const Row rows[] = {
      {{10, 0, 19045, 0, 0}, 100000}, {{11, 0, 22631, 0, 0}, 100000}, {{6, 3, 9600, 0, 0}, 60300},
      {{6, 2, 9200, 0, 0}, 60200},    {{6, 1, 7601, 1, 0}, 60101},     {{6, 1, 7600, 0, 0}, 60100},
      {{6, 0, 6002, 2, 0}, 60002},    {{6, 0, 6001, 1, 0}, 60001},     {{6, 0, 6000, 0, 0}, 60000},
      {{5, 1, 2600, 3, 0}, 60000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.version.major) + "." + std::to_string(row.version.minor) + " SP" +
                 std::to_string(row.version.servicePackMajor));
    winauto::setWindowsVersion(row.version);
    EXPECT_EQ(qdn::plat::osVersion(), row.code);
    EXPECT_EQ(qdn::core::osVersion(), row.code);
  }
  winauto::setWindowsVersion({6, 1, 7601, 1, 0});
  EXPECT_TRUE(qdn::plat::isWindowsVersionOrGreater(6, 0, 2));
  EXPECT_FALSE(qdn::plat::isWindowsVersionOrGreater(6, 2, 0));
}

TEST_F(TimerTest, TheMainThreadIsTheThreadThatMadeTheWindow) {
  const DWORD windowThread = GetWindowThreadProcessId(timerWindow, nullptr);
  DWORD found = 0;
  ASSERT_TRUE(qdn::plat::mainThreadId(found));
  EXPECT_EQ(found, windowThread);
  EXPECT_EQ(found, loop.uiThread());
  // A worker finds the same thread.
  DWORD fromWorker = 0;
  bool ok = false;
  std::thread([&] { ok = qdn::plat::mainThreadId(fromWorker); }).join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(fromWorker, windowThread);
}

TEST_F(TimerTest, TheMainThreadIsNotFoundWhenThreadsCannotBeRead) {
  DWORD found = 77;
  winauto::failNextCalls("CreateToolhelp32Snapshot", 1);
  EXPECT_FALSE(qdn::plat::mainThreadId(found));
  winauto::failNextCalls("OpenThread", 100000);
  EXPECT_FALSE(qdn::plat::mainThreadId(found));
  EXPECT_EQ(found, 77u);
  winauto::failNextCalls("OpenThread", 0);
  // A thread that is there but cannot be read may be the earliest: the
  // answer is unknown, never a later thread named in its place.
  std::atomic<bool> done{false};
  std::thread other([&] {
    while (!done) std::this_thread::yield();
  });
  for (const char* refused : {"OpenThread", "GetThreadTimes"}) {
    SCOPED_TRACE(refused);
    ASSERT_TRUE(winauto::refuseCall(refused, winauto::RefusalMode::FirstCall));
    EXPECT_FALSE(qdn::plat::mainThreadId(found));
    winauto::clearRefusals();
    EXPECT_EQ(found, 77u);
  }
  done = true;
  other.join();
}

// --- Across threads ------------------------------------------------------------

class TimerThreadTest : public TimerTest {};

TEST_F(TimerThreadTest, ACallbackScheduledByAWorkerRunsOnTheUserInterfaceThread) {
  Probe probe;
  uint64_t id = 0;
  std::thread([&] { id = scheduleCallback(new ProbeCallback(probe), 0); }).join();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(probe.runs, 0);  // nothing runs until the host's loop pumps
  loop.advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.deletes, 1);
  EXPECT_EQ(probe.thread, loop.uiThread());
}

// Where Windows sets no timer, a worker's work for now still reaches the
// user-interface thread, by a message posted to the hidden window; work for
// later is not scheduled.
TEST_F(TimerThreadTest, WorkForNowReachesTheUserInterfaceThreadWhereNoTimerCanBeSet) {
  ASSERT_TRUE(winauto::refuseCall("SetTimer", winauto::RefusalMode::EveryCall));
  Probe probe;
  uint64_t now = 0;
  uint64_t later = 0;
  std::thread([&] {
    now = scheduleCallback(new ProbeCallback(probe), 0);
    later = scheduleCallback(new ProbeCallback(probe), 1.0);
  }).join();
  winauto::clearRefusals();
  EXPECT_NE(now, 0u);
  EXPECT_EQ(later, 0u);
  EXPECT_EQ(probe.deletes, 1);  // the work for later, never run
  loop.advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.thread, loop.uiThread());
  // Cancelled before the loop reaches it, posted work does not run.
  winauto::refuseCall("SetTimer", winauto::RefusalMode::EveryCall);
  const uint64_t cancelled = scheduleCallback(new ProbeCallback(probe), 0);
  winauto::clearRefusals();
  ASSERT_NE(cancelled, 0u);
  EXPECT_TRUE(cancelScheduledCallback(cancelled));
  loop.advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.deletes, 3);
}

TEST_F(TimerThreadTest, WorkersScheduleAndCancelWhileTheLoopFiresTimers) {
  constexpr int kWorkers = 4;
  constexpr int kEach = 100;
  Probe probe;
  std::atomic<int> cancelled{0};
  std::atomic<int> working{kWorkers};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        const uint64_t id = scheduleCallback(new ProbeCallback(probe), 0.01 * (i % 3));
        if (i % 2 && cancelScheduledCallback(id)) ++cancelled;
      }
      --working;
    });
  while (working > 0) loop.advance(1);
  for (std::thread& t : workers) t.join();
  loop.advance(1000);
  EXPECT_EQ(probe.runs + cancelled, kWorkers * kEach);  // each ran or was cancelled, never both
  EXPECT_EQ(probe.deletes, kWorkers * kEach);
  EXPECT_EQ(probe.thread, loop.uiThread());
  for (const winauto::TimerInfo& t : winauto::listTimers()) EXPECT_NE(t.window, timerWindow);
}

}  // namespace qdnplatTimerTest
}  // namespace
