// The preferences file handle: loading whatever is on disk, typed get and
// get-or-add, members, versions and saving.

#include "qdncorePreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnTestCoreRegistry.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnTestSupport.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"
#include "qdnjsonText.h"
#include "qdnplatFiles.h"

namespace {
namespace qdncorePreferencesTest {

using namespace qdn;
using core::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  // The compact text of "Prefs" as the file at the path holds it.
  std::string savedPrefs(const std::string& at) {
    json::Node* root = json::parse(plat::readFile(at));
    json::Node* prefs = root ? root->member("Prefs") : nullptr;
    const std::string text = prefs ? json::write(prefs, false, 0) : std::string();
    json::releaseNode(prefs);
    json::releaseNode(root);
    return text;
  }
  std::string savedPrefs() { return savedPrefs(path); }
  // A handle loaded from the path.
  Preferences loaded() {
    Preferences prefs;
    EXPECT_TRUE(prefs.load(path));
    return prefs;
  }

  qdntest::CoreRegistry registry;
  qdntest::TempDir dir;
  const std::string path = dir.path() + "\\Preferences";
};

TEST_F(PreferencesTest, AMissingFileLoadsEmptyAndTheFirstSaveCreatesIt) {
  Preferences prefs;
  EXPECT_TRUE(prefs.isEmpty());
  ASSERT_TRUE(prefs.load(path));
  EXPECT_FALSE(prefs.isEmpty());
  EXPECT_EQ(prefs.saveCount(), 0);
  EXPECT_EQ(prefs.versionNumber(), 0);
  EXPECT_EQ(prefs.versionString(), "");
  EXPECT_FALSE(plat::pathExists(path));
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":""})");
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(prefs.saveCount(), 2);
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":2,"__vn":0,"__vs":""})");
}

// Load never fails for what is on disk: whatever gives no "Prefs" object
// reads as empty preferences.
TEST_F(PreferencesTest, LoadNeverFailsForWhatIsOnDisk) {
  // The last: a "Prefs" that is no object could keep no value.
  const char* rows[] = {"", "   ", "{", "[1,2]", R"({"Other":1})", "\x1a garbage", R"({"Prefs":5})"};
  for (const char* contents : rows) {
    SCOPED_TRACE(contents);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    dir.write("Preferences", contents);
    Preferences prefs;
    ASSERT_TRUE(loadPreferencesFile(path, prefs));
    EXPECT_EQ(prefs.saveCount(), 0);
    core::BoolPref flag;
    EXPECT_FALSE(prefs.getBoolPref("serialReport", flag));
  }
}

TEST_F(PreferencesTest, LoadingAStoredFileReadsItsCountVersionsAndValues) {
  dir.write("Preferences", R"({"Prefs":{"SaveCount":4,"__vn":23,"__vs":"23.1","autoVCheck":true,)"
                           R"("vCheckFreq":30,"vCheckDue":"2024-05-01"},"Other":[1]})");
  Preferences prefs = loaded();
  EXPECT_EQ(prefs.saveCount(), 4);
  EXPECT_EQ(prefs.versionNumber(), 23);
  EXPECT_EQ(prefs.versionString(), "23.1");
  core::BoolPref autoCheck;
  core::NumberPref frequency;
  core::StringPref due;
  ASSERT_TRUE(prefs.getBoolPref("autoVCheck", autoCheck));
  ASSERT_TRUE(prefs.getNumberPref("vCheckFreq", frequency));
  ASSERT_TRUE(prefs.getStringPref("vCheckDue", due));
  EXPECT_TRUE(autoCheck.value());
  EXPECT_EQ(frequency.intValue(), 30);
  EXPECT_EQ(due.value(), "2024-05-01");
  EXPECT_EQ(autoCheck.key(), "autoVCheck");
}

TEST_F(PreferencesTest, AGetOfAnotherKindOrOfAnAbsentKeyLeavesTheHandleAlone) {
  dir.write("Preferences", R"({"Prefs":{"n":1,"b":true,"s":"x","nothing":null}})");
  Preferences prefs = loaded();
  core::BoolPref flag;
  ASSERT_TRUE(prefs.getBoolPref("b", flag));
  core::__IntPrefData* before = flag.__record();
  core::NumberPref number;
  core::StringPref text;
  EXPECT_FALSE(prefs.getBoolPref("n", flag));
  EXPECT_FALSE(prefs.getBoolPref("absent", flag));
  EXPECT_FALSE(prefs.getBoolPref("nothing", flag));
  EXPECT_FALSE(prefs.getNumberPref("s", number));
  EXPECT_FALSE(prefs.getStringPref("b", text));
  EXPECT_EQ(flag.__record(), before);
  EXPECT_TRUE(number.isEmpty());
  EXPECT_TRUE(text.isEmpty());
}

// A value got where the file held another kind (or null) stands apart from
// the file; replace makes it the member under its key, whatever was there.
TEST_F(PreferencesTest, ReplaceEntersTheValueInPlaceOfAnyKindUnderItsKey) {
  struct Row {
    const char* name;
    const char* held;  // the member's JSON; null: no member
  };
  const Row rows[] = {
      {"text", R"("45")"}, {"number", "5"}, {"array", "[1]"}, {"object", R"({"a":1})"},
      {"null", "null"},    {"Boolean", "false"}, {"nothing", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.write("Preferences", std::string(R"({"Prefs":{"other":1)") + (row.held ? std::string(R"(,"k":)") + row.held : "") +
                                 "}}");
    Preferences prefs = loaded();
    core::BoolPref flag;
    ASSERT_TRUE(prefs.getOrAddBoolPref("k", true, flag));
    flag.setValue(true);
    EXPECT_TRUE(prefs.replace(flag));
    core::BoolPref filed;
    ASSERT_TRUE(prefs.getBoolPref("k", filed));
    EXPECT_TRUE(filed == flag) << "the value itself is the member";
    // Filed already: nothing changes.
    EXPECT_TRUE(prefs.replace(flag));
    ASSERT_TRUE(prefs.save(path));
    EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","k":true,"other":1})");
  }
}

