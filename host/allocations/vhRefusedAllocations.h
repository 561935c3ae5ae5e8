// Allocations refused as when memory runs out. A program built with this
// object replaces operator new and delete, so that every allocation through
// them in the process (those of a plug-in library it loads too, which takes
// the operators of the program) first asks the refusal set here, if any: an
// allocation it refuses fails as the C++ library's would without memory
// (std::bad_alloc, or null from the forms that throw nothing). Every form is
// replaced, those that take an alignment too. Without a refusal every
// allocation is the C library's. What the program takes from the C library
// directly (malloc and its kin) never asks the refusal.
#pragma once

#include <cstddef>

namespace vhost {

// Whether an allocation of `size` bytes is refused; `throws`: by a form that
// throws std::bad_alloc (false: one that answers null, which its caller may
// take in its stride, as a sort does that then sorts in place). Called on
// every allocation while it is set, from any thread: it must not allocate.
using AllocationRefusal = bool (*)(std::size_t size, bool throws);

// Sets the refusal (null: none; every allocation is made).
void setAllocationRefusal(AllocationRefusal refusal);

}  // namespace vhost
