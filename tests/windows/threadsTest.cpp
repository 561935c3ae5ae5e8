// Thread identities, snapshots and thread times of the Windows layer.

#include <tlhelp32.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Compares what the layer says about threads with threads whose ids and ages the tests know.
// FILETIME halves are joined into one 64-bit count of 100 ns units, so that times can be compared
// and subtracted. A Worker keeps a second thread alive while a test looks it up in a snapshot or
// opens it by its id. The system time is changed for one check and then put back.
int64_t value(const FILETIME& f) {
  return (static_cast<int64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

// A thread snapshot is not limited to one process, so the entries are filtered by owner. Their
// order is kept, because a test relies on the first entry. A failed snapshot gives an empty list.
std::vector<THREADENTRY32> snapshotOf(DWORD processId) {
  std::vector<THREADENTRY32> out;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return out;
  THREADENTRY32 e{};
  // Thread32First refuses an entry whose dwSize is not set.
  e.dwSize = sizeof e;
  for (BOOL more = Thread32First(snapshot, &e); more; more = Thread32Next(snapshot, &e))
    if (e.th32OwnerProcessID == processId) out.push_back(e);
  CloseHandle(snapshot);
  return out;
}

// A thread that stays alive until the object goes.
class Worker {
 public:
  // Returns only after run() has stored the id. From then on id_ no longer changes, which is why
  // id() can read it without the lock.
  Worker() : thread_([this] { run(); }) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [&] { return id_ != 0; });
  }
  ~Worker() {
    {
      // The flag is set under the lock; otherwise the notice could fall between run()'s test of
      // the flag and its wait, and join() would hang.
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  DWORD id() const { return id_; }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    id_ = GetCurrentThreadId();
    cv_.notify_all();
    // Waiting releases the mutex, which lets the constructor wake and see the id.
    cv_.wait(lock, [&] { return stop_; });
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  // 0 means that the thread has not reported yet, so a real id must never be 0.
  DWORD id_ = 0;
  bool stop_ = false;
  // Declared last, so that the mutex, the condition and both flags exist before the thread starts
  // to use them.
  std::thread thread_;
};

TEST(ThreadsTest, EachThreadHasItsOwnStableId) {
  const DWORD me = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), me);
  Worker worker;
  EXPECT_NE(worker.id(), me);
  EXPECT_NE(worker.id(), 0u);
}

TEST(ThreadsTest, TheSnapshotListsThisProcesssThreadsTheFirstCreatedFirst) {
  Worker worker;
  const std::vector<THREADENTRY32> mine = snapshotOf(GetCurrentProcessId());
  ASSERT_GE(mine.size(), 2u);
  // The test's main thread is the process's first.
  EXPECT_EQ(mine.front().th32ThreadID, GetCurrentProcessId());
  bool found = false;
  for (const THREADENTRY32& e : mine) found = found || e.th32ThreadID == worker.id();
  EXPECT_TRUE(found);
}

TEST(ThreadsTest, CreationTimesAreOnTheLayersClockAndKeepTheirOrder) {
  Worker worker;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  FILETIME created[2]{};
  FILETIME unused{};
  // The main thread's id equals the process id, as the snapshot test checks. It is older than the
  // worker, hence the order of the two times.
  const DWORD ids[2] = {GetCurrentProcessId(), worker.id()};
  for (int i = 0; i < 2; ++i) {
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, ids[i]);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(GetThreadTimes(thread, &created[i], &unused, &unused, &unused));
    EXPECT_TRUE(CloseHandle(thread));
  }
  EXPECT_LE(value(created[0]), value(created[1]));
  EXPECT_LE(value(created[1]), value(now));
  // One second is 10,000,000 units of 100 ns.
  EXPECT_GT(value(created[0]), value(now) - 3600LL * 10000000);  // the process is not an hour old

  // They move with the system time.
  const int64_t kept = winauto::systemTime();
  const int64_t y2001 = 126227808000000000LL;
  winauto::setSystemTime(y2001);
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, ids[0]);
  FILETIME moved{};
  ASSERT_TRUE(GetThreadTimes(thread, &moved, &unused, &unused, &unused));
  CloseHandle(thread);
  winauto::setSystemTime(kept);
  // The clock jumped by y2001 - kept, and the creation time must have jumped by the same amount.
  EXPECT_EQ(value(moved) - value(created[0]), y2001 - kept);
}

TEST(ThreadsTest, FailuresGiveTheDocumentedNeutralAnswers) {
  SetLastError(0);
  EXPECT_EQ(OpenThread(THREAD_QUERY_INFORMATION, FALSE, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetCurrentThreadId());
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_FALSE(CloseHandle(thread));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  FILETIME t{};
  // The handle was closed above, so its times can no longer be read.
  EXPECT_FALSE(GetThreadTimes(thread, &t, &t, &t, &t));

  // Only one call is made to fail, so the second snapshot below succeeds.
  winauto::failNextCalls("CreateToolhelp32Snapshot", 1, ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  THREADENTRY32 e{};
  EXPECT_FALSE(Thread32First(snapshot, &e));  // dwSize not set
  CloseHandle(snapshot);
  EXPECT_FALSE(Thread32First(snapshot, &e));
}

}  // namespace