// A replace that runs out of memory as it looks where the value stands,
// each of its allocations refused in turn, changes nothing and holds on to
// nothing (the leak checker sees the file's tree go with its handle).
TEST_F(PreferencesTest, AReplaceThatRunsOutOfMemoryLeavesTheFileAsItWas) {
  dir.write("Preferences", R"({"Prefs":{"other":1,"list":[1,2]}})");
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
    bool reached = false;
    {
      Preferences prefs = loaded();
      core::BoolPref flag;
      // A key longer than a text holds without memory of its own.
      ASSERT_TRUE(prefs.getOrAddBoolPref("skipLockedAndHiddenFrames", true, flag));
      bool entered = false;
      {
        const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
        try {
          entered = prefs.replace(flag);
        } catch (const std::bad_alloc&) {
        }
        reached = refused.reached();
      }
      if (!reached) {
        EXPECT_TRUE(entered);
      }
      ASSERT_TRUE(prefs.save(path + ".saved"));
      EXPECT_EQ(savedPrefs(path + ".saved"), R"({"SaveCount":1,"__vn":0,"__vs":"","list":[1,2],"other":1,"skipLockedAndHiddenFrames":true})");
    }
    if (!reached) break;
  }
}

// Each member of "Prefs" as it is filed: the key it is filed under, the key
// its value holds and the value, in the order of the members.
std::string filings(const Preferences& prefs) {
  json::Node* node = prefs.__container()->node();
  std::string text;
  for (const auto& member : *node->members())
    text += member.first + "=" + member.second->key() + ":" + json::write(member.second, false, 0) + " ";
  json::releaseNode(node);
  return text;
}

// Entering a value moves members about: another member renamed to its key,
// a member renamed away from its key, its own old filing. Memory running
// out on the way, each allocation refused in turn, leaves every member
// filed as it was; otherwise the members end as without a refusal. The keys
// are longer than a text holds without memory of its own.
TEST_F(PreferencesTest, EnteringAValueThatMovesMembersLosesNoneWhenMemoryRunsOut) {
  const std::string a = "alphaAlphaAlphaAlpha", b = "betaBetaBetaBetaBeta", x = "xrayXrayXrayXrayXray",
                    z = "zuluZuluZuluZuluZulu";
  struct Case {
    const char* name;
    bool replace;
    std::string readFrom;  // the value is the member read from this key (empty: a new value)
    std::string key;       // the value's key when entered
    std::string renamedFrom, renamedTo;  // another member renamed before
    // Whether entering changes the members: a value read and renamed is
    // filed under its new key by the rename already.
    bool changes = true;
  };
  const Case cases[] = {
      {"replace by a new value under a key another member was renamed to", true, "", x, b, x},
      {"add of a new value under the key of a member renamed away", false, "", b, b, x},
      {"replace by a value read and renamed to a free key", true, a, z, b, x, false},
  };
  dir.write("Preferences", "{\"Prefs\":{\"" + a + "\":true,\"" + b + "\":1,\"other\":2}}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected;
    for (long nth = 0;; ++nth) {
      SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
      Preferences prefs = loaded();
      core::NumberPref other;
      ASSERT_TRUE(prefs.getNumberPref(c.renamedFrom, other));
      other.setKey(c.renamedTo);
      std::unique_ptr<core::PrefData> value;
      if (c.readFrom.empty()) {
        value.reset(core::prefDataFromJSON("\"new\""));
      } else {
        core::BoolPref flag;
        ASSERT_TRUE(prefs.getBoolPref(c.readFrom, flag));
        value.reset(flag.clone());
      }
      value->setKey(c.key);
      const std::string before = filings(prefs);
      bool entered = false;
      bool reached = false;
      {
        // The first round refuses nothing and tells what entering makes.
        std::unique_ptr<qdntest::RefusedAllocation> refused;
        if (nth > 0) refused.reset(new qdntest::RefusedAllocation(nth, qdntest::RefusedAllocation::Threads::kThisOne));
        try {
          entered = c.replace ? prefs.replace(*value) : prefs.add(*value);
        } catch (const std::bad_alloc&) {
        }
        reached = refused && refused->reached();
      }
      if (nth == 0) {
        ASSERT_TRUE(entered);
        expected = filings(prefs);
        ASSERT_EQ(expected != before, c.changes);
        continue;
      }
      EXPECT_EQ(filings(prefs), entered ? expected : before);
      if (!reached) {
        EXPECT_TRUE(entered);
        break;
      }
    }
  }
}

TEST_F(PreferencesTest, ReplaceRefusesAnEmptyHandleOrValue) {
  core::BoolPref flag;
  Preferences empty;
  dir.write("Preferences", R"({"Prefs":{"k":null}})");
  Preferences prefs = loaded();
  EXPECT_FALSE(prefs.replace(flag));
  ASSERT_TRUE(prefs.getOrAddBoolPref("k", true, flag));
  EXPECT_FALSE(empty.replace(flag));
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","k":null})");
}

