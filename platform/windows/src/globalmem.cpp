// Global memory blocks. A fixed block's handle is the address of its memory;
// a movable block's handle is the block record, and its memory is reached
// through GlobalLock. Every handle is checked against the table of live
// blocks, so a stale or made-up handle gives the neutral answer.

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "globalmem.h"
#include "winstate.h"

namespace {

struct Block {
  unsigned char* data = nullptr;
  SIZE_T size = 0;
  UINT flags = 0;
  int locks = 0;
};

std::mutex gGlobalMemMutex;

// By handle.
std::unordered_map<const void*, Block*>& blocks() {
  static auto* table = new std::unordered_map<const void*, Block*>;
  return *table;
}

const void* blockHandle(const Block* b) {
  return (b->flags & GMEM_MOVEABLE) ? static_cast<const void*>(b) : b->data;
}

Block* find(HGLOBAL handle) {
  auto it = blocks().find(handle);
  return it == blocks().end() ? nullptr : it->second;
}

constexpr SIZE_T kMaxBlock = SIZE_T(1) << 31;

}  // namespace

// Out of memory for the block or for its record: no block, as Windows
// answers.
QDNWIN_REFUSABLE HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  QDNWIN_CAN_FAIL("GlobalAlloc", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (bytes > kMaxBlock) return nullptr;
  auto* b = new (std::nothrow) Block;
  if (!b) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->flags = flags & GMEM_MOVEABLE;
  b->size = bytes;
  // At least one byte, so that every block has an address of its own.
  b->data = static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                                                 : std::malloc(bytes ? bytes : 1));
  try {
    if (!b->data) throw std::bad_alloc();
    std::lock_guard<std::mutex> lock(gGlobalMemMutex);
    blocks().emplace(blockHandle(b), b);
  } catch (const std::bad_alloc&) {
    std::free(b->data);
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return const_cast<void*>(blockHandle(b));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  if (bytes > kMaxBlock) return nullptr;
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  if (!b) return nullptr;
  // A fixed block would have to move, which changes its handle: only when
  // the caller allows it.
  if (!(b->flags & GMEM_MOVEABLE) && !(flags & GMEM_MOVEABLE) && bytes > b->size) return nullptr;
  // Room for the record's new key is made first: once the memory has moved
  // nothing can fail, and a failure before leaves the block as it was.
  try {
    blocks().reserve(blocks().size() + 1);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* data = static_cast<unsigned char*>(std::realloc(b->data, bytes ? bytes : 1));
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bytes > b->size && (flags & GMEM_ZEROINIT)) std::memset(data + b->size, 0, bytes - b->size);
  auto record = blocks().extract(blockHandle(b));
  b->data = data;
  b->size = bytes;
  record.key() = blockHandle(b);
  blocks().insert(std::move(record));
  return const_cast<void*>(blockHandle(b));
}

QDNWIN_REFUSABLE LPVOID GlobalLock(HGLOBAL handle) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GlobalLock");
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  if (!b) return nullptr;
  if (b->flags & GMEM_MOVEABLE) ++b->locks;
  return b->data;
}

QDNWIN_REFUSABLE BOOL GlobalUnlock(HGLOBAL handle) {
  QDNWIN_CANNOT_FAIL("GlobalUnlock");
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  if (!b || !(b->flags & GMEM_MOVEABLE) || b->locks == 0) return FALSE;
  return --b->locks > 0;
}

QDNWIN_REFUSABLE HGLOBAL GlobalFree(HGLOBAL handle) {
  QDNWIN_CANNOT_FAIL("GlobalFree");
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  if (!b) return handle;
  blocks().erase(handle);
  std::free(b->data);
  delete b;
  return nullptr;
}

QDNWIN_REFUSABLE SIZE_T GlobalSize(HGLOBAL handle) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GlobalSize");
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  return b ? b->size : 0;
}

HGLOBAL GlobalHandle(LPCVOID memory) {
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  if (!memory) return nullptr;
  for (const auto& entry : blocks()) {
    if (entry.second->data == memory) return const_cast<void*>(entry.first);
  }
  return nullptr;
}

namespace qdnwin {

bool globalBlock(HGLOBAL handle, unsigned char** data, SIZE_T* size) {
  std::lock_guard<std::mutex> lock(gGlobalMemMutex);
  Block* b = find(handle);
  if (!b) return false;
  *data = b->data;
  *size = b->size;
  return true;
}

}  // namespace qdnwin
