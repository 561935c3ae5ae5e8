/*
 * Keeps a story's text beside one Unit per UTF-16 unit, which names its character and paragraph
 * attributes by place in two use-counted tables of distinct values. Inserting and removing change
 * text_ and units_ together, adjust the use counts, shift the registered ranges, even out each
 * paragraph's attributes and take a new revision. last_ holds the attributes at the end of the
 * text and counts as a use of its own. A place is reused once its count reaches zero, so a new
 * value is held before an old one is released.
 */
#include "vhStory.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace vhost {

std::u16string utf16Of(const std::string& utf8) {
  if (utf8.empty()) return std::u16string();
  // The first call only measures and the second fills the buffer. Windows rejects a length of
  // zero, hence the early return above, and a failed call leaves the result empty.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string units(n > 0 ? static_cast<size_t>(n) : 0, u'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &units[0], n);
  return units;
}

std::string utf8Of(const std::u16string& utf16) {
  if (utf16.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), &bytes[0], n, nullptr, nullptr);
  return bytes;
}

// --- Frames -----------------------------------------------------------------------------

FrameList::FrameList() { changed(); }

void FrameList::changed() {
  static uint64_t revisions = 0;  // the process's last revision of a frame list
  revision_ = ++revisions;
}

void FrameList::push_back(Art* frame) {
  frames_.push_back(frame);
  changed();
}

void FrameList::pop_back() {
  frames_.pop_back();
  changed();
}

void FrameList::remove(const Art* frame) {
  // std::remove only gathers the kept frames at the front. When nothing matched, the revision
  // stays, so what was laid out through this list still counts as current.
  const auto end = std::remove(frames_.begin(), frames_.end(), frame);
  if (end == frames_.end()) return;
  frames_.erase(end, frames_.end());
  changed();
}

// --- Attribute tables -------------------------------------------------------------------

template <class T>
uint32_t Story::Table<T>::hold(const T& value, uint32_t uses) {
  const size_t hash = hashOf(value);
  const auto [first, last] = places_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (values_[it->second] == value) {
      uses_[it->second] += uses;
      return it->second;
    }
  }
  uint32_t place = static_cast<uint32_t>(values_.size());
  if (free_.empty()) {
    values_.push_back(value);
    uses_.push_back(uses);
  } else {
    place = free_.back();
    free_.pop_back();
    values_[place] = value;
    uses_[place] = uses;
  }
  places_.emplace(hash, place);
  return place;
}

template <class T>
void Story::Table<T>::release(uint32_t place, uint32_t uses) {
  uses_[place] -= uses;
  if (uses_[place] > 0) return;
  // The entry is looked up by the value's hash, so this has to come before the value is cleared.
  // It is matched by place because other values may share the hash.
  const auto [first, last] = places_.equal_range(hashOf(values_[place]));
  for (auto it = first; it != last; ++it) {
    if (it->second == place) {
      places_.erase(it);
      break;
    }
  }
  values_[place] = T{};  // lets go of its local features
  free_.push_back(place);
}

// Passes one use from the old place to `to`, which must still be in use itself: a freed place
// holds only a default value.
template <class T>
void Story::Table<T>::assign(uint32_t& place, uint32_t to) {
  if (place == to) return;
  hold(to);
  release(place);
  place = to;
}

template <class T>
void Story::Table<T>::assign(uint32_t& place, const T& value) {
  const uint32_t to = hold(value);  // first: `value` may be the one at `place`
  release(place);
  place = to;
}

Story::Story(std::shared_ptr<StyleSheet> styles) : styles_(styles ? std::move(styles) : std::make_shared<StyleSheet>()) {
  edited();
}

void Story::edited() {
  static uint64_t revisions = 0;  // the process's last revision
  revision_ = ++revisions;
}

Story::~Story() = default;

int32_t Story::clamp(int32_t offset) const { return std::clamp(offset, 0, size()); }

// --- Building ---------------------------------------------------------------------------

