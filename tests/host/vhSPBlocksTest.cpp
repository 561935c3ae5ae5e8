// "SP Blocks Suite" of the simulated host: host-allocated blocks.

#include <SPBlocks.h>

#include <cstring>

#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks allocating and freeing blocks through the suite, with the Objects instance's live count
// as the second witness. A block can be freed once, and a refused or failed call leaves nothing
// behind.
class SPBlocksTest : public vhtest::SuiteTest {
 protected:
  const SPBlocksSuite* blocks = acquire<SPBlocksSuite>(kSPBlocksSuite, kSPBlocksSuiteVersion);
  vhost::Objects& objects = vhost::Objects::instance();
};

TEST_F(SPBlocksTest, ABlockIsUsableUntilFreedAndFreedOnce) {
  void* block = nullptr;
  ASSERT_EQ(blocks->AllocateBlock(64, &block), kSPNoError);
  ASSERT_NE(block, nullptr);
  // Writes the full 64 bytes requested, to use the block up to its end.
  std::memset(block, 0xAB, 64);
  EXPECT_EQ(objects.liveBlocks(), 1u);
  EXPECT_EQ(blocks->FreeBlock(block), kSPNoError);
  EXPECT_EQ(objects.liveBlocks(), 0u);
  // A second free, or a pointer the host never made, is refused.
  EXPECT_NE(blocks->FreeBlock(block), kSPNoError);
  int local = 0;
  EXPECT_NE(blocks->FreeBlock(&local), kSPNoError);
  EXPECT_NE(blocks->FreeBlock(nullptr), kSPNoError);
}

TEST_F(SPBlocksTest, AFailedAllocationAnswersNull) {
  // Starts as its own address, which is not null, so the null below proves that the failing call
  // wrote the output.
  void* block = &block;
  host.failFunction(kSPBlocksSuite, kSPBlocksSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(blocks->AllocateBlock(16, &block), kInjected);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(objects.liveBlocks(), 0u);
}

}  // namespace
