// Objects the simulated host hands out.

#include "vhObjects.h"

#include <vector>

#include "vhSuiteTest.h"

namespace {

using ObjectsTest = vhtest::SuiteTest;

// Checks the lifetime of objects the host hands out: blocks, file paths and memory handles. The
// shared Objects instance counts what is alive, and host.reset() must bring those counts to zero.
TEST_F(ObjectsTest, HostResetFreesEveryObject) {
  vhost::Objects& objects = vhost::Objects::instance();
  objects.allocateBlock(8);
  objects.newMemoryHandle("abc", 3);
  AIFilePathRef path = objects.newFilePath("/p");
  EXPECT_TRUE(objects.isFilePath(path));
  host.reset();
  EXPECT_EQ(objects.liveBlocks(), 0u);
  EXPECT_EQ(objects.liveFilePaths(), 0u);
  EXPECT_EQ(objects.liveMemoryHandles(), 0u);
  // The reference is stale by now; it serves only as a value to look up.
  EXPECT_FALSE(objects.isFilePath(path));
}

TEST_F(ObjectsTest, AMemoryHandleLeadsToACopyAndIsFreedOnce) {
  vhost::Objects& objects = vhost::Objects::instance();
  const int values[3] = {7, 8, 9};
  AIMdMemoryHandle handle = objects.newMemoryHandle(values, sizeof values);
  // A handle points to a pointer to the data, so one dereference gives the copy.
  const int* copy = static_cast<const int*>(*handle);
  EXPECT_NE(copy, values);
  EXPECT_EQ((std::vector<int>(copy, copy + 3)), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(objects.liveMemoryHandles(), 1u);
  EXPECT_TRUE(objects.disposeMemoryHandle(handle));
  // The repeated disposal is refused and must not disturb the count.
  EXPECT_FALSE(objects.disposeMemoryHandle(handle));
  EXPECT_FALSE(objects.disposeMemoryHandle(nullptr));
  EXPECT_EQ(objects.liveMemoryHandles(), 0u);
  // An empty copy is a handle too.
  EXPECT_NE(objects.newMemoryHandle(nullptr, 0), nullptr);
}

}  // namespace
