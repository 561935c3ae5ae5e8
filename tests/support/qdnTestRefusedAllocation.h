// One allocation refused, as when memory runs out, among those made from
// now on on the calling thread, or on the process's other threads (the
// worker threads the system starts). The Windows layer's work for another
// process (the web view's talk with its browser, its replies and events,
// its reader thread) is counted on no thread, but for the runs of the
// caller's code within it (winauto::runningCode). For the programs that
// carry the replaced operator new (vhRefusedAllocations.h).
#pragma once

#include <cstddef>

namespace qdntest {

class RefusedAllocation {
 public:
  enum class Threads {
    kThisOne,  // the calling thread's allocations
    kOthers,   // every other thread's
  };
  // Answers, on the allocating thread and without allocating, whether the
  // allocation is left alone: for other threads, whether the thread is the
  // test's own; for the calling thread, whether it is at work that is not
  // the code under test (the host's own, vhost::HostWork::running).
  using Exempt = bool (*)();

  // Refuses the `nth` allocation (from 1) that `threads` make from now on.
  RefusedAllocation(long nth, Threads threads, Exempt exempt = nullptr);
  // Stops counting and refusing.
  ~RefusedAllocation();
  RefusedAllocation(const RefusedAllocation&) = delete;
  RefusedAllocation& operator=(const RefusedAllocation&) = delete;

  // The allocations counted so far.
  long counted() const;
  // Whether the allocation to refuse was reached (and refused).
  bool reached() const { return counted() >= nth_; }

 private:
  long nth_;
};

}  // namespace qdntest
