// Notifier handles: the shared record, its id and the enabled flag.

#include "qdncoreNotifier.h"

#include <gtest/gtest.h>

#include "qdnTestCoreRegistry.h"

namespace {
namespace qdncoreNotifierTest {

using qdn::core::Notifier;
using qdn::core::NotifierType;

// The type table pairs 220 with the document opened notifier; here it serves only as a type to
// store and compare.
constexpr auto kOpened = static_cast<NotifierType>(220);

// Clones share the counter by reference, so a call made on the clone inside a notifier shows in
// the test's own variable. That variable must outlive every clone.
class CountingCallback : public qdn::core::Callback {
 public:
  explicit CountingCallback(int& calls) : calls_(calls) {}
  void call() override { ++calls_; }
  Callback* clone() const override { return new CountingCallback(calls_); }

 private:
  int& calls_;
};

class NotifierTest : public ::testing::Test {
 protected:
  qdntest::CoreRegistry registry;
  int calls = 0;
  const CountingCallback callback{calls};
};

TEST_F(NotifierTest, ANotifierKeepsItsTypeAndACloneOfItsCallbackEnabled) {
  const Notifier notifier(kOpened, callback);
  EXPECT_FALSE(notifier.isEmpty());
  EXPECT_EQ(notifier.type(), kOpened);
  EXPECT_TRUE(notifier.isEnabled());
  ASSERT_NE(notifier.callback(), nullptr);
  // A different address shows that the notifier stored a clone; the call that follows still raises
  // `calls`, since both count into it.
  EXPECT_NE(notifier.callback(), &callback);
  notifier.callback()->call();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(registry.globals()->notifiers.size(), 1u);
}

TEST_F(NotifierTest, NotifiersMadeAlikeAreDifferentButCopiesAreTheSame) {
  const Notifier first(kOpened, callback);
  const Notifier second(kOpened, callback);
  EXPECT_NE(first, second);
  Notifier copy(first);
  EXPECT_EQ(copy, first);
  // Copies share one record, so a change through `copy` shows in `first`, while `second` has a
  // record of its own.
  copy.disable();
  EXPECT_FALSE(first.isEnabled());
  EXPECT_TRUE(second.isEnabled());
  // Disabled, it keeps its type and callback.
  EXPECT_EQ(first.type(), kOpened);
  EXPECT_NE(first.callback(), nullptr);
  copy.setEnabled(true);
  EXPECT_TRUE(first.isEnabled());
  // Turned off first, so that enable() has something to change.
  copy.setEnabled(false);
  copy.enable();
  EXPECT_TRUE(first.isEnabled());
}

TEST_F(NotifierTest, EveryNewRecordTakesTheNextIdOfTheProcess) {
  // The registry keeps each live notifier under its id; ids start at 1 and
  // every new record, an empty one too, takes the next.
  const Notifier first(kOpened, callback);
  const Notifier empty;
  const Notifier second(kOpened, callback);
  ASSERT_EQ(registry.globals()->notifiers.size(), 2u);
  auto entry = registry.globals()->notifiers.begin();
  const uint32_t firstId = entry->first;
  ++entry;
  const uint32_t secondId = entry->first;
  EXPECT_GE(firstId, 1u);
  // The empty record uses up an id without entering the registry: if `first` has 1, `empty` takes
  // 2 and `second` 3.
  EXPECT_EQ(secondId, firstId + 2);
  EXPECT_NE(first, second);
  EXPECT_TRUE(empty.isEmpty());
}

TEST_F(NotifierTest, TheLastHandleUnregistersTheRecord) {
  {
    const Notifier first(kOpened, callback);
    {
      Notifier other;
      // `other` lets go of its empty record and shares that of `first`. Its end at the inner brace
      // must not unregister a record that `first` still holds.
      other = first;
      EXPECT_EQ(other, first);
    }
    EXPECT_EQ(registry.globals()->notifiers.size(), 1u);
    EXPECT_FALSE(first.isEmpty());
  }
  EXPECT_TRUE(registry.globals()->notifiers.isEmpty());
}

TEST_F(NotifierTest, ANewCallbackReplacesTheStoredClone) {
  Notifier notifier(kOpened, callback);
  int others = 0;
  notifier.setCallback(CountingCallback(others));
  notifier.callback()->call();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(others, 1);
}

TEST_F(NotifierTest, EmptyNotifiersAnswerNeutrallyAndEqualEachOther) {
  Notifier empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.type(), qdn::core::NotifierTypeNone);
  EXPECT_FALSE(empty.isEnabled());
  EXPECT_EQ(empty.callback(), nullptr);
  // With no record to change, enabling and setting a callback have no effect and raise nothing.
  empty.enable();
  empty.setCallback(callback);
  EXPECT_FALSE(empty.isEnabled());
  EXPECT_EQ(empty.callback(), nullptr);
  EXPECT_EQ(empty, Notifier());
  // Checked with the empty notifier on either side, as the comparison must cope with a missing
  // record in both operands.
  EXPECT_NE(empty, Notifier(kOpened, callback));
  EXPECT_NE(Notifier(kOpened, callback), empty);
}

// A plain TEST without the fixture, so no registry exists. A type and a callback are not enough
// then: the notifier comes out empty.
TEST(NotifierWithoutRegistry, IsEmpty) {
  int calls = 0;
  const Notifier notifier(kOpened, CountingCallback(calls));
  EXPECT_TRUE(notifier.isEmpty());
  EXPECT_EQ(notifier.type(), qdn::core::NotifierTypeNone);
  EXPECT_FALSE(notifier.isEnabled());
}

}  // namespace qdncoreNotifierTest
}  // namespace
