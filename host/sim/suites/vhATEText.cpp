// The text-engine suites over the simulated host's text engine: frames,
// ranges and run iterators, and every other text-engine suite as an empty
// table, so that the plug-in can acquire the whole set.

#include <ATESuites.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>
#include <utility>

#include "vhDocuments.h"
#include "vhHost.h"
#include "vhTextCase.h"
#include "vhTextEngine.h"
#include "vhATESupport.h"
#include "vhUnbuilt.h"

namespace vhost {
namespace {
namespace vhATEText {

using namespace ate;
using ATE::ATEBool8;
using ATE::ATEErr;
using ATE::kBadParameterErr;
using ATE::kNoError;

// What the common functions need to know of each suite.
struct FrameSuite {
  // The name and version serve twice: the entry macro gets them together with the function number,
  // and give() asks the host with the same three whether a null answer is due. A function that
  // passed the pair of another suite would miss the answers a test has set for it.
  static constexpr const char* name = kTextFrameSuite;
  static constexpr int version = kTextFrameSuiteVersion;
  typedef ATE::TextFrameRef Ref;
  typedef TextEngine::Frame Object;
};
struct RangeSuite {
  static constexpr const char* name = kTextRangeSuite;
  static constexpr int version = kTextRangeSuiteVersion;
  typedef ATE::TextRangeRef Ref;
  typedef TextEngine::Range Object;
};
struct FramesSuite {
  static constexpr const char* name = kTextFramesIteratorSuite;
  static constexpr int version = kTextFramesIteratorSuiteVersion;
  typedef ATE::TextFramesIteratorRef Ref;
  typedef TextEngine::FramesIterator Object;
};
// An iterator suite over stretches also says where its walk functions are
// and what object each item is.
struct RunsSuite {
  static constexpr const char* name = kTextRunsIteratorSuite;
  static constexpr int version = kTextRunsIteratorSuiteVersion;
  typedef ATE::TextRunsIteratorRef Ref;
  typedef TextEngine::RunsIterator Object;
  typedef ATE::TextRangeRef ItemRef;
  // These are function numbers of this suite. The shared walk functions hand them to the entry
  // macro, and the item number also goes to give(), so they differ where the tables differ: the
  // paragraphs iterator has notDone at 5, the runs and words iterators at 4, while next and item
  // are 9 and 10 in the three.
  static constexpr int notDone = 4, next = 9, item = 10;
  // Builds a fresh range over the item, so a caller that moves the range it was given leaves the
  // iterator's own stretch as it was.
  static TextEngine::Object* make(const StoryRange& s) { return engine().newRange(s.story(), s.start, s.end); }
};
struct ParagraphsSuite {
  static constexpr const char* name = kParagraphsIteratorSuite;
  static constexpr int version = kParagraphsIteratorSuiteVersion;
  typedef ATE::ParagraphsIteratorRef Ref;
  typedef TextEngine::ParagraphsIterator Object;
  typedef ATE::ParagraphRef ItemRef;
  static constexpr int notDone = 5, next = 9, item = 10;
  // A paragraph item goes out as a Paragraph object rather than a Range, which is why ItemRef
  // differs here. Its length, text and range are then read through the functions of
  // ParagraphSuite.
  static TextEngine::Object* make(const StoryRange& s) { return engine().newParagraph(s.story(), s.start, s.end); }
};
struct WordsSuite {
  static constexpr const char* name = kWordsIteratorSuite;
  static constexpr int version = kWordsIteratorSuiteVersion;
  typedef ATE::WordsIteratorRef Ref;
  typedef TextEngine::WordsIterator Object;
  typedef ATE::TextRangeRef ItemRef;
  static constexpr int notDone = 4, next = 9, item = 10;
  static TextEngine::Object* make(const StoryRange& s) { return engine().newRange(s.story(), s.start, s.end); }
};
struct ParagraphSuite {
  static constexpr const char* name = kParagraphSuite;
  static constexpr int version = kParagraphSuiteVersion;
  typedef ATE::ParagraphRef Ref;
  typedef TextEngine::Paragraph Object;
};
struct TabStopSuite {
  static constexpr const char* name = kTabStopSuite;
  static constexpr int version = kTabStopSuiteVersion;
  typedef ATE::TabStopRef Ref;
  typedef TextEngine::TabStop Object;
};
struct TabStopsSuite {
  static constexpr const char* name = kTabStopsSuite;
  static constexpr int version = kTabStopsSuiteVersion;
  typedef ATE::TabStopsRef Ref;
  typedef TextEngine::TabStops Object;
};
struct TabStopsIteratorSuite {
  static constexpr const char* name = kTabStopsIteratorSuite;
  static constexpr int version = kTabStopsIteratorSuiteVersion;
  typedef ATE::TabStopsIteratorRef Ref;
  typedef TextEngine::TabStopsIterator Object;
};
struct RangesSuite {
  static constexpr const char* name = kTextRangesSuite;
  static constexpr int version = kTextRangesSuiteVersion;
  typedef ATE::TextRangesRef Ref;
  // A set holds references to Range objects, not offsets. Its functions look the references up
  // again through rangesOf, so a range moved through its own suite is also moved for the set.
  typedef TextEngine::RangeSet Object;
};

struct StoryFunctions {
  static constexpr const char* name = kStorySuite;
  static constexpr int version = kStorySuiteVersion;
  typedef ATE::StoryRef Ref;
  typedef TextEngine::StoryObject Object;
};
struct StoriesFunctions {
  static constexpr const char* name = kStoriesSuite;
  static constexpr int version = kStoriesSuiteVersion;
  typedef ATE::StoriesRef Ref;
  typedef TextEngine::Stories Object;
};

// --- "ATE TextFrame Suite" --------------------------------------------------------------

ATEErr frameTextRange(ATE::TextFrameRef ref, ATEBool8 includeOverflow, ATE::TextRangeRef* range) {
  VH_ENTER(FrameSuite::name, FrameSuite::version, 4);
  // Two lookups are needed. The frame object keeps just a handle of its art, so a live frame
  // object is still refused when its art is gone or is no longer a text frame.
  TextEngine::Frame* frame = engine().find<TextEngine::Frame>(ref);
  const Art* art = frame ? Art::find(frame->art) : nullptr;
  if (!range || !art || !art->textFrame()) return kBadParameterErr;
  return give<FrameSuite>(range, engine().rangeOf(*art, includeOverflow != 0), 4);
}

// The table starts zeroed, takes the functions that are built, and goes through withUnbuiltSlots
// last, when the slots still empty are known. A function written but not assigned here therefore
// answers kNotImplementedErr to the plug-in.
const ATE::TextFrameSuite kFrameSuite = [] {
  ATE::TextFrameSuite s{};
  s.AddRef = addRef<FrameSuite>;
  s.Release = release<FrameSuite>;
  s.IsNull = isNull<FrameSuite>;
  s.GetTextRange = frameTextRange;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- "ATE TextRange Suite" --------------------------------------------------------------

TextEngine::Range* rangeOf(ATE::TextRangeRef ref) { return engine().find<TextEngine::Range>(ref); }

// An offset brought into the range's story (0 to its length; a range keeps
// its story also when the story's frames are gone).
int32_t clampOffset(const TextEngine::Range& range, int32_t offset) {
  // In a story of 10 units, -3 becomes 0 and 14 becomes 10. The value 10 itself is allowed: it is
  // the place after the last character, where an empty range can stand.
  return std::clamp(offset, 0, range.story()->size());
}

ATEErr getStart(ATE::TextRangeRef ref, int32_t* start) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 3);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !start) return kBadParameterErr;
  *start = range->start;
  return kNoError;
}

// A start past the end moves the end with it.
ATEErr setStart(ATE::TextRangeRef ref, int32_t start) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 4);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // The start is clamped before the end is compared with it, so start <= end holds for the values
  // really stored. With the range 2 to 5 in a story of 10, a start of 7 gives 7 to 7, and a start
  // of 20 gives 10 to 10.
  range->start = clampOffset(*range, start);
  range->end = std::max(range->end, range->start);
  // The flag is raised by the functions that set offsets, move the range to another story, or
  // insert or remove text through it. Reading, styles, features and case changes leave it alone.
  range->changed = true;
  return kNoError;
}

ATEErr getEnd(ATE::TextRangeRef ref, int32_t* end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 5);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !end) return kBadParameterErr;
  *end = range->end;
  return kNoError;
}

// An end before the start moves the start with it.
ATEErr setEnd(ATE::TextRangeRef ref, int32_t end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 6);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // The mirror of setStart: with the range 4 to 8, an end of 1 gives 1 to 1. The clamp comes first
  // for the same reason, so that the start is compared with the end as stored.
  range->end = clampOffset(*range, end);
  range->start = std::min(range->start, range->end);
  range->changed = true;
  return kNoError;
}

ATEErr getSize(ATE::TextRangeRef ref, int32_t* size) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 7);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !size) return kBadParameterErr;
  *size = range->end - range->start;
  return kNoError;
}

// Function 9: the parts of the text selection inside the range.
ATEErr getTextSelection(ATE::TextRangeRef ref, ATE::TextRangesRef* selection);

// Functions 11 and 12: the paragraphs the range touches, and its words.
ATEErr getParagraphs(ATE::TextRangeRef ref, ATE::ParagraphsIteratorRef* paragraphs) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 11);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !paragraphs) return kBadParameterErr;
  // The arguments are checked before the engine makes the object. An object made ahead of a
  // refusal would have a reference that nobody holds or gives back. The same order is kept in the
  // other functions that hand out new objects.
  return give<RangeSuite>(paragraphs, engine().newParagraphs({range}), 11);
}

ATEErr getWords(ATE::TextRangeRef ref, ATE::WordsIteratorRef* words) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 12);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !words) return kBadParameterErr;
  return give<RangeSuite>(words, engine().newWords({range}), 12);
}

// Declared ahead because the range table further down takes its address, while the body needs the
// StyleList type and stands with the style lists near the end.
template <bool Paragraph>
ATEErr namedStyles(ATE::TextRangeRef ref,
                   std::conditional_t<Paragraph, ATE::ParaStylesRef, ATE::CharStylesRef>* styles);

ATEErr getTextRuns(ATE::TextRangeRef ref, ATE::TextRunsIteratorRef* runs) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 13);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !runs) return kBadParameterErr;
  return give<RangeSuite>(runs, engine().newRuns({range}), 13);
}

// Offsets given in the wrong order are taken the right way round.
ATEErr setRange(ATE::TextRangeRef ref, int32_t start, int32_t end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 35);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // Sorting the two offsets first and clamping each afterwards keeps start <= end: in a story of
  // 10, the offsets 12 and 4 give the range 4 to 10.
  range->start = clampOffset(*range, std::min(start, end));
  range->end = clampOffset(*range, std::max(start, end));
  range->changed = true;
  return kNoError;
}

ATEErr cloneRange(ATE::TextRangeRef ref, ATE::TextRangeRef* clone) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 38);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !clone) return kBadParameterErr;
  // The clone gets the story and the offsets as they are now, and the two ranges can then be moved
  // apart. The `changed` flag of the range is not passed on.
  return give<RangeSuite>(clone, engine().newRange(range->story(), range->start, range->end), 38);
}

// --- Reading and changing the text ---------------------------------------------

// Text up to its zero unit (length -1) or of `length` units.
std::u16string textOf(const ATE::ATETextChar* text, int32_t length) {
  // A null pointer must be caught first, since a string cannot be built from it. A negative
  // length, not just -1, means that the text ends at its zero unit; with a length given, zero
  // units inside the text are kept as part of it.
  if (!text) return std::u16string();
  return length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
}

ATEErr getTextFrames(ATE::TextRangeRef ref, ATE::TextFramesIteratorRef* frames) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 10);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !frames) return kBadParameterErr;
  return give<RangeSuite>(frames, engine().newFrames(*range), 10);
}

// The characters of a range, and the paragraphs it touches (an empty range:
// the paragraph it stands in).
template <class F>
void forCharacters(const StoryRange& range, F&& f) {
  // The bounds are brought into the story, so a stretch reaching past the end visits just the
  // characters that exist, and an empty one visits none. The callback may change attributes, but
  // it must not change the length of the text, or the offsets still to come would mean other
  // characters.
  Story& story = *range.story();
  for (int32_t i = std::max(range.start, 0); i < std::min(range.end, story.size()); ++i) f(story, i);
}
template <class F>
void forParagraphs(const StoryRange& range, F&& f) {
  Story& story = *range.story();
  // The end of a range is exclusive, so the last paragraph touched is the one that holds end - 1.
  // With paragraphs 0 to 5 and 5 to 9, the range 0 to 5 touches the first alone, 0 to 6 touches
  // both, and the empty range at 5 touches the second. Taking the paragraph at `end` itself would
  // draw in one that the range merely borders on.
  const size_t first = story.paragraphAt(range.start);
  const size_t last = range.end > range.start ? story.paragraphAt(range.end - 1) : first;
  for (size_t p = first; p <= last; ++p) f(story, p);
}

// Gives the characters (or paragraphs) of a range a named style by its
// index, local features kept.
template <bool Paragraph>
void applyStyle(const StoryRange& range, int style) {
  // The whole attribute record is read, its style index changed and the record written back, which
  // is what keeps the local features. This is a plain `if` on a template argument, so both
  // branches are compiled for either value and must stay valid for both.
  if (Paragraph) {
    forParagraphs(range, [style](Story& story, size_t p) {
      ParaAttributes para = story.paragraphAttributes(p);
      para.style = style;
      story.setParagraphAttributes(p, para);
    });
  } else {
    forCharacters(range, [style](Story& story, int32_t i) {
      CharAttributes ch = story.charAttributes(i);
      ch.style = style;
      story.setCharAttributes(i, ch);
    });
  }
}

