#include "vhTextEngine.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "vhHandles.h"
#include "vhHost.h"

namespace vhost {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The units of the character at `pos`: 2 for a surrogate pair, else 1.
size_t characterUnits(const std::u16string& text, size_t pos) {
  return isHighSurrogate(text[pos]) && pos + 1 < text.size() && isLowSurrogate(text[pos + 1]) ? 2 : 1;
}

// The units of the line break at `pos`: 2 for "\r\n", else 1.
size_t breakUnits(const std::u16string& text, size_t pos) {
  return text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
}

// The units of `count` characters from `from` (fewer at the end of the text).
size_t unitsOfCharacters(const std::u16string& text, size_t from, long long count) {
  size_t pos = from;
  for (; count > 0 && pos < text.size(); --count) pos += characterUnits(text, pos);
  return pos - from;
}

// How many whole `step`s fit `length`; `step` is given as numerator /
// denominator so that the metrics' decimal factors do not round.
long long wholeSteps(double length, double numerator, double denominator) {
  if (!(length > 0) || !(numerator > 0) || !(denominator > 0)) return 0;
  const double steps = std::floor(length * denominator / numerator + 1e-9);
  return steps > 1e9 ? 1000000000LL : static_cast<long long>(steps);
}

// Area text: lines of `perLine` characters, `lines` of them.
size_t unitsOfArea(const std::u16string& text, size_t from, long long perLine, long long lines) {
  const size_t n = text.size();
  size_t pos = from;
  for (long long line = 0; line < lines && pos < n; ++line) {
    long long count = 0;
    size_t afterSpace = std::u16string::npos;
    while (pos < n) {
      const char16_t c = text[pos];
      if (isBreak(c)) {
        pos += breakUnits(text, pos);
        break;
      }
      if (count == perLine) {
        if (c == u' ') {
          // Spaces past the edge hang at the end of the line, with the line
          // break that may follow them.
          while (pos < n && text[pos] == u' ') ++pos;
          if (pos < n && isBreak(text[pos])) pos += breakUnits(text, pos);
        } else if (afterSpace != std::u16string::npos) {
          pos = afterSpace;  // the word goes to the next line
        }
        break;
      }
      if (c == u' ') afterSpace = pos + 1;
      pos += characterUnits(text, pos);
      ++count;
    }
  }
  return pos - from;
}

}  // namespace

// --- Layout ------------------------------------------------------------------------

size_t unitsThatFit(const TextFrame& frame, const Box& bounds, const std::u16string& text, size_t from) {
  if (from >= text.size()) return 0;
  if (frame.kind == TextFrame::Kind::Point) return text.size() - from;
  if (frame.capacity) return unitsOfCharacters(text, from, *frame.capacity);
  const long long perLine = wholeSteps(bounds.width, frame.size * 1, 2);  // advance: size / 2
  if (perLine == 0) return 0;
  if (frame.kind == TextFrame::Kind::Path) return unitsOfCharacters(text, from, perLine);
  const long long lines = wholeSteps(bounds.height, frame.size * 6, 5);  // line height: size * 6 / 5
  return unitsOfArea(text, from, perLine, lines);
}

int StoryLayout::indexOf(const Art* frame) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == frame) return static_cast<int>(i);
  return -1;
}

StoryLayout::Extent StoryLayout::extentOf(size_t index, bool includeOverflow) const {
  if (index >= extents.size()) return Extent{};
  Extent extent = extents[index];
  if (includeOverflow && index + 1 == extents.size()) extent.end = static_cast<int32_t>(text.size());
  return extent;
}

int32_t StoryLayout::overflow() const {
  return extents.empty() ? 0 : static_cast<int32_t>(text.size()) - extents.back().end;
}

StoryLayout layoutStory(const Art& frame) {
  StoryLayout layout;
  if (!frame.textFrame()) return layout;
  const Story& story = *frame.textFrame()->story;
  layout.frames = story.frames;
  layout.text = story.text();
  size_t pos = 0;
  for (const Art* a : layout.frames) {
    const size_t units = unitsThatFit(*a->textFrame(), a->box(), layout.text, pos);
    layout.extents.push_back({static_cast<int32_t>(pos), static_cast<int32_t>(pos + units)});
    pos += units;
  }
  return layout;
}

