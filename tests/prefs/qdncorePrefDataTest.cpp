// Preference handles: the shared record, its registry, equality, and the
// factories that choose a handle's class from a stored value or JSON text.

#include "qdncorePrefData.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestCoreRegistry.h"
#include "qdnaipPersistent.h"
#include "qdncoreBoolPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"
#include "qdnjsonText.h"

namespace {
namespace qdncorePrefDataTest {

using namespace qdn;
using core::PrefData;
using core::PrefType;

// The stored layouts of the style values, as the style preferences write them.
struct StyleLayouts {
  // This colour is nested in the fill and the stroke below. The members are initialised in the
  // order they are declared, so each layout must stand after the ones it is built from.
  std::string artColor =
      R"({"__c1":0,"__c2":0,"__c3":0,"__c4":0,"__type":6,"__customFlags":1,"__customName":"","__customTint":1,"__customType":0})";
  std::string dash = R"({"__lens":[],"__ct":0,"__off":0})";
  // A map has the keys of its style with `Kn` added, and Booleans or nested maps as values, so the
  // two layouts share no key.
  std::string dashMap = R"({"__lensKn":[],"__ctKn":true,"__offKn":true})";
  std::string fill = R"({"__col":)" + artColor + R"(,"__oprnt":false})";
  std::string fillMap = R"({"__colKn":true,"__oprntKn":true})";
  // Holds `__col` and `__oprnt` just as a fill does, with the line's own keys added. That overlap
  // is why the order of the key tests matters.
  std::string stroke = R"({"__col":)" + artColor +
      R"(,"__oprnt":false,"__w":1,"__cap":100,"__jn":100,"__ml":4,"__dash":)" + dash + "}";
  std::string strokeMap =
      R"({"__colKn":true,"__oprntKn":true,"__wKn":true,"__capKn":true,"__jnKn":true,"__mlKn":true,"__dashKn":)" +
      dashMap + "}";
  // Nests a whole fill under `__f` and a whole stroke under `__s`, so neither one's keys appear at
  // the top level of a path.
  std::string path =
      R"({"__uf":true,"__us":true,"__eo":false,"__res":800,"__f":)" + fill + R"(,"__s":)" + stroke + "}";
  std::string pathMap = R"({"__ufKn":true,"__usKn":true,"__eoKn":true,"__resKn":true,"__fKn":)" + fillMap +
      R"(,"__sKn":)" + strokeMap + "}";
};
const StyleLayouts styles;

class PrefDataTest : public ::testing::Test {
 protected:
  qdntest::CoreRegistry registry;
  // The factory hands back a handle that the caller must delete, or null when it makes nothing, so
  // the result is wrapped at once.
  std::unique_ptr<PrefData> fromJSON(const std::string& text) {
    return std::unique_ptr<PrefData>(core::prefDataFromJSON(text));
  }
  // Counts the entries in the registry's list of preferences, so a test can see handles being
  // entered and removed.
  size_t registered() const { return registry.globals()->preferences.size(); }
};

TEST_F(PrefDataTest, TheJSONFactoryChoosesTheClassByTheValue) {
  struct Row {
    const char* name;
    std::string json;
    PrefType type;  // PrefTypeNone: nothing is made
  };
  const Row rows[] = {
      {"true", "true", core::PrefTypeBool},
      {"integer", "12", core::PrefTypeNumber},
      {"double", "-0.5", core::PrefTypeNumber},
      {"text", R"("Vorlane")", core::PrefTypeString},
      {"array of two numbers", "[1,2]", core::PrefTypeArray},
      {"object", R"({"a":[1]})", core::PrefTypeDictionary},
      {"null", "null", core::PrefTypeNone},
      {"malformed", R"({"a":)", core::PrefTypeNone},
      {"empty text", "", core::PrefTypeNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto made = fromJSON(row.json);
    // A null result is mapped to PrefTypeNone, so rows for which nothing is made go through the
    // same comparison as the others.
    EXPECT_EQ(made ? made->dataType() : core::PrefTypeNone, row.type);
    if (made) {
      EXPECT_EQ(made->key(), "");
    }
  }
  auto flag = fromJSON("true");
  // The cast proves the class itself and not just the type code, and stops the test before the
  // unchecked cast below if it is wrong.
  ASSERT_NE(dynamic_cast<core::BoolPref*>(flag.get()), nullptr);
  EXPECT_TRUE(static_cast<core::BoolPref*>(flag.get())->value());
}

// Every kind of stored value has its class: the factory's choice is the row
// of that class, and the handle made is of it.
TEST_F(PrefDataTest, TheFactoryChoosesAClassForEveryStoredKind) {
  struct Row {
    const char* name;
    std::string json;
    PrefType type;
  };
  // Some rows hold the keys of two kinds, and the order of the tests decides: `__abx` and `__aby`
  // win over `__x` and `__y`, and the dash map's keys win over the dash style's. An object short
  // of one key falls back to a dictionary.
  const Row rows[] = {
      {"array", "[1,true]", core::PrefTypeArray},
      {"artboard point", R"({"__abx":1,"__aby":2,"__x":3,"__y":4})", core::PrefTypeArtboardPoint},
      {"artboard rect", R"({"__aborigin":{"__abx":0,"__aby":0},"__absize":{"__w":1,"__h":1}})",
       core::PrefTypeArtboardRect},
      {"art colour", styles.artColor, core::PrefTypeArtColor},
      {"Boolean", "false", core::PrefTypeBool},
      {"colour", R"({"__r":1,"__g":0,"__b":0,"__o":1})", core::PrefTypeColor},
      {"dash style", styles.dash, core::PrefTypeDashStyle},
      {"dash style map", styles.dashMap, core::PrefTypeDashStyleMap},
      {"dash style with its map's keys", R"({"__ct":0,"__lens":[],"__off":0,"__ctKn":1,"__lensKn":1,"__offKn":1})",
       core::PrefTypeDashStyleMap},
      {"dictionary", R"({"a":1})", core::PrefTypeDictionary},
      {"half a dash style", R"({"__ct":0,"__lens":[]})", core::PrefTypeDictionary},
      {"fill style", styles.fill, core::PrefTypeFillStyle},
      {"fill style map", styles.fillMap, core::PrefTypeFillStyleMap},
      {"font", R"({"__face":"Sans","__size":12})", core::PrefTypeFont},
      {"matrix", R"({"__a":1,"__b":0,"__c":0,"__d":1,"__tx":0,"__ty":0})", core::PrefTypeTransformMatrix},
      {"number", "12", core::PrefTypeNumber},
      {"path style", styles.path, core::PrefTypePathStyle},
      {"path style map", styles.pathMap, core::PrefTypePathStyleMap},
      {"point", R"({"__x":1,"__y":2})", core::PrefTypePoint},
      {"rect", R"({"__origin":{"__x":0,"__y":0},"__size":{"__w":1,"__h":1}})", core::PrefTypeRect},
      {"size", R"({"__w":1,"__h":2})", core::PrefTypeSize},
      {"string", R"("x")", core::PrefTypeString},
      {"stroke style", styles.stroke, core::PrefTypeStrokeStyle},
      {"stroke style map", styles.strokeMap, core::PrefTypeStrokeStyleMap},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<plat::PersistentData> value(aip::wrapRecognisedNode(json::parse(row.json)));
    // Choosing the row only looks at the value, which `value` still owns. The row is checked first
    // and then the handle made from the same text, so a wrong choice can be told from a wrong
    // construction.
    const core::__PrefRow* chosen = core::__factoryRow(value.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->code, row.type);
    auto made = fromJSON(row.json);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->dataType(), row.type);
  }
}

TEST_F(PrefDataTest, TheFactoryTakesTheValueOverAndRegistersTheHandle) {
  // The new value is passed without being kept, because the factory takes ownership of it. The key
  // given to the string becomes the handle's key.
  std::unique_ptr<PrefData> made(core::prefDataFromPersistent(new plat::PersistentString("x", "name")));
  ASSERT_NE(dynamic_cast<core::StringPref*>(made.get()), nullptr);
  EXPECT_EQ(made->dataType(), core::PrefTypeString);
  EXPECT_EQ(made->key(), "name");
  EXPECT_EQ(made->jsonText(), R"("x")");
  EXPECT_EQ(registered(), 1u);
  // Deleting the only handle must also take its entry out of the registry.
  made.reset();
  EXPECT_EQ(registered(), 0u);

  // A null value is accepted and gives no handle.
  EXPECT_EQ(core::prefDataFromPersistent(nullptr), nullptr);
  // A value without a node, and one of a kind that has no class, are deleted.
  EXPECT_EQ(core::prefDataFromPersistent(new plat::PersistentData(nullptr, plat::kPersistentBoolCode)), nullptr);
  // 12345 is a type code that matches no class. The factory still owns the value it was passed, so
  // the test does not delete it.
  EXPECT_EQ(core::prefDataFromPersistent(new plat::PersistentData(json::newNode(json::kNullType, ""), 12345)),
            nullptr);
  // A dictionary of the platform layer is not the host bridge's.
  EXPECT_EQ(core::prefDataFromPersistent(new plat::PersistentDictionary()), nullptr);
  // None of the refused values above may leave an entry behind.
  EXPECT_EQ(registered(), 0u);
}

TEST_F(PrefDataTest, HandlesOverOneNodeAreEqualAndOutliveEachOther) {
  json::Node* node = json::newBoolNode("on", true);
  // Each wrapper takes over one reference to the node, so one is retained for each. The test's own
  // is released below, and the node then lives by the two wrappers.
  std::unique_ptr<PrefData> first(core::prefDataFromPersistent(new plat::PersistentBool(json::retainNode(node))));
  std::unique_ptr<PrefData> second(core::prefDataFromPersistent(new plat::PersistentBool(json::retainNode(node))));
  json::releaseNode(node);
  // The records differ but the handles are equal: equality goes by the node and not by the record.
  EXPECT_NE(first->__record(), second->__record());
  EXPECT_TRUE(*first == *second);
  EXPECT_FALSE(*first != *second);

  core::BoolPref empty, otherEmpty;
  // Two empty handles are equal to each other, but an empty one is not equal to a handle with a
  // value, whichever side it stands on.
  EXPECT_TRUE(empty == otherEmpty);
  EXPECT_FALSE(empty == *first);
  EXPECT_FALSE(*first == empty);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.dataType(), core::PrefTypeNone);
  EXPECT_EQ(empty.jsonText(), "");
  EXPECT_EQ(empty.key(), "");
  EXPECT_EQ(empty.persistentData(), nullptr);
  // Without a node there is nowhere to keep a key, so the call does nothing and the key stays "".
  empty.setKey("x");
  EXPECT_EQ(empty.key(), "");

