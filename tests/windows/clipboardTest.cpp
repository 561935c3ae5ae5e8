// The clipboard: opening and closing, the owner, data in global blocks that
// the clipboard owns, and the automation's view of its text.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "winTestWindow.h"

namespace {

// The block belongs to the caller until SetClipboardData succeeds with it.
HGLOBAL textBlock(const char16_t* text) {
  const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text, bytes);
  GlobalUnlock(block);
  return block;
}

// The clipboard outlives a test, so it is emptied on both sides of each one.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { winauto::clearClipboard(); }
  void TearDown() override { winauto::clearClipboard(); }
};

TEST_F(ClipboardTest, TextSetBetweenOpenAndCloseIsThereForEveryone) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  HGLOBAL block = textBlock(u"RGB(255,128,0)");
  // Success passes the block to the clipboard, so this test does not free it.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // Unicode text counts as one format; no plain text form is added beside it.
  EXPECT_EQ(CountClipboardFormats(), 1);
  EXPECT_EQ(winauto::clipboardText(), "RGB(255,128,0)");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(got))), u"RGB(255,128,0)");
  // The handle is still the clipboard's: it is unlocked after reading but not freed.
  GlobalUnlock(got);
  CloseClipboard();
}

TEST_F(ClipboardTest, DataNeedsTheClipboardOpen) {
  HGLOBAL block = textBlock(u"x");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_FALSE(CloseClipboard());
  // The refused call took nothing over, so the test still owns the block.
  GlobalFree(block);
}

TEST_F(ClipboardTest, OneThreadAtATimeHasItOpen) {
  wintest::TestWindow owner;
  ASSERT_TRUE(OpenClipboard(owner.handle()));
  // Emptying makes the window given to OpenClipboard the owner.
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner.handle());
  // Starts as the opposite of what is expected, so the check fails if the thread does not set it.
  // Joining at once makes the value ready to read.
  bool openedElsewhere = true;
  std::thread([&] { openedElsewhere = OpenClipboard(nullptr) != FALSE; }).join();
  EXPECT_FALSE(openedElsewhere);
  EXPECT_TRUE(OpenClipboard(owner.handle())) << "the same thread may open it again";
  // One close is enough although this thread opened it twice: the other thread can open it next.
  CloseClipboard();
  std::thread([&] {
    openedElsewhere = OpenClipboard(nullptr) != FALSE;
    CloseClipboard();
  }).join();
  EXPECT_TRUE(openedElsewhere);
}

TEST_F(ClipboardTest, EmptyingFreesTheBlocksItOwns) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL block = textBlock(u"gone");
  SetClipboardData(CF_UNICODETEXT, block);
  // Four letters and the terminator at two bytes each: (4 + 1) * 2 = 10.
  EXPECT_EQ(GlobalSize(block), SIZE_T(10));
  EmptyClipboard();
  EXPECT_EQ(GlobalSize(block), SIZE_T(0)) << "the block was freed";
  CloseClipboard();
  EXPECT_EQ(winauto::clipboardText(), "");
}

TEST_F(ClipboardTest, RegisteredFormatsHaveOneNumberPerName) {
  const UINT a = RegisterClipboardFormatW(u"Vorlane Colour");
  // Registered formats are numbered from 0xC000 up, and 0 means failure, as for the empty name
  // below. Names are compared without regard to case.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(u"vorlane colour"), a);
  EXPECT_NE(RegisterClipboardFormatW(u"Other"), a);
  EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
}

}  // namespace
