// "AI Layer Suite": the layers of a document and their flags.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "IAIUnicodeString.h"

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 13

// The suite. Layers at the top level of the current document are counted and
// numbered from the top down. A layer may hold sublayers; each layer keeps its
// art in its group art ("AI Art Suite" function 4). Every function answers 0
// on success; a null or deleted layer is an error. Layers answered for "none"
// are null.
struct AILayerSuite {
  // 0: the number of top-level layers of the current document.
  AIErr (*CountLayers)(ASInt32* count);
  // 1: the top-level layer at `index` (0 is the topmost).
  AIErr (*GetNthLayer)(ASInt32 index, AILayerHandle* layer);
  // 2: the current layer of the current document (where new art goes).
  AIErr (*GetCurrentLayer)(AILayerHandle* layer);
  void* reserved3;
  // 4: the topmost top-level layer.
  AIErr (*GetFirstLayer)(AILayerHandle* first);
  // 5: the layer just below among its siblings; null at the bottom.
  AIErr (*GetNextLayer)(AILayerHandle layer, AILayerHandle* next);
  // 6: a new layer placed by the paint order relative to `layer` (null: the document's top level;
  // orders 1, 3 and 5 then put it at the top, 2, 4 and 6 at the bottom).
  AIErr (*InsertLayer)(AILayerHandle layer, ASInt16 paintOrder, AILayerHandle* newLayer);
  // 7: deletes the layer with its art and sublayers; the document's only top-level layer stays.
  AIErr (*DeleteLayer)(AILayerHandle layer);
  // 8: the layer's title.
  AIErr (*GetLayerTitle)(AILayerHandle layer, ai::UnicodeString& title);
  // 9: sets the layer's title.
  AIErr (*SetLayerTitle)(AILayerHandle layer, const ai::UnicodeString& title);
  // 10: the layer's colour (channels 0 .. 65535).
  AIErr (*GetLayerColor)(AILayerHandle layer, AIRGBColor* color);
  // 11: sets the layer's colour.
  AIErr (*SetLayerColor)(AILayerHandle layer, AIRGBColor color);
  // 12: whether the layer is shown.
  AIErr (*GetLayerVisible)(AILayerHandle layer, ASBoolean* visible);
  // 13: shows (non-zero) or hides the layer.
  AIErr (*SetLayerVisible)(AILayerHandle layer, ASBoolean visible);
  // 14: whether the layer is drawn in full (not as outlines).
  AIErr (*GetLayerPreview)(AILayerHandle layer, ASBoolean* preview);
  // 15: sets the layer's preview flag.
  AIErr (*SetLayerPreview)(AILayerHandle layer, ASBoolean preview);
  // 16: whether the layer can be edited (not locked).
  AIErr (*GetLayerEditable)(AILayerHandle layer, ASBoolean* editable);
  // 17: unlocks (non-zero) or locks the layer.
  AIErr (*SetLayerEditable)(AILayerHandle layer, ASBoolean editable);
  // 18: whether the layer is printed.
  AIErr (*GetLayerPrinted)(AILayerHandle layer, ASBoolean* printed);
  // 19: sets the layer's print flag.
  AIErr (*SetLayerPrinted)(AILayerHandle layer, ASBoolean printed);
  // 20: whether placed images on the layer are drawn dimmed.
  AIErr (*GetLayerDimPlacedImages)(AILayerHandle layer, ASBoolean* dimmed);
  // 21: sets the layer's dim-placed-images flag.
  AIErr (*SetLayerDimPlacedImages)(AILayerHandle layer, ASBoolean dimmed);
  void* reserved22[3];
  // 25: whether the layer holds art of its own (its sublayers not counted).
  AIErr (*LayerHasArt)(AILayerHandle layer, ASBoolean* hasArt);
  // 26: whether any art of the layer's own is selected (its sublayers not counted).
  AIErr (*LayerHasSelectedArt)(AILayerHandle layer, ASBoolean* hasSelected);
  // 27: deselects the layer's own art (its sublayers keep their selection).
  AIErr (*DeselectArtOnLayer)(AILayerHandle layer);
  void* reserved28[3];
  // 31: the layer just above among its siblings; null at the top.
  AIErr (*GetPrevLayer)(AILayerHandle layer, AILayerHandle* previous);
  void* reserved32[2];
  // 34: the topmost sublayer; null when the layer has none.
  AIErr (*GetLayerFirstChild)(AILayerHandle layer, AILayerHandle* child);
  // 35: the layer that holds this sublayer; null for a top-level layer.
  AIErr (*GetLayerParent)(AILayerHandle layer, AILayerHandle* parent);
  void* reserved36;
  // 37: turns a sublayer into a plain group in its parent layer; that group in *group when not
  // null. A top-level layer is refused.
  AIErr (*ChangeLayerToGroup)(AILayerHandle layer, AIArtHandle* group);
  // 38: the next layer in a walk of the whole layer tree (a layer, then its sublayers); null at the end.
  AIErr (*GetNextPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
};
SP_SUITE_FUNCTION(AILayerSuite, CountLayers, 0);
SP_SUITE_FUNCTION(AILayerSuite, GetNthLayer, 1);
SP_SUITE_FUNCTION(AILayerSuite, GetCurrentLayer, 2);
SP_SUITE_FUNCTION(AILayerSuite, GetFirstLayer, 4);
SP_SUITE_FUNCTION(AILayerSuite, GetNextLayer, 5);
SP_SUITE_FUNCTION(AILayerSuite, InsertLayer, 6);
SP_SUITE_FUNCTION(AILayerSuite, DeleteLayer, 7);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerTitle, 8);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerTitle, 9);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerColor, 10);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerColor, 11);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerVisible, 12);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerVisible, 13);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerPreview, 14);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerPreview, 15);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerEditable, 16);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerEditable, 17);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerPrinted, 18);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerPrinted, 19);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerDimPlacedImages, 20);
SP_SUITE_FUNCTION(AILayerSuite, SetLayerDimPlacedImages, 21);
SP_SUITE_FUNCTION(AILayerSuite, LayerHasArt, 25);
SP_SUITE_FUNCTION(AILayerSuite, LayerHasSelectedArt, 26);
SP_SUITE_FUNCTION(AILayerSuite, DeselectArtOnLayer, 27);
SP_SUITE_FUNCTION(AILayerSuite, GetPrevLayer, 31);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerFirstChild, 34);
SP_SUITE_FUNCTION(AILayerSuite, GetLayerParent, 35);
SP_SUITE_FUNCTION(AILayerSuite, ChangeLayerToGroup, 37);
SP_SUITE_FUNCTION(AILayerSuite, GetNextPreorderLayer, 38);