  // Deleting one handle must leave the node usable through the other. The write through `left`
  // then shows in `second`.
  first.reset();
  core::BoolPref left(*second);
  EXPECT_TRUE(left.value());
  EXPECT_TRUE(left.setValue(false));
  EXPECT_EQ(second->jsonText(), "false");
}

TEST_F(PrefDataTest, CopiesAndAssignmentShareOneRecord) {
  std::unique_ptr<PrefData> made(fromJSON("3"));
  core::NumberPref copy(*made);
  EXPECT_EQ(copy.__record(), made->__record());
  // Copying shares the record and adds one to its count: one for `made` and one for `copy`.
  EXPECT_EQ(copy.__record()->refCount, 2);

  core::NumberPref assigned;
  assigned = copy;
  EXPECT_EQ(assigned.__record(), made->__record());
  EXPECT_EQ(made->__record()->refCount, 3);
  // Self-assignment must leave the count at 3, both through the operator and through assign.
  // Releasing the old record before taking the new one could destroy it.
  assigned = assigned;
  assigned.assign(assigned);
  EXPECT_EQ(made->__record()->refCount, 3);

  std::unique_ptr<PrefData> cloned(copy.clone());
  ASSERT_NE(dynamic_cast<core::NumberPref*>(cloned.get()), nullptr);
  // A clone is one more handle on the same record, not a copy of the stored value, so the count
  // goes from 3 to 4.
  EXPECT_EQ(made->__record()->refCount, 4);

  // A handle of another class shares the record but reads as empty.
  core::StringPref text(*made);
  // The type is that of the stored number, while the typed read and write follow the handle's
  // class and so give "" and false.
  EXPECT_EQ(text.dataType(), core::PrefTypeNumber);
  EXPECT_EQ(text.value(), "");
  EXPECT_FALSE(text.setValue("x"));
  EXPECT_EQ(made->jsonText(), "3");
}

TEST_F(PrefDataTest, SetKeyRenamesTheNodeAndFilesItUnderTheNewKey) {
  json::Node* root = json::parse(R"({"old":1})");
  // The dictionary gets its own reference, because `root` is used again below to write the text
  // and is released at the end.
  aip::PersistentDictionary dict(json::retainNode(root));
  std::unique_ptr<PrefData> member(core::prefDataFromPersistent(dict.item("old")));
  member->setKey("new");
  EXPECT_EQ(member->key(), "new");
  // The result of item belongs to the caller, so even the expected null is taken into a
  // unique_ptr.
  EXPECT_EQ(std::unique_ptr<plat::PersistentData>(dict.item("old")), nullptr);
  std::unique_ptr<plat::PersistentData> found(dict.item("new"));
  EXPECT_NE(found, nullptr);
  // Exactly one member is left, so the node was moved to the new key and not copied under it.
  EXPECT_EQ(json::write(root, false, 0), R"({"new":1})");
  json::releaseNode(root);
}

// Without the registry chain (after the plug-in's shutdown) handles are
// still made but neither registered nor shared by assignment.
TEST(PrefDataWithoutRegistry, HandlesAreMadeButNotRegisteredNorShared) {
  // A plain TEST is used because the fixture would set up the registry that has to be absent here.
  std::unique_ptr<PrefData> made(core::prefDataFromJSON("true"));
  ASSERT_NE(made, nullptr);
  auto other = std::make_unique<core::BoolPref>();
  // The cast selects the operator= that takes a PrefData. Without a registry it leaves `other`
  // with its own record, and the count of `made` stays 1.
  static_cast<PrefData&>(*other) = *made;
  EXPECT_NE(other->__record(), made->__record());
  EXPECT_EQ(made->__record()->refCount, 1);
  // Their records are released once a chain is there again.
  qdntest::CoreRegistry registry;
  // A registry that starts later does not pick up handles made before it.
  EXPECT_EQ(registry.globals()->preferences.size(), 0u);
  // `registry` was declared last and would be destroyed first, so both handles are released by
  // hand while it still exists.
  made.reset();
  other.reset();
}

// Stored style layouts are told apart by their keys; the stroke tests come
// before the fill tests because a stroke holds a fill's keys too.
TEST_F(PrefDataTest, StyleKeyTestsLookAtTheKeysPresent) {
  const std::string& artColor = styles.artColor;
  const std::string &dash = styles.dash, &dashMap = styles.dashMap, &fill = styles.fill, &fillMap = styles.fillMap;
  const std::string &stroke = styles.stroke, &strokeMap = styles.strokeMap, &path = styles.path,
                    &pathMap = styles.pathMap;
  // All the key tests have this one signature, so a row can hold any of them and the same layout
  // can be put to several.
  typedef bool (*Test)(aip::PersistentDictionary*);
  struct Row {
    const char* name;
    std::string json;
    Test test;
    bool passes;
  };
  // A key must be present with a fitting value: a null `__ct`, a number for `__col` or `__dash`,
  // or a plain r, g, b colour in place of an art colour each fail. A stroke passes the fill test
  // as well, so testing for fills first would take strokes for fills. A path map has its fill map
  // nested under `__fKn`, so it is not itself taken for one.
  const Row rows[] = {
      {"dash", dash, core::__isDashStyleDict, true},
      {"dash short of a key", R"({"__ct":0,"__lens":[]})", core::__isDashStyleDict, false},
      {"dash with a null count", R"({"__lens":[],"__ct":null,"__off":0})", core::__isDashStyleDict, false},
      {"dash map", dashMap, core::__isDashStyleMapDict, true},
      {"fill", fill, core::__isFillStyleDict, true},
      {"fill with a number colour", R"({"__col":1,"__oprnt":false})", core::__isFillStyleDict, false},
      {"fill with a plain colour", R"({"__col":{"__r":0,"__g":0,"__b":0,"__o":1},"__oprnt":false})",
       core::__isFillStyleDict, false},
      {"fill map", fillMap, core::__isFillStyleMapDict, true},
      {"stroke", stroke, core::__isStrokeStyleDict, true},
      {"stroke holds a fill", stroke, core::__isFillStyleDict, true},
      {"stroke with a number dash", R"({"__col":)" + artColor +
                                        R"(,"__oprnt":false,"__w":1,"__cap":100,"__jn":100,"__ml":4,"__dash":1})",
       core::__isStrokeStyleDict, false},
      {"stroke map", strokeMap, core::__isStrokeStyleMapDict, true},
      {"path", path, core::__isPathStyleDict, true},
      {"path map", pathMap, core::__isPathStyleMapDict, true},
      {"path map is no fill map", pathMap, core::__isFillStyleMapDict, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    aip::PersistentDictionary dict(json::parse(row.json));
    EXPECT_EQ(row.test(&dict), row.passes);
    // The tests must accept a null dictionary and answer false, including those that pass for the
    // row's layout.
    EXPECT_FALSE(row.test(nullptr));
  }
}

}  // namespace qdncorePrefDataTest
}  // namespace
