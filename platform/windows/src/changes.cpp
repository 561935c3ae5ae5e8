// Waits on the layer's changes, for the simulated host and the tests: a
// program that waits for another thread's work (a request's worker handing
// its outcome to the user-interface thread, closing its handles, ending)
// sleeps until the layer sees something happen rather than looking again on
// a fixed tick.

#include <windows.h>
#include <winauto.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <vector>

#include "winstate.h"

namespace {

// The flag of pidfd_open that opens a file for one thread rather than a
// process; the file becomes readable when the thread has ended.
constexpr unsigned kPidfdThread = 0x80;  // O_EXCL

struct Waiters {
  std::mutex mutex;
  std::atomic<uint64_t> count{0};
  // An event file of each wait under way: every change writes to each.
  std::vector<int> files;
};

Waiters& waiters() { return qdnwin::lastingObject<Waiters, Waiters>(); }

// Closes the files of one wait, and takes its event file off the list.
struct WaitFiles {
  std::vector<int> files;
  bool listed = false;
  ~WaitFiles() {
    if (listed) {
      Waiters& w = waiters();
      std::lock_guard<std::mutex> lock(w.mutex);
      w.files.erase(std::find(w.files.begin(), w.files.end(), files.front()));
    }
    for (int file : files) ::close(file);
  }
};

}  // namespace

namespace qdnwin {

void noteChange() {
  Waiters& w = waiters();
  std::lock_guard<std::mutex> lock(w.mutex);
  w.count.fetch_add(1, std::memory_order_relaxed);
  const uint64_t one = 1;
  for (int file : w.files) (void)!::write(file, &one, sizeof one);
}

}  // namespace qdnwin

namespace winauto {

uint64_t changeCount() {
  Waiters& w = waiters();
  std::lock_guard<std::mutex> lock(w.mutex);
  return w.count.load(std::memory_order_relaxed);
}

void noteChange() { qdnwin::noteChange(); }

bool waitForChange(uint64_t seen, uint32_t timeoutMs, const std::vector<DWORD>& threads) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  WaitFiles wait;
  const int event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (event < 0) return false;
  wait.files.push_back(event);
  {
    Waiters& w = waiters();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.files.push_back(event);
    wait.listed = true;
    // Listed before the count is compared: a change after this wakes the
    // wait through the file.
    if (w.count.load(std::memory_order_relaxed) != seen) return true;
  }
  // A thread the system cannot watch (a system without thread files) is
  // looked at again every 20 ms instead.
  bool unwatched = false;
  for (DWORD thread : threads) {
    const int file = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(thread), kPidfdThread));
    if (file >= 0) {
      wait.files.push_back(file);
    } else if (errno == ESRCH) {
      return true;  // ended already
    } else {
      unwatched = true;
    }
  }
  std::vector<pollfd> polled;
  for (int file : wait.files) polled.push_back(pollfd{file, POLLIN, 0});
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return false;
    // Rounded up: the wait ends at its time, not a fraction before.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(unwatched ? std::min<long long>(left, 20) : left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (ready == 0 && unwatched) {
      for (DWORD thread : threads)
        if (::access(("/proc/self/task/" + std::to_string(thread)).c_str(), F_OK) != 0) return true;
    }
  }
}

}  // namespace winauto
