// The shell's local application-data folder, a setting of the layer.

#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>
#include <winauto.h>

#include "qdnutilsStrings.h"

namespace {

// Sets the folder in its host form and reads it back through the shell call, which must turn
// slashes into backslashes. An unset or too long folder gives E_FAIL.
TEST(ShellFoldersTest, LocalAppDataIsTheChosenFolderInWindowsForm) {
  // Starts non-empty, so the later check proves that a failure empties the buffer.
  WCHAR path[MAX_PATH] = {u'x'};
  winauto::setLocalAppDataFolder("");
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
  EXPECT_EQ(path[0], 0);
  winauto::setLocalAppDataFolder("/home/user/.local/share");
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(qdn::utils::wideToUtf8(path), "\\home\\user\\.local\\share");
  EXPECT_EQ(winauto::localAppDataFolder(), "/home/user/.local/share");
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
  // 301 characters do not fit into MAX_PATH, which is 260.
  winauto::setLocalAppDataFolder("/" + std::string(300, 'a'));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
  EXPECT_EQ(path[0], 0);
  // The setting is shared by the whole process, so it is emptied again for later tests.
  winauto::setLocalAppDataFolder("");
}

}  // namespace
