// Objects the simulated host hands out.

#include "vhObjects.h"

#include "vhSuiteTest.h"

namespace {

using ObjectsTest = vhtest::SuiteTest;

TEST_F(ObjectsTest, HostResetFreesEveryObject) {
  vhost::Objects& objects = vhost::Objects::instance();
  objects.allocateBlock(8);
  AIUnicodeStringRef string = objects.newString("x");
  objects.newFilePath("/p");
  EXPECT_TRUE(objects.isString(string));
  host.reset();
  EXPECT_EQ(objects.liveBlocks(), 0u);
  EXPECT_EQ(objects.liveStrings(), 0u);
  EXPECT_EQ(objects.liveFilePaths(), 0u);
  EXPECT_FALSE(objects.isString(string));
}

}  // namespace
