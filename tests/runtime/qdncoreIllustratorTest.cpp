// The host-application handle, through the simulated host.

#include "qdncoreIllustrator.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCoreRegistry.h"
#include "qdnTestHost.h"
#include "qdnaipIllustrator.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreMenuGroup.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhMenus.h"

namespace {

using qdn::core::AppPreferences;
using qdn::core::Illustrator;
using qdn::core::PreferenceRead;

// Each test runs against a fresh bridge object that is never handed to the handle under test. The
// handle finds it by itself, so deleting the bridge is enough to change the handle's answers.
class CoreIllustratorTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    // The host is set up first and torn down last, so the bridge exists only while there is a host
    // beneath it.
    bridge = new qdn::aip::Illustrator;
  }
  void TearDown() override {
    // Null here after a test that has deleted the bridge itself, and deleting null does nothing.
    delete bridge;
    TestHost::TearDown();
  }
  vhost::Application& hostApp() { return vhost::Application::instance(); }

  // Owned by the fixture. A test that deletes it early must set it to null, or TearDown would
  // delete it a second time.
  qdn::aip::Illustrator* bridge = nullptr;
};

TEST(CoreIllustratorFolders, FolderCodesToHostFolderTypes) {
  struct Row {
    int32_t code;
    int32_t hostType;
  };
  // The type is code / 10 - 1, plus one for each host type skipped so far (42, 76, 92 and 99). So
  // 420 gives 41, 430 gives 42 + 1 = 43, 760 gives 75 + 2 = 77 and 1060 gives 105 + 4 = 109. Codes
  // that are not a multiple of ten, or lie outside 10 to 1060, give -1.
  const std::vector<Row> rows = {
      {10, 0},    {20, 1},     {420, 41},   {430, 43},   {750, 75},  {760, 77},
      {900, 91},  {910, 93},   {960, 98},   {970, 100},  {1030, 106}, {1060, 109},
      {15, -1},   {0, -1},     {1070, -1},  {-10, -1},   {425, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(qdn::core::__hostFolderType(row.code), row.hostType);
  }
}

// The 106 codes from 10 to 1060 and the four skipped types make up the 110 host types, 0 to 109.
TEST(CoreIllustratorFolders, TheCodesCoverEveryHostTypeButFourOnce) {
  std::vector<int> seen(110, 0);
  for (int32_t code = 10; code <= 1060; code += 10) {
    const int32_t type = qdn::core::__hostFolderType(code);
    // These bounds are asserted, not just expected, because the type is used as an index into the
    // counts right after.
    ASSERT_GE(type, 0);
    ASSERT_LT(type, 110);
    ++seen[type];
  }
  for (int type = 0; type < 110; ++type) {
    SCOPED_TRACE(type);
    // A skipped type must be hit by no code and the others by exactly one, so a shift in the
    // mapping shows up both as a type hit twice and as one missed.
    const bool gap = type == 42 || type == 76 || type == 92 || type == 99;
    EXPECT_EQ(seen[type], gap ? 0 : 1);
  }
}

TEST_F(CoreIllustratorTest, TheSingletonStaysTheSame) {
  Illustrator* app = Illustrator::instance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(Illustrator::instance(), app);
  EXPECT_EQ(app->appPreferences(), app->appPreferences());
  EXPECT_NE(app->appPreferences(), nullptr);
}

// Making the handle holds the application-wide suites it and its users
// call, each once. The handle is made once per process, on first use, so
// this test makes it in a process of its own (the program run again for
// this test alone), whatever ran before it in this one.
class CoreIllustratorFirstUseTest : public CoreIllustratorTest {};

TEST_F(CoreIllustratorFirstUseTest, MakingTheHandleHoldsTheApplicationSuites) {
  const std::vector<std::pair<std::string, int>> suites = {
      {"SP Plug-ins Suite", 6},    {"SP Suites Suite", 2},         {"AI File Format Suite", 16},
      {"AI Live Effect Suite", 8}, {"AI Menu Suite", 11},          {"AI User Suite", 21},
      {"AI Unicode String Suite", 10}, {"AI File Path Suite", 8},
  };
  // A child that was merely forked would inherit a handle made by an earlier test, along with its
  // acquire counts. The threadsafe style starts the program afresh, so the first use really
  // happens inside the statement below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in the child process, where a failed expectation would not reach the
  // parent. The verdict therefore travels as the exit code, with the reasons on stderr; the empty
  // pattern accepts whatever is printed there.
  EXPECT_EXIT(
      {
        bool held = Illustrator::instance() != nullptr;
        if (!held) std::fprintf(stderr, "no handle\n");
        for (const auto& [name, version] : suites) {
          const int count = host().acquireCount(name, version);
          if (count == 1) continue;
          // The loop goes on after a mismatch, so one run names each suite whose count is wrong.
          held = false;
          std::fprintf(stderr, "\"%s\" %d acquired %d times, not once\n", name.c_str(), version, count);
        }
        std::exit(held ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(CoreIllustratorTest, VersionUserAndDocuments) {
  Illustrator* app = Illustrator::instance();
  hostApp().setHostVersion(27, 3, 12);
  // This does not come from the host's version: the answer is 64 even without the bridge, as the
  // last test shows.
  EXPECT_EQ(app->bitness(), 64);
  EXPECT_EQ(app->majorVersion(), 27);
  // The flag adds the third part of the version; without it 27.3.12 is cut to two parts.
  EXPECT_EQ(app->versionString(false), "27.3");
  EXPECT_EQ(app->versionString(true), "27.3.12");

  // Letters outside ASCII show that the name comes back from the host's string as the same UTF-8
  // text.
  hostApp().setUserName("Zoë Ångström");
  hostApp().setUserOrganization("Kelmore Ltd.");
  EXPECT_EQ(app->userName(), "Zoë Ångström");
  EXPECT_EQ(app->userOrganization(), "Kelmore Ltd.");

  EXPECT_EQ(app->documentCount(), 0);
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("One"));
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("Two"));
  EXPECT_EQ(app->documentCount(), 2);
}

TEST_F(CoreIllustratorTest, TheCurrentDocumentAccessorOnlyWhileADocumentIsOpen) {
  Illustrator* app = Illustrator::instance();
  // Null is the ordinary answer while no document is open, so callers have to check for it.
  EXPECT_EQ(app->currentDocument(), nullptr);
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("One"));
  qdn::core::CurrentDocument* current = app->currentDocument();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(app->currentDocument(), current);
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("Two"));
  EXPECT_EQ(app->currentDocument(), current);  // one accessor, whatever the document
}

TEST_F(CoreIllustratorTest, TheHostsMenuGroupsByIndex) {
  // Declared before the groups, so it is destroyed after each of them.
  const qdntest::CoreRegistry registry;
  Illustrator* app = Illustrator::instance();
  vhost::Menus& menus = vhost::Menus::instance();
  const std::vector<AIMenuGroup> groups = menus.groups();
  ASSERT_EQ(app->menuGroupCount(), static_cast<int32_t>(groups.size()));
  // The first index, one in the middle and the last. Index 41 relies on the simulated host having
  // at least 42 groups.
  for (int32_t index : {0, 41, static_cast<int32_t>(groups.size()) - 1}) {
    SCOPED_TRACE(index);
    // The caller owns the group it gets, so it is held by a unique_ptr and compared with the
    // host's group by handle.
    const std::unique_ptr<qdn::core::MenuGroup> group(app->menuGroupAt(index));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->handle(), groups[static_cast<size_t>(index)]);
    EXPECT_TRUE(group->isBuiltin());
  }
  // One past the last index and a negative index are answered with null; neither is raised as an
  // error.
  EXPECT_EQ(app->menuGroupAt(static_cast<int32_t>(groups.size())), nullptr);
  EXPECT_EQ(app->menuGroupAt(-1), nullptr);
  // Here the host's call succeeds but hands back no group, which is answered as null. A call that
  // fails is raised instead, as the next test checks.
  host().answerNull("AI Menu Suite", 11, 25, 1);
  EXPECT_EQ(app->menuGroupAt(0), nullptr);
}

