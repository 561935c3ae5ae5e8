// The shared-record template over a tiny record type kept in a map of the
// test's own: sharing by key, counting, the last release, wrappers taken
// over or deleted, and what happens without the registry.

#include "qdncoreSharedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "qdnutilsContainers.h"

namespace {

using qdn::core::__WithoutRegistry;

// A wrapper of a host object that counts its deletions.
struct Wrapper {
  static int deleted;
  ~Wrapper() { ++deleted; }
};
int Wrapper::deleted = 0;

// The tiny record: counts its making and deletion; its map is the test's,
// or none while `reachable` is false.
class Tiny : public qdn::core::__SharedRecord<int> {
 public:
  static __WithoutRegistry kWithoutRegistry;
  static qdn::utils::Map<int, Tiny*> map;
  static bool reachable;
  static int made;
  static int deleted;
  static qdn::utils::Map<int, Tiny*>* registry() { return reachable ? &map : nullptr; }

  Tiny() { ++made; }
  ~Tiny() override {
    ++deleted;
    delete wrapper;
  }

  Wrapper* wrapper = nullptr;  // owned
};
__WithoutRegistry Tiny::kWithoutRegistry = __WithoutRegistry::Delete;
qdn::utils::Map<int, Tiny*> Tiny::map;
bool Tiny::reachable = true;
int Tiny::made = 0;
int Tiny::deleted = 0;

typedef qdn::core::__SharedRecordRef<Tiny> Ref;

class SharedRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tiny::map.clear();
    Tiny::reachable = true;
    Tiny::kWithoutRegistry = __WithoutRegistry::Delete;
    Tiny::made = Tiny::deleted = Wrapper::deleted = 0;
  }
  void TearDown() override {
    for (auto& entry : Tiny::map) delete entry.second;  // records a row left behind on purpose
  }

  // The count of the record registered under `key`; 0 when none is.
  static int32_t countOf(int key) {
    Tiny* record = nullptr;
    return Tiny::map.get(key, record) && record ? record->refCount : 0;
  }
};

// A handle made from a new wrapper of the host object `key`.
std::unique_ptr<Ref> handleOf(int key) {
  auto handle = std::make_unique<Ref>();
  Wrapper* wrapper = new Wrapper;
  handle->adopt(wrapper, key, &Tiny::wrapper);
  return handle;
}

