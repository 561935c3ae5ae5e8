// "AI Transform Art Suite" version 3: transforming art by a matrix.

#include <AITransformArt.h>

#include "vhArtRequests.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAITransformArt {

constexpr const char* kSuite = kAITransformArtSuite;
constexpr int kVersion = kAITransformArtSuiteVersion;

AIErr transformArt(AIArtHandle handle, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 options) {
  VH_ENTER(kSuite, kVersion, 0);
  ArtRequests::instance().transforms.push_back({handle, matrix ? *matrix : AIRealMatrix{}, lineScale, options});
  Art* art = liveArt(handle);
  if (!art || !matrix) return kSPBadParameterError;
  // The simulated art has geometry and stroke widths only: the other options
  // (gradients, patterns, masks ...) are kept in the request log and change
  // nothing here.
  art->transform(*matrix, lineScale, (options & kTransformScaleLines) != 0, (options & kTransformChildren) != 0);
  art->document()->markChanged();
  return kNoErr;
}

AITransformArtSuite makeSuite() {
  AITransformArtSuite s{};
  s.TransformArt = transformArt;
  return s;
}

const AITransformArtSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAITransformArt
}  // namespace
}  // namespace vhost