// The file's own members keep counting and versioning: replace takes no
// value in their place, of whatever kind, nor the member itself.
TEST_F(PreferencesTest, ReplaceRefusesTheFilesOwnKeys) {
  struct Row {
    const char* key;
    const char* kind;
  };
  const Row rows[] = {{"SaveCount", "text"}, {"SaveCount", "stored"}, {"__vn", "text"},
                      {"__vn", "Boolean"},   {"__vs", "number"},      {"__vs", "stored"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " " + row.kind);
    std::filesystem::remove(dir.path() + "/Preferences");
    Preferences prefs = loaded();
    std::unique_ptr<core::PrefData> value;
    const std::string kind = row.kind;
    if (kind == "text") {
      auto text = std::make_unique<core::StringPref>();
      ASSERT_TRUE(prefs.getOrAddStringPref(row.key, "x", *text));
      value = std::move(text);
    } else if (kind == "Boolean") {
      auto flag = std::make_unique<core::BoolPref>();
      ASSERT_TRUE(prefs.getOrAddBoolPref(row.key, true, *flag));
      value = std::move(flag);
    } else if (kind == "number") {
      auto number = std::make_unique<core::NumberPref>();
      ASSERT_TRUE(prefs.getOrAddIntNumberPref(row.key, 5, *number));
      value = std::move(number);
    } else {
      core::PrefData* stored = nullptr;
      ASSERT_TRUE(prefs.item(row.key, stored));
      value.reset(stored);
    }
    EXPECT_FALSE(prefs.replace(*value));
    ASSERT_TRUE(prefs.save(path));
    ASSERT_TRUE(prefs.save(path));
    EXPECT_EQ(prefs.saveCount(), 2);
    EXPECT_TRUE(prefs.setVersionNumber(7));
    EXPECT_TRUE(prefs.setVersionString("7.1"));
    ASSERT_TRUE(prefs.save(path));
    EXPECT_EQ(savedPrefs(), R"({"SaveCount":3,"__vn":7,"__vs":"7.1"})");
  }
}

// A value whose key changed after it was stored is one member, under its
// new key, once replaced: no longer filed under its old key, which is free
// for another value.
TEST_F(PreferencesTest, ReplaceFilesAValueWhoseKeyChangedUnderItsNewKeyAlone) {
  dir.write("Preferences", R"({"Prefs":{"a":true}})");
  Preferences prefs = loaded();
  core::BoolPref flag;
  ASSERT_TRUE(prefs.getBoolPref("a", flag));
  flag.setKey("b");
  flag.setValue(false);
  EXPECT_TRUE(prefs.replace(flag));
  EXPECT_TRUE(prefs.replace(flag)) << "filed already";
  core::BoolPref filed;
  ASSERT_TRUE(prefs.getBoolPref("b", filed));
  EXPECT_TRUE(filed == flag);
  EXPECT_FALSE(prefs.getBoolPref("a", filed));
  ASSERT_TRUE(prefs.save(path));
  const std::string text = plat::readFile(path);
  EXPECT_EQ(text.find("\"b\""), text.rfind("\"b\"")) << text;
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","b":false})");
  core::NumberPref number;
  ASSERT_TRUE(prefs.getOrAddIntNumberPref("a", 3, number));
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":2,"__vn":0,"__vs":"","a":3,"b":false})");
}

// A value whose key changed after it was read is filed under its new key
// alone by the change: an add finds it filed already, and the file holds the
// key once.
TEST_F(PreferencesTest, AddOfAValueWhoseKeyChangedFilesItUnderItsNewKeyOnce) {
  dir.write("Preferences", R"({"Prefs":{"a":true}})");
  {
    Preferences prefs = loaded();
    core::BoolPref flag;
    ASSERT_TRUE(prefs.getBoolPref("a", flag));
    flag.setKey("c");
    EXPECT_FALSE(prefs.add(flag)) << "filed already";
    core::BoolPref filed;
    ASSERT_TRUE(prefs.getBoolPref("c", filed));
    EXPECT_TRUE(filed == flag);
    EXPECT_FALSE(prefs.getBoolPref("a", filed));
    ASSERT_TRUE(prefs.save(path));
  }
  const std::string text = plat::readFile(path);
  EXPECT_EQ(text.find("\"c\""), text.rfind("\"c\"")) << text;
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","c":true})");
}

// A member that was renamed after it was read holds its new key although it
// is filed under its old one: a value of that key is not added beside it,
// one that replaces it takes its place, and a value filed beside it is not
// renamed to it, so that the file holds the key once and the next load
// reads the value entered.
TEST_F(PreferencesTest, AMemberRenamedToAKeyHoldsItForAddAndReplace) {
  struct Case {
    const char* name;
    bool valueRenamed;  // the value entered was read from "a" and renamed
    bool replace;
    const char* key;  // the value's key once renamed to "c"
    bool answer;
    const char* saved;
  };
  const Case cases[] = {
      {"add of a new value", false, false, "c", false, R"({"SaveCount":1,"__vn":0,"__vs":"","a":true,"c":1})"},
      {"replace by a new value", false, true, "c", true, R"({"SaveCount":1,"__vn":0,"__vs":"","a":true,"c":"new"})"},
      {"replace by a value filed beside it", true, true, "a", true,
       R"({"SaveCount":1,"__vn":0,"__vs":"","a":true,"c":1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("Preferences", R"({"Prefs":{"a":true,"b":1}})");
    {
      Preferences prefs = loaded();
      core::NumberPref other;
      ASSERT_TRUE(prefs.getNumberPref("b", other));
      other.setKey("c");
      std::unique_ptr<core::PrefData> value;
      if (c.valueRenamed) {
        core::BoolPref flag;
        ASSERT_TRUE(prefs.getBoolPref("a", flag));
        value.reset(flag.clone());
      } else {
        value.reset(core::prefDataFromJSON("\"new\""));
      }
      value->setKey("c");
      ASSERT_EQ(value->key(), c.key);
      EXPECT_EQ(c.replace ? prefs.replace(*value) : prefs.add(*value), c.answer);
      ASSERT_TRUE(prefs.save(path));
    }
    const std::string text = plat::readFile(path);
    EXPECT_EQ(text.find("\"c\""), text.rfind("\"c\"")) << text;
    EXPECT_EQ(savedPrefs(), c.saved);
  }
}

// A member renamed away from a key holds its new key alone: a value entered
// under the old key takes that filing, and the renamed member moves to its
// own key with its value, which the file keeps.
TEST_F(PreferencesTest, AMemberRenamedAwayKeepsItsValueWhenItsOldKeyIsEntered) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "add");
    dir.write("Preferences", R"({"Prefs":{"b":1}})");
    {
      Preferences prefs = loaded();
      core::NumberPref number;
      ASSERT_TRUE(prefs.getNumberPref("b", number));
      number.setKey("x");
      std::unique_ptr<core::PrefData> value(core::prefDataFromJSON("true"));
      value->setKey("b");
      EXPECT_TRUE(replace ? prefs.replace(*value) : prefs.add(*value));
      core::NumberPref moved;
      ASSERT_TRUE(prefs.getNumberPref("x", moved));
      EXPECT_TRUE(moved == number);
      core::BoolPref entered;
      ASSERT_TRUE(prefs.getBoolPref("b", entered));
      EXPECT_TRUE(entered.value());
      ASSERT_TRUE(prefs.save(path));
    }
    EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","b":true,"x":1})");
  }
}

