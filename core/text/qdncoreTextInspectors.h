// The character and paragraph inspectors: for some text, the values that
// each attribute takes there, one list per attribute in the host's order.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "qdncoreArtColor.h"
#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextCharInspector;
class TextParaInspector;
}  // namespace aip

namespace core {

class Font;

// The holder of a character inspector handle: the shared wrapper, with one
// counted reference, or null. Every handle has its own.
class __IntTextCharInsp {
 public:
  explicit __IntTextCharInsp(aip::TextCharInspector* data = nullptr) : data(data) {}
  __IntTextCharInsp(const __IntTextCharInsp&) = delete;
  __IntTextCharInsp& operator=(const __IntTextCharInsp&) = delete;
  // Gives back the reference.
  virtual ~__IntTextCharInsp();

  aip::TextCharInspector* data;
};

// The enumerations come as the framework's codes (a host value outside a
// list reads as 0, or 100 for line cap and join), the reals widened from the
// host's single precision. An empty handle answers empty lists and calls
// nothing; a host error raises ATE::Exception, and no partial list is
// returned.
class TextCharInspector {
 public:
  // An empty handle, with a holder of its own.
  TextCharInspector();
  // Shares the other's wrapper, in a holder of its own.
  TextCharInspector(const TextCharInspector& other);
  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextCharInspector(aip::TextCharInspector* wrapper);

  // Deletes the holder, which gives back the reference.
  virtual ~TextCharInspector();
  // Nothing for self-assignment; otherwise this holder gives back its
  // reference and shares the other's wrapper.
  virtual TextCharInspector& operator=(const TextCharInspector& other);
  // The same wrapper; two empty handles are equal.
  virtual bool operator==(const TextCharInspector& other) const;
  virtual bool operator!=(const TextCharInspector& other) const;
  // A copy of the host inspector (one host reference, the caller's); null
  // for an empty handle.
  virtual ATE::ICharInspector* ateCharInspector() const;
  virtual bool isEmpty() const;

  virtual std::vector<std::shared_ptr<Font>> font() const;
  virtual std::vector<double> fontSize() const;
  virtual std::vector<double> horizontalScale() const;
  virtual std::vector<double> verticalScale() const;
  virtual std::vector<bool> syntheticBold() const;
  virtual std::vector<bool> syntheticItalic() const;
  virtual std::vector<bool> autoLeading() const;
  virtual std::vector<double> leading() const;
  virtual std::vector<int32_t> tracking() const;
  virtual std::vector<double> baselineShift() const;
  virtual std::vector<double> characterRotation() const;
  virtual std::vector<int32_t> fontCapsOption() const;
  virtual std::vector<int32_t> fontBaselineOption() const;
  virtual std::vector<int32_t> fontOpenTypePositionOption() const;
  virtual std::vector<int32_t> strikethroughPosition() const;
  virtual std::vector<int32_t> underlinePosition() const;
  virtual std::vector<double> underlineOffset() const;
  virtual std::vector<bool> ligature() const;
  virtual std::vector<bool> discretionaryLigatures() const;
  virtual std::vector<bool> contextualLigatures() const;
  virtual std::vector<bool> alternateLigatures() const;
  virtual std::vector<bool> oldStyle() const;
  virtual std::vector<bool> fractions() const;
  virtual std::vector<bool> ordinals() const;
  virtual std::vector<bool> swash() const;
  virtual std::vector<bool> titling() const;
  virtual std::vector<bool> connectionForms() const;
  virtual std::vector<bool> stylisticAlternates() const;
  virtual std::vector<bool> ornaments() const;
  virtual std::vector<int32_t> figureStyle() const;
  virtual std::vector<bool> noBreak() const;
  virtual std::vector<bool> fill() const;
  virtual std::vector<bool> fillVisible() const;
  virtual std::vector<ArtColor> fillColor() const;
  virtual std::vector<bool> fillFirst() const;
  virtual std::vector<bool> fillOverPrint() const;
  virtual std::vector<bool> fillBackground() const;
  virtual std::vector<ArtColor> fillBackgroundColor() const;
  virtual std::vector<bool> stroke() const;
  virtual std::vector<bool> strokeVisible() const;
  virtual std::vector<ArtColor> strokeColor() const;
  virtual std::vector<bool> strokeOverPrint() const;
  virtual std::vector<int32_t> lineCap() const;
  virtual std::vector<int32_t> lineJoin() const;
  virtual std::vector<double> lineWidth() const;
  virtual std::vector<double> miterLimit() const;
  virtual std::vector<double> lineDashOffset() const;
  virtual std::vector<std::vector<double>> lineDashArray() const;

 private:
  __IntTextCharInsp* holder_;
};

// The same for the paragraph attributes of the paragraphs that the text
// touches.
class TextParaInspector : public __TextHandle<TextParaInspector, aip::TextParaInspector> {
  QDN_TEXT_HANDLE_OPERATIONS(TextParaInspector, ATE::IParaInspector, ateParaInspector)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextParaInspector(aip::TextParaInspector* wrapper);

  virtual std::vector<int32_t> justification() const;
  virtual std::vector<double> firstLineIndent() const;
  virtual std::vector<double> startIndent() const;
  virtual std::vector<double> endIndent() const;
  virtual std::vector<double> spaceBefore() const;
  virtual std::vector<double> spaceAfter() const;
  virtual std::vector<bool> autoHyphenate() const;
  virtual std::vector<int32_t> hyphenatedWordSize() const;
  virtual std::vector<int32_t> preHyphenSize() const;
  virtual std::vector<int32_t> postHyphenSize() const;
  virtual std::vector<int32_t> consecutiveHyphenLimit() const;
  virtual std::vector<double> hyphenationZone() const;
  virtual std::vector<bool> hyphenateCapitalized() const;
  virtual std::vector<double> hyphenationPreference() const;
  virtual std::vector<double> desiredWordSpacing() const;
  virtual std::vector<double> minWordSpacing() const;
  virtual std::vector<double> maxWordSpacing() const;
  virtual std::vector<double> desiredLetterSpacing() const;
  virtual std::vector<double> minLetterSpacing() const;
  virtual std::vector<double> maxLetterSpacing() const;
  virtual std::vector<double> desiredGlyphScaling() const;
  virtual std::vector<double> minGlyphScaling() const;
  virtual std::vector<double> maxGlyphScaling() const;
  virtual std::vector<int32_t> singleWordJustification() const;
  virtual std::vector<double> autoLeadingPercentage() const;
  virtual std::vector<int32_t> leadingType() const;
  virtual std::vector<double> defaultTabWidth() const;
  virtual std::vector<bool> everyLineComposer() const;
  virtual std::vector<int32_t> composerEngine() const;
};

}  // namespace core
}  // namespace qdn
