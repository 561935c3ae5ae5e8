// "AI Color Conversion Suite" version 10: colour samples converted between
// the host's spaces (vhColorConversion.cpp holds the formulas), every
// conversion logged with its options word; and "Override AI Color Conversion
// Suite" version 9, offered beside it with no function built.

#include <AIColorConversion.h>

#include "vhColorConversion.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIColorConversion {

constexpr const char* kSuite = kAIColorConversionSuite;
constexpr int kVersion = kAIColorConversionSuiteVersion;

SPErr convertSampleColor(int32_t sourceSpace, const AISampleComponent* source, int32_t destinationSpace,
                         AISampleComponent* destination, ASUInt32 options, ASBoolean* inGamut) {
  VH_ENTER(kSuite, kVersion, 2);
  colorConversionLog().push_back({sourceSpace, destinationSpace, options});
  bool fits = true;
  if (!convertSample(sourceSpace, source, destinationSpace, destination, fits)) return kSPBadParameterError;
  if (inGamut) *inGamut = fits ? 1 : 0;
  return kSPNoError;
}

AIColorConversionSuite makeSuite() {
  AIColorConversionSuite s = unbuiltSuite<AIColorConversionSuite>();
  s.ConvertSampleColor = convertSampleColor;
  return s;
}

AIOverrideColorConversionSuite makeOverride() {
  AIOverrideColorConversionSuite s = unbuiltSuite<AIOverrideColorConversionSuite>();
  return s;
}

const AIColorConversionSuite kTable = makeSuite();
const AIOverrideColorConversionSuite kOverride = makeOverride();
SuiteRegistration registration(kSuite, kVersion, &kTable);
SuiteRegistration overrideRegistration(kAIOverrideColorConversionSuite, kAIOverrideColorConversionSuiteVersion,
                                       &kOverride);

}  // namespace vhAIColorConversion
}  // namespace
}  // namespace vhost
