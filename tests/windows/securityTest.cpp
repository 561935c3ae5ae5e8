// The process token, SIDs as text, access lists and folders made with them.

#include <sddl.h>
#include <windows.h>

#include <gtest/gtest.h>
#include <winauto.h>

#include <sys/stat.h>

#include <vector>

#include "qdnTestSupport.h"
#include "qdnutilsStrings.h"

namespace {

// Checks that the token's user SID, the mode read from an access list and the folder made with a
// descriptor agree with each other. The SID taken from the token is compared with
// winauto::currentUserSid(), and the later tests splice that text into their SDDL strings. What
// the conversion calls allocate goes back through LocalFree, which answers null once it has freed
// a block.
TEST(SecurityTest, TheTokenGivesTheUserSidAsText) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  DWORD size = 0;
  // Without a buffer the call fails but reports the size needed. That size exceeds TOKEN_USER
  // because the SID lies behind the structure in the same buffer, so the buffer must outlive each
  // use of User.Sid.
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &size));
  ASSERT_GT(size, sizeof(TOKEN_USER));
  std::vector<BYTE> buffer(size);
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), size, &size));
  LPWSTR text = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text));
  const std::string sid = qdn::utils::wideToUtf8(text);
  EXPECT_EQ(sid, winauto::currentUserSid());
  EXPECT_EQ(sid.rfind("S-1-5-21-", 0), 0u) << sid;
  EXPECT_EQ(LocalFree(text), nullptr);
  EXPECT_TRUE(CloseHandle(token));
  // The buffer is still large enough, so only the closed handle can make this call fail.
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, buffer.data(), size, &size));
}

TEST(SecurityTest, OnlyTheCurrentProcessTokenOpensForQuery) {
  // Starts non-null, so the null found afterwards shows that the failing call cleared it.
  HANDLE token = reinterpret_cast<HANDLE>(1);
  EXPECT_FALSE(OpenProcessToken(reinterpret_cast<HANDLE>(0x42), TOKEN_QUERY, &token));
  EXPECT_EQ(token, nullptr);
  EXPECT_FALSE(OpenProcessToken(GetCurrentProcess(), 0, &token));
}

TEST(SecurityTest, AccessListsAndTheirOwnerBits) {
  const std::string user = winauto::currentUserSid();
  struct Row {
    std::string sddl;
    int mode;
  };
  // The modes hold owner bits only. GRGX gives 0400 + 0100 = 0500; in the third row GA grants 0700
  // and the denied GW takes 0200 away, which leaves 0500. A mode of 0 is a valid list that grants
  // the user nothing, while -1 marks text refused as a list.
  const Row rows[] = {
      {"D:(A;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)", 0700},
      {"D:(A;OICI;GRGX;;;" + user + ")", 0500},
      {"D:(A;OICI;GA;;;" + user + ")(D;OICI;GW;;;" + user + ")", 0500},
      {"D:(D;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)", 0},
      {"D:(A;OICI;GA;;;BA)(A;OICI;GA;;;SY)", 0},  // the user has no entry
      {"D:(A;OICI;GA;;;S-1-5-21-1-2-3-4)", 0},     // another user
      {"D:PAI(A;OICI;GR;;;" + user + ")", 0400},
      {"D:", 0},
      // Not access lists.
      {"", -1},
      {"O:BA", -1},
      {"D:(A;OICI;GA;;;)", -1},
      {"D:(X;OICI;GA;;;BA)", -1},
      {"D:(A;OICI;ZZ;;;BA)", -1},
      {"D:(A;OICI;GA;;BA)", -1},
      {"D:(A;OICI;GA;;;BA", -1},
      {"D:(A;QQ;GA;;;BA)", -1},
      {"D:(A;OICI;GA;;;XX)", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sddl);
    EXPECT_EQ(winauto::accessListMode(row.sddl), row.mode);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::u16string text = qdn::utils::utf8ToWide(row.sddl);
    const BOOL converted =
        ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
    // Both parsers must draw the same line: "D:" converts although it grants nothing, and "" does
    // not.
    EXPECT_EQ(converted != FALSE, row.mode >= 0);
    if (converted) {
      EXPECT_EQ(LocalFree(descriptor), nullptr);
    }
  }
}

TEST(SecurityTest, FoldersTakeTheDescriptorOrANarrowedDefault) {
  qdntest::TempDir dir;
  const std::string user = winauto::currentUserSid();
  const std::u16string list = qdn::utils::utf8ToWide("D:(A;OICI;GRGWGX;;;" + user + ")(A;OICI;GA;;;BA)");
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1, &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
  const mode_t oldMask = umask(0);  // the access list wins over any mask
  const std::string secured = dir.path() + "/secured", plain = dir.path() + "/plain";
  EXPECT_TRUE(CreateDirectoryW(qdn::utils::utf8ToWide(secured).c_str(), &attributes));
  // The second call for the same path fails because the folder is already there.
  EXPECT_FALSE(CreateDirectoryW(qdn::utils::utf8ToWide(secured).c_str(), &attributes));
  EXPECT_TRUE(CreateDirectoryW(qdn::utils::utf8ToWide(plain + "\\").c_str(), nullptr));
  umask(oldMask);
  LocalFree(descriptor);
  struct stat st {};
  ASSERT_EQ(stat(secured.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(plain.c_str(), &st), 0);
  // With the mask at 0 nothing else removes this bit, so the default itself has to leave out
  // writing by others.
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);
  EXPECT_EQ(winauto::folderAccessList(secured + "/"), qdn::utils::wideToUtf8(list));
  EXPECT_EQ(winauto::folderAccessList(plain), "");
}

TEST(SecurityTest, LocalFreeGivesBackWhatItDidNotAllocate) {
  int notOurs = 0;
  // LocalFree answers with the handle itself on failure, so a foreign pointer comes back
  // unchanged.
  EXPECT_EQ(LocalFree(&notOurs), &notOurs);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

}  // namespace
