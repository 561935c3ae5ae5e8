// The simulated host's text engine: how a story's text flows through its
// frames, and the counted objects that the text-engine suites hand out.
//
// Layout. A story (vhStory.h) is the text of one text frame, or of a chain
// of threaded frames. Its text is UTF-16, and every offset and size of the
// engine counts UTF-16 units. The story's text fills its frames in order;
// each frame takes what fits it from where the previous frame stopped, and
// what is left after the last frame is the story's overflow. The text's
// attributes travel with it from frame to frame. What a frame holds, from a
// given offset:
//   - point text: all the rest (point text never overflows);
//   - a frame with a capacity: that many characters (code points: a
//     surrogate pair is one character);
//   - path text: one line along its path (the polyline of the frame's
//     points, else the width of its bounds): as many characters as fit;
//   - area text: lines of the bounds' width less the paragraph's start and
//     end indents (and, on its first line, its first-line indent), while
//     their heights and the paragraphs' spaces before (not at the frame's
//     top) and after fit the bounds' height. A line takes characters while
//     they fit; a space that does not fit still ends the line (with the
//     spaces and the one line break after it), a word that does not fit goes
//     to the next line when the line has a space before it and is cut
//     otherwise, never inside a stretch of no-break characters. A line break
//     ("\r", "\n" or "\r\n") ends its line and takes no width.
// Metrics, from each character's effective attributes: it advances half its
// size times its horizontal scale / 100, plus its tracking and its manual
// kerning (thousandths of its size); a tab advances to the paragraph's next
// tab stop past the pen, else to the next multiple of the default tab width.
// A line is as high as its tallest leading: the size times the paragraph's
// auto-leading percentage where auto leading is on, else the leading.
// While a story's reflow is suspended, its frames keep what they showed at
// the last layout.
// A story is laid out once per change: the layout is kept with the story and
// made again only after an edit of its text or attributes, a change of its
// frames, of any art's box or of its document's named styles.
//
// Objects. Frames, ranges and iterators are counted host objects. Every
// object handed out through a suite carries one reference for the receiver;
// AddRef and Release count, and the last Release deletes the object. A
// reference value is never given twice in a process, so a reference kept
// after its object went finds nothing. The engine hands out the same frame
// object for an art while that object lives, and the same range for a
// frame's text (with or without overflow) while that range lives, has not
// been changed and still covers that text; every other request makes a new
// object. A range belongs to its story, follows its edits and keeps it
// after the story's frames are gone. An iterator over runs, paragraphs or
// words keeps the stretches it found when it was made: held across an edit
// it does not follow it, and gives the stretches it kept, brought within
// the story as it is now. No range or paragraph the engine hands out lies
// outside its story.
#pragma once

#include <ATETypes.h>
#include <AIHandleTypes.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vhArt.h"
#include "vhHandles.h"
#include "vhStory.h"

namespace vhost {

// --- Layout ------------------------------------------------------------------------

// A character's advance per point of text size, at a horizontal scale of 100.
constexpr double kAdvancePerSize = 0.5;

// The number of UTF-16 units of `text`, from `from` on, that a frame of this
// kind, capacity and bounds holds, for text of the frame's size and every
// other attribute at its default.
size_t unitsThatFit(const TextFrame& frame, const Box& bounds, const std::u16string& text, size_t from);

// A story laid out through its frames.
struct StoryLayout {
  struct Extent {
    int32_t start = 0;
    int32_t end = 0;
  };
  std::vector<Art*> frames;     // the first frame to the last
  std::u16string text;          // the story's text
  std::vector<Extent> extents;  // per frame, the text it shows

  // The frame's place in `frames`, or -1.
  int indexOf(const Art* frame) const;

