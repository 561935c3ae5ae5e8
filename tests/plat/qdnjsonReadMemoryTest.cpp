// The JSON reader when memory runs out while it reads: for each text, the
// first request for memory fails, then the second, and so on until the text
// is read whole. Each failure reaches the caller as std::bad_alloc and leaves
// nothing behind: no node, no block, no chunk held (the leak checker of the
// sanitized build sees the rest).
//
// This program's requests for memory by new go through a count; while a
// failure is armed the request of its number is refused as when memory ran
// out. Disarmed, every request is the C library's.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "qdnjsonNodeBlock.h"
#include "qdnjsonText.h"
#include "vhRefusedAllocations.h"

namespace {
namespace qdnjsonReadMemoryTest {

// While a failure is armed: the number of the request that fails (the first
// is 1), and the requests made so far.
std::atomic<long> failingRequest{0};
std::atomic<long> requests{0};

// Whether this request is the one whose failure is armed. Requests that
// answer null rather than throw are not counted: the reader's sort takes
// them in its stride.
bool refused(std::size_t, bool throws) {
  return throws && failingRequest.load() > 0 && ++requests == failingRequest.load();
}

using namespace qdn::json;

struct Case {
  const char* name;
  std::string text;
  bool manyChunks = false;  // the tree takes more than one chunk of its block
};

// An array of objects, each with keys, a text and an array: its nodes take
// several chunks of its block.
std::string manyObjects() {
  std::string text = "[";
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    text += (i ? "," : "") + std::string("{\"name\":\"item ") + n + "\",\"value\":" + n + ",\"list\":[" + n +
            ",1.5,null],\"a key longer than any short text\":{\"on\":true}}";
  }
  return text + "]";
}

std::vector<Case> cases() {
  return {
      {"nested arrays", "[1,[2,[3,[[],[true,null]]]],[false]]"},
      {"nested objects", "{\"k\":{\"x\":\"text\",\"y\":{\"z\":[1.5,-2]}},\"l\":{}}"},
      {"strings and escapes", "[\"plain\",\"a\\nb\\\\c\\\"d\",\"\",\"\\u001a\"]"},
      {"members out of order and repeated", "{\"b\":1,\"a\":2,\"b\":3,\"c\":{\"e\":4,\"d\":5,\"e\":6}}"},
      {"long keys", "{\"a key longer than any short text\":1,\"another key longer than a short one\":[2]}"},
      {"values after the root", "[1,{\"a\":2}] [3] {\"b\":4}"},
      {"a long text of its own", "[\"" + std::string(3000, 'x') + "\",{\"k\":\"" + std::string(5000, 'y') + "\"}]"},
      {"nodes that outgrow the first chunk", manyObjects(), true},
  };
}

// The texts read while every request for memory in turn fails.
TEST(JsonReadWithoutMemory, EachFailedRequestIsToldAndLeavesNothingBehind) {
  vhost::setAllocationRefusal(refused);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Node* whole = parse(c.text);
    ASSERT_NE(whole, nullptr);
    const std::string expected = write(whole, false, 0);
    if (c.manyChunks) {
      // A block's chunks are as large as the text, from 256 bytes to 32 KiB.
      size_t chunk = 256;
      while (chunk < (size_t{32} << 10) && chunk < c.text.size()) chunk *= 2;
      EXPECT_GT(NodeBlock::usage().inUse, 2 * chunk);
    }
    releaseNode(whole);
    const size_t chunksInUse = NodeBlock::usage().inUse;

    long failures = 0;
    for (long request = 1;; ++request) {
      SCOPED_TRACE("request " + std::to_string(request) + " fails");
      requests = 0;
      failingRequest = request;
      Node* root = nullptr;
      bool told = false;
      try {
        root = parse(c.text);
      } catch (const std::bad_alloc&) {
        told = true;
      }
      const bool reached = requests.load() >= request;
      failingRequest = 0;
      if (told) {
        ++failures;
        EXPECT_TRUE(reached) << "only the armed request fails";
      } else {
        EXPECT_FALSE(reached) << "a refused request is told to the caller";
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(write(root, false, 0), expected);
        releaseNode(root);
      }
      const size_t inUse = NodeBlock::usage().inUse;
      EXPECT_EQ(inUse, chunksInUse) << "no block keeps its chunks";
      if (!told || inUse != chunksInUse) break;
    }
    EXPECT_GT(failures, 0) << "the reader asks for memory";
  }
  vhost::setAllocationRefusal(nullptr);
}

}  // namespace qdnjsonReadMemoryTest
}  // namespace
