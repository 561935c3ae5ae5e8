// The Windows version the layer reports (winauto::setWindowsVersion) and
// the version test against it.

#include <windows.h>
#include <winauto.h>

#include <mutex>

#include "winstate.h"

namespace {

std::mutex gVersionMutex;
winauto::WindowsVersion gVersion;

// The condition kept for one type bit: three bits per type, in the order of
// the type bits.
BYTE conditionOf(ULONGLONG mask, DWORD type) {
  for (int i = 0; i < 8; ++i)
    if (type == (1u << i)) return static_cast<BYTE>((mask >> (3 * i)) & 7);
  return 0;
}

bool compare(uint64_t actual, uint64_t wanted, BYTE condition) {
  switch (condition) {
    case VER_EQUAL: return actual == wanted;
    case VER_GREATER: return actual > wanted;
    case VER_GREATER_EQUAL: return actual >= wanted;
    case VER_LESS: return actual < wanted;
    case VER_LESS_EQUAL: return actual <= wanted;
    default: return false;
  }
}

}  // namespace

QDNWIN_REFUSABLE ULONGLONG VerSetConditionMask(ULONGLONG conditionMask, DWORD typeMask, BYTE condition) {
  QDNWIN_CANNOT_FAIL("VerSetConditionMask");
  for (int i = 0; i < 8; ++i) {
    if (!(typeMask & (1u << i))) continue;
    conditionMask &= ~(7ull << (3 * i));
    conditionMask |= static_cast<ULONGLONG>(condition & 7) << (3 * i);
  }
  return conditionMask;
}

QDNWIN_REFUSABLE BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW versionInfo, DWORD typeMask, DWORDLONG conditionMask) {
  QDNWIN_CAN_FAIL("VerifyVersionInfoW", FALSE, ERROR_OLD_WIN_VERSION);
  if (!versionInfo || typeMask == 0 || conditionMask == 0) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return FALSE;
  }
  winauto::WindowsVersion running;
  {
    std::lock_guard<std::mutex> lock(gVersionMutex);
    running = gVersion;
  }
  // Major version, minor version, service-pack major and minor numbers are
  // compared as one number, under the condition of the most significant of
  // them that is asked for: 10.0 is at least 6.1 with service pack 1.
  const DWORD parts[] = {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR, VER_SERVICEPACKMINOR};
  const uint64_t have[] = {running.major, running.minor, running.servicePackMajor, running.servicePackMinor};
  const uint64_t want[] = {versionInfo->dwMajorVersion, versionInfo->dwMinorVersion, versionInfo->wServicePackMajor,
                           versionInfo->wServicePackMinor};
  uint64_t actual = 0;
  uint64_t wanted = 0;
  BYTE condition = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(typeMask & parts[i])) continue;
    if (!condition) condition = conditionOf(conditionMask, parts[i]);
    actual = (actual << 16) | (have[i] & 0xFFFF);
    wanted = (wanted << 16) | (want[i] & 0xFFFF);
  }
  bool ok = !condition || compare(actual, wanted, condition);
  if (typeMask & VER_BUILDNUMBER)
    ok = ok && compare(running.build, versionInfo->dwBuildNumber, conditionOf(conditionMask, VER_BUILDNUMBER));
  if (typeMask & VER_PLATFORMID)
    ok = ok && compare(VER_PLATFORM_WIN32_NT, versionInfo->dwPlatformId, conditionOf(conditionMask, VER_PLATFORMID));
  if (typeMask & VER_PRODUCT_TYPE)
    ok = ok && compare(VER_NT_WORKSTATION, versionInfo->wProductType, conditionOf(conditionMask, VER_PRODUCT_TYPE));
  if (!ok) SetLastError(ERROR_OLD_WIN_VERSION);
  return ok ? TRUE : FALSE;
}

namespace winauto {

void setWindowsVersion(const WindowsVersion& version) {
  std::lock_guard<std::mutex> lock(gVersionMutex);
  gVersion = version;
}

WindowsVersion windowsVersion() {
  std::lock_guard<std::mutex> lock(gVersionMutex);
  return gVersion;
}

}  // namespace winauto
