/*
 * Hands out copies of data as handles and frees them on request, keeping each live block in one
 * map keyed by its handle, so an unknown or already freed handle is simply not found there.
 */
#include "vhMemory.h"

#include <cstring>
#include <map>
#include <memory>

namespace vhost {

namespace {

// A block and the pointer to it: the handle is the pointer's address.
struct Block {
  std::unique_ptr<std::max_align_t[]> storage;
  void* data = nullptr;
};

std::map<AIMdMemoryHandle, std::unique_ptr<Block>>& blocks() {
  static auto* blocks = new std::map<AIMdMemoryHandle, std::unique_ptr<Block>>;  // never destroyed
  return *blocks;
}

}  // namespace

AIMdMemoryHandle newMemoryHandle(const void* data, size_t size) {
  auto block = std::make_unique<Block>();
  // Rounds up to whole max-aligned units: where a unit is 16 bytes, 20 bytes take (20 + 15) / 16 =
  // 2. Size 0 still gets one unit, so `data` is not null.
  const size_t units = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  block->storage = std::make_unique<std::max_align_t[]>(units == 0 ? 1 : units);
  block->data = block->storage.get();
  if (size) std::memcpy(block->data, data, size);
  // The block lives on the heap, so the address of its `data` stays valid when the map takes over
  // ownership.
  const AIMdMemoryHandle handle = &block->data;
  blocks()[handle] = std::move(block);
  return handle;
}

bool disposeMemoryHandle(AIMdMemoryHandle handle) { return blocks().erase(handle) != 0; }

size_t memoryHandlesOutstanding() { return blocks().size(); }

}  // namespace vhost