// Functions 18 and 19: a named style by name.
template <bool Paragraph>
ATEErr setNamedStyle(ATE::TextRangeRef ref, const ATE::ATETextChar* name, ATEBool8* applied) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 19 : 18);
  TextEngine::Range* range = rangeOf(ref);
  if (!range || !name || !applied) return kBadParameterErr;
  const StyleSheet& styles = range->story()->styles();
  const std::string styleName = utf8Of(textOf(name, -1));
  // A name the style sheet does not have gives a negative index. The call then answers kNoError
  // with `applied` at 0 and changes nothing, so a caller has to look at `applied` to learn whether
  // the style was found. Index 0 is a real style, hence the test for >= 0.
  const int style = Paragraph ? styles.paraStyleNamed(styleName) : styles.charStyleNamed(styleName);
  *applied = style >= 0 ? 1 : 0;
  if (style >= 0) applyStyle<Paragraph>(*range, style);
  return kNoError;
}

// Functions 20 and 21: back to "Normal".
template <bool Paragraph>
ATEErr clearNamedStyle(ATE::TextRangeRef ref) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 21 : 20);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // Only the style index is set back. Local features stay on the text, and taking those away is
  // the work of clearLocalFeatures.
  applyStyle<Paragraph>(*range, 0);
  return kNoError;
}

// Whether any character (paragraph) of a stretch has local features.
template <bool Paragraph>
bool hasLocal(const StoryRange& range) {
  bool found = false;
  // A null pointer and an empty set both count as having no local features, so the answer does not
  // depend on which of the two a character or paragraph was left with.
  auto local = [](const std::shared_ptr<const Features>& f) { return f && !f->empty(); };
  // Once one is found the test is skipped, but the walk still runs to the end of the stretch. An
  // empty range has no characters and so answers false for them, while for paragraphs it still
  // looks at the one it stands in.
  if (Paragraph) forParagraphs(range, [&](Story& story, size_t p) { found = found || local(story.paragraphAttributes(p).local); });
  else forCharacters(range, [&](Story& story, int32_t i) { found = found || local(story.charAttributes(i).local); });
  return found;
}

// Functions 24 and 25.
template <bool Paragraph>
ATEErr hasLocalFeatures(ATE::TextRangeRef ref, ATEBool8* has) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 25 : 24);
  TextEngine::Range* range = rangeOf(ref);
  if (!range || !has) return kBadParameterErr;
  *has = hasLocal<Paragraph>(*range) ? 1 : 0;
  return kNoError;
}

// Takes the local features of a stretch's characters (paragraphs) away.
template <bool Paragraph>
void clearLocal(const StoryRange& range) {
  // The pointer to the local features is dropped and the set behind it left untouched, because
  // copies of an attribute record share that set and other characters may still hold it. The named
  // style stays, and so does a character's manual kerning, which is a field of its own.
  if (Paragraph) {
    forParagraphs(range, [](Story& story, size_t p) {
      ParaAttributes para = story.paragraphAttributes(p);
      para.local = nullptr;
      story.setParagraphAttributes(p, para);
    });
  } else {
    forCharacters(range, [](Story& story, int32_t i) {
      CharAttributes ch = story.charAttributes(i);
      ch.local = nullptr;
      story.setCharAttributes(i, ch);
    });
  }
}

// Functions 30 and 33.
template <bool Paragraph>
ATEErr clearLocalFeatures(ATE::TextRangeRef ref) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 33 : 30);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  clearLocal<Paragraph>(*range);
  return kNoError;
}

ATEErr collapse(ATE::TextRangeRef ref, int32_t direction) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 36);
  TextEngine::Range* range = rangeOf(ref);
  // Direction 0 collapses to the start and 1 to the end: the range 3 to 8 becomes 3 to 3 or 8 to
  // 8. Other values are refused before anything is changed.
  if (!range || (direction != 0 && direction != 1)) return kBadParameterErr;
  if (direction == 0) range->end = range->start;
  else range->start = range->end;
  range->changed = true;
  return kNoError;
}

// Function 37: both ends by `units`, as far as the story lets them.
ATEErr move(ATE::TextRangeRef ref, int32_t units, int32_t* moved) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 37);
  TextEngine::Range* range = rangeOf(ref);
  if (!range || !moved) return kBadParameterErr;
  // The step is cut to the room left on the side it goes to, so both ends move by the same amount
  // and the length is kept. In a story of 10 with the range 3 to 5, a step of 8 becomes 5 and
  // gives 8 to 10; a step of -4 becomes -3 and gives 0 to 2. `moved` reports the step really
  // taken.
  const int32_t by = units > 0 ? std::min(units, range->story()->size() - range->end) : std::max(units, -range->start);
  range->start += by;
  range->end += by;
  // A move that could not go anywhere does not mark the range, but a mark from an earlier change
  // is kept.
  range->changed = range->changed || by != 0;
  *moved = by;
  return kNoError;
}

// Functions 39 to 42: the range grows over what is inserted at its start
// or at its end (the story's other ranges follow the edit).
ATEErr insertText(ATE::TextRangeRef ref, const ATE::ATETextChar* text, int32_t length, bool after, int function) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, function);
  TextEngine::Range* range = rangeOf(ref);
  // A null text passes only with a length of 0, which inserts nothing. A null text with -1 is
  // refused, as there would be no zero unit to look for.
  if (!range || (!text && length != 0)) return kBadParameterErr;
  const std::u16string units = textOf(text, length);
  // The offsets are saved first because the insertion shifts the ranges of the story, this one
  // among them, and where its ends land would depend on the side. Setting both afterwards gives
  // one result: the range 3 to 5 with two units inserted, before or after, becomes 3 to 7.
  const int32_t start = range->start;
  const int32_t end = range->end;
  range->story()->insert(after ? end : start, units);
  range->start = start;
  range->end = end + static_cast<int32_t>(units.size());
  range->changed = true;
  return kNoError;
}
ATEErr insertBefore(ATE::TextRangeRef ref, const ATE::ATETextChar* text, int32_t length) {
  return insertText(ref, text, length, false, 39);
}
ATEErr insertAfter(ATE::TextRangeRef ref, const ATE::ATETextChar* text, int32_t length) {
  return insertText(ref, text, length, true, 40);
}

ATEErr insertRange(ATE::TextRangeRef ref, ATE::TextRangeRef otherRef, bool after, int function) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, function);
  TextEngine::Range* range = rangeOf(ref);
  const TextEngine::Range* other = rangeOf(otherRef);
  if (!range || !other) return kBadParameterErr;
  const int32_t before = range->story()->size();
  const int32_t start = range->start;
  const int32_t end = range->end;
  // The other range may lie in the same story, or be this very range. Its offsets are therefore
  // read before the edit, and the inserted length is taken from how much the story has grown, not
  // from the other range afterwards. If the story grows from 10 to 13, the range 2 to 4 becomes 2
  // to 7.
  range->story()->insertFrom(after ? end : start, *other->story(), other->start, other->end);
  range->start = start;
  range->end = end + range->story()->size() - before;
  range->changed = true;
  return kNoError;
}
ATEErr insertRangeBefore(ATE::TextRangeRef ref, ATE::TextRangeRef other) { return insertRange(ref, other, false, 41); }
ATEErr insertRangeAfter(ATE::TextRangeRef ref, ATE::TextRangeRef other) { return insertRange(ref, other, true, 42); }

// At most `most` units of a stretch's text into `text`; `written` is the
// count (or the count a test asked the engine to answer).
ATEErr writeContents(const StoryRange& range, ATE::ATETextChar* text, int32_t most, int32_t* written) {
  // A null buffer is accepted when `most` is 0; the count written is then 0, unless a test has set
  // another answer. It is therefore no way to ask for the length needed, which is what getSize is
  // for.
  if (!written || most < 0 || (!text && most > 0)) return kBadParameterErr;
  const std::u16string& story = range.story()->text();
  const int32_t start = std::clamp(range.start, 0, static_cast<int32_t>(story.size()));
  // The count is the smallest of what the range holds, what the buffer takes and what the story
  // has left. The range 6 to 10 with `most` 3 copies three units from offset 6. No closing zero
  // unit is written, so the caller must go by `written`. A count set by a test replaces the number
  // reported, not the number of units copied.
  const int32_t count = std::clamp(std::min(range.end - start, most), 0, static_cast<int32_t>(story.size()) - start);
  std::copy_n(story.begin() + start, count, text);
  *written = engine().contentsCountAnswer.value_or(count);
  return kNoError;
}

// Function 43: at most `most` units of the text.
ATEErr getContents(ATE::TextRangeRef ref, ATE::ATETextChar* text, int32_t most, int32_t* written) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 43);
  const TextEngine::Range* range = rangeOf(ref);
  return range ? writeContents(*range, text, most, written) : kBadParameterErr;
}

// The document of a story: its first frame's; null for a story in no
// frame (a copy, or the story of a closed document), which then has no
// story set, selection or named styles of a document.
Document* documentOf(const Story& story) {
  return story.frames.empty() ? nullptr : story.frames.front()->document();
}

// Adds stretches to their document's text selection, or (when `add` is
// false) makes them the selection. A stretch of a story in no document
// selects nothing: the selection is left as it was.
ATEErr selectStretches(const std::vector<const StoryRange*>& ranges, bool add) {
  // The stretches are all checked before the first one is selected, so a refusal leaves the
  // selection untouched instead of half changed. An empty list passes the check and also leaves
  // the selection as it is, whatever `add` says.
  for (const StoryRange* range : ranges)
    if (!documentOf(*range->story())) return kBadParameterErr;
  for (const StoryRange* range : ranges) {
    Document* document = documentOf(*range->story());
    // The old selection is cleared once, at the first stretch. Setting `add` right after makes the
    // later stretches join the first; without it each would wipe out the one before, and just the
    // last would stay selected.
    if (!add) document->textSelection().clear();
    add = true;
    // The selection owns a new range over the same text, so the caller can move or release its own
    // range without changing what is selected.
    document->textSelection().push_back(std::make_unique<StoryRange>(range->story(), range->start, range->end));
  }
  return kNoError;
}

// Function 46.
ATEErr selectRange(ATE::TextRangeRef ref, ATEBool8 add) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 46);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  return selectStretches({range}, add != 0);
}

// Changes the case of a stretch: 0 upper, 1 lower, 2 title, 3 sentence case.
void changeCaseOf(const StoryRange& range, int32_t change) {
  Story& story = *range.story();
  // The story's whole text goes in with the offsets, and the result is set as the story's text.
  // The number is cast to CaseChange without a test, so callers must have made sure that it lies
  // between 0 and 3, as changeCase and rangeSetChangeCase do.
  story.replaceText(changedCase(story.text(), range.start, range.end, static_cast<CaseChange>(change)));
}

// Function 48.
ATEErr changeCase(ATE::TextRangeRef ref, int32_t change) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 48);
  TextEngine::Range* range = rangeOf(ref);
  if (!range || change < 0 || change > 3) return kBadParameterErr;
  changeCaseOf(*range, change);
  return kNoError;
}

// Function 50: each one-line paragraph of the range gets the local tracking
// that makes its line as wide as its frame.
ATEErr fitHeadlines(ATE::TextRangeRef ref) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 50);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  Story& story = *range->story();
  // A story in no frame has no width to be fitted to. That is not an error: the call succeeds and
  // changes nothing.
  if (story.frames.empty()) return kNoError;
  // The layout is taken once, before the first paragraph is changed. Later paragraphs are thus
  // placed by how the story stood at the start of the call, and not by the tracking just given to
  // the ones before them.
  const StoryLayout layout = layoutStory(*story.frames.front());
  forParagraphs(*range, [&](Story& s, size_t p) {
    const Story::Paragraph para = s.paragraphs()[p];
    // Return and line feed characters at the end of the paragraph are left out, both of the
    // measured width and of the tracking. A paragraph made of nothing else is passed over.
    int32_t end = para.end;
    while (end > para.start && (s.text()[static_cast<size_t>(end) - 1] == u'\r' || s.text()[static_cast<size_t>(end) - 1] == u'\n')) --end;
    if (end <= para.start) return;
    for (size_t f = 0; f < layout.frames.size(); ++f) {
      const StoryLayout::Extent shown = layout.extents[f];
      // A frame counts only when its extent holds the whole paragraph, line end included. A
      // paragraph split between two frames, or partly shown, matches none and keeps its tracking.
      if (para.start < shown.start || para.end > shown.end) continue;
      double width = 0;
      double sizes = 0;
      for (int32_t i = para.start; i < end; ++i) {
        const double size = numberOf(s.charValue(i, kFontSize));
        // One character takes its advance, scaled horizontally in per cent, plus its manual
        // kerning in thousandths of its size. Tracking already set is not counted, because the new
        // value replaces it rather than adding to it.
        width += kAdvancePerSize * size * numberOf(s.charValue(i, kHorizontalScale)) / 100 + s.charAttributes(i).kern / 1000 * size;
        sizes += size;
      }
      // The room is the frame's width less the start, end and first-line indents of the paragraph,
      // read at its first character.
      const double room = layout.frames[f]->box().width - numberOf(s.paraValueAt(para.start, kStartIndent)) -
                          numberOf(s.paraValueAt(para.start, kEndIndent)) - numberOf(s.paraValueAt(para.start, kFirstLineIndent));
      // Tracking adds thousandths of a character's size to each character, so the space left over
      // is divided by the sum of the sizes. Ten characters of size 12 sum to 120; with a width of
      // 80 and a room of 110 the result is 30 / 120 * 1000 = 250. Rounding goes down also below
      // zero, -8.3 giving -9, so that the line comes out no wider than the room.
      const int32_t tracking = static_cast<int32_t>(std::floor((room - width) / sizes * 1000));
      for (int32_t i = para.start; i < end; ++i) {
        CharAttributes ch = s.charAttributes(i);
        // Each character gets a local set of its own, copied from the one it had, so its other
        // local attributes survive and a set shared with other characters is not altered behind
        // their backs.
        auto local = std::make_shared<Features>(ch.local ? *ch.local : Features{});
        // The value stored is held between -1000 and 10000, so a line far too long or far too
        // short for its frame gets the nearest limit and does not fill the width exactly.
        local->values[kTracking] = std::clamp(tracking, -1000, 10000);
        ch.local = local;
        s.setCharAttributes(i, ch);
      }
      // The first frame that holds the paragraph settles it, and the remaining frames are not
      // looked at.
      return;
    }
  });
  return kNoError;
}

