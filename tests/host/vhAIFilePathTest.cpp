// "AI File Path Suite" of the simulated host.

#include <AIFilePath.h>
#include <SPPlugins.h>

#include "qdnTestSupport.h"
#include "vhObjects.h"
#include "vhUnicodeStrings.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks the host's file path objects: how they are set, read, copied, tested on disk and disposed
// of. Tests make a path from text or from a plug-in's file specification and read it back through
// the helpers, which turn the suite's Unicode strings into plain text. Paths belong to the caller
// and end with DeleteFilePath, after which their handle is refused.
class AIFilePathTest : public vhtest::SuiteTest {
 protected:
  // A new path set from `text`.
  AIFilePathRef pathOf(const std::string& text) {
    // The caller owns the new path; only tests that count live paths need to dispose of it.
    AIFilePathRef path = nullptr;
    EXPECT_EQ(paths->NewFilePath(&path), kNoErr);
    EXPECT_EQ(paths->SetFromText(path, ai::UnicodeString(text, kAIUTF8CharacterEncoding)), kNoErr);
    return path;
  }
  std::string fileName(AIFilePathRef path) {
    ai::UnicodeString out;
    EXPECT_EQ(paths->GetFileName(path, false, out), kNoErr);
    return vhost::stringText(out);
  }
  std::string fullPath(AIFilePathRef path) {
    ai::UnicodeString out;
    EXPECT_EQ(paths->GetFullPath(path, false, out), kNoErr);
    return vhost::stringText(out);
  }

  const AIFilePathSuite* paths = acquire<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
  vhost::Objects& objects = vhost::Objects::instance();
};

TEST_F(AIFilePathTest, ThePluginsFileSpecificationGivesItsPathAndAFileNameWithASpace) {
  SPPluginRef plugin = loadTestPlugin();
  const auto* plugins = acquire<SPPluginsSuite>(kSPPluginsSuite, kSPPluginsSuiteVersion);
  SPPlatformFileSpecification file{};
  ASSERT_EQ(plugins->GetPluginFileSpecification(plugin, &file), kSPNoError);
  AIFilePathRef path = nullptr;
  ASSERT_EQ(paths->NewFilePath(&path), kNoErr);
  ASSERT_EQ(paths->SetFromFileSpecification(path, &file), kNoErr);
  // The path has to survive the trip through the file specification unchanged.
  EXPECT_EQ(fullPath(path), host.pluginPath());
  EXPECT_EQ(fileName(path), "Vorlane Test.aip");
  EXPECT_TRUE(paths->Exists(path, false));
  EXPECT_EQ(paths->DeleteFilePath(path), kNoErr);
}

TEST_F(AIFilePathTest, TheFileNameIsTheTextAfterTheLastSeparator) {
  struct Row { const char* path; const char* name; };
  // Both kinds of slash separate, a path ending in one has an empty file name, and text without
  // any is all name. The full path comes back exactly as it was set, with its slashes and its
  // trailing separator.
  const Row rows[] = {{"/a/b/Vorlane Test.aip", "Vorlane Test.aip"},
                      {"C:\\Program Files\\Host\\Plug-ins\\Tools\\", ""},
                      {"C:\\Plug-ins\\x.aip", "x.aip"},
                      {"plain", "plain"},
                      {"", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    AIFilePathRef path = pathOf(row.path);
    EXPECT_EQ(fileName(path), row.name);
    EXPECT_EQ(fullPath(path), row.path);
  }
}

TEST_F(AIFilePathTest, ExistsOnlyForAPathOnDisk) {
  qdntest::TempDir dir;
  const std::string file = dir.write("prefs file", "{}");
  EXPECT_TRUE(paths->Exists(pathOf(file), false));
  // A folder counts as existing just as a file does.
  EXPECT_TRUE(paths->Exists(pathOf(dir.path()), false));
  EXPECT_FALSE(paths->Exists(pathOf(dir.path() + "/missing"), false));
  EXPECT_FALSE(paths->Exists(pathOf(""), false));
  EXPECT_FALSE(paths->Exists(nullptr, false));
  // Exists has no error code to return, so an injected failure shows up as false even for a file
  // that is there.
  host.failFunction(kAIFilePathSuite, kAIFilePathSuiteVersion, 28, kInjected, 1);
  EXPECT_FALSE(paths->Exists(pathOf(file), false));
}

TEST_F(AIFilePathTest, ACopyIsIndependentAndEveryPathIsDisposedOnce) {
  AIFilePathRef original = pathOf("/one");
  AIFilePathRef copy = nullptr;
  ASSERT_EQ(paths->CopyFilePath(original, &copy), kNoErr);
  // The original goes first, so the copy can only answer "/one" from text of its own.
  ASSERT_EQ(paths->DeleteFilePath(original), kNoErr);
  EXPECT_EQ(fullPath(copy), "/one");
  // A second disposal is refused, and so is reading the disposed path.
  EXPECT_NE(paths->DeleteFilePath(original), kNoErr);
  ai::UnicodeString out;
  EXPECT_NE(paths->GetFullPath(original, false, out), kNoErr);
  EXPECT_EQ(paths->DeleteFilePath(copy), kNoErr);
  // With both paths gone, none may be left over in the object store.
  EXPECT_EQ(objects.liveFilePaths(), 0u);
}

TEST_F(AIFilePathTest, RefusesASpecificationWithoutItsNul) {
  AIFilePathRef path = pathOf("/kept");
  SPPlatformFileSpecification file;
  // Filling the whole array leaves no terminator, so the end of the text cannot be found inside
  // it. The path must then keep its earlier text.
  std::fill(std::begin(file.path), std::end(file.path), u'a');
  EXPECT_NE(paths->SetFromFileSpecification(path, &file), kNoErr);
  EXPECT_EQ(fullPath(path), "/kept");
}

}  // namespace
