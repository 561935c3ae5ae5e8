// "AI Folders Suite" of the simulated host.

#include <AIFolders.h>

#include "vhApplication.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks that FindFolder copies a folder registered with the simulated application into the
// caller's path, and that a failed lookup leaves that path as it was. The path starts as
// "unchanged" to make this visible.
class AIFoldersTest : public vhtest::SuiteTest {
 protected:
  const AIFoldersSuite* folders = acquire<AIFoldersSuite>(kAIFoldersSuite, kAIFoldersSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
  AIFilePathRef path = vhost::Objects::instance().newFilePath("unchanged");
};

TEST_F(AIFoldersTest, AFolderOfAKnownTypeSetsThePath) {
  app.setFolder(1, "C:\\Host\\Plug-ins\\");
  ASSERT_EQ(folders->FindFolder(1, false, path), kNoErr);
  EXPECT_EQ(path->path, "C:\\Host\\Plug-ins\\");
}

TEST_F(AIFoldersTest, AMissingFolderIsNotMadeAndLeavesThePath) {
  app.setFolder(1, "/plug-ins/");
  app.removeFolder(1);
  // Asking for creation makes no difference: the removed folder is still reported as not found.
  for (bool create : {false, true}) {
    EXPECT_EQ(folders->FindFolder(1, create, path), kAIFolderNotFoundErr);
    EXPECT_EQ(path->path, "unchanged");
  }
  EXPECT_NE(folders->FindFolder(1, false, nullptr), kNoErr);
}

TEST_F(AIFoldersTest, TheLookupCanBeMadeToFail) {
  app.setFolder(1, "/plug-ins/");
  // The folder is registered, so only the injected error can explain the failure.
  host.failFunction(kAIFoldersSuite, kAIFoldersSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(folders->FindFolder(1, false, path), kInjected);
  EXPECT_EQ(path->path, "unchanged");
}

}  // namespace
