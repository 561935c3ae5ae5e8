/*
 * Wraps a host document handle and reads or changes its art, layers, artboards and views through
 * the host's suites. The usual path fetches a suite, calls it, passes the host's error to
 * keptAnswer, and falls back to null, 0 or 1.0 when the call is refused; a few methods raise the
 * refusal instead. The host calls take no document handle, so they act on the document the host
 * has current, not necessarily the stored one. The current layer, artboard and view are cached and
 * owned here, while other wrappers returned as raw pointers belong to the caller.
 */
#include "qdnaipDocument.h"

#include <AIArtboard.h>
#include <AIDocument.h>

#include <memory>
#include <vector>

#include "qdnaipArt.h"
#include "qdnaipArtboard.h"
#include "qdnaipDocumentView.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipLayer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIDocumentSuite* documentSuite() {
  return suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
}

const AILayerSuite* documentLayerSuite() { return suite(sAILayer, kAILayerSuite, kAILayerSuiteVersion); }

}  // namespace

// Delegating first matters: the other constructor acquires the suites, and the body then reads
// sAIDocument directly. The document stays null when that pointer is null. If the refusal is
// raised, the destructor still runs, because the delegated constructor has finished, and it finds
// three null pointers to delete.
Document::Document() : Document(nullptr) {
  AIDocumentHandle current = nullptr;
  if (const AIDocumentSuite* documents = sAIDocument) raiseRefused(documents->GetDocument(&current));
  document_ = current;
}