// A refused count or group is no "no group": a caller looking for a group
// of its own would make it again. Each read, refused once, is raised.
TEST_F(CoreIllustratorTest, ARefusedMenuGroupReadIsRaisedNeverAnsweredAsNone) {
  const qdntest::CoreRegistry registry;
  Illustrator* app = Illustrator::instance();
  const SPErr refused = SPFourCC("FAIL");
  // The count, alone and as a group is asked by its index, and the group.
  host().failFunction("AI Menu Suite", 11, 24, refused, 1);
  EXPECT_THROW(app->menuGroupCount(), ai::Error);
  // Function 24 reads the count and 25 the group. Asking for a group by index goes through both,
  // so a refusal of either one has to reach the caller.
  for (const int function : {24, 25}) {
    SCOPED_TRACE(function);
    host().failFunction("AI Menu Suite", 11, function, refused, 1);
    // Caught by hand so that the error's code can be compared too; it must be the host's own. A
    // group returned by mistake is still freed by the unique_ptr.
    try {
      const std::unique_ptr<qdn::core::MenuGroup> group(app->menuGroupAt(0));
      ADD_FAILURE() << "answered " << (group ? "a group" : "no group");
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), refused);
    }
  }
  host().clearFailures();
  // The refusals leave nothing behind: the next read gives the true count.
  EXPECT_EQ(app->menuGroupCount(), static_cast<int32_t>(vhost::Menus::instance().groups().size()));
}