  // What the layout was made from.
  struct Inputs {
    uint64_t revision = 0;  // the story's
    uint64_t geometry = 0;  // Art::geometryRevision()
    uint64_t frames = 0;    // the revision of the story's frame list
    size_t charStyles = 0, paraStyles = 0;
    bool operator==(const Inputs& o) const {
      return revision == o.revision && geometry == o.geometry && frames == o.frames && charStyles == o.charStyles &&
             paraStyles == o.paraStyles;
    }
  };
  Inputs inputs;
  std::unordered_map<const Art*, int> places;  // for indexOf, in long chains
  // What the frame shows; with the overflow, for the last frame, up to the
  // end of the story.
  Extent extentOf(size_t index, bool includeOverflow) const;
  // Units of the story that fit no frame.
  int32_t overflow() const;
};

// The layout of the story that `frame` (a text-frame art) belongs to, shared
// with the story's kept layout (never null).
std::shared_ptr<const StoryLayout> storyLayout(const Art& frame);

// The layout of the story that `frame` (a text-frame art) belongs to.
StoryLayout layoutStory(const Art& frame);

// Where a frame shows one character of its story: the character's offset
// in the story (UTF-16 units) and its cell, in artboard points.
struct CharacterCell {
  int32_t offset = 0;
  Box box;
};

// The cells of the characters that `frame` (a text-frame art) shows, in
// story order, as its layout places them; line breaks have none.
std::vector<CharacterCell> characterCells(const Art& frame);

// --- Objects -----------------------------------------------------------------------

class TextEngine {
 public:
  enum class Kind {
    Frame,
    Range,
    RunsIterator,
    FramesIterator,
    Paragraph,
    ParagraphsIterator,
    WordsIterator,
    RangeSet,
    TabStop,
    TabStops,
    TabStopsIterator,
    CharStyles,
    ParaStyles,
    CharStyle,
    ParaStyle,
    CharStylesIterator,
    ParaStylesIterator,
    Story,
    Stories,
    CharFeatures,
    ApplicationPaint,
    ArrayReal,
    Font,
    ParaFeatures,
    CharInspector,
    ParaInspector,
    ArrayBool,
    ArrayInteger,
    ArrayFontCapsOption,
    ArrayFontBaselineOption,
    ArrayFontOpenTypePositionOption,
    ArrayStrikethroughPosition,
    ArrayUnderlinePosition,
    ArrayFigureStyle,
    ArrayLineCapType,
    ArrayLineJoinType,
    ArrayParagraphJustification,
    ArrayLeadingType,
    ArrayComposerEngine,
    ArrayApplicationPaintRef,
    ArrayFontRef,
    ArrayArrayReal
  };