// A file saved deeper than a load reads would be set aside with every
// value in it: the save fails, and the file keeps what it held.
TEST_F(PreferencesTest, ASaveDeeperThanALoadReadsFailsAndLeavesTheFile) {
  for (size_t depth : {json::kMaxNesting, json::kMaxNesting + 1}) {
    SCOPED_TRACE(depth);
    dir.write("Preferences", R"({"Prefs":{"kept":true}})");
    Preferences prefs = loaded();
    core::DictionaryPref inner;
    ASSERT_TRUE(prefs.getOrAddDictionaryPref("deep", nullptr, inner));
    // The root, "Prefs" and "deep" are three levels.
    for (size_t level = 4; level <= depth; ++level) {
      core::DictionaryPref next;
      ASSERT_TRUE(inner.getOrAddDictionaryPref("d", nullptr, next));
      inner = next;
    }
    const bool readable = depth <= json::kMaxNesting;
    EXPECT_EQ(prefs.save(path), readable);
    EXPECT_EQ(savedPrefs().find("\"deep\"") != std::string::npos, readable) << "read back when written";
    EXPECT_NE(savedPrefs().find("\"kept\":true"), std::string::npos);
  }
}

TEST_F(PreferencesTest, GetOrAddAddsTheDefaultOnceAndThenGivesTheStoredValue) {
  {
    Preferences prefs = loaded();
    core::BoolPref flag;
    core::NumberPref count, ratio;
    core::StringPref name;
    ASSERT_TRUE(prefs.getOrAddBoolPref("x", true, flag));
    ASSERT_TRUE(prefs.getOrAddIntNumberPref("count", 30, count));
    ASSERT_TRUE(prefs.getOrAddDoubleNumberPref("ratio", 0.5, ratio));
    ASSERT_TRUE(prefs.getOrAddStringPref("name", "Vorlane", name));
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(count.intValue(), 30);
    EXPECT_EQ(ratio.doubleValue(), 0.5);
    EXPECT_EQ(name.value(), "Vorlane");
    ASSERT_TRUE(prefs.save(path));
  }
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","count":30,"name":"Vorlane","ratio":0.5,"x":true})");
  Preferences prefs = loaded();
  core::BoolPref flag;
  core::NumberPref count;
  core::StringPref name;
  ASSERT_TRUE(prefs.getOrAddBoolPref("x", false, flag));
  ASSERT_TRUE(prefs.getOrAddDoubleNumberPref("count", 1.5, count));
  ASSERT_TRUE(prefs.getOrAddStringPref("name", "other", name));
  EXPECT_TRUE(flag.value());
  EXPECT_EQ(count.intValue(), 30);
  EXPECT_EQ(name.value(), "Vorlane");
}

// A key that holds another kind keeps it; the caller gets the default in a
// value that stays out of the file.
TEST_F(PreferencesTest, GetOrAddOverAnotherKindGivesTheDefaultWithoutStoringIt) {
  dir.write("Preferences", R"({"Prefs":{"x":"text","n":null}})");
  Preferences prefs = loaded();
  core::BoolPref flag;
  core::NumberPref number;
  ASSERT_TRUE(prefs.getOrAddBoolPref("x", true, flag));
  ASSERT_TRUE(prefs.getOrAddIntNumberPref("n", 3, number));
  EXPECT_TRUE(flag.value());
  EXPECT_EQ(number.intValue(), 3);
  EXPECT_TRUE(flag.setValue(false));
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","n":null,"x":"text"})");
}

TEST_F(PreferencesTest, HandlesForOneKeyShareTheNodeAndTheSaveWritesIt) {
  Preferences prefs = loaded();
  core::StringPref first, second;
  ASSERT_TRUE(prefs.getOrAddStringPref("vCheckDue", "", first));
  ASSERT_TRUE(prefs.getStringPref("vCheckDue", second));
  EXPECT_NE(first.__record(), second.__record());
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first.setValue("2025-01-31"));
  EXPECT_EQ(second.value(), "2025-01-31");
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","vCheckDue":"2025-01-31"})");
}

TEST_F(PreferencesTest, ADoubleWithoutFractionComesBackFromTheFileAsAnInteger) {
  {
    Preferences prefs = loaded();
    core::NumberPref number;
    ASSERT_TRUE(prefs.getOrAddDoubleNumberPref("scale", 1.5, number));
    EXPECT_TRUE(number.setDouble(3.0));
    ASSERT_TRUE(prefs.save(path));
  }
  Preferences prefs = loaded();
  core::NumberPref number;
  ASSERT_TRUE(prefs.getNumberPref("scale", number));
  EXPECT_EQ(number.doubleValue(), 3.0);
  EXPECT_FALSE(number.__record()->node->isDouble());
}

