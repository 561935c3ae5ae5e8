// The one way to build a public handle over an internal object: each helper
// runs the handle's constructor from that object in storage the caller
// provides (a result slot, or memory from operator new that `delete` of the
// handle then frees) and answers the same storage, now holding the handle.
// An exception of the constructor passes through; nothing is built then.
#pragma once

#include <AIHandleTypes.h>
#include <AIMenu.h>

namespace qdn {
namespace geo {
class Angle;
class Point;
class Rect;
class Size;
}  // namespace geo

namespace pui {
class Panel;
}  // namespace pui

namespace aip {
class Art;
class ArtColor;
class ArtStyle;
class Artboard;
class ArtboardPoint;
class ArtboardRect;
class Bezier;
class Color;
class DocumentView;
class Font;
class Gradient;
class HitData;
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
class Layer;
class Pattern;
class Symbol;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyleSet;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextTabStop;
class TextTabStopSet;
class TextWord;
class TransformMatrix;
class UID;
}  // namespace aip

namespace core {

namespace ai {
class Array;
class Dictionary;
class Entry;
}  // namespace ai

class Angle;
class Art;
class ArtColor;
class ArtStyle;
class Artboard;
class ArtboardPoint;
class ArtboardRect;
class Bezier;
class Color;
class DocumentView;
class Font;
class Gradient;
class HitData;
class Layer;
class MenuGroup;
class MenuItem;
class Panel;
class Pattern;
class Point;
class Rect;
class Size;
class Symbol;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyleSet;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextTabStop;
class TextTabStopSet;
class TextWord;
class Tool;
class TransformMatrix;
class UID;

// Handles holding a copy of an internal value.
Angle* wrapAngle(void* storage, const geo::Angle& angle);
ArtColor* wrapArtColor(void* storage, const aip::ArtColor& color);
ArtboardPoint* wrapArtboardPoint(void* storage, const aip::ArtboardPoint& point);
ArtboardRect* wrapArtboardRect(void* storage, const aip::ArtboardRect& rect);
Bezier* wrapBezier(void* storage, const aip::Bezier& bezier);
Color* wrapColor(void* storage, const aip::Color& color);
// The caller may delete `hit` afterwards.
HitData* wrapHitData(void* storage, const aip::HitData& hit);
Point* wrapPoint(void* storage, const geo::Point& point);
Rect* wrapRect(void* storage, const geo::Rect& rect);
Size* wrapSize(void* storage, const geo::Size& size);
TransformMatrix* wrapTransformMatrix(void* storage, const aip::TransformMatrix& matrix);

// Handles sharing the one record of a host object (see each constructor for
// what becomes of the wrapper passed in).
ai::Array* wrapArray(void* storage, aip::IllustratorArray* wrapper);
ai::Dictionary* wrapDictionary(void* storage, aip::IllustratorDictionary* wrapper);
ai::Entry* wrapEntry(void* storage, aip::IllustratorEntry* wrapper);
Art* wrapArt(void* storage, aip::Art*& wrapper);
ArtStyle* wrapArtStyle(void* storage, aip::ArtStyle*& wrapper);
Artboard* wrapArtboard(void* storage, aip::Artboard*& wrapper);
DocumentView* wrapDocumentView(void* storage, aip::DocumentView*& wrapper);
Font* wrapFont(void* storage, aip::Font* font);
Gradient* wrapGradient(void* storage, aip::Gradient*& wrapper);
Layer* wrapLayer(void* storage, aip::Layer*& wrapper);
Pattern* wrapPattern(void* storage, aip::Pattern*& wrapper);
Symbol* wrapSymbol(void* storage, aip::Symbol*& wrapper);
UID* wrapUID(void* storage, aip::UID* wrapper);
MenuGroup* wrapMenuGroup(void* storage, AIMenuGroup group, AIMenuItemHandle headerItem);
MenuItem* wrapMenuItem(void* storage, AIMenuItemHandle item);
TextCharFeatures* wrapTextCharFeatures(void* storage, aip::TextCharFeatures* wrapper);
TextCharInspector* wrapTextCharInspector(void* storage, aip::TextCharInspector* wrapper);
TextCharStyleSet* wrapTextCharStyleSet(void* storage, aip::TextCharStyleSet* wrapper);
TextPara* wrapTextPara(void* storage, aip::TextPara* wrapper);
TextParaFeatures* wrapTextParaFeatures(void* storage, aip::TextParaFeatures* wrapper);
TextParaInspector* wrapTextParaInspector(void* storage, aip::TextParaInspector* wrapper);
TextParaStyleSet* wrapTextParaStyleSet(void* storage, aip::TextParaStyleSet* wrapper);
TextRange* wrapTextRange(void* storage, aip::TextRange* wrapper);
TextRangeSet* wrapTextRangeSet(void* storage, aip::TextRangeSet* wrapper);
TextStory* wrapTextStory(void* storage, aip::TextStory* wrapper);
TextStorySet* wrapTextStorySet(void* storage, aip::TextStorySet* wrapper);
TextTabStop* wrapTextTabStop(void* storage, aip::TextTabStop* wrapper);
TextTabStopSet* wrapTextTabStopSet(void* storage, aip::TextTabStopSet* wrapper);
TextWord* wrapTextWord(void* storage, aip::TextWord* wrapper);

// Handles of the runtime's and the toolkit's own objects.
Panel* wrapPanel(void* storage, pui::Panel* toolkitPanel);
Tool* wrapTool(void* storage, AIToolHandle handle);

}  // namespace core
}  // namespace qdn
