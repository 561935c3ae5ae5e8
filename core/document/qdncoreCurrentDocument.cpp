#include "qdncoreCurrentDocument.h"

#include <IAIUnicodeString.h>

#include "qdnaipArt.h"
#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLayer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArtData.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreLayer.h"
#include "qdncoreLayerData.h"

namespace qdn {
namespace core {

// The document's record holds nothing: the document is asked for anew at
// every call.
class __IntCurrDocData {
 public:
  virtual ~__IntCurrDocData() = default;
};

namespace {

// Null when there is no host-application object or no document open; a
// refused question is no answer, and is raised: every operation asks once
// and works on that answer.
aip::Document* currentDocument() {
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app) return nullptr;
  AIErr answer = kNoErr;
  aip::Document* document = app->currentDocument(&answer);
  aip::raiseRefused(answer);
  return document;
}

}  // namespace

CurrentDocument::CurrentDocument() : data_(nullptr) {
  aip::suite(aip::sAIATETextUtil, kAIATETextUtilSuite, kAIATETextUtilSuiteVersion);
  aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  aip::suite(aip::sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  aip::suite(aip::sAIPathStyle, kAIPathStyleSuite, kAIPathStyleSuiteVersion);
  aip::suite(aip::sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  // Last: a suite whose asking runs out of memory leaves no record behind.
  data_ = new __IntCurrDocData;
}

CurrentDocument::~CurrentDocument() { delete data_; }

namespace {

// The host types to ask for, one query each, in a fixed order of types
// rather than of bits.
std::vector<ASInt16> hostTypesOf(int32_t typeMask) {
  std::vector<ASInt16> hostTypes;
  if (typeMask == ArtTypeMaskAll) {
    hostTypes.push_back(kAnyArt);
    return hostTypes;
  }
  const int32_t order[] = {ArtTypeMaskGroup,       ArtTypeMaskCompoundPath, ArtTypeMaskSymbol,
                           ArtTypeMaskPluginGroup, ArtTypeMaskForeign,      ArtTypeMaskPath,
                           ArtTypeMaskTextFrame,   ArtTypeMaskPlaced,       ArtTypeMaskRaster,
                           ArtTypeMaskMesh,        ArtTypeMaskLegacyText};
  for (int32_t bit : order)
    if (typeMask & bit) hostTypes.push_back(__hostArtTypesFromMask(bit).front());
  return hostTypes;
}

}  // namespace

ArtList::~ArtList() { Art::releaseKept(spare_); }

Art ArtList::at(size_t index) const {
  if (index >= handles_.size()) return Art(AIArtHandle(nullptr));
  ASInt16 type = kUnknownArt;
  for (const auto& [end, queried] : queries_)
    if (index < end) {
      type = queried == kAnyArt ? kUnknownArt : queried;
      break;
    }
  return Art::ofGathered(handles_[index], type, spare_);
}

void CurrentDocument::artOfTypes(ArtVector& arts, int32_t typeMask) const {
  arts.clear();
  if (typeMask == ArtTypeMaskNone) return;
  aip::Document* document = currentDocument();
  if (!document) return;
  for (ASInt16 hostType : hostTypesOf(typeMask)) {
    AIErr answer = kNoErr;
    const aip::MatchedArt matches = document->artOfHostType(hostType, &answer);
    aip::raiseRefused(answer);
    if (matches) appendArtHandles(arts, *matches);
  }
}

// The host's answers as they came, each given back to the host as soon as
// its handles are copied, as the wrapping gather does.
void CurrentDocument::artOfTypes(ArtList& arts, int32_t typeMask) const {
  arts.handles_.clear();
  arts.queries_.clear();
  if (typeMask == ArtTypeMaskNone || !currentDocument()) return;
  const std::vector<ASInt16> hostTypes = hostTypesOf(typeMask);
  if (hostTypes.empty()) return;
  const AIMatchingArtSuite* matching = aip::suite(aip::sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  if (!matching) throw ::ai::Error(kSPSuiteNotFoundError);
  for (ASInt16 hostType : hostTypes) {
    AIMatchingArtSpec wanted{};
    wanted.type = hostType;
    aip::HostMatches matches;  // given back however the gathering ends
    // With a document open the host answers every question, none found
    // included: a refusal is no empty list, and is raised as such.
    aip::raiseRefused(matching->GetMatchingArt(&wanted, 1, &matches.handles, &matches.count));
    if (matches.begin()) {
      arts.handles_.insert(arts.handles_.end(), matches.begin(), matches.end());
      arts.queries_.emplace_back(arts.handles_.size(), hostType);
      arts.at(0);  // the suites, while the host's answer is held, as the wrapping gather's first handle
    }
  }
}

void CurrentDocument::deselectAll() const {
  if (aip::Document* document = currentDocument()) aip::raiseRefused(document->deselectAll());
}

Layer* CurrentDocument::layer(int32_t index) const {
  aip::Document* document = currentDocument();
  if (!document) return nullptr;
  AIErr answer = kNoErr;
  aip::Layer* found = document->layer(index, &answer);
  aip::raiseRefused(answer);  // nothing was made then
  return layerFromWrapper(found);
}

int32_t CurrentDocument::layerCount() const {
  aip::Document* document = currentDocument();
  if (!document) return 0;
  AIErr answer = kNoErr;
  const int32_t count = document->layerCount(&answer);
  aip::raiseRefused(answer);
  return count;
}

}  // namespace core
}  // namespace qdn
