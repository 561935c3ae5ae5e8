// One paragraph of the host's text, its break included. Its text is changed
// through its text range.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextPara;
}  // namespace aip

namespace core {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

// An empty handle answers -1, null, an empty list or empty text and calls
// nothing; a host error raises ATE::Exception.
class TextPara : public __TextHandle<TextPara, aip::TextPara> {
  QDN_TEXT_HANDLE_OPERATIONS(TextPara, ATE::IParagraph, ateParagraph)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextPara(aip::TextPara* wrapper);

  // The length in UTF-16 units, the break included.
  virtual int32_t length() const;
  // The story of the paragraph; null when the host has none.
  virtual TextStory* story() const;
  // The paragraph's text as one range; null when the host has none.
  virtual TextRange* textRange() const;
  // The paragraph's text as a set of one range, and the parts of the
  // document's text selection inside the paragraph; null when the host has
  // none.
  virtual TextRangeSet* textRanges() const;
  virtual TextRangeSet* textSelection() const;
  // The words of the paragraph, in the host's order.
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  // The text as UTF-8, each paragraph break ("\r\n" or "\r") made
  // `lineEnding`.
  virtual std::string contents(const std::string& lineEnding) const;
};

}  // namespace core
}  // namespace qdn
