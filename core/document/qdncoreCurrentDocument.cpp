#include "qdncoreCurrentDocument.h"

#include "qdnaipArt.h"
#include "qdnaipDocument.h"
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

aip::Document* currentDocument() {
  aip::Illustrator* app = aip::Illustrator::instance();
  return app ? app->currentDocument() : nullptr;
}

}  // namespace

CurrentDocument::CurrentDocument() : data_(new __IntCurrDocData) {
  aip::suite(aip::sAIATETextUtil, kAIATETextUtilSuite, kAIATETextUtilSuiteVersion);
  aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  aip::suite(aip::sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  aip::suite(aip::sAIPathStyle, kAIPathStyleSuite, kAIPathStyleSuiteVersion);
  aip::suite(aip::sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
}

CurrentDocument::~CurrentDocument() { delete data_; }

// One host query per type, in a fixed order of types rather than of bits.
void CurrentDocument::artOfTypes(ArtVector& arts, int32_t typeMask) const {
  arts.clear();
  if (typeMask == ArtTypeMaskNone) return;
  aip::Document* document = currentDocument();
  if (!document) return;
  std::vector<ASInt16> hostTypes;
  if (typeMask == ArtTypeMaskAll) {
    hostTypes.push_back(kAnyArt);
  } else {
    const int32_t order[] = {ArtTypeMaskGroup,       ArtTypeMaskCompoundPath, ArtTypeMaskSymbol,
                             ArtTypeMaskPluginGroup, ArtTypeMaskForeign,      ArtTypeMaskPath,
                             ArtTypeMaskTextFrame,   ArtTypeMaskPlaced,       ArtTypeMaskRaster,
                             ArtTypeMaskMesh,        ArtTypeMaskLegacyText};
    for (int32_t bit : order)
      if (typeMask & bit) hostTypes.push_back(__hostArtTypesFromMask(bit).front());
  }
  for (ASInt16 hostType : hostTypes) {
    utils::Vector<aip::Art*>* matches = document->artOfHostType(hostType);
    if (!matches) continue;
    appendArtHandles(arts, *matches);
    matches->clear();
    delete matches;
  }
}

void CurrentDocument::deselectAll() const {
  if (aip::Document* document = currentDocument()) document->deselectAll();
}

Layer* CurrentDocument::layer(int32_t index) const {
  aip::Document* document = currentDocument();
  return document ? layerFromWrapper(document->layer(index)) : nullptr;
}

int32_t CurrentDocument::layerCount() const {
  aip::Document* document = currentDocument();
  return document ? document->layerCount() : 0;
}

}  // namespace core
}  // namespace qdn
