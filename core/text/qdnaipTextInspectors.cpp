/*
 * Turns the attribute arrays of the host's character and paragraph inspectors into vectors. Each
 * getter asks the SDK object for one array and passes it to one of four converters, for plain
 * values, paints, fonts or dash patterns, and all four rest on walkArray for the null check and
 * the index loop. Nothing is cached, so each call asks the host again. The converters differ in
 * what they leave out and in what has to be undone when the host refuses: only the font list holds
 * counts that must be given back.
 */
#include "qdnaipTextInspectors.h"

#include <AIATEPaint.h>

#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipTextSuites.h"

namespace qdn {
namespace aip {

namespace {

// The one walk of every host array: each item from index 0 while below the
// size (asked once; 0 or less: none) goes to `step`; a null array gives an
// empty list. The array goes back with its SDK object.
template <class List, class Array, class Step>
List walkArray(const Array& array, Step&& step) {
  // The step decides whether anything is appended, so the list can be shorter than the array. With
  // three paints of which the second is null, the steps run for 0, 1 and 2 and the list ends with
  // two colours, the third paint's colour now at index 1. Positions in such a list are therefore
  // not host indices.
  List list;
  if (array.IsNull()) return list;
  const int32_t size = array.GetSize();
  for (int32_t i = 0; i < size; ++i) step(list, array.Item(i));
  return list;
}

// Flags, numbers (single-precision reals widened) and host enumeration values.
template <class List, class Array>
List plainList(const Array& array) {
  // The generic item lets one lambda serve every plain array; push_back then converts to the
  // list's element type. A host real of 0.1 becomes a double of about 0.1000000015, because
  // widening keeps the single-precision value, and an enumeration value becomes its integer. An
  // item type without an implicit conversion would not compile here.
  return walkArray<List>(array, [](List& list, auto item) { list.push_back(item); });
}

// The colours of the paints, as the host turns them into colour records: a
// null paint is left out, the host's refusal raised (never a shorter list).
template <class List>
List paintList(const ATE::IArrayApplicationPaintRef& array) {
  return walkArray<List>(array, [](List& list, const ATE::IApplicationPaint& paint) {
    AIColor record{};
    if (paint.IsNull() || !sAIATEPaint) return;
    // A refusal leaves through walkArray and destroys the list built so far. The colours are held
    // in it by value, so no clean-up like the one in fontList is needed.
    raiseRefused(sAIATEPaint->GetAIColor(paint.GetRef(), &record));
    list.push_back(ArtColor(record));
  });
}

// The bridge's fonts of the text-engine fonts, one count each; an exception
// on the way gives back the counts taken.
template <class List>
List fontList(const ATE::IArrayFontRef& array) {
  // Declared outside the try block so that the handler can still reach the fonts collected. The
  // step fills this list by capture and ignores the one walkArray passes in, which stays empty and
  // is discarded.
  List fonts;
  try {
    walkArray<List>(array, [&fonts](List&, const ATE::IFont& font) {
      // Skips a null font before any count is taken, so there is nothing to give back for it.
      if (font.IsNull() || !font.GetRef()) return;
      // Room is made before the font is fetched. If push_back had to grow the vector and ran out
      // of memory, the count just taken would be in no list and the handler could not return it.
      // With two fonts held, this line secures the third place first, and a failure here costs
      // nothing.
      fonts.reserve(fonts.size() + 1);
      fonts.push_back(fontOfTextFont(reinterpret_cast<AITextFontRef>(font.GetRef())));
    });
  } catch (...) {
    // Refusal: raised on.
    for (Font* font : fonts) releaseFont(font);
    // The caller gets either the complete list or the exception, and in the second case owes no
    // counts.
    throw;
  }
  return fonts;
}

// The dash patterns, each inner array walked as reals.
template <class List>
List dashList(const ATE::IArrayArrayReal& array) {
  return walkArray<List>(array, [](List& list, const ATE::IArrayReal& inner) {
    // Only a null inner array is dropped. One of size 0 stays as an empty vector, so inner arrays
    // of sizes 2, null and 0 give two entries, the second of them empty.
    if (!inner.IsNull()) list.push_back(plainList<std::vector<double>>(inner));
  });
}

}  // namespace

// The paint suite is passed along because fillColor, fillBackgroundColor and strokeColor convert
// their paints through it.
TextCharInspector* TextCharInspector::acquire(ATE::CharInspectorRef ref) {
  return acquireTextWrapper(&PluginGlobals::textCharInspectors, ref, &paintSuite());
}

// Paired with acquire through the same PluginGlobals member; the two must be changed together.
void TextCharInspector::release() { releaseWrapper(&PluginGlobals::textCharInspectors, this); }

// The SDK array is a temporary that lives until the end of the full expression, so it outlasts the
// walk; the same holds for each getter below. This is the one getter whose elements the caller has
// to give back.
std::vector<Font*> TextCharInspector::font() const { return fontList<std::vector<Font*>>(sdk_.GetFont()); }
std::vector<double> TextCharInspector::fontSize() const { return plainList<std::vector<double>>(sdk_.GetFontSize()); }
std::vector<double> TextCharInspector::horizontalScale() const { return plainList<std::vector<double>>(sdk_.GetHorizontalScale()); }
std::vector<double> TextCharInspector::verticalScale() const { return plainList<std::vector<double>>(sdk_.GetVerticalScale()); }
// std::vector<bool> packs its flags, so callers cannot take a bool pointer or reference to an
// element; they have to copy the value out.
std::vector<bool> TextCharInspector::syntheticBold() const { return plainList<std::vector<bool>>(sdk_.GetSyntheticBold()); }
std::vector<bool> TextCharInspector::syntheticItalic() const { return plainList<std::vector<bool>>(sdk_.GetSyntheticItalic()); }
std::vector<bool> TextCharInspector::autoLeading() const { return plainList<std::vector<bool>>(sdk_.GetAutoLeading()); }
std::vector<double> TextCharInspector::leading() const { return plainList<std::vector<double>>(sdk_.GetLeading()); }
std::vector<int32_t> TextCharInspector::tracking() const { return plainList<std::vector<int32_t>>(sdk_.GetTracking()); }
std::vector<double> TextCharInspector::baselineShift() const { return plainList<std::vector<double>>(sdk_.GetBaselineShift()); }
std::vector<double> TextCharInspector::characterRotation() const { return plainList<std::vector<double>>(sdk_.GetCharacterRotation()); }
// Enumeration values pass through as integers with no range check, so a value unknown to the
// bridge reaches the caller unchanged.
std::vector<int32_t> TextCharInspector::fontCapsOption() const { return plainList<std::vector<int32_t>>(sdk_.GetFontCapsOption()); }
std::vector<int32_t> TextCharInspector::fontBaselineOption() const { return plainList<std::vector<int32_t>>(sdk_.GetFontBaselineOption()); }
std::vector<int32_t> TextCharInspector::fontOpenTypePositionOption() const { return plainList<std::vector<int32_t>>(sdk_.GetFontOpenTypePositionOption()); }
std::vector<int32_t> TextCharInspector::strikethroughPosition() const { return plainList<std::vector<int32_t>>(sdk_.GetStrikethroughPosition()); }
std::vector<int32_t> TextCharInspector::underlinePosition() const { return plainList<std::vector<int32_t>>(sdk_.GetUnderlinePosition()); }
std::vector<double> TextCharInspector::underlineOffset() const { return plainList<std::vector<double>>(sdk_.GetUnderlineOffset()); }
std::vector<bool> TextCharInspector::ligature() const { return plainList<std::vector<bool>>(sdk_.GetLigature()); }
std::vector<bool> TextCharInspector::discretionaryLigatures() const { return plainList<std::vector<bool>>(sdk_.GetDiscretionaryLigatures()); }
std::vector<bool> TextCharInspector::contextualLigatures() const { return plainList<std::vector<bool>>(sdk_.GetContextualLigatures()); }
std::vector<bool> TextCharInspector::alternateLigatures() const { return plainList<std::vector<bool>>(sdk_.GetAlternateLigatures()); }
std::vector<bool> TextCharInspector::oldStyle() const { return plainList<std::vector<bool>>(sdk_.GetOldStyle()); }
std::vector<bool> TextCharInspector::fractions() const { return plainList<std::vector<bool>>(sdk_.GetFractions()); }
std::vector<bool> TextCharInspector::ordinals() const { return plainList<std::vector<bool>>(sdk_.GetOrdinals()); }
std::vector<bool> TextCharInspector::swash() const { return plainList<std::vector<bool>>(sdk_.GetSwash()); }
std::vector<bool> TextCharInspector::titling() const { return plainList<std::vector<bool>>(sdk_.GetTitling()); }
std::vector<bool> TextCharInspector::connectionForms() const { return plainList<std::vector<bool>>(sdk_.GetConnectionForms()); }
std::vector<bool> TextCharInspector::stylisticAlternates() const { return plainList<std::vector<bool>>(sdk_.GetStylisticAlternates()); }
std::vector<bool> TextCharInspector::ornaments() const { return plainList<std::vector<bool>>(sdk_.GetOrnaments()); }
std::vector<int32_t> TextCharInspector::figureStyle() const { return plainList<std::vector<int32_t>>(sdk_.GetFigureStyle()); }
std::vector<bool> TextCharInspector::noBreak() const { return plainList<std::vector<bool>>(sdk_.GetNoBreak()); }
std::vector<bool> TextCharInspector::fill() const { return plainList<std::vector<bool>>(sdk_.GetFill()); }
std::vector<bool> TextCharInspector::fillVisible() const { return plainList<std::vector<bool>>(sdk_.GetFillVisible()); }
// Null paints are left out here but no entry is left out of the flag lists, so this list can be
// shorter than fillVisible's. Do not pair the two by index; fillBackgroundColor and strokeColor
// behave the same way.
std::vector<ArtColor> TextCharInspector::fillColor() const { return paintList<std::vector<ArtColor>>(sdk_.GetFillColor()); }
std::vector<bool> TextCharInspector::fillFirst() const { return plainList<std::vector<bool>>(sdk_.GetFillFirst()); }
std::vector<bool> TextCharInspector::fillOverPrint() const { return plainList<std::vector<bool>>(sdk_.GetFillOverPrint()); }
std::vector<bool> TextCharInspector::fillBackground() const { return plainList<std::vector<bool>>(sdk_.GetFillBackground()); }
std::vector<ArtColor> TextCharInspector::fillBackgroundColor() const { return paintList<std::vector<ArtColor>>(sdk_.GetFillBackgroundColor()); }
std::vector<bool> TextCharInspector::stroke() const { return plainList<std::vector<bool>>(sdk_.GetStroke()); }
std::vector<bool> TextCharInspector::strokeVisible() const { return plainList<std::vector<bool>>(sdk_.GetStrokeVisible()); }
std::vector<ArtColor> TextCharInspector::strokeColor() const { return paintList<std::vector<ArtColor>>(sdk_.GetStrokeColor()); }
std::vector<bool> TextCharInspector::strokeOverPrint() const { return plainList<std::vector<bool>>(sdk_.GetStrokeOverPrint()); }
std::vector<int32_t> TextCharInspector::lineCap() const { return plainList<std::vector<int32_t>>(sdk_.GetLineCap()); }
std::vector<int32_t> TextCharInspector::lineJoin() const { return plainList<std::vector<int32_t>>(sdk_.GetLineJoin()); }
std::vector<double> TextCharInspector::lineWidth() const { return plainList<std::vector<double>>(sdk_.GetLineWidth()); }
std::vector<double> TextCharInspector::miterLimit() const { return plainList<std::vector<double>>(sdk_.GetMiterLimit()); }
std::vector<double> TextCharInspector::lineDashOffset() const { return plainList<std::vector<double>>(sdk_.GetLineDashOffset()); }
// Reads every length of each pattern; the limit of six in TextCharFeatures::setLineDashArray
// applies to writing only. A longer pattern read here would be cut if passed on to that setter.
std::vector<std::vector<double>> TextCharInspector::lineDashArray() const { return dashList<std::vector<std::vector<double>>>(sdk_.GetLineDashArray()); }

// No further suite is passed, since no paragraph getter converts a paint.
TextParaInspector* TextParaInspector::acquire(ATE::ParaInspectorRef ref) {
  return acquireTextWrapper(&PluginGlobals::textParaInspectors, ref);
}

void TextParaInspector::release() { releaseWrapper(&PluginGlobals::textParaInspectors, this); }

// All paragraph attributes here are flags, numbers or enumeration values, so plainList serves
// every getter and no entry is left out. An empty result means a null array or one without items,
// and the two cannot be told apart.
std::vector<int32_t> TextParaInspector::justification() const { return plainList<std::vector<int32_t>>(sdk_.GetJustification()); }
std::vector<double> TextParaInspector::firstLineIndent() const { return plainList<std::vector<double>>(sdk_.GetFirstLineIndent()); }
std::vector<double> TextParaInspector::startIndent() const { return plainList<std::vector<double>>(sdk_.GetStartIndent()); }
std::vector<double> TextParaInspector::endIndent() const { return plainList<std::vector<double>>(sdk_.GetEndIndent()); }
std::vector<double> TextParaInspector::spaceBefore() const { return plainList<std::vector<double>>(sdk_.GetSpaceBefore()); }
std::vector<double> TextParaInspector::spaceAfter() const { return plainList<std::vector<double>>(sdk_.GetSpaceAfter()); }
std::vector<bool> TextParaInspector::autoHyphenate() const { return plainList<std::vector<bool>>(sdk_.GetAutoHyphenate()); }
std::vector<int32_t> TextParaInspector::hyphenatedWordSize() const { return plainList<std::vector<int32_t>>(sdk_.GetHyphenatedWordSize()); }
std::vector<int32_t> TextParaInspector::preHyphenSize() const { return plainList<std::vector<int32_t>>(sdk_.GetPreHyphenSize()); }
std::vector<int32_t> TextParaInspector::postHyphenSize() const { return plainList<std::vector<int32_t>>(sdk_.GetPostHyphenSize()); }
std::vector<int32_t> TextParaInspector::consecutiveHyphenLimit() const { return plainList<std::vector<int32_t>>(sdk_.GetConsecutiveHyphenLimit()); }
std::vector<double> TextParaInspector::hyphenationZone() const { return plainList<std::vector<double>>(sdk_.GetHyphenationZone()); }
std::vector<bool> TextParaInspector::hyphenateCapitalized() const { return plainList<std::vector<bool>>(sdk_.GetHyphenateCapitalized()); }
std::vector<double> TextParaInspector::hyphenationPreference() const { return plainList<std::vector<double>>(sdk_.GetHyphenationPreference()); }
// The desired, minimum and maximum values come from three separate host arrays, each walked on its
// own. Nothing here checks that the lists have the same length; the letter spacing and glyph
// scaling getters work alike.
std::vector<double> TextParaInspector::desiredWordSpacing() const { return plainList<std::vector<double>>(sdk_.GetDesiredWordSpacing()); }
std::vector<double> TextParaInspector::minWordSpacing() const { return plainList<std::vector<double>>(sdk_.GetMinWordSpacing()); }
std::vector<double> TextParaInspector::maxWordSpacing() const { return plainList<std::vector<double>>(sdk_.GetMaxWordSpacing()); }
std::vector<double> TextParaInspector::desiredLetterSpacing() const { return plainList<std::vector<double>>(sdk_.GetDesiredLetterSpacing()); }
std::vector<double> TextParaInspector::minLetterSpacing() const { return plainList<std::vector<double>>(sdk_.GetMinLetterSpacing()); }
std::vector<double> TextParaInspector::maxLetterSpacing() const { return plainList<std::vector<double>>(sdk_.GetMaxLetterSpacing()); }
std::vector<double> TextParaInspector::desiredGlyphScaling() const { return plainList<std::vector<double>>(sdk_.GetDesiredGlyphScaling()); }
std::vector<double> TextParaInspector::minGlyphScaling() const { return plainList<std::vector<double>>(sdk_.GetMinGlyphScaling()); }
std::vector<double> TextParaInspector::maxGlyphScaling() const { return plainList<std::vector<double>>(sdk_.GetMaxGlyphScaling()); }
// Host values as in justification, but read from an array of their own.
std::vector<int32_t> TextParaInspector::singleWordJustification() const { return plainList<std::vector<int32_t>>(sdk_.GetSingleWordJustification()); }
std::vector<double> TextParaInspector::autoLeadingPercentage() const { return plainList<std::vector<double>>(sdk_.GetAutoLeadingPercentage()); }
std::vector<int32_t> TextParaInspector::leadingType() const { return plainList<std::vector<int32_t>>(sdk_.GetLeadingType()); }
std::vector<double> TextParaInspector::defaultTabWidth() const { return plainList<std::vector<double>>(sdk_.GetDefaultTabWidth()); }
std::vector<bool> TextParaInspector::everyLineComposer() const { return plainList<std::vector<bool>>(sdk_.GetEveryLineComposer()); }
std::vector<int32_t> TextParaInspector::composerEngine() const { return plainList<std::vector<int32_t>>(sdk_.GetComposerEngine()); }

}  // namespace aip
}  // namespace qdn
