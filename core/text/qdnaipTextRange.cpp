#include "qdnaipTextRange.h"

#include <memory>

namespace qdn {
namespace aip {

TextRange* TextRange::acquire(ATE::TextRangeRef ref) {
  return acquireTextWrapper(&PluginGlobals::textRanges, ref, &textFrameSuite());
}

void TextRange::release() { releaseWrapper(&PluginGlobals::textRanges, this); }

TextRange* acquireRangeOf(const ATE::ITextRange& range) {
  return range.IsNull() ? nullptr : TextRange::acquire(range.GetRef());
}

TextRange* TextRange::duplicate() const {
  const ATE::ITextRange clone = sdk_.Clone();
  return acquireRangeOf(clone);
}

utils::Vector<TextRange*>* TextRange::textRuns() const {
  std::unique_ptr<utils::Vector<TextRange*>, TextWrapperList<TextRange>> list(new utils::Vector<TextRange*>);
  ATE::ITextRunsIterator runs = sdk_.GetTextRuns();
  if (!runs.IsNull()) {
    while (runs.IsNotDone()) {
      const ATE::ITextRange run = runs.Item();
      // The iterator moves on before the item is looked at.
      runs.Next();
      if (TextRange* wrapper = acquireRangeOf(run)) appendAcquired(*list, wrapper);
    }
  }
  return list.release();
}

}  // namespace aip
}  // namespace qdn
