// Buffers the host hands out in its messages, given back through the
// simulated host's "SP Blocks Suite".

#include "qdnaipHostBuffer.h"

#include <gtest/gtest.h>

#include "qdnTestHost.h"
#include "vhObjects.h"

namespace {

using HostBufferTest = qdntest::TestHost;

TEST_F(HostBufferTest, ABufferIsFreedThroughTheHostAndItsHolderLeftAsItWas) {
  vhost::Objects& objects = vhost::Objects::instance();
  const size_t blocks = objects.liveBlocks();
  AIHostBuffer buffer{16, static_cast<char*>(objects.allocateBlock(16))};
  qdn::aip::releaseHostBuffer(buffer);
  EXPECT_EQ(objects.liveBlocks(), blocks);
  EXPECT_EQ(buffer.count, 16u);
  EXPECT_NE(buffer.data, nullptr);
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 1u);
}

TEST_F(HostBufferTest, AnEmptyHolderCallsNothingAndARefusalIsSwallowed) {
  qdn::aip::releaseHostBuffer(AIHostBuffer{0, nullptr});
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 0u);
  char notTheHosts[4];
  qdn::aip::releaseHostBuffer(AIHostBuffer{4, notTheHosts});
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 1u);
}

}  // namespace
