#include "qdncoreTextRange.h"

#include "qdnaipTextRange.h"

namespace qdn {
namespace core {

TextRange::TextRange(aip::TextRange* wrapper) : __TextHandle(wrapper) {}


ATE::ITextRange* TextRange::ateTextRange() const { return newSdkObject(); }

TextRange* TextRange::duplicate() const { return data_ ? __oneTextObject<TextRange>(data_->duplicate()) : nullptr; }

int32_t TextRange::start() const { return data_ ? data_->sdk().GetStart() : 0; }

void TextRange::setStart(int32_t start) {
  if (data_) data_->sdk().SetStart(start);
}

int32_t TextRange::end() const { return data_ ? data_->sdk().GetEnd() : 0; }

void TextRange::setEnd(int32_t end) {
  if (data_) data_->sdk().SetEnd(end);
}

int32_t TextRange::size() const { return data_ ? data_->sdk().GetSize() : 0; }

void TextRange::setRange(int32_t start, int32_t end) {
  if (data_) data_->sdk().SetRange(start, end);
}

std::vector<std::shared_ptr<TextRange>> TextRange::textRuns() const {
  return data_ ? __severalTextObjects<TextRange>(data_->textRuns()) : std::vector<std::shared_ptr<TextRange>>();
}

}  // namespace core
}  // namespace qdn
