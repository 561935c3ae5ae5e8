// The persistent data tree: typed wrappers, lookups, get-or-add and
// versioned data over JSON nodes.

#include "qdnplatPersistentData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnTestRefusedAllocation.h"
#include "qdnTestSlots.h"
#include "qdnjsonText.h"

namespace {
namespace qdnplatPersistentDataTest {

using namespace qdn::plat;
using qdn::json::Node;

// A wrapper over the tree parsed from the text.
template <class Wrapper>
std::unique_ptr<Wrapper> over(const std::string& text) {
  // The wrapper takes over the reference that parse returns, so nothing is released here.
  return std::make_unique<Wrapper>(qdn::json::parse(text));
}

// The compact text of the wrapper's node.
std::string text(const PersistentData& data) {
  // node() hands out a reference of its own, which is given back once the text has been written;
  // the wrapper keeps its hold.
  Node* node = data.node();
  const std::string out = qdn::json::write(node, false, 0);
  qdn::json::releaseNode(node);
  return out;
}

TEST(PersistentData, ItemWrapsEachJsonTypeInItsClass) {
  // One member of each JSON type. The null one has no wrapper class, so item() answers for "z"
  // just as it does for a key that is missing.
  auto dictionary = over<PersistentDictionary>(R"({"a":[],"b":true,"d":{},"n":1.5,"s":"x","z":null})");
  struct Row {
    const char* key;
    int32_t code;
  };
  for (const Row& row : {Row{"a", kPersistentArrayCode}, Row{"b", kPersistentBoolCode},
                         Row{"d", kPersistentDictionaryCode}, Row{"n", kPersistentNumberCode},
                         Row{"s", kPersistentStringCode}}) {
    SCOPED_TRACE(row.key);
    // Each lookup makes a new wrapper that belongs to the caller, hence the unique_ptr around this
    // and the other getters' answers.
    std::unique_ptr<PersistentData> item(dictionary->item(row.key));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->typeCode(), row.code);
    EXPECT_EQ(item->key(), row.key);
  }
  EXPECT_EQ(dictionary->item("z"), nullptr);
  EXPECT_EQ(dictionary->item("missing"), nullptr);
}

TEST(PersistentData, TypedGettersAnswerOnlyForTheirKind) {
  auto dictionary = over<PersistentDictionary>(R"({"a":[],"b":true,"d":{},"n":1,"s":"x","z":null})");
  for (const char* key : {"a", "b", "d", "n", "s", "z", "missing"}) {
    SCOPED_TRACE(key);
    // A std::string, so that the comparisons below compare characters and not the addresses of
    // literals.
    const std::string k = key;
    // All five getters are asked for each of the seven keys: of the 35 answers just five may be a
    // wrapper, one for each kind.
    std::unique_ptr<PersistentData> array(dictionary->getArray(key));
    std::unique_ptr<PersistentData> flag(dictionary->getBool(key));
    std::unique_ptr<PersistentData> inner(dictionary->getDictionary(key));
    std::unique_ptr<PersistentData> number(dictionary->getNumber(key));
    std::unique_ptr<PersistentData> string(dictionary->getString(key));
    EXPECT_EQ(array != nullptr, k == "a");
    EXPECT_EQ(flag != nullptr, k == "b");
    EXPECT_EQ(inner != nullptr, k == "d");
    EXPECT_EQ(number != nullptr, k == "n");
    EXPECT_EQ(string != nullptr, k == "s");
  }
}

TEST(PersistentData, GetOrAddOfAnotherKindStandsAlone) {
  auto dictionary = over<PersistentDictionary>(R"({"k":"text"})");
  EXPECT_EQ(dictionary->getNumber("k"), nullptr);
  // The key is taken by a string, so the caller gets a number holding the default 5 that belongs
  // to no dictionary. Setting it to 6 works on that number alone, and the stored "text" stays.
  std::unique_ptr<PersistentNumber> number(dictionary->getOrAddInt("k", 5));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->intValue(), 5);
  EXPECT_TRUE(number->setInt(6));
  std::unique_ptr<PersistentString> stored(dictionary->getString("k"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->value(), "text");
  EXPECT_EQ(text(*dictionary), R"({"k":"text"})");
}

TEST(PersistentData, GetOrAddStoresANewValueOrReturnsTheStoredOne) {
  PersistentDictionary dictionary;
  // Deleting the returned wrapper gives up the caller's hold only; the value it added stays in the
  // dictionary, as the text below shows.
  delete dictionary.getOrAddInt("i", 3);
  delete dictionary.getOrAddDouble("d", 2.5);
  delete dictionary.getOrAddBool("b", true);
  delete dictionary.getOrAddString("s", "x");
  delete dictionary.getOrAddArray("a");
  delete dictionary.getOrAddDictionary("o");
  // The members were added in the order i, d, b, s, a, o and are written sorted by key.
  EXPECT_EQ(text(dictionary), R"({"a":[],"b":true,"d":2.5,"i":3,"o":{},"s":"x"})");
  // Stored values win over the defaults, whatever their representation.
  std::unique_ptr<PersistentNumber> asDouble(dictionary.getOrAddDouble("i", 9.5));
  // The integer 3 is found under "i" and read as 3.0; the default 9.5 is not used, and no second
  // member appears.
  EXPECT_EQ(asDouble->doubleValue(), 3.0);
  std::unique_ptr<PersistentString> string(dictionary.getOrAddString("s", "y"));
  EXPECT_EQ(string->value(), "x");
  // Both wrappers view one node, so a change through this one is read through the next one
  // fetched.
  EXPECT_TRUE(string->setValue("changed"));
  std::unique_ptr<PersistentString> again(dictionary.getString("s"));
  EXPECT_EQ(again->value(), "changed");
}

TEST(PersistentData, AJsonNullMemberIsNeitherFoundNorRemoved) {
  auto dictionary = over<PersistentDictionary>(R"({"z":null})");
  // The member is in the tree and is written, yet lookups and removal treat it as absent. A null
  // answer from remove() therefore does not prove that the key is free of any member.
  EXPECT_EQ(dictionary->item("z"), nullptr);
  EXPECT_EQ(dictionary->getBool("z"), nullptr);
  EXPECT_EQ(dictionary->remove("z"), nullptr);
  EXPECT_EQ(text(*dictionary), R"({"z":null})");
}

TEST(PersistentData, RemoveTakesTheMemberOutAndTheWrapperKeepsIt) {
  auto dictionary = over<PersistentDictionary>(R"({"a":1,"b":2})");
  std::unique_ptr<PersistentData> removed(dictionary->remove("a"));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(text(*dictionary), R"({"b":2})");
  // The cast relies on the member having been parsed as a number. The wrapper holds the node by
  // itself, so the value 1 outlives its place in the dictionary.
  EXPECT_EQ(static_cast<PersistentNumber*>(removed.get())->intValue(), 1);
  EXPECT_EQ(dictionary->remove("a"), nullptr);
}

TEST(PersistentData, AddKeepsTheFirstMemberUnderAKey) {
  PersistentDictionary dictionary;
  // The explicit int64_t picks the integer constructor; the class can be made from a double as
  // well.
  PersistentNumber first(int64_t{1}, "k");
  PersistentString second("two", "k");
  EXPECT_TRUE(dictionary.add(&first));
  // The key alone decides: a string is refused because "k" is taken, though the member there is a
  // number.
  EXPECT_FALSE(dictionary.add(&second));
  EXPECT_FALSE(dictionary.add(nullptr));
  // Adding the dictionary to itself would make a tree that contains itself, so it is refused like
  // a null item.
  EXPECT_FALSE(dictionary.add(&dictionary));
  EXPECT_EQ(text(dictionary), R"({"k":1})");
  // The item wrapper views the stored node.
  EXPECT_TRUE(first.setInt(7));
  EXPECT_EQ(text(dictionary), R"({"k":7})");
}

TEST(PersistentData, InitialItemsAreSharedFirstKeyWinsNullSkipped) {
  // The flag and the string share the key "k" on purpose. The dictionary keeps the first of them,
  // while the array, which does not go by keys, takes both.
  PersistentBool flag(true, "k");
  PersistentString string("s", "k");
  PersistentNumber number(int64_t{4}, "n");
  PersistentItems items;
  items.push_back(&flag);
  items.push_back(nullptr);
  items.push_back(&string);
  items.push_back(&number);
  PersistentDictionary dictionary(&items, "outer");
  EXPECT_EQ(dictionary.key(), "outer");
  EXPECT_EQ(text(dictionary), R"({"k":true,"n":4})");
  PersistentArray array(&items);
  EXPECT_EQ(text(array), R"([true,"s",4])");
  // The dictionary and the array hold the same number node, not copies of it, so one change shows
  // in the texts of both.
  EXPECT_TRUE(number.setInt(5));
  EXPECT_EQ(text(dictionary), R"({"k":true,"n":5})");
  EXPECT_EQ(text(array), R"([true,"s",5])");
}

TEST(PersistentData, NumbersKeepTheirRepresentationAndAreSanitised) {
  struct Row {
    const char* name;
    double in;
    double stored;
  };
  // JSON has no way to write NaN or an infinity. NaN is stored as 0, and an infinity as the
  // largest finite double of its sign.
  const double inf = std::numeric_limits<double>::infinity();
  for (const Row& row : {Row{"NaN", std::nan(""), 0.0}, Row{"+inf", inf, DBL_MAX}, Row{"-inf", -inf, -DBL_MAX},
                         Row{"2.5", 2.5, 2.5}}) {
    SCOPED_TRACE(row.name);
    PersistentNumber made(row.in);
    EXPECT_EQ(made.doubleValue(), row.stored);
    // Starts as an integer, so that setDouble must change the representation too: 2.5 has to come
    // back as 2.5 and not as a whole number.
    PersistentNumber set(int64_t{0});
    EXPECT_TRUE(set.setDouble(row.in));
    EXPECT_EQ(set.doubleValue(), row.stored);
  }
  PersistentNumber half(2.5);
  // A half rounds away from zero here: 2.5 gives 3, where cutting would give 2 and so would
  // rounding halves to the even neighbour.
  EXPECT_EQ(half.intValue(), 3);
  // 2 to the 60th lies beyond 2 to the 53rd, up to which a double holds every whole number. The
  // integer must come back exactly and be written with all its 19 digits, without an exponent.
  PersistentNumber integer(int64_t{1} << 60);
  EXPECT_EQ(integer.intValue(), int64_t{1} << 60);
  EXPECT_EQ(text(integer), "1152921504606846976");
}

TEST(PersistentData, SettersOfTheWrongTypeChangeNothing) {
  auto dictionary = over<PersistentDictionary>(R"({"s":"x","n":1,"b":true})");
  Node* root = dictionary->node();
  // Wrappers made directly over a node do not have its kind checked on the way in, so each of
  // these three sits on a node of another kind and its setter has to refuse. Each takes over the
  // reference that member() returned.
  PersistentNumber overString(root->member("s"));
  PersistentBool overNumber(root->member("n"));
  PersistentString overBool(root->member("b"));
  // Only the reference to the object itself is still held here; the members' references went to
  // the wrappers.
  qdn::json::releaseNode(root);
  EXPECT_FALSE(overString.setInt(3));
  EXPECT_FALSE(overNumber.setValue(false));
  EXPECT_FALSE(overBool.setValue("y"));
  // Reading is more lenient than writing: a Boolean read as a string gives its JSON text. It also
  // shows that the refused "y" left the value alone.
  EXPECT_EQ(overBool.value(), "true");
}

TEST(PersistentData, KeysAreTheNodesKeys) {
  PersistentDictionary dictionary;
  // The wrapper and the dictionary share the node, so the rename below reaches the dictionary
  // without any call on it.
  std::unique_ptr<PersistentBool> flag(dictionary.getOrAddBool("old", true));
  flag->setKey("new");
  EXPECT_EQ(flag->key(), "new");
  // The dictionary files the member under its new key and writes it.
  std::unique_ptr<PersistentBool> found(dictionary.getBool("new"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(dictionary.getBool("old"), nullptr);
  EXPECT_EQ(text(dictionary), R"({"new":true})");
}

// No member is renamed to the key of another, so that the dictionary writes
// each key once and a load reads every value.
TEST(PersistentData, NoTwoMembersAreRenamedToOneKey) {
  PersistentDictionary dictionary;
  std::unique_ptr<PersistentBool> a(dictionary.getOrAddBool("a", true));
  std::unique_ptr<PersistentNumber> b(dictionary.getOrAddInt("b", 1));
  a->setKey("x");
  // "x" already belongs to the first member, so this rename has no effect and the second member
  // stays under "b".
  b->setKey("x");
  EXPECT_EQ(a->key(), "x");
  EXPECT_EQ(b->key(), "b");
  const std::string written = text(dictionary);
  EXPECT_EQ(written, R"({"b":1,"x":true})");
  // Reading the text back shows that both values survive; with one key written twice, one value
  // could hide the other.
  PersistentDictionary reloaded(qdn::json::parse(written));
  std::unique_ptr<PersistentNumber> number(reloaded.getNumber("b"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->intValue(), 1);
}

// A setting renamed, then each way to get, add, find and remove under
// either key: the value the setting held is kept under the new key (found
// there, never replaced by a default or a second member), removed under it,
// and read back so from the written text.
TEST(PersistentData, ARenamedMemberIsFoundAddedAndRemovedUnderItsNewKey) {
  // One way to use the dictionary after the rename, with what it should answer and the text the
  // dictionary should then have.
  struct Road {
    const char* name;
    // Done on the dictionary after the rename; answers what the road
    // answered, as text ("null" for none).
    std::function<std::string(PersistentDictionary&)> take;
    const char* answer;
    const char* written;
  };
  // Takes ownership of the wrapper a road returned and frees it on the way out. A null pointer
  // passes through the dynamic_cast as null and reads as "null"; a wrapper that is not a string
  // reads as "another kind", so a wrong type cannot pass for a missing member.
  auto valueOf = [](PersistentData* data) {
    std::unique_ptr<PersistentData> held(data);
    auto* string = dynamic_cast<PersistentString*>(data);
    return string ? string->value() : std::string(data ? "another kind" : "null");
  };
  const Road roads[] = {
      {"get-or-add under the new key", [&](PersistentDictionary& d) { return valueOf(d.getOrAddString("new", "default")); },
       "kept", R"({"new":"kept"})"},
      {"get-or-add under the old key",
       [&](PersistentDictionary& d) { return valueOf(d.getOrAddString("old", "default")); }, "default",
       R"({"new":"kept","old":"default"})"},
      {"add under the new key",
       [&](PersistentDictionary& d) {
         // Its key is the setting's new one. Were members still filed under the key they were
         // added with, this would be taken and "new" would be written twice.
         PersistentString second("default", "new");
         return std::string(d.add(&second) ? "added" : "refused");
       },
       "refused", R"({"new":"kept"})"},
      {"get under the new key", [&](PersistentDictionary& d) { return valueOf(d.getString("new")); }, "kept",
       R"({"new":"kept"})"},
      {"item under the new key", [&](PersistentDictionary& d) { return valueOf(d.item("new")); }, "kept",
       R"({"new":"kept"})"},
      {"item under the old key", [&](PersistentDictionary& d) { return valueOf(d.item("old")); }, "null",
       R"({"new":"kept"})"},
      {"remove under the new key", [&](PersistentDictionary& d) { return valueOf(d.remove("new")); }, "kept", R"({})"},
      {"remove under the old key", [&](PersistentDictionary& d) { return valueOf(d.remove("old")); }, "null",
       R"({"new":"kept"})"},
  };
  for (const Road& road : roads) {
    // The setting gets into the dictionary either by parsing or by an addition, and the rename
    // must be followed in both cases.
    for (const bool read : {false, true}) {
      SCOPED_TRACE(std::string(road.name) + (read ? ", read" : ", built"));
      auto dictionary = read ? over<PersistentDictionary>(R"({"old":"kept"})") : std::make_unique<PersistentDictionary>();
      // On the parsed dictionary this finds the stored "kept", on the empty one it adds it, so
      // both runs start from the same content.
      std::unique_ptr<PersistentString> setting(dictionary->getOrAddString("old", "kept"));
      setting->setKey("new");
      EXPECT_EQ(road.take(*dictionary), road.answer);
      const std::string written = text(*dictionary);
      EXPECT_EQ(written, road.written);
      // Read back: the value under the new key is the setting's.
      PersistentDictionary reloaded(qdn::json::parse(written));
      std::unique_ptr<PersistentString> kept(reloaded.getString("new"));
      // What to expect is derived from the row's text: where it still names "new", the setting's
      // value must be read back. Only the road that removes it there writes {} and expects "none".
      EXPECT_EQ(kept ? kept->value() : "none", std::string(road.written).find("new") != std::string::npos ? "kept" : "none");
    }
  }
}

TEST(PersistentData, WrappersWithoutANodeAnswerNeutrally) {
  // The cast picks the constructor that takes a node; dictionaries and arrays can also be made
  // from a pointer to items, and a bare nullptr would fit both.
  PersistentDictionary dictionary(static_cast<Node*>(nullptr));
  PersistentArray array(static_cast<Node*>(nullptr));
  PersistentBool flag(static_cast<Node*>(nullptr));
  EXPECT_EQ(dictionary.item("a"), nullptr);
  EXPECT_EQ(dictionary.key(), "");
  EXPECT_EQ(dictionary.node(), nullptr);
  EXPECT_EQ(array.count(), 0u);
  EXPECT_FALSE(flag.setValue(true));
  EXPECT_FALSE(dictionary.add(&flag));
  // This one has a node, so the refusals that follow come from the containers' missing nodes and
  // not from the item, as might be the case just above.
  PersistentBool other(true);
  EXPECT_FALSE(dictionary.add(&other));
  EXPECT_FALSE(array.add(&other));
  // Even a dictionary without a node answers get-or-add with a usable wrapper. It holds the
  // default and is attached to nothing.
  std::unique_ptr<PersistentBool> alone(dictionary.getOrAddBool("a", true));
  EXPECT_TRUE(alone->value());
}

TEST(PersistentData, ArrayItemsByIndex) {
  auto array = over<PersistentArray>(R"([1,"x",null,[true]])");
  // The null element counts, although item(2) answers nothing for it, just as item(4) does past
  // the end. The count, not a null answer, tells where the array stops.
  EXPECT_EQ(array->count(), 4u);
  std::unique_ptr<PersistentNumber> number(array->getNumber(0));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->key(), "");
  EXPECT_EQ(array->getNumber(1), nullptr);
  EXPECT_EQ(array->item(2), nullptr);
  EXPECT_EQ(array->item(4), nullptr);
  std::unique_ptr<PersistentArray> inner(array->getArray(3));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->count(), 1u);
  // The outer array already contains the inner one, so adding it there would close a circle. The
  // refusal must look further than the direct case of an array added to itself, tried next.
  EXPECT_FALSE(inner->add(array.get()));
  EXPECT_FALSE(inner->add(inner.get()));
}

TEST(PersistentData, GetOrInsertBoolByIndex) {
  struct Row {
    const char* name;
    const char* before;
    uint32_t index;
    const char* after;
  };
  // With a count of 1, index 0 inserts before a string, index 1 appends and index 3 leaves the
  // array alone. The last row stores false while true is asked for, so a default that replaced the
  // stored value would show.
  const Row rows[] = {
      {"a string at the index moves on", R"(["s"])", 0, R"([true,"s"])"},
      {"an empty array appends", "[]", 0, "[true]"},
      {"the end appends", R"(["s"])", 1, R"(["s",true])"},
      {"past the end stands alone", R"(["s"])", 3, R"(["s"])"},
      {"a Boolean at the index is returned", "[false]", 0, "[false]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto array = over<PersistentArray>(row.before);
    std::unique_ptr<PersistentBool> flag(array->getOrInsertBool(row.index, true));
    // There is a wrapper in every row, also past the end, where the value is not stored.
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(text(*array), row.after);
  }
}

TEST(PersistentData, GetOrInsertOtherKinds) {
  auto array = over<PersistentArray>("[]");
  // The array is empty, so index 0 is its end and the integer is appended. Each later call finds
  // another kind at index 0 and inserts before it, which is why the text lists the values in the
  // reverse order of the calls.
  delete array->getOrInsertInt(0, 2);
  delete array->getOrInsertString(0, "s");
  delete array->getOrInsertDouble(0, 0.5);
  delete array->getOrInsertArray(0);
  delete array->getOrInsertDictionary(0);
  EXPECT_EQ(text(*array), R"([{},[],0.5,"s",2])");
  // An integer is returned for a double wanted.
  std::unique_ptr<PersistentNumber> number(array->getOrInsertDouble(4, 9.5));
  // The integer 2 at index 4 is a number and so satisfies a wish for a double; the default 9.5 is
  // dropped and the count stays at 5.
  EXPECT_EQ(number->doubleValue(), 2.0);
  EXPECT_EQ(array->count(), 5u);
}

TEST(PersistentData, InsertAtKeepsOrderAndRefusesPastTheEnd) {
  auto array = over<PersistentArray>("[1,2]");
  PersistentNumber three(int64_t{3});
  // An index equal to the count is still allowed and appends; below, 5 is refused for an array of
  // 4.
  EXPECT_TRUE(array->insertAt(2, &three));
  EXPECT_EQ(text(*array), "[1,2,3]");
  PersistentNumber zero(int64_t{0});
  EXPECT_TRUE(array->insertAt(0, &zero));
  EXPECT_EQ(text(*array), "[0,1,2,3]");
  PersistentNumber late(int64_t{9});
  EXPECT_FALSE(array->insertAt(5, &late));
  EXPECT_EQ(text(*array), "[0,1,2,3]");
  // An item that cannot be attached still answers true.
  EXPECT_TRUE(array->insertAt(1, array.get()));
  EXPECT_TRUE(array->insertAt(1, nullptr));
  // A true answer from insertAt thus speaks for the index and not for the item: neither the array
  // itself nor the null pointer went in.
  EXPECT_EQ(text(*array), "[0,1,2,3]");
}

// An insertion before elements that a dictionary holds too, with each of
// its requests for memory refused in turn: the failure reaches the caller
// and every element stays, in its order, in the array and the dictionary.
TEST(PersistentData, InsertAtWithoutMemoryKeepsEveryElement) {
  // The three places in an array of two elements: before both, between them and at the end.
  for (const uint32_t index : {0u, 1u, 2u}) {
    // Refuses the first request, then the second, and so on, until the insertion finishes without
    // coming to the nth one. That round ends the loop, so no number of requests is written down
    // here.
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE("at " + std::to_string(index) + ", request " + std::to_string(nth) + " refused");
      // Built anew for each round, since a round that succeeds changes the array.
      auto array = over<PersistentArray>("[1]");
      auto dictionary = over<PersistentDictionary>("{}");
      // One node held by both containers. If a failed insertion lost or damaged it while moving
      // elements, the dictionary's text would show it as well.
      PersistentNumber shared(int64_t{5}, "x");
      ASSERT_TRUE(array->add(&shared));
      ASSERT_TRUE(dictionary->add(&shared));
      PersistentNumber inserted(int64_t{0});
      // Two separate facts: whether the nth request came at all, and whether its refusal got out
      // as an exception. A refusal that the insertion gets over without throwing must leave a
      // complete result, and the loop then goes on.
      bool reached = false;
      bool refused = false;
      {
        qdntest::RefusedAllocation refusal(nth, qdntest::RefusedAllocation::Threads::kThisOne);
        try {
          EXPECT_TRUE(array->insertAt(index, &inserted));
        } catch (const std::bad_alloc&) {
          refused = true;
        }
        // Asked while the refusal is still in force; the block then ends it, so that the checks
        // below can allocate freely.
        reached = refusal.reached();
      }
      EXPECT_EQ(text(*dictionary), R"({"x":5})");
      if (refused) {
        EXPECT_EQ(text(*array), "[1,5]");
        continue;
      }
      const char* expected[] = {"[0,1,5]", "[1,0,5]", "[1,5,0]"};
      EXPECT_EQ(text(*array), expected[index]);
      if (!reached) break;
    }
  }
}

TEST(PersistentData, RemovingElements) {
  auto array = over<PersistentArray>(R"([null,"a",true,null])");
  // The answer is null both for a removed null element and for an empty array; here the count
  // falls from 4 to 3, and on the empty array below it stays at 0.
  EXPECT_EQ(array->removeLast(), nullptr);  // a null element goes all the same
  EXPECT_EQ(array->count(), 3u);
  // After the last null has gone, "a" stands at index 1 of [null,"a",true]. Its removal leaves two
  // elements, so index 2 is then past the end.
  std::unique_ptr<PersistentData> removed(array->removeAt(1));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(static_cast<PersistentString*>(removed.get())->value(), "a");
  EXPECT_EQ(array->removeAt(2), nullptr);
  EXPECT_EQ(text(*array), "[null,true]");
  array->removeAll();
  EXPECT_EQ(array->count(), 0u);
  EXPECT_EQ(array->removeLast(), nullptr);
  array->removeAll();
  EXPECT_EQ(text(*array), "[]");
}

TEST(PersistentData, DeletingAWrapperNeverRemovesStoredData) {
  auto dictionary = over<PersistentDictionary>(R"({"a":{"b":1}})");
  // Each wrapper holds its node alongside the dictionary, so deleting it drops one hold and the
  // nested object stays with its contents.
  delete dictionary->getDictionary("a");
  delete dictionary->item("a");
  EXPECT_EQ(text(*dictionary), R"({"a":{"b":1}})");
}

TEST(PersistentVersionedData, AddsMissingVersionMembers) {
  // The constructor itself adds the missing members, 0 and an empty string, to the node it is
  // given. The type code is whatever number the caller passes.
  PersistentVersionedData data(qdn::json::parse("{}"), 1234);
  EXPECT_EQ(data.typeCode(), 1234);
  EXPECT_EQ(text(data), R"({"__vn":0,"__vs":""})");
  EXPECT_TRUE(data.setVersionNumber(7));
  EXPECT_TRUE(data.setVersionString("1.2"));
  EXPECT_EQ(data.versionNumber(), 7);
  EXPECT_EQ(data.versionString(), "1.2");
  EXPECT_EQ(text(data), R"({"__vn":7,"__vs":"1.2"})");
}

TEST(PersistentVersionedData, ExistingMembersStayWhateverTheirType) {
  struct Row {
    const char* name;
    const char* text;
    int32_t number;
    const char* string;
    bool setNumber;
    bool setString;
  };
  // The reads convert and the setters do not. 2.7 rounds to 3, and 4294967297, which is 2 to the
  // 32nd plus 1, keeps its low 32 bits and reads 1. The string "5" is not parsed and reads 0,
  // while the number 7 reads as "7"; in that row both setters refuse, because the members are of
  // another kind.
  const Row rows[] = {
      {"a double rounds", R"({"__vn":2.7,"__vs":"x"})", 3, "x", true, true},
      {"a string version number", R"({"__vn":"5","__vs":7})", 0, "7", false, false},
      {"beyond 32 bits truncates", R"({"__vn":4294967297,"__vs":""})", 1, "", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PersistentVersionedData data(qdn::json::parse(row.text), 1);
    // Both values are read before the setters run, as a setter that succeeds replaces what the row
    // stored.
    EXPECT_EQ(data.versionNumber(), row.number);
    EXPECT_EQ(data.versionString(), row.string);
    EXPECT_EQ(data.setVersionNumber(1), row.setNumber);
    EXPECT_EQ(data.setVersionString("s"), row.setString);
  }
}

TEST(PersistentVersionedData, RemovedVersionMembersReadAsZeroAndRefuseChanges) {
  PersistentVersionedData data(qdn::json::parse("{}"), 1);
  // The members that the constructor added are taken out through the node, without the wrapper
  // being told. It must then answer from what the node holds now, and its setters must not bring
  // the members back.
  Node* node = data.node();
  Node* number = node->member("__vn");
  Node* string = node->member("__vs");
  node->removeMember(number);
  node->removeMember(string);
  // node() and member() each gave a reference to release, also for the members no longer in the
  // object.
  for (Node* n : {node, number, string}) qdn::json::releaseNode(n);
  EXPECT_EQ(data.versionNumber(), 0);
  EXPECT_FALSE(data.setVersionNumber(4));
  EXPECT_EQ(data.versionString(), "");
  EXPECT_FALSE(data.setVersionString("x"));
}

TEST(PersistentVersionedData, ANodeThatIsNoObjectGainsNothing) {
  // An array cannot hold named members, so the constructor leaves it as it is and the version
  // number reads as 0.
  PersistentVersionedData data(qdn::json::parse("[1]"), 1);
  EXPECT_EQ(text(data), "[1]");
  EXPECT_EQ(data.versionNumber(), 0);
}

// Each way to read or make a wrapped value, with each of its requests for
// memory refused in turn: the failure reaches the caller as std::bad_alloc,
// leaves the tree as it was and holds nothing behind (the leak checker of
// the sanitized build sees a node nobody holds); with none refused, the
// value is the stored one.
TEST(PersistentData, AValueReadOrMadeWithoutMemoryLeavesNothingBehind) {
  // The string is long so that copying it asks for memory and adds a request to refuse. The keys
  // are in sorted order and the text is compact, so the written dictionary can be compared with
  // this very text.
  const char* stored = R"({"a":[1],"b":true,"d":{"k":2},"n":1.5,"s":"a text longer than any short one"})";
  auto dictionary = over<PersistentDictionary>(stored);
  auto array = over<PersistentArray>(std::string("[") + stored + "]");
  // Holds the dictionary itself as an item. It has no key, so a dictionary made from these items
  // files it under the empty one, as the expected text shows.
  PersistentItems items;
  items.push_back(dictionary.get());
  struct Road {
    std::string name;
    // Answers a new wrapper that the caller must delete, or throws before there is one.
    std::function<PersistentData*()> take;
    std::string expected;  // the value's text
  };
  std::vector<Road> roads;
  Node* object = dictionary->node();
  // The key is copied into the lambda, because the road runs after this loop's variables are gone
  // and a structured binding cannot be captured by name in C++17.
  for (const auto& [key, member] : *object->members())
    roads.push_back({"the dictionary's " + key, [&dictionary, key = key] { return dictionary->item(key); },
                     qdn::json::write(member, false, 0)});
  qdn::json::releaseNode(object);
  roads.push_back({"the array's element", [&array] { return array->item(0); }, stored});
  roads.push_back({"a new dictionary of items", [&items] { return new PersistentDictionary(&items, "key"); },
                   std::string("{\"\":") + stored + "}"});
  roads.push_back({"a new array of items", [&items] { return new PersistentArray(&items, "key"); },
                   std::string("[") + stored + "]"});
  // The references each stored value holds, which a road gives back.
  auto references = [&dictionary, &array] {
    std::string counts;
    // The casts give both pointers one type, which the braced list needs.
    for (PersistentData* container : {static_cast<PersistentData*>(dictionary.get()),
                                      static_cast<PersistentData*>(array.get())}) {
      Node* node = container->node();
      // Iterating over the members takes no reference, so their counts are used as they are.
      // elementAt does take one, hence the 1 subtracted below before it is given back.
      if (const Node::Members* members = node->members())
        for (const auto& member : *members) counts += std::to_string(member.second->referenceCount()) + " ";
      for (uint32_t i = 0; i < node->elementCount(); ++i) {
        Node* element = node->elementAt(i);
        counts += std::to_string(element->referenceCount() - 1) + " ";
        qdn::json::releaseNode(element);
      }
      qdn::json::releaseNode(node);
    }
    return counts;
  };
  // The counts before any road has run; each failed round must return to exactly these.
  const std::string held = references();
  for (const Road& road : roads) {
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE(road.name + ", request " + std::to_string(nth) + " refused");
      // Stays null when the road throws, which is how a failed round is recognised below.
      PersistentData* taken = nullptr;
      bool reached = false;
      {
        qdntest::RefusedAllocation refusal(nth, qdntest::RefusedAllocation::Threads::kThisOne);
        try {
          taken = road.take();
        } catch (const std::bad_alloc&) {
        }
        reached = refusal.reached();
      }
      // Checked in each round, failed or not: neither reading a value nor wrapping it in a new
      // container may change the stored tree.
      EXPECT_EQ(text(*dictionary), stored);
      if (reached) {
        // Stricter than the insertion test above: once a request has been refused, the road may
        // not deliver a value at all.
        EXPECT_EQ(taken, nullptr);
        // A reference taken before the failure and not given back would leave one of the counts
        // higher by one.
        EXPECT_EQ(references(), held);
        continue;
      }
      ASSERT_NE(taken, nullptr);
      const std::unique_ptr<PersistentData> held(taken);
      EXPECT_EQ(text(*held), road.expected);
      // The road ran through without reaching the nth request, so each of its requests has been
      // refused once in an earlier round.
      break;
    }
  }
}

// The base's operations after its destructor's two slots; each wrapper's
// own after the base's, in their order.
TEST(PersistentTables, TheBaseAndTheValuesOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  qdntest::expectSlotsInOrder(2, {
                                     QDN_SLOT(PersistentData, typeCode),
                                     QDN_SLOT(PersistentData, key),
                                     QDN_SLOT(PersistentData, setKey),
                                     QDN_SLOT(PersistentData, node),
                                 });
  // Only the operations that each class adds; those of the base are checked just above.
  const struct {
    const char* wrapper;
    std::vector<qdntest::Slot> own;
  } rows[] = {
      {"Boolean", {QDN_SLOT(PersistentBool, value), QDN_SLOT(PersistentBool, setValue)}},
      {"number",
       {QDN_SLOT(PersistentNumber, intValue), QDN_SLOT(PersistentNumber, setInt),
        QDN_SLOT(PersistentNumber, doubleValue), QDN_SLOT(PersistentNumber, setDouble)}},
      {"string", {QDN_SLOT(PersistentString, value), QDN_SLOT(PersistentString, setValue)}},
      {"versioned data",
       {QDN_SLOT(PersistentVersionedData, versionNumber), QDN_SLOT(PersistentVersionedData, setVersionNumber),
        QDN_SLOT(PersistentVersionedData, versionString), QDN_SLOT(PersistentVersionedData, setVersionString)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.wrapper);
    // node is the last of the base's operations, so a wrapper's own begin one slot further on. An
    // operation added to the base after it would move that start, and these checks would have to
    // begin there.
    qdntest::expectSlotsInOrder(slotOf(&PersistentData::node) + 1, row.own);
  }
}

// The dictionary removes right after its lookup, before the typed getters.
TEST(PersistentTables, TheDictionarysOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  // Virtual functions take their slots in the order of their declarations, so moving one within
  // the class breaks this list even though each call by name still compiles.
  qdntest::expectSlotsInOrder(slotOf(&PersistentData::node) + 1,
                              {
                                  QDN_SLOT(PersistentDictionary, add),
                                  QDN_SLOT(PersistentDictionary, item),
                                  QDN_SLOT(PersistentDictionary, remove),
                                  QDN_SLOT(PersistentDictionary, getArray),
                                  QDN_SLOT(PersistentDictionary, getOrAddArray),
                                  QDN_SLOT(PersistentDictionary, getBool),
                                  QDN_SLOT(PersistentDictionary, getOrAddBool),
                                  QDN_SLOT(PersistentDictionary, getDictionary),
                                  QDN_SLOT(PersistentDictionary, getOrAddDictionary),
                                  QDN_SLOT(PersistentDictionary, getNumber),
                                  QDN_SLOT(PersistentDictionary, getOrAddInt),
                                  QDN_SLOT(PersistentDictionary, getOrAddDouble),
                                  QDN_SLOT(PersistentDictionary, getString),
                                  QDN_SLOT(PersistentDictionary, getOrAddString),
                              });
}

TEST(PersistentTables, TheArraysOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  // Each getter is followed by its get-or-insert partner; the number has two of these, one for an
  // integer and one for a double, as a new value must be stored as one or the other.
  qdntest::expectSlotsInOrder(slotOf(&PersistentData::node) + 1,
                              {
                                  QDN_SLOT(PersistentArray, count),
                                  QDN_SLOT(PersistentArray, item),
                                  QDN_SLOT(PersistentArray, add),
                                  QDN_SLOT(PersistentArray, removeLast),
                                  QDN_SLOT(PersistentArray, insertAt),
                                  QDN_SLOT(PersistentArray, removeAt),
                                  QDN_SLOT(PersistentArray, removeAll),
                                  QDN_SLOT(PersistentArray, getArray),
                                  QDN_SLOT(PersistentArray, getOrInsertArray),
                                  QDN_SLOT(PersistentArray, getBool),
                                  QDN_SLOT(PersistentArray, getOrInsertBool),
                                  QDN_SLOT(PersistentArray, getDictionary),
                                  QDN_SLOT(PersistentArray, getOrInsertDictionary),
                                  QDN_SLOT(PersistentArray, getNumber),
                                  QDN_SLOT(PersistentArray, getOrInsertInt),
                                  QDN_SLOT(PersistentArray, getOrInsertDouble),
                                  QDN_SLOT(PersistentArray, getString),
                                  QDN_SLOT(PersistentArray, getOrInsertString),
                              });
}

}  // namespace qdnplatPersistentDataTest
}  // namespace
