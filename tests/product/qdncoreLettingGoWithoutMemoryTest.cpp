// Keeping, letting go and giving back while memory runs out: they run from
// destructors and from the ends of callbacks, where a failure cannot be
// told, so none of them may fail. Each row refuses allocations in turn (one
// at a time, or all of them) inside the plug-in's own process.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdncoreCallback.h"
#include "qdncoreRetired.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhRefusedAllocations.h"
#include "vorlProductHost.h"

namespace {
namespace qdncoreLettingGoWithoutMemoryTest {

// While set: refuse every allocation (all), or the one numbered `failing`
// (from 1) of those made since. The host's own work is left alone.
std::atomic<bool> refusingAll{false};
std::atomic<long> failing{0};
std::atomic<long> made{0};

bool refused(size_t, bool) {
  if (vhost::HostWork::running()) return false;
  if (refusingAll.load()) return true;
  return failing.load() > 0 && ++made == failing.load();
}

// Refuses while it lives.
class Refusing {
 public:
  // Every allocation (`number` 0), or the one numbered `number`.
  explicit Refusing(long number) {
    made = 0;
    if (number == 0)
      refusingAll = true;
    else
      failing = number;
  }
  ~Refusing() {
    refusingAll = false;
    failing = 0;
  }
  Refusing(const Refusing&) = delete;
  Refusing& operator=(const Refusing&) = delete;
  // Whether the allocation it was to refuse was asked for.
  bool reached(long number) const { return made.load() >= number; }
};

class LettingGoWithoutMemory : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    vhost::setAllocationRefusal(refused);
    ProductInHost::SetUp();
  }
  void TearDown() override {
    ProductInHost::TearDown();
    vhost::setAllocationRefusal(nullptr);
  }
};

// Counts its deletions.
struct Kept {
  int& deletions;
  ~Kept() { ++deletions; }
};

void deleteKept(void* object) { delete static_cast<Kept*>(object); }

// Objects let go while a callback runs are kept until it has returned,
// every allocation made meanwhile refused in turn: the keeping never throws,
// deletes nothing early, and everything goes once the run is over.
TEST_F(LettingGoWithoutMemory, WhatIsLetGoWhileACallbackRunsIsKeptWhateverAllocationFails) {
  launch();
  constexpr int kObjects = 40;
  for (long number = 1;; ++number) {
    SCOPED_TRACE("allocation " + std::to_string(number) + " refused");
    int deletions = 0;
    std::vector<Kept*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(new Kept{deletions});
    bool reached = false;
    {
      const qdn::core::__CallbackRun run;
      const Refusing refusing(number);
      for (Kept* object : objects) EXPECT_NO_THROW(qdn::core::__deleteAfterCallbacks(object, deleteKept));
      EXPECT_EQ(deletions, 0) << "nothing went while the callback ran";
      reached = refusing.reached(number);
    }
    vhost::Loop::instance().runUntilIdle();
    EXPECT_EQ(deletions, kObjects);
    if (!reached) break;
  }
}

// A record's own room (a destroyed timer's, a closed pop-up's) the same way.
TEST_F(LettingGoWithoutMemory, ARecordKeepsWhatItRetiresWhateverAllocationFails) {
  constexpr int kObjects = 30;
  for (long number = 1;; ++number) {
    SCOPED_TRACE("allocation " + std::to_string(number) + " refused");
    int deletions = 0;
    bool reached = false;
    {
      qdn::core::__RetiredObjects record;
      std::vector<Kept*> objects;
      for (int i = 0; i < kObjects; ++i) objects.push_back(new Kept{deletions});
      {
        const Refusing refusing(number);
        for (Kept* object : objects) EXPECT_NO_THROW(record.retire(object));
        reached = refusing.reached(number);
      }
      EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, kObjects) << "the record deleted what it kept as it went";
    if (!reached) break;
  }
}

// A callback that lets go of itself (its owner replaced or emptied) while
// no memory is left: it goes once its own run has returned.
TEST_F(LettingGoWithoutMemory, ACallbackLetGoInItsOwnRunWithoutMemoryGoesAfterIt) {
  launch();
  int deletions = 0;
  int calls = 0;
  struct Own : qdn::core::Callback {
    std::function<void()> action;
    int& deletions;
    Own(std::function<void()> a, int& d) : action(std::move(a)), deletions(d) {}
    ~Own() override { ++deletions; }
    void call() override { action(); }
    Callback* clone() const override { return new Own(action, deletions); }
  };
  qdn::core::__OwnedCallback owner;
  owner.replace(new Own(
      [&] {
        ++calls;
        const Refusing refusing(0);
        EXPECT_NO_THROW(owner.reset());
        EXPECT_EQ(deletions, 0) << "kept while it runs";
      },
      deletions));
  owner.run();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(deletions, 1) << "gone once its run returned";
}

// A suite given back while no memory is left (a quit under memory pressure):
// the host gets it back and nothing is thrown out of the destructor.
TEST_F(LettingGoWithoutMemory, ASuiteGoesBackToTheHostWithoutMemory) {
  launch();
  static const int kTable = 0;
  const std::string name = "Letting Go Without Memory Suite";
  host().offerSuite(name, 3, &kTable);
  const void* slot = nullptr;
  auto* suite = new qdn::aip::Suite(name, 3, &slot);
  ASSERT_TRUE(suite->acquire());
  ASSERT_EQ(slot, &kTable);
  {
    const Refusing refusing(0);
    delete suite;
  }
  EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(quit());
}

}  // namespace qdncoreLettingGoWithoutMemoryTest
}  // namespace
