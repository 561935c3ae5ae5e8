// Files of the Windows layer: handles, temporary names and replacing moves.

#include <windows.h>

#include <gtest/gtest.h>
#include <winauto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "qdnTestSupport.h"
#include "qdnutilsStrings.h"

namespace {

std::u16string wide(const std::string& text) { return qdn::utils::utf8ToWide(text); }

TEST(FilesTest, WriteThenReadThroughHandles) {
  qdntest::TempDir dir;
  const std::u16string path = wide(winauto::posixPath(dir.path()) + "\\f.bin");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "a\nb", 3, &written, nullptr));
  EXPECT_EQ(written, 3u);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
  EXPECT_EQ(qdntest::readBytes(dir.path() + "/f.bin"), "a\nb");  // no translation at this level

  file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char buffer[8] = {};
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(std::string(buffer, got), "a\nb");
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
  EXPECT_EQ(got, 0u);
  CloseHandle(file);
}

TEST(FilesTest, OpeningRefusesFoldersMissingFilesAndExistingNewOnes) {
  qdntest::TempDir dir;
  const std::string existing = dir.write("e", "x");
  // Each with the error code Windows gives: a caller tells a file that is
  // not there from one it may not open now by it.
  struct Row {
    std::string path;
    DWORD disposition;
    DWORD error;
  };
  const Row rows[] = {
      {dir.path(), OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {dir.path() + "/missing", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {existing, CREATE_NEW, ERROR_FILE_EXISTS},
      {dir.path() + "/no/such/folder", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    SetLastError(0);
    EXPECT_EQ(CreateFileW(wide(row.path).c_str(), GENERIC_READ, 0, nullptr, row.disposition, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), row.error);
  }
  SetLastError(0);
  EXPECT_EQ(GetFileAttributesW(wide(dir.path() + "/missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(wide(dir.path() + "/no/such").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(FilesTest, AttributesTellFilesFromFolders) {
  qdntest::TempDir dir;
  EXPECT_EQ(GetFileAttributesW(wide(dir.path()).c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(wide(dir.write("f", "")).c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(wide(dir.path() + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(FilesTest, TemporaryNamesAreNewFilesInTheFolder) {
  qdntest::TempDir dir;
  const std::u16string folder = wide(dir.path());
  WCHAR first[MAX_PATH], second[MAX_PATH];
  const UINT a = GetTempFileNameW(folder.c_str(), u"qdn", 0, first);
  const UINT b = GetTempFileNameW(folder.c_str(), u"qdn", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::u16string(first), std::u16string(second));
  const std::string name = qdn::utils::wideToUtf8(first);
  EXPECT_EQ(name.rfind(dir.path() + "\\qdn", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
  EXPECT_TRUE(std::filesystem::exists(winauto::posixPath(name)));
  // A given number only names the file.
  WCHAR named[MAX_PATH];
  EXPECT_EQ(GetTempFileNameW(folder.c_str(), u"abcdef", 0x1234, named), 0x1234u);
  EXPECT_EQ(qdn::utils::wideToUtf8(named), dir.path() + "\\abc1234.TMP");
  EXPECT_EQ(GetTempFileNameW(wide(dir.path() + "/missing").c_str(), u"qdn", 0, named), 0u);
}

uint64_t timeValue(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// The machine's time now as a FILETIME value (the file system's clock).
uint64_t fileTimeNow() {
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100) +
         116444736000000000ull;
}

// The listed times of the one file at the path.
WIN32_FIND_DATAW listed(const std::string& path) {
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(wide(path).c_str(), &data);
  EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  return data;
}

// A file's creation time is its own: set apart from its last write, kept
// through a rename, and a time of 0 (or none) leaves a time as it is.
TEST(FilesTest, CreationTimesAreSetAndKeptThroughRenames) {
  qdntest::TempDir dir;
  const std::string file = dir.write("file", "text");
  qdntest::setWrittenAgo(file, std::chrono::hours(24 * 365));
  const uint64_t written = timeValue(listed(file).ftLastWriteTime);
  EXPECT_LE(timeValue(listed(file).ftCreationTime), fileTimeNow());
  HANDLE handle = CreateFileW(wide(file).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const FILETIME created{0x12345678u, 0x01DC0000u};
  const FILETIME none{0, 0};
  EXPECT_TRUE(SetFileTime(handle, &created, nullptr, &none));
  CloseHandle(handle);
  EXPECT_EQ(timeValue(listed(file).ftCreationTime), timeValue(created));
  EXPECT_EQ(timeValue(listed(file).ftLastWriteTime), written) << "the last write stays";
  const std::string moved = dir.path() + "/moved";
  ASSERT_TRUE(MoveFileExW(wide(file).c_str(), wide(moved).c_str(), 0));
  EXPECT_EQ(timeValue(listed(moved).ftCreationTime), timeValue(created));
  EXPECT_EQ(timeValue(listed(moved).ftLastWriteTime), written);
  // The last write set; a link opened itself is refused here.
  handle = CreateFileW(wide(moved).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &created));
  CloseHandle(handle);
  EXPECT_EQ(timeValue(listed(moved).ftLastWriteTime), timeValue(created));
  EXPECT_EQ(timeValue(listed(moved).ftCreationTime), timeValue(created));
  std::filesystem::create_symlink(moved, dir.path() + "/link");
  EXPECT_EQ(CreateFileW(wide(dir.path() + "/link").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SetFileTime(INVALID_HANDLE_VALUE, &created, nullptr, nullptr));
}

// A link is there as itself, wherever it leads: with its own attributes,
// and listed, when it leads nowhere or round a loop too.
TEST(FilesTest, LinksAreThereAsThemselves) {
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  dir.write("file", "text");
  fs::create_directory(dir.path() + "/folder");
  struct Row {
    const char* name;
    std::string target;
    DWORD attributes;
  };
  const Row rows[] = {
      {"to a file", dir.path() + "/file", FILE_ATTRIBUTE_REPARSE_POINT},
      {"to a folder", dir.path() + "/folder", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
      {"to nothing", dir.path() + "/missing", FILE_ATTRIBUTE_REPARSE_POINT},
      {"to itself", dir.path() + "/link", FILE_ATTRIBUTE_REPARSE_POINT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string link = dir.path() + "/link";
    fs::remove(link);
    fs::create_symlink(row.target, link);
    qdntest::setWrittenAgo(dir.path() + "/file", std::chrono::hours(24));
    EXPECT_EQ(GetFileAttributesW(wide(link).c_str()), row.attributes);
    const WIN32_FIND_DATAW data = listed(link);
    EXPECT_EQ(qdn::utils::wideToUtf8(data.cFileName), "link");
    EXPECT_EQ(data.dwFileAttributes, row.attributes);
    EXPECT_EQ(data.nFileSizeLow, 0u);
    // Its own times: made just now, not a day ago as the file it may lead to.
    const uint64_t since = fileTimeNow() - 3600ull * 10000000;
    EXPECT_GT(timeValue(data.ftLastWriteTime), since);
    EXPECT_GT(timeValue(data.ftCreationTime), since);
  }
  // Listed among the rest of the folder, in its place.
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(wide(dir.path() + "/*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  std::vector<std::string> names;
  do names.push_back(qdn::utils::wideToUtf8(data.cFileName));
  while (FindNextFileW(find, &data));
  FindClose(find);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "file", "folder", "link"}));
}

// Where the file system keeps no creation time, a file is created when its
// status last changed, as a rename changes it: a file moved under a name
// counts as made there now, however long ago it was last written.
TEST(FilesTest, WithoutCreationTimesKeptAFileIsCreatedWhenItsStatusLastChanged) {
  qdntest::TempDir dir;
  const std::string file = dir.write("file", "text");
  qdntest::setWrittenAgo(file, std::chrono::hours(24 * 365));
  struct NotKept {
    NotKept() { winauto::setCreationTimesKept(false); }
    ~NotKept() { winauto::setCreationTimesKept(true); }
  } notKept;
  HANDLE handle = CreateFileW(wide(file).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const FILETIME created{0x12345678u, 0x01DC0000u};
  EXPECT_FALSE(SetFileTime(handle, &created, nullptr, nullptr)) << "no creation time can be kept";
  CloseHandle(handle);
  const uint64_t before = fileTimeNow();
  const std::string moved = dir.path() + "/moved";
  ASSERT_TRUE(MoveFileExW(wide(file).c_str(), wide(moved).c_str(), 0));
  const WIN32_FIND_DATAW data = listed(moved);
  // The clocks of the file system and of the layer may differ by a tick.
  EXPECT_GE(timeValue(data.ftCreationTime) + 10000000, before);
  EXPECT_LT(timeValue(data.ftLastWriteTime) + 300ull * 24 * 3600 * 10000000, before);
}

TEST(FilesTest, MovingReplacesOnlyWhenAsked) {
  qdntest::TempDir dir;
  const std::string from = dir.write("from", "new"), to = dir.write("to", "old");
  EXPECT_FALSE(MoveFileExW(wide(from).c_str(), wide(to).c_str(), 0));
  EXPECT_EQ(qdntest::readBytes(to), "old");
  EXPECT_TRUE(MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(qdntest::readBytes(to), "new");
  EXPECT_FALSE(std::filesystem::exists(from));
  EXPECT_TRUE(DeleteFileW(wide(to).c_str()));
  EXPECT_FALSE(DeleteFileW(wide(to).c_str()));
  EXPECT_FALSE(DeleteFileW(wide(dir.path()).c_str()));
}

// As on Windows, a read-only file is not replaced: the move is refused with
// ERROR_ACCESS_DENIED and both files stay as they were, the target's mode
// too.
TEST(FilesTest, MovingNeverReplacesAReadOnlyFile) {
  qdntest::TempDir dir;
  const std::string from = dir.write("from", "new"), to = dir.write("to", "old");
  std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  ASSERT_EQ(GetFileAttributesW(wide(to).c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  SetLastError(0);
  EXPECT_FALSE(MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(qdntest::readBytes(to), "old");
  EXPECT_EQ(qdntest::readBytes(from), "new");
  EXPECT_EQ(GetFileAttributesW(wide(to).c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // Made writable again, it is replaced.
  std::filesystem::permissions(to, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(qdntest::readBytes(to), "new");
}

}  // namespace

// Folder listings on a mapped drive: sorted by name, with "." and "..", the
// pattern matched ignoring letter case.
TEST(FilesTest, FolderListingsOfAMappedDrive) {
  qdntest::TempDir drive;
  winauto::setDriveFolder('c', drive.path());
  const std::string app = drive.path() + "/Program Files (x86)/Kelmore/Application";
  std::filesystem::create_directories(app + "/Installer");
  std::filesystem::create_directories(app + "/120.0.2210.91");
  std::filesystem::create_directories(app + "/99.1.2.3");
  drive.write("Program Files (x86)/Kelmore/Application/setup.log", "12345");
  struct Row {
    const char16_t* pattern;
    std::vector<std::string> names;  // a trailing "/" marks a folder
    DWORD error;                     // when nothing is listed
  };
  const Row rows[] = {
      {u"c:\\Program Files (x86)\\Kelmore\\Application\\*",
       {"./", "../", "120.0.2210.91/", "99.1.2.3/", "Installer/", "setup.log"}, 0},
      {u"C:\\Program Files (x86)\\Kelmore\\Application\\*.LOG", {"setup.log"}, 0},
      {u"c:\\Program Files (x86)\\Kelmore\\Application\\??.*", {"99.1.2.3/"}, 0},
      {u"c:\\Program Files (x86)\\Kelmore\\Application\\*.exe", {}, ERROR_FILE_NOT_FOUND},
      {u"c:\\Program Files (x86)\\Kelmore\\Missing\\*", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(winauto::utf8(row.pattern));
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(row.pattern, &data);
    std::vector<std::string> names;
    if (find == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), row.error);
    } else {
      do {
        const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        names.push_back(winauto::utf8(data.cFileName) + (folder ? "/" : ""));
        if (!folder) {
          EXPECT_EQ(data.nFileSizeLow, 5u);
        }
      } while (FindNextFileW(find, &data));
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
      EXPECT_TRUE(FindClose(find));
      EXPECT_FALSE(FindClose(find));
    }
    EXPECT_EQ(names, row.names);
  }
  winauto::setDriveFolder('c', "");
  // Without the drive, its paths lead nowhere.
  WIN32_FIND_DATAW data{};
  EXPECT_EQ(FindFirstFileW(u"c:\\Program Files (x86)\\Kelmore\\Application\\*", &data), INVALID_HANDLE_VALUE);
}

namespace {

// The final path of the file at a POSIX path as the handle reports it, or
// "" when it cannot be opened.
std::string finalPathOfFile(const std::string& path) {
  HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  WCHAR small[4];
  const DWORD needed = GetFinalPathNameByHandleW(file, small, 4, FILE_NAME_NORMALIZED);
  std::u16string name(needed, u'\0');
  const DWORD length = GetFinalPathNameByHandleW(file, name.data(), needed, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  EXPECT_EQ(length + 1, needed) << "the size asked for holds the path and its terminator";
  name.resize(length);
  return winauto::utf8(name.c_str());
}

std::string backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

// Windows gives an open file's final path in its long form: "\\?\" and the
// drive, or "\\?\UNC\" for a network folder, which is how the layer names
// a file on no mapped drive. Either form opens the file again.
TEST(FilesTest, FinalPathsAreInTheLongForm) {
  namespace fs = std::filesystem;
  qdntest::TempDir drive;
  const std::string root = fs::canonical(drive.path()).string();
  winauto::setDriveFolder('d', drive.path());
  fs::create_directories(root + "/Users/Me/AppData");
  drive.write("Users/Me/AppData/Preferences", "on the drive");
  fs::create_symlink(root + "/Users/Me/AppData/Preferences", root + "/link");
  qdntest::TempDir elsewhere;
  const std::string outside = fs::canonical(elsewhere.path()).string();
  elsewhere.write("Preferences", "elsewhere");
  fs::create_symlink(root + "/Users/Me/AppData/Preferences", outside + "/to drive");
  struct Row {
    const char* name;
    std::string path;
    std::string finalPath;
    std::string contents;
  };
  const std::vector<Row> rows = {
      {"a file on the drive", "d:\\Users\\Me\\AppData\\Preferences", "\\\\?\\D:\\Users\\Me\\AppData\\Preferences",
       "on the drive"},
      {"a link on the drive", "D:\\link", "\\\\?\\D:\\Users\\Me\\AppData\\Preferences", "on the drive"},
      {"a file on no drive", outside + "/Preferences", "\\\\?\\UNC" + backslashed(outside) + "\\Preferences",
       "elsewhere"},
      {"a link from no drive onto the drive", outside + "/to drive",
       "\\\\?\\D:\\Users\\Me\\AppData\\Preferences", "on the drive"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string finalPath = finalPathOfFile(row.path);
    EXPECT_EQ(finalPath, row.finalPath);
    EXPECT_EQ(qdntest::readBytes(winauto::posixPath(finalPath)), row.contents);
    HANDLE file = CreateFileW(wide(finalPath).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), row.contents);
    CloseHandle(file);
  }
  // The long form of a network folder names the same file as the short one.
  EXPECT_EQ(winauto::posixPath("\\\\?\\UNC\\srv\\share\\x"), "/srv/share/x");
  winauto::setDriveFolder('d', "");
}

// A file replaced or removed while it is open keeps the name it had, as
// Windows names a file whose deletion waits on its handles: never a name
// that no file of the folder has.
TEST(FilesTest, AReplacedOrRemovedFileKeepsItsName) {
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  const std::string root = fs::canonical(dir.path()).string();
  const std::string path = dir.write("Preferences", "old");
  const std::string expected = "\\\\?\\UNC" + backslashed(root) + "\\Preferences";
  struct Row {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Row> rows = {
      {"replaced by a rename", [&] { fs::rename(dir.write("new", "new"), path); }},
      {"removed", [&] { fs::remove(path); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.write("Preferences", "old");
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    row.change();
    std::u16string name(1024, u'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, name.data(), 1024, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    ASSERT_GT(length, 0u);
    name.resize(length);
    EXPECT_EQ(winauto::utf8(name.c_str()), expected);
  }
  // A file whose own name ends so is named as it is.
  const std::string odd = dir.write("Preferences (deleted)", "x");
  EXPECT_EQ(finalPathOfFile(odd), expected + " (deleted)");
}

// A path of the usual form is taken within MAX_PATH characters (its
// terminator counted); the long form of the same path takes any length.
TEST(FilesTest, LongPathsNeedTheLongForm) {
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  const std::string root = fs::canonical(dir.path()).string();
  std::string folder = root;
  while (folder.size() < 300) folder += "/" + std::string(50, 'f');
  fs::create_directories(folder);
  const std::string usual = backslashed(folder) + "\\f";
  const std::string longForm = "\\\\?\\UNC" + usual;
  ASSERT_GE(usual.size(), size_t{MAX_PATH});
  EXPECT_EQ(CreateFileW(wide(usual).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fs::exists(folder + "/f"));
  HANDLE file = CreateFileW(wide(longForm).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_TRUE(fs::exists(folder + "/f"));
  EXPECT_FALSE(MoveFileExW(wide(usual).c_str(), wide(usual + "2").c_str(), 0));
  EXPECT_TRUE(MoveFileExW(wide(longForm).c_str(), wide(longForm + "2").c_str(), 0));
  EXPECT_TRUE(fs::exists(folder + "/f2"));
}

// Opening never waits on a pipe: without a writer it opens for reading at
// once, without a reader it is refused for writing. The kind of each file
// is told apart.
TEST(FilesTest, PipesOpenAtOnceAndKindsAreToldApart) {
  qdntest::TempDir dir;
  const std::string fifo = dir.path() + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opens the pipe; an open that waits is let go by the other end.
  auto openPipe = [&](DWORD access) {
    auto opening = std::async(std::launch::async, [&] {
      return CreateFileW(wide(fifo).c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    });
    if (opening.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "opening a pipe waits";
      ::close(::open(fifo.c_str(), (access == GENERIC_READ ? O_WRONLY : O_RDONLY) | O_NONBLOCK));
    }
    return opening.get();
  };
  EXPECT_EQ(openPipe(GENERIC_WRITE), INVALID_HANDLE_VALUE);
  HANDLE pipe = openPipe(GENERIC_READ);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);

  const std::string regular = dir.write("file", "12345");
  HANDLE file = CreateFileW(wide(regular).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE device = CreateFileW(u"/dev/null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_DISK));
  EXPECT_EQ(GetFileType(pipe), DWORD(FILE_TYPE_PIPE));
  EXPECT_EQ(GetFileType(device), DWORD(FILE_TYPE_CHAR));
  LARGE_INTEGER size{};
  EXPECT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 5);
  EXPECT_TRUE(GetFileSizeEx(pipe, &size));
  EXPECT_EQ(size.QuadPart, 0);
  for (HANDLE h : {file, pipe, device}) CloseHandle(h);
  EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_UNKNOWN));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(GetFileSizeEx(file, &size));
}

// As on Windows, a read-only file is not deleted: the deletion is refused
// with ERROR_ACCESS_DENIED and the file stays as it was; a link to one is a
// file of its own, and goes.
TEST(FilesTest, DeletingNeverTakesAReadOnlyFile) {
  qdntest::TempDir dir;
  const std::string kept = dir.write("kept", "old");
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const std::string link = dir.path() + "/link";
  std::filesystem::create_symlink(kept, link);
  SetLastError(0);
  EXPECT_FALSE(DeleteFileW(wide(kept).c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(qdntest::readBytes(kept), "old");
  EXPECT_EQ(GetFileAttributesW(wide(kept).c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(DeleteFileW(wide(link).c_str()));
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(qdntest::readBytes(kept), "old");
  // Made writable again, it is deleted.
  std::filesystem::permissions(kept, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(DeleteFileW(wide(kept).c_str()));
  EXPECT_FALSE(std::filesystem::exists(kept));
}
