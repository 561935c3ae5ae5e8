/*
 * Builds public handles in memory the caller supplies: each function passes its arguments to the
 * matching handle constructor through placement new and returns the typed pointer. No memory is
 * obtained here for the handle itself, so the storage must be non-null, and large and aligned
 * enough for that type. The caller also ends the handle's life, by a destructor call for a slot or
 * by delete for memory from operator new. The class headers are included because constructing
 * needs complete types, while the header gets by with forward declarations.
 */
#include "qdncoreWrap.h"

#include <new>

#include "qdnaipArtColor.h"
#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipBezier.h"
#include "qdnaipColor.h"
#include "qdnaipHitData.h"
#include "qdnaipTransformMatrix.h"
#include "qdncoreAngle.h"
#include "qdncoreArt.h"
#include "qdncoreArtColor.h"
#include "qdncoreArtStyle.h"
#include "qdncoreArtboard.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreBezier.h"
#include "qdncoreColor.h"
#include "qdncoreDocumentView.h"
#include "qdncoreFont.h"
#include "qdncoreGradient.h"
#include "qdncoreHitData.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncorePanel.h"
#include "qdncorePattern.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextInspectors.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextParaFeatures.h"
#include "qdncoreTextRange.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextStory.h"
#include "qdncoreTextStyles.h"
#include "qdncoreTextTabStop.h"
#include "qdncoreTextWord.h"
#include "qdncoreTool.h"
#include "qdncoreTransformMatrix.h"
#include "qdncoreUID.h"
#include "qdngeoAngle.h"
#include "qdngeoPoint.h"
#include "qdngeoRect.h"
#include "qdngeoSize.h"

