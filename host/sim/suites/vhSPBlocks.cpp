// "SP Blocks Suite": memory blocks the host allocates for the plug-in.

#include <SPBlocks.h>

#include "vhHost.h"
#include "vhObjects.h"

namespace {
namespace vhSPBlocks {

constexpr const char* kSuite = kSPBlocksSuite;
constexpr int kVersion = kSPBlocksSuiteVersion;

SPErr allocateBlock(size_t size, void** block) {
  // Cleared ahead of everything else, so that a caller that ignores the error code finds null
  // rather than a stale pointer.
  if (block) *block = nullptr;
  VH_ENTER(kSuite, kVersion, 0);
  if (!block) return kSPBadParameterError;
  *block = vhost::Objects::instance().allocateBlock(size);
  return kSPNoError;
}

SPErr freeBlock(void* block) {
  VH_ENTER(kSuite, kVersion, 1);
  // The object store answers whether it accepted the pointer; its refusal is passed to the plug-in
  // as an error code.
  return vhost::Objects::instance().freeBlock(block) ? kSPNoError : kSPBadParameterError;
}

const SPBlocksSuite kTable = {&allocateBlock, &freeBlock, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhSPBlocks
}  // namespace
