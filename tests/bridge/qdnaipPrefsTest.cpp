// The host bridge's preferences loader, and the keeping of a file that could
// not be read before the first save replaces it.

#include "qdnaipPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "qdnTestSupport.h"
#include "qdnjsonText.h"

namespace {

using namespace qdn;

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

// At most a hundred files are kept aside: past that the one written
// longest ago gives way, so old files never stop a save. Names past the
// hundredth are not looked at.
TEST_F(HostPrefs, PastAHundredFilesKeptAsideTheOldestGivesWay) {
  namespace fs = std::filesystem;
  dir.write("Preferences", "not json");
  const auto now = fs::file_time_type::clock::now();
  for (int number = 1; number <= 120; ++number) {
    const std::string name = number == 1 ? asidePath : asidePath + "-" + std::to_string(number);
    dir.write(fs::path(name).filename(), std::to_string(number));
    // -37 is the oldest of the hundred; -110, older still, is not one of them.
    const int age = number == 37 ? 500 : number == 110 ? 1000 : number;
    fs::last_write_time(name, now - std::chrono::hours(age));
  }
  auto prefs = load();
  EXPECT_TRUE(prefs->save(path));
  EXPECT_EQ(qdntest::readBytes(asidePath + "-37"), "not json");
  EXPECT_EQ(qdntest::readBytes(asidePath + "-110"), "110");
  EXPECT_EQ(qdntest::readBytes(asidePath), "1");
  EXPECT_EQ(prefsText(*load()), R"({"SaveCount":1,"__vn":0,"__vs":""})");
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

}  // namespace