TEST_F(PreferencesTest, ItemGivesANewHandleOfTheMembersClass) {
  dir.write("Preferences", R"({"Prefs":{"b":true,"n":2,"s":"x","nothing":null,"at":{"__x":1,"__y":2}}})");
  Preferences prefs = loaded();
  core::PrefData* out = nullptr;
  ASSERT_TRUE(prefs.item("b", out));
  ASSERT_NE(dynamic_cast<core::BoolPref*>(out), nullptr);
  core::PrefData* previous = out;
  ASSERT_TRUE(prefs.item("n", out));  // the previous object is deleted
  EXPECT_NE(out, previous);
  EXPECT_EQ(out->dataType(), core::PrefTypeNumber);
  ASSERT_TRUE(prefs.item("s", out));
  EXPECT_EQ(out->dataType(), core::PrefTypeString);
  previous = out;
  EXPECT_FALSE(prefs.item("absent", out));
  EXPECT_FALSE(prefs.item("nothing", out));
  EXPECT_EQ(out, previous);
  delete out;
}

// A true answer always comes with a handle: a member that no handle class
// takes answers as an absent one does.
TEST_F(PreferencesTest, ItemNeverAnswersTrueWithoutAHandle) {
  dir.write("Preferences", R"({"Prefs":{"at":{"__x":1,"__y":2}}})");
  Preferences prefs = loaded();
  core::PrefData* previous = new core::BoolPref;
  core::PrefData* out = previous;
  if (prefs.item("at", out)) {
    EXPECT_NE(out, nullptr);
  } else {
    EXPECT_EQ(out, previous);  // untouched, not deleted
  }
  delete out;
}

TEST_F(PreferencesTest, RemoveTakesTheMemberOutOfTheFile) {
  dir.write("Preferences", R"({"Prefs":{"gone":1,"kept":2}})");
  Preferences prefs = loaded();
  core::NumberPref gone;
  ASSERT_TRUE(prefs.getNumberPref("gone", gone));
  EXPECT_TRUE(prefs.remove(gone));
  EXPECT_FALSE(prefs.remove(gone));
  core::PrefData* out = nullptr;
  EXPECT_FALSE(prefs.item("gone", out));
  EXPECT_EQ(gone.intValue(), 1);  // the handle keeps its value
  EXPECT_FALSE(prefs.remove(core::NumberPref()));
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","kept":2})");
}

TEST_F(PreferencesTest, AddEntersAValueUnderItsOwnKeyOnce) {
  Preferences prefs = loaded();
  std::unique_ptr<core::PrefData> value(core::prefDataFromJSON("true"));
  value->setKey("skipLockedHidden");
  EXPECT_TRUE(prefs.add(*value));
  EXPECT_FALSE(prefs.add(*value));
  EXPECT_FALSE(prefs.add(core::BoolPref()));
  core::BoolPref stored;
  ASSERT_TRUE(prefs.getBoolPref("skipLockedHidden", stored));
  EXPECT_TRUE(stored == *value);
}

TEST_F(PreferencesTest, VersionFieldsAreStoredAndSaved) {
  Preferences prefs = loaded();
  EXPECT_TRUE(prefs.setVersionNumber(-1));
  EXPECT_EQ(prefs.versionNumber(), -1);
  EXPECT_TRUE(prefs.setVersionNumber(23));
  EXPECT_TRUE(prefs.setVersionString("23.0.1"));
  EXPECT_EQ(prefs.versionString(), "23.0.1");
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":23,"__vs":"23.0.1"})");

  // A "Prefs" that lost its version members gets them back at load.
  dir.write("Preferences", R"({"Prefs":{"SaveCount":5}})");
  Preferences again = loaded();
  EXPECT_EQ(again.versionNumber(), 0);
  EXPECT_TRUE(again.setVersionString("x"));
}

TEST_F(PreferencesTest, AnEmptyHandleAnswersNeutrallyEverywhere) {
  Preferences prefs;
  core::BoolPref flag;
  core::NumberPref number;
  core::StringPref text;
  core::PrefData* out = nullptr;
  EXPECT_TRUE(prefs.isEmpty());
  EXPECT_FALSE(prefs.save(path));
  EXPECT_FALSE(plat::pathExists(path));
  EXPECT_EQ(prefs.saveCount(), 0);
  EXPECT_EQ(prefs.versionNumber(), 0);
  EXPECT_FALSE(prefs.setVersionNumber(1));
  EXPECT_EQ(prefs.versionString(), "");
  EXPECT_FALSE(prefs.setVersionString("x"));
  EXPECT_FALSE(prefs.add(flag));
  EXPECT_FALSE(prefs.item("x", out));
  EXPECT_FALSE(prefs.remove(flag));
  EXPECT_FALSE(prefs.getBoolPref("x", flag));
  EXPECT_FALSE(prefs.getOrAddBoolPref("x", true, flag));
  EXPECT_FALSE(prefs.getNumberPref("x", number));
  EXPECT_FALSE(prefs.getOrAddIntNumberPref("x", 1, number));
  EXPECT_FALSE(prefs.getOrAddDoubleNumberPref("x", 1.0, number));
  EXPECT_FALSE(prefs.getStringPref("x", text));
  EXPECT_FALSE(prefs.getOrAddStringPref("x", "x", text));
  core::ArrayPref array;
  core::DictionaryPref dictionary;
  EXPECT_FALSE(prefs.getArrayPref("x", array));
  EXPECT_FALSE(prefs.getOrAddArrayPref("x", nullptr, array));
  EXPECT_FALSE(prefs.getDictionaryPref("x", dictionary));
  EXPECT_FALSE(prefs.getOrAddDictionaryPref("x", nullptr, dictionary));
  EXPECT_EQ(array.count(), 0u);
  EXPECT_TRUE(dictionary.keys().empty());
  EXPECT_TRUE(prefs.iterator().atEnd());
  EXPECT_EQ(prefs.iterator().key(), "");
  EXPECT_TRUE(flag.isEmpty() && number.isEmpty() && text.isEmpty());
  EXPECT_EQ(out, nullptr);
}

