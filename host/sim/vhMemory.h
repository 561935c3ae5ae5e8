// Memory handles that the simulated host allocates for plug-ins (the arrays
// of matching art) and that plug-ins give back through "AI MdMemory Suite".
#pragma once

#include <AIMdMemory.h>

#include <cstddef>

namespace vhost {

// A new handle to a block holding a copy of `size` bytes at `data`.
AIMdMemoryHandle newMemoryHandle(const void* data, size_t size);
// Frees a handle; false for one that was not given or was freed already.
bool disposeMemoryHandle(AIMdMemoryHandle handle);
// Handles given and not yet freed.
size_t memoryHandlesOutstanding();

}  // namespace vhost
