// "AI Matching Art Suite" version 7: art by type and attributes, in document
// order.

#include <AIArt.h>
#include <AIDocument.h>
#include <AIMatchingArt.h>

#include <vector>

#include "vhObjects.h"
#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIMatchingArt {

bool meetsAny(const Art& art, const AIMatchingArtSpec* specs, ASInt16 count) {
  for (ASInt16 i = 0; i < count; ++i) {
    const AIMatchingArtSpec& spec = specs[i];
    if ((spec.type == kAnyArt || spec.type == art.type()) &&
        (art.attributes() & spec.whichAttr) == (spec.attr & spec.whichAttr))
      return true;
  }
  return false;
}

// The art inside `within` (not itself) that meets any spec, in document
// order. Layers' group arts are layers, not art: they never match, but what
// they hold does.
std::vector<AIArtHandle> matchesIn(Art& within, const AIMatchingArtSpec* specs, ASInt16 count) {
  std::vector<AIArtHandle> out;
  within.visit([&](Art* art) {
    if (art != &within && !art->isLayerGroup() && meetsAny(*art, specs, count)) out.push_back(art->handle());
  });
  return out;
}

// Hands the matches over in a new memory handle (one even for no match, so
// that a caller always has one handle to free).
SPErr giveMatches(const std::vector<AIArtHandle>& found, AIArtHandle*** matches, ASInt32* numMatches,
                  int function) {
  if (Host::instance().nullAnswerDue(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, function)) {
    *matches = nullptr;
    *numMatches = 0;
    return kSPNoError;
  }
  *matches = reinterpret_cast<AIArtHandle**>(Objects::instance().newMemoryHandle(found.data(), found.size() * sizeof(AIArtHandle)));
  *numMatches = static_cast<ASInt32>(found.size());
  return kSPNoError;
}

bool usable(const AIMatchingArtSpec* specs, ASInt16 numSpecs, AIArtHandle*** matches, ASInt32* numMatches) {
  return specs && numSpecs > 0 && matches && numMatches;
}

SPErr getMatchingArt(const AIMatchingArtSpec* specs, ASInt16 numSpecs, AIArtHandle*** matches,
                     ASInt32* numMatches) {
  VH_ENTER(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, 1);
  if (!usable(specs, numSpecs, matches, numMatches)) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  std::vector<AIArtHandle> found;
  for (Layer* layer : document->layers()) {
    const auto more = matchesIn(*layer->group(), specs, numSpecs);
    found.insert(found.end(), more.begin(), more.end());
  }
  return giveMatches(found, matches, numMatches, 1);
}

SPErr getMatchingArtFromArt(AIArtHandle searchArt, const AIMatchingArtSpec* specs, ASInt16 numSpecs,
                            AIArtHandle*** matches, ASInt32* numMatches) {
  VH_ENTER(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, 6);
  Art* within = liveArt(searchArt);
  if (!within || !usable(specs, numSpecs, matches, numMatches)) return kSPBadParameterError;
  return giveMatches(matchesIn(*within, specs, numSpecs), matches, numMatches, 6);
}

AIMatchingArtSuite makeSuite() {
  AIMatchingArtSuite s{};
  s.GetMatchingArt = getMatchingArt;
  s.GetMatchingArtFromArt = getMatchingArtFromArt;
  return s;
}

const AIMatchingArtSuite kSuite = makeSuite();
SuiteRegistration registration(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kSuite);

}  // namespace vhAIMatchingArt
}  // namespace
}  // namespace vhost
