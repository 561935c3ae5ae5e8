// The shared wrapper of one host paragraph.
#pragma once

#include <IText.h>

#include <string>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextPara : public TextWrapper<ATE::IParagraph> {
  QDN_TEXT_WRAPPER(TextPara, ATE::ParagraphRef)

  // A copy of the held SDK paragraph: one more host reference.
  ATE::IParagraph ateParagraph() const { return sdk_; }

  // The paragraph's text as UTF-8, each paragraph break ("\r\n" or "\r")
  // made `lineEnding`.
  std::string contents(const std::string& lineEnding) const;
  // The paragraph's story, with one reference for the caller; null when the
  // host answers a null story.
  TextStory* story() const;
  // The paragraph's text as one range, with one reference for the caller;
  // null when the host answers a null range.
  TextRange* textRange() const;
  // The paragraph's text as a set of one range, and the parts of the
  // document's text selection inside the paragraph, each with one reference
  // for the caller; null when the host answers a null set.
  TextRangeSet* textRanges() const;
  TextRangeSet* textSelection() const;
  // The words of the paragraph (wordList, qdnaipTextWord.h).
  utils::Vector<TextWord*>* words() const;
};

}  // namespace aip
}  // namespace qdn
