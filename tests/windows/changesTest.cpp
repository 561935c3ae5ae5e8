// Waits on the layer's changes: what another thread does to the layer, or
// its end, ends a wait at once; nothing else does before its time.

#include <wininet.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any of the waits below may take when the change ends them.
constexpr uint32_t kGiveUpMs = 60000;

struct Change {
  const char* name;
  std::function<void(DWORD waiter)> make;  // on another thread
};

class ChangesTest : public ::testing::TestWithParam<Change> {};

// Each change, made on another thread while this one waits, ends the wait.
TEST_P(ChangesTest, AChangeOnAnotherThreadEndsTheWait) {
  const DWORD waiter = GetCurrentThreadId();
  // The waiter's queue, which a thread has from its first look at it: a
  // message can be posted to it then.
  MSG msg{};
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  const uint64_t seen = winauto::changeCount();
  const auto start = Clock::now();
  std::thread other([&] { GetParam().make(waiter); });
  EXPECT_TRUE(winauto::waitForChange(seen, kGiveUpMs));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
  other.join();
  EXPECT_NE(winauto::changeCount(), seen);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangesTest,
    ::testing::Values(
        Change{"MessagePosted", [](DWORD waiter) { PostThreadMessageW(waiter, WM_USER, 0, 0); }},
        Change{"TimerSet",
               [](DWORD) {
                 const UINT_PTR id = SetTimer(nullptr, 0, 1000, nullptr);
                 KillTimer(nullptr, id);
               }},
        Change{"InternetHandleClosed",
               [](DWORD) {
                 HINTERNET session = InternetOpenW(u"changes", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
                 InternetCloseHandle(session);
               }},
        Change{"ProgramsOwnEvent", [](DWORD) { winauto::noteChange(); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(ChangesWaitTest, WithoutAChangeTheWaitEndsAtItsTime) {
  const uint64_t seen = winauto::changeCount();
  const auto start = Clock::now();
  EXPECT_FALSE(winauto::waitForChange(seen, 50));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
}

TEST(ChangesWaitTest, AChangeBeforeTheWaitEndsItAtOnce) {
  const uint64_t seen = winauto::changeCount();
  winauto::noteChange();
  EXPECT_TRUE(winauto::waitForChange(seen, kGiveUpMs));
}

// A thread that ends, doing nothing with the layer, ends a wait that
// watches it, whether it ends during the wait or ended before it.
TEST(ChangesWaitTest, TheEndOfAWatchedThreadEndsTheWait) {
  for (const bool endsFirst : {false, true}) {
    std::mutex mutex;
    std::condition_variable told;
    bool go = false;
    std::atomic<pid_t> id{0};
    std::thread watched([&] {
      id = ::gettid();
      std::unique_lock<std::mutex> lock(mutex);
      told.wait(lock, [&] { return go; });
    });
    while (id == 0) std::this_thread::yield();
    const uint64_t seen = winauto::changeCount();
    const auto start = Clock::now();
    // Ended during the wait: let go by a third thread, which the wait does
    // not watch, once the wait is about to start.
    std::thread releaser;
    const auto release = [&] {
      std::lock_guard<std::mutex> lock(mutex);
      go = true;
      told.notify_all();
    };
    if (endsFirst) {
      release();
      watched.join();
    } else {
      releaser = std::thread(release);
    }
    EXPECT_TRUE(winauto::waitForChange(seen, kGiveUpMs, {static_cast<DWORD>(id.load())})) << endsFirst;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30)) << endsFirst;
    if (releaser.joinable()) releaser.join();
    if (watched.joinable()) watched.join();
  }
}

}  // namespace
