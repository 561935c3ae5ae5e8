/*
 * Forwards the operations of a text range handle to the wrapper in data_, which gives access to
 * the host range. Methods test data_ first, so an empty handle falls back to 0, false, null, an
 * empty list or empty text without reaching the host. Plain numbers, flags and commands go
 * straight to data_->sdk(), while names, texts and other handles go through a method of the
 * wrapper. Objects come back as wrappers and are turned into core handles by __oneTextObject,
 * __severalTextObjects or __textArtsOf. Case codes are translated by __hostCaseChange, which
 * TextRangeSet uses too.
 */
#include "qdncoreTextRange.h"

#include "qdnaipArt.h"
#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextInspectors.h"
#include "qdnaipTextParaFeatures.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStory.h"
#include "qdnaipTextStyles.h"
#include "qdnaipTextWord.h"
#include "qdncoreArtData.h"
#include "qdncoreTextArt.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextInspectors.h"
#include "qdncoreTextParaFeatures.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextStory.h"
#include "qdncoreTextStyles.h"
#include "qdncoreTextWord.h"

namespace qdn {
namespace core {

QDN_TEXT_HANDLE_DEFINITIONS(TextRange, ATE::ITextRange, ateTextRange)

TextRange::TextRange(aip::TextRange* wrapper) : __TextHandle(wrapper) {}

TextRange* TextRange::duplicate() const { return data_ ? __oneTextObject<TextRange>(data_->duplicate()) : nullptr; }

// 0 is also the answer for a range at the very start of a story, so a caller that must tell the
// two apart tests isEmpty() first.
int32_t TextRange::start() const { return data_ ? data_->sdk().GetStart() : 0; }

// The offset is passed on as given, with no comparison against end() here. To change both offsets,
// setRange() hands them over in one call, with no step in between where just one has moved.
void TextRange::setStart(int32_t start) {
  if (data_) data_->sdk().SetStart(start);
}

int32_t TextRange::end() const { return data_ ? data_->sdk().GetEnd() : 0; }

void TextRange::setEnd(int32_t end) {
  if (data_) data_->sdk().SetEnd(end);
}

// An empty handle gives 0 here, whereas TextRangeSet::size() and TextStory::size() give -1 for
// one.
int32_t TextRange::size() const { return data_ ? data_->sdk().GetSize() : 0; }

void TextRange::setRange(int32_t start, int32_t end) {
  if (data_) data_->sdk().SetRange(start, end);
}

void TextRange::collapse(int32_t code) {
  // The codes differ from the host's flag: CollapseToStart (10) becomes 0 and CollapseToEnd (20)
  // becomes 1. The code is checked first because the conditional alone would turn a stray 15 into
  // 1, a collapse onto the end.
  if (data_ && (code == CollapseToStart || code == CollapseToEnd)) data_->sdk().Collapse(code == CollapseToStart ? 0 : 1);
}

int32_t TextRange::move(int32_t count) { return data_ ? data_->sdk().Move(count) : 0; }

TextStory* TextRange::story() const { return data_ ? __oneTextObject<TextStory>(data_->story()) : nullptr; }

void TextRange::setStory(const TextStory& story) {
  if (data_ && !story.isEmpty()) data_->setStory(story.__wrapper());
}

TextRangeSet* TextRange::textSelection() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textSelection()) : nullptr;
}

std::vector<std::shared_ptr<TextArt>> TextRange::textFrames() const {
  // Frames are art objects, so __textArtsOf builds them in place of the helper that makes text
  // handles.
  return data_ ? __textArtsOf(data_->textFrames()) : std::vector<std::shared_ptr<TextArt>>();
}

