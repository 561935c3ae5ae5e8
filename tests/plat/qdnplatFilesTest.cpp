// Files and folders: text-mode reading and writing, replacing a file in one
// step, folders with access lists, and the user data folder.

#include "qdnplatFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "qdnTestSupport.h"

namespace {
namespace qdnplatFilesTest {

using qdn::plat::createFolder;
using qdn::plat::pathExists;
using qdn::plat::readFile;
using qdn::plat::removeStaleTemporaryFiles;
using qdn::plat::userDataFolder;
using qdn::plat::writeFile;

// The Windows form of a POSIX path.
std::string windowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t permissions(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(PlatFiles, ReadingTranslatesAsATextModeFile) {
  struct Row {
    const char* name;
    std::string onDisk;
    std::string read;
  };
  const Row rows[] = {
      {"LF line ends", "a\nb", "a\r\nb\r\n"},
      {"CR LF line ends", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"empty", "", ""},
      {"only LF", "\n", "\r\n"},
      {"a lone CR is dropped", "a\rb\n", "ab\r\n"},
      {"0x1A ends the input", std::string("a\nb\x1a", 4) + "c\nd\n", "a\r\nb\r\n"},
      {"0x1A first", std::string("\x1a") + "abc", ""},
      {"the pretty form's CR CR LF", "x\r\r\ny", "x\r\ny\r\n"},
      {"empty lines", "\n\n", "\r\n\r\n"},
      {"bytes beyond ASCII and NUL", std::string("\xc3\xa9\0\xff", 4), std::string("\xc3\xa9\0\xff\r\n", 6)},
  };
  qdntest::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.write("file", row.onDisk);
    EXPECT_EQ(readFile(windowsPath(path)), row.read);
    EXPECT_EQ(readFile(path), row.read);
  }
}

TEST(PlatFiles, ReadingWhatCannotBeOpenedGivesEmptyText) {
  qdntest::TempDir dir;
  EXPECT_EQ(readFile(dir.path() + "/missing"), "");
  EXPECT_EQ(readFile(dir.path()), "");
  EXPECT_EQ(readFile(""), "");
}

// What is no file on a disk, or is larger than a preferences file may be,
// is never read to its end: a pipe nobody writes, a device without end, a
// file of gigabytes. Each gives empty text at once, as an unreadable file.
TEST(PlatFiles, ReadingPassesOverWhatIsNoFileOrTooLarge) {
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  struct Row {
    const char* name;
    std::function<void(const std::string&)> make;
    size_t read;  // bytes of text read
  };
  auto sparse = [](uint64_t size) {
    return [size](const std::string& path) {
      std::fclose(std::fopen(path.c_str(), "w"));
      fs::resize_file(path, size);
    };
  };
  const Row rows[] = {
      {"a pipe nobody writes", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, 0},
      {"a link to a device without end", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, 0},
      {"a device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }, 0},
      {"a file of 1.5 GB", sparse(uint64_t{1536} << 20), 0},
      {"one byte past the bound", sparse(qdn::plat::kMaxReadSize + 1), 0},
      // NUL bytes on one line: the line and its CR LF.
      {"a file at the bound", sparse(qdn::plat::kMaxReadSize), qdn::plat::kMaxReadSize + 2},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.path() + "/file" + std::to_string(++n);
    row.make(path);
    auto reading = std::async(std::launch::async, [&] { return readFile(windowsPath(path)).size(); });
    if (reading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the read does not end";
      ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));  // lets a pipe's reader go
    }
    EXPECT_EQ(reading.get(), row.read);
  }
}

// What reading found: nothing there, something that is no file this system
// wrote (or a name that never opens), a file read, or a file that cannot be
// read now, which a caller must keep rather than replace.
TEST(PlatFiles, ReadingTellsAMissingFileFromOneThatCannotBeReadNow) {
  using qdn::plat::FileReading;
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  const std::string file = dir.write("file", "text");
  const std::string pipe = dir.path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string large = dir.path() + "/large";
  std::fclose(std::fopen(large.c_str(), "w"));
  fs::resize_file(large, qdn::plat::kMaxReadSize + 1);
  // Names that never open: two links that lead to each other, a link to
  // nothing.
  fs::create_symlink(dir.path() + "/loop-b", dir.path() + "/loop-a");
  fs::create_symlink(dir.path() + "/loop-a", dir.path() + "/loop-b");
  fs::create_symlink(dir.path() + "/nothing", dir.path() + "/dangling");
  struct Row {
    const char* name;
    std::string path;
    const char* refused;  // the Windows function refused on its first call
    FileReading reading;
    std::string text;
  };
  const Row rows[] = {
      {"a file", file, nullptr, FileReading::kRead, "text\r\n"},
      {"an empty file", dir.write("empty", ""), nullptr, FileReading::kRead, ""},
      {"no file", dir.path() + "/missing", nullptr, FileReading::kMissing, ""},
      {"no folder", dir.path() + "/missing/file", nullptr, FileReading::kMissing, ""},
      {"a folder", dir.path(), nullptr, FileReading::kNoFile, ""},
      {"a pipe", pipe, nullptr, FileReading::kNoFile, ""},
      {"a file past the bound", large, nullptr, FileReading::kNoFile, ""},
      {"a loop of links", dir.path() + "/loop-a", nullptr, FileReading::kNoFile, ""},
      {"a link to nothing", dir.path() + "/dangling", nullptr, FileReading::kNoFile, ""},
      {"held by another program", file, "CreateFileW", FileReading::kCannotRead, ""},
      {"its type refused", file, "GetFileType", FileReading::kCannotRead, ""},
      {"its size refused", file, "GetFileSizeEx", FileReading::kCannotRead, ""},
      {"its read refused", file, "ReadFile", FileReading::kCannotRead, ""},
      {"its name's conversion refused", file, "MultiByteToWideChar", FileReading::kCannotRead, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.refused) ASSERT_TRUE(winauto::refuseCall(row.refused, winauto::RefusalMode::FirstCall));
    std::string text = "before";
    EXPECT_EQ(qdn::plat::readFileText(windowsPath(row.path), text), row.reading);
    winauto::clearRefusals();
    EXPECT_EQ(text, row.text);
  }
  EXPECT_EQ(qdntest::readBytes(file), "text");
}

TEST(PlatFiles, WritingStoresEachLineFeedAsCrLf) {
  struct Row {
    const char* name;
    std::string text;
    std::string onDisk;
    std::string readBack;
  };
  const Row rows[] = {
      {"CR LF lines", "x\r\ny", "x\r\r\ny", "x\r\ny\r\n"},
      {"LF lines", "a\nb\n", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"no line end", "abc", "abc", "abc\r\n"},
      {"empty", "", "", ""},
  };
  qdntest::TempDir dir;
  const std::string path = dir.path() + "/out.txt";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(writeFile(windowsPath(path), row.text));
    EXPECT_EQ(qdntest::readBytes(path), row.onDisk);
    EXPECT_EQ(readFile(path), row.readBack);
  }
  // The new file took the old one's place; nothing else is left beside it.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(PlatFiles, WritingIntoAMissingFolderFailsAndCreatesNothing) {
  qdntest::TempDir dir;
  EXPECT_FALSE(writeFile(dir.path() + "/no/such/file", "x"));
  EXPECT_FALSE(pathExists(dir.path() + "/no"));
  EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(PlatFiles, AFailedReplacementLeavesTheOldFileWhole) {
  qdntest::TempDir dir;
  const std::string path = dir.write("settings", "old contents\r\n");
  bool written;
  {
    // The disk takes no more than 1 KB per file: the write fails half way.
    qdntest::FileSizeLimit limit(1024);
    written = writeFile(path, std::string(64 * 1024, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(qdntest::readBytes(path), "old contents\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings"});
}

TEST(PlatFiles, WritingThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink) {
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    std::string target;  // as the link names it
  };
  qdntest::TempDir dir;
  fs::create_directory(dir.path() + "/kept");
  fs::create_directory(dir.path() + "/app");
  const std::vector<Row> rows = {{"absolute", dir.path() + "/kept/settings"}, {"relative", "../kept/settings"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.write("kept/settings", "old\r\n");
    const std::string link = dir.path() + "/app/settings";
    fs::remove(link);
    fs::create_symlink(row.target, link);
    ASSERT_TRUE(writeFile(windowsPath(link), "new\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(qdntest::readBytes(dir.path() + "/kept/settings"), "new\r\n");
    EXPECT_EQ(namesIn(dir.path() + "/kept"), std::vector<std::string>{"settings"});
    EXPECT_EQ(namesIn(dir.path() + "/app"), std::vector<std::string>{"settings"});
  }
}

// Makes folders under `base` (a POSIX folder whose Windows path has
// `baseLength` characters) down to one whose Windows path has `length`
// characters; its POSIX path.
std::string folderOfLength(const std::string& base, size_t baseLength, size_t length) {
  std::string folder = base;
  for (size_t now = baseLength; now + 1 < length;) {
    const size_t name = length - now - 1 > 100 ? 50 : length - now - 1;
    folder += "/" + std::string(name, 'f');
    now += name + 1;
  }
  std::filesystem::create_directories(folder);
  return folder;
}

// A save finds where its file lies through the file's final path, which
// Windows gives in the long form ("\\?\D:\...", "\\?\UNC\..."): the text
// lands in the file, or in the one a link leads to, the link kept, also
// where only the usual form of the path leaves room beside the file for the
// temporary file's name within MAX_PATH.
TEST(PlatFiles, SavesLandWhereTheFileIsOnADriveOrInANetworkFolder) {
  namespace fs = std::filesystem;
  qdntest::TempDir drive;
  const std::string driveRoot = fs::canonical(drive.path()).string();
  winauto::setDriveFolder('d', driveRoot);
  qdntest::TempDir other;
  const std::string otherRoot = fs::canonical(other.path()).string();
  // "D:\" + folder + "\qdnXXXX.TMP" and "\\" + folder + "\qdnXXXX.TMP" are
  // 259 characters long.
  const std::string onDrive = folderOfLength(driveRoot, 2, MAX_PATH - 1 - 12);
  const std::string onShare = folderOfLength(otherRoot, otherRoot.size() + 1, MAX_PATH - 1 - 12);
  const std::string driveFile = "D:" + windowsPath(onDrive.substr(driveRoot.size())) + "\\s";
  struct Row {
    const char* name;
    std::string path;    // as the caller names the file
    std::string lands;   // the POSIX file written
    std::string link;    // a link at `path` to `lands`, or ""
  };
  const std::vector<Row> rows = {
      {"a file on a drive", driveFile, onDrive + "/s", ""},
      {"a link to a file on a drive", windowsPath(otherRoot) + "\\link", onDrive + "/s", otherRoot + "/link"},
      {"a file in a network folder", windowsPath(onShare) + "\\s", onShare + "/s", ""},
      {"a link on a drive to a file in a network folder", "D:\\link", onShare + "/s", driveRoot + "/link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const std::string& old : {std::string(), std::string("old\r\n")}) {
      if (old.empty() && !row.link.empty()) continue;  // a link leads to a file
      fs::remove(row.lands);
      if (!old.empty()) {
        FILE* file = std::fopen(row.lands.c_str(), "w");
        std::fputs(old.c_str(), file);
        std::fclose(file);
      }
      if (!row.link.empty()) {
        fs::remove(row.link);
        fs::create_symlink(row.lands, row.link);
      }
      EXPECT_TRUE(writeFile(row.path, "new\n")) << (old.empty() ? "a new file" : "over an old one");
      EXPECT_EQ(qdntest::readBytes(row.lands), "new\r\n");
      if (!row.link.empty()) {
        EXPECT_TRUE(fs::is_symlink(row.link));
      }
      EXPECT_EQ(namesIn(fs::path(row.lands).parent_path()), std::vector<std::string>{"s"});
    }
  }
  winauto::setDriveFolder('d', "");
}

// A file reached through a link may lie in a folder longer than a path of
// the usual form may be: the save reaches it in the long form.
TEST(PlatFiles, SavesReachAFileInAFolderLongerThanMaxPath) {
  namespace fs = std::filesystem;
  qdntest::TempDir dir;
  const std::string root = fs::canonical(dir.path()).string();
  const std::string deep = folderOfLength(root, root.size(), 400);
  const std::string lands = deep + "/Preferences";
  FILE* file = std::fopen(lands.c_str(), "w");
  std::fputs("old\r\n", file);
  std::fclose(file);
  fs::create_symlink(deep, root + "/link");
  EXPECT_TRUE(writeFile(windowsPath(root) + "\\link\\Preferences", "new\n"));
  EXPECT_EQ(qdntest::readBytes(lands), "new\r\n");
  EXPECT_EQ(namesIn(deep), std::vector<std::string>{"Preferences"});
}

TEST(PlatFiles, WritingOverAFolderFailsAndLeavesNothingBehind) {
  qdntest::TempDir dir;
  std::filesystem::create_directory(dir.path() + "/folder");
  EXPECT_FALSE(writeFile(dir.path() + "/folder", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/folder"));
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"});
}

TEST(PlatFiles, PathExistsIgnoresTrailingBackslashes) {
  qdntest::TempDir dir;
  const std::string folder = windowsPath(dir.path());
  const std::string file = windowsPath(dir.write("f", "x"));
  struct Row {
    std::string path;
    bool exists;
  };
  const Row rows[] = {
      {folder, true},          {folder + "\\", true},    {folder + "\\\\\\", true}, {file, true},
      {file + "\\", true},     {folder + "\\missing", false}, {"\\", true},        {"", false},
      {dir.path() + "/f", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(pathExists(row.path), row.exists);
  }
}

TEST(PlatFiles, FoldersGetTheAccessListOfTheirMode) {
  const std::string user = winauto::currentUserSid();
  ASSERT_FALSE(user.empty());
  struct Row {
    uint32_t mode;
    std::string list;
    mode_t posix;
  };
  const Row rows[] = {
      {0777, "D:(A;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)(A;OICI;GA;;;SY)", 0700},
      {0770, "D:(A;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)", 0700},
      {0750, "D:(A;OICI;GA;;;" + user + ")(A;OICI;GRGX;;;BA)(D;OICI;GA;;;SY)", 0700},
      {0640, "D:(A;OICI;GRGW;;;" + user + ")(A;OICI;GR;;;BA)(D;OICI;GA;;;SY)", 0600},
      {0507, "D:(A;OICI;GRGX;;;" + user + ")(D;OICI;GA;;;BA)(A;OICI;GA;;;SY)", 0500},
      {0070, "D:(D;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)", 0000},
      {0321, "D:(A;OICI;GWGX;;;" + user + ")(A;OICI;GW;;;BA)(A;OICI;GX;;;SY)", 0300},
  };
  qdntest::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const std::string path = dir.path() + "/m" + std::to_string(row.mode);
    ASSERT_TRUE(createFolder(windowsPath(path), row.mode));
    EXPECT_EQ(winauto::folderAccessList(path), row.list);
    // The user's entry gives the owner bits; nothing is ever open to the group
    // or to everyone.
    EXPECT_EQ(permissions(path), row.posix);
  }
}

TEST(PlatFiles, CreatingAnExistingFolderOrOneWithoutParentFails) {
  qdntest::TempDir dir;
  const std::string path = dir.path() + "/once";
  ASSERT_TRUE(createFolder(path, 0750));
  const std::string list = winauto::folderAccessList(path);
  EXPECT_FALSE(createFolder(path, 0777));
  EXPECT_EQ(winauto::folderAccessList(path), list);
  EXPECT_EQ(permissions(path), 0700u);
  EXPECT_FALSE(createFolder(dir.path() + "/missing/child", 0777));
  EXPECT_FALSE(pathExists(dir.path() + "/missing"));
}

// What a killed write leaves behind goes; anything else, and a temporary
// file that may still be written by another process, stays.
TEST(RemoveStaleTemporaryFiles, RemovesOnlyTheTemporaryFilesOfKilledWrites) {
  qdntest::TempDir dir;
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    std::chrono::seconds age;
    bool removed;
  };
  const Row rows[] = {
      {"qdn1A2B.TMP", std::chrono::hours(2), true},   {"qdnf.tmp", std::chrono::seconds(61), true},
      {"QDN0000.Tmp", std::chrono::hours(24 * 400), true},
      {"qdn1A2B0.TMP", std::chrono::hours(2), false},  // five digits
      {"qdnXYZ.TMP", std::chrono::hours(2), false},     {"qdn.TMP", std::chrono::hours(2), false},
      {"abc1A2B.TMP", std::chrono::hours(2), false},    {"Preferences", std::chrono::hours(2), false},
      {"qdnBEEF.TMP", std::chrono::seconds(0), false},  // being written
  };
  for (const Row& row : rows) {
    dir.write(row.name, "partly written");
    qdntest::setWrittenAgo(dir.path() + "/" + row.name, row.age);
  }
  fs::create_directory(dir.path() + "/qdn0001.TMP");
  qdntest::setWrittenAgo(dir.path() + "/qdn0001.TMP", std::chrono::hours(2));
  EXPECT_EQ(removeStaleTemporaryFiles(windowsPath(dir.path())), 3u);
  for (const Row& row : rows) EXPECT_EQ(fs::exists(dir.path() + "/" + row.name), !row.removed) << row.name;
  EXPECT_TRUE(fs::is_directory(dir.path() + "/qdn0001.TMP")) << "a folder is no temporary file";
  EXPECT_EQ(removeStaleTemporaryFiles(windowsPath(dir.path()) + "\\missing"), 0u);
}

// Writes of a file reached through a link go beside the file it leads to:
// what killed writes left there goes too, and only stale temporary files go.
TEST(RemoveStaleTemporaryFiles, BesideAFileGoesWhereLinksLeadAsWell) {
  qdntest::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() + "/here");
  fs::create_directories(dir.path() + "/there");
  dir.write("there/target", "{}");
  fs::create_symlink(dir.path() + "/there/target", dir.path() + "/here/linked");
  dir.write("here/plain", "{}");
  const char* const stale[] = {"here/qdn0A0A.TMP", "there/qdn0B0B.TMP"};
  const char* const kept[] = {"there/qdn0C0C.TMP", "there/other.TMP"};
  for (const char* name : stale) qdntest::setWrittenAgo(dir.write(name, "partly"), std::chrono::hours(2));
  qdntest::setWrittenAgo(dir.write(kept[1], "partly"), std::chrono::hours(2));
  dir.write(kept[0], "being written");
  EXPECT_EQ(qdn::plat::removeStaleTemporaryFilesBeside(windowsPath(dir.path()) + "\\here\\linked"), 2u);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(dir.path() + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir.path() + "/" + name)) << name;
  // A file reached through no link, or none there yet: its folder alone.
  qdntest::setWrittenAgo(dir.write("there/qdn0D0D.TMP", "partly"), std::chrono::hours(2));
  qdntest::setWrittenAgo(dir.write("here/qdn0E0E.TMP", "partly"), std::chrono::hours(2));
  EXPECT_EQ(qdn::plat::removeStaleTemporaryFilesBeside(windowsPath(dir.path()) + "\\here\\plain"), 1u);
  EXPECT_EQ(qdn::plat::removeStaleTemporaryFilesBeside(windowsPath(dir.path()) + "\\there\\missing"), 1u);
  EXPECT_FALSE(fs::exists(dir.path() + "/there/qdn0D0D.TMP"));
}

// The current folder of the process for the life of the object.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// A name whose conversion Windows refuses names nothing: the walk does not
// go on under the empty name or one relative to the current folder, where
// files of the same names may lie.
TEST(RemoveStaleTemporaryFiles, ANameThatCannotBeConvertedRemovesNothingElsewhere) {
  qdntest::TempDir dir;
  qdntest::TempDir current;
  namespace fs = std::filesystem;
  const std::string plain = dir.write("plain", "{}");
  struct Row {
    const char* name;
    const char* refused;
    int nth;  // the refused call; 0: every call
    std::function<size_t()> remove;
  };
  const Row rows[] = {
      // The first two conversions find the files, the next names the one
      // to remove.
      {"the folder's name for the removal", "MultiByteToWideChar", 3,
       [&] { return removeStaleTemporaryFiles(windowsPath(dir.path())); }},
      {"where a file lies", "WideCharToMultiByte", 0,
       [&] { return qdn::plat::removeStaleTemporaryFilesBeside(windowsPath(plain)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string elsewhere = current.write("qdn1A2B.TMP", "the user's");
    qdntest::setWrittenAgo(elsewhere, std::chrono::hours(2));
    qdntest::setWrittenAgo(dir.write("qdn1A2B.TMP", "partly written"), std::chrono::hours(2));
    {
      const InFolder in(current.path());
      ASSERT_TRUE(winauto::refuseCall(row.refused, row.nth ? winauto::RefusalMode::NthCall : winauto::RefusalMode::EveryCall,
                                      row.nth ? row.nth : 1));
      row.remove();
      winauto::clearRefusals();
    }
    EXPECT_TRUE(fs::exists(elsewhere));
  }
}

class UserDataFolder : public ::testing::Test {
 protected:
  void SetUp() override { winauto::setLocalAppDataFolder(appData.path()); }
  void TearDown() override { winauto::setLocalAppDataFolder(""); }
  qdntest::TempDir appData;
};

TEST_F(UserDataFolder, IsTheLocalApplicationDataFolderWithTheSubPath) {
  const std::string expected = windowsPath(appData.path()) + "\\Kelmore";
  EXPECT_EQ(userDataFolder("Kelmore", false), expected);
  EXPECT_FALSE(pathExists(expected));
  EXPECT_EQ(userDataFolder("Kelmore\\Vorlane 23", false), expected + "\\Vorlane 23");
}

// A base folder Windows cannot give leaves no folder to name: the sub path
// is never joined to nothing (which would name a folder at the root).
TEST(UserDataFolderMissing, GivesNoPathAndCreatesNothing) {
  qdntest::TempDir appData;
  std::string tooLong = appData.path();
  while (tooLong.size() + 62 < 260) tooLong += "/" + std::string(60, 'a');
  tooLong += "/" + std::string(259 - tooLong.size(), 'a');
  std::filesystem::create_directories(tooLong);
  for (const std::string& base : {std::string(), tooLong}) {
    SCOPED_TRACE(base.size());
    winauto::setLocalAppDataFolder(base);
    EXPECT_EQ(userDataFolder("Kelmore", true), "");
    EXPECT_EQ(userDataFolder("Kelmore\\Vorlane 23", false), "");
    winauto::setLocalAppDataFolder("");
  }
  EXPECT_TRUE(std::filesystem::is_empty(tooLong));
  // A base whose UTF-8 form cannot be had is none either.
  winauto::setLocalAppDataFolder(appData.path());
  ASSERT_TRUE(winauto::refuseCall("WideCharToMultiByte", winauto::RefusalMode::EveryCall));
  const std::string named = userDataFolder("Kelmore", false);
  winauto::clearRefusals();
  winauto::setLocalAppDataFolder("");
  EXPECT_EQ(named, "");
}

TEST_F(UserDataFolder, CreateMakesTheFolderForTheUserAndAdministrators) {
  const std::string first = userDataFolder("Kelmore", true);
  const std::string posix = appData.path() + "/Kelmore";
  EXPECT_TRUE(std::filesystem::is_directory(posix));
  EXPECT_EQ(winauto::folderAccessList(posix),
            "D:(A;OICI;GA;;;" + winauto::currentUserSid() + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)");
  EXPECT_EQ(permissions(posix), 0700u);
  // A second call fails to create it, silently, and names the same folder.
  EXPECT_EQ(userDataFolder("Kelmore", true), first);
}

}  // namespace qdnplatFilesTest
}  // namespace
