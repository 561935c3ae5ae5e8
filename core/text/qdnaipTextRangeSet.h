// The shared wrapper of one host set of text ranges.
#pragma once

#include <IText.h>

#include <cstdint>
#include <string>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextCharFeatures;
class TextCharInspector;
class TextParaInspector;
class TextParaFeatures;
class TextPara;
class TextRange;
class TextWord;

class TextRangeSet : public TextWrapper<ATE::ITextRanges> {
  QDN_TEXT_WRAPPER(TextRangeSet, ATE::TextRangesRef)

  // A copy of the held SDK set: one more host reference.
  ATE::ITextRanges ateTextRanges() const { return sdk_; }

  // The parts of the document's text selection inside the set's ranges, with
  // one reference for the caller; null when the host answers a null set.
  TextRangeSet* textSelection() const;
  // The paragraphs, words and runs of the set's ranges, each element with one
  // reference for the list.
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* textRuns() const;
  // The set's inspectors, with one reference for the caller; null when the
  // host answers a null one.
  TextCharInspector* charInspector() const;
  TextParaInspector* paraInspector() const;
  // The ranges' texts one after another as UTF-8, each paragraph break made
  // `lineEnding`. The buffer holds the sum of the ranges' sizes, and the
  // host's count is kept to it.
  std::string contents(const std::string& lineEnding) const;
  // The character attributes that are the same over every range (effective
  // or local values), with one reference for the caller; null when the host
  // answers a null set. Giving the set's attributes to every character of
  // the ranges as their local ones, or adding them; a null set does nothing.
  TextCharFeatures* uniqueCharFeatures() const;
  TextCharFeatures* uniqueLocalCharFeatures() const;
  void setLocalCharFeatures(TextCharFeatures* features);
  void replaceOrAddLocalCharFeatures(TextCharFeatures* features);
  // The same for the paragraph attributes of the ranges' paragraphs.
  TextParaFeatures* uniqueParaFeatures() const;
  TextParaFeatures* uniqueLocalParaFeatures() const;
  void setLocalParaFeatures(TextParaFeatures* features);
  void replaceOrAddLocalParaFeatures(TextParaFeatures* features);
  // The range at `index`, with one reference for the caller; null for an
  // index outside 0 .. size - 1 (below 0 without a host call) or a null range.
  TextRange* item(int32_t index) const;
  // Removes the range at `index`; nothing for an index outside 0 .. size - 1.
  void remove(int32_t index);

 private:
  // Whether `index` is one of the set's (asking the size only for an index
  // not below 0).
  bool holds(int32_t index) const;
};

}  // namespace aip
}  // namespace qdn
