// A story of the simulated host's text engine: the text of one text frame or
// of a chain of threaded frames, with the attributes of every character and
// paragraph, its frames in order and its count of reflow suspensions.
//
// Text is UTF-16 and every offset counts UTF-16 units. A paragraph ends after
// "\r" or "\r\n"; a story of n paragraph ends has n + 1 paragraphs, the last
// one empty when the text ends with a break.
//
// Ranges of a story (StoryRange) follow its edits: inserting n units at p
// moves every offset after p by n (so a range with start <= p < end grows);
// removing a stretch moves the offsets inside it to its start and those after
// it back by its length.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vhTextAttributes.h"

namespace vhost {

class Art;
class StoryRange;
struct StoryLayout;

// UTF-8 text as UTF-16 and back.
std::u16string utf16Of(const std::string& utf8);
std::string utf8Of(const std::u16string& utf16);

// The frames of a story, first to last, with a number that every change of
// the list changes (never the same for two lists of any two stories of the
// process), so that what was laid out through a list can tell it is still
// current without comparing the lists.
class FrameList {
 public:
  FrameList();
  const std::vector<Art*>& list() const { return frames_; }
  operator const std::vector<Art*>&() const { return frames_; }
  uint64_t revision() const { return revision_; }
  friend bool operator==(const FrameList& list, const std::vector<Art*>& frames) { return list.frames_ == frames; }

  size_t size() const { return frames_.size(); }
  bool empty() const { return frames_.empty(); }
  Art* front() const { return frames_.front(); }
  Art* back() const { return frames_.back(); }
  Art* operator[](size_t i) const { return frames_[i]; }
  std::vector<Art*>::const_iterator begin() const { return frames_.begin(); }
  std::vector<Art*>::const_iterator end() const { return frames_.end(); }

  void push_back(Art* frame);
  void pop_back();
  // Takes every occurrence of `frame` out of the list.
  void remove(const Art* frame);

 private:
  void changed();
  std::vector<Art*> frames_;
  uint64_t revision_ = 0;
};

class Story {
 public:
  explicit Story(std::shared_ptr<StyleSheet> styles);
  ~Story();
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  const StyleSheet& styles() const { return *styles_; }
  const std::shared_ptr<StyleSheet>& styleSheet() const { return styles_; }

  const std::u16string& text() const { return text_; }
  int32_t size() const { return static_cast<int32_t>(text_.size()); }
  // A number that every edit of the text or its attributes changes, never
  // the same for two states of any two stories of the process.
  uint64_t revision() const { return revision_; }

  // --- Building -------------------------------------------------------------------
  // Appends text whose characters take `ch` and whose paragraphs (the one it
  // continues and every one it starts) take `para`.
  void append(const std::u16string& text, const CharAttributes& ch, const ParaAttributes& para);
  // The attributes of the last paragraph, also when it is empty.
  void setLastParagraph(const ParaAttributes& para);

  // --- Attributes -----------------------------------------------------------------
  // The paragraphs: [start, end) of each, the last one possibly empty.
  struct Paragraph {
    int32_t start;
    int32_t end;
  };
  std::vector<Paragraph> paragraphs() const;
  // The paragraph holding the character at `offset` (the last for the end).
  size_t paragraphAt(int32_t offset) const;
  const ParaAttributes& paragraphAttributes(size_t paragraph) const;
  void setParagraphAttributes(size_t paragraph, const ParaAttributes& para);
  // The character's own attributes (offset < size()).
  const CharAttributes& charAttributes(int32_t offset) const {
    return attributes_.chars[units_[static_cast<size_t>(offset)].ch];
  }
  void setCharAttributes(int32_t offset, const CharAttributes& ch);
  // The count of different character and paragraph attributes that the text
  // and the attributes at its end use: each value is kept once, as long as
  // it is used.
  struct AttributeEntries {
    size_t chars;
    size_t paras;
  };
  AttributeEntries attributeEntries() const { return {attributes_.chars.size(), attributes_.paras.size()}; }
  // Effective values at a character and of a paragraph.
  AttributeValue charValue(int32_t offset, int attribute) const;
  AttributeValue paraValue(size_t paragraph, int attribute) const;
  // The effective value of the paragraph that holds the character at `offset`.
  AttributeValue paraValueAt(int32_t offset, int attribute) const;

  // --- Edits ----------------------------------------------------------------------
  // Inserts `text` at `at` (clamped to the story); the new characters take
  // the attributes of the character before them (the first character's at
  // the start, the story's last ones when it is empty).
  void insert(int32_t at, const std::u16string& text);
  // Inserts the text of [start, end) of `source` (this story too) at `at`,
  // with its attributes; named styles are taken by name, "Normal" where
  // this story's document has no style of that name.
  void insertFrom(int32_t at, const Story& source, int32_t start, int32_t end);
  // Removes [start, end) (clamped, either order).
  void remove(int32_t start, int32_t end);
  // Replaces the text by one of the same length (a change of case), unit for
  // unit, attributes kept; a text of another length changes nothing.
  void replaceText(const std::u16string& text);

