// The public file functions: the clean-up of paths before the platform's.

#include "qdncoreFiles.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>

#include "qdnTestSupport.h"

namespace {
namespace qdncoreFilesTest {

TEST(CoreFiles, PathExistsIgnoresBlanksAndTrailingSlashes) {
  qdntest::TempDir dir;
  const std::string file = dir.write("f", "x");
  struct Row {
    std::string path;
    bool exists;
  };
  // Blanks go from both ends and slashes of either kind from the end, in any mix. A file with a
  // trailing backslash is still found. A path made only of slashes or blanks has nothing left
  // after that and does not exist.
  const Row rows[] = {
      {dir.path(), true},
      {"  " + dir.path() + "/\\/ \t", true},
      {"\n" + file + "\\", true},
      {dir.path() + "/missing/", false},
      {"///", false},
      {"\\\\", false},
      {"  ", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(qdn::core::pathExists(row.path), row.exists);
  }
}

TEST(CoreFiles, FolderFunctionsAreThePlatformOnes) {
  qdntest::TempDir appData;
  // The redirect sends the user data folder into a temporary one, so the real profile stays
  // untouched.
  winauto::setLocalAppDataFolder(appData.path());
  const std::string folder = qdn::core::userDataFolder("Kelmore", true);
  EXPECT_TRUE(std::filesystem::is_directory(appData.path() + "/Kelmore"));
  EXPECT_TRUE(qdn::core::createFolder(folder + "\\Vorlane 23", 0777));
  // Creating a folder that is already there returns false, so false alone does not mean that the
  // folder is missing.
  EXPECT_FALSE(qdn::core::createFolder(folder + "\\Vorlane 23", 0777));
  EXPECT_TRUE(qdn::core::pathExists(folder + "\\Vorlane 23\\"));
  // The redirect outlives this test unless it is undone here.
  winauto::setLocalAppDataFolder("");
}

}  // namespace qdncoreFilesTest
}  // namespace
