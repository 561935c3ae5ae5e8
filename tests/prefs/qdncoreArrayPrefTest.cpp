// The array preference: its elements and its typed operations by index.

#include "qdncoreArrayPref.h"
#include "qdncoreStylePrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qdnTestCoreRegistry.h"
#include "qdncoreBoolPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"

namespace {
namespace qdncoreArrayPrefTest {

using namespace qdn;
using core::ArrayPref;

// Checks the array handle mostly through its JSON text: a test parses an array, changes it by
// index, then compares the text or reads the element again through a second handle. Handles got
// from an array share its elements, so a write through one shows in the array. Refused operations
// answer false and leave the caller's out argument as it was, which many tests check by keeping
// the old pointer. The fixture holds a registry around each test body; the last test does without
// it to control when the registry appears.
class ArrayPrefTest : public ::testing::Test {
 protected:
  // An array holding the JSON array.
  static ArrayPref array(const std::string& json) {
    // The returned handle is built before this temporary one is deleted, and it keeps the array
    // usable on its own.
    std::unique_ptr<core::PrefData> made(core::prefDataFromJSON(json));
    return ArrayPref(*made);
  }
  // A value of the JSON text, not in any array.
  static std::unique_ptr<core::PrefData> value(const std::string& json) {
    return std::unique_ptr<core::PrefData>(core::prefDataFromJSON(json));
  }
  // A member outlives the locals of the test body, so the handles there are gone before the
  // registry is.
  qdntest::CoreRegistry registry;
};

// The insert form of get-or-add puts the new value in front of an element of
// another kind, or at the end.
TEST_F(ArrayPrefTest, GetOrAddInsertsAtTheIndexWhenItHoldsAnotherKind) {
  struct Row {
    uint32_t index;
    const char* after;
  };
  for (const Row& row : {Row{0, "[true,7]"}, Row{1, "[7,true]"}}) {
    SCOPED_TRACE(row.index);
    ArrayPref numbers = array("[7]");
    core::BoolPref flag;
    ASSERT_TRUE(numbers.getOrAddBoolPref(row.index, true, flag));
    EXPECT_EQ(numbers.jsonText(), row.after);
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(flag.key(), "");
    EXPECT_TRUE(flag.setValue(false));  // bound to the new element
    // A second handle read from the array shows that false reached the stored element.
    core::BoolPref stored;
    ASSERT_TRUE(numbers.getBoolPref(row.index, stored));
    EXPECT_FALSE(stored.value());
  }
}

TEST_F(ArrayPrefTest, GetOrAddGivesAnElementOfTheKind) {
  ArrayPref numbers = array("[7]");
  core::NumberPref number;
  // Index 0 already holds a number, so the default 1 is not used and 7 is read.
  ASSERT_TRUE(numbers.getOrAddIntNumberPref(0, 1, number));
  EXPECT_EQ(number.intValue(), 7);
  EXPECT_EQ(numbers.jsonText(), "[7]");
}

// A new value past the end would be in no array: the answer is false and the
// caller's handle stays as it was.
TEST_F(ArrayPrefTest, GetOrAddPastTheEndAnswersFalse) {
  ArrayPref numbers = array("[7]");
  core::StringPref text;
  // Index 1 equals the count of [7], so this appends. The count is then 2, which puts index 3
  // below past the end.
  ASSERT_TRUE(numbers.getOrAddStringPref(1, "kept", text));
  // Comparing records shows that the handle was not rebound, which an equal value alone would not
  // prove.
  const core::__IntPrefData* before = text.__record();
  EXPECT_FALSE(numbers.getOrAddStringPref(3, "x", text));
  core::ArrayPref list;
  EXPECT_FALSE(numbers.getOrAddArrayPref(3, nullptr, list));
  EXPECT_TRUE(list.isEmpty() || list.count() == 0);
  EXPECT_EQ(text.__record(), before);
  EXPECT_EQ(text.value(), "kept");
  EXPECT_EQ(numbers.jsonText(), R"([7,"kept"])");
}

TEST_F(ArrayPrefTest, AGetOfAnotherKindLeavesTheHandleAlone) {
  ArrayPref numbers = array("[7,true]");
  core::BoolPref flag;
  // Bound to a real element first, so that the two failing gets (a number at 0, nothing at 2) have
  // a binding they could lose.
  ASSERT_TRUE(numbers.getBoolPref(1, flag));
  const core::__IntPrefData* before = flag.__record();
  EXPECT_FALSE(numbers.getBoolPref(0, flag));
  EXPECT_FALSE(numbers.getBoolPref(2, flag));
  EXPECT_EQ(flag.__record(), before);
  EXPECT_TRUE(flag.value());
}

TEST_F(ArrayPrefTest, ItemHandsOverANewHandleAndDeletesTheOldOne) {
  ArrayPref numbers = array("[3]");
  core::PrefData* out = new core::BoolPref;  // deleted by item
  ASSERT_TRUE(numbers.item(0, out));
  // The class of the new handle follows the stored kind, not the BoolPref that was passed in.
  core::NumberPref* number = dynamic_cast<core::NumberPref*>(out);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->intValue(), 3);
  EXPECT_TRUE(number->setInt(4));
  EXPECT_EQ(numbers.jsonText(), "[4]");
  // A failed call neither deletes nor replaces the handle, so the caller still owns it and deletes
  // it once.
  core::PrefData* previous = out;
  EXPECT_FALSE(numbers.item(1, out));
  EXPECT_EQ(out, previous);
  delete out;
}

TEST_F(ArrayPrefTest, InsertAtTheCountAppendsAndPastItChangesNothing) {
  ArrayPref list = array("[1,2]");
  auto three = value("3");
  auto four = value("4");
  // The count is 2 here, giving [1,2,3]. The next line then asks for index 4 with a count of 3 and
  // is refused.
  EXPECT_TRUE(list.insertAt(list.count(), *three));
  EXPECT_FALSE(list.insertAt(list.count() + 1, *four));
  EXPECT_TRUE(list.insertAt(0, *four));
  // Index 0 is valid; the refusal comes from the handle, which holds no value to insert.
  EXPECT_FALSE(list.insertAt(0, core::NumberPref()));
  EXPECT_EQ(list.jsonText(), "[4,1,2,3]");
  EXPECT_EQ(list.count(), 4u);
}

TEST_F(ArrayPrefTest, RemovingHandsTheElementOver) {
  ArrayPref list = array(R"([1,"two",true])");
  core::PrefData* out = nullptr;
  ASSERT_TRUE(list.removeAt(1, out));
  EXPECT_EQ(out->jsonText(), R"("two")");
  ASSERT_TRUE(list.removeLast(out));
  EXPECT_EQ(out->dataType(), core::PrefTypeBool);
  // Only [1] is left, so index 1 equals the count. An insert would accept that index, a removal
  // does not.
  EXPECT_FALSE(list.removeAt(1, out));
  EXPECT_EQ(list.jsonText(), "[1]");
  list.removeAll();
  EXPECT_EQ(list.count(), 0u);
  core::PrefData* previous = out;
  EXPECT_FALSE(list.removeLast(out));  // an empty array
  EXPECT_EQ(out, previous);
  delete out;
}

TEST_F(ArrayPrefTest, ARemovedStyleComesBackAsItsStyleClass) {
  ArrayPref list = array(R"([1,{"__ct":0,"__lens":[],"__off":0}])");
  core::PrefData* out = nullptr;
  ASSERT_TRUE(list.removeLast(out));
  EXPECT_NE(dynamic_cast<core::DashStylePref*>(out), nullptr);
  EXPECT_EQ(list.jsonText(), "[1]");
  delete out;
}

TEST_F(ArrayPrefTest, AddAppendsTheValueItself) {
  ArrayPref list;
  auto flag = value("false");
  EXPECT_TRUE(list.add(*flag));
  EXPECT_FALSE(list.add(core::BoolPref()));
  core::BoolPref element;
  ASSERT_TRUE(list.getBoolPref(0, element));
  // Equality here means the same stored value, not a copy that reads alike.
  EXPECT_TRUE(element == *flag);
  EXPECT_EQ(list.jsonText(), "[false]");
}

TEST_F(ArrayPrefTest, TheConstructorTakesTheItemsInOrder) {
  auto one = value("1");
  auto text = value(R"("a")");
  core::StringPref empty;
  // The null pointer and the handle without a value are skipped, so four items give two elements.
  const core::PrefItems items{one.get(), nullptr, &empty, text.get()};
  ArrayPref list(&items, "list");
  EXPECT_EQ(list.key(), "list");
  EXPECT_EQ(list.dataType(), core::PrefTypeArray);
  EXPECT_EQ(list.jsonText(), R"([1,"a"])");
}

TEST_F(ArrayPrefTest, NestedContainersByIndex) {
  ArrayPref list;
  core::DictionaryPref dict;
  ASSERT_TRUE(list.getOrAddDictionaryPref(0, nullptr, dict));
  core::ArrayPref inner;
  ASSERT_TRUE(list.getOrAddArrayPref(1, nullptr, inner));
  core::NumberPref number;
  // Both containers are filled after they were stored, so their members appear in the list's text
  // only because the handles are live.
  ASSERT_TRUE(inner.getOrAddDoubleNumberPref(0, 2.5, number));
  ASSERT_TRUE(dict.getOrAddIntNumberPref("n", 1, number));
  EXPECT_EQ(list.jsonText(), R"([{"n":1},[2.5]])");
  core::DictionaryPref again;
  ASSERT_TRUE(list.getDictionaryPref(0, again));
  EXPECT_TRUE(again == dict);
  EXPECT_FALSE(list.getArrayPref(0, inner));
  // A stored dash style is no plain dictionary, and get-or-add inserts none
  // in front of it.
  ArrayPref styles = array(R"([{"__ct":0,"__lens":[],"__off":0}])");
  EXPECT_FALSE(styles.getDictionaryPref(0, dict));
  EXPECT_FALSE(styles.getOrAddDictionaryPref(0, nullptr, dict));
  EXPECT_EQ(styles.count(), 1u);
}

TEST_F(ArrayPrefTest, AHandleWithoutAnArrayAnswersNeutrally) {
  // Built from a handle without a value, since a default ArrayPref made under a registry is a
  // usable empty array. The braces keep this from being parsed as a function declaration.
  ArrayPref empty{core::BoolPref()};
  ArrayPref ofAnotherKind{*value("1")};
  for (ArrayPref* handle : {&empty, &ofAnotherKind}) {
    core::BoolPref flag;
    core::PrefData* out = nullptr;
    EXPECT_EQ(handle->count(), 0u);
    EXPECT_FALSE(handle->add(*value("true")));
    EXPECT_FALSE(handle->insertAt(0, *value("true")));
    EXPECT_FALSE(handle->item(0, out));
    EXPECT_FALSE(handle->removeLast(out));
    EXPECT_FALSE(handle->removeAt(0, out));
    handle->removeAll();
    EXPECT_FALSE(handle->getBoolPref(0, flag));
    EXPECT_FALSE(handle->getOrAddBoolPref(0, true, flag));
    EXPECT_TRUE(flag.isEmpty());
    EXPECT_EQ(out, nullptr);
  }
}

TEST(ArrayPrefWithoutRegistry, IsEmpty) {
  // On the heap so that it can be deleted while the registry, created later, still exists; a local
  // would be destroyed after it.
  ArrayPref* list = new ArrayPref;
  EXPECT_TRUE(list->isEmpty());
  EXPECT_EQ(list->count(), 0u);
  qdntest::CoreRegistry registry;  // so that the record is released
  auto flag = std::unique_ptr<core::PrefData>(core::prefDataFromJSON("true"));
  // A registry that appears later does not give the empty handle an array.
  EXPECT_FALSE(list->add(*flag));
  delete list;
}

}  // namespace qdncoreArrayPrefTest
}  // namespace