// Function 51.
ATEErr removeText(ATE::TextRangeRef ref) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 51);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // Unlike the insertions, the removal sets no offsets here. The ends of this range come in with
  // those of the story's other ranges as the story carries out the edit.
  range->story()->remove(range->start, range->end);
  range->changed = true;
  return kNoError;
}

// --- Character and paragraph features of ranges ----------------------------------

// A new set of the character (paragraph) attributes that are the same over
// the stretches, handed out by function `Function` of suite S.
template <class S, bool Paragraph, int Function, class Ref>
ATEErr giveUniqueFeatures(const std::vector<const StoryRange*>& ranges, bool local, Ref* out) {
  // The output is tested before the features are gathered, so no set is made that could not be
  // handed out. Both returns are compiled for either value of `Paragraph`; give() casts to
  // whatever reference type `out` has.
  if (!out) return kBadParameterErr;
  if (Paragraph) return give<S>(out, newParaFeatures(uniqueParaFeatures(ranges, local)), Function);
  return give<S>(out, newCharFeatures(uniqueCharFeatures(ranges, local)), Function);
}

// Applies a live feature set to the stretches.
template <bool Paragraph, class Ref>
ATEErr applyFeaturesOf(const std::vector<const StoryRange*>& ranges, Ref ref, bool replace) {
  // The set is looked up as the kind that goes with `Paragraph`, so a character set offered for
  // paragraphs finds nothing and is refused. This check does not depend on the stretches: a dead
  // set is an error also when there is no stretch to apply it to.
  typedef std::conditional_t<Paragraph, TextEngine::ParaFeatures, TextEngine::CharFeatures> Set;
  const Set* set = engine().find<Set>(ref);
  if (!set) return kBadParameterErr;
  if (Paragraph) applyParaFeatures(ranges, set->features, replace);
  else applyCharFeatures(ranges, set->features, replace);
  return kNoError;
}

template <bool Paragraph>
using FeaturesRef = std::conditional_t<Paragraph, ATE::ParaFeaturesRef, ATE::CharFeaturesRef>;

// Functions 22 and 26 (characters), 23 and 27 (paragraphs).
template <bool Paragraph, int Function>
ATEErr rangeUniqueFeatures(ATE::TextRangeRef ref, FeaturesRef<Paragraph>* features) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Function);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // Functions 22 and 23 ask for effective values, 26 and 27 for local ones, and the comparison
  // with 26 tells the pairs apart. A single range is passed as a list of one, so ranges and range
  // sets share the same code below this point.
  return giveUniqueFeatures<RangeSuite, Paragraph, Function>({range}, Function >= 26, features);
}

// Functions 28 and 29 (characters), 31 and 32 (paragraphs): the first of
// each pair replaces the local attributes.
template <bool Paragraph, int Function>
ATEErr rangeApplyFeatures(ATE::TextRangeRef ref, FeaturesRef<Paragraph> features) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Function);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  // Functions 28 and 31 replace the local attributes; 29 and 32 add to them and keep those the set
  // does not name.
  return applyFeaturesOf<Paragraph>({range}, features, Function == 28 || Function == 31);
}

// Functions 14 and 15: new inspectors.
template <bool Paragraph>
using InspectorRef = std::conditional_t<Paragraph, ATE::ParaInspectorRef, ATE::CharInspectorRef>;

template <class S, bool Paragraph, int Function>
ATEErr giveInspector(const std::vector<const StoryRange*>& ranges, InspectorRef<Paragraph>* out) {
  if (!out) return kBadParameterErr;
  // Both makers return the same base pointer, so one expression serves both kinds, and give()
  // casts the reference to the inspector type that `out` asks for.
  return give<S>(out, Paragraph ? newParaInspector(ranges) : newCharInspector(ranges), Function);
}

template <bool Paragraph>
ATEErr rangeInspector(ATE::TextRangeRef ref, InspectorRef<Paragraph>* inspector) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 15 : 14);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  return giveInspector<RangeSuite, Paragraph, Paragraph ? 15 : 14>({range}, inspector);
}

// Function 8: the story's one object.
ATEErr rangeStory(ATE::TextRangeRef ref, ATE::StoryRef* story) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 8);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !story) return kBadParameterErr;
  // Two ranges over one story lead to the same story object. storyOf has to come with a reference
  // for this call nevertheless, because give() releases one when a null answer is due.
  return give<RangeSuite>(story, engine().storyOf(range->story()), 8);
}

// Function 34.
ATEErr setRangeStory(ATE::TextRangeRef ref, ATE::StoryRef storyRef) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 34);
  TextEngine::Range* range = rangeOf(ref);
  const TextEngine::StoryObject* story = engine().find<TextEngine::StoryObject>(storyRef);
  if (!range || !story) return kBadParameterErr;
  // The range object itself stays and is tied to the other story. Whoever else holds a reference
  // to it, such as a range set, sees the new story too.
  range->moveTo(story->story);
  range->changed = true;
  return kNoError;
}

const ATE::TextRangeSuite kRangeSuite = [] {
  ATE::TextRangeSuite s{};
  s.AddRef = addRef<RangeSuite>;
  s.Release = release<RangeSuite>;
  s.IsNull = isNull<RangeSuite>;
  s.GetStart = getStart;
  s.SetStart = setStart;
  s.GetEnd = getEnd;
  s.SetEnd = setEnd;
  s.GetSize = getSize;
  s.GetStory = rangeStory;
  s.GetTextFrames = getTextFrames;
  s.GetTextSelection = getTextSelection;
  s.GetParagraphs = getParagraphs;
  s.GetWords = getWords;
  s.GetTextRuns = getTextRuns;
  s.GetCharInspector = rangeInspector<false>;
  s.GetParaInspector = rangeInspector<true>;
  s.GetNamedCharStyles = namedStyles<false>;
  s.GetNamedParaStyles = namedStyles<true>;
  s.SetNamedCharStyle = setNamedStyle<false>;
  s.SetNamedParaStyle = setNamedStyle<true>;
  s.ClearNamedCharStyle = clearNamedStyle<false>;
  s.ClearNamedParaStyle = clearNamedStyle<true>;
  // The number in the brackets has to be the number of the slot being filled. It selects effective
  // or local values, or replacing or adding, and it is what a test names to inject an answer. The
  // compiler does not catch a mix-up: the instances for 22 and 26 have the same type and would fit
  // in each other's slot.
  s.GetUniqueCharFeatures = rangeUniqueFeatures<false, 22>;
  s.GetUniqueParaFeatures = rangeUniqueFeatures<true, 23>;
  s.GetUniqueLocalCharFeatures = rangeUniqueFeatures<false, 26>;
  s.GetUniqueLocalParaFeatures = rangeUniqueFeatures<true, 27>;
  s.SetLocalCharFeatures = rangeApplyFeatures<false, 28>;
  s.ReplaceOrAddLocalCharFeatures = rangeApplyFeatures<false, 29>;
  s.SetLocalParaFeatures = rangeApplyFeatures<true, 31>;
  s.ReplaceOrAddLocalParaFeatures = rangeApplyFeatures<true, 32>;
  s.HasLocalCharFeatures = hasLocalFeatures<false>;
  s.HasLocalParaFeatures = hasLocalFeatures<true>;
  s.ClearLocalCharFeatures = clearLocalFeatures<false>;
  s.ClearLocalParaFeatures = clearLocalFeatures<true>;
  s.SetStory = setRangeStory;
  s.SetRange = setRange;
  s.Collapse = collapse;
  s.Move = move;
  s.Clone = cloneRange;
  s.InsertBefore = insertBefore;
  s.InsertAfter = insertAfter;
  s.InsertRangeBefore = insertRangeBefore;
  s.InsertRangeAfter = insertRangeAfter;
  s.GetContents = getContents;
  s.Select = selectRange;
  s.ChangeCase = changeCase;
  s.FitHeadlines = fitHeadlines;
  s.Remove = removeText;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Iterators over stretches: runs, paragraphs and words ---------------------------------

template <class S>
ATEErr stretchesNotDone(typename S::Ref ref, ATEBool8* notDone) {
  VH_ENTER(S::name, S::version, S::notDone);
  // The position counts from the first item, and a position equal to the number of items means
  // that the walk is over. An iterator with no items is therefore done before the first step.
  const typename S::Object* it = engine().find<typename S::Object>(ref);
  if (!it || !notDone) return kBadParameterErr;
  *notDone = it->position < it->items.size() ? 1 : 0;
  return kNoError;
}

template <class S>
ATEErr stretchesNext(typename S::Ref ref) {
  VH_ENTER(S::name, S::version, S::next);
  typename S::Object* it = engine().find<typename S::Object>(ref);
  // A step past the end is refused, so the position never exceeds the number of items here. With
  // three items, three steps succeed and the fourth answers kBadParameterErr.
  if (!it || it->position >= it->items.size()) return kBadParameterErr;
  ++it->position;
  return kNoError;
}

// Each item is a new object.
template <class S>
ATEErr stretchesItem(typename S::Ref ref, typename S::ItemRef* item) {
  VH_ENTER(S::name, S::version, S::item);
  const typename S::Object* it = engine().find<typename S::Object>(ref);
  if (!it || !item || it->position >= it->items.size()) return kBadParameterErr;
  // Asking twice without a step between gives two separate objects over the same stretch, and the
  // caller has to release both.
  return give<S>(item, S::make(*it->items[it->position]), S::item);
}

// The suite table of an iterator over stretches.
template <class S, class Table>
Table stretchesSuite() {
  // The table is returned with its remaining slots still empty, so that a suite with more
  // functions, such as the words iterator, can put them in. The caller must pass the result
  // through withUnbuiltSlots before it is registered.
  Table s{};
  s.AddRef = addRef<S>;
  s.Release = release<S>;
  s.IsNull = isNull<S>;
  s.IsNotDone = stretchesNotDone<S>;
  s.Next = stretchesNext<S>;
  s.Item = stretchesItem<S>;
  return s;
}

const ATE::TextRunsIteratorSuite kRunsSuite = withUnbuiltSlots(stretchesSuite<RunsSuite, ATE::TextRunsIteratorSuite>(), &notBuilt);
const ATE::ParagraphsIteratorSuite kParagraphsSuite =
    withUnbuiltSlots(stretchesSuite<ParagraphsSuite, ATE::ParagraphsIteratorSuite>(), &notBuilt);

// "ATE WordsIterator Suite" 3: the words of the set's ranges (direction 1,
// forward, is the one the host walks).
ATEErr newWordsOfSet(ATE::TextRangesRef ref, int32_t direction, ATE::WordsIteratorRef* words) {
  VH_ENTER(WordsSuite::name, WordsSuite::version, 3);
  const TextEngine::RangeSet* set = engine().find<TextEngine::RangeSet>(ref);
  if (!set || !words || direction != 1) return kBadParameterErr;
  // The same gathering as in rangesOf, which is defined further down. References that find no live
  // range are passed over without an error.
  std::vector<const StoryRange*> ranges;
  for (void* range : set->ranges)
    if (const TextEngine::Range* r = engine().find<TextEngine::Range>(range)) ranges.push_back(r);
  return give<WordsSuite>(words, engine().newWords(ranges), 3);
}

const ATE::WordsIteratorSuite kWordsSuite = [] {
  ATE::WordsIteratorSuite s = stretchesSuite<WordsSuite, ATE::WordsIteratorSuite>();
  s.Initialize = newWordsOfSet;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- "ATE Paragraph Suite" -----------------------------------------------------------

TextEngine::Paragraph* paragraphOf(ATE::ParagraphRef ref) { return engine().find<TextEngine::Paragraph>(ref); }

ATEErr paragraphLength(ATE::ParagraphRef ref, int32_t* length) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 3);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !length) return kBadParameterErr;
  *length = paragraph->end - paragraph->start;
  return kNoError;
}

ATEErr paragraphRange(ATE::ParagraphRef ref, ATE::TextRangeRef* range) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 5);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !range) return kBadParameterErr;
  return give<ParagraphSuite>(range, engine().newRange(paragraph->story(), paragraph->start, paragraph->end), 5);
}

ATEErr paragraphRanges(ATE::ParagraphRef ref, ATE::TextRangesRef* ranges) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 6);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !ranges) return kBadParameterErr;
  // The inner braces are the one stretch and the outer ones the list, so the new set holds a
  // single new range over the paragraph.
  return give<ParagraphSuite>(ranges, engine().newRangeSet({{paragraph->story(), paragraph->start, paragraph->end}}), 6);
}

// Defined further down, after selectionWithin, which it needs; the paragraph table takes its
// address before that point.
ATEErr paragraphSelection(ATE::ParagraphRef ref, ATE::TextRangesRef* selection);

ATEErr paragraphWords(ATE::ParagraphRef ref, ATE::WordsIteratorRef* words) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 8);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !words) return kBadParameterErr;
  return give<ParagraphSuite>(words, engine().newWords({paragraph}), 8);
}

ATEErr paragraphContents(ATE::ParagraphRef ref, ATE::ATETextChar* text, int32_t most, int32_t* written) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 11);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  return paragraph ? writeContents(*paragraph, text, most, written) : kBadParameterErr;
}

ATEErr paragraphStory(ATE::ParagraphRef ref, ATE::StoryRef* story) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 4);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !story) return kBadParameterErr;
  return give<ParagraphSuite>(story, engine().storyOf(paragraph->story()), 4);
}

