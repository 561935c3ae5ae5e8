// One word of the host's text: a handle over a host words iterator that
// holds just that word. It offers the common operations of every text
// handle; the word itself is read through the SDK iterator it gives.
#pragma once

#include <IText.h>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextWord;
}  // namespace aip

namespace core {

class TextWord : public __TextHandle<TextWord, aip::TextWord> {
  QDN_TEXT_HANDLE_OPERATIONS(TextWord, ATE::IWordsIterator, ateWordsIterator)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextWord(aip::TextWord* wrapper);
};

}  // namespace core
}  // namespace qdn
