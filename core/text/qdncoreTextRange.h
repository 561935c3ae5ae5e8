// A stretch of a story's text in the host's text engine.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextRange;
}  // namespace aip

namespace core {

class TextArt;
class TextCharFeatures;
class TextCharInspector;
class TextParaInspector;
class TextParaFeatures;
class TextCharStyleSet;
class TextParaStyleSet;
class TextPara;
class TextRangeSet;
class TextStory;
class TextWord;

// Offsets and sizes count the host's characters (UTF-16 units) from the
// start of the story, as the host gives and takes them. Every operation acts
// on the host range itself, so every handle that shares it sees the change.
// An empty handle answers 0, null or an empty list and calls nothing; a host
// error raises ATE::Exception.
class TextRange : public __TextHandle<TextRange, aip::TextRange> {
  QDN_TEXT_HANDLE_OPERATIONS(TextRange, ATE::ITextRange, ateTextRange)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextRange(aip::TextRange* wrapper);

  // A new, independent host range over the same stretch; null when the host
  // has none.
  virtual TextRange* duplicate() const;
  virtual int32_t start() const;
  virtual void setStart(int32_t start);
  virtual int32_t end() const;
  virtual void setEnd(int32_t end);
  // The number of characters: what the overflow search compares.
  virtual int32_t size() const;
  virtual void setRange(int32_t start, int32_t end);
  // Collapses the range onto its start (CollapseToStart) or its end
  // (CollapseToEnd); any other code does nothing.
  virtual void collapse(int32_t code);
  // Moves both offsets by `count`, within the story; answers how far they moved.
  virtual int32_t move(int32_t count);
  // The story of the range; null when the host has none.
  virtual TextStory* story() const;
  // Moves the range into that story, its offsets kept within the story's
  // text; an empty story handle does nothing.
  virtual void setStory(const TextStory& story);
  // The parts of the document's text selection inside the range; null when
  // the host has none.
  virtual TextRangeSet* textSelection() const;
  // The frames whose shown text the range touches, first to last (none for
  // a range wholly in the overflow); each text art owns its art record.
  virtual std::vector<std::shared_ptr<TextArt>> textFrames() const;
  // The paragraphs that the range touches, in order.
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  // The words of the range, in order.
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  // The runs of uniform attributes of the range, in the host's order.
  virtual std::vector<std::shared_ptr<TextRange>> textRuns() const;
  // The values that each character (paragraph) attribute takes over the
  // range; null when the host has no inspector.
  virtual TextCharInspector* charInspector() const;
  virtual TextParaInspector* paraInspector() const;

  // The document's named character styles, as a list that shows them all;
  // null when the host has none.
  virtual TextCharStyleSet* namedCharStyles() const;
  // Applies the document's named character style; false when the document
  // has none of that name. Local attributes stay.
  virtual bool setNamedCharStyle(const std::string& name);
  // Back to the "Normal" character style.
  virtual void clearNamedCharStyle();
  // The same for the paragraph styles and the paragraphs of the range.
  virtual TextParaStyleSet* namedParaStyles() const;
  virtual bool setNamedParaStyle(const std::string& name);
  virtual void clearNamedParaStyle();

  // The character attributes that are the same over the whole range: their
  // effective values; null when the host has none.
  virtual TextCharFeatures* uniqueCharFeatures() const;
  // The paragraph attributes that are the same over every paragraph that
  // the range touches.
  virtual TextParaFeatures* uniqueParaFeatures() const;
  // Whether any character (paragraph) of the range has local attributes,
  // and clearing them.
  virtual bool hasLocalCharFeatures() const;
  // The local character attributes that are the same over the whole range.
  virtual TextCharFeatures* uniqueLocalCharFeatures() const;
  // The set's attributes become the local ones of every character of the
  // range, or are added to them (replacing those it assigns too). An empty
  // set does nothing.
  virtual void setLocalCharFeatures(const TextCharFeatures& features);
  virtual void replaceOrAddLocalCharFeatures(const TextCharFeatures& features);
  virtual void clearLocalCharFeatures();
  virtual bool hasLocalParaFeatures() const;
  // The same for the paragraphs that the range touches.
  virtual TextParaFeatures* uniqueLocalParaFeatures() const;
  virtual void setLocalParaFeatures(const TextParaFeatures& features);
  virtual void replaceOrAddLocalParaFeatures(const TextParaFeatures& features);
  virtual void clearLocalParaFeatures();

  // Insert the other range's text, with its attributes, or UTF-8 text
  // before or after this range, which grows over it. An empty other range
  // does nothing.
  virtual void insertRangeBefore(const TextRange& other);
  virtual void insertTextBefore(const std::string& text);
  virtual void insertRangeAfter(const TextRange& other);
  virtual void insertTextAfter(const std::string& text);

  // The range's text as UTF-8, each paragraph break ("\r\n" or "\r") made
  // `lineEnding`; a lone "\n" stays.
  virtual std::string contents(const std::string& lineEnding) const;
  // Selects the range in its document, added to the text selection or in
  // place of it; selectOnly() is select(false).
  virtual void select(bool addToSelection);
  virtual void selectOnly();
  // CaseUpper, CaseLower, CaseTitle or CaseSentence; any other code does nothing.
  virtual void changeCase(int32_t code);
  // Fits the range's one-line paragraphs to their frames' width by tracking.
  virtual void fitHeadlines();
  // Removes the range's text.
  virtual void remove();

  enum CollapseCode : int32_t { CollapseToStart = 10, CollapseToEnd = 20 };
  enum CaseCode : int32_t { CaseUpper = 10, CaseLower = 20, CaseTitle = 30, CaseSentence = 40 };
};

// The host's case change for a case code (CaseUpper .. CaseSentence: 0 .. 3);
// -1 for any other code.
int32_t __hostCaseChange(int32_t code);

}  // namespace core
}  // namespace qdn
