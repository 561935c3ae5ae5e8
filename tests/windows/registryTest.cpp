// The registry of the Windows layer: keys and text values the automation
// sets, read as Windows code reads them.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft EdgeWebView";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winauto::setRegistryValue(HKEY_LOCAL_MACHINE, kKey, "InstallLocation", "C:\\Program Files (x86)\\Browser");
    winauto::setRegistryValue(HKEY_LOCAL_MACHINE, kKey, "Version", "120.0.2210.91");
    winauto::setRegistryValue(HKEY_LOCAL_MACHINE, kKey, "Empty", "");
  }
  void TearDown() override { winauto::clearRegistry(); }
};

TEST_F(RegistryTest, ValuesAreReadAsTextWithTheirSizesInBytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, winauto::utf16(kKey).c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  ASSERT_NE(key, nullptr);
  struct Row {
    const char16_t* name;
    DWORD capacity;  // bytes
    LSTATUS status;
    std::string text;
    DWORD size;
  };
  const Row rows[] = {
      {u"InstallLocation", 260, ERROR_SUCCESS, "C:\\Program Files (x86)\\Browser", 30 * 2 + 2},
      {u"installlocation", 260, ERROR_SUCCESS, "C:\\Program Files (x86)\\Browser", 30 * 2 + 2},
      {u"Version", 100, ERROR_SUCCESS, "120.0.2210.91", 13 * 2 + 2},
      {u"Version", 27, ERROR_MORE_DATA, "", 28},  // one byte short of the null
      {u"Empty", 100, ERROR_SUCCESS, "", 2},
      {u"Missing", 100, ERROR_FILE_NOT_FOUND, "", 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(winauto::utf8(row.name));
    WCHAR buffer[130] = {};
    DWORD size = row.capacity, type = 0;
    EXPECT_EQ(RegQueryValueExW(key, row.name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size), row.status);
    EXPECT_EQ(size, row.size);
    if (row.status == ERROR_SUCCESS) {
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
      EXPECT_EQ(winauto::utf8(buffer), row.text);
    }
  }
  // Without a buffer: the size it needs.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Version", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 28u);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, OpeningFollowsTheKeysThatExist) {
  struct Row {
    HKEY root;
    std::string path;
    REGSAM access;
    LSTATUS status;
  };
  const Row rows[] = {
      {HKEY_LOCAL_MACHINE, kKey, KEY_READ, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, "software\\MICROSOFT\\Windows\\CurrentVersion\\Uninstall\\Microsoft EdgeWebView\\",
       KEY_READ, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft Edge",
       KEY_READ, ERROR_FILE_NOT_FOUND},
      {HKEY_CURRENT_USER, kKey, KEY_READ, ERROR_FILE_NOT_FOUND},
      {HKEY_LOCAL_MACHINE, kKey, 0x20006 /* KEY_WRITE */, ERROR_ACCESS_DENIED},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(row.root, winauto::utf16(row.path).c_str(), 0, row.access, &key), row.status);
    if (row.status == ERROR_SUCCESS) {
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    } else {
      EXPECT_EQ(key, nullptr);
    }
  }
}

TEST_F(RegistryTest, ASubKeyOpensBelowAnOpenKey) {
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kelmore\\Vorlane", "Path", "x");
  HKEY software = nullptr, product = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(software, u"Kelmore\\Vorlane", 0, KEY_READ, &product), ERROR_SUCCESS);
  WCHAR text[8] = {};
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(product, u"Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(winauto::utf8(text), "x");
  RegCloseKey(product);
  EXPECT_EQ(RegOpenKeyExW(software, u"Nothing", 0, KEY_READ, &product), ERROR_FILE_NOT_FOUND);
  RegCloseKey(software);
  // A closed key opens nothing.
  EXPECT_EQ(RegOpenKeyExW(software, u"Kelmore", 0, KEY_READ, &product), ERROR_INVALID_HANDLE);
}

}  // namespace
