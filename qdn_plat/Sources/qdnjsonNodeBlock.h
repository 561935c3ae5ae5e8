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
// one. The block lives while it has users: each node made in it, and the
// reader while it reads; the last one to leave deletes it.
class NodeBlock {
 public:
  // Chunks of `chunkSize` bytes (at least 256), or of the size asked for
  // when more; one user, the maker.
  explicit NodeBlock(size_t chunkSize);
  NodeBlock(const NodeBlock&) = delete;
  NodeBlock& operator=(const NodeBlock&) = delete;

  // `size` bytes aligned to 8 (throws std::bad_alloc when there are none).
  void* allocate(size_t size) {
    size = (size + 7) & ~size_t(7);
    if (size > left_) addChunk(size);
    void* at = next_;
    next_ += size;
    left_ -= size;
    return at;
  }
  void retain() { ++users_; }
  // One user less; the last deletes the block.
  static void release(NodeBlock* block);

 private:
  ~NodeBlock();
  // Starts a chunk of at least `size` bytes.
  void addChunk(size_t size);

  size_t chunkSize_;
  std::vector<char*> chunks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  int64_t users_ = 1;
};

inline Node::Node(int32_t type, NodeBlock* block) : type_(static_cast<uint8_t>(type)), block_(block), int_(0) {
  if (block) block->retain();
}

}  // namespace json
}  // namespace qdn
