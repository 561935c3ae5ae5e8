// The framework's containers and callbacks.

#include "qdnutilsContainers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
namespace qdnutilsContainersTest {

using qdn::utils::Callback;
using qdn::utils::List;
using qdn::utils::Map;
using qdn::utils::Set;
using qdn::utils::Vector;
using qdn::utils::__Callback;

// Reads through const iterators and keeps their order, so one comparison with a std::vector checks
// the elements, their number and their sequence for Vector, List and Set alike.
template <class C>
std::vector<typename C::const_iterator::value_type> contents(const C& c) {
  // The braces pick the vector's iterator-range constructor because the iterators do not convert
  // to the element type. With an element type that could be built implicitly from an iterator,
  // they would make a two-element vector instead.
  return {c.begin(), c.end()};
}

// Appends behind whatever the vector already holds, so a test that compares with `items` has to
// pass an empty one.
template <class T>
void fillVector(Vector<T>& v, const std::vector<T>& items) {
  for (const T& item : items) v.push_back(item);
}

// --- Vector -------------------------------------------------------------------

TEST(Vector, IndexAtOrPastTheSizeThrowsAndErasesNothing) {
  struct Row {
    // `valid` must agree with index < items.size(); the valid branch indexes `items` with it
    // directly.
    std::vector<int> items;
    size_t index;
    bool valid;
  };
  // The sizes 0, 1 and 3 are each tried at the first index past the end. size_t(-1) is the largest
  // index: a bounds check that added 1 to it would wrap to 0 and let it through.
  const Row rows[] = {
      {{}, 0, false}, {{7}, 0, true}, {{7}, 1, false}, {{7, 8, 9}, 2, true}, {{7, 8, 9}, 3, false},
      {{7, 8, 9}, size_t(-1), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("size " + std::to_string(row.items.size()) + ", index " + std::to_string(row.index));
    Vector<int> v;
    fillVector(v, row.items);
    // The const reference selects the const overloads of `at` and the index operator, which are
    // separate functions from the ones called on `v`.
    const Vector<int>& cv = v;
    if (row.valid) {
      EXPECT_EQ(v.at(row.index), row.items[row.index]);
      EXPECT_EQ(v[row.index], row.items[row.index]);
      EXPECT_EQ(cv.at(row.index), row.items[row.index]);
      EXPECT_EQ(cv[row.index], row.items[row.index]);
      // The erase comes after the reads because it removes the element they compare. For {7} and
      // index 0 the size goes from 1 to 0.
      EXPECT_TRUE(v.erase(row.index));
      EXPECT_EQ(v.size(), row.items.size() - 1);
      continue;
    }
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // four would have four different closure types, and the braced list could not be deduced.
    for (auto access : {+[](Vector<int>& x, size_t i) { (void)x.at(i); },
                        +[](Vector<int>& x, size_t i) { (void)x[i]; },
                        +[](Vector<int>& x, size_t i) { (void)static_cast<const Vector<int>&>(x).at(i); },
                        +[](Vector<int>& x, size_t i) { (void)static_cast<const Vector<int>&>(x)[i]; }}) {
      try {
        access(v, row.index);
        // Reached when the access returned normally. The failure is not fatal, so the remaining
        // access forms are still tried.
        ADD_FAILURE() << "no exception";
      } catch (const std::out_of_range& e) {
        // The text is compared as well as the type, so callers may see this exact message. An
        // exception of another type passes this handler and fails the test in the framework.
        EXPECT_STREQ(e.what(), "invalid vector subscript");
      }
    }
    // Unlike the four accesses, erasing by a bad index answers false and does not throw. The
    // comparison after it shows that no neighbouring element went instead.
    EXPECT_FALSE(v.erase(row.index));
    EXPECT_EQ(contents(v), row.items);
  }
}

// A vector whose `at` answers a fixed element: the index operator goes
// through the table of operations.
class FixedVector : public Vector<int> {
 public:
  // Ignores the index, so it answers even for an empty vector, where the inherited version would
  // throw.
  int& at(size_type) override { return fixed; }
  int fixed = 99;
};

TEST(Vector, IndexOperatorCallsAtThroughTheTable) {
  FixedVector fixedVector;
  // The base reference makes the call use Vector's own index operator. The vector is empty, so 99
  // can come only from that operator making a virtual call to the overridden `at`.
  Vector<int>& v = fixedVector;
  EXPECT_EQ(v[5], 99);
}

TEST(Vector, InsertAndEraseAnswerTheirPositions) {
  Vector<std::string> v;
  fillVector<std::string>(v, {"a", "c"});
  // Insertion is before the given position: begin() + 1 is "c", so "b" lands between the two. The
  // answer points at the new element.
  auto inserted = v.insert(v.begin() + 1, "b");
  EXPECT_EQ(*inserted, "b");
  EXPECT_EQ(contents(v), (std::vector<std::string>{"a", "b", "c"}));
  // Erasing answers the element that followed the erased one. With "a" gone that is "b", now the
  // first.
  EXPECT_EQ(*v.erase(v.begin()), "b");
  // Removes "c", the last element, so nothing follows and the answer is the end. The end is asked
  // for after the erase, not kept from before it.
  auto following = v.erase(v.begin() + 1);
  EXPECT_EQ(following, v.end());
  EXPECT_EQ(contents(v), std::vector<std::string>{"b"});
  EXPECT_EQ(v.front(), "b");
  EXPECT_EQ(v.back(), "b");
  v.pop_back();
  EXPECT_TRUE(v.empty());
}

// --- List ---------------------------------------------------------------------

TEST(List, RemoveTakesEveryEqualElementAndKeepsTheOrder) {
  struct Row {
    std::vector<int> items;
    int value;
    std::vector<int> after;
  };
  // The rows put matches at the front, between other elements, and side by side. In {5, 5, 5} a
  // loop that stepped on after each erase would skip a neighbour and leave a 5 behind.
  const Row rows[] = {
      {{5, 1, 5, 2, 5, 3}, 5, {1, 2, 3}},
      {{5, 5, 5}, 5, {}},
      {{1, 2, 3}, 4, {1, 2, 3}},
      {{}, 1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.items) + " remove " + std::to_string(row.value));
    List<int> l;
    for (int item : row.items) l.push_back(item);
    l.remove(row.value);
    EXPECT_EQ(contents(l), row.after);
    EXPECT_FALSE(l.contains(row.value));
  }
}

TEST(List, PositionalOperations) {
  List<int> l;
  l.push_back(2);
  l.push_front(1);
  l.push_back(4);
  // The list is 1, 2, 4 here and std::prev(end) is the 4, so inserting before it gives 1, 2, 3, 4.
  auto three = l.insert(std::prev(l.end()), 3);
  EXPECT_EQ(*three, 3);
  EXPECT_EQ(contents(l), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(*l.erase(l.begin()), 2);
  auto last = std::prev(l.end());
  // The range is half open: from 2, 3, 4 it removes 2 and 3 and answers `last`. That iterator may
  // still be compared because its own element was not erased.
  EXPECT_EQ(l.erase(l.begin(), last), last);
  EXPECT_EQ(contents(l), std::vector<int>{4});
  // The list is now 0, 4. The two pops take one element from each end, so both must work for the
  // list to become empty.
  l.push_front(0);
  l.pop_front();
  l.pop_back();
  EXPECT_TRUE(l.empty());
}

// --- Map ----------------------------------------------------------------------

TEST(Map, AddNeverReplacesAndReportsTheStoredEntry) {
  // One value for each overload of `add`: key and value or a pair, each with or without an output
  // position. The same checks run for all four.
  enum Form { kKeyValue, kKeyValuePosition, kPair, kPairPosition };
  for (Form form : {kKeyValue, kKeyValuePosition, kPair, kPairPosition}) {
    SCOPED_TRACE("form " + std::to_string(form));
    Map<std::string, int> m;
    // Lives outside the lambda, which captures it by reference, so the checks can read what the
    // last `add` stored.
    Map<std::string, int>::iterator position;
    auto add = [&](const std::string& key, int value) {
      switch (form) {
        case kKeyValue: return m.add(key, value);
        case kKeyValuePosition: return m.add(key, value, position);
        case kPair: return m.add(std::make_pair(key, value));
        case kPairPosition: return m.add(std::make_pair(key, value), position);
      }
      // No listed form gets here; the return completes the function for values outside the switch.
      return false;
    };
    // In the other two forms nothing assigns `position`, so it must not be dereferenced there.
    const bool reportsPosition = form == kKeyValuePosition || form == kPairPosition;
    EXPECT_TRUE(add("k", 1));
    if (reportsPosition) {
      EXPECT_EQ(position->second, 1);
    }
    // The second value differs from the first, so a replaced entry would show as 2. The position
    // must lead to the entry already stored, not to the end.
    EXPECT_FALSE(add("k", 2));
    if (reportsPosition) {
      EXPECT_EQ(position->first, "k");
      EXPECT_EQ(position->second, 1);
    }
    int value = 0;
    EXPECT_TRUE(m.get("k", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(m.size(), 1u);
  }
}

TEST(Map, ReplacingIsEraseThenAdd) {
  // Since `add` leaves an existing key alone, the erase has to come first; without it the second
  // `add` would answer false and "old" would stay.
  Map<int, std::string> m;
  m.add(1, "old");
  EXPECT_TRUE(m.erase(1));
  EXPECT_TRUE(m.add(1, "new"));
  std::string value;
  EXPECT_TRUE(m.get(1, value));
  EXPECT_EQ(value, "new");
}

TEST(Map, AbsentKeysChangeNothing) {
  Map<std::string, int> m;
  m.add("a", 1);
  // A value that is not in the map: it shows that a failed `get` leaves its output untouched.
  int value = 42;
  EXPECT_FALSE(m.get("b", value));
  EXPECT_EQ(value, 42);
  // Starts at a real entry, so ending at end() proves that a failed `find` overwrites its output,
  // which `get` does not do.
  Map<std::string, int>::iterator position = m.begin();
  EXPECT_FALSE(m.find("b", position));
  EXPECT_EQ(position, m.end());
  // The const map selects the overload of `find` that fills a const_iterator.
  const Map<std::string, int>& cm = m;
  Map<std::string, int>::const_iterator cposition = cm.begin();
  EXPECT_FALSE(cm.find("b", cposition));
  EXPECT_EQ(cposition, cm.end());
  EXPECT_FALSE(m.erase("b"));
  // The end position is accepted and answered with false, where a standard map would have
  // undefined behaviour.
  EXPECT_FALSE(m.erase(m.end()));
  EXPECT_FALSE(m.contains("b"));
  EXPECT_EQ(m.size(), 1u);
  EXPECT_TRUE(m.find("a", position));
  EXPECT_TRUE(m.erase(position));
  EXPECT_TRUE(m.empty());
}

TEST(Map, OrderAndEnds) {
  // Texts by bytes, pairs by their first and then their second member.
  Map<std::pair<std::string, int>, int> m;
  EXPECT_EQ(m.first(), m.end());
  EXPECT_EQ(m.last(), m.end());
  m.add({"b", 2}, 0);
  EXPECT_EQ(m.first(), m.begin());
  EXPECT_EQ(m.last(), m.begin());
  m.add({"a", 9}, 1);
  m.add({"B", 5}, 2);
  m.add({"b", 1}, 3);
  std::vector<std::pair<std::string, int>> keys;
  for (const auto& entry : m) keys.push_back(entry.first);
  // 'B' is 0x42 and 'a' is 0x61, so upper case sorts first whatever the number is. The two "b"
  // keys tie on the text and are ordered by 1 and 2.
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, int>>{{"B", 5}, {"a", 9}, {"b", 1}, {"b", 2}}));
  EXPECT_EQ(m.first()->second, 2);
  // `last` leads to the final entry itself, {"b", 2}, which was added first with the value 0. It
  // differs from end() as soon as the map has an entry.
  EXPECT_EQ(m.last()->second, 0);
}

TEST(Map, TextKeysByBytesWithAProperPrefixFirst) {
  Map<std::string, int> m;
  // The byte 0xFF must compare as unsigned: as a signed char it would be -1 and put "ab\xff"
  // before "abc". It still precedes "ac", because the second byte decides there.
  for (const char* key : {"ac", "abc", "ab", "b", "AI Menu", "ab\xff", ""}) m.add(key, 0);
  std::vector<std::string> keys;
  for (const auto& entry : m) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "AI Menu", "ab", "abc", "ab\xff", "ac", "b"}));
}