void Story::append(const std::u16string& text, const CharAttributes& ch, const ParaAttributes& para) {
  const int32_t old = size();
  const auto count = static_cast<uint32_t>(text.size());
  text_ += text;
  // The new units and the attributes at the end take them.
  const Unit unit{attributes_.chars.hold(ch, count + 1), attributes_.paras.hold(para, count + 1)};
  units_.insert(units_.end(), count, unit);
  // Released only after the new uses are held, so that a place shared by the old and the new
  // attributes is not freed in between. Appending two units holds three uses, one of them for
  // last_.
  attributes_.release(last_);
  last_ = unit;
  // The paragraph the text continues keeps its attributes (the ones before
  // it are even already, and the ones the text starts are): its new units
  // take them.
  if (old > 0 && !breakEndsAt(old)) {
    // breakEndsAt sees the joined text, so a "\n" appended after a final "\r" still belongs to the
    // old paragraph. Appending "c\rd" to "ab" gives c and the "\r" the paragraph attributes of b,
    // while d keeps `para`.
    const uint32_t continued = units_[static_cast<size_t>(old) - 1].para;
    for (int32_t i = old; i < size() && !breakEndsAt(i); ++i)
      attributes_.paras.assign(units_[static_cast<size_t>(i)].para, continued);
  }
  if (!text_.empty() && text_.back() != u'\r' && text_.back() != u'\n')
    attributes_.paras.assign(last_.para, units_.back().para);
  edited();
}

// When the text ends with a break, the stretch is empty and only last_ changes.
void Story::setLastParagraph(const ParaAttributes& para) { setParagraphUnits(paragraphStart(size()), size(), para, true); }

// The stretch must cover whole paragraphs, since nothing is evened out afterwards.
void Story::setParagraphUnits(int32_t start, int32_t end, const ParaAttributes& para, bool last) {
  Table<ParaAttributes>& paras = attributes_.paras;
  const uint32_t place = paras.hold(para);  // kept while the units take it
  for (int32_t i = start; i < end; ++i) paras.assign(units_[static_cast<size_t>(i)].para, place);
  if (last) paras.assign(last_.para, place);
  paras.release(place);
  edited();
}

// A "\r" ends a paragraph unless a "\n" follows, and then the pair ends it; a "\n" alone ends
// none. In "a\r\nb" offset 2 gives false and offset 3 true.
bool Story::breakEndsAt(int32_t offset) const {
  if (offset <= 0 || offset > size()) return false;
  const char16_t before = text_[static_cast<size_t>(offset) - 1];
  if (before == u'\r') return offset == size() || text_[static_cast<size_t>(offset)] != u'\n';
  return before == u'\n' && offset >= 2 && text_[static_cast<size_t>(offset) - 2] == u'\r';
}

int32_t Story::paragraphStart(int32_t offset) const {
  offset = clamp(offset);
  while (offset > 0 && !breakEndsAt(offset)) --offset;
  return offset;
}

// --- Attributes -------------------------------------------------------------------------

std::vector<Story::Paragraph> Story::paragraphs() const {
  std::vector<Paragraph> out;
  int32_t start = 0;
  const int32_t n = size();
  for (int32_t i = 0; i < n; ++i) {
    if (text_[static_cast<size_t>(i)] != u'\r') continue;
    // Keeps the "\n" of a pair with its paragraph: "a\r\nb" gives [0, 3) and [3, 4).
    if (i + 1 < n && text_[static_cast<size_t>(i) + 1] == u'\n') ++i;
    out.push_back({start, i + 1});
    start = i + 1;
  }
  out.push_back({start, n});
  return out;
}

size_t Story::paragraphAt(int32_t offset) const {
  const std::vector<Paragraph> list = paragraphs();
  for (size_t i = 0; i < list.size(); ++i)
    if (offset < list[i].end) return i;
  return list.size() - 1;
}

// The first unit speaks for its paragraph, as the units of a paragraph share one place. An empty
// paragraph or an index past the list reads last_. The reference points into the table and is good
// only while the value has a use.
const ParaAttributes& Story::paragraphAttributes(size_t paragraph) const {
  const std::vector<Paragraph> list = paragraphs();
  if (paragraph < list.size() && list[paragraph].start < list[paragraph].end)
    return paraOf(units_[static_cast<size_t>(list[paragraph].start)]);
  return paraOf(last_);
}

