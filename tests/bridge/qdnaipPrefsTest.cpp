// The host bridge's preferences loader, and the keeping of a file that could
// not be read before the first save replaces it.

#include "qdnaipPrefs.h"

#include <windows.h>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <winauto.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnjsonText.h"
#include "qdnutilsStrings.h"

namespace {
namespace qdnaipPrefsTest {

using namespace qdn;

// The FILETIME value of a time.
uint64_t timeValue(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// Marks the file at the path as set aside `hours` ago: its creation time.
void setAsideAgo(const std::string& path, int hours) {
  HANDLE file = CreateFileW(utils::utf8ToWide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t at = timeValue(now) - uint64_t(hours) * 3600 * 10000000;
  const FILETIME created{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
  EXPECT_TRUE(SetFileTime(file, &created, nullptr, nullptr));
  CloseHandle(file);
}

class HostPrefs : public ::testing::Test {
 protected:
  std::unique_ptr<aip::Preferences> load() { return std::unique_ptr<aip::Preferences>(aip::loadPreferences(path)); }
  // The compact text of "Prefs".
  static std::string prefsText(aip::Preferences& prefs) {
    json::Node* node = prefs.node();
    const std::string text = json::write(node, false, 0);
    json::releaseNode(node);
    return text;
  }
  qdntest::TempDir dir;
  const std::string path = dir.path() + "\\Preferences";
  const std::string posixPath = dir.path() + "/Preferences";
  const std::string asidePath = dir.path() + "/Preferences.unreadable";
};

TEST_F(HostPrefs, AnEmptyObjectLoadsAsEmptyPreferencesAndSavesWithTheCountRaised) {
  dir.write("Preferences", "{}");
  auto prefs = load();
  EXPECT_EQ(prefs->typeCode(), plat::kPreferencesCode);
  EXPECT_EQ(prefsText(*prefs), R"({"SaveCount":0,"__vn":0,"__vs":""})");
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
}

TEST_F(HostPrefs, MembersOfTheFileAreRecognisedAsHostTypedValues) {
  dir.write("Preferences", R"({"Prefs":{"at":{"__x":1,"__y":2},"opts":{"a":true}}})");
  auto prefs = load();
  std::unique_ptr<plat::PersistentData> at(prefs->item("at"));
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->typeCode(), aip::kPersistentPointCode);
  std::unique_ptr<aip::PersistentDictionary> opts(prefs->getTypedDictionary("opts"));
  ASSERT_NE(opts, nullptr);
  EXPECT_EQ(prefs->getTypedDictionary("at"), nullptr);
}

// A file whose settings could not be read must not be lost to the defaults
// that the first save writes.
TEST_F(HostPrefs, AnUnreadableFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  struct Row {
    const char* name;
    std::string contents;
    bool exists;
    bool keptAside;
  };
  const Row rows[] = {
      {"missing", "", false, false},
      {"malformed", R"({"Prefs":{"a":1})", true, true},
      {"without Prefs", R"({"Other":{"a":1}})", true, true},
      {"readable", R"({"Prefs":{"a":1}})", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(posixPath);
    std::filesystem::remove(asidePath);
    if (row.exists) dir.write("Preferences", row.contents);
    auto prefs = load();
    ASSERT_TRUE(prefs->save(path));
    EXPECT_EQ(std::filesystem::exists(asidePath), row.keptAside);
    if (row.keptAside) {
      EXPECT_EQ(qdntest::readBytes(asidePath), row.contents);
    }
    // Later saves leave what was kept alone.
    dir.write("Preferences.unreadable", "kept");
    ASSERT_TRUE(prefs->save(path));
    EXPECT_EQ(std::filesystem::exists(asidePath), true);
    EXPECT_EQ(qdntest::readBytes(asidePath), "kept");
  }
}

// A file that cannot be read now (another program holds it, a read
// refused) loads nothing: it is no file to set aside, and stays as it was.
TEST_F(HostPrefs, AFileThatCannotBeReadNowLoadsNothingAndStaysAsItWas) {
  const std::string text = R"({"Prefs":{"kept":true}})";
  dir.write("Preferences", text);
  for (const char* refused : {"CreateFileW", "ReadFile"}) {
    SCOPED_TRACE(refused);
    ASSERT_TRUE(winauto::refuseCall(refused, winauto::RefusalMode::FirstCall));
    EXPECT_EQ(load(), nullptr);
    winauto::clearRefusals();
    EXPECT_EQ(qdntest::readBytes(posixPath), text);
    EXPECT_FALSE(std::filesystem::exists(asidePath));
    // Read once more, it loads whole.
    auto prefs = load();
    ASSERT_NE(prefs, nullptr);
    EXPECT_NE(prefsText(*prefs).find(R"("kept":true)"), std::string::npos) << prefsText(*prefs);
  }
}

// Whether the unreadable file is still there, asked of Windows and
// refused, is no "it is gone": the file is set aside all the same before
// the save writes, never written over.
TEST_F(HostPrefs, AnUnreadableFileWindowsWillNotSayIsThereIsSetAsideAllTheSame) {
  dir.write("Preferences", "not json");
  auto prefs = load();
  ASSERT_TRUE(winauto::refuseCall("GetFileAttributesW", winauto::RefusalMode::FirstCall));
  EXPECT_TRUE(prefs->save(path));
  winauto::clearRefusals();
  EXPECT_EQ(qdntest::readBytes(asidePath), "not json");
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
}

TEST_F(HostPrefs, ASaveElsewhereLeavesTheUnreadableFileWhereItIs) {
  dir.write("Preferences", "not json");
  auto prefs = load();
  ASSERT_TRUE(prefs->save(dir.path() + "\\Copy"));
  EXPECT_EQ(qdntest::readBytes(posixPath), "not json");
  EXPECT_FALSE(std::filesystem::exists(asidePath));
  ASSERT_TRUE(prefs->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath), "not json");
}

// A file that turns unreadable again must not cost the copy kept of the
// first one: each is kept under a name of its own.
TEST_F(HostPrefs, EveryUnreadableFileIsKeptUnderANameOfItsOwn) {
  dir.write("Preferences", "first bad");
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");  // the good file in between
  dir.write("Preferences", "second bad");
  ASSERT_TRUE(load()->save(path));
  dir.write("Preferences", "third bad");
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath), "first bad");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-2"), "second bad");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-3"), "third bad");
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
}