const ATE::ParagraphSuite kParagraphFunctions = [] {
  ATE::ParagraphSuite s{};
  s.AddRef = addRef<ParagraphSuite>;
  s.Release = release<ParagraphSuite>;
  s.IsNull = isNull<ParagraphSuite>;
  s.GetLength = paragraphLength;
  s.GetStory = paragraphStory;
  s.GetTextRange = paragraphRange;
  s.GetTextRanges = paragraphRanges;
  s.GetTextSelection = paragraphSelection;
  s.GetWordsIterator = paragraphWords;
  s.GetContents = paragraphContents;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Lists of held objects (range sets, tab rulers) ----------------------------------

// The list's own object at `index`, handed out with one reference more.
template <class S, class Item, class ItemRef>
ATEErr giveHeld(const std::vector<void*>& list, int32_t index, ItemRef* out, int function) {
  if (!out || index < 0 || static_cast<size_t>(index) >= list.size()) return kBadParameterErr;
  // The entry is looked up again rather than trusted to be a live object of the expected kind. A
  // negative index has already been turned away, before the cast to an unsigned size.
  Item* item = engine().find<Item>(list[static_cast<size_t>(index)]);
  if (!item) return kBadParameterErr;
  // The extra reference is taken before give(), which either passes it to the caller or, for a
  // null answer, releases it. Without this step the caller's later release, or that null answer,
  // would use up the reference that belongs to the list.
  ++item->refs;
  return give<S>(out, item, function);
}

// Takes the object at `index` out of the list and gives its reference back.
ATEErr removeHeld(std::vector<void*>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return kBadParameterErr;
  // The entry leaves the list before its reference is given back. The release may end the object,
  // and the list should not name it at that moment.
  void* gone = list[static_cast<size_t>(index)];
  list.erase(list.begin() + index);
  engine().release(gone);
  return kNoError;
}

// Empties the list, giving every reference back.
ATEErr removeAllHeld(std::vector<void*>& list) {
  // The references are moved aside and the list emptied before the first release, for the same
  // reason as in removeHeld. A vector that has been moved from is not promised to be empty, which
  // is why clear() follows.
  const std::vector<void*> gone = std::move(list);
  list.clear();
  for (void* object : gone) engine().release(object);
  return kNoError;
}

// --- "ATE TextRanges Suite" --------------------------------------------------------------

TextEngine::RangeSet* setOf(ATE::TextRangesRef ref) { return engine().find<TextEngine::RangeSet>(ref); }

// The live ranges of a set, in order.
std::vector<const StoryRange*> rangesOf(const TextEngine::RangeSet& set) {
  // Entries that find no live range are left out, so a place in this result need not be the index
  // that rangeSetItem uses. The pointers are borrowed from the range objects and hold only as long
  // as those live.
  std::vector<const StoryRange*> ranges;
  for (void* range : set.ranges)
    if (const TextEngine::Range* r = engine().find<TextEngine::Range>(range)) ranges.push_back(r);
  return ranges;
}

// The parts of the text selection of each stretch's document that lie
// inside the stretches.
std::vector<TextEngine::Stretch> selectionWithin(const std::vector<const StoryRange*>& ranges) {
  std::vector<TextEngine::Stretch> parts;
  for (const StoryRange* range : ranges) {
    // A stretch whose story is in no document has no selection to look at and adds nothing, which
    // is not treated as an error.
    Document* document = documentOf(*range->story());
    if (!document) continue;
    for (const auto& selected : document->textSelection()) {
      if (selected->story() != range->story()) continue;
      // The part inside is the overlap of the two: the selection 3 to 8 against the range 5 to 12
      // gives 5 to 8. A selection 3 to 5 merely touches that range and gives nothing, although
      // both offsets come out as 5. A caret at 5, where the selected range is itself empty, is
      // kept; so is a caret standing at the range's end.
      const int32_t start = std::max(selected->start, range->start);
      const int32_t end = std::min(selected->end, range->end);
      if (start < end || (start == end && selected->start == selected->end && start >= range->start &&
                          start <= range->end))
        parts.push_back({range->story(), start, end});
    }
  }
  return parts;
}

// Takes stretches out of their documents' text selections: a selected range
// loses what of it lies inside them (a range cut in two keeps both ends).
void deselectStretches(const std::vector<const StoryRange*>& ranges) {
  for (const StoryRange* range : ranges) {
    Document* document = documentOf(*range->story());
    if (!document) continue;
    auto& selection = document->textSelection();
    // The selection is rebuilt piece by piece in its old order. Taking 4 to 6 out of the selected
    // 2 to 10 leaves 2 to 4 and 6 to 10; taking 0 to 6 out of it leaves 6 to 10.
    std::vector<std::unique_ptr<StoryRange>> kept;
    for (auto& selected : selection) {
      const bool overlaps = selected->story() == range->story() && selected->start < range->end &&
                            range->start < selected->end;
      // A caret standing on an edge of the stretch fails the overlap test, whose comparisons are
      // strict, so it has a test of its own with both edges included. It then meets neither
      // condition for a remaining piece and so disappears.
      const bool caretInside = selected->story() == range->story() && selected->start == selected->end &&
                               range->start <= selected->start && selected->start <= range->end;
      if (!overlaps && !caretInside) {
        kept.push_back(std::move(selected));
        continue;
      }
      if (selected->start < range->start)
        kept.push_back(std::make_unique<StoryRange>(selected->story(), selected->start, range->start));
      if (range->end < selected->end)
        kept.push_back(std::make_unique<StoryRange>(selected->story(), range->end, selected->end));
    }
    // The result is put back after each stretch, so the next stretch of the set works on pieces
    // already cut.
    selection = std::move(kept);
  }
}

ATEErr newRangeSet(ATE::TextRangesRef* ranges) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 3);
  if (!ranges) return kBadParameterErr;
  return give<RangesSuite>(ranges, engine().newRangeSet(), 3);
}

ATEErr rangeSetSize(ATE::TextRangesRef ref, int32_t* size) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 4);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !size) return kBadParameterErr;
  *size = static_cast<int32_t>(set->ranges.size());
  return kNoError;
}

ATEErr rangeSetSelection(ATE::TextRangesRef ref, ATE::TextRangesRef* selection) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 7);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !selection) return kBadParameterErr;
  return give<RangesSuite>(selection, engine().newRangeSet(selectionWithin(rangesOf(*set))), 7);
}

ATEErr rangeSetParagraphs(ATE::TextRangesRef ref, ATE::ParagraphsIteratorRef* paragraphs) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 8);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !paragraphs) return kBadParameterErr;
  return give<RangesSuite>(paragraphs, engine().newParagraphs(rangesOf(*set)), 8);
}

ATEErr rangeSetWords(ATE::TextRangesRef ref, ATE::WordsIteratorRef* words) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 9);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !words) return kBadParameterErr;
  return give<RangesSuite>(words, engine().newWords(rangesOf(*set)), 9);
}

ATEErr rangeSetRuns(ATE::TextRangesRef ref, ATE::TextRunsIteratorRef* runs) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 10);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !runs) return kBadParameterErr;
  return give<RangesSuite>(runs, engine().newRuns(rangesOf(*set)), 10);
}

// Functions that do to each range of the set what `f` does to a stretch.
template <int Function, class F>
ATEErr forEachRange(ATE::TextRangesRef ref, F&& f) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, Function);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  // The list of ranges is gathered before the first call of `f` and is not gathered again, though
  // the ranges on it may shift when `f` edits their story.
  for (const StoryRange* range : rangesOf(*set)) f(*range);
  return kNoError;
}

template <bool Paragraph>
ATEErr rangeSetClearNamedStyle(ATE::TextRangesRef ref) {
  return forEachRange<Paragraph ? 14 : 13>(ref, [](const StoryRange& r) { applyStyle<Paragraph>(r, 0); });
}

template <bool Paragraph>
ATEErr rangeSetHasLocal(ATE::TextRangesRef ref, ATEBool8* has) {
  // The bad call is sent on with a null reference instead of being answered at once, so that the
  // entry macro still runs under the right function number. This relies on a null reference
  // finding no set, which gives kBadParameterErr; the empty callback is there just to fill the
  // parameter.
  if (!has) return forEachRange<Paragraph ? 18 : 17>(nullptr, [](const StoryRange&) {});
  *has = 0;
  // The answer was set to 0 beforehand, so a set without ranges, or a reference that is refused,
  // leaves 0 behind. One range with local features is enough to turn it to 1, and no later range
  // turns it back.
  return forEachRange<Paragraph ? 18 : 17>(ref, [has](const StoryRange& r) {
    if (hasLocal<Paragraph>(r)) *has = 1;
  });
}

template <bool Paragraph>
ATEErr rangeSetClearLocal(ATE::TextRangesRef ref) {
  return forEachRange<Paragraph ? 26 : 23>(ref, [](const StoryRange& r) { clearLocal<Paragraph>(r); });
}

ATEErr rangeSetSelect(ATE::TextRangesRef ref, ATEBool8 add) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 27);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  // Ranges of stories in no document make the whole call fail before anything is selected, because
  // selectStretches checks the entire list first.
  return selectStretches(rangesOf(*set), add != 0);
}

ATEErr rangeSetDeselect(ATE::TextRangesRef ref) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 28);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  deselectStretches(rangesOf(*set));
  return kNoError;
}

// The ranges' texts one after another, at most `most` units.
ATEErr rangeSetContents(ATE::TextRangesRef ref, ATE::ATETextChar* text, int32_t most, int32_t* written) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 29);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set || !written || most < 0 || (!text && most > 0)) return kBadParameterErr;
  int32_t count = 0;
  for (const StoryRange* range : rangesOf(*set)) {
    const std::u16string& story = range->story()->text();
    const int32_t start = std::clamp(range->start, 0, static_cast<int32_t>(story.size()));
    // Each range gets what the buffer has left after the ones before it. With the texts "abc" and
    // "defg" and `most` 5, the first takes 3 units and the second 2, and the count is 5. Once the
    // buffer is full the remaining ranges take 0. Neither a separator nor a closing zero unit is
    // written.
    const int32_t take =
        std::clamp(std::min(range->end - start, most - count), 0, static_cast<int32_t>(story.size()) - start);
    std::copy_n(story.begin() + start, take, text + count);
    count += take;
  }
  *written = engine().contentsCountAnswer.value_or(count);
  return kNoError;
}

ATEErr rangeSetChangeCase(ATE::TextRangesRef ref, int32_t change) {
  // An unknown case number is refused before any range is touched. As in rangeSetHasLocal, it goes
  // through forEachRange with a null reference, so that the entry is still made under number 31.
  if (change < 0 || change > 3) return forEachRange<31>(nullptr, [](const StoryRange&) {});
  return forEachRange<31>(ref, [change](const StoryRange& r) { changeCaseOf(r, change); });
}

// The set takes a reference of its own on the range.
ATEErr addToRangeSet(ATE::TextRangesRef ref, ATE::TextRangeRef range) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 33);
  TextEngine::RangeSet* set = setOf(ref);
  if (!set || !rangeOf(range)) return kBadParameterErr;
  // The set keeps the range object itself, not a copy: moving that range later through its own
  // suite changes the set as well. The same range may be added twice; it then stands in the list
  // twice, with one reference for each entry.
  engine().addRef(range);
  set->ranges.push_back(range);
  return kNoError;
}

// The set's own range object, with one reference more.
ATEErr rangeSetItem(ATE::TextRangesRef ref, int32_t index, ATE::TextRangeRef* range) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 34);
  const TextEngine::RangeSet* set = setOf(ref);
  return set ? giveHeld<RangesSuite, TextEngine::Range>(set->ranges, index, range, 34) : kBadParameterErr;
}

ATEErr rangeSetRemoveAll(ATE::TextRangesRef ref) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 35);
  TextEngine::RangeSet* set = setOf(ref);
  return set ? removeAllHeld(set->ranges) : kBadParameterErr;
}

ATEErr rangeSetRemove(ATE::TextRangesRef ref, int32_t index) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, 36);
  TextEngine::RangeSet* set = setOf(ref);
  return set ? removeHeld(set->ranges, index) : kBadParameterErr;
}

ATEErr getTextSelection(ATE::TextRangeRef ref, ATE::TextRangesRef* selection) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 9);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !selection) return kBadParameterErr;
  return give<RangeSuite>(selection, engine().newRangeSet(selectionWithin({range})), 9);
}

ATEErr paragraphSelection(ATE::ParagraphRef ref, ATE::TextRangesRef* selection) {
  VH_ENTER(ParagraphSuite::name, ParagraphSuite::version, 7);
  const TextEngine::Paragraph* paragraph = paragraphOf(ref);
  if (!paragraph || !selection) return kBadParameterErr;
  return give<ParagraphSuite>(selection, engine().newRangeSet(selectionWithin({paragraph})), 7);
}

// Functions 11 and 12: new inspectors.
template <bool Paragraph>
ATEErr rangeSetInspector(ATE::TextRangesRef ref, InspectorRef<Paragraph>* inspector) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, Paragraph ? 12 : 11);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  return giveInspector<RangesSuite, Paragraph, Paragraph ? 12 : 11>(rangesOf(*set), inspector);
}

// Functions 15 and 19 (characters), 16 and 20 (paragraphs).
template <bool Paragraph, int Function>
ATEErr rangeSetUniqueFeatures(ATE::TextRangesRef ref, FeaturesRef<Paragraph>* features) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, Function);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  // Functions 15 and 16 ask for effective values, 19 and 20 for local ones, and the comparison
  // with 19 parts them. A set without live ranges is not refused; it gives a feature set gathered
  // from no text.
  return giveUniqueFeatures<RangesSuite, Paragraph, Function>(rangesOf(*set), Function >= 19, features);
}

