#include "vhStory.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace vhost {

std::u16string utf16Of(const std::string& utf8) {
  if (utf8.empty()) return std::u16string();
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
  const auto end = std::remove(frames_.begin(), frames_.end(), frame);
  if (end == frames_.end()) return;
  frames_.erase(end, frames_.end());
  changed();
}

// --- Attribute tables -------------------------------------------------------------------

Story::Tables::Tables() {
  // Place 0 of each: the default attributes, which an empty story starts with.
  charIndex(CharAttributes{});
  paraIndex(ParaAttributes{});
}

size_t Story::Tables::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.local);
  h ^= std::hash<uint64_t>()(k.kern) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(k.style) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

uint32_t Story::Tables::charIndex(const CharAttributes& ch) {
  uint64_t kern = 0;
  std::memcpy(&kern, &ch.kern, sizeof kern);
  const auto [at, added] = charPlaces_.emplace(Key{ch.style, ch.local.get(), kern}, static_cast<uint32_t>(chars.size()));
  if (added) chars.push_back(ch);
  return at->second;
}

uint32_t Story::Tables::paraIndex(const ParaAttributes& para) {
  const auto [at, added] = paraPlaces_.emplace(Key{para.style, para.local.get(), 0}, static_cast<uint32_t>(paras.size()));
  if (added) paras.push_back(para);
  return at->second;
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
  text_ += text;
  const Unit unit{attributes_.charIndex(ch), attributes_.paraIndex(para)};
  units_.insert(units_.end(), text.size(), unit);
  last_ = unit;
  // The paragraph the text continues keeps its attributes (the ones before
  // it are even already, and the ones the text starts are): its new units
  // take them.
  if (old > 0 && !breakEndsAt(old)) {
    const uint32_t continued = units_[static_cast<size_t>(old) - 1].para;
    for (int32_t i = old; i < size() && !breakEndsAt(i); ++i) units_[static_cast<size_t>(i)].para = continued;
  }
  if (!text_.empty() && text_.back() != u'\r' && text_.back() != u'\n') last_.para = units_.back().para;
  edited();
}

void Story::setLastParagraph(const ParaAttributes& para) {
  const uint32_t index = attributes_.paraIndex(para);
  for (int32_t i = paragraphStart(size()); i < size(); ++i) units_[static_cast<size_t>(i)].para = index;
  last_.para = index;
  edited();
}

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

const ParaAttributes& Story::paragraphAttributes(size_t paragraph) const {
  const std::vector<Paragraph> list = paragraphs();
  if (paragraph < list.size() && list[paragraph].start < list[paragraph].end)
    return paraOf(units_[static_cast<size_t>(list[paragraph].start)]);
  return paraOf(last_);
}

void Story::setParagraphAttributes(size_t paragraph, const ParaAttributes& para) {
  const std::vector<Paragraph> list = paragraphs();
  if (paragraph >= list.size()) return;
  const uint32_t index = attributes_.paraIndex(para);
  for (int32_t i = list[paragraph].start; i < list[paragraph].end; ++i) units_[static_cast<size_t>(i)].para = index;
  if (paragraph + 1 == list.size()) last_.para = index;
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

void Story::evenParagraphs(int32_t from) {
  auto even = [this](int32_t start, int32_t end) {
    if (start == end) return;
    const uint32_t first = units_[static_cast<size_t>(start)].para;
    for (int32_t i = start + 1; i < end; ++i) units_[static_cast<size_t>(i)].para = first;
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
  if (!text_.empty() && text_.back() != u'\r' && text_.back() != u'\n') last_.para = units_.back().para;
}

// --- Edits ------------------------------------------------------------------------------

void Story::insertUnits(int32_t at, const std::u16string& text, const std::vector<Unit>& units) {
  if (text.empty()) return;
  at = clamp(at);
  const int32_t n = static_cast<int32_t>(text.size());
  text_.insert(static_cast<size_t>(at), text);
  units_.insert(units_.begin() + at, units.begin(), units.end());
  for (StoryRange* range : ranges_) {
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
  unit.para = attributes_.paraIndex(paragraphAttributes(paragraphAt(at)));
  insertUnits(at, text, std::vector<Unit>(text.size(), unit));
}

void Story::insertFrom(int32_t at, const Story& source, int32_t start, int32_t end) {
  start = source.clamp(start);
  end = source.clamp(end);
  if (start > end) std::swap(start, end);
  const std::u16string text = source.text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  // The source's places turned into this story's, each place once.
  constexpr uint32_t kNone = ~uint32_t(0);
  std::vector<uint32_t> chars(source.attributes_.chars.size(), kNone);
  std::vector<uint32_t> paras(source.attributes_.paras.size(), kNone);
  const bool restyle = source.styles_ != styles_;
  std::vector<Unit> units(source.units_.begin() + start, source.units_.begin() + end);
  for (Unit& unit : units) {
    if (chars[unit.ch] == kNone) {
      CharAttributes ch = source.charOf(unit);
      if (restyle)
        ch.style = std::max(0, styles_->charStyleNamed(source.styles_->charStyles[static_cast<size_t>(ch.style)].name));
      chars[unit.ch] = attributes_.charIndex(ch);
    }
    if (paras[unit.para] == kNone) {
      ParaAttributes para = source.paraOf(unit);
      if (restyle)
        para.style =
            std::max(0, styles_->paraStyleNamed(source.styles_->paraStyles[static_cast<size_t>(para.style)].name));
      paras[unit.para] = attributes_.paraIndex(para);
    }
    unit = Unit{chars[unit.ch], paras[unit.para]};
  }
  insertUnits(at, text, units);
}

void Story::remove(int32_t start, int32_t end) {
  start = clamp(start);
  end = clamp(end);
  if (start > end) std::swap(start, end);
  if (start == end) return;
  const int32_t n = end - start;
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(n));
  units_.erase(units_.begin() + start, units_.begin() + end);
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
  if (text.size() != text_.size()) return;
  text_ = text;
  edited();
}

std::shared_ptr<Story> Story::copy() const {
  auto out = std::make_shared<Story>(styles_);
  out->text_ = text_;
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
  start = story_->clamp(start);
  end = std::max(start, story_->clamp(end));
}

}  // namespace vhost
