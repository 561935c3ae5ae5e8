#include "qdnaipTextWord.h"

#include <ATESuites.h>

#include <memory>

namespace qdn {
namespace aip {

TextWord* TextWord::acquire(ATE::WordsIteratorRef ref) { return acquireTextWrapper(&PluginGlobals::textWords, ref); }

void TextWord::release() { releaseWrapper(&PluginGlobals::textWords, this); }

utils::Vector<TextWord*>* wordList(ATE::IWordsIterator& outer) {
  std::unique_ptr<utils::Vector<TextWord*>, TextWrapperList<TextWord>> list(new utils::Vector<TextWord*>);
  if (outer.IsNull()) return list.release();
  while (outer.IsNotDone()) {
    const ATE::ITextRange word = outer.Item();
    // The iterator moves on before the word is looked at.
    outer.Next();
    if (word.IsNull()) continue;
    // Each word is held in a new range set: without the suite that makes
    // one (asked for again, as the host may give it now), no word can be
    // had, which is raised as the missing suite, never a text of no words.
    if (!ATE::sTextRanges) acquireTextEngineSuites();
    if (!ATE::sTextRanges) throw ATE::Exception(ATE::kSuiteMissingErr);
    ATE::ITextRanges set;  // a new, empty host set
    if (set.IsNull()) continue;
    set.Add(word);
    const ATE::IWordsIterator own(set, 1);
    // The iterator, the set and the word go in that order.
    if (TextWord* wrapper = acquireOf<TextWord>(own)) appendAcquired(*list, wrapper);
  }
  return list.release();
}

}  // namespace aip
}  // namespace qdn