void Story::setParagraphAttributes(size_t paragraph, const ParaAttributes& para) {
  const std::vector<Paragraph> list = paragraphs();
  if (paragraph >= list.size()) return;
  setParagraphUnits(list[paragraph].start, list[paragraph].end, para, paragraph + 1 == list.size());
}

void Story::setCharAttributes(int32_t offset, const CharAttributes& ch) {
  // The offset is not clamped here and must lie in [0, size()).
  attributes_.chars.assign(units_[static_cast<size_t>(offset)].ch, ch);
  edited();
}

AttributeValue Story::charValue(int32_t offset, int attribute) const {
  const Unit& unit = offset >= 0 && offset < size() ? units_[static_cast<size_t>(offset)] : last_;
  return vhost::charValue(*styles_, paraOf(unit), charOf(unit), attribute);
}

AttributeValue Story::paraValueAt(int32_t offset, int attribute) const {
  const Unit& unit = offset >= 0 && offset < size() ? units_[static_cast<size_t>(offset)] : last_;
  return vhost::paraValue(*styles_, paraOf(unit), attribute);
}

AttributeValue Story::paraValue(size_t paragraph, int attribute) const {
  return vhost::paraValue(*styles_, paragraphAttributes(paragraph), attribute);
}

// `from` must be the start of a paragraph, because the first unit decides for the rest. Removing
// the "\r" from "ab\rcd" joins two paragraphs, and c and d then take the paragraph attributes of
// a.
void Story::evenParagraphs(int32_t from) {
  auto even = [this](int32_t start, int32_t end) {
    if (start == end) return;
    const uint32_t first = units_[static_cast<size_t>(start)].para;
    for (int32_t i = start + 1; i < end; ++i) attributes_.paras.assign(units_[static_cast<size_t>(i)].para, first);
  };
  const int32_t n = size();
  int32_t start = from;
  for (int32_t i = from; i < n; ++i) {
    if (text_[static_cast<size_t>(i)] != u'\r') continue;
    if (i + 1 < n && text_[static_cast<size_t>(i) + 1] == u'\n') ++i;
    even(start, i + 1);
    start = i + 1;
  }
  even(start, n);
  if (!text_.empty() && text_.back() != u'\r' && text_.back() != u'\n')
    attributes_.paras.assign(last_.para, units_.back().para);
}

// --- Edits ------------------------------------------------------------------------------

void Story::insertUnits(int32_t at, const std::u16string& text, const std::vector<Unit>& units) {
  if (text.empty()) return;
  at = clamp(at);
  const int32_t n = static_cast<int32_t>(text.size());
  text_.insert(static_cast<size_t>(at), text);
  units_.insert(units_.begin() + at, units.begin(), units.end());
  for (const Unit& unit : units) attributes_.hold(unit);
  for (StoryRange* range : ranges_) {
    // Offsets equal to `at` stay: three units inserted at 2 turn [2, 5) into [2, 8), while at 5
    // they leave it alone.
    if (range->start > at) range->start += n;
    if (range->end > at) range->end += n;
  }
  evenParagraphs();
  edited();
}

void Story::insert(int32_t at, const std::u16string& text) {
  at = clamp(at);
  Unit unit = last_;
  if (at > 0) unit.ch = units_[static_cast<size_t>(at) - 1].ch;
  else if (!units_.empty()) unit.ch = units_.front().ch;
  // Taken from the paragraph at `at`, not from the character before: at a paragraph's start that
  // character belongs to the previous paragraph, and evenParagraphs would spread its attributes
  // from the first new unit. The use held here keeps the place until the inserted units have their
  // own.
  unit.para = attributes_.paras.hold(paragraphAttributes(paragraphAt(at)));
  insertUnits(at, text, std::vector<Unit>(text.size(), unit));
  attributes_.paras.release(unit.para);
}