// At most a hundred files are kept aside: past that the one set aside
// longest ago gives way, so old files never stop a save. Names past the
// hundredth are not looked at. When a file was last written says nothing of
// when it was set aside.
TEST_F(HostPrefs, PastAHundredFilesKeptAsideTheOldestGivesWay) {
  namespace fs = std::filesystem;
  dir.write("Preferences", "not json");
  const auto now = fs::file_time_type::clock::now();
  for (int number = 1; number <= 120; ++number) {
    const std::string name = number == 1 ? asidePath : asidePath + "-" + std::to_string(number);
    dir.write(fs::path(name).filename(), std::to_string(number));
    // -37 was set aside first of the hundred; -110, earlier still, is not
    // one of them; -5 was written longest ago.
    setAsideAgo(name, number == 37 ? 500 : number == 110 ? 1000 : number);
    fs::last_write_time(name, now - std::chrono::hours(number == 5 ? 9000 : number));
  }
  auto prefs = load();
  EXPECT_TRUE(prefs->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-37"), "not json");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-110"), "110");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-5"), "5");
  EXPECT_EQ(qdntest::readBytes(asidePath), "1");
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
}

// A file set aside over a full pile counts as set aside now, however long
// ago it was last written (which it keeps): the next file set aside takes
// the place of another.
TEST_F(HostPrefs, AFileSetAsideOverAFullPileIsTheNewestThere) {
  namespace fs = std::filesystem;
  for (int number = 1; number <= 100; ++number) {
    const std::string name = number == 1 ? asidePath : asidePath + "-" + std::to_string(number);
    dir.write(fs::path(name).filename(), std::to_string(number));
    setAsideAgo(name, number == 20 ? 300 : number == 30 ? 200 : 100);
  }
  dir.write("Preferences", "first");
  const auto yearAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time(posixPath, yearAgo);
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-20"), "first");
  EXPECT_EQ(fs::last_write_time(asidePath + "-20"), yearAgo) << "when it was last written stays";
  dir.write("Preferences", "second");
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-20"), "first");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-30"), "second");
}

