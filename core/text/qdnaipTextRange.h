// The shared wrapper of one host text range.
#pragma once

#include <IText.h>

#include <cstdint>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextRange : public TextWrapper<ATE::ITextRange> {
 public:
  // The wrapper of `ref` with one reference more for the caller (made when
  // there is none); makes sure of "AI Text Frame Suite" and the text-engine
  // suites first. Null for a null reference or without a registry.
  static TextRange* acquire(ATE::TextRangeRef ref);
  // One reference less; the last one removes the wrapper from the registry
  // and gives back its host reference.
  void release();

  // A copy of the held SDK range: one more host reference.
  ATE::ITextRange ateTextRange() const { return sdk_; }

  // A new host range over the same stretch, with one reference for the
  // caller; null when the host answers a null range.
  TextRange* duplicate() const;
  // The runs of the range, each with one reference for the list.
  utils::Vector<TextRange*>* textRuns() const;

 private:
  explicit TextRange(ATE::TextRangeRef ref) : TextWrapper(ref) {}
  ~TextRange() = default;

  template <class W, class H>
  friend W* internWrapper(utils::Map<H, W*>* map, H handle);
  template <class W, class H>
  friend void releaseWrapper(utils::Map<H, W*>* map, W* wrapper);
};

// The shared wrapper of the range that `range` holds, with one reference for
// the caller, or null when the range is null. `range` is given back either way.
TextRange* acquireRangeOf(const ATE::ITextRange& range);

}  // namespace aip
}  // namespace qdn
