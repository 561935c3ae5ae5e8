// A set of text ranges of the host's text engine: a text selection, or the
// ranges of a paragraph. It serves as one body of text (its text, case,
// selection, named styles, local attributes, paragraphs, words and runs) and
// as a container of ranges. Every operation acts on the host set itself.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextRangeSet;
}  // namespace aip

namespace core {

class TextCharFeatures;
class TextCharInspector;
class TextParaInspector;
class TextParaFeatures;
class TextPara;
class TextRange;
class TextWord;

// An empty handle answers -1 (size), false, null, an empty list or empty
// text and calls nothing; a host error raises ATE::Exception.
class TextRangeSet : public __TextHandle<TextRangeSet, aip::TextRangeSet> {
  QDN_TEXT_HANDLE_OPERATIONS(TextRangeSet, ATE::ITextRanges, ateTextRanges)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextRangeSet(aip::TextRangeSet* wrapper);

  // The number of ranges.
  virtual int32_t size() const;
  // The parts of the document's text selection inside the set's ranges.
  virtual TextRangeSet* textSelection() const;
  // The paragraphs, words and runs of the ranges, one range after another.
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> textRuns() const;
  // The values that each character (paragraph) attribute takes over the
  // ranges; null when the host has no inspector.
  virtual TextCharInspector* charInspector() const;
  virtual TextParaInspector* paraInspector() const;
  // Back to "Normal" character (paragraph) style.
  virtual void clearNamedCharStyle();
  virtual void clearNamedParaStyle();
  // The character attributes that are the same over every range: their
  // effective values; null when the host has none.
  virtual TextCharFeatures* uniqueCharFeatures() const;
  // The paragraph attributes that are the same over every paragraph of the
  // ranges.
  virtual TextParaFeatures* uniqueParaFeatures() const;
  // Whether any character (paragraph) of the ranges has local attributes,
  // and clearing them.
  virtual bool hasLocalCharFeatures() const;
  virtual bool hasLocalParaFeatures() const;
  // The local character attributes that are the same over every range; the
  // set's attributes made, or added to, the local ones of every character
  // (an empty set does nothing).
  virtual TextCharFeatures* uniqueLocalCharFeatures() const;
  virtual void setLocalCharFeatures(const TextCharFeatures& features);
  virtual void replaceOrAddLocalCharFeatures(const TextCharFeatures& features);
  virtual void clearLocalCharFeatures();
  // The same for the paragraphs of the ranges.
  virtual TextParaFeatures* uniqueLocalParaFeatures() const;
  virtual void setLocalParaFeatures(const TextParaFeatures& features);
  virtual void replaceOrAddLocalParaFeatures(const TextParaFeatures& features);
  virtual void clearLocalParaFeatures();
  // Selects the ranges, added to the text selection or in place of it;
  // deselect() takes them out of it.
  virtual void select(bool addToSelection);
  virtual void deselect();
  // The ranges' texts one after another as UTF-8, each paragraph break
  // ("\r\n" or "\r") made `lineEnding`.
  virtual std::string contents(const std::string& lineEnding) const;
  // TextRange::CaseUpper, CaseLower, CaseTitle or CaseSentence; any other
  // code does nothing.
  virtual void changeCase(int32_t code);
  // Adds the range; an empty range handle does nothing.
  virtual void add(const TextRange& range);
  // The range at `index`; null outside 0 .. size - 1.
  virtual TextRange* item(int32_t index) const;
  // Removes the range at `index` (nothing outside 0 .. size - 1), or every
  // range. A handle taken with item() stays valid.
  virtual void remove(int32_t index);
  virtual void removeAll();
};

}  // namespace core
}  // namespace qdn