// Functions 21 and 22 (characters), 24 and 25 (paragraphs).
template <bool Paragraph, int Function>
ATEErr rangeSetApplyFeatures(ATE::TextRangesRef ref, FeaturesRef<Paragraph> features) {
  VH_ENTER(RangesSuite::name, RangesSuite::version, Function);
  const TextEngine::RangeSet* set = setOf(ref);
  if (!set) return kBadParameterErr;
  // Functions 21 and 24 replace the local attributes, 22 and 25 add to them.
  return applyFeaturesOf<Paragraph>(rangesOf(*set), features, Function == 21 || Function == 24);
}

const ATE::TextRangesSuite kRangesSuite = [] {
  ATE::TextRangesSuite s{};
  s.AddRef = addRef<RangesSuite>;
  s.Release = release<RangesSuite>;
  s.IsNull = isNull<RangesSuite>;
  s.Initialize = newRangeSet;
  s.GetSize = rangeSetSize;
  s.GetTextSelection = rangeSetSelection;
  s.GetParagraphs = rangeSetParagraphs;
  s.GetWords = rangeSetWords;
  s.GetTextRuns = rangeSetRuns;
  s.GetCharInspector = rangeSetInspector<false>;
  s.GetParaInspector = rangeSetInspector<true>;
  s.ClearNamedCharStyle = rangeSetClearNamedStyle<false>;
  s.ClearNamedParaStyle = rangeSetClearNamedStyle<true>;
  s.GetUniqueCharFeatures = rangeSetUniqueFeatures<false, 15>;
  s.GetUniqueParaFeatures = rangeSetUniqueFeatures<true, 16>;
  s.GetUniqueLocalCharFeatures = rangeSetUniqueFeatures<false, 19>;
  s.GetUniqueLocalParaFeatures = rangeSetUniqueFeatures<true, 20>;
  s.SetLocalCharFeatures = rangeSetApplyFeatures<false, 21>;
  s.ReplaceOrAddLocalCharFeatures = rangeSetApplyFeatures<false, 22>;
  s.SetLocalParaFeatures = rangeSetApplyFeatures<true, 24>;
  s.ReplaceOrAddLocalParaFeatures = rangeSetApplyFeatures<true, 25>;
  s.HasLocalCharFeatures = rangeSetHasLocal<false>;
  s.HasLocalParaFeatures = rangeSetHasLocal<true>;
  s.ClearLocalCharFeatures = rangeSetClearLocal<false>;
  s.ClearLocalParaFeatures = rangeSetClearLocal<true>;
  s.Select = rangeSetSelect;
  s.DeSelect = rangeSetDeselect;
  s.GetContents = rangeSetContents;
  s.ChangeCase = rangeSetChangeCase;
  s.Add = addToRangeSet;
  s.Item = rangeSetItem;
  s.RemoveAll = rangeSetRemoveAll;
  s.Remove = rangeSetRemove;
  return withUnbuiltSlots(s, &notBuilt);
}();


// --- "ATE TextFramesIterator Suite" -----------------------------------------------------

ATEErr framesNotDone(ATE::TextFramesIteratorRef ref, ATEBool8* notDone) {
  VH_ENTER(FramesSuite::name, FramesSuite::version, 4);
  const TextEngine::FramesIterator* frames = engine().find<TextEngine::FramesIterator>(ref);
  if (!frames || !notDone) return kBadParameterErr;
  *notDone = frames->position < frames->frames.size() ? 1 : 0;
  return kNoError;
}

ATEErr framesNext(ATE::TextFramesIteratorRef ref) {
  VH_ENTER(FramesSuite::name, FramesSuite::version, 7);
  TextEngine::FramesIterator* frames = engine().find<TextEngine::FramesIterator>(ref);
  if (!frames || frames->position >= frames->frames.size()) return kBadParameterErr;
  ++frames->position;
  return kNoError;
}

// A frame whose art is gone since the list was made is a null frame.
ATEErr framesItem(ATE::TextFramesIteratorRef ref, ATE::TextFrameRef* frame) {
  VH_ENTER(FramesSuite::name, FramesSuite::version, 9);
  const TextEngine::FramesIterator* frames = engine().find<TextEngine::FramesIterator>(ref);
  if (!frames || !frame || frames->position >= frames->frames.size()) return kBadParameterErr;
  // The list holds handles of art, not frame objects, so each is resolved when it is asked for. A
  // null frame comes with kNoError, which lets a caller go on with the next one; a position past
  // the end was already refused above.
  const Art* art = Art::find(frames->frames[frames->position]);
  if (!art || !art->textFrame()) {
    *frame = nullptr;
    return kNoError;
  }
  return give<FramesSuite>(frame, engine().frameOf(*art), 9);
}

