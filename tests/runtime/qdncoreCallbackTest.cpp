// The callbacks of the public API.

#include "qdncoreCallback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

struct Counter {
  int calls = 0;
  void bump() { ++calls; }
};

TEST(CoreCallback, CloneOfACallbackRunsTheSameMember) {
  Counter counter;
  qdn::core::__Callback<Counter> callback(&counter, &Counter::bump);
  // The clone belongs to the caller, hence the unique_ptr. It points at the same counter as the
  // original, so one call on each gives 2.
  std::unique_ptr<qdn::core::Callback> copy(qdn::core::__cloneCallback(callback));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), static_cast<qdn::core::Callback*>(&callback));
  callback.call();
  copy->call();
  EXPECT_EQ(counter.calls, 2);
}

// A null object or a null member makes call() do nothing, and a clone keeps that behaviour.
TEST(CoreCallback, WithoutObjectOrMemberNothingRuns) {
  Counter counter;
  qdn::core::__Callback<Counter> noObject(nullptr, &Counter::bump);
  qdn::core::__Callback<Counter> noMember(&counter, nullptr);
  noObject.call();
  noMember.call();
  std::unique_ptr<qdn::core::Callback> copy(qdn::core::__cloneCallback(noMember));
  copy->call();
  EXPECT_EQ(counter.calls, 0);
}

// --- The owner and the deletion after the running callbacks ------------------------

using qdn::core::__CallbackRun;
using qdn::core::__OwnedCallback;

// A callback that runs `action` and counts its deletions in `deletions`.
class Probe : public qdn::core::Callback {
 public:
  // Clones share the counter by reference, so the deletion of a temporary or a copy counts as
  // well, and the counter has to outlive every probe made from it.
  Probe(int& deletions, std::function<void()> action = [] {}) : deletions_(deletions), action_(std::move(action)) {}
  ~Probe() override { ++deletions_; }
  void call() override { action_(); }
  Callback* clone() const override { return new Probe(deletions_, action_); }

 private:
  int& deletions_;
  std::function<void()> action_;
};

// The tests below see the runtime's own rule: what is kept goes when the
// last counted callback returns. A toolkit linked into the program sets its
// hook; each test takes it away for its run.
class CoreCallbackOwner : public testing::Test {
 protected:
  void SetUp() override { hook_ = qdn::core::__setCallbacksEndedHook(nullptr); }
  void TearDown() override {
    // What a test left waiting is deleted while no hook is set; only then does the earlier hook
    // return.
    qdn::core::__deleteKeptObjects();
    qdn::core::__setCallbacksEndedHook(hook_);
  }

 private:
  qdn::core::__CallbacksEndedHook hook_ = nullptr;
};

TEST_F(CoreCallbackOwner, OutsideARunWhatIsReplacedGoesAtOnceAndTheSameCallbackIsKept) {
  int first = 0, second = 0;
  __OwnedCallback owner;
  auto* held = new Probe(first);
  owner.replace(held);
  // Handing over the pointer already held must not delete it: the count stays 0 and the owner
  // still holds it.
  owner.replace(held);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(owner.get(), held);
  owner.replace(new Probe(second));
  EXPECT_EQ(first, 1);
  owner.reset();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(owner);
}

TEST_F(CoreCallbackOwner, ACallbackThatReplacesItselfGoesOnceItsOwnRunHasReturned) {
  int deletions = 0, replacements = 0;
  __OwnedCallback owner;
  bool keptWhileRunning = false;
  bool goneBeforeTheOuterRunEnded = false;
  {
    // Keeps a counted run open past owner.run(), so the deletion seen before this block ends can
    // only come from the callback's own run returning.
    const __CallbackRun outer;  // another counted run below, still running after
    owner.replace(new Probe(deletions, [&] {
      const __CallbackRun inner;  // one more counted run around the step
      // The temporary probe dies at the end of this statement and the owner holds its clone. The
      // replaced probe is still executing, so its count must still be 0 on the next line.
      owner.replaceWithCloneOf(Probe(replacements));
      keptWhileRunning = deletions == 0;
    }));
    owner.run();
    goneBeforeTheOuterRunEnded = deletions == 1;
  }
  EXPECT_TRUE(keptWhileRunning);
  EXPECT_TRUE(goneBeforeTheOuterRunEnded) << "its own run holds it, not every run";
  EXPECT_EQ(deletions, 1);
  EXPECT_FALSE(qdn::core::__keptObjectsWaiting());
  EXPECT_FALSE(qdn::core::__callbackRunning());
}

TEST_F(CoreCallbackOwner, ACallbackRunInsideItsOwnRunGoesAfterTheOutermostOne) {
  int deletions = 0, depth = 0;
  __OwnedCallback owner;
  bool keptAfterTheInnerRun = false;
  // The first call has depth 1 and runs the owner again. That second call has depth 2 and resets
  // the owner while both calls are on the stack. The count is 0 after the inner return and 1 after
  // the outer one.
  owner.replace(new Probe(deletions, [&] {
    if (++depth == 1) {
      owner.run();  // the same callback again, inside its own run
      keptAfterTheInnerRun = deletions == 0;
    } else {
      owner.reset();
    }
  }));
  owner.run();
  EXPECT_TRUE(keptAfterTheInnerRun);
  EXPECT_EQ(deletions, 1);
}

TEST_F(CoreCallbackOwner, ACallbackLetGoWhileAnotherRunsGoesAtOnce) {
  int deletions = 0, other = 0;
  __OwnedCallback owner;
  owner.replace(new Probe(deletions));
  __OwnedCallback running;
  bool goneAtOnce = false;
  running.replace(new Probe(other, [&] {
    // This owner's callback is not the one running, so nothing delays its deletion.
    owner.reset();
    goneAtOnce = deletions == 1;
  }));
  running.run();
  EXPECT_TRUE(goneAtOnce);
}

TEST_F(CoreCallbackOwner, AnOwnerDestroyedInItsOwnRunLetsItsCallbackGoAfterIt) {
  int deletions = 0;
  auto owner = std::make_unique<__OwnedCallback>();
  std::string seen;
  owner->replace(new Probe(deletions, [&, captured = std::string(64, 'x')] {
    // Destroys the owner itself while its run() is still on the stack. The captured string is read
    // afterwards, so the callback has to outlive its owner until it returns.
    owner.reset();
    seen = captured;
  }));
  owner->run();
  EXPECT_EQ(seen, std::string(64, 'x'));
  EXPECT_EQ(deletions, 1);
}

TEST_F(CoreCallbackOwner, AHookTakesOverWhenTheLastRunReturns) {
  // Static, so the hook's lambda can reach it without a capture; it is set to 0 again for repeated
  // runs in one process.
  static int hookRuns = 0;
  hookRuns = 0;
  qdn::core::__setCallbacksEndedHook([] { ++hookRuns; });
  int deletions = 0;
  {
    const __CallbackRun run;
    qdn::core::__deleteAfterCallbacks(new Probe(deletions), [](void* probe) { delete static_cast<Probe*>(probe); });
  }
  EXPECT_EQ(hookRuns, 1);
  // With a hook set, the end of the last run calls the hook once and deletes nothing; the probe
  // waits for __deleteKeptObjects().
  EXPECT_EQ(deletions, 0);
  EXPECT_TRUE(qdn::core::__keptObjectsWaiting());
  qdn::core::__deleteKeptObjects();
  EXPECT_EQ(deletions, 1);
}

}  // namespace
