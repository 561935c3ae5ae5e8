#include "qdnaipHostBuffer.h"

#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

// The block was allocated through the suite, so it is held.
void releaseHostBuffer(const AIHostBuffer& buffer) noexcept {
  if (!buffer.data) return;
  if (const SPBlocksSuite* blocks = heldSuite(sSPBlocks))
    neutralAnswer(blocks->FreeBlock(buffer.data), NeutralPlace::kHostObjectGivenBack);
}

}  // namespace aip
}  // namespace qdn
