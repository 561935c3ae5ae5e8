/*
 * Implements the handles of character and paragraph styles and of their lists. The two list
 * classes run in parallel: each checks for a held wrapper first, then calls the SDK list directly
 * or hands it to a template below, so a rule changed in a template changes for both kinds. Style
 * and range arguments go to the host as objects obtained from the argument's handle and deleted
 * here after the call.
 */
#include "qdncoreTextStyles.h"

#include <memory>

#include "qdnaipTextStyles.h"
#include "qdncoreTextRange.h"

namespace qdn {
namespace core {

namespace {

// What both kinds of list share, over the held SDK list.

// An empty handle's iterator is made over no list: it visits nothing.
template <class Iterator, class List>
Iterator* newIterator(const List* list) {
  // Both arms must yield one type, so a held list is copied as well; either temporary lives until
  // the constructor has returned.
  return new Iterator(list ? *list : List(), 1);
}

template <class List>
void showReferencedIn(List& list, const TextRange& range) {
  // This must come before the range is asked for its host object, which is dereferenced below.
  if (range.isEmpty()) return;
  const std::unique_ptr<ATE::ITextRange> copy(range.ateTextRange());
  list.ShowOnlyStylesReferencedIn(*copy);
}

// Moves a style (`copyOf` gives its host style) within the list's bounds,
// asking the size only for a position not below 0.
template <class List, class Style, class Sdk>
void moveStyle(List& list, const Style& style, Sdk* (Style::*copyOf)() const, int32_t position) {
  // With 4 styles, positions 0 to 3 go on and 4 returns. The cheap tests stand first, so an empty
  // style makes no host call.
  if (style.isEmpty() || position < 0 || position >= list.GetSize()) return;
  // The smart pointer deletes the host style even when the move raises an exception.
  const std::unique_ptr<Sdk> copy((style.*copyOf)());
  list.MoveStyleTo(*copy, position);
}

}  // namespace

QDN_TEXT_HANDLE_DEFINITIONS(TextCharStyle, ATE::ICharStyle, ateCharStyle)

TextCharStyle::TextCharStyle(aip::TextCharStyle* wrapper) : __TextHandle(wrapper) {}

QDN_TEXT_HANDLE_DEFINITIONS(TextParaStyle, ATE::IParaStyle, ateParaStyle)

TextParaStyle::TextParaStyle(aip::TextParaStyle* wrapper) : __TextHandle(wrapper) {}

// --- TextCharStyleSet ------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextCharStyleSet, ATE::ICharStyles, ateCharStyles)

TextCharStyleSet::TextCharStyleSet(aip::TextCharStyleSet* wrapper) : __TextHandle(wrapper) {}

// -1 tells an empty handle from a list that shows no styles, which answers 0.
int32_t TextCharStyleSet::size() const { return data_ ? data_->sdk().GetSize() : -1; }

// Passes null for an empty handle, so the caller still gets an iterator to delete.
ATE::ICharStylesIterator* TextCharStyleSet::ateCharStylesIterator() const {
  return newIterator<ATE::ICharStylesIterator>(data_ ? &data_->sdk() : nullptr);
}

void TextCharStyleSet::showAllStyles() {
  if (data_) data_->sdk().ShowAllStyles();
}

void TextCharStyleSet::showOnlyUnreferencedStyles() {
  if (data_) data_->sdk().ShowOnlyUnreferencedStyles();
}

void TextCharStyleSet::showOnlyStylesReferencedIn(const TextRange& range) {
  if (data_) showReferencedIn(data_->sdk(), range);
}

void TextCharStyleSet::moveStyleTo(const TextCharStyle& style, int32_t position) {
  // The member pointer tells the template which host type to fetch, so one body serves both kinds
  // of style.
  if (data_) moveStyle(data_->sdk(), style, &TextCharStyle::ateCharStyle, position);
}

// --- TextParaStyleSet ------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextParaStyleSet, ATE::IParaStyles, ateParaStyles)

TextParaStyleSet::TextParaStyleSet(aip::TextParaStyleSet* wrapper) : __TextHandle(wrapper) {}

// As for character styles, -1 means no list is held, so check the sign before using it as a count.
int32_t TextParaStyleSet::size() const { return data_ ? data_->sdk().GetSize() : -1; }

ATE::IParaStylesIterator* TextParaStyleSet::ateParaStylesIterator() const {
  return newIterator<ATE::IParaStylesIterator>(data_ ? &data_->sdk() : nullptr);
}

void TextParaStyleSet::showAllStyles() {
  if (data_) data_->sdk().ShowAllStyles();
}

void TextParaStyleSet::showOnlyUnreferencedStyles() {
  if (data_) data_->sdk().ShowOnlyUnreferencedStyles();
}

void TextParaStyleSet::showOnlyStylesReferencedIn(const TextRange& range) {
  if (data_) showReferencedIn(data_->sdk(), range);
}

void TextParaStyleSet::moveStyleTo(const TextParaStyle& style, int32_t position) {
  if (data_) moveStyle(data_->sdk(), style, &TextParaStyle::ateParaStyle, position);
}

}  // namespace core
}  // namespace qdn
