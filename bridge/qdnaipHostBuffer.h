// Buffers the host allocates and hands to the plug-in inside its messages.
#pragma once

#include <SPBlocks.h>

namespace qdn {
namespace aip {

// Frees the block of `buffer` through "SP Blocks Suite" when its pointer is
// not null; an error of the host is swallowed. The holder itself is not
// changed.
void releaseHostBuffer(const AIHostBuffer& buffer);

}  // namespace aip
}  // namespace qdn