void Story::insertFrom(int32_t at, const Story& source, int32_t start, int32_t end) {
  start = source.clamp(start);
  end = source.clamp(end);
  if (start > end) std::swap(start, end);
  const std::u16string text = source.text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  // The source's places turned into this story's, each place once, held
  // while the text is inserted.
  constexpr uint32_t kNone = ~uint32_t(0);
  std::vector<uint32_t> chars(source.attributes_.chars.places(), kNone);
  std::vector<uint32_t> paras(source.attributes_.paras.places(), kNone);
  // A style index counts only within its own sheet, so between different sheets it is translated
  // by name. A name that is not found gives -1, which std::max turns into style 0.
  const bool restyle = source.styles_ != styles_;
  std::vector<Unit> units(source.units_.begin() + start, source.units_.begin() + end);
  for (Unit& unit : units) {
    if (chars[unit.ch] == kNone) {
      CharAttributes ch = source.charOf(unit);
      if (restyle)
        ch.style = std::max(0, styles_->charStyleNamed(source.styles_->charStyles[static_cast<size_t>(ch.style)].name));
      chars[unit.ch] = attributes_.chars.hold(ch);
    }
    if (paras[unit.para] == kNone) {
      ParaAttributes para = source.paraOf(unit);
      if (restyle)
        para.style =
            std::max(0, styles_->paraStyleNamed(source.styles_->paraStyles[static_cast<size_t>(para.style)].name));
      paras[unit.para] = attributes_.paras.hold(para);
    }
    unit = Unit{chars[unit.ch], paras[unit.para]};
  }
  insertUnits(at, text, units);
  for (uint32_t place : chars)
    if (place != kNone) attributes_.chars.release(place);
  for (uint32_t place : paras)
    if (place != kNone) attributes_.paras.release(place);
}

void Story::remove(int32_t start, int32_t end) {
  start = clamp(start);
  end = clamp(end);
  if (start > end) std::swap(start, end);
  if (start == end) return;
  const int32_t n = end - start;
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(n));
  // The uses are given back while the units are still there to name their places.
  for (auto unit = units_.begin() + start; unit != units_.begin() + end; ++unit) attributes_.release(*unit);
  units_.erase(units_.begin() + start, units_.begin() + end);
  // For a removal of [2, 5), offset 7 becomes 4, offsets 3 to 5 become 2, and those up to 2 stay.
  auto move = [&](int32_t& offset) {
    if (offset > end) offset -= n;
    else if (offset > start) offset = start;
  };
  for (StoryRange* range : ranges_) {
    move(range->start);
    move(range->end);
  }
  evenParagraphs();
  edited();
}

void Story::replaceText(const std::u16string& text) {
  // Units are matched to the text by offset, so the lengths must agree. Paragraphs are not evened
  // out here, so the breaks should stay where they were.
  if (text.size() != text_.size()) return;
  text_ = text;
  edited();
}

std::shared_ptr<Story> Story::copy() const {
  auto out = std::make_shared<Story>(styles_);
  out->text_ = text_;
  // The use counts are copied as they stand, which fits only because units_ and last_ are copied
  // too. Ranges stay with the original story.
  out->attributes_ = attributes_;
  out->units_ = units_;
  out->last_ = last_;
  return out;
}

// --- Ranges -----------------------------------------------------------------------------

StoryRange::StoryRange(std::shared_ptr<Story> story, int32_t start, int32_t end)
    : start(start), end(end), story_(std::move(story)) {
  if (story_) story_->ranges_.insert(this);
}

StoryRange::~StoryRange() {
  if (story_) story_->ranges_.erase(this);
}

void StoryRange::moveTo(std::shared_ptr<Story> story) {
  if (!story || story == story_) return;
  if (story_) story_->ranges_.erase(this);
  story_ = std::move(story);
  story_->ranges_.insert(this);
  // The end is kept from falling below the start: [4, 9) becomes [4, 6) in a story of six units
  // and [3, 3) in one of three.
  start = story_->clamp(start);
  end = std::max(start, story_->clamp(end));
}

}  // namespace vhost