TEST_F(PreferencesTest, CopiesShareTheFileAndKeepItWhenTheOriginalLoadsAnother) {
  dir.write("First", R"({"Prefs":{"which":"first"}})");
  dir.write("Second", R"({"Prefs":{"which":"second"}})");
  Preferences prefs;
  ASSERT_TRUE(prefs.load(dir.path() + "\\First"));
  Preferences copy(prefs);
  Preferences assigned;
  assigned = prefs;
  EXPECT_EQ(copy.__record(), prefs.__record());
  EXPECT_EQ(assigned.__record(), prefs.__record());
  EXPECT_EQ(registry.globals()->preferenceFiles.size(), 1u);

  ASSERT_TRUE(prefs.load(dir.path() + "\\Second"));
  EXPECT_EQ(registry.globals()->preferenceFiles.size(), 2u);
  core::StringPref which;
  ASSERT_TRUE(copy.getStringPref("which", which));
  EXPECT_EQ(which.value(), "first");
  ASSERT_TRUE(prefs.getStringPref("which", which));
  EXPECT_EQ(which.value(), "second");

  copy = prefs;
  assigned = prefs;  // the last handles of the first file let it go
  EXPECT_EQ(registry.globals()->preferenceFiles.size(), 1u);
}

TEST_F(PreferencesTest, ValuesOutliveTheirFileHandle) {
  core::NumberPref count;
  {
    Preferences prefs = loaded();
    ASSERT_TRUE(prefs.getOrAddIntNumberPref("count", 5, count));
  }
  EXPECT_EQ(count.intValue(), 5);
  EXPECT_TRUE(count.setInt(6));
}

TEST_F(PreferencesTest, TheIteratorWalksPrefsInByteOrder) {
  dir.write("Preferences", R"({"Prefs":{"zeta":1,"Alpha":{"a":1},"beta":[1]}})");
  Preferences prefs = loaded();
  std::vector<std::string> keys;
  for (Preferences::Iterator walk = prefs.iterator(); !walk.atEnd(); walk.next()) keys.push_back(walk.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "SaveCount", "__vn", "__vs", "beta", "zeta"}));
}

// A walk of the file that removes the stale members it meets takes every
// one of them out of the saved file, those that follow one another too.
TEST_F(PreferencesTest, AWalkThatRemovesStaleMembersLeavesNoneInTheSavedFile) {
  dir.write("Preferences", R"({"Prefs":{"keep":1,"old1":true,"old2":"x","old3":[1],"other":2}})");
  {
    Preferences prefs = loaded();
    std::vector<std::string> visited;
    for (Preferences::Iterator walk = prefs.iterator(); !walk.atEnd(); walk.next()) {
      visited.push_back(walk.key());
      if (walk.key().rfind("old", 0) != 0) continue;
      core::PrefData* stale = nullptr;
      ASSERT_TRUE(prefs.item(walk.key(), stale));
      std::unique_ptr<core::PrefData> held(stale);
      EXPECT_TRUE(prefs.remove(*held));
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"SaveCount", "__vn", "__vs", "keep", "old1", "old2", "old3", "other"}));
    ASSERT_TRUE(prefs.save(path));
  }
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","keep":1,"other":2})");
}

// A key migration: a walk of the file that gives each of the client's
// settings a new key as it stands on it visits each once and ends, and the
// saved file holds every setting under its new key once.
TEST_F(PreferencesTest, AWalkThatRenamesEachSettingVisitsEachOnce) {
  for (const bool prefix : {false, true}) {
    SCOPED_TRACE(prefix ? "v2. before each key" : "_v2 after each key");
    dir.write("Preferences", R"({"Prefs":{"beta":2,"alpha":1,"gamma":[3]}})");
    {
      Preferences prefs = loaded();
      std::vector<std::string> visited;
      int steps = 0;
      for (Preferences::Iterator walk = prefs.iterator(); !walk.atEnd() && ++steps <= 20; walk.next()) {
        const std::string key = walk.key();
        visited.push_back(key);
        if (key == "SaveCount" || key.rfind("__", 0) == 0) continue;
        core::PrefData* out = nullptr;
        ASSERT_TRUE(prefs.item(key, out));
        std::unique_ptr<core::PrefData> setting(out);
        EXPECT_TRUE(setting->setKey(prefix ? "v2." + key : key + "_v2"));
      }
      EXPECT_EQ(visited, (std::vector<std::string>{"SaveCount", "__vn", "__vs", "alpha", "beta", "gamma"}));
      ASSERT_TRUE(prefs.save(path));
    }
    EXPECT_EQ(savedPrefs(), prefix ? R"({"SaveCount":1,"__vn":0,"__vs":"","v2.alpha":1,"v2.beta":2,"v2.gamma":[3]})"
                                   : R"({"SaveCount":1,"__vn":0,"__vs":"","alpha_v2":1,"beta_v2":2,"gamma_v2":[3]})");
  }
}