TEST_F(CoreIllustratorTest, FoldersByFrameworkCode) {
  Illustrator* app = Illustrator::instance();
  // The host's folders are set by host type, while the handle is asked by framework code: type 1
  // is code 20, 41 is 420 and 43 is 430.
  hostApp().setFolder(1, "C:\\Host\\Presets\\");
  hostApp().setFolder(41, "C:\\Host\\Forty-one\\");
  hostApp().setFolder(43, "C:\\Host\\Forty-three\\");
  EXPECT_EQ(app->folderPath(20), "C:\\Host\\Presets\\");
  EXPECT_EQ(app->folderPath(420), "C:\\Host\\Forty-one\\");
  EXPECT_EQ(app->folderPath(430), "C:\\Host\\Forty-three\\");
  // Code 1030 is host type 106, which this test never sets. The simulated host answers with a
  // folder below the presets folder set above.
  EXPECT_EQ(app->folderPath(1030), "C:\\Host\\Presets\\Tools\\");
  // Codes without a host type give an empty path, not an error.
  EXPECT_EQ(app->folderPath(15), "");
  EXPECT_EQ(app->folderPath(1070), "");
}

TEST_F(CoreIllustratorTest, UrlsAreRecordedByTheHost) {
  Illustrator* app = Illustrator::instance();
  // The query's characters must reach the host unchanged.
  const std::string url = "https://www.example.com/help?topic=a&b=c";
  EXPECT_TRUE(app->openUrl(url));
  EXPECT_EQ(hostApp().openedURLs(), std::vector<std::string>{url});
  hostApp().setURLOpening(true, false);
  EXPECT_FALSE(app->openUrl("https://example.org/"));
}

