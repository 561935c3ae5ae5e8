#include "vhRefusedAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<vhost::AllocationRefusal> gRefusal{nullptr};

void* allocate(std::size_t size, bool throws = false) noexcept {
  const vhost::AllocationRefusal refusal = gRefusal.load(std::memory_order_acquire);
  if (refusal && refusal(size, throws)) return nullptr;
  return std::malloc(size ? size : 1);
}

void* allocateOrThrow(std::size_t size) {
  if (void* memory = allocate(size, true)) return memory;
  throw std::bad_alloc();
}

}  // namespace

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