std::vector<std::shared_ptr<TextPara>> TextRange::paragraphs() const {
  return data_ ? __severalTextObjects<TextPara>(data_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}

std::vector<std::shared_ptr<TextWord>> TextRange::words() const {
  return data_ ? __severalTextObjects<TextWord>(data_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::vector<std::shared_ptr<TextRange>> TextRange::textRuns() const {
  return data_ ? __severalTextObjects<TextRange>(data_->textRuns()) : std::vector<std::shared_ptr<TextRange>>();
}

TextCharStyleSet* TextRange::namedCharStyles() const {
  return data_ ? __oneTextObject<TextCharStyleSet>(data_->namedCharStyles()) : nullptr;
}

TextParaStyleSet* TextRange::namedParaStyles() const {
  return data_ ? __oneTextObject<TextParaStyleSet>(data_->namedParaStyles()) : nullptr;
}

// false has two causes that the caller can't tell apart from the result: an empty handle, or a
// name that the document doesn't have.
bool TextRange::setNamedCharStyle(const std::string& name) { return data_ && data_->setNamedCharStyle(name); }

void TextRange::clearNamedCharStyle() {
  if (data_) data_->sdk().ClearNamedCharStyle();
}

bool TextRange::setNamedParaStyle(const std::string& name) { return data_ && data_->setNamedParaStyle(name); }

void TextRange::clearNamedParaStyle() {
  if (data_) data_->sdk().ClearNamedParaStyle();
}

TextCharInspector* TextRange::charInspector() const {
  return data_ ? __oneTextObject<TextCharInspector>(data_->charInspector()) : nullptr;
}

TextParaInspector* TextRange::paraInspector() const {
  return data_ ? __oneTextObject<TextParaInspector>(data_->paraInspector()) : nullptr;
}

TextCharFeatures* TextRange::uniqueCharFeatures() const {
  return data_ ? __oneTextObject<TextCharFeatures>(data_->uniqueCharFeatures()) : nullptr;
}

TextCharFeatures* TextRange::uniqueLocalCharFeatures() const {
  return data_ ? __oneTextObject<TextCharFeatures>(data_->uniqueLocalCharFeatures()) : nullptr;
}

void TextRange::setLocalCharFeatures(const TextCharFeatures& features) {
  // An empty features handle is turned away before its wrapper is taken, so passing one doesn't
  // clear the local attributes; clearLocalCharFeatures() does that.
  if (data_ && !features.isEmpty()) data_->setLocalCharFeatures(features.__wrapper());
}

void TextRange::replaceOrAddLocalCharFeatures(const TextCharFeatures& features) {
  if (data_ && !features.isEmpty()) data_->replaceOrAddLocalCharFeatures(features.__wrapper());
}

TextParaFeatures* TextRange::uniqueParaFeatures() const {
  return data_ ? __oneTextObject<TextParaFeatures>(data_->uniqueParaFeatures()) : nullptr;
}

TextParaFeatures* TextRange::uniqueLocalParaFeatures() const {
  return data_ ? __oneTextObject<TextParaFeatures>(data_->uniqueLocalParaFeatures()) : nullptr;
}

void TextRange::setLocalParaFeatures(const TextParaFeatures& features) {
  if (data_ && !features.isEmpty()) data_->setLocalParaFeatures(features.__wrapper());
}

void TextRange::replaceOrAddLocalParaFeatures(const TextParaFeatures& features) {
  if (data_ && !features.isEmpty()) data_->replaceOrAddLocalParaFeatures(features.__wrapper());
}

bool TextRange::hasLocalCharFeatures() const { return data_ && data_->sdk().HasLocalCharFeatures(); }

void TextRange::clearLocalCharFeatures() {
  if (data_) data_->sdk().ClearLocalCharFeatures();
}

bool TextRange::hasLocalParaFeatures() const { return data_ && data_->sdk().HasLocalParaFeatures(); }

void TextRange::clearLocalParaFeatures() {
  if (data_) data_->sdk().ClearLocalParaFeatures();
}

void TextRange::insertRangeBefore(const TextRange& other) {
  // The other range is of this same class, so its data_ can be read directly; features and story
  // handles are reached through __wrapper().
  if (data_ && !other.isEmpty()) data_->insertRangeBefore(other.data_);
}

void TextRange::insertTextBefore(const std::string& text) {
  // Only the handle is tested, so an empty string still goes to the wrapper.
  if (data_) data_->insertTextBefore(text);
}

void TextRange::insertRangeAfter(const TextRange& other) {
  if (data_ && !other.isEmpty()) data_->insertRangeAfter(other.data_);
}

void TextRange::insertTextAfter(const std::string& text) {
  if (data_) data_->insertTextAfter(text);
}

std::string TextRange::contents(const std::string& lineEnding) const {
  return data_ ? data_->contents(lineEnding) : std::string();
}

void TextRange::select(bool addToSelection) {
  if (data_) data_->sdk().Select(addToSelection);
}

// Goes through the virtual select(), so a subclass that overrides select() changes this method as
// well.
void TextRange::selectOnly() { select(false); }

int32_t __hostCaseChange(int32_t code) {
  // Maps 10, 20, 30, 40 to 0, 1, 2, 3: for CaseTitle, 30 / 10 - 1 = 2. The remainder test matters
  // because integer division would otherwise let 25 pass as 1, the same as CaseLower. A code of 50
  // fails the range test and gives -1. The division relies on the case codes staying consecutive
  // multiples of ten.
  return code >= TextRange::CaseUpper && code <= TextRange::CaseSentence && code % 10 == 0 ? code / 10 - 1 : -1;
}

void TextRange::changeCase(int32_t code) {
  // The test is >= 0 because 0 is a real host value, the one for CaseUpper; -1 marks an unknown
  // code and must not reach the host.
  if (data_ && __hostCaseChange(code) >= 0) data_->sdk().ChangeCase(__hostCaseChange(code));
}

void TextRange::fitHeadlines() {
  if (data_) data_->sdk().FitHeadlines();
}

void TextRange::remove() {
  // The handle keeps its wrapper after the text is gone, so later calls still go to the host
  // range.
  if (data_) data_->sdk().Remove();
}

}  // namespace core
}  // namespace qdn