TEST_F(CoreIllustratorTest, HostPreferencesReadAndWritten) {
  AppPreferences* prefs = Illustrator::instance()->appPreferences();
  ASSERT_NE(prefs, nullptr);
  hostApp().setPreference("", "snapToPoint", 1);
  hostApp().setPreference("Guides", "opacity", 0.75);
  hostApp().setPreference("Guides", "hidden", 0);

  bool flag = false;
  EXPECT_TRUE(prefs->getBoolPreference("", "snapToPoint", flag));
  EXPECT_TRUE(flag);
  // The return value tells whether the preference is held and the out-value what it holds, so a
  // stored 0 gives true with a false flag.
  EXPECT_TRUE(prefs->getBoolPreference("Guides", "hidden", flag));
  EXPECT_FALSE(flag);

  double real = 0;
  EXPECT_TRUE(prefs->getRealPreference("Guides", "opacity", real));
  EXPECT_DOUBLE_EQ(real, 0.75);

  EXPECT_TRUE(prefs->setIntegerPreference("Guides", "count", 7));
  int32_t integer = 0;
  EXPECT_TRUE(prefs->getIntegerPreference("Guides", "count", integer));
  EXPECT_EQ(integer, 7);
  // Read straight from the host's store, so that a set and a get which were wrong in the same way
  // could not hide each other.
  double stored = 0;
  ASSERT_TRUE(hostApp().preference("Guides", "count", stored));
  EXPECT_EQ(stored, 7);

  EXPECT_TRUE(prefs->testPreference("", "snapToPoint"));
  // A preference held as 0 and one not held at all both test false; only a get tells them apart.
  EXPECT_FALSE(prefs->testPreference("Guides", "hidden"));
  EXPECT_FALSE(prefs->testPreference("Guides", "missing"));
}

TEST_F(CoreIllustratorTest, MissingPreferencesLeaveTheOutValues) {
  AppPreferences* prefs = Illustrator::instance()->appPreferences();
  ASSERT_NE(prefs, nullptr);
  // The starting values are not the types' defaults, so a get that zeroed its out-value on a miss
  // would be noticed.
  bool flag = true;
  int32_t integer = 42;
  double real = 2.5;
  EXPECT_FALSE(prefs->getBoolPreference("None", "here", flag));
  EXPECT_FALSE(prefs->getIntegerPreference("None", "here", integer));
  EXPECT_FALSE(prefs->getRealPreference("None", "here", real));
  EXPECT_TRUE(flag);
  EXPECT_EQ(integer, 42);
  EXPECT_DOUBLE_EQ(real, 2.5);

  // Function 3 is the integer write. A refused write is reported as false, unlike a refused get,
  // which is raised.
  host().failFunction("AI Preference Suite", 7, 3, kSPBadParameterError, 1);
  EXPECT_FALSE(prefs->setIntegerPreference("Guides", "count", 9));
}

// A get the host refuses is raised, never answered as a preference not held:
// a caller's get-or-set would write over the user's value.
TEST_F(CoreIllustratorTest, ARefusedGetIsRaisedAndTheStoredValueStays) {
  AppPreferences* prefs = Illustrator::instance()->appPreferences();
  ASSERT_NE(prefs, nullptr);
  hostApp().setPreference("Kinds", "held", 3);
  const SPErr refused = SPFourCC("FAIL");
  const std::function<void()> gets[] = {
      [&] { bool value = false; if (!prefs->getBoolPreference("Kinds", "held", value)) ADD_FAILURE(); },
      [&] {
        int32_t value = 0;
        // This is the caller at risk: if the refused get answered false, 1 would be written over
        // the stored 3 and the check at the end of the loop would fail.
        if (!prefs->getIntegerPreference("Kinds", "held", value)) prefs->setIntegerPreference("Kinds", "held", 1);
      },
      [&] { double value = 0; if (!prefs->getRealPreference("Kinds", "held", value)) ADD_FAILURE(); },
  };
  for (const auto& get : gets) {
    host().clearLog();
    get();
    // The first, unhindered run finds out which suite function the get uses. It must be the only
    // call, so that refusing it refuses the read itself.
    ASSERT_EQ(host().calls().size(), 1u);
    const vhost::SuiteCall read = host().calls().front();
    SCOPED_TRACE(read.function);
    host().failFunction(read.suite, read.version, read.function, refused, 1);
    EXPECT_THROW(get(), ai::Error);
    // Drops a refusal that was not used up, so it cannot spill into the next get.
    host().clearFailures();
    double stored = 0;
    ASSERT_TRUE(hostApp().preference("Kinds", "held", stored));
    EXPECT_EQ(stored, 3);
  }
}