  // An independent copy of the text and its attributes, with no frames.
  std::shared_ptr<Story> copy() const;

  // --- Frames and reflow ------------------------------------------------------------
  FrameList frames;          // the first frame to the last
  int suspensions = 0;       // reflow is suspended while above 0
  // What each frame showed at the last layout ([start, end) per frame); the
  // layout keeps it while reflow is suspended.
  std::vector<std::pair<int32_t, int32_t>> shown;
  // The last layout, kept with what it was made from (vhTextEngine.cpp).
  std::shared_ptr<const StoryLayout> layout;

 private:
  friend class StoryRange;
  // A unit's attributes, as places in the story's tables of the different
  // attributes its units have: a long text of few styles takes eight bytes a
  // unit for them.
  struct Unit {
    uint32_t ch = 0;
    uint32_t para = 0;  // the attributes of the unit's paragraph
  };
  // The different values that units (and the attributes at the end) use,
  // each once, with the count of its uses: a value no use is left of goes,
  // and its place serves the next new value. A deque, so that references to
  // the values stay good while others come and go.
  template <class T>
  class Table {
   public:
    // Place 0: the default value, used once (by the attributes at the end
    // of an empty story).
    Table() { hold(T{}); }
    const T& operator[](uint32_t place) const { return values_[place]; }
    // The place of `value` (added when new), with `uses` more uses.
    uint32_t hold(const T& value, uint32_t uses = 1);
    void hold(uint32_t place, uint32_t uses = 1) { uses_[place] += uses; }
    void release(uint32_t place, uint32_t uses = 1);
    // Makes a use of `place` one of `to`, or of the place of `value`.
    void assign(uint32_t& place, uint32_t to);
    void assign(uint32_t& place, const T& value);
    // The count of values in use, and of places (used or free).
    size_t size() const { return values_.size() - free_.size(); }
    size_t places() const { return values_.size(); }

   private:
    std::deque<T> values_;
    std::vector<uint32_t> uses_;
    std::vector<uint32_t> free_;                      // places of no value
    std::unordered_multimap<size_t, uint32_t> places_;  // places by their value's hash
  };
  struct Tables {
    Table<CharAttributes> chars;
    Table<ParaAttributes> paras;
    // One more use of each place of `unit`, or one less.
    void hold(const Unit& unit, uint32_t uses = 1) {
      chars.hold(unit.ch, uses);
      paras.hold(unit.para, uses);
    }
    void release(const Unit& unit) {
      chars.release(unit.ch);
      paras.release(unit.para);
    }
  };
  const ParaAttributes& paraOf(const Unit& unit) const { return attributes_.paras[unit.para]; }
  // Gives the units of [start, end), and the attributes at the end when
  // `last`, the paragraph attributes `para`.
  void setParagraphUnits(int32_t start, int32_t end, const ParaAttributes& para, bool last);
  const CharAttributes& charOf(const Unit& unit) const { return attributes_.chars[unit.ch]; }

  void insertUnits(int32_t at, const std::u16string& text, const std::vector<Unit>& units);
  // Takes a new revision.
  void edited();
  // Gives every unit of a paragraph the attributes of the paragraph's first
  // unit, for the paragraphs from the one that starts at `from` on.
  void evenParagraphs(int32_t from = 0);
  // Whether a paragraph break ends right before `offset`.
  bool breakEndsAt(int32_t offset) const;
  // The start of the paragraph holding the character at `offset` (for the
  // end: of the last paragraph).
  int32_t paragraphStart(int32_t offset) const;
  int32_t clamp(int32_t offset) const;

  std::shared_ptr<StyleSheet> styles_;
  std::u16string text_;
  Tables attributes_;
  std::vector<Unit> units_;
  Unit last_;  // the attributes at the end: the empty last paragraph's, and new text's in an empty story
  std::set<StoryRange*> ranges_;
  uint64_t revision_ = 0;
};

// A stretch [start, end) of a story that follows its edits. A range keeps
// its story alive, also after every frame of it is gone.
class StoryRange {
 public:
  StoryRange(std::shared_ptr<Story> story, int32_t start, int32_t end);
  ~StoryRange();
  StoryRange(const StoryRange&) = delete;
  StoryRange& operator=(const StoryRange&) = delete;

  const std::shared_ptr<Story>& story() const { return story_; }
  // Moves the range into another story, its offsets brought within that
  // story's text.
  void moveTo(std::shared_ptr<Story> story);
  int32_t start = 0;
  int32_t end = 0;

 private:
  std::shared_ptr<Story> story_;
};

}  // namespace vhost