const ATE::TextFramesIteratorSuite kFramesSuite = [] {
  ATE::TextFramesIteratorSuite s{};
  s.AddRef = addRef<FramesSuite>;
  s.Release = release<FramesSuite>;
  s.IsNull = isNull<FramesSuite>;
  s.IsNotDone = framesNotDone;
  s.Next = framesNext;
  s.Item = framesItem;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Stories ---------------------------------------------------------------------------

TextEngine::StoryObject* storyObjectOf(ATE::StoryRef ref) { return engine().find<TextEngine::StoryObject>(ref); }
TextEngine::Stories* storiesObjectOf(ATE::StoriesRef ref) { return engine().find<TextEngine::Stories>(ref); }

// The stories of a document, in the order in which their first frames come.
std::vector<std::shared_ptr<Story>> storiesOf(const Document* document) {
  std::vector<std::shared_ptr<Story>> stories;
  if (!document) return stories;
  // A story that runs through several frames is met once for each of them. Taking it only at the
  // art that is its first frame lists it once: if one story has the frames A and C and another the
  // frame B, with the art in the order A, B, C, the result is the first story and then the second.
  for (const Art* art : document->art()) {
    const TextFrame* frame = art->textFrame();
    if (frame && frame->story && !frame->story->frames.empty() && frame->story->frames.front() == art)
      stories.push_back(frame->story);
  }
  return stories;
}

// Ranges over the whole text of stories (they follow the stories' edits
// while they live).
std::vector<std::unique_ptr<StoryRange>> wholeTexts(const std::vector<std::shared_ptr<Story>>& stories) {
  std::vector<std::unique_ptr<StoryRange>> ranges;
  // The ranges are held by pointer, so their addresses stay good while the list grows and when it
  // is returned. pointersOf depends on that.
  for (const auto& story : stories) ranges.push_back(std::make_unique<StoryRange>(story, 0, story->size()));
  return ranges;
}

std::vector<const StoryRange*> pointersOf(const std::vector<std::unique_ptr<StoryRange>>& ranges) {
  // The pointers are borrowed: `ranges` must outlive the result. storiesWhole therefore keeps the
  // ranges in a variable of its own while the pointers are in use.
  std::vector<const StoryRange*> out;
  for (const auto& range : ranges) out.push_back(range.get());
  return out;
}

// While a story's reflow is suspended its frames keep what they showed when
// the first suspension came; resuming as often lays it out again. A resume
// with nothing suspended changes nothing.
void suspendReflowOf(Story& story) {
  // The layout is made while the count is still 0, ahead of the increase, so that it reflects the
  // text as it stands at the first suspension. Further suspensions just raise the count. A story
  // in no frame has nothing to lay out but is counted all the same.
  if (story.suspensions == 0 && !story.frames.empty()) layoutStory(*story.frames.front());
  ++story.suspensions;
}

void resumeReflowOf(Story& story) {
  // The count stops at 0. If it could fall below, a resume too many would use up the next
  // suspension, and that one would have no effect.
  if (story.suspensions > 0) --story.suspensions;
}

// Gives characters of a story the local value of a character attribute.
void setLocalCharValue(Story& story, int32_t start, int32_t end, int attribute, const AttributeValue& value) {
  for (int32_t i = std::max(start, 0); i < std::min(end, story.size()); ++i) {
    CharAttributes ch = story.charAttributes(i);
    // The character's local set is copied, or a new one begun, before the value goes in. Its other
    // local attributes are kept, and a set shared with other characters does not change for them.
    auto local = ch.local ? std::make_shared<Features>(*ch.local) : std::make_shared<Features>();
    local->values[attribute] = value;
    ch.local = std::move(local);
    story.setCharAttributes(i, ch);
  }
}

// A character's kerning: its automatic kerning type and its manual kerning.
void kernOf(const Story& story, int32_t offset, int32_t* type, int32_t* value) {
  *type = static_cast<int32_t>(numberOf(story.charValue(offset, kAutoKernType)));
  *value = static_cast<int32_t>(std::lround(story.charAttributes(offset).kern));
}

// Calls `f` with the story of a live story object, or answers an error.
template <int Function, class F>
ATEErr withStory(ATE::StoryRef ref, F&& f) {
  // The reference is checked before the callback runs, so `f` has just its own outputs and indexes
  // to test. Those tests happen inside the callback, after the entry macro, so a null output is
  // still entered under its function number.
  VH_ENTER(StoryFunctions::name, StoryFunctions::version, Function);
  TextEngine::StoryObject* object = storyObjectOf(ref);
  if (!object) return kBadParameterErr;
  return f(*object->story);
}

ATEErr storyIndex(ATE::StoryRef ref, int32_t* index) {
  return withStory<3>(ref, [&](Story& story) {
    if (!index) return kBadParameterErr;
    *index = -1;
    // A story in no frame belongs to no document's list and answers -1 with kNoError. Otherwise
    // the index counts in the order of storiesOf, the same order that storiesItem uses, so the two
    // fit together as long as the frames do not change.
    if (story.frames.empty()) return kNoError;
    const auto stories = storiesOf(story.frames.front()->document());
    for (size_t i = 0; i < stories.size(); ++i)
      if (stories[i].get() == &story) *index = static_cast<int32_t>(i);
    return kNoError;
  });
}

ATEErr storySize(ATE::StoryRef ref, int32_t* size) {
  return withStory<4>(ref, [&](Story& story) {
    if (!size) return kBadParameterErr;
    *size = story.size();
    return kNoError;
  });
}

ATEErr storyStories(ATE::StoryRef ref, ATE::StoriesRef* stories) {
  return withStory<5>(ref, [&](Story& story) {
    if (!stories) return kBadParameterErr;
    auto* set = engine().create<TextEngine::Stories>();
    const Document* document = documentOf(story);
    // The set keeps the document's handle, not a list of stories. The stories are gathered anew at
    // each call, so a set follows what is added and removed after it was made. Without a document
    // the handle is null and the set acts as empty.
    set->document = document ? document->handle() : nullptr;
    return give<StoryFunctions>(stories, set, 5);
  });
}

ATEErr storyTextRange(ATE::StoryRef ref, ATE::TextRangeRef* range) {
  VH_ENTER(StoryFunctions::name, StoryFunctions::version, 6);
  const TextEngine::StoryObject* object = storyObjectOf(ref);
  if (!object || !range) return kBadParameterErr;
  return give<StoryFunctions>(range, engine().newRange(object->story, 0, object->story->size()), 6);
}

// Functions 7 to 10: what the whole text gives.
template <int Function, class Out, class Make>
ATEErr storyWhole(ATE::StoryRef ref, Out* out, Make&& make) {
  VH_ENTER(StoryFunctions::name, StoryFunctions::version, Function);
  const TextEngine::StoryObject* object = storyObjectOf(ref);
  if (!object || !out) return kBadParameterErr;
  // The range over the whole text lives on the stack for this call only. `make` may read through
  // the pointer while it runs but must not keep it in the object it returns.
  const StoryRange whole(object->story, 0, object->story->size());
  return give<StoryFunctions>(out, make(std::vector<const StoryRange*>{&whole}), Function);
}

ATEErr storySelection(ATE::StoryRef ref, ATE::TextRangesRef* selection) {
  return storyWhole<7>(ref, selection, [](const auto& r) { return engine().newRangeSet(selectionWithin(r)); });
}
ATEErr storyParagraphs(ATE::StoryRef ref, ATE::ParagraphsIteratorRef* paragraphs) {
  return storyWhole<8>(ref, paragraphs, [](const auto& r) { return engine().newParagraphs(r); });
}
ATEErr storyWords(ATE::StoryRef ref, ATE::WordsIteratorRef* words) {
  return storyWhole<9>(ref, words, [](const auto& r) { return engine().newWords(r); });
}
ATEErr storyRuns(ATE::StoryRef ref, ATE::TextRunsIteratorRef* runs) {
  return storyWhole<10>(ref, runs, [](const auto& r) { return engine().newRuns(r); });
}

ATEErr storyFrames(ATE::StoryRef ref, ATE::TextFramesIteratorRef* frames) {
  return withStory<11>(ref, [&](Story& story) {
    if (!frames) return kBadParameterErr;
    return give<StoryFunctions>(frames, engine().newStoryFrames(story), 11);
  });
}

// An index outside the story's frames answers a null frame.
ATEErr storyFrame(ATE::StoryRef ref, int32_t index, ATE::TextFrameRef* frame) {
  return withStory<12>(ref, [&](Story& story) {
    if (!frame) return kBadParameterErr;
    *frame = nullptr;
    // The output has already been set to null, so an index of -1 or one past the last frame is
    // answered with a null frame and no error. Callers must therefore test the frame and not just
    // the returned code.
    if (index < 0 || static_cast<size_t>(index) >= story.frames.size()) return kNoError;
    return give<StoryFunctions>(frame, engine().frameOf(*story.frames[static_cast<size_t>(index)]), 12);
  });
}

// Function 13: the range's characters take the kerning type as a local attribute.
ATEErr storySetKernType(ATE::StoryRef ref, ATE::TextRangeRef rangeRef, int32_t type) {
  return withStory<13>(ref, [&](Story&) {
    // The story reference is merely checked to be live; the characters changed are those of the
    // range, in the range's own story. A type outside the attribute's limits is refused before any
    // character changes, and an empty range succeeds without changing one.
    const TextEngine::Range* range = rangeOf(rangeRef);
    const Attribute& attribute = charAttributes()[kAutoKernType];
    if (!range || type < attribute.min || type > attribute.max) return kBadParameterErr;
    setLocalCharValue(*range->story(), range->start, range->end, kAutoKernType, type);
    return kNoError;
  });
}

ATEErr storySetKernAtChar(ATE::StoryRef ref, int32_t index, int32_t value) {
  return withStory<14>(ref, [&](Story& story) {
    // The index has to name an existing character: in a story of 5 units, 0 to 4. It is not
    // brought into the story as in storyKern. The value goes into the character's manual kerning,
    // which is kept apart from its local features and so is not taken away by clearLocal.
    if (index < 0 || index >= story.size()) return kBadParameterErr;
    CharAttributes ch = story.charAttributes(index);
    ch.kern = value;
    story.setCharAttributes(index, ch);
    return kNoError;
  });
}

// Function 15: the range's first character (at the end of the story, the
// last one; an empty story answers the defaults).
ATEErr storyKern(ATE::StoryRef ref, ATE::TextRangeRef rangeRef, int32_t* type, int32_t* value) {
  return withStory<15>(ref, [&](Story&) {
    const TextEngine::Range* range = rangeOf(rangeRef);
    if (!range || !type || !value) return kBadParameterErr;
    const Story& story = *range->story();
    // An empty story has no character to read, and size() - 1 would give -1 as the upper limit of
    // the clamp below. It gets the attribute's default type and a manual kerning of 0 instead.
    if (story.size() == 0) {
      *type = static_cast<int32_t>(numberOf(charAttributes()[kAutoKernType].defaultValue));
      *value = 0;
    } else {
      // A range at the very end of the text has no character after its start. In a story of 5
      // units a start of 5 becomes 4, so the last character answers.
      kernOf(story, std::clamp(range->start, 0, story.size() - 1), type, value);
    }
    return kNoError;
  });
}

ATEErr storyKernAtChar(ATE::StoryRef ref, int32_t index, int32_t* type, int32_t* value) {
  return withStory<16>(ref, [&](Story& story) {
    if (!type || !value || index < 0 || index >= story.size()) return kBadParameterErr;
    kernOf(story, index, type, value);
    return kNoError;
  });
}

// Function 17: offsets brought within the story, in either order.
ATEErr storyRangeOf(ATE::StoryRef ref, int32_t start, int32_t end, ATE::TextRangeRef* range) {
  VH_ENTER(StoryFunctions::name, StoryFunctions::version, 17);
  const TextEngine::StoryObject* object = storyObjectOf(ref);
  if (!object || !range) return kBadParameterErr;
  const int32_t size = object->story->size();
  // Offsets are put in order before they are clamped: 9 and 2 in a story of 6 give the range 2 to
  // 6. Nothing is refused for its offsets, unlike in the functions that take a character index.
  const int32_t from = std::clamp(std::min(start, end), 0, size);
  const int32_t to = std::clamp(std::max(start, end), 0, size);
  return give<StoryFunctions>(range, engine().newRange(object->story, from, to), 17);
}

ATEErr storyDuplicate(ATE::StoryRef ref, ATE::StoryRef* duplicate) {
  return withStory<19>(ref, [&](Story& story) {
    if (!duplicate) return kBadParameterErr;
    // The copy gets a story object of its own. As long as it stands in no frame, storyIndex
    // answers -1 for it and selecting a range in it is refused.
    return give<StoryFunctions>(duplicate, engine().storyOf(story.copy()), 19);
  });
}

ATEErr storySuspendReflow(ATE::StoryRef ref) {
  return withStory<20>(ref, [](Story& story) {
    suspendReflowOf(story);
    return kNoError;
  });
}

ATEErr storyResumeReflow(ATE::StoryRef ref) {
  return withStory<21>(ref, [](Story& story) {
    resumeReflowOf(story);
    return kNoError;
  });
}

const ATE::StorySuite kStoryFunctions = [] {
  ATE::StorySuite s{};
  s.AddRef = addRef<StoryFunctions>;
  s.Release = release<StoryFunctions>;
  s.IsNull = isNull<StoryFunctions>;
  s.GetIndex = storyIndex;
  s.GetSize = storySize;
  s.GetStories = storyStories;
  s.GetTextRange = storyTextRange;
  s.GetTextSelection = storySelection;
  s.GetParagraphs = storyParagraphs;
  s.GetWords = storyWords;
  s.GetTextRuns = storyRuns;
  s.GetTextFrames = storyFrames;
  s.GetFrame = storyFrame;
  s.SetKernForSelection = storySetKernType;
  s.SetKernAtChar = storySetKernAtChar;
  s.GetKern = storyKern;
  s.GetKernAtChar = storyKernAtChar;
  s.GetTextRangeOf = storyRangeOf;
  s.Duplicate = storyDuplicate;
  s.SuspendReflow = storySuspendReflow;
  s.ResumeReflow = storyResumeReflow;
  return withUnbuiltSlots(s, &notBuilt);
}();

// Calls `f` with the document of a live story set (null when it is gone)
// and its stories.
template <int Function, class F>
ATEErr withStories(ATE::StoriesRef ref, F&& f) {
  VH_ENTER(StoriesFunctions::name, StoriesFunctions::version, Function);
  const TextEngine::Stories* set = storiesObjectOf(ref);
  if (!set) return kBadParameterErr;
  // The handle is looked up at each call. When the document is gone, the set's reference is still
  // good and `f` runs with a null document and an empty list, so callbacks that use the document
  // must test it.
  Document* document = Document::find(set->document);
  return f(document, storiesOf(document));
}

typedef std::vector<std::shared_ptr<Story>> StoryList;

ATEErr storiesSize(ATE::StoriesRef ref, int32_t* size) {
  return withStories<3>(ref, [&](Document*, const StoryList& stories) {
    if (!size) return kBadParameterErr;
    *size = static_cast<int32_t>(stories.size());
    return kNoError;
  });
}

ATEErr storiesHasFocus(ATE::StoriesRef ref, ATEBool8* has) {
  return withStories<6>(ref, [&](Document* document, const StoryList&) {
    if (!has) return kBadParameterErr;
    *has = document && document->textFocus() ? 1 : 0;
    return kNoError;
  });
}

ATEErr storiesFocus(ATE::StoriesRef ref, ATE::StoryRef* story) {
  return withStories<7>(ref, [&](Document* document, const StoryList&) {
    if (!story) return kBadParameterErr;
    *story = nullptr;
    // Having no focus, or no document any more, is answered with a null story and kNoError.
    if (!document || !document->textFocus()) return kNoError;
    return give<StoriesFunctions>(story, engine().storyOf(document->textFocus()), 7);
  });
}

// Only a story of the set's document takes the focus.
ATEErr storiesSetFocus(ATE::StoriesRef ref, ATE::StoryRef storyRef) {
  return withStories<8>(ref, [&](Document* document, const StoryList& stories) {
    const TextEngine::StoryObject* object = storyObjectOf(storyRef);
    // The test is on the story itself, not on its object. As storiesOf lists stories by their
    // first frame, a story in no frame is refused along with those of other documents, and the
    // focus stays where it was.
    if (!document || !object || std::find(stories.begin(), stories.end(), object->story) == stories.end())
      return kBadParameterErr;
    document->setTextFocus(object->story);
    return kNoError;
  });
}

ATEErr storiesLoseFocus(ATE::StoriesRef ref) {
  return withStories<9>(ref, [&](Document* document, const StoryList&) {
    // Giving up a focus that is not there, or that of a document already gone, succeeds without
    // doing anything.
    if (document) document->setTextFocus(nullptr);
    return kNoError;
  });
}

ATEErr storiesRanges(ATE::StoriesRef ref, ATE::TextRangesRef* ranges) {
  return withStories<10>(ref, [&](Document*, const StoryList& stories) {
    if (!ranges) return kBadParameterErr;
    std::vector<TextEngine::Stretch> whole;
    for (const auto& story : stories) whole.push_back({story, 0, story->size()});
    return give<StoriesFunctions>(ranges, engine().newRangeSet(whole), 10);
  });
}

// Functions 11 to 14: what the whole text of every story gives.
template <int Function, class Out, class Make>
ATEErr storiesWhole(ATE::StoriesRef ref, Out* out, Make&& make) {
  return withStories<Function>(ref, [&](Document*, const StoryList& stories) {
    if (!out) return kBadParameterErr;
    // The ranges must be held in a variable until `make` has returned, since pointersOf gives bare
    // pointers into them.
    const auto whole = wholeTexts(stories);
    return give<StoriesFunctions>(out, make(pointersOf(whole)), Function);
  });
}

ATEErr storiesSelection(ATE::StoriesRef ref, ATE::TextRangesRef* selection) {
  return storiesWhole<11>(ref, selection, [](const auto& r) { return engine().newRangeSet(selectionWithin(r)); });
}
ATEErr storiesParagraphs(ATE::StoriesRef ref, ATE::ParagraphsIteratorRef* paragraphs) {
  return storiesWhole<12>(ref, paragraphs, [](const auto& r) { return engine().newParagraphs(r); });
}
ATEErr storiesWords(ATE::StoriesRef ref, ATE::WordsIteratorRef* words) {
  return storiesWhole<13>(ref, words, [](const auto& r) { return engine().newWords(r); });
}
ATEErr storiesRuns(ATE::StoriesRef ref, ATE::TextRunsIteratorRef* runs) {
  return storiesWhole<14>(ref, runs, [](const auto& r) { return engine().newRuns(r); });
}

ATEErr storiesItem(ATE::StoriesRef ref, int32_t index, ATE::StoryRef* story) {
  return withStories<16>(ref, [&](Document*, const StoryList& stories) {
    // An index out of range is an error here, whereas storyFrame answers a null frame with no
    // error in the same case.
    if (!story || index < 0 || static_cast<size_t>(index) >= stories.size()) return kBadParameterErr;
    return give<StoriesFunctions>(story, engine().storyOf(stories[static_cast<size_t>(index)]), 16);
  });
}

template <int Function>
ATEErr storiesReflow(ATE::StoriesRef ref) {
  return withStories<Function>(ref, [](Document*, const StoryList& stories) {
    // Function 17 suspends and 18 resumes, one step for each story listed at this moment. A story
    // that joins the document between the two calls is resumed without having been suspended,
    // which the lower limit of the count absorbs.
    for (const auto& story : stories) Function == 17 ? suspendReflowOf(*story) : resumeReflowOf(*story);
    return kNoError;
  });
}

const ATE::StoriesSuite kStoriesFunctions = [] {
  ATE::StoriesSuite s{};
  s.AddRef = addRef<StoriesFunctions>;
  s.Release = release<StoriesFunctions>;
  s.IsNull = isNull<StoriesFunctions>;
  s.GetSize = storiesSize;
  s.HasFocus = storiesHasFocus;
  s.GetFocus = storiesFocus;
  s.SetFocus = storiesSetFocus;
  s.LoseFocus = storiesLoseFocus;
  s.GetTextRanges = storiesRanges;
  s.GetTextSelection = storiesSelection;
  s.GetParagraphs = storiesParagraphs;
  s.GetWords = storiesWords;
  s.GetTextRuns = storiesRuns;
  s.Item = storiesItem;
  s.SuspendAllReflow = storiesReflow<17>;
  s.ResumeAllReflow = storiesReflow<18>;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Tab stops ----------------------------------------------------------------------

TextEngine::TabStop* stopOf(ATE::TabStopRef ref) { return engine().find<TextEngine::TabStop>(ref); }
TextEngine::TabStops* stopsOf(ATE::TabStopsRef ref) { return engine().find<TextEngine::TabStops>(ref); }

ATEErr newTabStop(ATE::TabStopRef* stop) {
  VH_ENTER(TabStopSuite::name, TabStopSuite::version, 3);
  if (!stop) return kBadParameterErr;
  return give<TabStopSuite>(stop, engine().newTabStop(), 3);
}

// A getter or setter of one field of a stop.
template <int Function, class Out, class F>
ATEErr readStop(ATE::TabStopRef ref, Out* out, F&& read) {
  VH_ENTER(TabStopSuite::name, TabStopSuite::version, Function);
  const TextEngine::TabStop* stop = stopOf(ref);
  if (!stop || !out) return kBadParameterErr;
  *out = read(*stop);
  return kNoError;
}
template <int Function, class F>
ATEErr changeStop(ATE::TabStopRef ref, F&& change) {
  VH_ENTER(TabStopSuite::name, TabStopSuite::version, Function);
  TextEngine::TabStop* stop = stopOf(ref);
  if (!stop) return kBadParameterErr;
  // The answer comes from the callback, so a setter can refuse its value, as setStopLeader does
  // for a null text.
  return change(*stop);
}

ATEErr stopType(ATE::TabStopRef ref, int32_t* type) {
  return readStop<4>(ref, type, [](const TextEngine::TabStop& s) { return s.type; });
}
ATEErr setStopType(ATE::TabStopRef ref, int32_t type) {
  return changeStop<5>(ref, [type](TextEngine::TabStop& s) {
    s.type = type;
    return kNoError;
  });
}
ATEErr stopPosition(ATE::TabStopRef ref, float* position) {
  return readStop<6>(ref, position, [](const TextEngine::TabStop& s) { return s.position; });
}
ATEErr setStopPosition(ATE::TabStopRef ref, float position) {
  return changeStop<7>(ref, [position](TextEngine::TabStop& s) {
    s.position = position;
    return kNoError;
  });
}
ATEErr stopHasLeader(ATE::TabStopRef ref, ATEBool8* has) {
  return readStop<8>(ref, has, [](const TextEngine::TabStop& s) { return ATEBool8(s.leader.empty() ? 0 : 1); });
}
// At most `most` units of the leader.
ATEErr stopLeader(ATE::TabStopRef ref, ATE::ATETextChar* leader, int32_t most, int32_t* written) {
  VH_ENTER(TabStopSuite::name, TabStopSuite::version, 9);
  const TextEngine::TabStop* stop = stopOf(ref);
  if (!stop || !written || most < 0 || (!leader && most > 0)) return kBadParameterErr;
  // A leader of four units read with `most` 2 gives the first two and a count of 2. No closing
  // zero unit is added. A null buffer is accepted with `most` 0, and the count is then 0, not the
  // length of the leader.
  const int32_t count = std::min(most, static_cast<int32_t>(stop->leader.size()));
  std::copy_n(stop->leader.begin(), count, leader);
  *written = count;
  return kNoError;
}
ATEErr setStopLeader(ATE::TabStopRef ref, const ATE::ATETextChar* leader) {
  return changeStop<10>(ref, [leader](TextEngine::TabStop& s) {
    if (!leader) return kBadParameterErr;
    // The text is read up to its zero unit and copied into the stop, so the caller's buffer is
    // free afterwards. A text with nothing before its zero unit takes the leader away, since
    // stopHasLeader goes by whether it is empty.
    s.leader = leader;
    return kNoError;
  });
}
ATEErr stopDecimal(ATE::TabStopRef ref, ATE::ATETextChar* decimal) {
  return readStop<11>(ref, decimal, [](const TextEngine::TabStop& s) { return s.decimal; });
}
ATEErr setStopDecimal(ATE::TabStopRef ref, ATE::ATETextChar decimal) {
  return changeStop<12>(ref, [decimal](TextEngine::TabStop& s) {
    s.decimal = decimal;
    return kNoError;
  });
}

const ATE::TabStopSuite kTabStopFunctions = [] {
  ATE::TabStopSuite s{};
  s.AddRef = addRef<TabStopSuite>;
  s.Release = release<TabStopSuite>;
  s.IsNull = isNull<TabStopSuite>;
  s.Initialize = newTabStop;
  s.GetTabType = stopType;
  s.SetTabType = setStopType;
  s.GetPosition = stopPosition;
  s.SetPosition = setStopPosition;
  s.HasLeader = stopHasLeader;
  s.GetLeader = stopLeader;
  s.SetLeader = setStopLeader;
  s.GetDecimalCharacter = stopDecimal;
  s.SetDecimalCharacter = setStopDecimal;
  return withUnbuiltSlots(s, &notBuilt);
}();

ATEErr newTabStops(ATE::TabStopsRef* stops) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 3);
  if (!stops) return kBadParameterErr;
  return give<TabStopsSuite>(stops, engine().newTabStops(), 3);
}

