/*
 * Read access to one paragraph through a shared wrapper, data_, which is null for an empty handle.
 * Each method tests it first, then asks the wrapper; objects that come back as wrappers are turned
 * into new framework handles by the __oneTextObject and __severalTextObjects helpers.
 */
#include "qdncoreTextPara.h"

#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStory.h"
#include "qdnaipTextWord.h"
#include "qdncoreTextRange.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextStory.h"
#include "qdncoreTextWord.h"

namespace qdn {
namespace core {

QDN_TEXT_HANDLE_DEFINITIONS(TextPara, ATE::IParagraph, ateParagraph)

TextPara::TextPara(aip::TextPara* wrapper) : __TextHandle(wrapper) {}

// A result of -1 means an empty handle, so it can't be confused with a count from the host.
int32_t TextPara::length() const { return data_ ? data_->sdk().GetLength() : -1; }

TextStory* TextPara::story() const { return data_ ? __oneTextObject<TextStory>(data_->story()) : nullptr; }

TextRange* TextPara::textRange() const { return data_ ? __oneTextObject<TextRange>(data_->textRange()) : nullptr; }

TextRangeSet* TextPara::textRanges() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textRanges()) : nullptr;
}

TextRangeSet* TextPara::textSelection() const {
  return data_ ? __oneTextObject<TextRangeSet>(data_->textSelection()) : nullptr;
}

// Both branches must have one type, hence the explicitly typed empty vector.
std::vector<std::shared_ptr<TextWord>> TextPara::words() const {
  return data_ ? __severalTextObjects<TextWord>(data_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::string TextPara::contents(const std::string& lineEnding) const {
  return data_ ? data_->contents(lineEnding) : std::string();
}

}  // namespace core
}  // namespace qdn
