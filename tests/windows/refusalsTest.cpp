// Calls the automation refuses as Windows refuses them: each function
// answers its documented failure with its error code, on every call, the
// first or the nth, and only the calls made from outside the layer count.

#include <afxwin.h>
#include <wininet.h>
#include <windows.h>
#include <winreg.h>

#include <gtest/gtest.h>
#include <winauto.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnutilsStrings.h"

namespace {
// The file's own names, apart from those of the folder's other tests.
namespace refusalsTest {

std::u16string wide(const std::string& text) { return qdn::utils::utf8ToWide(text); }

class RefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    existing_ = dir_.write("existing.txt", "text");
    path_ = wide(existing_);
  }
  void TearDown() override {
    winauto::clearRefusals();
    winauto::refuseCallsFrom(nullptr);
    winauto::setWindowsCallLogging(false);
  }
  HANDLE open() const {
    return CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  // Whether the existing file opens now (closing it again).
  bool opens() const {
    HANDLE file = open();
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }

  qdntest::TempDir dir_;
  std::string existing_;
  std::u16string path_;
};

// A function refused on its first call, and what its refusal must leave:
// `failed` makes the call and answers whether it failed as Windows fails it.
struct Row {
  const char* function;
  DWORD error;
  std::function<bool()> failed;
};

// Each row's function refused on its first call fails with its error code;
// the next call goes through.
template <size_t N>
void expectRefusedOnceThenThrough(const Row (&rows)[N]) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.function);
    ASSERT_TRUE(winauto::refuseCall(row.function, winauto::RefusalMode::FirstCall));
    SetLastError(0);
    EXPECT_TRUE(row.failed());
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_FALSE(row.failed());
  }
}