ATEErr tabStopsSize(ATE::TabStopsRef ref, int32_t* size) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 4);
  const TextEngine::TabStops* stops = stopsOf(ref);
  if (!stops || !size) return kBadParameterErr;
  *size = static_cast<int32_t>(stops->stops.size());
  return kNoError;
}

// The stop in place of the one at its position, or inserted in position
// order; the list takes a reference of its own.
ATEErr replaceOrAddStop(ATE::TabStopsRef ref, ATE::TabStopRef stopRef) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 7);
  TextEngine::TabStops* stops = stopsOf(ref);
  const TextEngine::TabStop* stop = stopOf(stopRef);
  if (!stops || !stop) return kBadParameterErr;
  // The new reference is taken before an old one is released. When the stop given is the one
  // already in the list, the release further down would otherwise be able to end it just as it is
  // put back.
  engine().addRef(stopRef);
  auto& list = stops->stops;
  // The walk relies on the list being in position order. With stops at 36, 72 and 144, a stop at
  // 72 takes the second place over, one at 100 goes in before 144, and one at 200 passes them all
  // and is appended. Positions must be exactly equal to count as the same; 72 and 72.01 stay two
  // stops.
  for (size_t i = 0; i < list.size(); ++i) {
    const TextEngine::TabStop* at = engine().find<TextEngine::TabStop>(list[i]);
    if (at && at->position == stop->position) {
      void* replaced = list[i];
      list[i] = stopRef;
      engine().release(replaced);
      return kNoError;
    }
    if (at && at->position > stop->position) {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), stopRef);
      return kNoError;
    }
  }
  list.push_back(stopRef);
  return kNoError;
}

ATEErr tabStopsItem(ATE::TabStopsRef ref, int32_t index, ATE::TabStopRef* stop) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 8);
  const TextEngine::TabStops* stops = stopsOf(ref);
  // The stop handed out is the one in the list, not a copy, so a setter called on it changes the
  // list's stop as well. removeHeld and removeAllHeld give back just the list's references; a stop
  // that a caller still holds stays alive.
  return stops ? giveHeld<TabStopsSuite, TextEngine::TabStop>(stops->stops, index, stop, 8) : kBadParameterErr;
}

ATEErr tabStopsRemove(ATE::TabStopsRef ref, int32_t index) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 9);
  TextEngine::TabStops* stops = stopsOf(ref);
  return stops ? removeHeld(stops->stops, index) : kBadParameterErr;
}

ATEErr tabStopsRemoveAll(ATE::TabStopsRef ref) {
  VH_ENTER(TabStopsSuite::name, TabStopsSuite::version, 10);
  TextEngine::TabStops* stops = stopsOf(ref);
  return stops ? removeAllHeld(stops->stops) : kBadParameterErr;
}

const ATE::TabStopsSuite kTabStopsFunctions = [] {
  ATE::TabStopsSuite s{};
  s.AddRef = addRef<TabStopsSuite>;
  s.Release = release<TabStopsSuite>;
  s.IsNull = isNull<TabStopsSuite>;
  s.Initialize = newTabStops;
  s.GetSize = tabStopsSize;
  s.ReplaceOrAdd = replaceOrAddStop;
  s.Item = tabStopsItem;
  s.Remove = tabStopsRemove;
  s.RemoveAll = tabStopsRemoveAll;
  return withUnbuiltSlots(s, &notBuilt);
}();

// Function 3: a new iterator over the list, forward (direction 1) only.
ATEErr newTabStopsIterator(ATE::TabStopsRef ref, int32_t direction, ATE::TabStopsIteratorRef* iterator) {
  VH_ENTER(TabStopsIteratorSuite::name, TabStopsIteratorSuite::version, 3);
  const TextEngine::TabStops* stops = stopsOf(ref);
  if (!stops || !iterator || direction != 1) return kBadParameterErr;
  // Directions other than 1 are refused, so a caller that wants to walk backwards has to go
  // through the list by index.
  return give<TabStopsIteratorSuite>(iterator, engine().newTabStopsIterator(*stops), 3);
}

ATEErr tabStopsNotDone(ATE::TabStopsIteratorRef ref, ATEBool8* notDone) {
  VH_ENTER(TabStopsIteratorSuite::name, TabStopsIteratorSuite::version, 4);
  const TextEngine::TabStopsIterator* it = engine().find<TextEngine::TabStopsIterator>(ref);
  if (!it || !notDone) return kBadParameterErr;
  *notDone = it->position < it->stops.size() ? 1 : 0;
  return kNoError;
}

ATEErr tabStopsNext(ATE::TabStopsIteratorRef ref) {
  VH_ENTER(TabStopsIteratorSuite::name, TabStopsIteratorSuite::version, 5);
  TextEngine::TabStopsIterator* it = engine().find<TextEngine::TabStopsIterator>(ref);
  if (!it || it->position >= it->stops.size()) return kBadParameterErr;
  ++it->position;
  return kNoError;
}

ATEErr tabStopsIteratorItem(ATE::TabStopsIteratorRef ref, ATE::TabStopRef* stop) {
  VH_ENTER(TabStopsIteratorSuite::name, TabStopsIteratorSuite::version, 6);
  const TextEngine::TabStopsIterator* it = engine().find<TextEngine::TabStopsIterator>(ref);
  if (!it) return kBadParameterErr;
  // There is no test for the end here because giveHeld refuses an index that is not in the list.
  // Unlike the iterators over stretches, this one hands out the object it holds, so asking twice
  // without a step gives the same stop, with one more reference each time.
  return giveHeld<TabStopsIteratorSuite, TextEngine::TabStop>(it->stops, static_cast<int32_t>(it->position), stop, 6);
}

const ATE::TabStopsIteratorSuite kTabStopsIteratorFunctions = [] {
  ATE::TabStopsIteratorSuite s{};
  s.AddRef = addRef<TabStopsIteratorSuite>;
  s.Release = release<TabStopsIteratorSuite>;
  s.IsNull = isNull<TabStopsIteratorSuite>;
  s.Initialize = newTabStopsIterator;
  s.IsNotDone = tabStopsNotDone;
  s.Next = tabStopsNext;
  s.Item = tabStopsIteratorItem;
  return withUnbuiltSlots(s, &notBuilt);
}();

// --- Named styles -------------------------------------------------------------------

// A list of one kind of a document's named styles, as the document orders
// them, with a filter of its own.
template <bool Paragraph>
struct StyleList : TextEngine::Object {
  // Characters and paragraphs get separate kinds, although the two instances of the template have
  // the same fields. The same holds for the style objects and the iterators below.
  static constexpr TextEngine::Kind kKind = Paragraph ? TextEngine::Kind::ParaStyles : TextEngine::Kind::CharStyles;
  StyleList() : Object(kKind) {}
  enum class Filter { All, Unreferenced, ReferencedIn };
  // A handle, looked up again when the list is worked out, so the list does not depend on the
  // document staying open. It is null for a story that is in no document.
  AIDocumentHandle document = nullptr;
  // Shared with the stories that use the sheet, so the list can still name its styles after the
  // range it came from is gone.
  std::shared_ptr<StyleSheet> sheet;
  Filter filter = Filter::All;
  std::shared_ptr<Story> story;  // ReferencedIn: the stretch
  int32_t start = 0;
  int32_t end = 0;
};
template <bool Paragraph>
struct NamedStyleObject : TextEngine::Object {
  static constexpr TextEngine::Kind kKind = Paragraph ? TextEngine::Kind::ParaStyle : TextEngine::Kind::CharStyle;
  NamedStyleObject() : Object(kKind) {}
  std::shared_ptr<StyleSheet> sheet;
  // The place of the style in the sheet's own list of its kind, which is what styleName reads. It
  // is not the place in the document's order, which moveStyleTo changes.
  int index = 0;
};
template <bool Paragraph>
struct StylesIterator : TextEngine::Object {
  static constexpr TextEngine::Kind kKind =
      Paragraph ? TextEngine::Kind::ParaStylesIterator : TextEngine::Kind::CharStylesIterator;
  StylesIterator() : Object(kKind) {}
  // Null when the iterator was made from a null list. `styles` is empty then, so stylesItem
  // refuses before it would use the sheet.
  std::shared_ptr<StyleSheet> sheet;
  // Worked out when the iterator is made. A filter changed, a style moved or a text edited
  // afterwards does not alter what this iterator visits.
  std::vector<int> styles;
  size_t position = 0;
};

template <bool Paragraph>
struct StylesSuite {
  static constexpr const char* name = Paragraph ? kParaStylesSuite : kCharStylesSuite;
  static constexpr int version = 1;
  typedef std::conditional_t<Paragraph, ATE::ParaStylesRef, ATE::CharStylesRef> Ref;
  typedef StyleList<Paragraph> Object;
};
template <bool Paragraph>
struct StyleSuite {
  static constexpr const char* name = Paragraph ? kParaStyleSuite : kCharStyleSuite;
  static constexpr int version = 1;
  typedef std::conditional_t<Paragraph, ATE::ParaStyleRef, ATE::CharStyleRef> Ref;
  typedef NamedStyleObject<Paragraph> Object;
};
template <bool Paragraph>
struct StylesIteratorSuite {
  static constexpr const char* name = Paragraph ? kParaStylesIteratorSuite : kCharStylesIteratorSuite;
  static constexpr int version = 1;
  typedef std::conditional_t<Paragraph, ATE::ParaStylesIteratorRef, ATE::CharStylesIteratorRef> Ref;
  typedef StylesIterator<Paragraph> Object;
};

// The styles used in a stretch: by its characters, or by the paragraphs it
// touches.
template <bool Paragraph>
void addStylesUsed(const StoryRange& range, std::set<int>& used) {
  // An empty stretch uses no character style but does use the style of the paragraph it stands in.
  // Repeated styles fall together in the set.
  if (Paragraph) forParagraphs(range, [&used](Story& story, size_t p) { used.insert(story.paragraphAttributes(p).style); });
  else forCharacters(range, [&used](Story& story, int32_t i) { used.insert(story.charAttributes(i).style); });
}

// What a list shows, in the document's order.
template <bool Paragraph>
std::vector<int> shownStyles(const StyleList<Paragraph>& list) {
  std::vector<int> order = list.sheet->order(Paragraph);
  if (list.filter == StyleList<Paragraph>::Filter::All) return order;
  // Just the styles in use are collected here. Which of the two remaining filters applies is
  // settled at the end, where used styles are either kept or left out.
  std::set<int> used;
  if (list.filter == StyleList<Paragraph>::Filter::ReferencedIn) {
    addStylesUsed<Paragraph>(StoryRange(list.story, list.start, list.end), used);
  } else if (const Document* document = Document::find(list.document)) {
    // A story with several frames comes up once per frame; `seen` lets its text be walked at the
    // first of them and skipped at the others.
    std::set<const Story*> seen;
    for (const Art* art : document->art()) {
      if (!art->textFrame() || !seen.insert(art->textFrame()->story.get()).second) continue;
      const std::shared_ptr<Story>& story = art->textFrame()->story;
      addStylesUsed<Paragraph>(StoryRange(story, 0, story->size()), used);
    }
  }
  // One comparison serves both filters. With the order 0, 2, 1 and the styles 0 and 1 in use,
  // ReferencedIn gives 0, 1 and Unreferenced gives 2. When the document cannot be found nothing
  // counts as used, so Unreferenced gives the whole order.
  const bool keepUsed = list.filter == StyleList<Paragraph>::Filter::ReferencedIn;
  std::vector<int> shown;
  for (int style : order)
    if ((used.count(style) != 0) == keepUsed) shown.push_back(style);
  return shown;
}

