// The callbacks of the public API.

#include "qdncoreCallback.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counter {
  int calls = 0;
  void bump() { ++calls; }
};

TEST(CoreCallback, CloneOfACallbackRunsTheSameMember) {
  Counter counter;
  qdn::core::__Callback<Counter> callback(&counter, &Counter::bump);
  std::unique_ptr<qdn::core::Callback> copy(qdn::core::__cloneCallback(callback));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), static_cast<qdn::core::Callback*>(&callback));
  callback.call();
  copy->call();
  EXPECT_EQ(counter.calls, 2);
}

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

}  // namespace