TEST_F(RefusalsTest, EveryCallFirstCallAndNthCall) {
  ASSERT_TRUE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::EveryCall));
  for (int call = 0; call < 3; ++call) {
    SetLastError(0);
    EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
  }
  winauto::clearRefusals();
  EXPECT_TRUE(opens());

  ASSERT_TRUE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::FirstCall));
  EXPECT_EQ(std::vector<bool>({opens(), opens(), opens()}), std::vector<bool>({false, true, true}));

  // Asking again starts the count again.
  ASSERT_TRUE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::NthCall, 3));
  EXPECT_EQ(std::vector<bool>({opens(), opens(), opens(), opens()}), std::vector<bool>({true, true, false, true}));

  ASSERT_TRUE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::FirstCall, 1, ERROR_ACCESS_DENIED));
  EXPECT_EQ(open(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(RefusalsTest, OnlyFunctionsThatCanBeRefusedAndCallsThatExist) {
  EXPECT_FALSE(winauto::refuseCall("GetTickCount", winauto::RefusalMode::EveryCall));
  EXPECT_FALSE(winauto::refuseCall("createfilew", winauto::RefusalMode::EveryCall));
  EXPECT_FALSE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::NthCall, 0));
  EXPECT_TRUE(opens());
  const std::vector<std::string> names = winauto::refusableFunctions();
  for (const char* name : {"CreateFileW", "ReadFile", "GetFileSizeEx", "GetFileType", "CWnd::CreateEx", "SetPropA"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Each function's failure as Windows documents it: its answer and its error
// code, and nothing done (the output counts zeroed).
TEST_F(RefusalsTest, EachFileFunctionAnswersItsDocumentedFailure) {
  HANDLE file = open();
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::u16string newFile = wide(dir_.path() + "/new.txt");
  const std::string movedPath = dir_.write("moved.txt", "moved"), deletedPath = dir_.write("deleted.txt", "deleted");
  const std::u16string moved = wide(movedPath), deleted = wide(deletedPath);
  const std::u16string folder = wide(dir_.path() + "/folder");
  char buffer[8];
  DWORD count = 99;
  LARGE_INTEGER size{};
  WIN32_FIND_DATAW found{};
  FILETIME now{};
  WCHAR name[MAX_PATH];
  const Row rows[] = {
      {"CreateFileW", ERROR_SHARING_VIOLATION, [&] { return open() == INVALID_HANDLE_VALUE; }},
      {"ReadFile", ERROR_LOCK_VIOLATION,
       [&] { return !ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count == 0; }},
      {"GetFileSizeEx", ERROR_ACCESS_DENIED, [&] { return !GetFileSizeEx(file, &size); }},
      {"GetFileType", ERROR_ACCESS_DENIED, [&] { return GetFileType(file) == FILE_TYPE_UNKNOWN; }},
      {"FlushFileBuffers", ERROR_IO_DEVICE, [&] { return !FlushFileBuffers(file); }},
      {"SetFileTime", ERROR_ACCESS_DENIED, [&] { return !SetFileTime(file, &now, nullptr, nullptr); }},
      {"GetFinalPathNameByHandleW", ERROR_NOT_ENOUGH_MEMORY,
       [&] { return GetFinalPathNameByHandleW(file, name, MAX_PATH, 0) == 0; }},
      {"GetFileAttributesW", ERROR_ACCESS_DENIED,
       [&] { return GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES; }},
      {"FindFirstFileW", ERROR_ACCESS_DENIED,
       [&] { return FindFirstFileW(path_.c_str(), &found) == INVALID_HANDLE_VALUE; }},
      {"MoveFileExW", ERROR_SHARING_VIOLATION,
       [&] { return !MoveFileExW(moved.c_str(), newFile.c_str(), 0) && std::filesystem::exists(movedPath); }},
      {"DeleteFileW", ERROR_SHARING_VIOLATION,
       [&] { return !DeleteFileW(deleted.c_str()) && std::filesystem::exists(deletedPath); }},
      {"CreateDirectoryW", ERROR_ACCESS_DENIED,
       [&] { return !CreateDirectoryW(folder.c_str(), nullptr) && !std::filesystem::exists(dir_.path() + "/folder"); }},
  };
  expectRefusedOnceThenThrough(rows);
  CloseHandle(file);
}

TEST_F(RefusalsTest, AWriteRefusedWritesNothing) {
  const std::u16string path = wide(dir_.path() + "/written.txt");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(winauto::refuseCall("WriteFile", winauto::RefusalMode::FirstCall));
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(file, "abc", 3, &written, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(WriteFile(file, "de", 2, &written, nullptr));
  CloseHandle(file);
  EXPECT_EQ(qdntest::readBytes(dir_.path() + "/written.txt"), "de");
}

// Beyond the files: memory, text conversion, messages, the clipboard, the
// registry, device contexts, timers and the Internet answer their documented
// failures too, and a refusal of the first call lets the next through.
TEST_F(RefusalsTest, EachOtherFunctionAnswersItsDocumentedFailure) {
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Error codes that only these failures set (Windows' numbers).
  constexpr DWORD kNoUnicodeTranslation = 1113, kNotEnoughQuota = 1816;
  WCHAR converted[8];
  HKEY key = nullptr;
  const Row rows[] = {
      {"GlobalAlloc", ERROR_NOT_ENOUGH_MEMORY,
       [&] {
         HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
         if (block) GlobalFree(block);
         return block == nullptr;
       }},
      {"MultiByteToWideChar", kNoUnicodeTranslation,
       [&] { return MultiByteToWideChar(CP_UTF8, 0, "ab", 2, converted, 8) == 0; }},
      {"PostMessageW", kNotEnoughQuota, [&] { return !PostMessageW(window, WM_NULL, 0, 0); }},
      {"OpenClipboard", ERROR_ACCESS_DENIED,
       [&] {
         if (!OpenClipboard(window)) return true;
         CloseClipboard();
         return false;
       }},
      {"RegOpenKeyExW", ERROR_ACCESS_DENIED,
       [&] {
         const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key);
         if (status == ERROR_SUCCESS) RegCloseKey(key);
         // The registry's functions answer their error rather than set it.
         SetLastError(status == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : 0);
         return status == ERROR_ACCESS_DENIED;
       }},
      {"GetDC", ERROR_NOT_ENOUGH_MEMORY,
       [&] {
         HDC dc = GetDC(window);
         if (dc) ReleaseDC(window, dc);
         return dc == nullptr;
       }},
      {"SetTimer", ERROR_NO_SYSTEM_RESOURCES,
       [&] {
         const UINT_PTR timer = SetTimer(window, 7, 1000, nullptr);
         if (timer) KillTimer(window, timer);
         return timer == 0;
       }},
      {"InternetOpenW", ERROR_NOT_ENOUGH_MEMORY,
       [&] {
         HINTERNET session = InternetOpenW(u"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
         if (session) InternetCloseHandle(session);
         return session == nullptr;
       }},
  };
  expectRefusedOnceThenThrough(rows);
  DestroyWindow(window);
}

// A function that cannot fail is logged but never refused; no function is
// both.
TEST_F(RefusalsTest, AFunctionThatCannotFailIsLoggedOnly) {
  const std::vector<std::string> cannotFail = winauto::functionsThatCannotFail();
  const std::vector<std::string> refusable = winauto::refusableFunctions();
  for (const char* name : {"GetTickCount", "GetLastError", "IsWindow", "CWnd::GetSafeHwnd"})
    EXPECT_NE(std::find(cannotFail.begin(), cannotFail.end(), name), cannotFail.end()) << name;
  for (const std::string& name : cannotFail)
    EXPECT_EQ(std::find(refusable.begin(), refusable.end(), name), refusable.end()) << name;
  EXPECT_FALSE(winauto::refuseCall("IsWindow", winauto::RefusalMode::EveryCall));
  winauto::setWindowsCallLogging(true);
  GetTickCount();
  EXPECT_TRUE(opens());
  EXPECT_EQ(winauto::windowsCallsMade(), std::vector<std::string>({"GetTickCount", "CreateFileW", "CloseHandle"}));
}

// SetPropA goes through SetPropW inside the layer: that call is the
// layer's own, neither refused nor counted, nor logged.
TEST_F(RefusalsTest, TheLayersOwnCallsNeitherCountNorFail) {
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  winauto::setWindowsCallLogging(true);
  ASSERT_TRUE(winauto::refuseCall("SetPropW", winauto::RefusalMode::FirstCall));
  EXPECT_TRUE(SetPropA(window, "a", reinterpret_cast<HANDLE>(1)));
  EXPECT_FALSE(SetPropW(window, u"b", reinterpret_cast<HANDLE>(2)));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GetPropA(window, "a"), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(GetPropW(window, u"b"), nullptr);
  EXPECT_EQ(winauto::windowsCallsMade(), std::vector<std::string>({"SetPropA", "SetPropW", "GetLastError"}));

  // The rectangle's form of CWnd::CreateEx makes the window through the
  // other form: one call of the caller's, refused as the second.
  ASSERT_TRUE(winauto::refuseCall("CWnd::CreateEx", winauto::RefusalMode::NthCall, 2));
  CWnd first, second;
  const RECT box{0, 0, 10, 10};
  EXPECT_TRUE(first.CreateEx(0, u"STATIC", u"", WS_POPUP, box, nullptr, 0));
  EXPECT_FALSE(second.CreateEx(0, u"STATIC", u"", WS_POPUP, box, nullptr, 0));
  EXPECT_EQ(second.m_hWnd, nullptr);
  first.DestroyWindow();
  DestroyWindow(window);
}

// Calls counted from one module only: the host refuses the plug-in's
// calls, never its own. The other module is the C++ runtime's (a function
// that no sanitizer replaces: the address of one it intercepts, such as
// strlen, names the sanitizer's stand-in, which is linked into this very
// program).
TEST_F(RefusalsTest, CallsFromAnotherModuleGoThrough) {
  winauto::refuseCallsFrom(reinterpret_cast<const void*>(&std::terminate));
  winauto::setWindowsCallLogging(true);
  ASSERT_TRUE(winauto::refuseCall("CreateFileW", winauto::RefusalMode::EveryCall));
  EXPECT_TRUE(opens());
  EXPECT_TRUE(winauto::windowsCallsMade().empty());
  winauto::refuseCallsFrom(nullptr);
  EXPECT_FALSE(opens());
  EXPECT_EQ(winauto::windowsCallsMade(), std::vector<std::string>({"CreateFileW"}));
}

}  // namespace refusalsTest
}  // namespace
