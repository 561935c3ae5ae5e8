// The shared wrappers of one host character inspector and of one host
// paragraph inspector: each getter walks the host array of one attribute
// into a vector, in the host's order (enumerations as host values).
#pragma once

#include <IText.h>

#include <cstdint>
#include <vector>

#include "qdnaipArtColor.h"
#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class Font;

class TextCharInspector : public TextWrapper<ATE::ICharInspector> {
  QDN_TEXT_WRAPPER(TextCharInspector, ATE::CharInspectorRef)
  // Its acquire makes sure of "AIATE Paint Suite" before the suite set.

  // A copy of the held SDK inspector: one more host reference.
  ATE::ICharInspector ateCharInspector() const { return sdk_; }

  // The colours leave out a null paint; the fonts hold one count each for
  // the caller (given back with releaseFont), null for a font without a host
  // font key, and leave out a null font; the dash patterns leave out a null
  // inner array. The host's refusal of a colour record or a font key is
  // raised as ai::Error, never a shorter list.
  std::vector<Font*> font() const;
  std::vector<double> fontSize() const;
  std::vector<double> horizontalScale() const;
  std::vector<double> verticalScale() const;
  std::vector<bool> syntheticBold() const;
  std::vector<bool> syntheticItalic() const;
  std::vector<bool> autoLeading() const;
  std::vector<double> leading() const;
  std::vector<int32_t> tracking() const;
  std::vector<double> baselineShift() const;
  std::vector<double> characterRotation() const;
  std::vector<int32_t> fontCapsOption() const;
  std::vector<int32_t> fontBaselineOption() const;
  std::vector<int32_t> fontOpenTypePositionOption() const;
  std::vector<int32_t> strikethroughPosition() const;
  std::vector<int32_t> underlinePosition() const;
  std::vector<double> underlineOffset() const;
  std::vector<bool> ligature() const;
  std::vector<bool> discretionaryLigatures() const;
  std::vector<bool> contextualLigatures() const;
  std::vector<bool> alternateLigatures() const;
  std::vector<bool> oldStyle() const;
  std::vector<bool> fractions() const;
  std::vector<bool> ordinals() const;
  std::vector<bool> swash() const;
  std::vector<bool> titling() const;
  std::vector<bool> connectionForms() const;
  std::vector<bool> stylisticAlternates() const;
  std::vector<bool> ornaments() const;
  std::vector<int32_t> figureStyle() const;
  std::vector<bool> noBreak() const;
  std::vector<bool> fill() const;
  std::vector<bool> fillVisible() const;
  std::vector<ArtColor> fillColor() const;
  std::vector<bool> fillFirst() const;
  std::vector<bool> fillOverPrint() const;
  std::vector<bool> fillBackground() const;
  std::vector<ArtColor> fillBackgroundColor() const;
  std::vector<bool> stroke() const;
  std::vector<bool> strokeVisible() const;
  std::vector<ArtColor> strokeColor() const;
  std::vector<bool> strokeOverPrint() const;
  std::vector<int32_t> lineCap() const;
  std::vector<int32_t> lineJoin() const;
  std::vector<double> lineWidth() const;
  std::vector<double> miterLimit() const;
  std::vector<double> lineDashOffset() const;
  std::vector<std::vector<double>> lineDashArray() const;
};

class TextParaInspector : public TextWrapper<ATE::IParaInspector> {
  QDN_TEXT_WRAPPER(TextParaInspector, ATE::ParaInspectorRef)

  // A copy of the held SDK inspector: one more host reference.
  ATE::IParaInspector ateParaInspector() const { return sdk_; }

  std::vector<int32_t> justification() const;
  std::vector<double> firstLineIndent() const;
  std::vector<double> startIndent() const;
  std::vector<double> endIndent() const;
  std::vector<double> spaceBefore() const;
  std::vector<double> spaceAfter() const;
  std::vector<bool> autoHyphenate() const;
  std::vector<int32_t> hyphenatedWordSize() const;
  std::vector<int32_t> preHyphenSize() const;
  std::vector<int32_t> postHyphenSize() const;
  std::vector<int32_t> consecutiveHyphenLimit() const;
  std::vector<double> hyphenationZone() const;
  std::vector<bool> hyphenateCapitalized() const;
  std::vector<double> hyphenationPreference() const;
  std::vector<double> desiredWordSpacing() const;
  std::vector<double> minWordSpacing() const;
  std::vector<double> maxWordSpacing() const;
  std::vector<double> desiredLetterSpacing() const;
  std::vector<double> minLetterSpacing() const;
  std::vector<double> maxLetterSpacing() const;
  std::vector<double> desiredGlyphScaling() const;
  std::vector<double> minGlyphScaling() const;
  std::vector<double> maxGlyphScaling() const;
  std::vector<int32_t> singleWordJustification() const;
  std::vector<double> autoLeadingPercentage() const;
  std::vector<int32_t> leadingType() const;
  std::vector<double> defaultTabWidth() const;
  std::vector<bool> everyLineComposer() const;
  std::vector<int32_t> composerEngine() const;
};

}  // namespace aip
}  // namespace qdn