TEST(Map, InsertAndIsEmptyAreAddAndEmpty) {
  Map<std::pair<std::string, std::string>, int> m;
  EXPECT_TRUE(m.isEmpty());
  Map<std::pair<std::string, std::string>, int>::iterator position;
  EXPECT_TRUE(m.insert({"AI Menu", "AI Go"}, 270));
  EXPECT_FALSE(m.isEmpty());
  EXPECT_FALSE(m.insert({"AI Menu", "AI Go"}, 1, position));
  EXPECT_EQ(position->second, 270);
  // The inner pair is the key, the outer one the entry. The strings are built explicitly because
  // make_pair would otherwise keep pointers to the literals. Sharing "AI Go" with the earlier key
  // is no clash, as both members count.
  EXPECT_TRUE(m.insert(std::make_pair(std::make_pair(std::string("AI Timer"), std::string("AI Go")), 540)));
  EXPECT_FALSE(m.insert(std::make_pair(std::make_pair(std::string("AI Timer"), std::string("AI Go")), 2), position));
  EXPECT_EQ(position->second, 540);
  EXPECT_EQ(m.size(), 2u);
  m.clear();
  EXPECT_TRUE(m.isEmpty());
}

// --- Set ----------------------------------------------------------------------

TEST(Set, AddEraseFindAndEnds) {
  Set<std::string> s;
  EXPECT_EQ(s.first(), s.end());
  EXPECT_EQ(s.last(), s.end());
  Set<std::string>::iterator position;
  // With a single element, the reported position, `first` and `last` must all be the same place.
  EXPECT_TRUE(s.add("m", position));
  EXPECT_EQ(*position, "m");
  EXPECT_EQ(s.first(), position);
  EXPECT_EQ(s.last(), position);
  EXPECT_FALSE(s.add("m", position));
  EXPECT_EQ(*position, "m");
  EXPECT_TRUE(s.add("Z"));
  EXPECT_TRUE(s.add("a"));
  // By bytes 'Z' (0x5A) precedes 'a' (0x61), so the order is "Z", "a", "m" although "m" was added
  // first.
  EXPECT_EQ(*s.first(), "Z");
  EXPECT_EQ(*s.last(), "m");
  // A set has no value to hand out, so `get` takes just the key and answers whether it is present.
  EXPECT_TRUE(s.get("a"));
  EXPECT_FALSE(s.get("b"));
  EXPECT_FALSE(s.find("b", position));
  EXPECT_EQ(position, s.end());
  EXPECT_FALSE(s.erase("b"));
  EXPECT_FALSE(s.erase(s.end()));
  EXPECT_EQ(s.size(), 3u);
  EXPECT_TRUE(s.erase(s.first()));
  EXPECT_TRUE(s.erase("a"));
  EXPECT_EQ(contents(s), std::vector<std::string>{"m"});
}

