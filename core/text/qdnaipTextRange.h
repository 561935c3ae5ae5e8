// The shared wrapper of one host text range.
#pragma once

#include <IText.h>

#include <cstdint>
#include <string>
#include <utility>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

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

class TextRange : public TextWrapper<ATE::ITextRange> {
  QDN_TEXT_WRAPPER(TextRange, ATE::TextRangeRef)
  // Its acquire makes sure of "AI Text Frame Suite" before the suite set.

  // A copy of the held SDK range: one more host reference.
  ATE::ITextRange ateTextRange() const { return sdk_; }

  // A new host range over the same stretch, with one reference for the
  // caller; null when the host answers a null range.
  TextRange* duplicate() const;
  // The range's story, with one reference for the caller; null when the host
  // answers a null story.
  TextStory* story() const;
  // Moves the range into the story (null: nothing).
  void setStory(TextStory* story);
  // The paragraphs that the range touches, each with one reference for the
  // list.
  utils::Vector<TextPara*>* paragraphs() const;
  // The words of the range (wordList, qdnaipTextWord.h).
  utils::Vector<TextWord*>* words() const;
  // The parts of the document's text selection inside the range, with one
  // reference for the caller; null when the host answers a null set.
  TextRangeSet* textSelection() const;
  // The runs of the range, each with one reference for the list.
  utils::Vector<TextRange*>* textRuns() const;
  // The range's inspectors, with one reference for the caller; null when the
  // host answers a null one.
  TextCharInspector* charInspector() const;
  TextParaInspector* paraInspector() const;
  // The frames whose shown text the range touches, first to last: a new
  // text-frame object each, owning a new art wrapper of the frame's art.
  utils::Vector<TextArt*>* textFrames() const;

  // The document's named styles as a list that shows them all, with one
  // reference for the caller; null when the host answers a null list.
  TextCharStyleSet* namedCharStyles() const;
  TextParaStyleSet* namedParaStyles() const;

  // The character attributes that are the same over the whole range (their
  // effective or their local values), with one reference for the caller;
  // null when the host answers a null set.
  TextCharFeatures* uniqueCharFeatures() const;
  TextCharFeatures* uniqueLocalCharFeatures() const;
  // Give the set's attributes to the range's characters as their local ones,
  // or add them; a null set does nothing.
  void setLocalCharFeatures(TextCharFeatures* features);
  void replaceOrAddLocalCharFeatures(TextCharFeatures* features);
  // The same for the paragraph attributes of the paragraphs it touches.
  TextParaFeatures* uniqueParaFeatures() const;
  TextParaFeatures* uniqueLocalParaFeatures() const;
  void setLocalParaFeatures(TextParaFeatures* features);
  void replaceOrAddLocalParaFeatures(TextParaFeatures* features);

  // Apply the document's named style; false when it has none of that name.
  bool setNamedCharStyle(const std::string& name);
  bool setNamedParaStyle(const std::string& name);

  // Insert the other range's text (with its attributes) or UTF-8 text before
  // or after this range, which grows over it; a null range does nothing.
  void insertRangeBefore(TextRange* other);
  void insertRangeAfter(TextRange* other);
  void insertTextBefore(const std::string& text);
  void insertTextAfter(const std::string& text);

  // The range's text as UTF-8, each paragraph break ("\r\n" or "\r") made
  // `lineEnding`; a lone "\n" stays.
  std::string contents(const std::string& lineEnding) const;
  // The range's text as the host keeps it: its UTF-16 units, each break and
  // each half of a pair as it is, so that a place in it is a host offset
  // from the range's start.
  std::u16string units() const;
  void setRange(int32_t start, int32_t end) { sdk_.SetRange(start, end); }
};

// The text of a host buffer of `most` + 1 units that the host filled,
// answering `written` units: the count is brought into 0..most (a host that
// answers more or less writes no further), a zero unit put after it, and the
// text turned to UTF-8 with each paragraph break made `lineEnding`.
std::string textFromHost(std::u16string& buffer, int32_t most, int32_t written, const std::string& lineEnding);

// The units [first, second) of `units` that hold its character at `index`
// (characters counted as code points, a surrogate pair one character of two
// units); an index past the last character has the one unit where that
// character would be, as if every missing character took one.
std::pair<int32_t, int32_t> unitsOfCharacter(const std::u16string& units, int32_t index);

// The shared wrapper of the range that `range` holds, with one reference for
// the caller, or null when the range is null. `range` is given back either way.
TextRange* acquireRangeOf(const ATE::ITextRange& range);

}  // namespace aip
}  // namespace qdn
