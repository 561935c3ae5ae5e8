/*
 * Leads from a host story, or from a set of stories, to the text, frames and kerning inside it. A
 * TextStory reaches its set through stories, and the set leads back through story or focusedStory,
 * so a caller can start at either end. Lists come from host iterators that are walked once into a
 * new vector. The kerning calls keep the host's own type numbers and leave their meaning to the
 * caller.
 */
#include "qdnaipTextStory.h"

#include "qdnaipTextArt.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextWord.h"

namespace qdn {
namespace aip {

// --- TextStory ------------------------------------------------------------------------

TextStory* TextStory::acquire(ATE::StoryRef ref) {
  return acquireTextWrapper(&PluginGlobals::textStories, ref, &textFrameSuite());
}

void TextStory::release() { releaseWrapper(&PluginGlobals::textStories, this); }

TextStory* TextStory::duplicate() const {
  const ATE::IStory copy = sdk_.Duplicate();
  return acquireOf<TextStory>(copy);
}

// The temporary SDK range lives until the end of the full expression, long enough for
// acquireRangeOf to wrap it.
TextRange* TextStory::textRange(int32_t start, int32_t end) const { return acquireRangeOf(sdk_.GetTextRange(start, end)); }

TextRange* TextStory::textRange() const { return acquireRangeOf(sdk_.GetTextRange()); }

TextRangeSet* TextStory::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

TextStorySet* TextStory::stories() const {
  const ATE::IStories stories = sdk_.GetStories();
  return acquireOf<TextStorySet>(stories);
}

utils::Vector<TextPara*>* TextStory::paragraphs() const {
  ATE::IParagraphsIterator paragraphs = sdk_.GetParagraphs();
  return walkList<TextPara>(paragraphs);
}

utils::Vector<TextWord*>* TextStory::words() const {
  ATE::IWordsIterator words = sdk_.GetWords();
  return wordList(words);
}

utils::Vector<TextRange*>* TextStory::textRuns() const {
  ATE::ITextRunsIterator runs = sdk_.GetTextRuns();
  return walkList<TextRange>(runs);
}

utils::Vector<TextArt*>* TextStory::textFrames() const {
  ATE::ITextFramesIterator frames = sdk_.GetTextFrames();
  return textArtList(frames);
}

TextArt* TextStory::textFrame(int32_t index) const {
  // Only the lower bound is tested here, unlike story and kernAtChar, which also compare the index
  // with the size.
  if (index < 0) return nullptr;
  const ATE::ITextFrame frame = sdk_.GetFrame(index);
  // Makes a new object instead of looking up a shared wrapper, so asking twice for one index gives
  // two objects, each to be disposed of by its caller.
  return newTextArtOf(frame);
}

bool TextStory::kern(TextRange* range, int32_t* hostType, int32_t* value) const {
  if (!range) return false;
  const ATE::ITextRange copy = range->ateTextRange();
  // The host fills these locals, and the caller's variables are written only after the call; both
  // out pointers must be valid.
  int32_t type = 0, kerning = 0;
  sdk_.GetKern(copy, &type, &kerning);
  *hostType = type;
  *value = kerning;
  return true;
}

void TextStory::setKernType(TextRange* range, int32_t hostType) {
  if (!range) return;
  const ATE::ITextRange copy = range->ateTextRange();
  // Acts on the range passed in, whatever the user has selected, despite the name of the SDK call.
  sdk_.SetKernForSelection(copy, hostType);
}

bool TextStory::kernAtChar(int32_t index, int32_t* hostType, int32_t* value) const {
  // The size is an exclusive bound: in a story of 12 characters, 11 is accepted and 12 is refused.
  if (index < 0 || index >= sdk_.GetSize()) return false;
  int32_t kerning = 0;
  // Here the host returns the type and writes the value through the pointer, whereas GetKern
  // writes both through pointers.
  const int32_t type = sdk_.GetKernAtChar(index, &kerning);
  *hostType = type;
  *value = kerning;
  return true;
}

void TextStory::setKernAtChar(int32_t index, int32_t value) {
  if (index < 0 || index >= sdk_.GetSize()) return;
  // Takes a value and no type; the type is set over a range with setKernType.
  sdk_.SetKernAtChar(index, value);
}

// --- TextStorySet -----------------------------------------------------------------------

TextStorySet* TextStorySet::acquire(ATE::StoriesRef ref) { return acquireTextWrapper(&PluginGlobals::textStorySets, ref); }

void TextStorySet::release() { releaseWrapper(&PluginGlobals::textStorySets, this); }

TextStory* TextStorySet::focusedStory() const {
  const ATE::IStory story = sdk_.GetFocus();
  return acquireOf<TextStory>(story);
}

void TextStorySet::setFocus(TextStory* story) {
  if (!story) return;
  const ATE::IStory copy = story->ateStory();
  sdk_.SetFocus(copy);
}

TextRangeSet* TextStorySet::textRanges() const {
  const ATE::ITextRanges ranges = sdk_.GetTextRanges();
  return acquireOf<TextRangeSet>(ranges);
}

TextRangeSet* TextStorySet::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

utils::Vector<TextPara*>* TextStorySet::paragraphs() const {
  // The set's SDK calls end in Iterator, unlike those of a single story, but their results are
  // walked in the same way.
  ATE::IParagraphsIterator paragraphs = sdk_.GetParagraphsIterator();
  return walkList<TextPara>(paragraphs);
}

utils::Vector<TextWord*>* TextStorySet::words() const {
  ATE::IWordsIterator words = sdk_.GetWordsIterator();
  return wordList(words);
}

utils::Vector<TextRange*>* TextStorySet::textRuns() const {
  ATE::ITextRunsIterator runs = sdk_.GetTextRunsIterator();
  return walkList<TextRange>(runs);
}

TextStory* TextStorySet::story(int32_t index) const {
  // The sign test stands first so that a negative index never reaches the host.
  if (index < 0 || index >= sdk_.GetSize()) return nullptr;
  const ATE::IStory story = sdk_.Item(index);
  return acquireOf<TextStory>(story);
}

}  // namespace aip
}  // namespace qdn
