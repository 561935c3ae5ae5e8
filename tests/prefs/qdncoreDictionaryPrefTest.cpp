// The dictionary preference: its members, its walk over them, and its typed
// operations by key.

#include "qdncoreDictionaryPref.h"
#include "qdncoreStylePrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnTestCoreRegistry.h"
#include "qdnTestRefusedAllocation.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"

namespace {
namespace qdncoreDictionaryPrefTest {

using namespace qdn;
using core::DictionaryPref;
using Keys = std::vector<std::string>;

class DictionaryPrefTest : public ::testing::Test {
 protected:
  // A dictionary holding the JSON object.
  static DictionaryPref dictionary(const std::string& json) {
    std::unique_ptr<core::PrefData> made(core::prefDataFromJSON(json));
    return DictionaryPref(*made);
  }
  qdntest::CoreRegistry registry;
};

TEST_F(DictionaryPrefTest, KeysAreListedInByteOrder) {
  EXPECT_EQ(dictionary(R"({"b":1,"a":2,"B":3})").keys(), (Keys{"B", "a", "b"}));
}

TEST_F(DictionaryPrefTest, NothingToListOrWalkWithoutMembers) {
  std::unique_ptr<core::PrefData> number(core::prefDataFromJSON("1"));
  const DictionaryPref rows[] = {DictionaryPref(core::BoolPref()), DictionaryPref(), dictionary("{}"),
                                 DictionaryPref(*number)};
  for (const DictionaryPref& row : rows) {
    EXPECT_TRUE(row.keys().empty());
    DictionaryPref::Iterator walk = row.iterator();
    EXPECT_TRUE(walk.atEnd());
    EXPECT_EQ(walk.key(), "");
    walk.next();
    EXPECT_TRUE(walk.atEnd());
  }
}

// A walk begun with each of its requests for memory refused in turn: the
// failure reaches the caller and holds nothing behind (the leak checker of
// the sanitized build sees a walk's state nobody holds); begun whole, it
// visits every member.
TEST_F(DictionaryPrefTest, AWalkBegunWithoutMemoryLeavesNothingBehind) {
  DictionaryPref dict = dictionary(R"({"a":1,"b":2})");
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("request " + std::to_string(nth) + " refused");
    std::unique_ptr<DictionaryPref::Iterator> walk;
    bool reached = false;
    {
      const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne);
      try {
        walk.reset(new DictionaryPref::Iterator(dict.iterator()));
      } catch (const std::bad_alloc&) {
      }
      reached = refused.reached();
    }
    if (reached) {
      EXPECT_EQ(walk, nullptr);
      continue;
    }
    ASSERT_NE(walk, nullptr);
    Keys visited;
    for (; !walk->atEnd(); walk->next()) visited.push_back(walk->key());
    EXPECT_EQ(visited, (Keys{"a", "b"}));
    break;
  }
}

// The walk follows the live members: what is added after the position is
// visited, what is added before it is not.
TEST_F(DictionaryPrefTest, AWalkVisitsMembersAddedAfterItsPosition) {
  DictionaryPref dict = dictionary(R"({"b":1,"d":2})");
  Keys visited;
  for (DictionaryPref::Iterator walk = dict.iterator(); !walk.atEnd(); walk.next()) {
    visited.push_back(walk.key());
    if (walk.key() == "b") {
      core::NumberPref number;
      ASSERT_TRUE(dict.getOrAddIntNumberPref("a", 0, number));
      ASSERT_TRUE(dict.getOrAddIntNumberPref("c", 0, number));
      ASSERT_TRUE(dict.getOrAddIntNumberPref("e", 0, number));
    }
  }
  EXPECT_EQ(visited, (Keys{"b", "c", "d", "e"}));
}

