// Buffers the host hands out in its messages, given back through the
// simulated host's "SP Blocks Suite".

#include "qdnaipHostBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "qdnTestHost.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipToolMessageData.h"
#include "vhMessages.h"
#include "vhObjects.h"

namespace {

// The suite is held, as the plug-in holds it from its start.
class HostBufferTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    ASSERT_NE(qdn::aip::suite(qdn::aip::sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion), nullptr);
  }
};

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

// Letting go acquires nothing: without the suite held the block is left.
TEST_F(HostBufferTest, WithoutTheSuiteHeldNothingIsAcquired) {
  qdn::aip::releaseAllSuites();
  vhost::Objects& objects = vhost::Objects::instance();
  AIHostBuffer buffer{16, static_cast<char*>(objects.allocateBlock(16))};
  const size_t blocks = objects.liveBlocks();
  qdn::aip::releaseHostBuffer(buffer);
  EXPECT_EQ(qdn::aip::sSPBlocks, nullptr) << "not acquired";
  EXPECT_EQ(objects.liveBlocks(), blocks);
  ASSERT_NE(qdn::aip::suite(qdn::aip::sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion), nullptr);
  qdn::aip::releaseHostBuffer(buffer);
  EXPECT_EQ(objects.liveBlocks(), blocks - 1);
}

TEST_F(HostBufferTest, AnEmptyHolderCallsNothingAndARefusalIsSwallowed) {
  qdn::aip::releaseHostBuffer(AIHostBuffer{0, nullptr});
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 0u);
  char notTheHosts[4];
  qdn::aip::releaseHostBuffer(AIHostBuffer{4, notTheHosts});
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 1u);
}

// A private copy of a tool message holds its own copy of the message's
// array in a host block, which it gives back when it goes, whatever the
// host answers.
TEST_F(HostBufferTest, AToolMessageCopyHoldsItsOwnArrayUntilItGoes) {
  vhost::Objects& objects = vhost::Objects::instance();
  vhost::ToolRecord record(vhost::newTool("Pen"), AIRealPoint{3, -4}, true, 32);
  std::memset(record.record().hostBuffer.data, 7, 32);
  const size_t blocks = objects.liveBlocks();
  {
    const qdn::aip::ToolMessageData copy(record.record());
    EXPECT_EQ(copy.tool, record.record().tool);
    EXPECT_EQ(copy.cursor.v, -4);
    EXPECT_TRUE(copy.hasEvent);
    EXPECT_EQ(copy.event.modifiers, record.event().modifiers);
    ASSERT_NE(copy.hostBuffer.data, nullptr);
    EXPECT_NE(copy.hostBuffer.data, record.record().hostBuffer.data);
    EXPECT_EQ(copy.hostBuffer.count, 32u);
    EXPECT_EQ(copy.hostBuffer.data[31], 7);
    EXPECT_EQ(objects.liveBlocks(), blocks + 1);
  }
  EXPECT_EQ(objects.liveBlocks(), blocks);
  host().failFunction(kSPBlocksSuite, kSPBlocksSuiteVersion, 1, SPFourCC("FAIL"));
  { const qdn::aip::ToolMessageData refused(record.record()); }
  EXPECT_EQ(host().callCount(kSPBlocksSuite, kSPBlocksSuiteVersion, 1), 2u);
  host().clearFailures();
  vhost::ToolRecord bare(vhost::newTool("Brush"), AIRealPoint{0, 0}, false);
  const qdn::aip::ToolMessageData empty(bare.record());
  EXPECT_FALSE(empty.hasEvent);
  EXPECT_EQ(empty.hostBuffer.data, nullptr);
}

}  // namespace