// The document suites are acquired here, each on first use, in this order:
// the document model's operations call them through the same pointers.
Document::Document(AIDocumentHandle document)
    : document_(document), currentView_(nullptr), currentLayer_(nullptr), currentArtboard_(nullptr) {
  suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  suite(sAIGradient, kAIGradientSuite, kAIGradientSuiteVersion);
  suite(sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  suite(sAILayer, kAILayerSuite, kAILayerSuiteVersion);
  suite(sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  suite(sAIMdMemory, kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  suite(sAIPathStyle, kAIPathStyleSuite, kAIPathStyleSuiteVersion);
  suite(sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  suite(sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  suite(sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  suite(sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
}

// Pointers handed out by currentLayer, currentArtboard and currentView die with the document;
// callers must not delete them.
Document::~Document() {
  delete currentView_;
  delete currentLayer_;
  delete currentArtboard_;
}

AIDocumentHandle Document::documentHandle() const { return document_; }

// --- Art ------------------------------------------------------------------------------

MatchedArt Document::matchingArt(const AIMatchingArtSpec* specs, int32_t count, AIErr* result) const {
  const AIMatchingArtSuite* matching = suite(sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  if (!keptAnswer(matching ? kNoErr : kSPSuiteNotFoundError, result)) return nullptr;
  // A null specs or a count of 0 or less gives an empty list, so the range never reads through a
  // null pointer.
  const std::vector<AIMatchingArtSpec> hostSpecs(specs, specs + (specs && count > 0 ? count : 0));
  HostMatches answer;
  if (!keptAnswer(matching->GetMatchingArt(hostSpecs.data(), static_cast<ASInt16>(hostSpecs.size()), &answer.handles,
                                         &answer.count),
                result))
    return nullptr;
  return matchedArt(answer);
}

MatchedArt Document::artOfHostType(ASInt16 hostType, AIErr* result) const {
  // The remaining fields stay zero, so no attribute narrows the match beyond the type.
  AIMatchingArtSpec spec{};
  spec.type = hostType;
  return matchingArt(&spec, 1, result);
}

// The host's deselection, and then each layer's own, sublayers included.
AIErr Document::deselectAll() const {
  const AIDocumentSuite* documents = documentSuite();
  AIErr refused = kNoErr;
  // A refusal here is only noted; the layers are still deselected one by one below.
  keptAnswer(documents ? documents->DeselectAll() : kSPSuiteNotFoundError, &refused);
  const AILayerSuite* layers = documentLayerSuite();
  AILayerHandle first = nullptr;
  if (!keptAnswer(layers ? layers->GetFirstLayer(&first) : kSPSuiteNotFoundError, &refused) || !first) return refused;
  // The iterator is given the address of this layer, so the layer is declared first and outlives
  // it.
  Layer top(first, &refused);
  LayerIterator topLevel(&top, false);
  // The deselection sits in the if's initialiser, so it runs for each layer visited even after a
  // refusal, and only the first error is kept. If the second of three layers refuses, the third is
  // still deselected and the second's error is returned.
  for (; !topLevel.atEnd(); topLevel.next())
    if (const AIErr answer = topLevel.current()->deselectAll(); !refused) refused = answer;
  if (!refused) refused = topLevel.refusal();
  return refused;
}

Art* Document::isolatedArt() const {
  const AIIsolationModeSuite* isolation =
      suite(sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  // Null means that nothing is isolated or that the host gave no art; a refused query is raised
  // instead. The Art returned is a new object the caller must delete.
  if (!isolation || !isolation->IsInIsolationMode()) return nullptr;
  AIArtHandle art = nullptr;
  raiseRefused(isolation->GetIsolatedArtAndParents(&art, nullptr));
  if (!art) return nullptr;
  return new Art(art);
}

// --- Layers -----------------------------------------------------------------------------

int32_t Document::layerCount(AIErr* result) const {
  const AILayerSuite* layers = documentLayerSuite();
  ASInt32 count = 0;
  // A result of 0 can mean no layers or a refused count; only the error passed through result
  // tells them apart.
  if (!keptAnswer(layers ? layers->CountLayers(&count) : kSPSuiteNotFoundError, result)) return 0;
  return count;
}

Layer* Document::layer(int32_t index, AIErr* result) const {
  // A negative index returns before the host is asked. A refused count is 0, which puts every
  // index out of range, so the host is not asked for a layer after that failure. With three
  // layers, 0 to 2 are valid.
  if (index < 0 || index >= layerCount(result)) return nullptr;
  const AILayerSuite* layers = documentLayerSuite();
  AILayerHandle found = nullptr;
  if (!keptAnswer(layers ? layers->GetNthLayer(index, &found) : kSPSuiteNotFoundError, result) || !found)
    return nullptr;
  // The layer's group art and its way back to the layer, refused, are no layer.
  AIErr refused = kNoErr;
  std::unique_ptr<Layer> made(new Layer(found, &refused));
  // Called only for the refusal it may report; its return value is dropped. The unique_ptr frees
  // the wrapper if either step was refused.
  made->hostLayer(&refused);
  if (!keptAnswer(refused, result)) return nullptr;
  return made.release();
}

Layer* Document::currentLayer(AIErr* result) {
  // Each call deletes the layer returned by the previous one, even when the new request then
  // fails, so a caller must not hold the pointer across calls.
  delete currentLayer_;
  currentLayer_ = nullptr;
  const AILayerSuite* layers = documentLayerSuite();
  AILayerHandle found = nullptr;
  // A refusal met while building the Layer goes to result but does not discard the object, so a
  // non-null return alone does not prove success.
  if (layers && keptAnswer(layers->GetCurrentLayer(&found), result) && found) currentLayer_ = new Layer(found, result);
  return currentLayer_;
}

// A layer made whose group art the host refuses is no layer the caller can
// use: it is taken out again, so that a caller told of the failure that
// asks again finds the document as it was.
Layer* Document::insertLayer(ASInt16 paintOrder, const Layer* relative) const {
  if (!documentLayerSuite()) return nullptr;
  const AILayerHandle before = relative ? relative->layerHandle() : nullptr;
  // Declared before the wrapper, so on the early return below the wrapper is destroyed first and
  // the inserted host layer is taken out after it.
  PlacementLayer made;
  AIErr refused = kNoErr;
  const AILayerHandle layer = made.insert(paintOrder, before, &refused);
  if (!layer) return nullptr;
  std::unique_ptr<Layer> wrapper(new Layer(layer, &refused));
  if (refused != kNoErr) return nullptr;
  // Must come after the refusal check: from here on the inserted layer stays in the document.
  made.keep();
  return wrapper.release();
}

// --- Artboards and views --------------------------------------------------------------

int32_t Document::artboardCount(AIErr* result) const {
  const AIArtboardSuite* artboards = suite(sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
  AIArtboardListRef list = nullptr;
  if (!keptAnswer(artboards ? artboards->GetArtboardList(&list) : kSPSuiteNotFoundError, result)) return 0;
  ASInt32 count = 0;
  // A refused count sets 0 instead of returning, so that the list is still released below.
  if (!keptAnswer(artboards->GetCount(list, &count), result)) count = 0;
  neutralAnswer(artboards->ReleaseArtboardList(list), NeutralPlace::kHostObjectGivenBack);
  return count;
}

Artboard* Document::artboard(int32_t index) const {
  // There is no result parameter, so a refused count is raised; null therefore means only that the
  // index is out of range.
  if (index < 0 || index >= raisedRead([this](AIErr* refused) { return artboardCount(refused); })) return nullptr;
  return new Artboard(index);
}

Artboard* Document::currentArtboard(AIErr* result) {
  delete currentArtboard_;
  currentArtboard_ = nullptr;
  const AIArtboardSuite* artboards = suite(sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
  AIArtboardListRef list = nullptr;
  if (!keptAnswer(artboards ? artboards->GetArtboardList(&list) : kSPSuiteNotFoundError, result) || !list)
    return nullptr;
  ASInt32 active = 0;
  // The outcome is held in found so that the list is released on both paths before the wrapper is
  // made.
  const bool found = keptAnswer(artboards->GetActive(list, &active), result);
  neutralAnswer(artboards->ReleaseArtboardList(list), NeutralPlace::kHostObjectGivenBack);
  if (found) currentArtboard_ = new Artboard(active);
  return currentArtboard_;
}

int32_t Document::viewCount(AIErr* result) const {
  const AIDocumentViewSuite* views =
      suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  ASInt32 count = 0;
  if (!views || !keptAnswer(views->CountDocumentViews(&count), result)) return 0;
  return count;
}

double Document::scaleFactor(AIErr* result) const {
  AIReal scale = 1.0;
  const AIDocumentSuite* documents = documentSuite();
  // The fallback of 1.0 leaves coordinates unchanged when a caller multiplies or divides by it.
  if (!keptAnswer(documents ? documents->GetDocumentScale(&scale) : kSPSuiteNotFoundError, result)) return 1.0;
  return scale;
}

DocumentView* Document::currentView(AIErr* result) {
  delete currentView_;
  currentView_ = nullptr;
  const AIDocumentViewSuite* views = suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  // Ensures that view 0, the one taken as current below, exists before the host is asked for it.
  if (!views || viewCount(result) < 1) return nullptr;
  AIDocumentViewHandle view = nullptr;
  if (!keptAnswer(views->GetNthDocumentView(0, &view), result) || !view) return nullptr;
  currentView_ = new DocumentView(view, documentHandle());
  return currentView_;
}

}  // namespace aip
}  // namespace qdn
