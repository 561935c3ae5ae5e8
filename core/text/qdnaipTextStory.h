// The shared wrappers of one host story and of one host story set.
#pragma once

#include <IText.h>

#include <cstdint>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStorySet;
class TextWord;

class TextStory : public TextWrapper<ATE::IStory> {
  QDN_TEXT_WRAPPER(TextStory, ATE::StoryRef)
  // Its acquire makes sure of "AI Text Frame Suite" before the suite set.

  // A copy of the held SDK story: one more host reference.
  ATE::IStory ateStory() const { return sdk_; }

  // Each of these answers its object with one reference for the caller, or
  // null when the host answers a null one: the host's duplicate of the
  // story (in no frame), a range over [start, end) (passed as they are), the
  // range of the whole story, the text selection inside it, and the story
  // set it belongs to.
  TextStory* duplicate() const;
  TextRange* textRange(int32_t start, int32_t end) const;
  TextRange* textRange() const;
  TextRangeSet* textSelection() const;
  TextStorySet* stories() const;
  // The paragraphs and runs, each element with one reference for the list,
  // and the words (wordList, qdnaipTextWord.h).
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* textRuns() const;
  // The story's frames, first to last (textArtList, qdnaipTextArt.h).
  utils::Vector<TextArt*>* textFrames() const;
  // The frame at `index` as a new text-frame object owned by the caller;
  // null for an index below 0 (no host call), a null frame or one whose art
  // the host does not give. Other indices go to the host unchecked.
  TextArt* textFrame(int32_t index) const;

  // The host's kerning type and value of the range's first character;
  // false, writing nothing, for a null range.
  bool kern(TextRange* range, int32_t* hostType, int32_t* value) const;
  // Gives the range's characters a host kerning type; a null range: nothing.
  void setKernType(TextRange* range, int32_t hostType);
  // The host's kerning type and value at a character; false, writing
  // nothing, for an index below 0 (no host call) or not below the size.
  bool kernAtChar(int32_t index, int32_t* hostType, int32_t* value) const;
  // The manual kerning at a character; nothing for an index outside the story.
  void setKernAtChar(int32_t index, int32_t value);
};

class TextStorySet : public TextWrapper<ATE::IStories> {
  QDN_TEXT_WRAPPER(TextStorySet, ATE::StoriesRef)

  // A copy of the held SDK set: one more host reference.
  ATE::IStories ateStories() const { return sdk_; }

  // The story that has the text focus, with one reference for the caller;
  // null for none.
  TextStory* focusedStory() const;
  // Gives the focus to the story (null: nothing).
  void setFocus(TextStory* story);
  // The ranges of every story (the whole text of each), and the document's
  // text selection, with one reference for the caller; null for a null set.
  TextRangeSet* textRanges() const;
  TextRangeSet* textSelection() const;
  // The paragraphs, words and runs of every story, one story after another.
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* textRuns() const;
  // The story at `index`, with one reference for the caller; null for an
  // index outside 0 .. size - 1 (below 0 without a host call).
  TextStory* story(int32_t index) const;
};

}  // namespace aip
}  // namespace qdn
