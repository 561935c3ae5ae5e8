/*
 * Forwards the operations of a range set handle to the wrapper in data_, following the same
 * pattern as TextRange: test the handle, call the wrapper or its sdk() object, and turn returned
 * wrappers into core handles. The text operations hand the whole set to the host in one call, with
 * no loop over the ranges here. Membership is handled at the end of the file, where add() must
 * pass a host object and so borrows one from the range handle. Case codes share the conversion
 * defined for TextRange.
 */
#include "qdncoreTextRangeSet.h"

#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextInspectors.h"
#include "qdnaipTextParaFeatures.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextInspectors.h"
#include "qdncoreTextParaFeatures.h"

#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextWord.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextRange.h"
#include "qdncoreTextWord.h"

namespace qdn {
namespace core {

QDN_TEXT_HANDLE_DEFINITIONS(TextRangeSet, ATE::ITextRanges, ateTextRanges)

TextRangeSet::TextRangeSet(aip::TextRangeSet* wrapper) : __TextHandle(wrapper) {}

// -1 tells an empty handle from a set that holds no ranges, which gives 0. A loop that counts from
// 0 while below size() runs zero times in both cases.
int32_t TextRangeSet::size() const { return data_ ? data_->sdk().GetSize() : -1; }

TextRangeSet* TextRangeSet::textSelection() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textSelection()) : nullptr;
}

std::vector<std::shared_ptr<TextPara>> TextRangeSet::paragraphs() const {
  return data_ ? __severalTextObjects<TextPara>(data_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}

std::vector<std::shared_ptr<TextWord>> TextRangeSet::words() const {
  return data_ ? __severalTextObjects<TextWord>(data_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::vector<std::shared_ptr<TextRange>> TextRangeSet::textRuns() const {
  // Runs come back as TextRange handles, so the operations of a single range can be used on one
  // run of the set.
  return data_ ? __severalTextObjects<TextRange>(data_->textRuns()) : std::vector<std::shared_ptr<TextRange>>();
}

void TextRangeSet::clearNamedCharStyle() {
  if (data_) data_->sdk().ClearNamedCharStyle();
}

void TextRangeSet::clearNamedParaStyle() {
  if (data_) data_->sdk().ClearNamedParaStyle();
}

TextCharInspector* TextRangeSet::charInspector() const {
  return data_ ? __oneTextObject<TextCharInspector>(data_->charInspector()) : nullptr;
}

TextParaInspector* TextRangeSet::paraInspector() const {
  return data_ ? __oneTextObject<TextParaInspector>(data_->paraInspector()) : nullptr;
}

TextCharFeatures* TextRangeSet::uniqueCharFeatures() const {
  return data_ ? __oneTextObject<TextCharFeatures>(data_->uniqueCharFeatures()) : nullptr;
}

TextCharFeatures* TextRangeSet::uniqueLocalCharFeatures() const {
  return data_ ? __oneTextObject<TextCharFeatures>(data_->uniqueLocalCharFeatures()) : nullptr;
}

void TextRangeSet::setLocalCharFeatures(const TextCharFeatures& features) {
  // Both handles must hold something: data_ is checked before it is used, and features before its
  // wrapper is taken. An empty features handle therefore leaves the local attributes as they were.
  if (data_ && !features.isEmpty()) data_->setLocalCharFeatures(features.__wrapper());
}

void TextRangeSet::replaceOrAddLocalCharFeatures(const TextCharFeatures& features) {
  if (data_ && !features.isEmpty()) data_->replaceOrAddLocalCharFeatures(features.__wrapper());
}

TextParaFeatures* TextRangeSet::uniqueParaFeatures() const {
  return data_ ? __oneTextObject<TextParaFeatures>(data_->uniqueParaFeatures()) : nullptr;
}

TextParaFeatures* TextRangeSet::uniqueLocalParaFeatures() const {
  return data_ ? __oneTextObject<TextParaFeatures>(data_->uniqueLocalParaFeatures()) : nullptr;
}

void TextRangeSet::setLocalParaFeatures(const TextParaFeatures& features) {
  if (data_ && !features.isEmpty()) data_->setLocalParaFeatures(features.__wrapper());
}

void TextRangeSet::replaceOrAddLocalParaFeatures(const TextParaFeatures& features) {
  if (data_ && !features.isEmpty()) data_->replaceOrAddLocalParaFeatures(features.__wrapper());
}

// false also covers an empty handle, so it doesn't prove that the set has ranges without local
// attributes.
bool TextRangeSet::hasLocalCharFeatures() const { return data_ && data_->sdk().HasLocalCharFeatures(); }

bool TextRangeSet::hasLocalParaFeatures() const { return data_ && data_->sdk().HasLocalParaFeatures(); }

void TextRangeSet::clearLocalCharFeatures() {
  if (data_) data_->sdk().ClearLocalCharFeatures();
}

void TextRangeSet::clearLocalParaFeatures() {
  if (data_) data_->sdk().ClearLocalParaFeatures();
}

void TextRangeSet::select(bool addToSelection) {
  // There is no selectOnly() on a set; passing false is the way to replace the current text
  // selection.
  if (data_) data_->sdk().Select(addToSelection);
}

void TextRangeSet::deselect() {
  if (data_) data_->sdk().DeSelect();
}

std::string TextRangeSet::contents(const std::string& lineEnding) const {
  return data_ ? data_->contents(lineEnding) : std::string();
}

void TextRangeSet::changeCase(int32_t code) {
  // Uses the same codes as TextRange::changeCase(), so CaseSentence (40) reaches the host as 3,
  // while a code such as 45 gives -1 and is dropped here.
  if (data_ && __hostCaseChange(code) >= 0) data_->sdk().ChangeCase(__hostCaseChange(code));
}

// The set takes the range's host object through a copy (one host
// reference, given back once the set holds its own).
void TextRangeSet::add(const TextRange& range) {
  // Both tests come before the host object is requested, so an empty handle on either side leaves
  // the set unchanged and creates no copy.
  if (!data_ || range.isEmpty()) return;
  // ateTextRange() hands over an object that the caller must delete. The unique_ptr does so when
  // the method ends, also when Add raises an exception.
  const std::unique_ptr<ATE::ITextRange> host(range.ateTextRange());
  data_->sdk().Add(*host);
}

TextRange* TextRangeSet::item(int32_t index) const {
  return data_ ? __oneTextObject<TextRange>(data_->item(index)) : nullptr;
}

void TextRangeSet::remove(int32_t index) {
  // Goes through the wrapper's own remove() and not straight to sdk(), unlike removeAll() below.
  if (data_) data_->remove(index);
}

void TextRangeSet::removeAll() {
  // Empties the host set but keeps data_, so the handle stays usable: size() still asks the host,
  // and add() can fill the set again.
  if (data_) data_->sdk().RemoveAll();
}

}  // namespace core
}  // namespace qdn
