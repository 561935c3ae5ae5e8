/*
 * Routes the replaced operators new through two helpers that return null on failure, one for plain
 * and one for aligned blocks. Each helper asks the current refusal before it touches the C
 * library, and the throwing operators go through wrappers that turn null into std::bad_alloc. Both
 * kinds of block come from the C library's heap, so the operators delete can all hand them to
 * free, whatever size or alignment they are told.
 */
#include "vhRefusedAllocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized to null, so allocations made by static constructors that run earlier
// already find it usable.
std::atomic<vhost::AllocationRefusal> gRefusal{nullptr};

void* allocate(std::size_t size, bool throws = false) noexcept {
  // Loaded once into a local: a second read could find null if another thread ended the refusal
  // between the test and the call.
  const vhost::AllocationRefusal refusal = gRefusal.load(std::memory_order_acquire);
  if (refusal && refusal(size, throws)) return nullptr;
  // malloc(0) may answer null, which the callers would take for a failure, so an empty request
  // gets one byte.
  return std::malloc(size ? size : 1);
}

void* allocateOrThrow(std::size_t size) {
  // No new-handler is called: the first null throws.
  if (void* memory = allocate(size, true)) return memory;
  throw std::bad_alloc();
}

// The forms that take an alignment: the C library's aligned blocks, whose
// size is a multiple of the alignment.
void* allocateAligned(std::size_t size, std::align_val_t alignment, bool throws = false) noexcept {
  const vhost::AllocationRefusal refusal = gRefusal.load(std::memory_order_acquire);
  if (refusal && refusal(size, throws)) return nullptr;
  const std::size_t align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = size ? size : 1;
  // Rounding up must not wrap round to a small block: with an alignment of 64, sizes above
  // SIZE_MAX - 63 fail here.
  if (rounded > SIZE_MAX - (align - 1)) return nullptr;
  // For example, 20 bytes aligned to 16 give 35 / 16 * 16 = 32.
  return std::aligned_alloc(align, (rounded + align - 1) / align * align);
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  if (void* memory = allocateAligned(size, alignment, true)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// A thread that has already loaded the previous refusal may still call it after this returns, so
// that function must stay callable.
void vhost::setAllocationRefusal(AllocationRefusal refusal) { gRefusal.store(refusal, std::memory_order_release); }

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
