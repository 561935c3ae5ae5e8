// The debug stream: every insertion reaches the debugger output as one
// message.

#include "qdnutilsDebug.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <string>
#include <vector>

namespace {
namespace qdnutilsDebugTest {

using Messages = std::vector<std::string>;

class DebugStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { winauto::clearDebugOutput(); }
  void TearDown() override { winauto::clearDebugOutput(); }
};

TEST_F(DebugStreamTest, EachInsertionIsOneMessage) {
  qdn::utils::debugStream << "General plugin error: " << 42 << '\n';
  EXPECT_EQ(winauto::debugOutput(), (Messages{"General plugin error: ", "42", "\n"}));
}

TEST_F(DebugStreamTest, AFlushWithNothingBufferedSendsAnEmptyMessage) {
  qdn::utils::debugStream.flush();
  // The flush itself and the unit buffering's flush at the end of the
  // operation may each send one.
  const Messages messages = winauto::debugOutput();
  ASSERT_FALSE(messages.empty());
  for (const std::string& m : messages) EXPECT_EQ(m, "");
}

TEST_F(DebugStreamTest, TextAfterAnEmbeddedNulIsNotSeen) {
  qdn::utils::debugStream << std::string("seen\0unseen", 11);
  EXPECT_EQ(winauto::debugOutput(), (Messages{"seen"}));
  // The buffer was emptied all the same.
  qdn::utils::debugStream << "next";
  EXPECT_EQ(winauto::debugOutput(), (Messages{"seen", "next"}));
}

TEST_F(DebugStreamTest, DestroyingAStreamSendsOneLastMessage) {
  {
    qdn::utils::__WinDebugOStream stream;
    stream << "x";
  }
  EXPECT_EQ(winauto::debugOutput(), (Messages{"x", ""}));
}

}  // namespace qdnutilsDebugTest
}  // namespace
