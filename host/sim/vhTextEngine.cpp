#include "vhTextEngine.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "vhHandles.h"
#include "vhHost.h"
#include "vhTextCase.h"

namespace vhost {

namespace {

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

// Lengths may exceed what they must fit by this much: sums of advances and
// leadings round at their last bits.
constexpr double kSlack = 1e-6;

// The metrics of one story, per character and per paragraph, from the
// effective attributes of its text.
class Flow {
 public:
  explicit Flow(const Story& story) : story_(story), text_(story.text()) {
    const size_t n = text_.size();
    advance_.resize(n);
    leading_.resize(n);
    noBreak_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const int32_t at = static_cast<int32_t>(i);
      const double size = numberOf(story.charValue(at, kFontSize));
      advance_[i] = kAdvancePerSize * size * numberOf(story.charValue(at, kHorizontalScale)) / 100 +
                    numberOf(story.charValue(at, kTracking)) / 1000 * size +
                    story.charAttributes(at).kern / 1000 * size;
      leading_[i] = flagOf(story.charValue(at, kAutoLeading))
                        ? size * numberOf(story.paraValueAt(at, kAutoLeadingPercentage))
                        : numberOf(story.charValue(at, kLeading));
      noBreak_[i] = flagOf(story.charValue(at, kNoBreak));
    }
  }

  // The units, from `from`, that a frame holds.
  size_t fit(const TextFrame& frame, const Box& bounds, size_t from) {
    const size_t n = text_.size();
    if (from >= n) return 0;
    if (frame.kind == TextFrame::Kind::Point) return n - from;
    if (frame.capacity) return unitsOfCharacters(text_, from, *frame.capacity);
    if (frame.kind == TextFrame::Kind::Path) return fitPath(pathLength(frame, bounds), from);
    return fitArea(bounds, from);
  }

  // The cells of the characters in [from, to) as a frame of this kind
  // places them: area text in the lines that fitArea makes, point text one
  // line per paragraph, path text one line along the top of its bounds.
  // Each cell is the character's advance wide and its line's leading high,
  // from the bounds' top left; line breaks have none.
  void cells(const TextFrame& frame, const Box& bounds, size_t from, size_t to, std::vector<CharacterCell>& out) const {
    const bool area = frame.kind == TextFrame::Kind::Area;
    size_t pos = from;
    double y = 0;
    while (pos < to) {
      const bool first = startsParagraph(pos);
      const Paragraph para = paragraphAt(pos);
      const double x = area ? para.startIndent + (first ? para.firstLineIndent : 0) : 0;
      const double width = area ? bounds.width - x - para.endIndent : HUGE_VAL;
      size_t end = std::min(lineEnd(para, x, width, pos), to);
      if (end == pos) end = pos + characterUnits(text_, pos);  // a character wider than the line
      double height = 0;
      for (size_t i = pos; i < end; ++i) height = std::max(height, leading_[i]);
      if (area && first && pos != from) y += para.spaceBefore;
      double pen = 0;
      for (size_t i = pos; i < end; i += characterUnits(text_, i)) {
        const char16_t c = text_[i];
        if (isBreak(c)) continue;
        const double advance = c == u'\t' ? tabAdvance(para, x, pen) : advance_[i];
        out.push_back({static_cast<int32_t>(i), Box{bounds.left + x + pen, bounds.top + y, advance, height}});
        pen += advance;
      }
      y += height;
      pos = end;
      if (area && (pos == text_.size() || startsParagraph(pos))) y += para.spaceAfter;
    }
  }

 private:
  struct Paragraph {
    double firstLineIndent, startIndent, endIndent, spaceBefore, spaceAfter, tabWidth;
    std::vector<TabStop> stops;
  };

