// "AI Dimension Object Suite" version 1: art that shows a measurement.

#include <AIDimensionObject.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIDimensionObject {

// Answers whether a piece of art is a dimension object, by resolving the handle with liveArt and
// asking the art itself.
constexpr const char* kSuite = kAIDimensionObjectSuite;
constexpr int kVersion = kAIDimensionObjectSuiteVersion;

AIErr isDimensionObject(AIArtHandle handle, ASBoolean* isDimension) {
  VH_ENTER(kSuite, kVersion, 0);
  Art* art = liveArt(handle);
  // A handle that liveArt does not resolve is an error, not a false answer, and the output stays
  // unwritten.
  if (!art || !isDimension) return kSPBadParameterError;
  *isDimension = art->isDimensionObject();
  return kNoErr;
}

AIDimensionObjectSuite makeSuite() {
  AIDimensionObjectSuite s{};
  s.IsDimensionObject = isDimensionObject;
  return s;
}

const AIDimensionObjectSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIDimensionObject
}  // namespace
}  // namespace vhost
