// "AI Layer Suite" version 13: the layers of the simulated documents.

#include <AIDocument.h>
#include <AILayer.h>

#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {
namespace vhAILayer {

SPErr giveLayer(AILayerHandle* out, const Layer* layer, int function) {
  return answerHandle(out, layer ? layer->handle() : nullptr, kAILayerSuite, kAILayerSuiteVersion, function);
}

SPErr countLayers(ASInt32* count) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 0);
  if (!count) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  *count = static_cast<ASInt32>(document->layers().size());
  return kSPNoError;
}

SPErr getNthLayer(ASInt32 index, AILayerHandle* layer) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 1);
  if (!layer) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  const auto layers = document->layers();
  if (index < 0 || static_cast<size_t>(index) >= layers.size()) return kSPBadParameterError;
  return giveLayer(layer, layers[static_cast<size_t>(index)], 1);
}

SPErr getCurrentLayer(AILayerHandle* layer) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 2);
  if (!layer) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  return giveLayer(layer, document->currentLayer(), 2);
}

SPErr getFirstLayer(AILayerHandle* first) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 4);
  if (!first) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  const auto layers = document->layers();
  return giveLayer(first, layers.empty() ? nullptr : layers.front(), 4);
}

// The steps through the layer tree differ only in the step: one body for them.
template <int Function, Layer* (Layer::*Step)() const>
SPErr step(AILayerHandle handle, AILayerHandle* out) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, Function);
  Layer* layer = liveLayer(handle);
  if (!out || !layer) return kSPBadParameterError;
  return giveLayer(out, (layer->*Step)(), Function);
}

SPErr insertLayer(AILayerHandle relativeHandle, ASInt16 paintOrder, AILayerHandle* newLayer) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 6);
  Layer* relative = liveLayer(relativeHandle);
  if (!newLayer || (relativeHandle && !relative)) return kSPBadParameterError;
  Document* document = relative ? relative->document() : currentDocument();
  if (!document) return kNoDocumentErr;
  Layer* layer = document->insertLayer(relative, paintOrder);
  if (!layer) return kSPBadParameterError;
  document->markChanged();
  return giveLayer(newLayer, layer, 6);
}

SPErr deleteLayer(AILayerHandle handle) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 7);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  Document* document = layer->document();
  if (!document->deleteLayer(layer)) return kSPBadParameterError;
  document->markChanged();
  return kSPNoError;
}

SPErr getLayerTitle(AILayerHandle handle, ai::UnicodeString& title) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 8);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  assignString(title, layer->title());
  return kSPNoError;
}

SPErr setLayerTitle(AILayerHandle handle, const ai::UnicodeString& title) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 9);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  layer->setTitle(stringText(title));
  layer->document()->markChanged();
  return kSPNoError;
}

SPErr getLayerColor(AILayerHandle handle, AIRGBColor* color) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 10);
  Layer* layer = liveLayer(handle);
  if (!color || !layer) return kSPBadParameterError;
  *color = layer->color();
  return kSPNoError;
}

SPErr setLayerColor(AILayerHandle handle, AIRGBColor color) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 11);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  layer->setColor(color);
  return kSPNoError;
}

// The flag getters and setters differ only in the flag: one body for each
// kind.
template <int Function, bool (Layer::*Get)() const>
SPErr getFlag(AILayerHandle handle, ASBoolean* flag) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, Function);
  Layer* layer = liveLayer(handle);
  if (!flag || !layer) return kSPBadParameterError;
  *flag = (layer->*Get)();
  return kSPNoError;
}

template <int Function, void (Layer::*Set)(bool)>
SPErr setFlag(AILayerHandle handle, ASBoolean flag) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, Function);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  (layer->*Set)(flag != 0);
  layer->document()->markChanged();
  return kSPNoError;
}

SPErr deselectArtOnLayer(AILayerHandle handle) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 27);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  layer->deselectArt();
  return kSPNoError;
}

SPErr changeLayerToGroup(AILayerHandle handle, AIArtHandle* group) {
  VH_ENTER(kAILayerSuite, kAILayerSuiteVersion, 37);
  Layer* layer = liveLayer(handle);
  if (!layer) return kSPBadParameterError;
  Document* document = layer->document();
  Art* art = document->changeLayerToGroup(layer);
  if (!art) return kSPBadParameterError;
  document->markChanged();
  if (group) *group = art->handle();
  return kSPNoError;
}

AILayerSuite makeSuite() {
  AILayerSuite s{};
  s.CountLayers = countLayers;
  s.GetNthLayer = getNthLayer;
  s.GetCurrentLayer = getCurrentLayer;
  s.GetFirstLayer = getFirstLayer;
  s.GetNextLayer = step<5, &Layer::nextSibling>;
  s.InsertLayer = insertLayer;
  s.DeleteLayer = deleteLayer;
  s.GetLayerTitle = getLayerTitle;
  s.SetLayerTitle = setLayerTitle;
  s.GetLayerColor = getLayerColor;
  s.SetLayerColor = setLayerColor;
  s.GetLayerVisible = getFlag<12, &Layer::visible>;
  s.SetLayerVisible = setFlag<13, &Layer::setVisible>;
  s.GetLayerPreview = getFlag<14, &Layer::preview>;
  s.SetLayerPreview = setFlag<15, &Layer::setPreview>;
  s.GetLayerEditable = getFlag<16, &Layer::editable>;
  s.SetLayerEditable = setFlag<17, &Layer::setEditable>;
  s.GetLayerPrinted = getFlag<18, &Layer::printed>;
  s.SetLayerPrinted = setFlag<19, &Layer::setPrinted>;
  s.GetLayerDimPlacedImages = getFlag<20, &Layer::dimPlacedImages>;
  s.SetLayerDimPlacedImages = setFlag<21, &Layer::setDimPlacedImages>;
  s.LayerHasArt = getFlag<25, &Layer::hasArt>;
  s.LayerHasSelectedArt = getFlag<26, &Layer::hasSelectedArt>;
  s.DeselectArtOnLayer = deselectArtOnLayer;
  s.GetPrevLayer = step<31, &Layer::previousSibling>;
  s.GetLayerFirstChild = step<34, &Layer::firstChild>;
  s.GetLayerParent = step<35, &Layer::parent>;
  s.ChangeLayerToGroup = changeLayerToGroup;
  s.GetNextPreorderLayer = step<38, &Layer::nextInPreorder>;
  return s;
}

const AILayerSuite kSuite = makeSuite();
SuiteRegistration registration(kAILayerSuite, kAILayerSuiteVersion, &kSuite);

}  // namespace vhAILayer
}  // namespace
}  // namespace vhost