TEST(Set, InsertAndIsEmptyAreAddAndEmpty) {
  Set<int> s;
  EXPECT_TRUE(s.isEmpty());
  Set<int>::iterator position;
  EXPECT_TRUE(s.insert(186));
  EXPECT_FALSE(s.insert(186, position));
  EXPECT_EQ(*position, 186);
  // 184 is added after 186 but sorts before it, so the position must be that of the new element
  // and equal `first`.
  EXPECT_TRUE(s.insert(184, position));
  EXPECT_EQ(position, s.first());
  EXPECT_FALSE(s.isEmpty());
  EXPECT_EQ(contents(s), (std::vector<int>{184, 186}));
}

// --- All containers -------------------------------------------------------------

TEST(Containers, ContainsOnAnEmptyContainerIsFalse) {
  EXPECT_FALSE(Vector<int>().contains(0));
  EXPECT_FALSE(List<int>().contains(0));
  // The extra parentheses keep the macro from splitting its argument at the comma in Map<int,
  // int>.
  EXPECT_FALSE((Map<int, int>().contains(0)));
  EXPECT_FALSE(Set<int>().contains(0));
}

struct Tracked {
  // In the initialiser the outer name is the member and the inner one the parameter. The counter
  // is not owned and must outlive the object.
  explicit Tracked(int* deletions) : deletions(deletions) {}
  ~Tracked() { ++*deletions; }
  int* deletions;
};

