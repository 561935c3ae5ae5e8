// Suites that the framework acquires but whose functions nothing calls yet.
// Each moves to a file of its own when its first function is implemented.

#include <AIArtboardRange.h>
#include <AIFileFormat.h>
#include <AILiveEffect.h>
#include <AIToolbox.h>
#include <SPSuites.h>

#include <utility>

#include "vhHost.h"
#include "vhUnbuilt.h"

namespace {

// Answers every function of these tables that is not built yet: an error code
// instead of a null pointer that would crash the host on a stray call.
SPErr notBuilt() { return kSPUnimplementedError; }

const SPSuitesSuite kSuites = vhost::withUnbuiltSlots(SPSuitesSuite{}, &notBuilt);
const AIToolboxSuite kToolbox = vhost::withUnbuiltSlots(AIToolboxSuite{}, &notBuilt);

vhost::SuiteRegistration registerSuites(kSPSuitesSuite, kSPSuitesSuiteVersion, &kSuites);
vhost::SuiteRegistration registerToolbox(kAIToolboxSuite, kAIToolboxSuiteVersion, &kToolbox);
const AIFileFormatSuite kFileFormat = vhost::withUnbuiltSlots(AIFileFormatSuite{}, &notBuilt);
const AILiveEffectSuite kLiveEffect = vhost::withUnbuiltSlots(AILiveEffectSuite{}, &notBuilt);
vhost::SuiteRegistration registerFileFormat(kAIFileFormatSuite, kAIFileFormatSuiteVersion, &kFileFormat);
vhost::SuiteRegistration registerLiveEffect(kAILiveEffectSuite, kAILiveEffectSuiteVersion, &kLiveEffect);
const AIArtboardRangeSuite kArtboardRange{};
vhost::SuiteRegistration registerArtboardRange(kAIArtboardRangeSuite, kAIArtboardRangeSuiteVersion, &kArtboardRange);

}  // namespace

// Suites that the document model acquires with every art object, without a
// header yet: an empty table each, so that the acquisition succeeds. A real
// table offered by a suite's own file wins, whichever registers first.
namespace {

const vhost::UnbuiltSuite kEmpty = vhost::withUnbuiltSlots(vhost::UnbuiltSuite{}, &notBuilt);

struct OfferEmptySuites {
  OfferEmptySuites() {
    const std::pair<const char*, int> suites[] = {
        {"AI Art Style Suite", 8},    {"AI Symbol Suite", 8},           {"AI Expand Suite", 4},
        {"AI Pattern Suite", 10},     {"AI Mask Suite", 5},             {"AI Mesh Suite", 6},
        {"AI PathConstruction Suite", 5}, {"AI Placed Suite", 11},      {"AI Raster Suite", 10},
        {"AI Path Style Suite", 14},  {"AI Gradient Suite", 10},
        {"AI Text Frame Suite", 4},   {"AI Paint Style Suite", 10},     {"AI ATE Text Util Suite", 4},
    };
    vhost::Host& host = vhost::Host::instance();
    for (const auto& [name, version] : suites)
      if (!host.offers(name, version)) host.offerSuite(name, version, &kEmpty);
  }
} offerEmptySuites;

}  // namespace

namespace vhost {

SPErr unbuiltFunction() { return kSPUnimplementedError; }

}  // namespace vhost
