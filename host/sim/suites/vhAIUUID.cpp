// "AI UUID Suite" version 3: the identifiers of art objects.

#include <AIUUID.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIUUID {

SPErr getArtUUID(AIArtHandle handle, AIUUID* uuid) {
  VH_ENTER(kAIUUIDSuite, kAIUUIDSuiteVersion, 1);
  Art* art = liveArt(handle);
  if (!uuid || !art) return kSPBadParameterError;
  *uuid = art->uuid();
  return kSPNoError;
}

AIUUIDSuite makeSuite() {
  AIUUIDSuite s{};
  s.GetArtUUID = getArtUUID;
  return s;
}

const AIUUIDSuite kSuite = makeSuite();
SuiteRegistration registration(kAIUUIDSuite, kAIUUIDSuiteVersion, &kSuite);

}  // namespace vhAIUUID
}  // namespace
}  // namespace vhost
