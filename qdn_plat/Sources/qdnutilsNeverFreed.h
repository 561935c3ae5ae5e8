#pragma once

// Process-wide objects that are made once and deliberately never destroyed
// (a worker or a late timer may still reach them while the library is being
// unloaded). When the host unloads the library the only pointer to such an
// object goes with the library's data, so the leak checker of a sanitizer
// build would report it; `neverFreed` tells the checker the object is meant
// to live on, and scans it for what it holds.

#if defined(__SANITIZE_ADDRESS__)
#define QDN_UTILS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QDN_UTILS_LEAK_CHECKER 1
#endif
#endif

#ifdef QDN_UTILS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace qdn {
namespace utils {

template <typename T>
T* neverFreed(T* object) {
#ifdef QDN_UTILS_LEAK_CHECKER
  __lsan_ignore_object(object);
#endif
  return object;
}

}  // namespace utils
}  // namespace qdn
