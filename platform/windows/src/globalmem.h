// Global memory blocks inside the Windows layer. Not public API: private to
// platform/windows/src.
#pragma once

#include <winglobal.h>

namespace qdnwin {

// The memory and size of a live block, without locking it; false for a
// handle that is not a live block. The pointer stays valid until the block
// is reallocated or freed.
bool globalBlock(HGLOBAL block, unsigned char** data, SIZE_T* size);

}  // namespace qdnwin