TEST_F(SharedRecordTest, HandlesShareCountAndReleaseTheirRecords) {
  struct Row {
    const char* name;
    // Makes the handles (the first two are compared) and acts on them.
    std::function<void(std::vector<std::unique_ptr<Ref>>&)> act;
    int32_t countOf7;  // the count of the record under key 7
    size_t entries;    // map entries afterwards
    bool firstTwoEqual;
    int recordsDeleted;  // before any handle is released
    int wrappersDeleted;
  };
  const Row rows[] = {
      {"two handles of one key share one record",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(handleOf(7));
       },
       2, 1, true, 1, 1},
      {"handles of two keys have a record each",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(handleOf(8));
       },
       1, 2, false, 0, 0},
      {"a copy counts",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(std::make_unique<Ref>(*handles[0]));
       },
       2, 1, true, 0, 0},
      {"an assignment counts and releases the record it replaces",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(handleOf(8));
         *handles[1] = *handles[0];
       },
       2, 1, true, 1, 1},
      {"an assignment onto itself or its own record changes nothing",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(std::make_unique<Ref>(*handles[0]));
         Ref& self = *handles[0];
         self = self;
         *handles[1] = *handles[0];
       },
       2, 1, true, 0, 0},
      {"the record's own wrapper handed again is kept",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         Wrapper* same = (*handles[0])->wrapper;
         handles.push_back(std::make_unique<Ref>());
         handles[1]->adopt(same, 7, &Tiny::wrapper);
         EXPECT_EQ(same, (*handles[0])->wrapper);
       },
       2, 1, true, 1, 0},
      {"empty handles are equal and registered nowhere",
       [](auto& handles) {
         handles.push_back(std::make_unique<Ref>());
         handles.push_back(std::make_unique<Ref>());
         EXPECT_TRUE(handles[0]->isEmpty());
       },
       0, 0, true, 0, 0},
      {"an empty handle and a live one differ",
       [](auto& handles) {
         handles.push_back(std::make_unique<Ref>());
         handles.push_back(handleOf(7));
       },
       1, 1, false, 0, 0},
      {"an unregistered record stays with its handles, which are empty",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(std::make_unique<Ref>(*handles[0]));
         handles[0]->unregister();
         EXPECT_TRUE(handles[1]->isEmpty());
         EXPECT_NE((*handles[1])->wrapper, nullptr);
       },
       0, 0, true, 0, 0},
      {"a new handle of an unregistered record's key gets a record of its own",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles[0]->unregister();
         handles.push_back(handleOf(7));
       },
       1, 1, false, 0, 0},
      {"without the registry a handle stays empty and the wrapper the caller's",
       [](auto& handles) {
         Tiny::reachable = false;
         Wrapper* wrapper = new Wrapper;
         handles.push_back(std::make_unique<Ref>());
         handles[0]->adopt(wrapper, 7, &Tiny::wrapper);
         EXPECT_NE(wrapper, nullptr);
         EXPECT_EQ((*handles[0])->wrapper, nullptr);
         delete wrapper;
         handles.push_back(std::make_unique<Ref>());
         Tiny::reachable = true;
       },
       0, 0, true, 0, 1},
      {"without the registry an assignment changes nothing",
       [](auto& handles) {
         handles.push_back(handleOf(7));
         handles.push_back(handleOf(8));
         Tiny::reachable = false;
         *handles[1] = *handles[0];
         Tiny::reachable = true;
       },
       1, 2, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    std::vector<std::unique_ptr<Ref>> handles;
    row.act(handles);
    ASSERT_GE(handles.size(), 2u);
    EXPECT_EQ(countOf(7), row.countOf7);
    EXPECT_EQ(Tiny::map.size(), row.entries);
    EXPECT_EQ(*handles[0] == *handles[1], row.firstTwoEqual);
    EXPECT_EQ(*handles[0] != *handles[1], !row.firstTwoEqual);
    EXPECT_EQ(Tiny::deleted, row.recordsDeleted);
    EXPECT_EQ(Wrapper::deleted, row.wrappersDeleted);
    // The last release of each record takes it out of the map and deletes it.
    handles.clear();
    EXPECT_TRUE(Tiny::map.empty());
    EXPECT_EQ(Tiny::deleted, Tiny::made);
  }
}

TEST_F(SharedRecordTest, WithoutTheRegistryTheLastReleaseFollowsTheRecordsRule) {
  struct Row {
    const char* name;
    __WithoutRegistry rule;
    bool registered;
    bool deleted;
  };
  for (const Row& row : {Row{"a registered record deleted all the same", __WithoutRegistry::Delete, true, true},
                         Row{"a registered record kept", __WithoutRegistry::KeepRegistered, true, false},
                         Row{"an empty record deleted", __WithoutRegistry::Delete, false, true},
                         Row{"an empty record deleted though registered ones are kept",
                             __WithoutRegistry::KeepRegistered, false, true}}) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Tiny::kWithoutRegistry = row.rule;
    auto handle = row.registered ? handleOf(7) : std::make_unique<Ref>();
    auto copy = std::make_unique<Ref>(*handle);
    Tiny::reachable = false;
    handle.reset();
    EXPECT_EQ(Tiny::deleted, 0) << "a handle still holds the record";
    copy.reset();
    EXPECT_EQ(Tiny::deleted, row.deleted ? 1 : 0);
    // Nothing touches the map it cannot reach: a record kept is still there,
    // and the entry of one deleted is left in a map that is never read again.
    EXPECT_EQ(Tiny::map.size(), row.registered ? 1u : 0u);
    if (row.deleted) Tiny::map.clear();
    Tiny::reachable = true;
  }
}

}  // namespace