  Paragraph paragraphAt(size_t pos) const {
    const int32_t at = static_cast<int32_t>(pos);
    auto stops = std::get<std::vector<TabStop>>(story_.paraValueAt(at, kTabStops));
    std::sort(stops.begin(), stops.end(), [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    return {numberOf(story_.paraValueAt(at, kFirstLineIndent)), numberOf(story_.paraValueAt(at, kStartIndent)),
            numberOf(story_.paraValueAt(at, kEndIndent)),       numberOf(story_.paraValueAt(at, kSpaceBefore)),
            numberOf(story_.paraValueAt(at, kSpaceAfter)),      numberOf(story_.paraValueAt(at, kDefaultTabWidth)),
            std::move(stops)};
  }

  // Whether a line starting at `pos` is its paragraph's first.
  bool startsParagraph(size_t pos) const {
    return pos == 0 || text_[pos - 1] == u'\r' || (text_[pos - 1] == u'\n' && pos >= 2 && text_[pos - 2] == u'\r');
  }

  // The advance of a tab whose line's text starts `x` points from the left
  // edge and has taken `pen` of it: to the next stop past the pen, else to
  // the next multiple of the default tab width.
  static double tabAdvance(const Paragraph& para, double x, double pen) {
    const double at = x + pen;
    for (const TabStop& stop : para.stops)
      if (stop.position > at + kSlack) return stop.position - at;
    if (!(para.tabWidth > 0)) return 0;
    return (std::floor(at / para.tabWidth + kSlack) + 1) * para.tabWidth - at;
  }

  static double pathLength(const TextFrame& frame, const Box& bounds) {
    if (frame.points.size() < 2) return bounds.width;
    double length = 0;
    for (size_t i = 1; i < frame.points.size(); ++i)
      length += std::hypot(frame.points[i].first - frame.points[i - 1].first,
                           frame.points[i].second - frame.points[i - 1].second);
    return length;
  }

  // Path text: one line along the path.
  size_t fitPath(double length, size_t from) const {
    double pen = 0;
    size_t pos = from;
    const Paragraph para = paragraphAt(from);
    while (pos < text_.size()) {
      const double advance = text_[pos] == u'\t' ? tabAdvance(para, 0, pen) : advance_[pos];
      if (pen + advance > length + kSlack) break;
      pen += advance;
      pos += characterUnits(text_, pos);
    }
    return pos - from;
  }

  // Area text: lines of the bounds' width, shortened by the indents, while
  // their leadings (and the paragraphs' spaces) fit the bounds' height.
  size_t fitArea(const Box& bounds, size_t from) const {
    const size_t n = text_.size();
    size_t pos = from;
    double y = 0;
    while (pos < n) {
      const bool first = startsParagraph(pos);
      const Paragraph para = paragraphAt(pos);
      const double x = para.startIndent + (first ? para.firstLineIndent : 0);
      const size_t end = lineEnd(para, x, bounds.width - x - para.endIndent, pos);
      if (end == pos) break;  // not one character fits
      double height = 0;
      for (size_t i = pos; i < end; ++i) height = std::max(height, leading_[i]);
      const double before = first && pos != from ? para.spaceBefore : 0;
      if (y + before + height > bounds.height + kSlack) break;
      y += before + height;
      pos = end;
      if (pos == n || startsParagraph(pos)) y += para.spaceAfter;
    }
    return pos - from;
  }

  // The end of the line that starts at `pos`. A line takes characters while
  // they fit; a space that does not fit still ends the line (with the spaces
  // and the one line break after it), a word that does not fit goes to the
  // next line when the line has a space before it and is cut otherwise, but
  // never inside a stretch of no-break characters that the line does not
  // start with. A line break ends its line and takes no width.
  size_t lineEnd(const Paragraph& para, double x, double width, size_t pos) const {
    const size_t n = text_.size();
    const size_t start = pos;
    size_t afterSpace = std::u16string::npos;
    double pen = 0;
    while (pos < n) {
      const char16_t c = text_[pos];
      if (isBreak(c)) return pos + breakUnits(text_, pos);
      const double advance = c == u'\t' ? tabAdvance(para, x, pen) : advance_[pos];
      if (pen + advance > width + kSlack) {
        if (c == u' ') {
          // Spaces past the edge hang at the end of the line, with the line
          // break that may follow them.
          while (pos < n && text_[pos] == u' ') ++pos;
          if (pos < n && isBreak(text_[pos])) pos += breakUnits(text_, pos);
          return pos;
        }
        size_t end = afterSpace != std::u16string::npos ? afterSpace : pos;
        if (noBreak_[pos] && pos > start && noBreak_[pos - 1]) {
          size_t stretch = pos - 1;
          while (stretch > start && noBreak_[stretch - 1]) --stretch;
          if (stretch > start && stretch < end) end = stretch;
        }
        return end;
      }
      if (c == u' ') afterSpace = pos + 1;
      pen += advance;
      pos += characterUnits(text_, pos);
    }
    return pos;
  }

  const Story& story_;
  const std::u16string& text_;
  std::vector<double> advance_;
  std::vector<double> leading_;
  std::vector<char> noBreak_;
};

}  // namespace

// --- Layout ------------------------------------------------------------------------

size_t unitsThatFit(const TextFrame& frame, const Box& bounds, const std::u16string& text, size_t from) {
  Story story(nullptr);
  auto size = std::make_shared<Features>();
  size->values[kFontSize] = frame.size;
  story.append(text, CharAttributes{0, size}, ParaAttributes{});
  return Flow(story).fit(frame, bounds, from);
}

int StoryLayout::indexOf(const Art* frame) const {
  if (!places.empty()) {
    auto it = places.find(frame);
    return it == places.end() ? -1 : it->second;
  }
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

std::shared_ptr<const StoryLayout> storyLayout(const Art& frame) {
  static const auto none = std::make_shared<const StoryLayout>();
  if (!frame.textFrame()) return none;
  Story& story = *frame.textFrame()->story;
  // While reflow is suspended, the frames keep what they showed.
  if (story.suspensions > 0 && story.shown.size() == story.frames.size()) {
    auto layout = std::make_shared<StoryLayout>();
    layout->frames = story.frames;
    layout->text = story.text();
    const int32_t size = story.size();
    for (const auto& [start, end] : story.shown)
      layout->extents.push_back({std::min(start, size), std::min(end, size)});
    return layout;
  }
  StoryLayout::Inputs inputs;
  inputs.revision = story.revision();
  inputs.geometry = Art::geometryRevision();
  inputs.charStyles = story.styles().charStyles.size();
  inputs.paraStyles = story.styles().paraStyles.size();
  inputs.frames = story.frames.revision();
  if (story.layout && story.layout->inputs == inputs) return story.layout;

  auto layout = std::make_shared<StoryLayout>();
  layout->frames = story.frames;
  layout->text = story.text();
  Flow flow(story);
  size_t pos = 0;
  story.shown.clear();
  for (const Art* a : layout->frames) {
    const size_t units = flow.fit(*a->textFrame(), a->box(), pos);
    layout->extents.push_back({static_cast<int32_t>(pos), static_cast<int32_t>(pos + units)});
    story.shown.emplace_back(static_cast<int32_t>(pos), static_cast<int32_t>(pos + units));
    pos += units;
  }
  // Long chains find a frame's place without a walk.
  if (layout->frames.size() > 8)
    for (size_t i = 0; i < layout->frames.size(); ++i) layout->places.emplace(layout->frames[i], static_cast<int>(i));
  layout->inputs = std::move(inputs);
  story.layout = layout;
  return layout;
}

StoryLayout layoutStory(const Art& frame) { return *storyLayout(frame); }

// --- Objects -----------------------------------------------------------------------

TextEngine& TextEngine::instance() {
  static TextEngine* engine = new TextEngine;  // outlives the host's last call
  return *engine;
}

TextEngine::TextEngine() {
  Host::instance().addResetHook([this] { clear(); });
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
  const std::shared_ptr<const StoryLayout> layout = storyLayout(art);
  const int index = layout->indexOf(&art);
  const StoryLayout::Extent extent = index < 0 ? StoryLayout::Extent{} : layout->extentOf(index, includeOverflow);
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

TextEngine::StoryObject* TextEngine::storyOf(const std::shared_ptr<Story>& story) {
  auto cached = stories_.find(story.get());
  if (cached != stories_.end()) {
    if (StoryObject* object = find<StoryObject>(cached->second)) {
      ++object->refs;
      return object;
    }
  }
  StoryObject* object = make<StoryObject>(story);
  stories_[story.get()] = object->ref;
  return object;
}

TextEngine::Font* TextEngine::fontOf(AIFontKey font) {
  auto cached = fonts_.find(font);
  if (cached != fonts_.end()) {
    if (Font* object = find<Font>(cached->second)) {
      ++object->refs;
      return object;
    }
  }
  Font* object = make<Font>();
  object->font = font;
  fonts_[font] = object->ref;
  return object;
}

TextEngine::FramesIterator* TextEngine::newStoryFrames(const Story& story) {
  FramesIterator* frames = make<FramesIterator>();
  for (const Art* art : story.frames) frames->frames.push_back(art->handle());
  return frames;
}

namespace {

// [start, end) brought within the story, as the engine hands stretches out:
// offsets asked for by a caller may lie beyond the story's text.
std::pair<int32_t, int32_t> withinStory(const Story& story, int32_t start, int32_t end) {
  const int32_t from = std::clamp(start, 0, story.size());
  return {from, std::clamp(end, from, story.size())};
}

}  // namespace

TextEngine::Range* TextEngine::newRange(const std::shared_ptr<Story>& story, int32_t start, int32_t end) {
  const auto [from, to] = withinStory(*story, start, end);
  return make<Range>(story, from, to);
}

namespace {

// The paragraphs of the story that [start, end) touches (for an empty
// stretch, the one that holds it), each clipped to the stretch when `clip`.
std::vector<TextEngine::Stretch> paragraphsOf(const StoryRange& range, bool clip) {
  std::vector<TextEngine::Stretch> out;
  const std::shared_ptr<Story>& story = range.story();
  const int32_t start = std::clamp(range.start, 0, story->size());
  const int32_t end = std::clamp(range.end, start, story->size());
  const std::vector<Story::Paragraph> paragraphs = story->paragraphs();
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const Story::Paragraph& p = paragraphs[i];
    const bool touches = start < end ? p.start < end && start < p.end : i == story->paragraphAt(start);
    if (!touches) continue;
    if (clip) out.push_back({story, std::max(p.start, start), std::min(p.end, end)});
    else out.push_back({story, p.start, p.end});
  }
  return out;
}

// White space and line breaks, which no word holds.
bool separatesWords(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

TextEngine::RunsIterator* TextEngine::newRuns(const std::vector<const StoryRange*>& ranges) {
  RunsIterator* runs = make<RunsIterator>();
  for (const StoryRange* range : ranges) {
    for (const Stretch& paragraph : paragraphsOf(*range, true)) {
      // A run ends where a character's attributes differ from the one before.
      int32_t start = paragraph.start;
      for (int32_t i = start + 1; i <= paragraph.end; ++i) {
        if (i < paragraph.end && paragraph.story->charAttributes(i) == paragraph.story->charAttributes(i - 1)) continue;
        if (start < i) runs->add({paragraph.story, start, i});
        start = i;
      }
    }
  }
  return runs;
}

TextEngine::ParagraphsIterator* TextEngine::newParagraphs(const std::vector<const StoryRange*>& ranges) {
  ParagraphsIterator* paragraphs = make<ParagraphsIterator>();
  for (const StoryRange* range : ranges)
    for (const Stretch& paragraph : paragraphsOf(*range, false)) paragraphs->add(paragraph);
  return paragraphs;
}

TextEngine::Paragraph* TextEngine::newParagraph(const std::shared_ptr<Story>& story, int32_t start, int32_t end) {
  const auto [from, to] = withinStory(*story, start, end);
  return make<Paragraph>(story, from, to);
}

TextEngine::WordsIterator* TextEngine::newWords(const std::vector<const StoryRange*>& ranges) {
  WordsIterator* words = make<WordsIterator>();
  for (const StoryRange* range : ranges) {
    const std::u16string& text = range->story()->text();
    const int32_t end = std::clamp(range->end, 0, static_cast<int32_t>(text.size()));
    int32_t pos = std::clamp(range->start, 0, end);
    while (pos < end) {
      while (pos < end && separatesWords(text[static_cast<size_t>(pos)])) ++pos;
      const int32_t start = pos;
      while (pos < end && !separatesWords(text[static_cast<size_t>(pos)])) ++pos;
      if (start < pos) words->add({range->story(), start, pos});
    }
  }
  return words;
}

TextEngine::TabStop* TextEngine::newTabStop() { return make<TabStop>(); }

TextEngine::TabStops* TextEngine::newTabStops() { return make<TabStops>(); }

TextEngine::TabStopsIterator* TextEngine::newTabStopsIterator(const TabStops& stops) {
  TabStopsIterator* iterator = make<TabStopsIterator>();
  for (void* stop : stops.stops)
    if (addRef(stop)) iterator->stops.push_back(stop);
  return iterator;
}

TextEngine::RangeSet* TextEngine::newRangeSet(const std::vector<Stretch>& stretches) {
  RangeSet* set = make<RangeSet>();
  for (const Stretch& s : stretches) set->ranges.push_back(newRange(s.story, s.start, s.end)->ref);
  return set;
}

TextEngine::FramesIterator* TextEngine::newFrames(const Range& range) {
  FramesIterator* frames = make<FramesIterator>();
  const std::vector<Art*>& list = range.story()->frames;
  if (list.empty()) return frames;
  const std::shared_ptr<const StoryLayout> shared = storyLayout(*list.front());
  const StoryLayout& layout = *shared;
  const int32_t size = static_cast<int32_t>(layout.text.size());
  for (size_t i = 0; i < layout.frames.size(); ++i) {
    const StoryLayout::Extent shown = layout.extents[i];
    const bool touches = range.start < range.end
                             ? std::max(range.start, shown.start) < std::min(range.end, shown.end)
                             : shown.start <= range.start && (range.start < shown.end || range.start == size) &&
                                   range.start <= shown.end;
    if (touches) frames->frames.push_back(layout.frames[i]->handle());
    if (touches && range.start == range.end) break;
  }
  return frames;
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
  if (object->kind == Kind::Story) stories_.erase(static_cast<StoryObject*>(object)->story.get());
  if (object->kind == Kind::Font) fonts_.erase(static_cast<Font*>(object)->font);
  auto entry = objects_.find(ref);
  const std::unique_ptr<Object> gone = std::move(entry->second);
  objects_.erase(entry);
  for (void* held : gone->held()) release(held);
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
  contentsCountAnswer.reset();
  arraySizeAnswer.reset();
  objects_.clear();
  frames_.clear();
  stories_.clear();
  fonts_.clear();
  frameRanges_.clear();
}

std::vector<CharacterCell> characterCells(const Art& frame) {
  std::vector<CharacterCell> cells;
  const StoryLayout layout = layoutStory(frame);
  const int index = layout.indexOf(&frame);
  if (index < 0) return cells;
  const StoryLayout::Extent shown = layout.extentOf(static_cast<size_t>(index), false);
  Flow(*frame.textFrame()->story)
      .cells(*frame.textFrame(), frame.box(), static_cast<size_t>(shown.start), static_cast<size_t>(shown.end), cells);
  return cells;
}

}  // namespace vhost
