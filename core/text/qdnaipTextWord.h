// The shared wrapper of one word: a host words iterator confined to it.
#pragma once

#include <IText.h>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextWord : public TextWrapper<ATE::IWordsIterator> {
  QDN_TEXT_WRAPPER(TextWord, ATE::WordsIteratorRef)

  // A copy of the held SDK iterator: one more host reference.
  ATE::IWordsIterator ateWordsIterator() const { return sdk_; }
};

// The word list of every `words` operation, over the words iterator that the
// producer's host call gave: for each word that `outer` visits, a new host
// words iterator over a new range set holding just that word's range, as its
// wrapper with one reference for the list. A null iterator gives an empty
// list; a null word, range set or iterator leaves that word out and the walk
// goes on. An exception on the way gives back what the list holds.
utils::Vector<TextWord*>* wordList(ATE::IWordsIterator& outer);

}  // namespace aip
}  // namespace qdn
