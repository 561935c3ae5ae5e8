// The named character and paragraph styles of a document and the lists of
// them that a text range gives. A list counts the styles it shows, walks them
// with the host's iterator, narrows them to the unused ones or to those used
// in a range, and reorders the document's list. A style handle offers only
// the common operations.
#pragma once

#include <IText.h>

#include <cstdint>

#include "qdncoreTextHandle.h"

namespace qdn {
namespace aip {
class TextCharStyle;
class TextCharStyleSet;
class TextParaStyle;
class TextParaStyleSet;
}  // namespace aip

namespace core {

class TextRange;

class TextCharStyle : public __TextHandle<TextCharStyle, aip::TextCharStyle> {
  QDN_TEXT_HANDLE_OPERATIONS(TextCharStyle, ATE::ICharStyle, ateCharStyle)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextCharStyle(aip::TextCharStyle* wrapper);
};

class TextParaStyle : public __TextHandle<TextParaStyle, aip::TextParaStyle> {
  QDN_TEXT_HANDLE_OPERATIONS(TextParaStyle, ATE::IParaStyle, ateParaStyle)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextParaStyle(aip::TextParaStyle* wrapper);
};

// An empty handle answers -1 (size) and an iterator that visits nothing, and
// calls nothing else; a host error raises ATE::Exception.
class TextCharStyleSet : public __TextHandle<TextCharStyleSet, aip::TextCharStyleSet> {
  QDN_TEXT_HANDLE_OPERATIONS(TextCharStyleSet, ATE::ICharStyles, ateCharStyles)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextCharStyleSet(aip::TextCharStyleSet* wrapper);

  // The number of styles the list shows.
  virtual int32_t size() const;
  // A new host iterator over the styles the list shows, owned by the caller.
  virtual ATE::ICharStylesIterator* ateCharStylesIterator() const;
  virtual void showAllStyles();
  virtual void showOnlyUnreferencedStyles();
  // An empty range does nothing.
  virtual void showOnlyStylesReferencedIn(const TextRange& range);
  // Moves the style to `position` (0 .. size - 1) of the document's list;
  // an empty style or another position does nothing.
  virtual void moveStyleTo(const TextCharStyle& style, int32_t position);
};

// The paragraph twin of TextCharStyleSet.
class TextParaStyleSet : public __TextHandle<TextParaStyleSet, aip::TextParaStyleSet> {
  QDN_TEXT_HANDLE_OPERATIONS(TextParaStyleSet, ATE::IParaStyles, ateParaStyles)

  // Internal: a handle over a registered wrapper (one reference more).
  explicit TextParaStyleSet(aip::TextParaStyleSet* wrapper);

  virtual int32_t size() const;
  virtual ATE::IParaStylesIterator* ateParaStylesIterator() const;
  virtual void showAllStyles();
  virtual void showOnlyUnreferencedStyles();
  virtual void showOnlyStylesReferencedIn(const TextRange& range);
  virtual void moveStyleTo(const TextParaStyle& style, int32_t position);
};

}  // namespace core
}  // namespace qdn