// Where the file system keeps no creation time, the time a file was set
// aside is when its status last changed, as setting it aside changes it:
// never when it was last written.
TEST_F(HostPrefs, WithoutCreationTimesKeptTheFileSetAsideLongestAgoGivesWay) {
  namespace fs = std::filesystem;
  struct NotKept {
    NotKept() { winauto::setCreationTimesKept(false); }
    ~NotKept() { winauto::setCreationTimesKept(true); }
  } notKept;
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> names;  // POSIX paths
  for (int number = 1; number <= 100; ++number) {
    names.push_back(number == 1 ? asidePath : asidePath + "-" + std::to_string(number));
    dir.write(fs::path(names.back()).filename(), std::to_string(number));
    // -5 was written longest ago.
    fs::last_write_time(names.back(), now - std::chrono::hours(number == 5 ? 9000 : number));
  }
  // Set aside, -37 first and the rest later: each one's status changes,
  // the last write stays.
  const auto changeStatus = [](const std::string& name) {
    fs::permissions(name, fs::perms::owner_read, fs::perm_options::remove);
    fs::permissions(name, fs::perms::owner_read, fs::perm_options::add);
    struct stat st {};
    ::stat(name.c_str(), &st);
    return st.st_ctim;
  };
  const timespec first = changeStatus(asidePath + "-37");
  // Until the file system's clock has moved on.
  const auto later = [&first](const timespec& t) {
    return t.tv_sec > first.tv_sec || (t.tv_sec == first.tv_sec && t.tv_nsec > first.tv_nsec);
  };
  while (!later(changeStatus(asidePath))) {
  }
  for (const std::string& name : names)
    if (name != asidePath + "-37") changeStatus(name);
  dir.write("Preferences", "first");
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-37"), "first");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-5"), "5");
  // The file set aside now is the newest there: the next goes elsewhere.
  dir.write("Preferences", "second");
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-37"), "first");
  int seconds = 0;
  for (const std::string& name : names) seconds += qdntest::readBytes(name) == "second" ? 1 : 0;
  EXPECT_EQ(seconds, 1);
}

TEST_F(HostPrefs, ALinkAmongTheNamesIsPassedOver) {
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    std::string target;
  };
  const Row rows[] = {{"a link to nothing", dir.path() + "/missing"}, {"a link to itself", asidePath}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(asidePath);
    fs::remove(asidePath + "-2");
    fs::create_symlink(row.target, asidePath);
    dir.write("Preferences", "not json");
    auto prefs = load();
    ASSERT_TRUE(prefs->save(path));
    EXPECT_EQ(qdntest::readBytes(asidePath + "-2"), "not json");
    EXPECT_EQ(fs::read_symlink(asidePath), row.target);
    EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
  }
}

TEST_F(HostPrefs, WhenTheFileCannotBeKeptNothingIsWritten) {
  dir.write("Preferences", "not json");
  // Every name it could be kept under is a folder, which is never replaced.
  for (int number = 1; number <= 100; ++number)
    std::filesystem::create_directory(asidePath + (number == 1 ? std::string() : "-" + std::to_string(number)));
  auto prefs = load();
  EXPECT_FALSE(prefs->save(path));
  EXPECT_EQ(qdntest::readBytes(posixPath), "not json");
  std::filesystem::remove_all(asidePath + "-100");
  EXPECT_TRUE(prefs->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-100"), "not json");
}

}  // namespace qdnaipPrefsTest
}  // namespace
