/*
 * Forwards the operations of two handle types to their wrappers: one story, and the set of stories
 * it belongs to. Navigation runs both ways, from a story to its set with stories() and back with
 * story() or focusedStory(), and either type leads on to ranges, paragraphs, words and runs.
 * Kerning types pass through an enum conversion in both directions, while kerning values are
 * handed over unchanged. Suspending and resuming reflow are separate calls that the caller has to
 * pair, for one story or for the whole set.
 */
#include "qdncoreTextStory.h"

#include "qdnaipTextArt.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStory.h"
#include "qdnaipTextWord.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreTextArt.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextRange.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextWord.h"

namespace qdn {
namespace core {

// --- TextStory ------------------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextStory, ATE::IStory, ateStory)

TextStory::TextStory(aip::TextStory* wrapper) : __TextHandle(wrapper) {}

TextStory* TextStory::duplicate() const { return data_ ? __oneTextObject<TextStory>(data_->duplicate()) : nullptr; }

// -1 marks an empty handle, since 0 is a valid index.
int32_t TextStory::index() const { return data_ ? data_->sdk().GetIndex() : -1; }

int32_t TextStory::size() const { return data_ ? data_->sdk().GetSize() : -1; }

// The offsets go to the wrapper unchecked by this method. The overload without arguments takes
// none and asks the wrapper for the story's own range.
TextRange* TextStory::textRange(int32_t start, int32_t end) const {
  return data_ ? __oneTextObject<TextRange>(data_->textRange(start, end)) : nullptr;
}

TextRange* TextStory::textRange() const { return data_ ? __oneTextObject<TextRange>(data_->textRange()) : nullptr; }

TextRangeSet* TextStory::textSelection() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textSelection()) : nullptr;
}

TextStorySet* TextStory::stories() const { return data_ ? __oneTextObject<TextStorySet>(data_->stories()) : nullptr; }

std::vector<std::shared_ptr<TextArt>> TextStory::textFrames() const {
  return data_ ? __textArtsOf(data_->textFrames()) : std::vector<std::shared_ptr<TextArt>>();
}

std::vector<std::shared_ptr<TextPara>> TextStory::paragraphs() const {
  return data_ ? __severalTextObjects<TextPara>(data_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}

std::vector<std::shared_ptr<TextWord>> TextStory::words() const {
  return data_ ? __severalTextObjects<TextWord>(data_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::vector<std::shared_ptr<TextRange>> TextStory::textRuns() const {
  return data_ ? __severalTextObjects<TextRange>(data_->textRuns()) : std::vector<std::shared_ptr<TextRange>>();
}

// A frame is an art object, so __textArtOf makes the result, as __textArtsOf does for the list in
// textFrames().
TextArt* TextStory::textFrame(int32_t index) const { return data_ ? __textArtOf(data_->textFrame(index)) : nullptr; }

// Reports the kerning through the two pointers and answers whether it could. On false, *type is
// left untouched, so the caller must not read it without checking the result. type must point to a
// valid variable, because it is written without a null test.
bool TextStory::kern(const TextRange& range, int32_t* type, int32_t* value) const {
  if (!data_ || range.isEmpty()) return false;
  // The host's enum value lands in a local first, so the caller never receives an unconverted
  // type; value goes to the wrapper directly, as it needs no conversion.
  int32_t hostType = 0;
  if (!data_->kern(range.__wrapper(), &hostType, value)) return false;
  *type = __textEnumFromHost4(hostType);
  return true;
}

void TextStory::setKernType(const TextRange& range, int32_t type) {
  // Converts in the opposite direction to kern(), so a type read there can be passed back here.
  // This sets a type and no value; setKernAtChar() takes a value and no type.
  if (data_ && !range.isEmpty()) data_->setKernType(range.__wrapper(), __textEnumToHost4(type));
}

bool TextStory::kernAtChar(int32_t index, int32_t* type, int32_t* value) const {
  int32_t hostType = 0;
  // The order of the tests matters: data_ is checked before the call through it, and *type is
  // written after both have passed.
  if (!data_ || !data_->kernAtChar(index, &hostType, value)) return false;
  *type = __textEnumFromHost4(hostType);
  return true;
}

void TextStory::setKernAtChar(int32_t index, int32_t value) {
  if (data_) data_->setKernAtChar(index, value);
}

// Meant to bracket a series of edits, with resumeReflow() called afterwards. Nothing in this class
// resumes by itself, so the caller must also do it on a path left by an exception.
void TextStory::suspendReflow() {
  if (data_) data_->sdk().SuspendReflow();
}

void TextStory::resumeReflow() {
  if (data_) data_->sdk().ResumeReflow();
}

// --- TextStorySet -----------------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextStorySet, ATE::IStories, ateStories)

TextStorySet::TextStorySet(aip::TextStorySet* wrapper) : __TextHandle(wrapper) {}

int32_t TextStorySet::size() const { return data_ ? data_->sdk().GetSize() : -1; }

// false stands for an empty handle as well as for a set without focus.
bool TextStorySet::hasFocus() const { return data_ && data_->sdk().HasFocus(); }

TextStory* TextStorySet::focusedStory() const {
  return data_ ? __oneTextObject<TextStory>(data_->focusedStory()) : nullptr;
}

void TextStorySet::setFocus(const TextStory& story) {
  // An empty story handle is ignored and doesn't take the focus away; loseFocus() is the call for
  // that.
  if (data_ && !story.isEmpty()) data_->setFocus(story.__wrapper());
}

void TextStorySet::loseFocus() {
  if (data_) data_->sdk().LoseFocus();
}

TextRangeSet* TextStorySet::textRanges() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textRanges()) : nullptr;
}

TextRangeSet* TextStorySet::textSelection() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textSelection()) : nullptr;
}

std::vector<std::shared_ptr<TextPara>> TextStorySet::paragraphs() const {
  return data_ ? __severalTextObjects<TextPara>(data_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}

std::vector<std::shared_ptr<TextWord>> TextStorySet::words() const {
  return data_ ? __severalTextObjects<TextWord>(data_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::vector<std::shared_ptr<TextRange>> TextStorySet::textRuns() const {
  return data_ ? __severalTextObjects<TextRange>(data_->textRuns()) : std::vector<std::shared_ptr<TextRange>>();
}

// The reverse of TextStory::stories(): picks one story out of the set by its index.
TextStory* TextStorySet::story(int32_t index) const {
  return data_ ? __oneTextObject<TextStory>(data_->story(index)) : nullptr;
}

void TextStorySet::suspendReflow() {
  // Calls the host's set-wide form, in contrast to TextStory::suspendReflow(), which acts on a
  // single story. Pair it with resumeReflow() of the set, which calls the matching set-wide form.
  if (data_) data_->sdk().SuspendAllReflow();
}

void TextStorySet::resumeReflow() {
  if (data_) data_->sdk().ResumeAllReflow();
}

}  // namespace core
}  // namespace qdn