  struct Object {
    explicit Object(Kind kind) : kind(kind) {}
    virtual ~Object() = default;
    const Kind kind;
    void* ref = nullptr;  // the reference value handed out
    int refs = 1;
    // The objects it holds a reference on, given back when it goes.
    virtual std::vector<void*> held() const { return {}; }
  };
  struct Frame : Object {
    static constexpr Kind kKind = Kind::Frame;
    Frame() : Object(kKind) {}
    AIArtHandle art = nullptr;
  };
  struct Range : Object, StoryRange {
    static constexpr Kind kKind = Kind::Range;
    Range(std::shared_ptr<Story> story, int32_t start, int32_t end)
        : Object(kKind), StoryRange(std::move(story), start, end) {}
    bool changed = false;  // moved since the engine handed it out for a frame
  };
  // A paragraph: a range over it, break included, that follows the edits.
  struct Paragraph : Object, StoryRange {
    static constexpr Kind kKind = Kind::Paragraph;
    Paragraph(std::shared_ptr<Story> story, int32_t start, int32_t end)
        : Object(kKind), StoryRange(std::move(story), start, end) {}
  };
  // A set of ranges, each held with a reference of the set's own.
  struct RangeSet : Object {
    static constexpr Kind kKind = Kind::RangeSet;
    RangeSet() : Object(kKind) {}
    std::vector<void*> held() const override { return ranges; }
    std::vector<void*> ranges;
  };
  // A stop of a tab ruler: a new one is left, at 0, without a leader, with
  // the decimal character ".".
  struct TabStop : Object {
    static constexpr Kind kKind = Kind::TabStop;
    TabStop() : Object(kKind) {}
    int32_t type = 0;
    float position = 0;
    std::u16string leader;
    char16_t decimal = u'.';
  };
  // A tab ruler: its stops in position order, each held with a reference of
  // the list's own.
  struct TabStops : Object {
    static constexpr Kind kKind = Kind::TabStops;
    TabStops() : Object(kKind) {}
    std::vector<void*> held() const override { return stops; }
    std::vector<void*> stops;
  };
  // The stops of a ruler as it was when the iterator was made, each held.
  struct TabStopsIterator : Object {
    static constexpr Kind kKind = Kind::TabStopsIterator;
    TabStopsIterator() : Object(kKind) {}
    std::vector<void*> held() const override { return stops; }
    std::vector<void*> stops;
    size_t position = 0;
  };
  // A stretch of a story that an iterator gives as a new object.
  struct Stretch {
    std::shared_ptr<Story> story;
    int32_t start = 0;
    int32_t end = 0;
  };
  // An iterator over stretches: runs, paragraphs or words. Each stretch
  // follows the edits of its story from the moment the iterator is made, as
  // a range does: an item taken after an edit elsewhere in the story is
  // still the stretch that was found.
  template <Kind K>
  struct StretchIterator : Object {
    static constexpr Kind kKind = K;
    StretchIterator() : Object(kKind) {}
    void add(const Stretch& s) { items.push_back(std::make_unique<StoryRange>(s.story, s.start, s.end)); }
    std::vector<std::unique_ptr<StoryRange>> items;
    size_t position = 0;
  };
  typedef StretchIterator<Kind::RunsIterator> RunsIterator;
  typedef StretchIterator<Kind::ParagraphsIterator> ParagraphsIterator;
  typedef StretchIterator<Kind::WordsIterator> WordsIterator;

  // A story; the engine hands out one object per story while it lives.
  struct StoryObject : Object {
    static constexpr Kind kKind = Kind::Story;
    explicit StoryObject(std::shared_ptr<vhost::Story> story) : Object(kKind), story(std::move(story)) {}
    std::shared_ptr<vhost::Story> story;
  };
  // The stories of a document, read afresh on every call.
  struct Stories : Object {
    static constexpr Kind kKind = Kind::Stories;
    Stories() : Object(kKind) {}
    AIDocumentHandle document = nullptr;
  };

  // A set of character attributes: a value, which text takes only when it
  // is applied.
  struct CharFeatures : Object {
    static constexpr Kind kKind = Kind::CharFeatures;
    CharFeatures() : Object(kKind) {}
    Features features;
  };
  // A set of paragraph attributes, likewise.
  struct ParaFeatures : Object {
    static constexpr Kind kKind = Kind::ParaFeatures;
    ParaFeatures() : Object(kKind) {}
    Features features;
  };
  // A paint of text: a colour.
  struct Paint : Object {
    static constexpr Kind kKind = Kind::ApplicationPaint;
    Paint() : Object(kKind) {}
    TextColour colour;
  };
  // An array of reals.
  struct RealArray : Object {
    static constexpr Kind kKind = Kind::ArrayReal;
    RealArray() : Object(kKind) {}
    std::vector<double> values;
  };
  // A font of the text engine; the engine hands out one object per host
  // font while it lives.
  struct Font : Object {
    static constexpr Kind kKind = Kind::Font;
    Font() : Object(kKind) {}
    AIFontKey font = nullptr;
  };

  struct FramesIterator : Object {
    static constexpr Kind kKind = Kind::FramesIterator;
    FramesIterator() : Object(kKind) {}
    std::vector<AIArtHandle> frames;
    size_t position = 0;
  };

  // The one engine of the process, made on first use; Host::reset deletes
  // every object.
  static TextEngine& instance();

