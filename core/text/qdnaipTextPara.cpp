/*
 * Gives access to one host paragraph: its text, and the story, ranges, selection and words reached
 * from it. Each object the host answers is held in a local SDK object while its shared wrapper is
 * acquired.
 */
#include "qdnaipTextPara.h"

#include <algorithm>

#include "qdnaipTextRange.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStory.h"
#include "qdnaipTextWord.h"

namespace qdn {
namespace aip {

TextPara* TextPara::acquire(ATE::ParagraphRef ref) { return acquireTextWrapper(&PluginGlobals::textParas, ref); }

void TextPara::release() { releaseWrapper(&PluginGlobals::textParas, this); }

std::string TextPara::contents(const std::string& lineEnding) const {
  const int32_t most = std::max(sdk_.GetLength(), 0);
  // One unit more than the host is told of. A length of 5 gives six units, the last staying zero,
  // and an empty paragraph still has a first element whose address can be taken.
  std::u16string buffer(static_cast<size_t>(most) + 1, u'\0');
  const int32_t written = sdk_.GetContents(&buffer[0], most);
  return textFromHost(buffer, most, written, lineEnding);
}

TextStory* TextPara::story() const {
  const ATE::IStory story = sdk_.GetStory();
  return acquireOf<TextStory>(story);
}

TextRange* TextPara::textRange() const {
  const ATE::ITextRange range = sdk_.GetTextRange();
  return acquireRangeOf(range);
}

TextRangeSet* TextPara::textRanges() const {
  const ATE::ITextRanges ranges = sdk_.GetTextRanges();
  return acquireOf<TextRangeSet>(ranges);
}

TextRangeSet* TextPara::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

utils::Vector<TextWord*>* TextPara::words() const {
  ATE::IWordsIterator words = sdk_.GetWordsIterator();
  return wordList(words);
}

}  // namespace aip
}  // namespace qdn
