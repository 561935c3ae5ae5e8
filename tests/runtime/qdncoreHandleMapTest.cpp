// The registries' handle map: what it finds after any mix of settings and
// erasures, against the standard library's map; runs of handles that share a
// slot and wrap round the end of the table; growth; null handles.

#include "qdncoreHandleMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

struct Host;
struct Record;
using Handle = Host*;
using Map = qdn::core::HandleMap<Handle, Record*>;

Handle handle(uintptr_t n) { return reinterpret_cast<Handle>(n * 16); }
Record* record(uintptr_t n) { return reinterpret_cast<Record*>(n * 8 + 8); }

// The slot that a handle picks in a table of 16 (the least the map makes).
size_t homeIn16(Handle h) { return static_cast<size_t>((reinterpret_cast<uintptr_t>(h) * UINT64_C(0x9E3779B97F4A7C15)) >> 60); }

// Handles whose own slot in a table of 16 is `slot`.
std::vector<Handle> handlesAt(size_t slot, size_t count) {
  std::vector<Handle> found;
  for (uintptr_t n = 1; found.size() < count; ++n)
    if (homeIn16(handle(n)) == slot) found.push_back(handle(n));
  return found;
}

TEST(HandleMapTest, FindsWhatWasSetAndForgetsWhatWasErased) {
  Map map;
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(handle(1)), nullptr);
  EXPECT_FALSE(map.erase(handle(1)));
  map.set(handle(1), record(1));
  map.set(handle(2), record(2));
  map.set(handle(1), record(3));  // in place of what was kept
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.find(handle(1)), record(3));
  EXPECT_EQ(map.find(handle(2)), record(2));
  EXPECT_TRUE(map.erase(handle(1)));
  EXPECT_FALSE(map.erase(handle(1)));
  EXPECT_EQ(map.find(handle(1)), nullptr);
  EXPECT_EQ(map.find(handle(2)), record(2));
  EXPECT_EQ(map.size(), 1u);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(handle(2)), nullptr);
}

TEST(HandleMapTest, NullHandlesAreNeverKept) {
  Map map;
  map.set(nullptr, record(1));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(nullptr), nullptr);
  EXPECT_FALSE(map.erase(nullptr));
}

// Erasing from a run of handles that share a slot, the run wrapping round
// the table's end: every other handle of the run is still found, whichever
// is erased first.
TEST(HandleMapTest, ErasingFromARunThatWrapsKeepsTheRest) {
  for (size_t slot : {size_t{14}, size_t{15}}) {
    const std::vector<Handle> run = handlesAt(slot, 4);
    const std::vector<Handle> next = handlesAt((slot + 1) % 16, 1);
    for (size_t erased = 0; erased < run.size(); ++erased) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << ", erasing " << erased);
      Map map;
      for (size_t i = 0; i < run.size(); ++i) map.set(run[i], record(i + 1));
      map.set(next[0], record(9));
      ASSERT_TRUE(map.erase(run[erased]));
      for (size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(map.find(run[i]), i == erased ? nullptr : record(i + 1)) << i;
      EXPECT_EQ(map.find(next[0]), record(9));
      EXPECT_EQ(map.size(), run.size());
    }
  }
}

// Any mix of settings and erasures, growing well past the first table, finds
// what the standard library's map finds.
TEST(HandleMapTest, AgreesWithTheStandardMapOverRandomWork) {
  std::mt19937 random(7);
  Map map;
  std::unordered_map<Handle, Record*> expected;
  for (int step = 0; step < 20000; ++step) {
    // Few distinct handles, so that settings and erasures meet often.
    const Handle h = handle(random() % 700 + 1);
    switch (random() % 3) {
      case 0:
      case 1: {
        Record* r = record(static_cast<uintptr_t>(step) + 1);
        map.set(h, r);
        expected[h] = r;
        break;
      }
      default:
        EXPECT_EQ(map.erase(h), expected.erase(h) == 1) << step;
        break;
    }
    ASSERT_EQ(map.size(), expected.size()) << step;
  }
  for (uintptr_t n = 1; n <= 700; ++n) {
    const auto it = expected.find(handle(n));
    EXPECT_EQ(map.find(handle(n)), it == expected.end() ? nullptr : it->second) << n;
  }
}

TEST(HandleMapTest, ReservingKeepsWhatIsThere) {
  Map map;
  for (uintptr_t n = 1; n <= 10; ++n) map.set(handle(n), record(n));
  map.reserve(5000);
  EXPECT_EQ(map.size(), 10u);
  for (uintptr_t n = 1; n <= 10; ++n) EXPECT_EQ(map.find(handle(n)), record(n)) << n;
}

}  // namespace