namespace qdn {
namespace core {

// The storage must not already hold a live handle: placement new builds over it without running
// the old destructor, so whatever that handle owned would not be released.
Angle* wrapAngle(void* storage, const geo::Angle& angle) { return new (storage) Angle(angle); }

ArtColor* wrapArtColor(void* storage, const aip::ArtColor& color) { return new (storage) ArtColor(color); }

ArtboardPoint* wrapArtboardPoint(void* storage, const aip::ArtboardPoint& point) {
  return new (storage) ArtboardPoint(point);
}

ArtboardRect* wrapArtboardRect(void* storage, const aip::ArtboardRect& rect) {
  return new (storage) ArtboardRect(rect);
}

Bezier* wrapBezier(void* storage, const aip::Bezier& bezier) { return new (storage) Bezier(bezier); }

Color* wrapColor(void* storage, const aip::Color& color) { return new (storage) Color(color); }

HitData* wrapHitData(void* storage, const aip::HitData& hit) { return new (storage) HitData(hit); }

Point* wrapPoint(void* storage, const geo::Point& point) { return new (storage) Point(point); }

// The Rect copies the numbers and allocates its own internal rectangle, so later changes to rect
// do not reach it. That allocation is freed by ~Rect(), which has to run even when the storage is
// a local buffer.
Rect* wrapRect(void* storage, const geo::Rect& rect) { return new (storage) Rect(rect); }

Size* wrapSize(void* storage, const geo::Size& size) { return new (storage) Size(size); }

// As with Rect, the handle owns a heap copy of the matrix and must be destroyed, not just
// abandoned with its storage.
TransformMatrix* wrapTransformMatrix(void* storage, const aip::TransformMatrix& matrix) {
  return new (storage) TransformMatrix(matrix);
}

// Inside qdn::core the name ai means the nested core::ai, where these container handles are
// declared.
ai::Array* wrapArray(void* storage, aip::IllustratorArray* wrapper) { return new (storage) ai::Array(wrapper); }

ai::Dictionary* wrapDictionary(void* storage, aip::IllustratorDictionary* wrapper) {
  return new (storage) ai::Dictionary(wrapper);
}

ai::Entry* wrapEntry(void* storage, aip::IllustratorEntry* wrapper) { return new (storage) ai::Entry(wrapper); }

// The wrapper comes as a reference to the pointer, so the constructor is given the caller's own
// variable and not a copy of it. The argument must therefore be a pointer variable of exactly this
// type, not a temporary.
Art* wrapArt(void* storage, aip::Art*& wrapper) { return new (storage) Art(wrapper); }

ArtStyle* wrapArtStyle(void* storage, aip::ArtStyle*& wrapper) { return new (storage) ArtStyle(wrapper); }

Artboard* wrapArtboard(void* storage, aip::Artboard*& wrapper) { return new (storage) Artboard(wrapper); }

DocumentView* wrapDocumentView(void* storage, aip::DocumentView*& wrapper) {
  return new (storage) DocumentView(wrapper);
}

// Here the pointer is passed by value, so the caller's variable still holds the same address
// afterwards, whatever the constructor does with the object.
Font* wrapFont(void* storage, aip::Font* font) { return new (storage) Font(font); }

Gradient* wrapGradient(void* storage, aip::Gradient*& wrapper) { return new (storage) Gradient(wrapper); }

Layer* wrapLayer(void* storage, aip::Layer*& wrapper) { return new (storage) Layer(wrapper); }

Pattern* wrapPattern(void* storage, aip::Pattern*& wrapper) { return new (storage) Pattern(wrapper); }

Symbol* wrapSymbol(void* storage, aip::Symbol*& wrapper) { return new (storage) Symbol(wrapper); }

UID* wrapUID(void* storage, aip::UID* wrapper) { return new (storage) UID(wrapper); }

// The one helper whose handle is built from two values, the group and its header item.
MenuGroup* wrapMenuGroup(void* storage, AIMenuGroup group, AIMenuItemHandle headerItem) {
  return new (storage) MenuGroup(group, headerItem);
}

MenuItem* wrapMenuItem(void* storage, AIMenuItemHandle item) { return new (storage) MenuItem(item); }

// The text handles from here to TextWord take their pointer by value. If a constructor throws,
// placement new does not free the storage, so the caller still has to release it.
TextCharFeatures* wrapTextCharFeatures(void* storage, aip::TextCharFeatures* wrapper) {
  return new (storage) TextCharFeatures(wrapper);
}

TextCharInspector* wrapTextCharInspector(void* storage, aip::TextCharInspector* wrapper) {
  return new (storage) TextCharInspector(wrapper);
}

TextCharStyleSet* wrapTextCharStyleSet(void* storage, aip::TextCharStyleSet* wrapper) {
  return new (storage) TextCharStyleSet(wrapper);
}

TextPara* wrapTextPara(void* storage, aip::TextPara* wrapper) { return new (storage) TextPara(wrapper); }

TextParaFeatures* wrapTextParaFeatures(void* storage, aip::TextParaFeatures* wrapper) {
  return new (storage) TextParaFeatures(wrapper);
}

TextParaInspector* wrapTextParaInspector(void* storage, aip::TextParaInspector* wrapper) {
  return new (storage) TextParaInspector(wrapper);
}

TextParaStyleSet* wrapTextParaStyleSet(void* storage, aip::TextParaStyleSet* wrapper) {
  return new (storage) TextParaStyleSet(wrapper);
}

TextRange* wrapTextRange(void* storage, aip::TextRange* wrapper) { return new (storage) TextRange(wrapper); }

TextRangeSet* wrapTextRangeSet(void* storage, aip::TextRangeSet* wrapper) { return new (storage) TextRangeSet(wrapper); }

TextStory* wrapTextStory(void* storage, aip::TextStory* wrapper) { return new (storage) TextStory(wrapper); }

TextStorySet* wrapTextStorySet(void* storage, aip::TextStorySet* wrapper) {
  return new (storage) TextStorySet(wrapper);
}

TextTabStop* wrapTextTabStop(void* storage, aip::TextTabStop* wrapper) { return new (storage) TextTabStop(wrapper); }

TextTabStopSet* wrapTextTabStopSet(void* storage, aip::TextTabStopSet* wrapper) {
  return new (storage) TextTabStopSet(wrapper);
}

TextWord* wrapTextWord(void* storage, aip::TextWord* wrapper) { return new (storage) TextWord(wrapper); }

Panel* wrapPanel(void* storage, pui::Panel* toolkitPanel) { return new (storage) Panel(toolkitPanel); }

// The host's tool handle is passed on as it is, with no internal wrapper object in between.
Tool* wrapTool(void* storage, AIToolHandle handle) { return new (storage) Tool(handle); }

}  // namespace core
}  // namespace qdn