// "ATE TextRange Suite" 16 and 17: a new list of the document's styles.
template <bool Paragraph>
ATEErr namedStyles(ATE::TextRangeRef ref,
                   std::conditional_t<Paragraph, ATE::ParaStylesRef, ATE::CharStylesRef>* styles) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, Paragraph ? 17 : 16);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !styles) return kBadParameterErr;
  auto* list = engine().create<StyleList<Paragraph>>();
  const Document* document = documentOf(*range->story());
  list->document = document ? document->handle() : nullptr;
  // The sheet comes from the story and not from the document, so a list can be had, and its styles
  // read, for a story in no frame. The document is needed only to find which styles are
  // unreferenced.
  list->sheet = range->story()->styleSheet();
  return give<RangeSuite>(styles, list, Paragraph ? 17 : 16);
}

template <bool Paragraph>
ATEErr styleListSize(typename StylesSuite<Paragraph>::Ref ref, int32_t* size) {
  VH_ENTER(StylesSuite<Paragraph>::name, 1, 4);
  // The size is worked out afresh at each call, so it follows the filter and edits to the text.
  // For the filters other than All this walks the text concerned, which makes it more than a
  // lookup.
  const auto* list = engine().find<StyleList<Paragraph>>(ref);
  if (!list || !size) return kBadParameterErr;
  *size = static_cast<int32_t>(shownStyles(*list).size());
  return kNoError;
}

template <bool Paragraph, int Function>
ATEErr showStyles(typename StylesSuite<Paragraph>::Ref ref) {
  VH_ENTER(StylesSuite<Paragraph>::name, 1, Function);
  auto* list = engine().find<StyleList<Paragraph>>(ref);
  if (!list) return kBadParameterErr;
  // Only the filter is stored; the styles are picked when the size is asked for or an iterator is
  // made. An iterator made before this call keeps what it had.
  list->filter = Function == 5 ? StyleList<Paragraph>::Filter::All : StyleList<Paragraph>::Filter::Unreferenced;
  return kNoError;
}

template <bool Paragraph>
ATEErr showStylesReferencedIn(typename StylesSuite<Paragraph>::Ref ref, ATE::TextRangeRef rangeRef) {
  VH_ENTER(StylesSuite<Paragraph>::name, 1, 7);
  auto* list = engine().find<StyleList<Paragraph>>(ref);
  const TextEngine::Range* range = rangeOf(rangeRef);
  if (!list || !range) return kBadParameterErr;
  list->filter = StyleList<Paragraph>::Filter::ReferencedIn;
  // The story and offsets are copied from the range at this moment. Moving or releasing the range
  // object later does not change what the list shows.
  list->story = range->story();
  list->start = range->start;
  list->end = range->end;
  return kNoError;
}

template <bool Paragraph>
ATEErr moveStyleTo(typename StylesSuite<Paragraph>::Ref ref, typename StyleSuite<Paragraph>::Ref styleRef,
                   int32_t position) {
  VH_ENTER(StylesSuite<Paragraph>::name, 1, 8);
  const auto* list = engine().find<StyleList<Paragraph>>(ref);
  const auto* style = engine().find<NamedStyleObject<Paragraph>>(styleRef);
  // The style must come from the same sheet as the list, since its index means nothing in another.
  // The position counts in the full order and not among the styles shown: with 5 styles, 0 to 4
  // are accepted even when the filter shows two.
  if (!list || !style || style->sheet != list->sheet || position < 0 ||
      position >= static_cast<int32_t>(list->sheet->order(Paragraph).size()))
    return kBadParameterErr;
  list->sheet->moveStyle(Paragraph, style->index, position);
  return kNoError;
}

template <bool Paragraph>
ATEErr styleName(typename StyleSuite<Paragraph>::Ref ref, ATE::ATETextChar* name, int32_t most, int32_t* written) {
  VH_ENTER(StyleSuite<Paragraph>::name, 1, 3);
  const auto* style = engine().find<NamedStyleObject<Paragraph>>(ref);
  if (!style || !written || most < 0 || (!name && most > 0)) return kBadParameterErr;
  const auto& styles = Paragraph ? style->sheet->paraStyles : style->sheet->charStyles;
  // The name is read from the sheet at each call, from the list that goes with the kind of style,
  // and turned into UTF-16 before it is counted, so `most` and `written` are in UTF-16 units. A
  // longer name is cut at `most`, and no closing zero unit is added.
  const std::u16string units = utf16Of(styles[static_cast<size_t>(style->index)].name);
  const int32_t count = std::min(most, static_cast<int32_t>(units.size()));
  std::copy_n(units.begin(), count, name);
  *written = count;
  return kNoError;
}

// A null list gives an iterator that visits nothing.
template <bool Paragraph>
ATEErr newStylesIterator(typename StylesSuite<Paragraph>::Ref ref, int32_t direction,
                         typename StylesIteratorSuite<Paragraph>::Ref* iterator) {
  VH_ENTER(StylesIteratorSuite<Paragraph>::name, 1, 3);
  const auto* list = engine().find<StyleList<Paragraph>>(ref);
  // A null reference and one that finds no list must be told apart: the first is allowed, the
  // second refused. That is why `ref` is tested together with `list`.
  if ((ref && !list) || !iterator || direction != 1) return kBadParameterErr;
  auto* it = engine().create<StylesIterator<Paragraph>>();
  if (list) {
    it->sheet = list->sheet;
    it->styles = shownStyles(*list);
  }
  return give<StylesIteratorSuite<Paragraph>>(iterator, it, 3);
}

template <bool Paragraph>
ATEErr stylesNotDone(typename StylesIteratorSuite<Paragraph>::Ref ref, ATEBool8* notDone) {
  VH_ENTER(StylesIteratorSuite<Paragraph>::name, 1, 4);
  const auto* it = engine().find<StylesIterator<Paragraph>>(ref);
  if (!it || !notDone) return kBadParameterErr;
  *notDone = it->position < it->styles.size() ? 1 : 0;
  return kNoError;
}

template <bool Paragraph>
ATEErr stylesNext(typename StylesIteratorSuite<Paragraph>::Ref ref) {
  VH_ENTER(StylesIteratorSuite<Paragraph>::name, 1, 5);
  auto* it = engine().find<StylesIterator<Paragraph>>(ref);
  if (!it || it->position >= it->styles.size()) return kBadParameterErr;
  ++it->position;
  return kNoError;
}

// Each item is a new style object.
template <bool Paragraph>
ATEErr stylesItem(typename StylesIteratorSuite<Paragraph>::Ref ref, typename StyleSuite<Paragraph>::Ref* style) {
  VH_ENTER(StylesIteratorSuite<Paragraph>::name, 1, 6);
  const auto* it = engine().find<StylesIterator<Paragraph>>(ref);
  if (!it || !style || it->position >= it->styles.size()) return kBadParameterErr;
  auto* item = engine().create<NamedStyleObject<Paragraph>>();
  // The style object shares the sheet itself, so it stays usable after the iterator and the list
  // have been released.
  item->sheet = it->sheet;
  item->index = it->styles[it->position];
  return give<StylesIteratorSuite<Paragraph>>(style, item, 6);
}

template <bool Paragraph, class Lists, class Styles, class Iterators>
struct StyleTables {
  // The three tables that belong to one kind of style are built together, so that characters and
  // paragraphs cannot drift apart. They begin zeroed, which is how withUnbuiltSlots can tell the
  // slots that were not assigned.
  Lists lists{};
  Styles styles{};
  Iterators iterators{};
  StyleTables() {
    lists.AddRef = addRef<StylesSuite<Paragraph>>;
    lists.Release = release<StylesSuite<Paragraph>>;
    lists.IsNull = isNull<StylesSuite<Paragraph>>;
    lists.GetSize = styleListSize<Paragraph>;
    lists.ShowAllStyles = showStyles<Paragraph, 5>;
    lists.ShowOnlyUnreferencedStyles = showStyles<Paragraph, 6>;
    lists.ShowOnlyStylesReferencedIn = showStylesReferencedIn<Paragraph>;
    lists.MoveStyleTo = moveStyleTo<Paragraph>;
    // withUnbuiltSlots returns the completed table and does not alter its argument here, so the
    // result has to be assigned back. It must follow the last assignment to the table.
    lists = withUnbuiltSlots(lists, &notBuilt);
    styles.AddRef = addRef<StyleSuite<Paragraph>>;
    styles.Release = release<StyleSuite<Paragraph>>;
    styles.IsNull = isNull<StyleSuite<Paragraph>>;
    styles.GetName = styleName<Paragraph>;
    styles = withUnbuiltSlots(styles, &notBuilt);
    iterators.AddRef = addRef<StylesIteratorSuite<Paragraph>>;
    iterators.Release = release<StylesIteratorSuite<Paragraph>>;
    iterators.IsNull = isNull<StylesIteratorSuite<Paragraph>>;
    iterators.Initialize = newStylesIterator<Paragraph>;
    iterators.IsNotDone = stylesNotDone<Paragraph>;
    iterators.Next = stylesNext<Paragraph>;
    iterators.Item = stylesItem<Paragraph>;
    iterators = withUnbuiltSlots(iterators, &notBuilt);
  }
};
// These objects have to last as long as the program, because the registrations hand out the
// addresses of their members and not copies.
const StyleTables<false, ATE::CharStylesSuite, ATE::CharStyleSuite, ATE::CharStylesIteratorSuite> kCharStyleTables;
const StyleTables<true, ATE::ParaStylesSuite, ATE::ParaStyleSuite, ATE::ParaStylesIteratorSuite> kParaStyleTables;

// Objects in one source file are initialised in the order of their definitions, so the tables
// above are complete before their addresses are registered. A registration placed above its table
// would offer one that is still zeroed until the table's own turn came.
SuiteRegistration registerCharStyles(kCharStylesSuite, kCharStylesSuiteVersion, &kCharStyleTables.lists);
SuiteRegistration registerCharStyle(kCharStyleSuite, kCharStyleSuiteVersion, &kCharStyleTables.styles);
SuiteRegistration registerCharStylesIterator(kCharStylesIteratorSuite, kCharStylesIteratorSuiteVersion,
                                             &kCharStyleTables.iterators);
SuiteRegistration registerParaStyles(kParaStylesSuite, kParaStylesSuiteVersion, &kParaStyleTables.lists);
SuiteRegistration registerParaStyle(kParaStyleSuite, kParaStyleSuiteVersion, &kParaStyleTables.styles);
SuiteRegistration registerParaStylesIterator(kParaStylesIteratorSuite, kParaStylesIteratorSuiteVersion,
                                             &kParaStyleTables.iterators);

SuiteRegistration registerFrame(kTextFrameSuite, kTextFrameSuiteVersion, &kFrameSuite);
SuiteRegistration registerFrames(kTextFramesIteratorSuite, kTextFramesIteratorSuiteVersion, &kFramesSuite);
SuiteRegistration registerRange(kTextRangeSuite, kTextRangeSuiteVersion, &kRangeSuite);
SuiteRegistration registerRuns(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, &kRunsSuite);
SuiteRegistration registerParagraph(kParagraphSuite, kParagraphSuiteVersion, &kParagraphFunctions);
SuiteRegistration registerParagraphs(kParagraphsIteratorSuite, kParagraphsIteratorSuiteVersion, &kParagraphsSuite);
SuiteRegistration registerWords(kWordsIteratorSuite, kWordsIteratorSuiteVersion, &kWordsSuite);
SuiteRegistration registerRanges(kTextRangesSuite, kTextRangesSuiteVersion, &kRangesSuite);
SuiteRegistration registerStory(kStorySuite, kStorySuiteVersion, &kStoryFunctions);
SuiteRegistration registerStories(kStoriesSuite, kStoriesSuiteVersion, &kStoriesFunctions);
SuiteRegistration registerTabStop(kTabStopSuite, kTabStopSuiteVersion, &kTabStopFunctions);
SuiteRegistration registerTabStops(kTabStopsSuite, kTabStopsSuiteVersion, &kTabStopsFunctions);
SuiteRegistration registerTabStopsIterator(kTabStopsIteratorSuite, kTabStopsIteratorSuiteVersion,
                                           &kTabStopsIteratorFunctions);

// --- The rest of the set ------------------------------------------------------------------

// A table of unbuilt functions for every text-engine suite whose functions
// the plug-in does not call yet, and for "AIATE Paint Suite" 3; a table of a
// suite's own wins, whichever registers first.
const UnbuiltSuite kEmpty = withUnbuiltSlots(UnbuiltSuite{}, &notBuilt);

// This runs as a static object, after the registrations above it. Suites that already have a table
// are left alone, and the others get the empty one.
struct OfferEmptyTextSuites {
  OfferEmptyTextSuites() {
    Host& host = Host::instance();
    auto offer = [&host](const char* name, int version) {
      // One table stands in for suites of many types. That works because notBuilt reads no
      // arguments, and it requires kEmpty to have at least as many slots as the longest suite
      // offered with it; a call past its end would not reach notBuilt.
      if (!host.offers(name, version)) host.offerSuite(name, version, &kEmpty);
    };
// The suite list hands over a type, a name and a version for each suite. The type is dropped
// because the shared table does not depend on it. The macro is undefined again straight after its
// one use.
#define VH_OFFER_EMPTY(Type, name, version) offer(name, version);
    ATE_SUITE_LIST(VH_OFFER_EMPTY)
#undef VH_OFFER_EMPTY
    offer("AIATE Paint Suite", 3);
  }
} offerEmptyTextSuites;

}  // namespace vhATEText
}  // namespace
}  // namespace vhost
