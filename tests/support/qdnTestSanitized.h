// Whether the test program runs under the address or thread sanitizer,
// whose own memory fits no limit on the virtual memory; and whether under
// the thread sanitizer, which makes every memory access many times slower
// and checks only what threads share.
#pragma once

namespace qdntest {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitized = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitized = true;
#else
constexpr bool kThreadSanitized = false;
#endif
#else
constexpr bool kThreadSanitized = false;
#endif

// Whether tests read and write files of many megabytes near the readers'
// bounds. Not under the thread sanitizer: such a file costs that build
// minutes, and the code that reads and writes it runs on one thread, so
// the sanitizer would find nothing the other builds do not.
constexpr bool kLargeFiles = !kThreadSanitized;

}  // namespace qdntest
