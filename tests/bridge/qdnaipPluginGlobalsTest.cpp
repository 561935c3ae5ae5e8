// The process-wide registry and the shared wrappers of host handles.

#include "qdnaipPluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

#include "qdnTestHost.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnaipSuite.h"

namespace {

using qdn::aip::PluginGlobals;
using qdn::aip::SharedHostWrapper;

// Exercises the registry object and the functions that keep one counted wrapper per host handle in
// a map. A test interns a made-up handle, adds references by interning or retaining it again, and
// lets go through releaseWrapper, which deletes the wrapper with its last reference. The test
// wrapper keeps its tallies in static counters, which SetUp zeroes before each test. The failure
// test refuses an allocation or the constructor and follows where the host reference goes.
typedef struct _t_TestThing* TestThingRef;

// A wrapper of a test-only host handle, counting its deletions and the
// host references given back (the destructor gives its own back).
class TestThing : public SharedHostWrapper<TestThingRef> {
 public:
  explicit TestThing(TestThingRef ref) : SharedHostWrapper(ref) {
    if (refuseNext) {
      // Cleared before the throw, so one refusal fails one construction. No destructor runs for an
      // object whose constructor threw, so the reference has to be given back by the code that was
      // making it.
      refuseNext = false;
      throw std::bad_alloc();
    }
    ++made;
  }
  ~TestThing() {
    ++deleted;
    giveBackHost(handle());
  }
  // Static because the reference may have to go back when no wrapper exists to call it on.
  static void giveBackHost(TestThingRef) noexcept { ++givenBack; }
  static int made;
  static int deleted;
  static int givenBack;
  // The next constructor throws, as one whose acquisitions ran out of memory.
  static bool refuseNext;
};
int TestThing::made = 0;
int TestThing::deleted = 0;
int TestThing::givenBack = 0;
bool TestThing::refuseNext = false;

typedef qdn::utils::Map<TestThingRef, TestThing*> ThingMap;

// Handles here are plain numbers: the struct is never defined, so they can be compared and used as
// keys but not dereferenced.
TestThingRef ref(uintptr_t n) { return reinterpret_cast<TestThingRef>(n); }

class PluginGlobalsTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    TestThing::made = TestThing::deleted = TestThing::givenBack = 0;
    TestThing::refuseNext = false;
  }
};

TEST_F(PluginGlobalsTest, MadeOnceEmptyAndMadeAfreshAfterDeletion) {
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
  PluginGlobals* globals = qdn::aip::pluginGlobals();
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(qdn::aip::pluginGlobals(), globals);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), globals);
  EXPECT_EQ(globals->uiGlobals, nullptr);
  EXPECT_TRUE(globals->suiteUseCounts.empty());
  EXPECT_TRUE(globals->fonts.empty() && globals->uids.empty() && globals->textWords.empty());
  EXPECT_TRUE(globals->suites.empty());
  EXPECT_EQ(globals->pinnedDocument, nullptr);
  EXPECT_EQ(globals->pinCount, 0);
  EXPECT_EQ(globals->nameEscapes, nullptr);

  // Changes the state so that a new registry can be told from the old one: the count goes from 3
  // back to 0.
  globals->pinCount = 3;
  globals->nameEscapes = new qdn::utils::Map<std::string, std::string>;  // owned by the registry
  delete globals;
  // Deletion must also clear the pointer that both accessors go by, or the next call would hand
  // out freed memory.
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
  PluginGlobals* fresh = qdn::aip::pluginGlobals();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->pinCount, 0);
}

TEST_F(PluginGlobalsTest, AWrapperIsSharedPerHandleAndDeletedWithItsLastReference) {
  ThingMap map;
  TestThing* first = qdn::aip::internWrapper(&map, ref(0x10));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->refCount(), 1);
  EXPECT_EQ(first->handle(), ref(0x10));
  TestThing* again = qdn::aip::internWrapper(&map, ref(0x10));
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->refCount(), 2);
  TestThing* other = qdn::aip::internWrapper(&map, ref(0x20));
  EXPECT_NE(other, first);
  EXPECT_EQ(map.size(), 2u);

  // The count goes from 2 to 1, so the wrapper and its entry stay. The next release takes it to 0,
  // after which `first` must not be used.
  qdn::aip::releaseWrapper(&map, first);
  EXPECT_EQ(TestThing::deleted, 0);
  EXPECT_TRUE(map.contains(ref(0x10)));
  qdn::aip::releaseWrapper(&map, first);
  EXPECT_EQ(TestThing::deleted, 1);
  EXPECT_FALSE(map.contains(ref(0x10)));

  TestThing* third = qdn::aip::internWrapper(&map, ref(0x10));
  // Handles 0x10, 0x20 and 0x10 again make three constructions. The count shows this where
  // comparing pointers would not, as the allocator may reuse the freed address.
  EXPECT_EQ(TestThing::made, 3);
  EXPECT_EQ(third->refCount(), 1);
  qdn::aip::releaseWrapper(&map, third);
  qdn::aip::releaseWrapper(&map, other);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(TestThing::deleted, 3);
}

