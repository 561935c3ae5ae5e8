// A stretch of a story's text in the host's text engine.
#pragma once

#include <IText.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextRange;
}  // namespace aip

namespace core {

// Offsets and sizes count the host's characters (UTF-16 units) from the
// start of the story, as the host gives and takes them. Every operation acts
// on the host range itself, so every handle that shares it sees the change.
// An empty handle answers 0, null or an empty list and calls nothing; a host
// error raises ATE::Exception.
class TextRange : public __TextHandle<TextRange, aip::TextRange> {
 public:
  TextRange() = default;
  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextRange(aip::TextRange* wrapper);

  // A copy of the host range (one host reference, the caller's, given back by
  // deleting it); null for an empty handle.
  virtual ATE::ITextRange* ateTextRange() const;

  // A new, independent host range over the same stretch; null when the host
  // has none.
  virtual TextRange* duplicate() const;
  virtual int32_t start() const;
  virtual void setStart(int32_t start);
  virtual int32_t end() const;
  virtual void setEnd(int32_t end);
  // The number of characters: what the overflow search compares.
  virtual int32_t size() const;
  virtual void setRange(int32_t start, int32_t end);
  // The runs of uniform attributes of the range, in the host's order.
  virtual std::vector<std::shared_ptr<TextRange>> textRuns() const;
};

}  // namespace core
}  // namespace qdn
