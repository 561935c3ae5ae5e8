// Buffers the host allocates and hands to the plug-in inside its messages.
#pragma once

#include <SPBlocks.h>

namespace qdn {
namespace aip {

// Frees the block of `buffer` through "SP Blocks Suite" when its pointer is
// not null; an error of the host is swallowed. The holder itself is not
// changed. A road that lets go: it uses the suite as held (the plug-in
// acquires it at its start, a copy of a buffer when it is made) and
// acquires nothing; without the suite the block stays the host's.
void releaseHostBuffer(const AIHostBuffer& buffer) noexcept;

}  // namespace aip
}  // namespace qdn