TEST(Containers, PointerElementsOutliveClearingAndDestruction) {
  int deletions = 0;
  // Both objects are on the stack and are declared after the counter, so their own destructors run
  // after the last check, while the counter still exists. A container that deleted its pointers
  // would raise the count earlier.
  Tracked a(&deletions), b(&deletions);
  enum How { kClear, kDestroy };
  // The first pass empties the containers and then deletes them; the second deletes them while
  // they still hold both pointers.
  for (How how : {kClear, kDestroy}) {
    SCOPED_TRACE(how == kClear ? "clear" : "destroy");
    auto* v = new Vector<Tracked*>;
    auto* l = new List<Tracked*>;
    auto* m = new Map<int, Tracked*>;
    auto* s = new Set<Tracked*>;
    v->push_back(&a), v->push_back(&b);
    l->push_back(&a), l->push_back(&b);
    m->add(1, &a), m->add(2, &b);
    s->add(&a), s->add(&b);
    if (how == kClear) {
      v->clear(), l->clear(), m->clear(), s->clear();
      EXPECT_TRUE(v->empty() && l->empty() && m->empty() && s->empty());
    }
    delete v, delete l, delete m, delete s;
    EXPECT_EQ(deletions, 0);
  }
}

// --- Callbacks ----------------------------------------------------------------