TEST_F(PreferencesTest, NestedDictionariesAndArraysAreSavedAndLoaded) {
  {
    Preferences prefs = loaded();
    core::DictionaryPref layout;
    ASSERT_TRUE(prefs.getOrAddDictionaryPref("layout", nullptr, layout));
    core::ArrayPref recent;
    ASSERT_TRUE(layout.getOrAddArrayPref("recent", nullptr, recent));
    core::StringPref name;
    ASSERT_TRUE(recent.getOrAddStringPref(0, "a.ai", name));
    core::DictionaryPref window;
    ASSERT_TRUE(recent.getOrAddDictionaryPref(1, nullptr, window));
    core::NumberPref width;
    ASSERT_TRUE(window.getOrAddDoubleNumberPref("width", 12.5, width));
    ASSERT_TRUE(prefs.save(path));
  }
  EXPECT_EQ(savedPrefs(),
            R"({"SaveCount":1,"__vn":0,"__vs":"","layout":{"recent":["a.ai",{"width":12.5}]}})");
  Preferences prefs = loaded();
  core::DictionaryPref layout;
  core::ArrayPref recent;
  core::DictionaryPref window;
  core::NumberPref width;
  ASSERT_TRUE(prefs.getDictionaryPref("layout", layout));
  ASSERT_TRUE(layout.getArrayPref("recent", recent));
  EXPECT_EQ(recent.count(), 2u);
  ASSERT_TRUE(recent.getDictionaryPref(1, window));
  ASSERT_TRUE(window.getNumberPref("width", width));
  EXPECT_EQ(width.doubleValue(), 12.5);
  EXPECT_FALSE(prefs.getArrayPref("layout", recent));
}

// A value renamed to the key of another member of its dictionary would be
// written twice under that key, and a load would keep only one of them.
TEST_F(PreferencesTest, RenamingToAKeyThatIsTakenChangesNothing) {
  {
    Preferences prefs = loaded();
    core::DictionaryPref opts;
    ASSERT_TRUE(prefs.getOrAddDictionaryPref("opts", nullptr, opts));
    core::NumberPref a, b;
    ASSERT_TRUE(opts.getOrAddIntNumberPref("a", 1, a));
    ASSERT_TRUE(opts.getOrAddIntNumberPref("b", 2, b));
    b.setKey("a");
    EXPECT_EQ(b.key(), "b");
    opts.setKey("SaveCount");
    EXPECT_EQ(opts.key(), "opts");
    a.setKey("c");  // free: filed under "a", written as "c"
    EXPECT_EQ(a.key(), "c");
    std::unique_ptr<core::PrefData> alone(core::prefDataFromJSON("3"));
    alone->setKey("a");  // in no dictionary
    EXPECT_EQ(alone->key(), "a");
    ASSERT_TRUE(prefs.save(path));
  }
  EXPECT_EQ(savedPrefs(), R"({"SaveCount":1,"__vn":0,"__vs":"","opts":{"b":2,"c":1}})");
  Preferences prefs = loaded();
  core::DictionaryPref opts;
  ASSERT_TRUE(prefs.getDictionaryPref("opts", opts));
  EXPECT_EQ(opts.keys(), (std::vector<std::string>{"b", "c"}));
}

