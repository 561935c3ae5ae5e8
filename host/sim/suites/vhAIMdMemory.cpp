// "AI MdMemory Suite" version 3: giving back host memory handles.

#include <AIMdMemory.h>

#include "vhObjects.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIMdMemory {

SPErr disposeHandle(AIMdMemoryHandle handle) {
  VH_ENTER(kAIMdMemorySuite, kAIMdMemorySuiteVersion, 1);
  return Objects::instance().disposeMemoryHandle(handle) ? kSPNoError : kSPBadParameterError;
}

AIMdMemorySuite makeSuite() {
  AIMdMemorySuite s{};
  s.DisposeHandle = disposeHandle;
  return s;
}

const AIMdMemorySuite kSuite = makeSuite();
SuiteRegistration registration(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kSuite);

}  // namespace vhAIMdMemory
}  // namespace
}  // namespace vhost
