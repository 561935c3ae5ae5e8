// The Windows version test of the Windows layer.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "qdnplatTimer.h"

namespace {

// Sets the Windows version that the layer reports and checks how version questions are answered
// against it. The first test goes through a table with the platform services' own helper. The
// second calls VerifyVersionInfoW directly, for conditions the table does not reach, and counts on
// the default version being in force.
class VersionTest : public ::testing::Test {
 protected:
  // The version set outlives a test, so the default is put back for whichever runs next.
  void TearDown() override { winauto::setWindowsVersion(winauto::WindowsVersion{}); }
};

TEST_F(VersionTest, MajorMinorAndServicePackCompareAsOneNumber) {
  struct Row {
    const char* name;
    winauto::WindowsVersion running;
    DWORD major, minor;
    WORD servicePack;
    bool expected;
  };
  // The first differing part decides: 6.1 SP1 passes for 6.0 SP2 because minor 1 beats 0, though
  // service pack 1 is below 2.
  const Row rows[] = {
      {"10.0 is at least 6.1 SP1", {10, 0, 19045, 0, 0}, 6, 1, 1, true},
      {"10.0 is at least 10.0", {10, 0, 19045, 0, 0}, 10, 0, 0, true},
      {"6.1 is not 6.1 SP1", {6, 1, 7600, 0, 0}, 6, 1, 1, false},
      {"6.1 SP1 is at least 6.1 SP1", {6, 1, 7601, 1, 0}, 6, 1, 1, true},
      {"6.1 SP1 is at least 6.0 SP2", {6, 1, 7601, 1, 0}, 6, 0, 2, true},
      {"6.1 SP1 is not 6.2", {6, 1, 7601, 1, 0}, 6, 2, 0, false},
      {"6.3 is not 10.0", {6, 3, 9600, 0, 0}, 10, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winauto::setWindowsVersion(row.running);
    // The test the platform services make of the version.
    EXPECT_EQ(qdn::plat::isWindowsVersionOrGreater(static_cast<WORD>(row.major), static_cast<WORD>(row.minor),
                                                   row.servicePack),
              row.expected);
    // The last error means something only after a refusal, so rows that succeed leave it
    // unchecked.
    if (!row.expected) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OLD_WIN_VERSION));
    }
  }
}

TEST_F(VersionTest, OtherConditionsAndBadArguments) {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwMajorVersion = 10;
  info.dwBuildNumber = 20000;
  // Only the major version is compared here, 10 with 10; the build of 20000 plays no part.
  ULONGLONG equal = VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL);
  EXPECT_TRUE(VerifyVersionInfoW(&info, VER_MAJORVERSION, equal));
  ULONGLONG newer = VerSetConditionMask(0, VER_BUILDNUMBER, VER_GREATER_EQUAL);
  EXPECT_FALSE(VerifyVersionInfoW(&info, VER_BUILDNUMBER, newer));  // 19045 by default
  // A type mask of 0 names no field to compare, which is an error and not a mismatch.
  EXPECT_FALSE(VerifyVersionInfoW(&info, 0, equal));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
  EXPECT_FALSE(VerifyVersionInfoW(nullptr, VER_MAJORVERSION, equal));
}

}  // namespace