TEST_F(PluginGlobalsTest, RetainAddsAReference) {
  ThingMap map;
  TestThing* thing = qdn::aip::internWrapper(&map, ref(1));
  qdn::aip::retainWrapper(thing);
  // Retaining null does nothing. The type is spelled out because it cannot be deduced from
  // nullptr.
  qdn::aip::retainWrapper<TestThing>(nullptr);
  EXPECT_EQ(thing->refCount(), 2);
  qdn::aip::releaseWrapper(&map, thing);
  qdn::aip::releaseWrapper(&map, thing);
  qdn::aip::releaseWrapper<TestThing, TestThingRef>(&map, nullptr);
  EXPECT_EQ(TestThing::deleted, 1);
}

TEST_F(PluginGlobalsTest, NullHandleOrMissingMapYieldsNoWrapper) {
  ThingMap map;
  EXPECT_EQ(qdn::aip::internWrapper(&map, TestThingRef(nullptr)), nullptr);
  EXPECT_EQ(qdn::aip::internWrapper(static_cast<ThingMap*>(nullptr), ref(1)), nullptr);
  EXPECT_TRUE(map.empty());
  // No wrapper was built and then thrown away either.
  EXPECT_EQ(TestThing::made, 0);
}

TEST_F(PluginGlobalsTest, ReleaseWithoutMapStillDeletes) {
  // The registry (and its map) may be gone before the last holder lets go.
  ThingMap map;
  TestThing* thing = qdn::aip::internWrapper(&map, ref(1));
  qdn::aip::releaseWrapper(static_cast<ThingMap*>(nullptr), thing);
  EXPECT_EQ(TestThing::deleted, 1);
  // The entry still holds the address of the deleted wrapper, so it is dropped without being read.
  map.clear();
}

TEST_F(PluginGlobalsTest, TheMapEntryOfAnotherWrapperIsLeftAlone) {
  ThingMap map;
  TestThing* registered = qdn::aip::internWrapper(&map, ref(1));
  // Same handle, different object: the release has to compare the stored pointer, not just find
  // the key, before it removes an entry.
  TestThing* loose = new TestThing(ref(1));  // not in the map
  qdn::aip::retainWrapper(loose);
  qdn::aip::releaseWrapper(&map, loose);
  TestThing* stored = nullptr;
  EXPECT_TRUE(map.get(ref(1), stored));
  EXPECT_EQ(stored, registered);
  qdn::aip::releaseWrapper(&map, registered);
  EXPECT_TRUE(map.empty());
}

// The maker's host reference goes to the new wrapper: when the wrapper
// cannot be made (its allocation, its constructor or its place in the map
// refused) it goes back to the host, once, and nothing stays registered.
TEST_F(PluginGlobalsTest, AHostReferenceGoesBackWhenItsWrapperCannotBeMade) {
  struct Row {
    const char* refused;
    std::function<void()> refuse;
    long allocation;  // the allocation refused, from 1; 0 for none
  };
  // The numbers rely on the order inside internWrapper: the wrapper is allocated first, its map
  // entry second. The constructor row refuses no allocation, since refuseNext does the failing.
  const Row rows[] = {
      {"the wrapper's allocation", [] {}, 1},
      {"the wrapper's constructor", [] { TestThing::refuseNext = true; }, 0},
      {"the map's entry", [] {}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.refused);
    TestThing::givenBack = TestThing::made = TestThing::deleted = 0;
    ThingMap map;
    row.refuse();
    {
      // The inner block ends the refusal before the checks below run.
      std::unique_ptr<qdntest::RefusedAllocation> refusing;
      if (row.allocation)
        refusing.reset(new qdntest::RefusedAllocation(row.allocation, qdntest::RefusedAllocation::Threads::kThisOne));
      EXPECT_THROW(qdn::aip::internWrapper(&map, ref(7)), std::bad_alloc);
    }
    EXPECT_EQ(TestThing::givenBack, 1);
    // Both are 0 when the wrapper was never finished, and 1 when only the map entry failed. In
    // that last case the destructor already gives the reference back, so a second return by
    // internWrapper would make givenBack 2.
    EXPECT_EQ(TestThing::made, TestThing::deleted);
    EXPECT_TRUE(map.empty());
  }
}

TEST_F(PluginGlobalsTest, ANullEntryIsReplacedByANewWrapper) {
  ThingMap map;
  // The key is present but holds no wrapper, so finding the key alone must not count as a hit.
  map.add(ref(1), nullptr);
  TestThing* thing = qdn::aip::internWrapper(&map, ref(1));
  ASSERT_NE(thing, nullptr);
  TestThing* stored = nullptr;
  EXPECT_TRUE(map.get(ref(1), stored));
  EXPECT_EQ(stored, thing);
  qdn::aip::releaseWrapper(&map, thing);
  EXPECT_TRUE(map.empty());
}

}  // namespace