  // The frame object of a text-frame art, with one reference more.
  Frame* frameOf(const Art& art);
  // The range of a frame's text, with one reference more.
  Range* rangeOf(const Art& art, bool includeOverflow);
  // The object of a story, with one reference more.
  StoryObject* storyOf(const std::shared_ptr<vhost::Story>& story);
  // The text-engine font of a host font, with one reference more.
  Font* fontOf(AIFontKey font);
  // A new iterator over every frame of a story, first to last.
  FramesIterator* newStoryFrames(const vhost::Story& story);
  // A new range over [start, end) of a story, brought within the story.
  Range* newRange(const std::shared_ptr<Story>& story, int32_t start, int32_t end);
  // A new iterator over the runs of ranges, one range after another: the
  // stretches of a paragraph whose characters have the same attributes.
  RunsIterator* newRuns(const std::vector<const StoryRange*>& ranges);
  // A new iterator over the frames whose shown text the range touches, first
  // to last (none for a range wholly in the overflow).
  FramesIterator* newFrames(const Range& range);
  // A new iterator over the paragraphs that the ranges touch, one range
  // after another.
  ParagraphsIterator* newParagraphs(const std::vector<const StoryRange*>& ranges);
  // A new paragraph object over [start, end) of a story, brought within it.
  Paragraph* newParagraph(const std::shared_ptr<Story>& story, int32_t start, int32_t end);
  // A new iterator over the words of the ranges, one range after another: a
  // word is a longest stretch without white space or line breaks.
  WordsIterator* newWords(const std::vector<const StoryRange*>& ranges);
  // New tab objects.
  TabStop* newTabStop();
  TabStops* newTabStops();
  // A new iterator over the ruler's stops (one reference more on each).
  TabStopsIterator* newTabStopsIterator(const TabStops& stops);
  // A new range set of new ranges over the stretches (none: an empty set).
  RangeSet* newRangeSet(const std::vector<Stretch>& stretches = {});

  // A new object of a kind that a suite's own file defines.
  template <class T, class... Args>
  T* create(Args&&... args) {
    return make<T>(std::forward<Args>(args)...);
  }

  // Tests: function 43 ("ATE TextRange Suite") answers this count, whatever
  // it wrote, while set; Host::reset clears it.
  std::optional<int32_t> contentsCountAnswer;
  // Tests: the inspectors' arrays answer this size (function 3), whatever
  // they hold, while set; Host::reset clears it.
  std::optional<int32_t> arraySizeAnswer;

  // The live object of a reference, when it is of that kind; null otherwise.
  template <class T>
  T* find(const void* ref) const {
    Object* object = lookup(ref);
    return object && object->kind == kindOf<T>() ? static_cast<T*>(object) : nullptr;
  }
  // AddRef and Release of any live object; false for anything else.
  bool addRef(const void* ref);
  bool release(const void* ref);

  // For tests: the count of a live object (0 for anything else), and the
  // live objects, in all and of one kind.
  int refCount(const void* ref) const;
  size_t liveObjects() const { return objects_.size(); }
  size_t liveObjects(Kind kind) const;

  // Deletes every object.
  void clear();

 private:
  TextEngine();
  Object* lookup(const void* ref) const;
  template <class T, class... Args>
  T* make(Args&&... args);
  template <class T>
  static constexpr Kind kindOf() {
    return T::kKind;
  }

  std::map<const void*, std::unique_ptr<Object>> objects_;
  // The frame object of each art, and the range of each frame's text (with
  // the overflow flag), while they live.
  std::map<AIArtHandle, void*> frames_;
  std::map<std::pair<AIArtHandle, bool>, void*> frameRanges_;
  std::map<const vhost::Story*, void*> stories_;
  std::map<AIFontKey, void*> fonts_;
};

template <class T, class... Args>
T* TextEngine::make(Args&&... args) {
  auto object = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = object.get();
  raw->ref = reinterpret_cast<void*>(newHandleValue());
  objects_[raw->ref] = std::move(object);
  return raw;
}

}  // namespace vhost
