// Not public API: the memory in which the reader makes the nodes of one
// text, with their keys and texts, together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qdnjsonNode.h"

namespace qdn {
namespace json {

// Chunks of memory handed out in 8-byte steps and never given back one by
// one. Each chunk is as large as it is aligned, a power of two, and starts
// with the block's address: a node finds its block from its own address and
// the chunk size it keeps. A piece larger than a quarter of a chunk (a long
// text, a large array) gets memory of its own; nodes always lie in chunks.
// The block lives while it has users: each node made in it, and the reader
// while it reads; the last one to leave deletes it.
// A deleted block leaves its chunks to the next blocks of the process (up to
// kKeptBytes in all), so that the next text read takes memory that is
// already mapped instead of faulting in fresh pages. The chunks are cut from
// large areas of memory, in large pages where the system offers them and the
// rest of the text is expected to fill at least half of one (qdnjsonNode.cpp).
class NodeBlock {
 public:
  static constexpr size_t kKeptBytes = size_t(32) << 20;
  // Chunks sized for a text of `textSize` bytes (256 bytes to 32 KB); one
  // user, the maker.
  explicit NodeBlock(size_t textSize);
  NodeBlock(const NodeBlock&) = delete;
  NodeBlock& operator=(const NodeBlock&) = delete;

  // `size` bytes aligned to 8 (throws std::bad_alloc when there are none).
  void* allocate(size_t size) {
    size = (size + 7) & ~size_t(7);
    if (size > left_) return allocateElsewhere(size);
    void* at = next_;
    next_ += size;
    left_ -= size;
    return at;
  }
  // Whether `size` bytes are handed out in a chunk (else on their own).
  bool holdsInChunk(size_t size) const { return size <= (size_t(1) << chunkShift_) / 4; }
  uint8_t chunkShift() const { return chunkShift_; }
  // The block of a node that lies in a chunk of 2^shift bytes.
  static NodeBlock* of(const void* inChunk, uint8_t shift) {
    const uintptr_t chunk = reinterpret_cast<uintptr_t>(inChunk) & ~((uintptr_t(1) << shift) - 1);
    return *reinterpret_cast<NodeBlock* const*>(chunk);
  }
  // The reader has read the text up to byte `at`: the block judges from it
  // how many more chunk bytes the text will take.
  void readingAt(size_t at) { readUpTo_ = at; }
  // The chunks of every block of the process: in use by blocks, kept free
  // for later blocks, and the bytes of the areas they are cut from, in large
  // pages or not.
  struct Usage {
    size_t inUse;
    size_t free;
    size_t fromSystem;
    size_t inLargePages;
  };
  static Usage usage();
  void retain() { ++users_; }
  // One user less; the last deletes the block.
  static void release(NodeBlock* block);

 private:
  ~NodeBlock();
  // A piece of its own when large, else the start of a new chunk.
  void* allocateElsewhere(size_t size);

  // A chunk of 2^chunkShift_ bytes aligned to its size, kept or new.
  void* newChunk();

  // The chunk bytes the rest of the text is expected to take.
  size_t expectedMoreBytes() const;

  uint8_t chunkShift_;
  size_t textSize_;
  size_t readUpTo_ = 0;
  std::vector<void*> chunks_;  // the chunks
  std::vector<void*> pieces_;  // the pieces of their own
  char* next_ = nullptr;
  size_t left_ = 0;
  int64_t users_ = 1;
};

inline Node::Node(int32_t type, NodeBlock* block) : type_(static_cast<uint8_t>(type)), int_(0) {
  if (block) {
    block->retain();
    chunkShift_ = block->chunkShift();
  }
}

}  // namespace json
}  // namespace qdn
