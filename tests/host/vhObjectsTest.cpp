// Objects the simulated host hands out.

#include "vhObjects.h"

#include "vhSuiteTest.h"

namespace {

using ObjectsTest = vhtest::SuiteTest;

TEST_F(ObjectsTest, HostResetFreesEveryObject) {
  vhost::Objects& objects = vhost::Objects::instance();
  objects.allocateBlock(8);
  AIFilePathRef path = objects.newFilePath("/p");
  EXPECT_TRUE(objects.isFilePath(path));
  host.reset();
  EXPECT_EQ(objects.liveBlocks(), 0u);
  EXPECT_EQ(objects.liveFilePaths(), 0u);
  EXPECT_FALSE(objects.isFilePath(path));
}

}  // namespace