// --- Objects -----------------------------------------------------------------------

TextEngine& TextEngine::instance() {
  static TextEngine* engine = new TextEngine;  // outlives the host's last call
  return *engine;
}

TextEngine::TextEngine() {
  Host::instance().addResetHook([this] { clear(); });
}

template <class T, class... Args>
T* TextEngine::make(Args&&... args) {
  auto object = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = object.get();
  raw->ref = reinterpret_cast<void*>(newHandleValue());
  objects_[raw->ref] = std::move(object);
  return raw;
}

TextEngine::Object* TextEngine::lookup(const void* ref) const {
  auto it = objects_.find(ref);
  return it == objects_.end() ? nullptr : it->second.get();
}

TextEngine::Frame* TextEngine::frameOf(const Art& art) {
  auto cached = frames_.find(art.handle());
  if (cached != frames_.end()) {
    if (Frame* frame = find<Frame>(cached->second)) {
      ++frame->refs;
      return frame;
    }
  }
  Frame* frame = make<Frame>();
  frame->art = art.handle();
  frames_[art.handle()] = frame->ref;
  return frame;
}

TextEngine::Range* TextEngine::rangeOf(const Art& art, bool includeOverflow) {
  const StoryLayout layout = layoutStory(art);
  const int index = layout.indexOf(&art);
  const StoryLayout::Extent extent = index < 0 ? StoryLayout::Extent{} : layout.extentOf(index, includeOverflow);
  const auto key = std::make_pair(art.handle(), includeOverflow);
  auto cached = frameRanges_.find(key);
  if (cached != frameRanges_.end()) {
    Range* range = find<Range>(cached->second);
    if (range && !range->changed && range->start == extent.start && range->end == extent.end) {
      ++range->refs;
      return range;
    }
  }
  Range* range = newRange(art.textFrame()->story, extent.start, extent.end);
  frameRanges_[key] = range->ref;
  return range;
}

TextEngine::Range* TextEngine::newRange(const std::shared_ptr<Story>& story, int32_t start, int32_t end) {
  return make<Range>(story, start, end);
}

TextEngine::RunsIterator* TextEngine::newRuns(const Range& range) {
  RunsIterator* runs = make<RunsIterator>();
  runs->story = range.story();
  // Every paragraph of the range is one run (a paragraph ends after "\r" or
  // "\r\n").
  const std::u16string& text = range.story()->text();
  const int32_t end = std::min(range.end, static_cast<int32_t>(text.size()));
  int32_t start = std::max(range.start, 0);
  for (int32_t pos = start; pos < end; ++pos) {
    if (text[pos] != u'\r') continue;
    if (pos + 1 < end && text[pos + 1] == u'\n') ++pos;
    runs->runs.push_back({start, pos + 1});
    start = pos + 1;
  }
  if (start < end) runs->runs.push_back({start, end});
  return runs;
}

bool TextEngine::addRef(const void* ref) {
  Object* object = lookup(ref);
  if (!object) return false;
  ++object->refs;
  return true;
}

bool TextEngine::release(const void* ref) {
  Object* object = lookup(ref);
  if (!object) return false;
  if (--object->refs > 0) return true;
  for (auto it = frames_.begin(); it != frames_.end();) it = it->second == ref ? frames_.erase(it) : std::next(it);
  for (auto it = frameRanges_.begin(); it != frameRanges_.end();)
    it = it->second == ref ? frameRanges_.erase(it) : std::next(it);
  objects_.erase(ref);
  return true;
}

int TextEngine::refCount(const void* ref) const {
  const Object* object = lookup(ref);
  return object ? object->refs : 0;
}

size_t TextEngine::liveObjects(Kind kind) const {
  size_t count = 0;
  for (const auto& entry : objects_)
    if (entry.second->kind == kind) ++count;
  return count;
}

void TextEngine::clear() {
  objects_.clear();
  frames_.clear();
  frameRanges_.clear();
}

}  // namespace vhost
