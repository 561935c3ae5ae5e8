#include "qdnTestRefusedAllocation.h"

#include <pthread.h>

#include <atomic>

#include "vhRefusedAllocations.h"
#include "winauto.h"

namespace qdntest {

namespace {
namespace qdnTestRefusedAllocation {

std::atomic<long> gFailing{0};
std::atomic<long> gCounted{0};
// Atomic, as a thread of an earlier refusal may still be asking.
std::atomic<pthread_t> gOwner{};
std::atomic<RefusedAllocation::Threads> gThreads{RefusedAllocation::Threads::kThisOne};
std::atomic<RefusedAllocation::Exempt> gExempt{nullptr};

bool refused(std::size_t, bool) {
  if (gFailing.load(std::memory_order_relaxed) == 0) return false;
  const bool own = pthread_equal(pthread_self(), gOwner.load()) != 0;
  const RefusedAllocation::Exempt exempt = gExempt.load();
  // The Windows layer's work for another process (the web view's browser)
  // is not the thread's, but for what it calls of the test's code.
  if (winauto::runningCode() == winauto::RunningCode::kOtherProcess) return false;
  const bool counted = (gThreads.load() == RefusedAllocation::Threads::kThisOne ? own : !own) && !(exempt && exempt());
  return counted && gCounted.fetch_add(1, std::memory_order_relaxed) + 1 == gFailing.load(std::memory_order_relaxed);
}

}  // namespace qdnTestRefusedAllocation
}  // namespace

using namespace qdnTestRefusedAllocation;

RefusedAllocation::RefusedAllocation(long nth, Threads threads, Exempt exempt) : nth_(nth) {
  gOwner = pthread_self();
  gThreads = threads;
  gExempt = exempt;
  gCounted = 0;
  gFailing = nth;
  vhost::setAllocationRefusal(refused);
}

RefusedAllocation::~RefusedAllocation() {
  vhost::setAllocationRefusal(nullptr);
  gFailing = 0;
}

long RefusedAllocation::counted() const { return gCounted.load(); }

}  // namespace qdntest
