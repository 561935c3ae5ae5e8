// The shared wrapper of one word: a host words iterator confined to it.
#pragma once

#include <IText.h>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextWord : public TextWrapper<ATE::IWordsIterator> {
 public:
  // The wrapper of `ref` with one reference more for the caller (made when
  // there is none); makes sure of the text-engine suites first. Null for a
  // null reference or without a registry.
  static TextWord* acquire(ATE::WordsIteratorRef ref);
  // One reference less; the last one removes the wrapper from the registry
  // and gives back its host iterator.
  void release();

  // A copy of the held SDK iterator: one more host reference.
  ATE::IWordsIterator ateWordsIterator() const { return sdk_; }

 private:
  explicit TextWord(ATE::WordsIteratorRef ref) : TextWrapper(ref) {}
  ~TextWord() = default;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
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
