#include "qdnaipHostBuffer.h"

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

void releaseHostBuffer(const AIHostBuffer& buffer) {
  if (!buffer.data) return;
  if (const SPBlocksSuite* blocks = suite(sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion))
    blocks->FreeBlock(buffer.data);
}

}  // namespace aip
}  // namespace qdn
