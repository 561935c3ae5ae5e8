// A set of paragraph attributes of the host's text engine, each assigned or
// not, and the enumerations of its attributes.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextParaFeatures;
}  // namespace aip

namespace core {

class TextCharFeatures;
class TextTabStopSet;

// The paragraph attributes' enumerations, as framework codes.
enum ParagraphJustification : int32_t {
  JustifyLeft = 100,
  JustifyRight = 110,
  JustifyCentre = 120,
  JustifyFullLastLineLeft = 200,
  JustifyFullLastLineRight = 210,
  JustifyFullLastLineCentre = 220,
  JustifyFullAllLines = 300
};
enum LeadingType : int32_t { LeadingRoman = 10, LeadingJapanese = 20 };
enum ComposerEngine : int32_t { ComposerLatin = 10, ComposerOptical = 20 };

// A getter's object value: a handle of class H over the wrapper that the
// wrapper operation answered (null: false, `value` untouched) assigned to
// `value`, which then holds the only reference this call added.
template <class H, class W>
bool __objectAttribute(W* acquired, H& value) {
  if (!acquired) return false;
  const std::unique_ptr<H> handle(__oneTextObject<H>(acquired));
  value = *handle;
  return true;
}

// An empty handle answers false or null and calls nothing; a host error
// raises ATE::Exception.
class TextParaFeatures : public __TextHandle<TextParaFeatures, aip::TextParaFeatures> {
  QDN_TEXT_HANDLE_OPERATIONS(TextParaFeatures, ATE::IParaFeatures, ateParaFeatures)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextParaFeatures(aip::TextParaFeatures* wrapper);

  // An independent copy of the set, made by the host.
  virtual TextParaFeatures* duplicate() const;

  // The getters: whether the attribute is assigned. A plain getter (bool,
  // integer, real) writes the host's value also when it is not; the others
  // leave the variable as it was then.
  virtual bool justification(int32_t& value) const;
  virtual bool firstLineIndent(double& value) const;
  virtual bool startIndent(double& value) const;
  virtual bool endIndent(double& value) const;
  virtual bool spaceBefore(double& value) const;
  virtual bool spaceAfter(double& value) const;
  virtual bool autoHyphenate(bool& value) const;
  virtual bool hyphenatedWordSize(int32_t& value) const;
  virtual bool preHyphenSize(int32_t& value) const;
  virtual bool postHyphenSize(int32_t& value) const;
  virtual bool consecutiveHyphenLimit(int32_t& value) const;
  virtual bool hyphenationZone(double& value) const;
  virtual bool hyphenateCapitalized(bool& value) const;
  virtual bool hyphenationPreference(double& value) const;
  virtual bool desiredWordSpacing(double& value) const;
  virtual bool minWordSpacing(double& value) const;
  virtual bool maxWordSpacing(double& value) const;
  virtual bool desiredLetterSpacing(double& value) const;
  virtual bool minLetterSpacing(double& value) const;
  virtual bool maxLetterSpacing(double& value) const;
  virtual bool desiredGlyphScaling(double& value) const;
  virtual bool minGlyphScaling(double& value) const;
  virtual bool maxGlyphScaling(double& value) const;
  virtual bool singleWordJustification(int32_t& value) const;
  virtual bool autoLeadingPercentage(double& value) const;
  virtual bool leadingType(int32_t& value) const;
  virtual bool tabStops(TextTabStopSet& value) const;
  virtual bool defaultTabWidth(double& value) const;
  virtual bool everyLineComposer(bool& value) const;
  virtual bool defaultCharFeatures(TextCharFeatures& value) const;
  virtual bool composerEngine(int32_t& value) const;
  // The setters: the attribute becomes assigned. Reals are rounded to
  // single precision; an enumeration code outside its list writes the host's
  // first value; an empty handle as the value makes no host call.
  virtual void setJustification(int32_t value);
  virtual void setFirstLineIndent(double value);
  virtual void setStartIndent(double value);
  virtual void setEndIndent(double value);
  virtual void setSpaceBefore(double value);
  virtual void setSpaceAfter(double value);
  virtual void setAutoHyphenate(bool value);
  virtual void setHyphenatedWordSize(int32_t value);
  virtual void setPreHyphenSize(int32_t value);
  virtual void setPostHyphenSize(int32_t value);
  virtual void setConsecutiveHyphenLimit(int32_t value);
  virtual void setHyphenationZone(double value);
  virtual void setHyphenateCapitalized(bool value);
  virtual void setHyphenationPreference(double value);
  virtual void setDesiredWordSpacing(double value);
  virtual void setMinWordSpacing(double value);
  virtual void setMaxWordSpacing(double value);
  virtual void setDesiredLetterSpacing(double value);
  virtual void setMinLetterSpacing(double value);
  virtual void setMaxLetterSpacing(double value);
  virtual void setDesiredGlyphScaling(double value);
  virtual void setMinGlyphScaling(double value);
  virtual void setMaxGlyphScaling(double value);
  virtual void setSingleWordJustification(int32_t value);
  virtual void setAutoLeadingPercentage(double value);
  virtual void setLeadingType(int32_t value);
  virtual void setTabStops(const TextTabStopSet& value);
  virtual void setDefaultTabWidth(double value);
  virtual void setEveryLineComposer(bool value);
  virtual void setDefaultCharFeatures(const TextCharFeatures& value);
  virtual void setComposerEngine(int32_t value);
  // The clearers: the attribute becomes unassigned; each spacing and
  // scaling clearer clears the desired, minimum and maximum values together.
  virtual void clearJustification();
  virtual void clearFirstLineIndent();
  virtual void clearStartIndent();
  virtual void clearEndIndent();
  virtual void clearSpaceBefore();
  virtual void clearSpaceAfter();
  virtual void clearAutoHyphenate();
  virtual void clearHyphenatedWordSize();
  virtual void clearPreHyphenSize();
  virtual void clearPostHyphenSize();
  virtual void clearConsecutiveHyphenLimit();
  virtual void clearHyphenationZone();
  virtual void clearHyphenateCapitalized();
  virtual void clearHyphenationPreference();
  virtual void clearWordSpacing();
  virtual void clearLetterSpacing();
  virtual void clearGlyphScaling();
  virtual void clearSingleWordJustification();
  virtual void clearAutoLeadingPercentage();
  virtual void clearLeadingType();
  virtual void clearTabStops();
  virtual void clearEveryLineComposer();
  virtual void clearDefaultCharFeatures();
  virtual void clearComposerEngine();
};

}  // namespace core
}  // namespace qdn
