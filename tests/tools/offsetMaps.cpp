// A library for LD_PRELOAD that places every anonymous map of 2 MiB or more,
// asked for without an address, one page past a 2 MiB boundary: where some
// kernels happen to put such maps on 2 MiB boundaries and others at any
// page, this gives the worst of them, so that a program run under it shows
// whether it relies on more alignment than it is given.
//
//   LD_PRELOAD=build/bin/libqdn_offset_maps.so build/bin/test_plat --gtest_filter='Json*'
//
// A program built with AddressSanitizer also needs
// ASAN_OPTIONS=verify_asan_link_order=0, as the sanitizer's runtime then no
// longer comes first.

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

using MapFunction = void* (*)(void*, size_t, int, int, int, off_t);

constexpr size_t kBoundary = size_t(2) << 20;

MapFunction nextMap() {
  static const MapFunction next = reinterpret_cast<MapFunction>(dlsym(RTLD_NEXT, "mmap"));
  return next;
}

void* offsetMap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
  const MapFunction next = nextMap();
  const long pageSize = sysconf(_SC_PAGESIZE);
  const size_t page = pageSize > 0 ? static_cast<size_t>(pageSize) : 4096;
  if (address || !(flags & MAP_ANONYMOUS) || (flags & (MAP_FIXED | MAP_HUGETLB)) || length < kBoundary ||
      length > SIZE_MAX / 2)
    return next(address, length, protection, flags, fd, offset);
  // Mapped with a boundary's room to spare, then cut to the place wanted.
  const size_t mapped = (length + page - 1) / page * page;
  void* map = next(nullptr, mapped + kBoundary, protection, flags, fd, offset);
  if (map == MAP_FAILED) return map;
  const uintptr_t start = reinterpret_cast<uintptr_t>(map), end = start + mapped + kBoundary;
  const uintptr_t at = ((start + kBoundary - 1) & ~(uintptr_t(kBoundary) - 1)) + page;
  const uintptr_t placed = at - kBoundary >= start ? at - kBoundary : at;
  if (placed > start) munmap(map, placed - start);
  if (placed + mapped < end) munmap(reinterpret_cast<void*>(placed + mapped), end - placed - mapped);
  return reinterpret_cast<void*>(placed);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mmap(void* address, size_t length, int protection, int flags, int fd,
                                                  off_t offset) noexcept {
  return offsetMap(address, length, protection, flags, fd, offset);
}

__attribute__((visibility("default"))) void* mmap64(void* address, size_t length, int protection, int flags, int fd,
                                                    off_t offset) noexcept {
  return offsetMap(address, length, protection, flags, fd, offset);
}

}  // extern "C"