// Each kind of read tells the value read, a preference the host does not
// hold, and a read the host refused; the out-value changes only when read.
TEST_F(CoreIllustratorTest, AReadTellsARefusalFromAPreferenceNotHeld) {
  AppPreferences* prefs = Illustrator::instance()->appPreferences();
  ASSERT_NE(prefs, nullptr);
  hostApp().setPreference("Kinds", "held", 3);
  struct Kind {
    const char* name;
    int function;  // the suite function that reads it
    // The held 3 reads as true for the Boolean kind, hence 1 there, and as 3 for the other two.
    double read;   // the value read of the held preference
    double unread; // the out-value as it starts, and stays when not read
    // Wraps the typed read so that one loop serves the three kinds. Its local variable starts at
    // the unread value on each call, so whatever the read leaves alone comes out as that value.
    std::function<PreferenceRead(const std::string&, double&)> get;
  };
  const Kind kinds[] = {
      {"Boolean", 0, 1, 0,
       [&](const std::string& name, double& out) {
         bool value = false;
         const PreferenceRead read = prefs->readBoolPreference("Kinds", name, value);
         out = value ? 1 : 0;
         return read;
       }},
      {"integer", 2, 3, 9,
       [&](const std::string& name, double& out) {
         int32_t value = 9;
         const PreferenceRead read = prefs->readIntegerPreference("Kinds", name, value);
         out = value;
         return read;
       }},
      {"real", 4, 3, 9,
       [&](const std::string& name, double& out) {
         double value = 9;
         const PreferenceRead read = prefs->readRealPreference("Kinds", name, value);
         out = value;
         return read;
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Matches neither the read nor the unread value of any kind, so it cannot pass for a result.
    double value = -1;
    EXPECT_EQ(kind.get("held", value), PreferenceRead::Read);
    EXPECT_EQ(value, kind.read);
    EXPECT_EQ(kind.get("missing", value), PreferenceRead::NotHeld);
    EXPECT_EQ(value, kind.unread);
    host().failFunction("AI Preference Suite", 7, kind.function, kSPBadParameterError, 1);
    // The read functions return the refusal as a value of its own, where the get functions throw.
    // For the integer kind the out-value goes 3, 9, 9 over the three reads.
    EXPECT_EQ(kind.get("held", value), PreferenceRead::Refused);
    EXPECT_EQ(value, kind.unread);
    host().clearFailures();
  }
}

TEST_F(CoreIllustratorTest, WithoutTheBridgeObjectNeutralAnswers) {
  Illustrator* app = Illustrator::instance();
  delete bridge;
  bridge = nullptr;
  // The host has a version to give, so the 0 and the empty string below are due to the missing
  // bridge alone.
  hostApp().setHostVersion(27, 3, 12);
  EXPECT_EQ(app->bitness(), 64);
  EXPECT_EQ(app->majorVersion(), 0);
  EXPECT_EQ(app->versionString(true), "");
  EXPECT_EQ(app->userName(), "");
  EXPECT_EQ(app->folderPath(20), "");
  EXPECT_EQ(app->documentCount(), 0);
  EXPECT_FALSE(app->openUrl("https://example.com/"));
  EXPECT_EQ(app->appPreferences(), nullptr);
  // With a document open, the null accessor cannot be put down to there being no document.
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("One"));
  EXPECT_EQ(app->currentDocument(), nullptr);
  EXPECT_EQ(app->menuGroupCount(), 0);
  EXPECT_EQ(app->menuGroupAt(0), nullptr);
  // These give nothing to compare; the test passes if both return without the bridge.
  app->buildFontCache();
  app->clearFontCache();
}

}  // namespace
