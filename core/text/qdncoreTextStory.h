// A story of the host's text (one flow of text through a text frame or a
// chain of threaded frames) and the set of a document's stories.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextStory;
class TextStorySet;
}  // namespace aip

namespace core {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStorySet;
class TextWord;

// Kerning types are the framework's codes (AutoKernType: 10 none, 20 metric,
// 30 optical, 40 metric for Roman text only); kerning values pass as the
// host gives and takes them. An empty handle answers -1, null, false or an
// empty list and calls nothing; a host error raises ATE::Exception.
class TextStory : public __TextHandle<TextStory, aip::TextStory> {
  QDN_TEXT_HANDLE_OPERATIONS(TextStory, ATE::IStory, ateStory)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextStory(aip::TextStory* wrapper);

  // The host's duplicate of the story: its text and attributes, in no frame.
  virtual TextStory* duplicate() const;
  // The story's place in its story set; -1 for a story in no frame.
  virtual int32_t index() const;
  // The number of characters (UTF-16 units).
  virtual int32_t size() const;
  // The range over [start, end), passed to the host as they are.
  virtual TextRange* textRange(int32_t start, int32_t end) const;
  // The range of the whole story.
  virtual TextRange* textRange() const;
  // The parts of the document's text selection inside the story.
  virtual TextRangeSet* textSelection() const;
  // The story set the story belongs to.
  virtual TextStorySet* stories() const;
  // The story's frames, first to last; each text art owns its art record and
  // outlives this handle. Frames whose art the host does not give are left out.
  virtual std::vector<std::shared_ptr<TextArt>> textFrames() const;
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> textRuns() const;
  // The frame at `index`, owned by the caller; null for an index below 0,
  // past the last frame, or a frame whose art the host does not give.
  virtual TextArt* textFrame(int32_t index) const;
  // The kerning type and value of the range's first character; false, the
  // outputs untouched, for an empty range.
  virtual bool kern(const TextRange& range, int32_t* type, int32_t* value) const;
  // Gives the range's characters an automatic kerning type (an unknown code:
  // none).
  virtual void setKernType(const TextRange& range, int32_t type);
  // The kerning type and value at a character; false, the outputs untouched,
  // for an index outside the story.
  virtual bool kernAtChar(int32_t index, int32_t* type, int32_t* value) const;
  // The manual kerning at a character; nothing for an index outside the story.
  virtual void setKernAtChar(int32_t index, int32_t value);
  // While suspended, the story's frames keep what they show; the caller
  // pairs every suspend with a resume.
  virtual void suspendReflow();
  virtual void resumeReflow();
};

// The stories of a document and its text focus. An empty handle answers -1,
// null, false or an empty list and calls nothing; a host error raises
// ATE::Exception.
class TextStorySet : public __TextHandle<TextStorySet, aip::TextStorySet> {
  QDN_TEXT_HANDLE_OPERATIONS(TextStorySet, ATE::IStories, ateStories)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextStorySet(aip::TextStorySet* wrapper);

  // The number of stories.
  virtual int32_t size() const;
  // Whether a story has the text focus, that story (null for none), giving
  // it to a story (an empty one: nothing) and taking it away.
  virtual bool hasFocus() const;
  virtual TextStory* focusedStory() const;
  virtual void setFocus(const TextStory& story);
  virtual void loseFocus();
  // The whole text of every story, as a set of ranges; the document's text
  // selection.
  virtual TextRangeSet* textRanges() const;
  virtual TextRangeSet* textSelection() const;
  // The paragraphs, words and runs of every story, one story after another.
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> textRuns() const;
  // The story at `index`; null outside 0 .. size - 1.
  virtual TextStory* story(int32_t index) const;
  // Suspend and resume the reflow of every story.
  virtual void suspendReflow();
  virtual void resumeReflow();
};

}  // namespace core
}  // namespace qdn
