// The keyboard state of the Windows layer.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

namespace {

// Key state is shared beyond one test, so keys are released on both sides: a key left held
// elsewhere can't reach a test, nor one of its own leak out.
class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winauto::releaseAllKeys();
  }
  void TearDown() override { winauto::releaseAllKeys(); }
};

TEST_F(KeysTest, AsyncStateTellsHeldKeysAndPressesSinceTheLastQuery) {
  struct Row {
    const char* name;
    std::vector<int> held;
    int asked;
    // Bit 15 means down now, bit 0 pressed since the last query; 0x8001 has both and needs the
    // cast, as it is negative in a SHORT.
    SHORT expected;
  };
  const Row rows[] = {
      {"nothing held", {}, VK_SHIFT, 0},
      {"held since the last query", {VK_SHIFT}, VK_SHIFT, static_cast<SHORT>(0x8001)},
      {"left shift is shift", {VK_LSHIFT}, VK_SHIFT, static_cast<SHORT>(0x8001)},
      {"right control is control", {VK_RCONTROL}, VK_CONTROL, static_cast<SHORT>(0x8001)},
      {"another key", {VK_MENU}, VK_CONTROL, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the right control of the fourth row would still be held when the last row asks
    // for VK_CONTROL and expects 0.
    winauto::releaseAllKeys();
    for (int key : row.held) winauto::setKeyDown(key, true);
    EXPECT_EQ(GetAsyncKeyState(row.asked), row.expected);
  }
}

TEST_F(KeysTest, APressIsReportedOnceEvenWhenTheKeyWasLetGo) {
  winauto::setKeyDown(VK_MENU, true);
  winauto::setKeyDown(VK_MENU, false);
  // The query itself clears bit 0, so the same call then answers 0.
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
  winauto::setKeyDown(VK_MENU, true);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), static_cast<SHORT>(0x8001));
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), static_cast<SHORT>(0x8000));
}

TEST_F(KeysTest, KeyStateHasTheDownBitAndTheToggle) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  winauto::setKeyDown(VK_CAPITAL, true);
  EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  winauto::setKeyDown(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);  // up, still toggled on
  // -1 and 256 lie just outside the key codes 0 to 255 and answer 0.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(256), 0);
}

}  // namespace