// A preference renamed from "old" to "new", then each way to get, add,
// find and remove under either key, in the file and in a dictionary
// preference, alone there or held besides by an array or by another
// dictionary preference (which hold its node): the user's value (42) is
// kept under the new key through a get-or-add with a default (7) and an
// add, found and removed under it, never written twice in any object, and
// read so after a save and a load, by every holder.
TEST_F(PreferencesTest, ARenamedPreferenceKeepsItsValueUnderItsNewKey) {
  // The container of the setting: the file's "Prefs" or the dictionary
  // preference "opts" in it.
  struct Where {
    const char* name;
    bool inDictionary;
  };
  struct Road {
    const char* name;
    // What the road answers, as text.
    std::function<std::string(Preferences&, core::DictionaryPref*, core::NumberPref&)> take;
    const char* answer;
    bool keptUnderNew;  // whether "new" holds the user's value afterwards
  };
  auto number = [](core::PrefData* value) {
    std::unique_ptr<core::PrefData> held(value);
    auto* found = dynamic_cast<core::NumberPref*>(value);
    return found ? std::to_string(found->intValue()) : std::string("none");
  };
  // The number under the key, as text; "false" when there is none.
  auto get = [](Preferences& file, core::DictionaryPref* dict, const char* key) {
    core::NumberPref out;
    const bool got = dict ? dict->getNumberPref(key, out) : file.getNumberPref(key, out);
    return got ? std::to_string(out.intValue()) : std::string("false");
  };
  const Road roads[] = {
      {"get-or-add under the new key",
       [](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) {
         core::NumberPref out;
         const bool got = dict ? dict->getOrAddIntNumberPref("new", 7, out) : file.getOrAddIntNumberPref("new", 7, out);
         return got ? std::to_string(out.intValue()) : std::string("false");
       },
       "42", true},
      {"get under the new key",
       [&](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) { return get(file, dict, "new"); }, "42",
       true},
      {"get under the old key",
       [&](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) { return get(file, dict, "old"); },
       "false", true},
      {"add under the new key",
       [](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) {
         std::unique_ptr<core::PrefData> second(core::prefDataFromJSON("7"));
         second->setKey("new");
         return std::string((dict ? dict->add(*second) : file.add(*second)) ? "added" : "refused");
       },
       "refused", true},
      {"item under the new key",
       [&](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) {
         core::PrefData* out = nullptr;
         if (!(dict ? dict->item("new", out) : file.item("new", out))) return std::string("false");
         return number(out);
       },
       "42", true},
      {"item under the old key",
       [&](Preferences& file, core::DictionaryPref* dict, core::NumberPref&) {
         core::PrefData* out = nullptr;
         if (!(dict ? dict->item("old", out) : file.item("old", out))) return std::string("false");
         return number(out);
       },
       "false", true},
      {"remove under the new key",
       [&](Preferences& file, core::DictionaryPref* dict, core::NumberPref& setting) {
         core::PrefData* out = nullptr;
         if (!dict) return std::string(file.remove(setting) ? "removed" : "false");
         if (!dict->remove("new", out)) return std::string("false");
         return number(out);
       },
       nullptr, false},
  };
  // What else holds the setting: the array preference "list" or the
  // dictionary preference "side" in the file, given it after it was filed.
  enum class Beside { kNothing, kArray, kDictionary };
  for (const Beside beside : {Beside::kNothing, Beside::kArray, Beside::kDictionary})
  for (const Where& where : {Where{"the file", false}, Where{"a dictionary preference", true}}) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(road.name) + " in " + where.name +
                   (beside == Beside::kArray ? ", held by an array" : beside == Beside::kDictionary ? ", held by a dictionary" : ""));
      std::filesystem::remove_all(dir.path());
      std::filesystem::create_directory(dir.path());
      {
        Preferences prefs = loaded();
        core::DictionaryPref opts;
        if (where.inDictionary) ASSERT_TRUE(prefs.getOrAddDictionaryPref("opts", nullptr, opts));
        core::DictionaryPref* dict = where.inDictionary ? &opts : nullptr;
        core::NumberPref setting;
        ASSERT_TRUE(dict ? dict->getOrAddIntNumberPref("old", 42, setting)
                         : prefs.getOrAddIntNumberPref("old", 42, setting));
        // A member between the new key and the old one, which a member left
        // at its old place would be filed on the wrong side of.
        core::NumberPref between;
        ASSERT_TRUE(dict ? dict->getOrAddIntNumberPref("now", 1, between)
                         : prefs.getOrAddIntNumberPref("now", 1, between));
        core::ArrayPref list;
        core::DictionaryPref side;
        if (beside == Beside::kArray) {
          ASSERT_TRUE(prefs.getOrAddArrayPref("list", nullptr, list));
          ASSERT_TRUE(list.add(setting));
        } else if (beside == Beside::kDictionary) {
          ASSERT_TRUE(prefs.getOrAddDictionaryPref("side", nullptr, side));
          ASSERT_TRUE(side.add(setting));
        }
        EXPECT_TRUE(setting.setKey("new"));
        const std::string answer = road.take(prefs, dict, setting);
        EXPECT_EQ(answer, road.answer ? road.answer : (dict ? "42" : "removed"));
        ASSERT_TRUE(prefs.save(path));
      }
      // Each object's members as written: "new" once in each that holds it.
      const std::string saved = plat::readFile(path);
      size_t written = 0;
      for (size_t at = saved.find("\"new\":"); at != std::string::npos; at = saved.find("\"new\":", at + 1)) ++written;
      EXPECT_EQ(written, (road.keptUnderNew ? 1u : 0u) + (beside == Beside::kDictionary ? 1u : 0u)) << saved;
      EXPECT_EQ(saved.find("\"old\""), std::string::npos) << saved;
      Preferences prefs = loaded();
      core::DictionaryPref opts;
      if (where.inDictionary) ASSERT_TRUE(prefs.getDictionaryPref("opts", opts));
      core::NumberPref kept;
      const bool found = where.inDictionary ? opts.getNumberPref("new", kept) : prefs.getNumberPref("new", kept);
      EXPECT_EQ(found, road.keptUnderNew);
      if (found) EXPECT_EQ(kept.intValue(), 42);
      if (beside == Beside::kArray) {
        core::ArrayPref list;
        core::NumberPref element;
        ASSERT_TRUE(prefs.getArrayPref("list", list));
        ASSERT_TRUE(list.getNumberPref(0, element));
        EXPECT_EQ(element.intValue(), 42);
      } else if (beside == Beside::kDictionary) {
        core::DictionaryPref side;
        core::NumberPref member;
        ASSERT_TRUE(prefs.getDictionaryPref("side", side));
        ASSERT_TRUE(side.getNumberPref("new", member));
        EXPECT_EQ(member.intValue(), 42);
      }
    }
  }
}

// A setting held by two dictionaries is renamed in both or in neither: a
// rename to a key that either of them files another member under is
// refused and told (false), and both keep it under its old key.
TEST_F(PreferencesTest, ARenameRefusedByOneHolderChangesNoHolder) {
  for (const char* taken : {"Prefs", "side"}) {
    SCOPED_TRACE(std::string("the key is taken in ") + taken);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    {
      Preferences prefs = loaded();
      core::NumberPref setting, other;
      core::DictionaryPref side;
      ASSERT_TRUE(prefs.getOrAddIntNumberPref("old", 42, setting));
      ASSERT_TRUE(prefs.getOrAddDictionaryPref("side", nullptr, side));
      ASSERT_TRUE(side.add(setting));
      if (std::string(taken) == "side") ASSERT_TRUE(side.getOrAddIntNumberPref("new", 5, other));
      else ASSERT_TRUE(prefs.getOrAddIntNumberPref("new", 5, other));
      EXPECT_FALSE(setting.setKey("new"));
      EXPECT_EQ(setting.key(), "old");
      core::NumberPref found;
      ASSERT_TRUE(prefs.getNumberPref("old", found));
      EXPECT_EQ(found.intValue(), 42);
      ASSERT_TRUE(side.getNumberPref("old", found));
      EXPECT_EQ(found.intValue(), 42);
      ASSERT_TRUE(prefs.save(path));
    }
    EXPECT_EQ(savedPrefs(), std::string(taken) == "side"
                                ? R"({"SaveCount":1,"__vn":0,"__vs":"","old":42,"side":{"new":5,"old":42}})"
                                : R"({"SaveCount":1,"__vn":0,"__vs":"","new":5,"old":42,"side":{"old":42}})");
  }
}

TEST(PreferencesWithoutRegistry, LoadFailsAndNothingIsLoaded) {
  qdntest::TempDir dir;
  Preferences* prefs = new Preferences;
  EXPECT_FALSE(prefs->load(dir.path() + "\\Preferences"));
  EXPECT_TRUE(prefs->isEmpty());
  qdntest::CoreRegistry registry;  // so that the record is released
  delete prefs;
}

}  // namespace qdncorePreferencesTest
}  // namespace
