// The shared wrapper of one host paragraph.
#pragma once

#include <IText.h>

#include <string>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextRange;
class TextWord;

class TextPara : public TextWrapper<ATE::IParagraph> {
 public:
  // The wrapper of `ref` with one reference more for the caller (made when
  // there is none); makes sure of the text-engine suites first. Null for a
  // null reference or without a registry.
  static TextPara* acquire(ATE::ParagraphRef ref);
  // One reference less; the last one removes the wrapper from the registry
  // and gives back its host reference.
  void release();

  // A copy of the held SDK paragraph: one more host reference.
  ATE::IParagraph ateParagraph() const { return sdk_; }

  // The paragraph's text as UTF-8, each paragraph break ("\r\n" or "\r")
  // made `lineEnding`.
  std::string contents(const std::string& lineEnding) const;
  // The paragraph's text as one range, with one reference for the caller;
  // null when the host answers a null range.
  TextRange* textRange() const;
  // The words of the paragraph (wordList, qdnaipTextWord.h).
  utils::Vector<TextWord*>* words() const;

 private:
  explicit TextPara(ATE::ParagraphRef ref) : TextWrapper(ref) {}
  ~TextPara() = default;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

}  // namespace aip
}  // namespace qdn