struct Counter {
  void bump() { ++calls; }
  int calls = 0;
};

TEST(Callback, RunsTheBoundMemberAndItsCloneDoesTheSame) {
  Counter counter;
  Callback* callback = new __Callback<Counter>(&counter, &Counter::bump);
  callback->call();
  // The clone is a separate object that the caller deletes. The original is deleted before the
  // clone runs, so the clone must not depend on it.
  Callback* copy = callback->clone();
  delete callback;
  copy->call();
  delete copy;
  // One call came from the original and one from the clone, both on the same counter: cloning
  // copies the binding, not the object.
  EXPECT_EQ(counter.calls, 2);
}

TEST(Callback, WithoutObjectOrMemberDoesNothing) {
  Counter counter;
  struct Row {
    const char* name;
    Counter* object;
    void (Counter::*member)();
  };
  // Each half of the binding is missing once, then both. With a null object there is nothing to
  // count on, so the point of those rows is that the call returns at all.
  const Row rows[] = {{"no object", nullptr, &Counter::bump},
                      {"no member", &counter, nullptr},
                      {"neither", nullptr, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    __Callback<Counter> callback(row.object, row.member);
    callback.call();
    // The clone has to carry the missing part along and do nothing too.
    Callback* copy = callback.clone();
    copy->call();
    delete copy;
    EXPECT_EQ(counter.calls, 0);
  }
}

}  // namespace qdnutilsContainersTest
}  // namespace