// Removing the member the walk stands at (or any other) is safe: the walk
// goes on at the member after it, which it has not passed.
TEST_F(DictionaryPrefTest, AWalkGoesOnAfterTheCurrentMemberIsRemoved) {
  DictionaryPref dict = dictionary(R"({"a":1,"b":2,"c":3,"d":4})");
  Keys visited;
  core::PrefData* out = nullptr;
  DictionaryPref::Iterator walk = dict.iterator();
  for (; !walk.atEnd(); walk.next()) {
    visited.push_back(walk.key());
    if (walk.key() == "b") {
      ASSERT_TRUE(dict.remove("b", out));
      EXPECT_EQ(walk.key(), "c");  // at the next key, which the walk has not passed
      ASSERT_TRUE(dict.remove("a", out));
    }
  }
  delete out;
  EXPECT_EQ(visited, (Keys{"a", "b", "c", "d"}));
  EXPECT_EQ(dict.keys(), (Keys{"c", "d"}));
}

// A walk that removes or renames (remove, setKey, add) each member it
// stands on visits every member once, and a member renamed to a key after
// the position once more, under its new key.
TEST_F(DictionaryPrefTest, AWalkThatRemovesOrRenamesEachMemberVisitsEveryMember) {
  struct Case {
    const char* name;
    // The new key of a member; the key itself to keep it, empty to remove it.
    std::string (*renamed)(const std::string& key);
    Keys visited;
    Keys left;
  };
  const Case cases[] = {
      {"removed", [](const std::string&) { return std::string(); }, {"a", "b", "c", "d", "e"}, {}},
      {"renamed to an earlier key",
       [](const std::string& key) { return key.size() == 1 ? "0" + key : key; },
       {"a", "b", "c", "d", "e"},
       {"0a", "0b", "0c", "0d", "0e"}},
      {"renamed to a later key",
       [](const std::string& key) { return key.size() == 1 ? key + "!" : key; },
       {"a", "a!", "b", "b!", "c", "c!", "d", "d!", "e", "e!"},
       {"a!", "b!", "c!", "d!", "e!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DictionaryPref dict = dictionary(R"({"a":1,"b":2,"c":3,"d":4,"e":5})");
    Keys visited;
    for (DictionaryPref::Iterator walk = dict.iterator(); !walk.atEnd(); walk.next()) {
      visited.push_back(walk.key());
      const std::string key = c.renamed(walk.key());
      if (key == walk.key()) continue;
      core::PrefData* out = nullptr;
      ASSERT_TRUE(dict.remove(walk.key(), out));
      std::unique_ptr<core::PrefData> removed(out);
      if (key.empty()) continue;
      removed->setKey(key);
      ASSERT_TRUE(dict.add(*removed));
    }
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(dict.keys(), c.left);
  }
}

// A walk that gives each member it stands on a new key (through a handle
// of the member, as a key migration does) visits every member once and
// ends, every member renamed, wherever the new key sorts.
TEST_F(DictionaryPrefTest, AWalkThatRenamesEachMemberInPlaceVisitsEachOnce) {
  struct Case {
    const char* name;
    std::string (*renamed)(const std::string& key);
    Keys left;
  };
  const Case cases[] = {
      {"suffixed", [](const std::string& key) { return key + "_v2"; }, {"a_v2", "b_v2", "c_v2"}},
      {"prefixed", [](const std::string& key) { return "v2." + key; }, {"v2.a", "v2.b", "v2.c"}},
      {"upper-cased (earlier)", [](const std::string& key) { return std::string(1, static_cast<char>(key[0] - 32)); },
       {"A", "B", "C"}},
      {"reversed", [](const std::string& key) { return std::string(1, static_cast<char>('c' - key[0] + 'x')); },
       {"x", "y", "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DictionaryPref dict = dictionary(R"({"a":1,"b":2,"c":3})");
    Keys visited;
    int steps = 0;
    for (DictionaryPref::Iterator walk = dict.iterator(); !walk.atEnd() && ++steps <= 10; walk.next()) {
      visited.push_back(walk.key());
      core::PrefData* out = nullptr;
      ASSERT_TRUE(dict.item(walk.key(), out));
      std::unique_ptr<core::PrefData> member(out);
      EXPECT_TRUE(member->setKey(c.renamed(walk.key())));
    }
    EXPECT_EQ(visited, (Keys{"a", "b", "c"}));
    EXPECT_EQ(dict.keys(), c.left);
    core::NumberPref found;
    EXPECT_TRUE(dict.getNumberPref(c.left[1], found));
    EXPECT_EQ(found.intValue(), 2);
  }
}

TEST_F(DictionaryPrefTest, AWalkKeepsTheDictionaryAlive) {
  DictionaryPref::Iterator walk(nullptr);
  {
    DictionaryPref dict = dictionary(R"({"x":1})");
    walk = dict.iterator();
  }
  ASSERT_FALSE(walk.atEnd());
  EXPECT_EQ(walk.key(), "x");
}

TEST_F(DictionaryPrefTest, AddOfAPresentKeyKeepsTheMember) {
  DictionaryPref dict = dictionary(R"({"a":1})");
  std::unique_ptr<core::PrefData> other(core::prefDataFromJSON("2"));
  other->setKey("a");
  EXPECT_FALSE(dict.add(*other));
  EXPECT_FALSE(dict.add(core::NumberPref()));
  EXPECT_EQ(dict.jsonText(), R"({"a":1})");
  other->setKey("b");
  EXPECT_TRUE(dict.add(*other));
  EXPECT_EQ(dict.jsonText(), R"({"a":1,"b":2})");
}

TEST_F(DictionaryPrefTest, ARemovedValueKeepsItsValueAndLeavesTheDictionary) {
  DictionaryPref dict = dictionary(R"({"a":1,"b":"x"})");
  core::PrefData* out = nullptr;
  ASSERT_TRUE(dict.remove("b", out));
  core::StringPref removed(*out);
  EXPECT_EQ(removed.value(), "x");
  EXPECT_EQ(removed.key(), "b");
  EXPECT_TRUE(removed.setValue("y"));
  EXPECT_EQ(dict.jsonText(), R"({"a":1})");
  EXPECT_EQ(dict.keys(), (Keys{"a"}));
  core::PrefData* previous = out;
  EXPECT_FALSE(dict.remove("b", out));
  EXPECT_EQ(out, previous);
  delete out;

  dict.removeAll();
  EXPECT_TRUE(dict.keys().empty());
  EXPECT_EQ(dict.jsonText(), "{}");
}

// A member that was taken out is gone: the answer says so also when no
// handle class takes it.
TEST_F(DictionaryPrefTest, ARemovedStyleComesBackAsItsStyleClass) {
  DictionaryPref dict = dictionary(R"({"dash":{"__ct":0,"__lens":[],"__off":0},"n":1})");
  core::PrefData* out = new core::BoolPref;  // deleted by remove
  ASSERT_TRUE(dict.remove("dash", out));
  EXPECT_NE(dynamic_cast<core::DashStylePref*>(out), nullptr);
  EXPECT_EQ(dict.keys(), (Keys{"n"}));
  delete out;
}

TEST_F(DictionaryPrefTest, ItemGivesTheMemberAsAHandleOfItsClass) {
  DictionaryPref dict = dictionary(R"({"list":[1],"opts":{"a":true},"n":3,"nothing":null})");
  core::PrefData* out = new core::BoolPref;  // deleted by the first item
  ASSERT_TRUE(dict.item("list", out));
  EXPECT_EQ(out->dataType(), core::PrefTypeArray);
  ASSERT_TRUE(dict.item("opts", out));
  EXPECT_NE(dynamic_cast<DictionaryPref*>(out), nullptr);
  core::PrefData* previous = out;
  EXPECT_FALSE(dict.item("nothing", out));
  EXPECT_FALSE(dict.item("absent", out));
  EXPECT_EQ(out, previous);
  delete out;
}

TEST_F(DictionaryPrefTest, TheConstructorTakesTheItemsThatHoldAValue) {
  std::unique_ptr<core::PrefData> flag(core::prefDataFromJSON("true"));
  flag->setKey("a");
  core::BoolPref a(*flag);
  core::StringPref empty;
  const core::PrefItems items{&a, nullptr, &empty};
  DictionaryPref opts(&items, "opts");
  EXPECT_EQ(opts.key(), "opts");
  EXPECT_EQ(opts.keys(), (Keys{"a"}));
  EXPECT_EQ(opts.dataType(), core::PrefTypeDictionary);
  core::BoolPref member;
  ASSERT_TRUE(opts.getBoolPref("a", member));
  EXPECT_TRUE(member == a);  // shared, not copied
}

TEST_F(DictionaryPrefTest, TypedOperationsGetOrAddByKey) {
  DictionaryPref dict = dictionary(R"({"n":3,"dash":{"__ct":0,"__lens":[],"__off":0}})");
  core::StringPref text;
  ASSERT_TRUE(dict.getOrAddStringPref("n", "default", text));  // stands alone
  EXPECT_EQ(text.value(), "default");
  core::NumberPref number;
  ASSERT_TRUE(dict.getNumberPref("n", number));
  EXPECT_EQ(number.intValue(), 3);

  // A stored dash style is no plain dictionary.
  DictionaryPref nested;
  EXPECT_FALSE(dict.getOrAddDictionaryPref("dash", nullptr, nested));
  EXPECT_FALSE(dict.getDictionaryPref("dash", nested));
  ASSERT_TRUE(dict.getOrAddDictionaryPref("inner", nullptr, nested));
  core::ArrayPref list;
  ASSERT_TRUE(nested.getOrAddArrayPref("list", nullptr, list));
  core::BoolPref flag;
  ASSERT_TRUE(list.getOrAddBoolPref(0, true, flag));
  ASSERT_TRUE(nested.getOrAddDoubleNumberPref("ratio", 0.5, number));
  EXPECT_EQ(dict.jsonText(),
            R"({"dash":{"__ct":0,"__lens":[],"__off":0},"inner":{"list":[true],"ratio":0.5},"n":3})");
  DictionaryPref again;
  ASSERT_TRUE(dict.getDictionaryPref("inner", again));
  EXPECT_TRUE(again == nested);
}

TEST_F(DictionaryPrefTest, EveryTypedOperationOfAnEmptyHandleAnswersFalse) {
  DictionaryPref empty(core::BoolPref{});
  core::ArrayPref array;
  core::BoolPref flag;
  DictionaryPref dict;
  core::NumberPref number;
  core::StringPref text;
  core::PrefData* out = nullptr;
  const core::__IntPrefData* before = flag.__record();
  EXPECT_FALSE(empty.getArrayPref("k", array));
  EXPECT_FALSE(empty.getOrAddArrayPref("k", nullptr, array));
  EXPECT_FALSE(empty.getBoolPref("k", flag));
  EXPECT_FALSE(empty.getOrAddBoolPref("k", true, flag));
  EXPECT_FALSE(empty.getDictionaryPref("k", dict));
  EXPECT_FALSE(empty.getOrAddDictionaryPref("k", nullptr, dict));
  EXPECT_FALSE(empty.getNumberPref("k", number));
  EXPECT_FALSE(empty.getOrAddIntNumberPref("k", 1, number));
  EXPECT_FALSE(empty.getOrAddDoubleNumberPref("k", 1.0, number));
  EXPECT_FALSE(empty.getStringPref("k", text));
  EXPECT_FALSE(empty.getOrAddStringPref("k", "x", text));
  EXPECT_FALSE(empty.add(flag));
  EXPECT_FALSE(empty.item("k", out));
  EXPECT_FALSE(empty.remove("k", out));
  empty.removeAll();
  EXPECT_EQ(flag.__record(), before);
  EXPECT_EQ(array.count(), 0u);
  EXPECT_TRUE(dict.keys().empty());
  EXPECT_EQ(out, nullptr);
}

TEST(DictionaryPrefWithoutRegistry, IsEmpty) {
  DictionaryPref* dict = new DictionaryPref(nullptr, "opts");
  EXPECT_TRUE(dict->isEmpty());
  qdntest::CoreRegistry registry;  // so that the record is released
  delete dict;
}

}  // namespace qdncoreDictionaryPrefTest
}  // namespace
